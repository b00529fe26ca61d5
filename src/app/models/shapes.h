#pragma once

// Key tables that several model files repeat under their own class names. A class of one of
// these shapes is an alias of the record here; a class that adds keys to a shape derives from the
// shape's members and appends its own keys to the shape's table, so each key table exists once.

#include <tuple>

#include "models/json_record.h"

namespace models::shapes {

// The level shape: a student's course level.
struct Level : Record<Level> {
    Int id;
    Int course;
    Text level;
    Text code;
    Text createdAt;
    Text updatedAt;

    static constexpr auto fields() {
        return std::tuple{field("id", &Level::id),
                          field("course", &Level::course),
                          field("level", &Level::level),
                          field("code", &Level::code),
                          field("created_at", &Level::createdAt),
                          field("updated_at", &Level::updatedAt)};
    }
    bool operator==(const Level&) const = default;
};

// The profile shape: the student profile. Its "gender" comes as the profile page wrote it ("男",
// "女") or as the registration did (1, 2, a number or its digits): kept as it comes, for the
// profile page to read (mine_info::genderOf).
struct Profile : Record<Profile> {
    Int student;
    Text dharmaName;
    AnyValue gender;
    Text nationality;
    Text phone;
    Text birthday;
    Text address;
    Text language;
    Text job;
    Text skill;
    Int courseLevel;
    Int stayInSchool;
    Text createdAt;
    Text updatedAt;
    Rec<shapes::Level> level;

    static constexpr auto fields() {
        return std::tuple{field("student", &Profile::student),
                          field("dharma_name", &Profile::dharmaName),
                          field("gender", &Profile::gender),
                          field("nationality", &Profile::nationality),
                          field("phone", &Profile::phone),
                          field("birthday", &Profile::birthday),
                          field("address", &Profile::address),
                          field("language", &Profile::language),
                          field("job", &Profile::job),
                          field("skill", &Profile::skill),
                          field("course_level", &Profile::courseLevel),
                          field("stay_in_school", &Profile::stayInSchool),
                          field("created_at", &Profile::createdAt),
                          field("updated_at", &Profile::updatedAt),
                          field("level", &Profile::level)};
    }
    bool operator==(const Profile&) const = default;
};

// The short profile shape: the profile without "dharma_name", "phone", "birthday", "job", "skill".
struct ShortProfile : Record<ShortProfile> {
    Int student;
    AnyValue gender;
    Text nationality;
    Text address;
    Text language;
    Int courseLevel;
    Int stayInSchool;
    Text createdAt;
    Text updatedAt;
    Rec<shapes::Level> level;

    static constexpr auto fields() {
        return std::tuple{field("student", &ShortProfile::student),
                          field("gender", &ShortProfile::gender),
                          field("nationality", &ShortProfile::nationality),
                          field("address", &ShortProfile::address),
                          field("language", &ShortProfile::language),
                          field("course_level", &ShortProfile::courseLevel),
                          field("stay_in_school", &ShortProfile::stayInSchool),
                          field("created_at", &ShortProfile::createdAt),
                          field("updated_at", &ShortProfile::updatedAt),
                          field("level", &ShortProfile::level)};
    }
    bool operator==(const ShortProfile&) const = default;
};

// The account shape: a user account with its profile, whose class the file chooses.
template <class Data>
struct AccountMembers {
    Int id;
    Text name;
    Text account;
    Text email;
    Text createdAt;
    Text updatedAt;
    Rec<Data> data;
    bool operator==(const AccountMembers&) const = default;
};

template <class R>
constexpr auto accountFields() {
    return std::tuple{field("id", &R::id),
                      field("name", &R::name),
                      field("account", &R::account),
                      field("email", &R::email),
                      field("created_at", &R::createdAt),
                      field("updated_at", &R::updatedAt),
                      field("data", &R::data)};
}

template <class Data>
struct Account : Record<Account<Data>>, AccountMembers<Data> {
    static constexpr auto fields() { return accountFields<Account>(); }
    bool operator==(const Account&) const = default;
};

// The account-with-units shape: the account, then the units the student is enrolled in.
template <class Data, class Unit>
struct AccountWithUnits : Record<AccountWithUnits<Data, Unit>>, AccountMembers<Data> {
    List<Unit> thisCurriculas;

