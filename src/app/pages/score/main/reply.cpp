/*
 * Turns the grades reply into cards and class levels, and reports the first unacceptable value by
 * its key path. cardsOf and levelsOf work alike: they name the element, parse it into a record,
 * put the element's name before the path of a parse error, then check what the record left open.
 * Both return only after every element has passed, so one bad element means no list at all. member
 * is the lenient reader, answering null for what is missing.
 */
#include "pages/score/main/reply.h"

#include <limits>
#include <string>

namespace score_main {

namespace {

// Has static lifetime, so member can return a reference to it when there is nothing to find.
const models::Json kNull;

// The key only names the value in the error; value is already the array, not the object that holds
// it.
const models::Json::array_t& arrayAt(const models::Json& value, const std::string& key) {
    if (!value.is_array()) throw models::JsonTypeError(key, "not an array");
    return value.get_ref<const models::Json::array_t&>();
}

// Ids travel as ints in the menu and in the cards.
std::string joined(const std::string& at, const std::string& inner) {
    // An error about the element itself has an empty inner path: "curriculas[2]" stays as it is,
    // while an inner "grade" gives "curriculas[2].grade".
    return inner.empty() ? at : at + "." + inner;
}

// An absent id becomes 0. The range is tested before the cast, so with a 32-bit int 2147483648
// throws instead of turning into another number.
int smallInt(const Int& value, const std::string& path) {
    if (!value) return 0;
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        throw models::JsonTypeError(path, "out of range");
    return static_cast<int>(*value);
}

}  // namespace

// The result refers into data or to kNull, so data must stay alive while it is used.
const models::Json& member(const models::Json& data, const char* key) {
    if (!data.is_object()) return kNull;
    const auto found = data.find(key);
    return found == data.end() ? kNull : *found;
}

ScoreList cardsOf(const models::Json& curriculas) {
    ScoreList cards;
    const auto& rows = arrayAt(curriculas, "curriculas");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = "curriculas[" + std::to_string(i) + "]";
        CourseRow row;
        try {
            row = CourseRow::fromJson(rows[i]);
        } catch (const models::JsonTypeError& e) {
            throw models::JsonTypeError(joined(at, e.path()), "of the wrong kind");
        }
        // A missing course comes back as null and is caught by the object test below, with its own
        // path.
        const models::Json& course = member(rows[i], "course");
        if (!row.courseData) throw models::JsonTypeError(at + ".course_data", "a needed value is empty");
        if (!course.is_object()) throw models::JsonTypeError(at + ".course", "not an object");
        auto card = std::make_shared<ScoreItemState>();
        card->rowId = smallInt(row.id, at + ".id");
        card->courseNumber = row.courseData->sn.value_or("");
        card->courseTitle = row.courseData->title.value_or("");
        card->gradeText = row.grade.value_or("");
        // Compares with the JSON number 1: a missing "report" is null and gives false, and so does
        // the text "1".
        card->needsReport = member(course, "report") == 1;
        card->reportHtml = row.content.value_or("");
        cards.push_back(std::move(card));
    }
    return cards;
}

std::vector<ScoreLevel> levelsOf(const models::Json& history) {
    std::vector<ScoreLevel> levels;
    const auto& elements = arrayAt(history, "history");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string at = "history[" + std::to_string(i) + "]";
        ScoreLevel level;
        try {
            level = ScoreLevel::fromJson(elements[i]);
        } catch (const models::JsonTypeError& e) {
            throw models::JsonTypeError(joined(at, e.path()), "of the wrong kind");
        }
        if (!level.id) throw models::JsonTypeError(at + ".id", "a needed value is empty");
        // Called for its range check alone; the menu later casts this id to int and relies on it
        // fitting.
        smallInt(level.id, at + ".id");
        // The menu keeps what the page shows and sends; nothing else of the element.
        level.createdAt.reset();
        level.updatedAt.reset();
        levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace score_main
