/*
 * Turns a Unix signal into a page push. The environment text is parsed once at start; after that
 * the signal handler only writes a byte into a pipe whose read end Qt's event loop watches. The
 * notifier's callback then runs as ordinary Qt code, looks for the root view below the first
 * window and pushes the stored route. The handler is installed last, when the pipe and its
 * notifier exist.
 */
#include "host/qt/open_route.h"

#include "host/qt/qt_window_system.h"
#include "ui/qt/root_view.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace host {

namespace {

int signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed: no Qt, no
// allocation, no stdio.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

struct RouteRequest {
    std::string route;
    ui::Args args;
};

RouteRequest parse(const QString& text) {
    RouteRequest request;
    // Without a blank this is -1, and left(-1) is the whole text, so "home" becomes the route
    // "home" with no arguments.
    const qsizetype blank = text.indexOf(' ');
    request.route = text.left(blank).toStdString();
    if (blank < 0) return request;
    // Text that is not a JSON object gives an empty object here, and the route is then pushed
    // without arguments.
    const QJsonObject args = QJsonDocument::fromJson(text.mid(blank + 1).toUtf8()).object();
    for (auto it = args.begin(); it != args.end(); ++it)
        request.args[it.key().toStdString()] = it.value().toString().toStdString();
    return request;
}

// The pushed page's result is not awaited beyond its end.
QCoro::Task<> push(ui::Navigator& navigator, RouteRequest request) {
    // The request was taken by value, so the coroutine keeps its own strings while it is
    // suspended.
    co_await navigator.pushNamed(request.route, request.args);
}

}  // namespace

void openRouteOnSignalFromEnvironment(const QtWindowSystem& windows) {
    const QString text = qEnvironmentVariable("COLLEGE_OPEN_ROUTE").trimmed();
    if (text.isEmpty() || ::pipe(signalPipe) != 0) return;
    const RouteRequest request = parse(text);
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [w = &windows, request] {
        char byte;
        // One byte is taken per activation; if more are waiting, the notifier fires again.
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        QWidget* window = w->firstWindow();
        auto* root = window ? window->findChild<ui::qt::RootView*>() : nullptr;
        if (!root) {
            std::fprintf(stderr, "open-route: no window\n");
            return;
        }
        std::fprintf(stderr, "open-route: %s\n", request.route.c_str());
        push(root->navigator(), request);
    });
    std::signal(SIGUSR1, onSignal);
}

}  // namespace host
