#pragma once

// How the grades page reads the reply of VudoZavServices::scoreList (its "data" member). The page
// reads it piece by piece, in the order it shows them: the report buttons, the cards, the levels.
// Every reader throws models::JsonTypeError, naming the key path, for a value of the wrong kind;
// an absent or null value is an empty text.

#include "models/json_record.h"
#include "pages/score/main/state.h"

#include <tuple>
#include <vector>

namespace score_main {

using models::Int;
using models::Rec;
using models::Text;

// The "export" member: names and addresses of the two score reports.
struct ExportLinks : models::Record<ExportLinks> {
    Text yearName;
    Text yearLink;
    Text allName;
    Text allLink;
    static constexpr auto fields() {
        return std::tuple{models::field("export_year_pdf_name", &ExportLinks::yearName),
                          models::field("export_year_pdf_link", &ExportLinks::yearLink),
                          models::field("export_all_pdf_name", &ExportLinks::allName),
                          models::field("export_all_pdf_link", &ExportLinks::allLink)};
    }
};

struct CourseData : models::Record<CourseData> {
    Text sn;
    Text title;
    static constexpr auto fields() {
        return std::tuple{models::field("sn", &CourseData::sn), models::field("title", &CourseData::title)};
    }
};

// One element of "curriculas" as far as its fields have fixed kinds; its "course" member is read
// apart, since any "report" value but 1 only means "no report".
struct CourseRow : models::Record<CourseRow> {
    Int id;
    Text grade;
    Text content;
    Rec<CourseData> courseData;
    static constexpr auto fields() {
        return std::tuple{models::field("id", &CourseRow::id), models::field("grade", &CourseRow::grade),
                          models::field("content", &CourseRow::content),
                          models::field("course_data", &CourseRow::courseData)};
    }
};

// One card per element of "curriculas", in order. A row without "course_data" or "course" fails.
ScoreList cardsOf(const models::Json& curriculas);
// One level per element of "history", each with the id the menu sends; a level without an id fails.
std::vector<ScoreLevel> levelsOf(const models::Json& history);

// The member `key` of the reply's "data" object; null when it is absent or "data" is no object.
const models::Json& member(const models::Json& data, const char* key);

}  // namespace score_main
