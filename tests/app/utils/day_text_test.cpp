// The days read from the date-times of replies: the merit record's local day, the report list's
// UTC day and the article lists' day as written.

#include "local_zone.h"
#include "models/json_record.h"
#include "pages/articles/posts.h"
#include "pages/report/list/page.h"
#include "utils/day_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The article lists refuse what they cannot show.
std::optional<std::string> articleDay(const std::string& text) {
    try {
        return articles::shownDate(text);
    } catch (const models::JsonTypeError&) {
        return std::nullopt;
    }
}

TEST(DayTexts, EachReaderGivesItsOwnDay) {
    const LocalZone zone("CST-8");  // eight hours east of UTC, no daylight saving
    const std::nullopt_t none = std::nullopt;
    const struct Case {
        const char* text;
        const char* record;  // "" when refused
        std::optional<std::string> report;
        std::optional<std::string> article;
    } cases[] = {
        {"2021-03-05", "2021-03-05", "2021/03/05", none},
        {"2021-03-05T10:20:30", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05 10:20:30", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30.5", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30,5", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30.123456", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30.1234567890123", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30Z", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30z", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30.123+08:00", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30+0800", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20+08:00", "2021-03-05", "2021/03/05", "2021/03/05"},
        // A zone moves the day: into local time, into UTC, or not at all.
        {"2021-03-05T23:30:00.000000Z", "2021-03-06", "2021/03/05", "2021/03/05"},
        {"2021-03-05T01:30:00+08:00", "2021-03-05", "2021/03/04", "2021/03/05"},
        {"2021-03-05T20:00:00-05:00", "2021-03-06", "2021/03/06", "2021/03/05"},
        {"2021-03-05T20:00:00-0500", "2021-03-06", "2021/03/06", "2021/03/05"},
        {"2021-03-05T20:00:00-05", "2021-03-06", "2021/03/06", "2021/03/05"},
        {"2021-12-31T23:30:00-01:00", "2022-01-01", "2022/01/01", "2021/12/31"},
        {"2021-01-01T00:30:00+01:00", "2021-01-01", "2020/12/31", "2021/01/01"},
        {"2024-02-29 00:00:00", "2024-02-29", "2024/02/29", "2024/02/29"},
        // Not a date-time.
        {"2021-03-05T20:00:00+24:00", "", none, none},
        {"2021-03-05T20:00:00+05:60", "", none, none},
        {"2021-03-05T23:60:00", "", none, none},
        {"2021-03-05T23:59:60", "", none, none},
        {"2021-03-05 25:20:30", "", none, none},
        {"2021-02-30T10:00:00", "", none, none},
        {"2021-13-05 10:20:30", "", none, none},
        {"2021-2-3", "", none, none},
        {"2021/03/05", "", none, none},
        {"2021-02-03T1:00:00", "", none, none},
        {"2021-03-05T10:20:30.", "", none, none},
        {"2021-03-05T10:20:30x", "", none, none},
        {"2021-03-05 10:20:30 trailing", "", none, none},
        {"2021-03-05X10:20:30", "", none, none},
        {"+2021-03-05T10:20:30", "", none, none},
        {"20210305T102030", "", none, none},
        {"yesterday", "", none, none},
        {"", "", none, none},
        // The merit record drops the blanks around a date-time; the lists take it as sent.
        {" 2021-03-05T10:20:30", "2021-03-05", none, none},
        {"2021-03-05T10:20:30 ", "2021-03-05", none, none},
        // These were read differently by each list before they shared one reader: now the
        // forms of one reader for all three.
        {"2021-03-05t10:20:30", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05T10:20:30 Z", "2021-03-05", "2021/03/05", "2021/03/05"},
        {"2021-03-05Z", "2021-03-05", "2021/03/05", none},
        {"2021-03-05+08:00", "2021-03-05", "2021/03/04", none},
        {"2021-03-05T10:20:30+08:", "", none, none},
        {"2021-03-05T10", "", none, none},
        {"2021-03-05T24:00:00", "", none, none},
        {"0000-01-01T00:00:00", "", none, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayText(c.text), c.record) << c.text;
        EXPECT_EQ(report_list::submitDateOf(c.text), c.report) << c.text;
        EXPECT_EQ(articleDay(c.text), c.article) << c.text;
    }
}

}  // namespace
