#pragma once

// The elective-course answer: the student with a short profile and the enrolled units, a
// configuration record, the courses open for choice and the courses already chosen. Read from the
// "data" member of the elective-course reply.

#include <tuple>

#include "models/json_record.h"
#include "models/shapes.h"

namespace elective_course {

using Level = models::shapes::Level;
using Data = models::shapes::ShortProfile;
using Course = models::shapes::Course;
using Course_data = models::shapes::Content;
using Has_curricula = models::shapes::ShortCourseUnit;
using This_curriculas = models::shapes::ShortCourseUnit;
using User = models::shapes::AccountWithUnits<Data, This_curriculas>;

struct Config : models::Record<Config> {
    models::Int id;
    models::Text title;
    models::Int config;
    models::Text createdAt;
    models::Text updatedAt;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Config::id), models::field("title", &Config::title),
                          models::field("config", &Config::config),
                          models::field("created_at", &Config::createdAt),
                          models::field("updated_at", &Config::updatedAt)};
    }
    bool operator==(const Config&) const = default;
};

// A course open for choice: the course keys without "report_maximum", with "course_data" the
// content object instead of its id.
struct Curricula : models::Record<Curricula> {
    models::Int id;
    models::Int level;
    models::Rec<Course_data> courseData;
    models::Int report;
    models::Int compulsory;
    models::Text remark;
    models::Text createdAt;
    models::Text updatedAt;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Curricula::id),
                          models::field("level", &Curricula::level),
                          models::field("course_data", &Curricula::courseData),
                          models::field("report", &Curricula::report),
                          models::field("compulsory", &Curricula::compulsory),
                          models::field("remark", &Curricula::remark),
                          models::field("created_at", &Curricula::createdAt),
                          models::field("updated_at", &Curricula::updatedAt)};
    }
    bool operator==(const Curricula&) const = default;
};

struct ElectiveCourse : models::Record<ElectiveCourse> {
    models::Rec<User> user;
    models::Rec<Config> config;
    models::List<Curricula> curricula;
    models::List<Has_curricula> hasCurricula;
    models::Text tips;

    static constexpr auto fields() {
        return std::tuple{models::field("user", &ElectiveCourse::user),
                          models::field("config", &ElectiveCourse::config),
                          models::field("curricula", &ElectiveCourse::curricula),
                          models::field("has_curricula", &ElectiveCourse::hasCurricula),
                          models::field("tips", &ElectiveCourse::tips)};
    }
    bool operator==(const ElectiveCourse&) const = default;
};

// The whole reply body of "/auth/electivecourse"; its "code" is not read.
struct ElectiveReply : models::Record<ElectiveReply> {
    models::Rec<ElectiveCourse> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &ElectiveReply::data)}; }
    bool operator==(const ElectiveReply&) const = default;
};

}  // namespace elective_course

// The readers and writers of these records are compiled once, in elective_course.cpp.
extern template struct models::Record<elective_course::User>;
extern template struct models::Record<elective_course::Config>;
extern template struct models::Record<elective_course::Curricula>;
extern template struct models::Record<elective_course::ElectiveCourse>;
extern template struct models::Record<elective_course::ElectiveReply>;
