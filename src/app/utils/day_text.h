#pragma once

// Day texts of the merit record: a date-time as the service sends it, written as "yyyy-MM-dd".

#include <cstdint>
#include <string>

// The calendar day of an ISO 8601 date-time ("2026-12-16", "2026-12-16T21:00:00",
// "2026-12-16 21:00:00.000000Z", "2026-12-16T21:00:00+08:00"), as "yyyy-MM-dd"; "" when it does not
// parse. A time with a zone designator is taken in local time first, so that it names the same day
// as `todayText` does.
std::string dayText(const std::string& dateTime);

// The local calendar day at `epochMs`, as "yyyy-MM-dd".
std::string dayTextAt(std::int64_t epochMs);

// Today's local calendar day by the module's clock, as "yyyy-MM-dd".
std::string todayText();
