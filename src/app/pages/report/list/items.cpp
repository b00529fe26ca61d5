// How the report list reads the units of its reply into cards.

#include "pages/report/list/page.h"
#include "utils/day_text.h"

#include <limits>

namespace report_list {

namespace {

int smallInt(const models::Int& value, const char* key) {
    if (!value) return 0;
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        throw models::JsonTypeError(key, "out of range");
    return static_cast<int>(*value);
}

}  // namespace

std::optional<std::string> submitDateOf(std::string_view text) {
    const std::optional<DateTimeText> at = readDateTime(text);
    if (!at) return std::nullopt;
    return dayOf(*at, DayOf::utc, '/');
}

ReportItems itemsOf(const ReportList& list) {
    const auto& user = models::need(list.user, "user");
    const auto& units = models::need(user.thisCurriculas, "user.this_curriculas");
    ReportItems items;
    for (const auto& element : units) {
        const This_curriculas& unit = models::need(element, "user.this_curriculas[]");
        const Course& course = models::need(unit.course, "course");
        if (course.report != 1) continue;
        const Course_data& content = models::need(unit.courseData, "course_data");
        const std::optional<std::string> date = submitDateOf(models::need(unit.updatedAt, "updated_at"));
        if (!date) throw models::JsonTypeError("updated_at", "not a date and time");
        auto item = std::make_shared<ReportItemState>();
        item->period = "年度内";
        item->status = unit.done ? smallInt(unit.done, "done") : -1;
        item->grade = unit.grade.value_or("");
        item->courseNumber = content.sn.value_or("");
        item->title = content.title.value_or("");
        item->submitDate = *date;
        item->id = smallInt(unit.id, "id");
        item->content = unit.content.value_or("");
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace report_list
