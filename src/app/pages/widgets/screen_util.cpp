#include "pages/widgets/screen_util.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

ScreenUtil& ScreenUtil::getInstance() {
    static ScreenUtil instance;
    return instance;
}

void ScreenUtil::init(ui::Context&) {
    // The toolkit shows one window; its metrics are those of the application's window, or of the
    // primary screen while no window is shown (offscreen tests).
    MediaQueryData data;
    if (const QWindow* window = QGuiApplication::focusWindow()) {
        data = {static_cast<double>(window->width()), static_cast<double>(window->height()),
                window->devicePixelRatio()};
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        data = {static_cast<double>(screen->size().width()), static_cast<double>(screen->size().height()),
                screen->devicePixelRatio()};
    }
    _mediaQueryData = data;
}

void initScreenUtil(ui::Context& context) {
    ScreenUtil::getInstance().init(context);
}
