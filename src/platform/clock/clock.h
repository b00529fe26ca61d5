#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <exception>

namespace platform {

// How a delay ends when the application quits before it is over: the event loop will not turn
// again, so the waiter is resumed at once with this error, runs to its end and frees its frame
// instead of staying suspended for good.
class DelayAbandoned : public std::exception {
  public:
    const char* what() const noexcept override { return "the application quit during a delay"; }
};

// Time as the module sees it. Injected everywhere so that tests drive it with a fake clock.
class Clock {
  public:
    virtual ~Clock() = default;

    // Wall-clock time in epoch milliseconds: expiry times and dates.
    virtual std::int64_t epochMs() const = 0;

    // Monotonic milliseconds from an arbitrary origin: durations and windows between presses.
    virtual std::int64_t monotonicMs() const = 0;

    // Resumes on the event loop once `duration` of monotonic time has passed; throws
    // DelayAbandoned when the application quits first.
    virtual QCoro::Task<> delay(std::chrono::milliseconds duration) = 0;
};

// The real clocks and a QTimer for delays.
class SystemClock final : public Clock {
  public:
    std::int64_t epochMs() const override;
    std::int64_t monotonicMs() const override;
    QCoro::Task<> delay(std::chrono::milliseconds duration) override;
};

// The clock the module uses unless a test (or the host) sets another. Never null.
Clock& clock();
void setClock(Clock* clock);  // nullptr restores the system clock

}  // namespace platform
