/*
 * Reduces a book's latest record to its local day and compares that text with today's.
 */
#include "common/merit/last_record_day.h"

#include "utils/day_text.h"

namespace merit_days {

std::optional<std::string> latestRecordDay(const my_merit::MyMerit& book) {
    const auto& last = book.lastMeritGrade;
    if (!last || !last->createdAt) return std::nullopt;
    return dayText(*last->createdAt);
}

bool recordedToday(const my_merit::MyMerit& book) {
    // An unreadable date arrives as "", which value_or keeps and which differs from today as well.
    return latestRecordDay(book).value_or("1970-01-01") == todayText();
}

}  // namespace merit_days
