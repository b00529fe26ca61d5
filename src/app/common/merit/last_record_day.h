#pragma once

// The day of a merit book's latest stored record, as the record pages compare it with today to
// tell whether today's record is still to be made.

#include "models/business/my_merit.h"

#include <optional>
#include <string>

namespace merit_days {

// "yyyy-MM-dd" in local time, "" when the date does not read (which is never today); none when the
// book has no record yet (or its record has no "created_at").
std::optional<std::string> latestRecordDay(const my_merit::MyMerit& book);

// Whether the latest record is of today, today's record being stored already, as the record form
// and the merit home tell it: a book without a dated record counts as last recorded on
// "1970-01-01".
bool recordedToday(const my_merit::MyMerit& book);

}  // namespace merit_days
