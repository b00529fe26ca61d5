#pragma once

// The day of a merit book's latest stored record, as the record form and the merit home compare it
// with today to tell whether today's record is still to be made.

#include "models/business/my_merit.h"

#include <string>

namespace merit_days {

// "yyyy-MM-dd" in local time; "1970-01-01" when the book has no record yet (or its record has no
// "created_at"), "" when the date does not read (which is never today).
std::string lastRecordDay(const my_merit::MyMerit& book);

}  // namespace merit_days
