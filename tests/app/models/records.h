#pragma once

#include "models/business/curricula_media.h"
#include "models/business/curriculas.h"
#include "models/business/discuss.h"
#include "models/business/elective_course.h"
#include "models/business/gg_record.h"
#include "models/business/jingwen_download.h"
#include "models/business/merit_grades.h"
#include "models/business/merit_ration.h"
#include "models/business/merit_simple.h"
#include "models/business/my_merit.h"
#include "models/business/report_bean.h"
#include "models/business/report_list.h"
#include "models/business/student_curricula.h"
#include "models/play/video_play.h"
#include "models/users/user_info.h"

// Every record these tests read or write, by area. Their readers and writers are compiled once,
// each area in a unit of its own (record_instances_<area>.cpp), rather than again in every test
// unit: all of them in one unit took over a gigabyte to compile.
#define MODELS_TEST_COURSE_RECORDS(X)                                                                      \
    X(models::shapes::Level) X(models::shapes::Profile) X(models::shapes::ShortProfile)                    \
    X(models::shapes::EpisodeMedia) X(models::shapes::Resource) X(models::shapes::MediaLine)               \
    X(models::shapes::Content) X(models::shapes::ContentWithMedia) X(models::shapes::Course)               \
    X(models::shapes::CourseWithContent) X(models::shapes::EnrolledUnit) X(models::shapes::ShortCourseUnit) \
    X(curricula_media::MediumWithLecture) X(curricula_media::CurriculaMedia) X(curriculas::curriculas)     \
    X(elective_course::Config) X(elective_course::Curricula) X(elective_course::ElectiveCourse)            \
    X(report_bean::Studentcurricula) X(report_bean::ReportBean) X(report_list::This_curriculas)            \
    X(report_list::ReportList)

#define MODELS_TEST_MERIT_AND_FORUM_RECORDS(X)                                                             \
    X(models::merit::BookSummary) X(models::merit::CheckItem) X(models::merit::ItemGroup)                  \
    X(models::merit::Book) X(models::merit::DailyRecord) X(models::merit::Link)                            \
    X(merit_grades::MeritGrades) X(merit_ration::MeritRation) X(merit_simple::Links)                       \
    X(merit_simple::MeritSimple) X(my_merit::MyMerit) X(discuss::Author) X(discuss::Replies)               \
    X(discuss::Last_reply) X(discuss::Type_name) X(discuss::Data) X(discuss::Posts) X(discuss::News)       \
    X(discuss::Types) X(discuss::Discuss)

#define MODELS_TEST_SERIES_RECORDS(X)                                                                      \
    X(video_play::Browser) X(video_play::Client) X(video_play::Bestserverinfo) X(video_play::VodServers)   \
    X(video_play::Mp3list) X(video_play::Mp4list) X(video_play::Doc) X(video_play::Pivot)                  \
    X(video_play::Newcategoryparents) X(video_play::New_categories) X(video_play::Subtable)                \
    X(video_play::Jiangtanginfo) X(video_play::VideoPlay)

#define MODELS_TEST_COMPILED_ELSEWHERE(R) extern template struct models::Record<R>;
MODELS_TEST_COURSE_RECORDS(MODELS_TEST_COMPILED_ELSEWHERE)
MODELS_TEST_MERIT_AND_FORUM_RECORDS(MODELS_TEST_COMPILED_ELSEWHERE)
MODELS_TEST_SERIES_RECORDS(MODELS_TEST_COMPILED_ELSEWHERE)
#undef MODELS_TEST_COMPILED_ELSEWHERE