    static constexpr auto fields() {
        return std::tuple_cat(accountFields<AccountWithUnits>(),
                              std::tuple{field("this_curriculas", &AccountWithUnits::thisCurriculas)});
    }
    bool operator==(const AccountWithUnits&) const = default;
};

// The episode-media shape: one episode's medium.
struct EpisodeMediaMembers {
    Int id;
    Int courseData;
    Int ep;
    Text attr;
    bool operator==(const EpisodeMediaMembers&) const = default;
};

template <class R>
constexpr auto episodeMediaFields() {
    return std::tuple{field("id", &R::id), field("course_data", &R::courseData), field("ep", &R::ep),
                      field("attr", &R::attr)};
}

struct EpisodeMedia : Record<EpisodeMedia>, EpisodeMediaMembers {
    static constexpr auto fields() { return episodeMediaFields<EpisodeMedia>(); }
    bool operator==(const EpisodeMedia&) const = default;
};

// The resource shape: one teaching material of an episode.
struct Resource : Record<Resource> {
    Int id;
    Int courseData;
    Int media;
    Int ep;
    Text type;
    Text attr;
    Text createdAt;
    Text updatedAt;

    static constexpr auto fields() {
        return std::tuple{field("id", &Resource::id),
                          field("course_data", &Resource::courseData),
                          field("media", &Resource::media),
                          field("ep", &Resource::ep),
                          field("type", &Resource::type),
                          field("attr", &Resource::attr),
                          field("created_at", &Resource::createdAt),
                          field("updated_at", &Resource::updatedAt)};
    }
    bool operator==(const Resource&) const = default;
};

// The media-line shape: one set of media and resource servers.
struct MediaLine : Record<MediaLine> {
    Int id;
    Text host;
    Text attr;
    Text resourceAttr;

    static constexpr auto fields() {
        return std::tuple{field("id", &MediaLine::id), field("host", &MediaLine::host),
                          field("attr", &MediaLine::attr), field("resource_attr", &MediaLine::resourceAttr)};
    }
    bool operator==(const MediaLine&) const = default;
};

// The content shape: a course's content.
struct ContentMembers {
    Int id;
    Text sn;
    Text title;
    Int ep;
    Int startEp;
    Int endEp;
    Text type;
    Text teacher;
    Text createdAt;
    Text updatedAt;
    bool operator==(const ContentMembers&) const = default;
};

template <class R>
constexpr auto contentFields() {
    return std::tuple{field("id", &R::id),
                      field("sn", &R::sn),
                      field("title", &R::title),
                      field("ep", &R::ep),
                      field("start_ep", &R::startEp),
                      field("end_ep", &R::endEp),
                      field("type", &R::type),
                      field("teacher", &R::teacher),
                      field("created_at", &R::createdAt),
                      field("updated_at", &R::updatedAt)};
}

struct Content : Record<Content>, ContentMembers {
    static constexpr auto fields() { return contentFields<Content>(); }
    bool operator==(const Content&) const = default;
};

// The content-with-media shape: the content, its episode media and its teaching materials.
struct ContentWithMedia : Record<ContentWithMedia>, ContentMembers {
    List<EpisodeMedia> getMedias;
    List<Resource> resources;

    static constexpr auto fields() {
        return std::tuple_cat(contentFields<ContentWithMedia>(),
                              std::tuple{field("get_medias", &ContentWithMedia::getMedias),
                                         field("resources", &ContentWithMedia::resources)});
    }
    bool operator==(const ContentWithMedia&) const = default;
};

// The course shape. Its "course_data" is a whole number, unlike the content object that other
// classes hold under the same key.
struct CourseMembers {
    Int id;
    Int level;
    Int courseData;
    Int report;
    Int compulsory;
    Text remark;
    Text createdAt;
    Text updatedAt;
    Int reportMaximum;
    bool operator==(const CourseMembers&) const = default;
};

template <class R>
constexpr auto courseFields() {
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("course_data", &R::courseData),
                      field("report", &R::report),
                      field("compulsory", &R::compulsory),
                      field("remark", &R::remark),
                      field("created_at", &R::createdAt),
                      field("updated_at", &R::updatedAt),
                      field("report_maximum", &R::reportMaximum)};
}

