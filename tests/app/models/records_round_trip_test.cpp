// The records of the service and catalogue replies read and written back: one realistic reply per
// root, which the writer gives back unchanged.

#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "records.h"

namespace {

using models::Json;
using models_test::fixture;

template <class R>
Json reread(const Json& j) {
    return R::fromJson(j).toJson();
}

// Every fixture holds every key of its records, in the writers' order, so the writer gives back
// the reply itself; a misspelt or misplaced key on either side shows here.
TEST(Records, EachReplyReadsAndWritesBackUnchanged) {
    struct Case {
        const char* fixture;
        std::function<Json(const Json&)> readAndWrite;
    };
    const Case cases[] = {
        {"user_info.json", reread<UserInfo>},
        {"curriculas.json", reread<curriculas::curriculas>},
        {"student_curricula.json", reread<student_curricula::StudentCurricula>},
        {"jingwen_download.json", reread<jingwen_download::JingwenDownload>},
        {"curricula_media.json", reread<curricula_media::CurriculaMedia>},
        {"report_list.json", reread<report_list::ReportList>},
        {"report_bean.json", reread<report_bean::ReportBean>},
        {"elective_course.json", reread<elective_course::ElectiveCourse>},
        {"merit_simple.json", reread<merit_simple::MeritSimple>},
        {"my_merit.json", reread<my_merit::MyMerit>},
        {"merit_grades.json", reread<merit_grades::MeritGrades>},
        {"merit_ration.json", reread<merit_ration::MeritRation>},
        {"video_play.json", reread<video_play::VideoPlay>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const Json reply = fixture(c.fixture);
        const Json written = c.readAndWrite(reply);
        EXPECT_EQ(written, reply);
        EXPECT_EQ(written.dump(), reply.dump());
    }
}

}  // namespace
