#pragma once

#include "platform/clock/clock.h"

#include <QMetaObject>

#include <coroutine>
#include <cstdint>
#include <vector>

namespace testing_support {

// A clock that moves only when the test says so. Delays resume, in deadline order, when
// `advance` passes their deadline; when the application is about to quit, every delay still
// waiting ends with DelayAbandoned, as the system clock's do. While alive it is the module's clock.
class FakeClock final : public platform::Clock {
  public:
    explicit FakeClock(std::int64_t epochMs = 1'765'000'000'000);
    ~FakeClock() override;

    std::int64_t epochMs() const override { return epoch_; }
    std::int64_t monotonicMs() const override { return monotonic_; }
    QCoro::Task<> delay(std::chrono::milliseconds duration) override;

    void setEpochMs(std::int64_t epochMs) { epoch_ = epochMs; }
    // Moves both clocks forward and resumes every delay that is now due.
    void advance(std::chrono::milliseconds by);
    std::size_t pendingDelays() const { return waiters_.size(); }

  private:
    struct Waiter {
        std::int64_t deadline;
        std::uint64_t order;
        std::coroutine_handle<> handle;
        bool* abandoned;
    };
    struct Awaiter;
    void abandonAll();

    std::int64_t epoch_;
    std::int64_t monotonic_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Waiter> waiters_;
    QMetaObject::Connection quitting_;
};

}  // namespace testing_support
