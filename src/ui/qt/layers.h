#pragma once

// The app-wide layers above the pages: the loading overlay and the toasts. The busy text and the
// toasts take no input: clicks and keys reach the page beneath. A message takes the mouse: a click
// closes it and goes no further.

#include "ui/core/screen.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

namespace ui::qt {

class OverlayLayer : public QWidget {
  public:
    enum class Kind { none, loading, info, success, error };
    explicit OverlayLayer(QWidget* parent);

    Overlay::Loading showLoading(const QString& text);
    void dismiss(Overlay::Loading loading);
    Overlay::Showing showMessage(Kind kind, const QString& text, MessageLook look, std::function<void()> shown);
    // Takes the message `message` off the screen if it is the one shown; its call-back does not run.
    void endMessage(Overlay::Showing message);

    Kind kind() const { return kind_; }
    QString text() const { return text_; }
    // Whether a dark mask covers the pages beneath.
    bool masked() const { return kind_ != Kind::none && kind_ != Kind::loading && look_.darkMask; }
    // How long the message on screen stays when nobody taps it.
    std::chrono::milliseconds messageTime() const { return look_.duration; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    // Shows what is left once a message has gone: the newest busy text, or nothing.
    void showBusy();
    void finishMessage();
    Kind kind_ = Kind::none;
    QString text_;
    MessageLook look_;
    LoadingShowings loadings_;
    std::function<void()> shown_;
    Overlay::Showing message_ = 0;  // the message on screen; 0 while none is
    Overlay::Showing lastMessage_ = 0;
    QTimer messageTimer_;
    QTimer spin_;
    int angle_ = 0;
    bool pressed_ = false;  // the mouse went down on the message now shown
};

class ToastLayer : public QWidget {
  public:
    explicit ToastLayer(QWidget* parent);
    void add(const Toast& toast);
    void cancelAll();
    // The texts of the toasts on screen, with their places.
    std::vector<Toast> visible() const;
    int duration = 2000;  // a short toast

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    struct Shown {
        Toast toast;
        int id;
    };
    std::vector<Shown> toasts_;
    int nextId_ = 1;
};

}  // namespace ui::qt
