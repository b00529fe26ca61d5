/*
 * Checks that coroutines waiting on a FakeClock move on just when a test advances it, and that
 * runTask returns a result or times out. The small coroutines take the clock as a parameter, so
 * the same one runs on fake or real time. They start at the call and wait at their first delay
 * until advance() reaches it.
 */
#include "fake_clock.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using testing_support::FakeClock;

namespace {

QCoro::Task<> waitAndRecord(platform::Clock& clock, std::chrono::milliseconds d, int tag,
                            std::vector<int>* log) {
    co_await clock.delay(d);
    log->push_back(tag);
}

QCoro::Task<> chained(platform::Clock& clock, std::vector<std::int64_t>* seen) {
    co_await clock.delay(1000ms);
    seen->push_back(clock.monotonicMs());
    co_await clock.delay(1000ms);
    seen->push_back(clock.monotonicMs());
}

QCoro::Task<int> answerAfter(platform::Clock& clock) {
    co_await clock.delay(10ms);
    co_return 42;
}

}  // namespace

TEST(FakeClock, DelaysResumeOnlyWhenTheirDeadlineIsReachedAndInDeadlineOrder) {
    FakeClock clock;
    std::vector<int> log;
    auto a = waitAndRecord(clock, 3000ms, 1, &log);
    auto b = waitAndRecord(clock, 1000ms, 2, &log);
    auto c = waitAndRecord(clock, 3000ms, 3, &log);
    // One millisecond short of the earliest deadline, so nothing may have resumed.
    clock.advance(999ms);
    EXPECT_TRUE(log.empty());
    clock.advance(1ms);
    EXPECT_EQ(log, (std::vector<int>{2}));
    clock.advance(1999ms);
    EXPECT_EQ(log, (std::vector<int>{2}));
    clock.advance(1ms);
    // Tags 1 and 3 share the deadline 3000 and resume in the order they started.
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(clock.pendingDelays(), 0u);
}

TEST(FakeClock, DelaysStartedWhileAdvancingSeeTheTimeTheyAskedFor) {
    FakeClock clock(5'000);
    std::vector<std::int64_t> seen;
    auto task = chained(clock, &seen);
    // A single step covers both delays, yet the second starts at 1000 and ends at 2000, not at
    // 5000.
    clock.advance(5000ms);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1000, 2000}));
    EXPECT_EQ(clock.epochMs(), 10'000);
}

TEST(FakeClock, IsTheModuleClockWhileAlive) {
    {
        FakeClock clock(123);
        EXPECT_EQ(platform::clock().epochMs(), 123);
    }
    EXPECT_GT(platform::clock().epochMs(), 1'600'000'000'000);
}

TEST(RunTask, ReturnsTheValueAndTimesOutWhenNothingMovesTheClock) {
    FakeClock clock;
    // The 50 ms pass in real time while the fake clock stands still.
    EXPECT_THROW(testing_support::runTask(answerAfter(clock), 50ms), testing_support::TaskTimedOut);
    // The abandoned coroutine still finishes safely once its time comes.
    clock.advance(10ms);
    EXPECT_EQ(clock.pendingDelays(), 0u);
}

TEST(RunTask, RunsARealTimerToCompletion) {
    platform::SystemClock real;
    EXPECT_EQ(testing_support::runTask(answerAfter(real)), 42);
}
