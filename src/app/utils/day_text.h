#pragma once

// Days read from the date-times of replies, and today's day.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A date-time as the service and the blogs write it: a date ("2026-12-16"), then optionally a time
// after "T" or a blank ("21:00", "21:00:00", with a fraction of any length after "." or ","), then
// optionally a zone ("Z", "+08:00", "-0500", "+08"; blanks may stand before it).
struct DateTimeText {
    int year = 0;
    int month = 0;
    int day = 0;
    bool hasTime = false;
    int minuteOfDay = 0;                // as written
    std::optional<int> offsetMinutes;   // east of UTC, when a zone is written ("Z" is 0)
};

// The parts of `text`; none when it is not such a date-time (or names no real day or time).
std::optional<DateTimeText> readDateTime(std::string_view text);

// Which calendar day a date-time names.
enum class DayOf {
    written,  // the date as written, whatever the zone
    utc,      // the day in UTC (a time without a zone counts as UTC already)
    local,    // the day in local time (a time without a zone counts as local already)
};

// That day as "yyyy<separator>MM<separator>dd".
std::string dayOf(const DateTimeText& at, DayOf which, char separator);

// The merit record's day of a date-time, in local time, so that it names the same day as
// `todayText` does, as "yyyy-MM-dd"; "" when it does not read. Blanks around it are dropped.
std::string dayText(const std::string& dateTime);

// The local calendar day at `epochMs`, as "yyyy-MM-dd".
std::string dayTextAt(std::int64_t epochMs);

// Today's local calendar day by the module's clock, as "yyyy-MM-dd".
std::string todayText();
