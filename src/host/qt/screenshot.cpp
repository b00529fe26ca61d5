/*
 * Renders the first window into a PNG from a single-shot timer, so nothing is taken until the
 * event loop runs.
 */
#include "host/qt/screenshot.h"

#include "host/qt/qt_window_system.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace host {

namespace {

void takeScreenshot(const QtWindowSystem* windows, const QString& file) {
    QWidget* window = windows->firstWindow();
    if (!window) {
        std::fprintf(stderr, "screenshot: no main window\n");
        return;
    }
    // grab renders the widget with its children rather than copying the screen, so windows lying
    // over it do not show.
    if (!window->grab().save(file, "PNG"))
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(file));
    // Reached after a failed save too, so the program does not stay open waiting.
    window->close();
}

}  // namespace

void scheduleScreenshotFromEnvironment(const QtWindowSystem& windows) {
    const QString file = qEnvironmentVariable("COLLEGE_SCREENSHOT");
    if (file.isEmpty()) return;
    bool ok = false;
    int after = qEnvironmentVariableIntValue("COLLEGE_SCREENSHOT_AFTER_MS", &ok);
    // An unset or non-numeric delay leaves ok false; a given 0 is kept.
    if (!ok) after = 4000;
    QTimer::singleShot(after, qApp, [w = &windows, file] { takeScreenshot(w, file); });
}

}  // namespace host
