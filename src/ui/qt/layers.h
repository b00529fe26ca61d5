#pragma once

// The app-wide layers above the pages: the loading overlay and the toasts. Neither takes input:
// clicks and keys reach the page beneath.

#include "ui/core/screen.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace ui::qt {

class OverlayLayer : public QWidget {
  public:
    enum class Kind { none, loading, info, success, error };
    explicit OverlayLayer(QWidget* parent);

    void showLoading(const QString& text);
    void showMessage(Kind kind, const QString& text, std::function<void()> shown);
    void dismiss();

    Kind kind() const { return kind_; }
    QString text() const { return text_; }
    // How long information, success and error messages stay.
    int messageDuration = 2000;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void finishMessage();
    Kind kind_ = Kind::none;
    QString text_;
    std::function<void()> shown_;
    QTimer messageTimer_;
    QTimer spin_;
    int angle_ = 0;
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
