#include "fake_clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace testing_support {

struct FakeClock::Awaiter {
    FakeClock* clock;
    std::int64_t deadline;
    bool abandoned = false;
    bool await_ready() const noexcept { return deadline <= clock->monotonic_; }
    void await_suspend(std::coroutine_handle<> h) {
        clock->waiters_.push_back({deadline, clock->nextOrder_++, h, &abandoned});
    }
    void await_resume() const {
        if (abandoned) throw platform::DelayAbandoned();
    }
};

FakeClock::FakeClock(std::int64_t epochMs) : epoch_(epochMs) {
    platform::setClock(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        quitting_ = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { abandonAll(); });
}

FakeClock::~FakeClock() {
    QObject::disconnect(quitting_);
    // Coroutines still waiting are abandoned with the clock; their owners destroy their frames.
    platform::setClock(nullptr);
}

void FakeClock::abandonAll() {
    std::vector<Waiter> waiting;
    waiting.swap(waiters_);
    for (const Waiter& waiter : waiting) {
        *waiter.abandoned = true;
        waiter.handle.resume();
    }
}

QCoro::Task<> FakeClock::delay(std::chrono::milliseconds duration) {
    co_await Awaiter{this, monotonic_ + duration.count()};
}

void FakeClock::advance(std::chrono::milliseconds by) {
    const std::int64_t target = monotonic_ + by.count();
    // Step from deadline to deadline so that each resumed coroutine sees the time it asked for,
    // and delays started by a resumed coroutine are honoured within the same advance.
    for (;;) {
        auto due = std::min_element(waiters_.begin(), waiters_.end(), [](const Waiter& a, const Waiter& b) {
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
        });
        if (due == waiters_.end() || due->deadline > target) break;
        epoch_ += due->deadline - monotonic_;
        monotonic_ = due->deadline;
        const auto handle = due->handle;
        waiters_.erase(due);
        handle.resume();
    }
    epoch_ += target - monotonic_;
    monotonic_ = target;
}

}  // namespace testing_support
