// The time of day after "上次更新:", in local time, by the module's clock.

#include "utils/update_time.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstdlib>
#include <ctime>

namespace {

// Eight hours east of UTC, without daylight saving (no time-zone data needed).
struct ChinaTime : ::testing::Test {
    std::string saved;
    // Tells a TZ that was not set from one set to an empty text, which `saved` alone cannot do.
    bool had = false;
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved = tz, had = true;
        // POSIX counts this offset westwards, so "CST-8" means eight hours ahead of UTC.
        setenv("TZ", "CST-8", 1);
        // Makes the C library take up the changed variable; TearDown does the same after restoring
        // it.
        tzset();
    }
    void TearDown() override {
        if (had) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static std::int64_t utc(int hour, int minute) {
        return QDateTime(QDate(2026, 12, 15), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
    }
};

// 01:05 UTC is 09:05 in China, shown as "09:5"; 16:00 UTC passes midnight and gives "00:0".
TEST_F(ChinaTime, HourInTwoDigitsMinuteWithoutALeadingZero) {
    struct Case {
        int utcHour, utcMinute;
        const char* shown;
    } cases[] = {
        {1, 5, "09:5"}, {2, 10, "10:10"}, {15, 59, "23:59"}, {16, 0, "00:0"}, {23, 7, "07:7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(updateTimeText(utc(c.utcHour, c.utcMinute)), c.shown) << c.utcHour << ":" << c.utcMinute;
}

TEST_F(ChinaTime, NowComesFromTheModulesClock) {
    testing_support::FakeClock clock(utc(1, 5));
    EXPECT_EQ(updateTimeNow(), "09:5");
    // 09:05 plus 55 minutes is 10:00, whose minute shows as a single 0.
    clock.advance(std::chrono::minutes(55));
    EXPECT_EQ(updateTimeNow(), "10:0");
}

}  // namespace
