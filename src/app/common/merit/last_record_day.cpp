#include "common/merit/last_record_day.h"

#include "utils/day_text.h"

namespace merit_days {

std::string lastRecordDay(const my_merit::MyMerit& book) {
    const auto& last = book.lastMeritGrade;
    if (!last || !last->createdAt) return "1970-01-01";
    return dayText(*last->createdAt);
}

}  // namespace merit_days
