// The system clock's delays: they resume after their time, or end at once when the application
// quits first, so that no waiter stays suspended (and leaked) once the event loop is gone.
#include "platform/clock/clock.h"

#include "run_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;

enum class Ended { Elapsed, Abandoned };

QCoro::Task<> waitAndRecord(std::chrono::milliseconds duration, std::shared_ptr<std::optional<Ended>> ended) {
    try {
        co_await platform::clock().delay(duration);
        *ended = Ended::Elapsed;
    } catch (const platform::DelayAbandoned&) {
        *ended = Ended::Abandoned;
    }
}

TEST(SystemClock, ADelayResumesOnTheEventLoopOnceItsTimeHasPassed) {
    auto ended = std::make_shared<std::optional<Ended>>();
    QElapsedTimer elapsed;
    elapsed.start();
    testing_support::runTask(waitAndRecord(120ms, ended));
    EXPECT_EQ(*ended, Ended::Elapsed);
    EXPECT_GE(elapsed.elapsed(), 120);
}

TEST(SystemClock, DelaysStillRunningWhenTheApplicationQuitsEndAtOnce) {
    auto longOne = std::make_shared<std::optional<Ended>>();
    auto shortOne = std::make_shared<std::optional<Ended>>();
    [[maybe_unused]] QCoro::Task<> first = waitAndRecord(60s, longOne);
    [[maybe_unused]] QCoro::Task<> second = waitAndRecord(10ms, shortOne);
    QTimer::singleShot(100ms, QCoreApplication::instance(), &QCoreApplication::quit);
    QElapsedTimer elapsed;
    elapsed.start();
    QCoreApplication::exec();
    EXPECT_EQ(*shortOne, Ended::Elapsed);
    EXPECT_EQ(*longOne, Ended::Abandoned);
    EXPECT_LT(elapsed.elapsed(), 30'000);
    EXPECT_TRUE(first.isReady());
}

}  // namespace
