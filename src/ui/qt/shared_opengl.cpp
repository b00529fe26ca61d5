#include "ui/qt/shared_opengl.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own setter of the shared context (declared in its private headers), which the
// application object calls when the attribute is set before it starts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace ui::qt {

namespace {
Q_LOGGING_CATEGORY(lcOpenGl, "college.ui.opengl")
}

void shareOpenGLContexts() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) qCWarning(lcOpenGl) << "no OpenGL context to share";
    qt_gl_set_global_share_context(context);
}

}  // namespace ui::qt
