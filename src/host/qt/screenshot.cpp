#include "host/qt/screenshot.h"

#include "host/host_main.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace host {

namespace {

QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QLatin1String(window_title)) return w;
    }
    return nullptr;
}

void takeScreenshot(const QString& file) {
    QWidget* window = mainWindow();
    if (!window) {
        std::fprintf(stderr, "screenshot: no main window\n");
        return;
    }
    if (!window->grab().save(file, "PNG"))
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(file));
    window->close();
}

}  // namespace

void scheduleScreenshotFromEnvironment() {
    const QString file = qEnvironmentVariable("COLLEGE_SCREENSHOT");
    if (file.isEmpty()) return;
    bool ok = false;
    int after = qEnvironmentVariableIntValue("COLLEGE_SCREENSHOT_AFTER_MS", &ok);
    if (!ok) after = 4000;
    QTimer::singleShot(after, qApp, [file] { takeScreenshot(file); });
}

}  // namespace host
