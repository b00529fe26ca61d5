// The video kind: a source's pictures in an OpenGL widget inside the window's scene, so that
// dialogs, the overlay and toasts stack above it like above any other widget.

#include "ui/core/video.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/shared_opengl.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointer>

#include <cmath>

namespace ui::qt {
namespace {

// Shows a VideoSource through a drawer that exists only while there is both a source and an
// initialised GL context. Whichever of setSource and initializeGL comes second creates the drawer;
// a new source or a dying context releases it. The drawer asks for repaints through a callback,
// and paintGL lets it render into the widget's framebuffer. This function resolves GL names for
// the drawer and returns null when no context is current, so initialize has to be called with one
// current.
void* getProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

class VideoWidget : public QOpenGLWidget {
  public:
    using QOpenGLWidget::QOpenGLWidget;
    ~VideoWidget() override {
        // QOpenGLWidget's own destructor destroys the context; by then this object is gone.
        disconnect(contextGone_);
        releaseDrawer();
    }

    void setSource(std::shared_ptr<VideoSource> source) {
        if (source == source_) return;
        releaseDrawer();
        source_ = std::move(source);
        // Before initializeGL has run there is no context to draw with, so the source is only
        // stored and initializeGL attaches it later.
        if (glReady_ && source_) {
            makeCurrent();
            attachDrawer();
            doneCurrent();
        }
        update();
    }

  protected:
    void initializeGL() override {
        glReady_ = true;
        // The context is replaced when the widget moves to another window; the drawer's GL
        // objects go with the old one and initializeGL runs again.
        disconnect(contextGone_);
        contextGone_ = connect(
            context(), &QOpenGLContext::aboutToBeDestroyed, this,
            [this] {
                // The order matters: releaseDrawer makes the context current only while glReady_
                // is still true. The direct connection runs this before the context is destroyed.
                releaseDrawer();
                glReady_ = false;
            },
            Qt::DirectConnection);
        attachDrawer();
    }

    void paintGL() override {
        if (!context()) return;
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        // Without a drawer the widget stays black from the clear above.
        if (!drawer_) return;
        // Widget sizes are in logical pixels but the framebuffer is in device pixels: a width of
        // 640 at a ratio of 1.5 renders 960 wide.
        const qreal ratio = devicePixelRatioF();
        drawer_->render(static_cast<int>(defaultFramebufferObject()),
                        static_cast<int>(std::lround(width() * ratio)),
                        static_cast<int>(std::lround(height() * ratio)));
    }

  private:
    void attachDrawer() {
        if (!source_ || drawer_) return;
        QPointer<VideoWidget> self(this);
        drawer_ = source_->createDrawer([self] {
            if (self) self->update();
        });
        // A drawer that fails to initialise is dropped, so drawer_ is either null or ready to
        // render.
        if (drawer_ && !drawer_->initialize(&getProcAddress, nullptr)) drawer_.reset();
    }
    void releaseDrawer() {
        if (!drawer_) return;
        // The drawer frees its GL objects in release, which needs their context current.
        if (glReady_) makeCurrent();
        drawer_->release();
        drawer_.reset();
        if (glReady_) doneCurrent();
    }

    std::shared_ptr<VideoSource> source_;
    std::unique_ptr<VideoDrawer> drawer_;
    QMetaObject::Connection contextGone_;
    bool glReady_ = false;
};

class VideoRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler&, QWidget* parent) override {
        shareOpenGLContexts();
        auto* w = new VideoWidget(parent);
        m.widget = w;
        apply(m);
        return w;
    }
    void update(Mounted& m, const Node& old, Reconciler&) override {
        // Equal props leave the size limits and the running drawer untouched.
        if (old.get<VideoProps>() == m.props<VideoProps>()) return;
        apply(m);
    }
    void apply(Mounted& m) {
        const auto& props = m.props<VideoProps>();
        auto* w = static_cast<VideoWidget*>(m.widget);
        // setFixedWidth and setFixedHeight pin both minimum and maximum, so the limits are opened
        // first. Otherwise a widget once fixed at 320 wide would stay so after its width prop is
        // removed.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (props.width) w->setFixedWidth(static_cast<int>(std::lround(*props.width)));
        if (props.height) w->setFixedHeight(static_cast<int>(std::lround(*props.height)));
        // An axis without a given size expands into the free space.
        w->setSizePolicy(props.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                         props.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
        w->setSource(props.source);
    }
};

const KindRegistration videoKind(kinds::video, std::make_unique<VideoRenderer>());

}  // namespace
}  // namespace ui::qt
