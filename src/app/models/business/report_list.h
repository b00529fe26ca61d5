#pragma once

// The student's course units with their reports, read from the "data" member of the report
// list reply.

#include <tuple>

#include "models/json_record.h"
#include "models/shapes.h"

namespace report_list {

using Level = models::shapes::Level;
using Data = models::shapes::Profile;
using Course = models::shapes::Course;
using Course_data = models::shapes::Content;

// The course-unit keys, then "course_data" and "course" (in this order; the report's unit has
// them the other way round).
struct This_curriculas : models::Record<This_curriculas>, models::shapes::CourseUnitMembers {
    models::Rec<Course_data> courseData;
    models::Rec<Course> course;

    static constexpr auto fields() {
        return std::tuple_cat(models::shapes::courseUnitFields<This_curriculas>(),
                              std::tuple{models::field("course_data", &This_curriculas::courseData),
                                         models::field("course", &This_curriculas::course)});
    }
    bool operator==(const This_curriculas&) const = default;
};

using User = models::shapes::AccountWithUnits<Data, This_curriculas>;

struct ReportList : models::Record<ReportList> {
    models::Rec<User> user;

    static constexpr auto fields() { return std::tuple{models::field("user", &ReportList::user)}; }
    bool operator==(const ReportList&) const = default;
};

// The whole reply of "/auth/report": the list under "data".
struct ReportListReply : models::Record<ReportListReply> {
    models::Rec<ReportList> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &ReportListReply::data)}; }
    bool operator==(const ReportListReply&) const = default;
};

}  // namespace report_list

// The readers and writers of these records are compiled once, in report_list.cpp.
extern template struct models::Record<report_list::This_curriculas>;
extern template struct models::Record<report_list::User>;
extern template struct models::Record<report_list::ReportList>;
extern template struct models::Record<report_list::ReportListReply>;
