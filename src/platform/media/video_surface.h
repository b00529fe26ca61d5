#pragma once

#include "platform/media/player.h"

#include <QOpenGLWidget>

#include <memory>

namespace platform::media {

// A widget that shows a player's picture. It draws inside the window's own scene (an OpenGL
// widget, not a native child window), so widgets stacked above it, such as dialogs and the
// loading overlay, stay visible. Without a player, or while an audio-only entry plays, it
// shows an empty black surface.
class VideoSurface final : public QOpenGLWidget {
    Q_OBJECT
  public:
    explicit VideoSurface(QWidget* parent = nullptr);
    ~VideoSurface() override;

    // Binds the surface to `player` (null: unbinds). Rebinding keeps the widget.
    void setPlayer(std::shared_ptr<Player> player);
    const std::shared_ptr<Player>& player() const { return player_; }
    // How many frames mpv has announced since the last binding (for tests and diagnostics).
    int framesAnnounced() const { return framesAnnounced_; }

  protected:
    void initializeGL() override;
    void paintGL() override;

  private:
    void attachOutput();
    void releaseOutput();

    std::shared_ptr<Player> player_;
    std::unique_ptr<VideoOutput> output_;
    QMetaObject::Connection contextGone_;
    bool glReady_ = false;
    int framesAnnounced_ = 0;
};

}  // namespace platform::media
