// The day a board-list card shows for a post's creation time.

#include "pages/discuss/post_rows.h"

#include <gtest/gtest.h>

namespace {

// Passes timestamps to slashedDay and expects the day exactly as written: 23:30 with Z or +08:00
// stays on 2021/05/03, with no shift between time zones.
TEST(SlashedDay, WritesTheDayAsWritten) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2021-05-03 10:20:30", "2021/05/03"},
        {"2021-05-03T10:20:30", "2021/05/03"},
        {"2021-05-03T23:30:00.000000Z", "2021/05/03"},
        {"2021-05-03T23:30:00+08:00", "2021/05/03"},
        {"2021-12-31 00:00:00", "2021/12/31"},
    };
    for (const auto& [sent, shown] : cases) EXPECT_EQ(forum::slashedDay(sent), shown) << sent;
}

TEST(SlashedDay, RefusesWhatIsNoDate) {
    // Month 13 has the right shape and still throws, as does a day already written with slashes.
    for (const std::string sent : {"", "yesterday", "2021-13-03 10:00:00", "03/05/2021"})
        EXPECT_THROW(forum::slashedDay(sent), models::JsonTypeError) << sent;
}

}  // namespace
