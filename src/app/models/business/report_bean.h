#pragma once

// One unit's study report with the teacher's response, read from the "data" member of the
// report reply.

#include <tuple>

#include "models/json_record.h"
#include "models/shapes.h"

namespace report_bean {

using Level = models::shapes::Level;
using Data = models::shapes::Profile;
using User = models::shapes::Account<Data>;
using Course = models::shapes::Course;
using Course_data = models::shapes::Content;

// The course-unit keys, then "course" and "course_data" (in this order; the report list's unit
// has them the other way round).
struct Studentcurricula : models::Record<Studentcurricula>, models::shapes::CourseUnitMembers {
    models::Rec<Course> course;
    models::Rec<Course_data> courseData;

    static constexpr auto fields() {
        return std::tuple_cat(models::shapes::courseUnitFields<Studentcurricula>(),
                              std::tuple{models::field("course", &Studentcurricula::course),
                                         models::field("course_data", &Studentcurricula::courseData)});
    }
    bool operator==(const Studentcurricula&) const = default;
};

struct ReportBean : models::Record<ReportBean> {
    models::Rec<User> user;
    models::Rec<Studentcurricula> studentcurricula;

    static constexpr auto fields() {
        return std::tuple{models::field("user", &ReportBean::user),
                          models::field("studentcurricula", &ReportBean::studentcurricula)};
    }
    bool operator==(const ReportBean&) const = default;
};

// The whole reply of "/auth/report/<unit id>": the report under "data".
struct ReportBeanReply : models::Record<ReportBeanReply> {
    models::Rec<ReportBean> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &ReportBeanReply::data)}; }
    bool operator==(const ReportBeanReply&) const = default;
};

}  // namespace report_bean

// The readers and writers of these records are compiled once, in report_bean.cpp.
extern template struct models::Record<report_bean::Studentcurricula>;
extern template struct models::Record<report_bean::ReportBean>;
extern template struct models::Record<report_bean::ReportBeanReply>;