struct Course : Record<Course>, CourseMembers {
    static constexpr auto fields() { return courseFields<Course>(); }
    bool operator==(const Course&) const = default;
};

// The course-with-content shape: the course, then its content with media.
struct CourseWithContent : Record<CourseWithContent>, CourseMembers {
    Rec<ContentWithMedia> coursedata;

    static constexpr auto fields() {
        return std::tuple_cat(courseFields<CourseWithContent>(),
                              std::tuple{field("coursedata", &CourseWithContent::coursedata)});
    }
    bool operator==(const CourseWithContent&) const = default;
};

// The course-unit shape: a course unit the student is enrolled in. Every class of this shape
// appends nested keys of its own.
struct CourseUnitMembers {
    Int id;
    Int student;
    Int curricula;
    Text grade;
    Int done;
    Text doneEp;
    Text createdAt;
    Text updatedAt;
    Text content;
    Text respond;
    Text reportDate;
    Text respondDate;
    Int courseDataId;
    Int courseLevelsId;
    bool operator==(const CourseUnitMembers&) const = default;
};

template <class R>
constexpr auto courseUnitFields() {
    return std::tuple{field("id", &R::id),
                      field("student", &R::student),
                      field("curricula", &R::curricula),
                      field("grade", &R::grade),
                      field("done", &R::done),
                      field("done_ep", &R::doneEp),
                      field("created_at", &R::createdAt),
                      field("updated_at", &R::updatedAt),
                      field("content", &R::content),
                      field("respond", &R::respond),
                      field("report_date", &R::reportDate),
                      field("respond_date", &R::respondDate),
                      field("course_data_id", &R::courseDataId),
                      field("course_levels_id", &R::courseLevelsId)};
}

// The enrolled-unit shape: the course unit, then its course with content.
struct EnrolledUnit : Record<EnrolledUnit>, CourseUnitMembers {
    Rec<CourseWithContent> course;

    static constexpr auto fields() {
        return std::tuple_cat(courseUnitFields<EnrolledUnit>(),
                              std::tuple{field("course", &EnrolledUnit::course)});
    }
    bool operator==(const EnrolledUnit&) const = default;
};

// The short course-unit shape.
struct ShortCourseUnit : Record<ShortCourseUnit> {
    Int id;
    Int student;
    Int curricula;
    Int done;
    Text createdAt;
    Text updatedAt;
    Int courseDataId;
    Int courseLevelsId;
    Rec<Content> courseData;
    Rec<Course> course;

    static constexpr auto fields() {
        return std::tuple{field("id", &ShortCourseUnit::id),
                          field("student", &ShortCourseUnit::student),
                          field("curricula", &ShortCourseUnit::curricula),
                          field("done", &ShortCourseUnit::done),
                          field("created_at", &ShortCourseUnit::createdAt),
                          field("updated_at", &ShortCourseUnit::updatedAt),
                          field("course_data_id", &ShortCourseUnit::courseDataId),
                          field("course_levels_id", &ShortCourseUnit::courseLevelsId),
                          field("course_data", &ShortCourseUnit::courseData),
                          field("course", &ShortCourseUnit::course)};
    }
    bool operator==(const ShortCourseUnit&) const = default;
};

}  // namespace models::shapes

// The readers and writers of these records are compiled once, in shapes.cpp.
extern template struct models::Record<models::shapes::Level>;
extern template struct models::Record<models::shapes::Profile>;
extern template struct models::Record<models::shapes::ShortProfile>;
extern template struct models::Record<models::shapes::EpisodeMedia>;
extern template struct models::Record<models::shapes::Resource>;
extern template struct models::Record<models::shapes::MediaLine>;
extern template struct models::Record<models::shapes::Content>;
extern template struct models::Record<models::shapes::ContentWithMedia>;
extern template struct models::Record<models::shapes::Course>;
extern template struct models::Record<models::shapes::CourseWithContent>;
extern template struct models::Record<models::shapes::EnrolledUnit>;
extern template struct models::Record<models::shapes::ShortCourseUnit>;
extern template struct models::Record<models::shapes::Account<models::shapes::Profile>>;
