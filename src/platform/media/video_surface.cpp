#include "platform/media/video_surface.h"

#include "platform/media/log.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>

namespace platform::media {

namespace {
void* getProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}
}  // namespace

VideoSurface::VideoSurface(QWidget* parent) : QOpenGLWidget(parent) {}

VideoSurface::~VideoSurface() {
    // QOpenGLWidget's own destructor destroys the context; by then this object is gone.
    disconnect(contextGone_);
    if (output_ && glReady_) {
        makeCurrent();
        releaseOutput();
        doneCurrent();
    }
}

void VideoSurface::setPlayer(std::shared_ptr<Player> player) {
    if (player == player_) return;
    if (output_) {
        makeCurrent();
        releaseOutput();
        doneCurrent();
    }
    player_ = std::move(player);
    framesAnnounced_ = 0;
    if (glReady_ && player_) {
        makeCurrent();
        attachOutput();
        doneCurrent();
    }
    update();
}

void VideoSurface::initializeGL() {
    glReady_ = true;
    // The context goes away when the widget moves to another window; mpv's GL objects must
    // be freed with it, and initializeGL runs again for the new one.
    disconnect(contextGone_);
    contextGone_ = connect(
        context(), &QOpenGLContext::aboutToBeDestroyed, this,
        [this] {
            makeCurrent();
            releaseOutput();
            doneCurrent();
            glReady_ = false;
        },
        Qt::DirectConnection);
    attachOutput();
}

void VideoSurface::attachOutput() {
    if (!player_ || output_) return;
    QPointer<VideoSurface> self(this);
    output_ = player_->createVideoOutput([self] {
        if (!self) return;
        ++self->framesAnnounced_;
        self->update();
    });
    if (output_ && !output_->initialize(&getProcAddress, nullptr)) {
        qCWarning(lcMedia) << "the video surface cannot draw player" << player_->id();
        output_.reset();
    }
}

void VideoSurface::releaseOutput() {
    if (!output_) return;
    output_->release();
    output_.reset();
}

void VideoSurface::paintGL() {
    if (!context()) return;  // the platform has no OpenGL widgets
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (output_) {
        const qreal ratio = devicePixelRatioF();
        output_->render(static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
                        static_cast<int>(height() * ratio));
    }
}

}  // namespace platform::media
