/*
 * Gives the module its time and its delays, through a clock that can be exchanged. A delay
 * suspends its coroutine until a timer fires or the application is about to quit, and the flag
 * shared with the awaiter tells the two apart.
 */
#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <coroutine>

namespace platform {

std::int64_t SystemClock::epochMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

std::int64_t SystemClock::monotonicMs() const {
    // The origin is the first call, which therefore returns about 0.
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}

namespace {

// Resumes its waiter when the timer fires, or at once when the application is about to quit.
struct TimeoutOrQuit {
    QTimer& timer;
    bool& abandoned;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) {
        QObject::connect(&timer, &QTimer::timeout, &timer, [waiter] { waiter.resume(); });
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QObject::connect(application, &QCoreApplication::aboutToQuit, &timer, [this, waiter] {
                abandoned = true;
                // Stopped so that the timeout cannot resume the same coroutine a second time. The
                // flag is set before resuming, because delay reads it straight away.
                timer.stop();
                waiter.resume();
            });
        }
        timer.start();
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> SystemClock::delay(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(duration);
    bool abandoned = false;
    co_await TimeoutOrQuit{timer, abandoned};
    if (abandoned) throw DelayAbandoned();
}

namespace {
SystemClock systemClock;
Clock* current = &systemClock;
}  // namespace

Clock& clock() {
    return *current;
}
void setClock(Clock* c) {
    // The pointer is kept without ownership: the clock must outlive its use here.
    current = c ? c : &systemClock;
}

}  // namespace platform
