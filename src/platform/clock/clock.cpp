#include "platform/clock/clock.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

namespace platform {

std::int64_t SystemClock::epochMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

std::int64_t SystemClock::monotonicMs() const {
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}

QCoro::Task<> SystemClock::delay(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(duration);
    co_await timer;
}

namespace {
SystemClock systemClock;
Clock* current = &systemClock;
}  // namespace

Clock& clock() {
    return *current;
}
void setClock(Clock* c) {
    current = c ? c : &systemClock;
}

}  // namespace platform
