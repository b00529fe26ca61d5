// How the report list reads the units of its reply into cards.

#include "pages/report/list/page.h"

#include <chrono>
#include <cstdio>
#include <limits>

namespace report_list {

namespace {

// Reads `count` digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, int count) {
    // The length is checked before any character is read, and `at` moves only after all digits
    // were accepted, so a failed read leaves the position unchanged.
    if (at + static_cast<std::size_t>(count) > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        // Signs and blanks are refused too, so a result is never negative.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += static_cast<std::size_t>(count);
    return value;
}

// Moves past `c` only if it is the next character. Calls can therefore be chained with || to
// accept one of several separators.
bool skip(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// A missing number becomes 0. One that does not fit an int throws under its key's name instead of
// being cut off.
int smallInt(const models::Int& value, const char* key) {
    if (!value) return 0;
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        throw models::JsonTypeError(key, "out of range");
    return static_cast<int>(*value);
}

}  // namespace

// Reads from left to right with one position, `at`, and gives up at the first part that does not
// fit. The time matters only for finding the UTC day: "2021-03-05T23:30:00-02:00" is minute 1410,
// the offset makes it 1530, which is past 1439, and the result is "2021/03/06".
std::optional<std::string> submitDateOf(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    const auto y = digits(text, at, 4);
    if (!y || !skip(text, at, '-')) return std::nullopt;
    const auto m = digits(text, at, 2);
    if (!m || !skip(text, at, '-')) return std::nullopt;
    const auto d = digits(text, at, 2);
    if (!d) return std::nullopt;
    const year_month_day day{year(*y), month(static_cast<unsigned>(*m)), std::chrono::day(static_cast<unsigned>(*d))};
    // Refuses days the calendar does not have, such as 2021-02-30.
    if (!day.ok()) return std::nullopt;

    int minutes = 0;  // of the day, as written
    // A date alone is accepted and counts as midnight, with no shift.
    if (at < text.size()) {
        if (!skip(text, at, 'T') && !skip(text, at, 't') && !skip(text, at, ' ')) return std::nullopt;
        const auto hh = digits(text, at, 2);
        if (!hh || !skip(text, at, ':')) return std::nullopt;
        const auto mm = digits(text, at, 2);
        if (!mm || *hh > 23 || *mm > 59) return std::nullopt;
        minutes = *hh * 60 + *mm;
        // Seconds are optional. They and their fraction are checked for form but do not enter
        // `minutes`, as they cannot change the day.
        if (skip(text, at, ':')) {
            const auto ss = digits(text, at, 2);
            if (!ss || *ss > 59) return std::nullopt;
            if (skip(text, at, '.') || skip(text, at, ',')) {
                const std::size_t start = at;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
                // A point or comma needs at least one digit after it.
                if (at == start) return std::nullopt;
            }
        }
        // The branch is empty because "Z" means offset zero; the condition itself has already
        // moved past the letter.
        if (skip(text, at, 'Z') || skip(text, at, 'z')) {
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int sign = text[at++] == '+' ? 1 : -1;
            const auto oh = digits(text, at, 2);
            if (!oh) return std::nullopt;
            // The result is ignored since the colon is optional: "+08:00", "+0800" and "+08" all
            // pass.
            skip(text, at, ':');
            const auto om = at < text.size() ? digits(text, at, 2) : std::optional<int>(0);
            if (!om || *oh > 23 || *om > 59) return std::nullopt;
            // Local time minus its offset is UTC, hence the reversed sign: 01:00 at +08:00 gives
            // 60 - 480 = -420, the day before. The value stays between -1439 and 2878, so a shift
            // of one day is enough.
            minutes -= sign * (*oh * 60 + *om);
        }
        // Anything left over makes the whole text invalid.
        if (at != text.size()) return std::nullopt;
    }
    // An offset may move the time into the day before or after.
    const sys_days shifted = sys_days(day) + days(minutes < 0 ? -1 : minutes >= 24 * 60 ? 1 : 0);
    // Converting back from a day count carries the shift over month and year ends, so the day
    // before 2021-03-01 becomes 2021-02-28.
    const year_month_day out(shifted);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d/%02u/%02u", static_cast<int>(out.year()),
                  static_cast<unsigned>(out.month()), static_cast<unsigned>(out.day()));
    return std::string(buffer);
}

// One unreadable unit throws and no cards are returned at all. The list effect catches this and
// dispatches nothing.
ReportItems itemsOf(const ReportList& list) {
    const auto& user = models::need(list.user, "user");
    const auto& units = models::need(user.thisCurriculas, "user.this_curriculas");
    ReportItems items;
    for (const auto& element : units) {
        const This_curriculas& unit = models::need(element, "user.this_curriculas[]");
        const Course& course = models::need(unit.course, "course");
        // Comes before the checks below, so a unit whose course asks for no report may lack course
        // content or a date without failing the list.
        if (course.report != 1) continue;
        const Course_data& content = models::need(unit.courseData, "course_data");
        const std::optional<std::string> date = submitDateOf(models::need(unit.updatedAt, "updated_at"));
        if (!date) throw models::JsonTypeError("updated_at", "not a date and time");
        auto item = std::make_shared<ReportItemState>();
        item->period = "年度内";
        // smallInt alone would turn a missing "done" into 0, which the card shows as "未审核" with a
        // link to hand in. With -1 it shows neither text nor link.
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
