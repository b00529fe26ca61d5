// The records of the service and catalogue replies: one realistic reply per root, the keys that
// hold different types in different classes, the odd spellings, and the writers' key orders.

#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "records.h"

namespace {

using models::Json;
using models::JsonTypeError;
using models_test::fixture;
using models_test::keysOf;

template <class R>
std::string readOutcome(const Json& j) {
    try {
        R::fromJson(j);
        return "ok";
    } catch (const JsonTypeError& e) {
        return "error at '" + e.path() + "'";
    }
}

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

TEST(Records, ClassroomReply) {
    const auto root = curriculas::curriculas::fromJson(fixture("curriculas.json"));
    EXPECT_EQ(root.host, 2);
    EXPECT_EQ(models::need(root.hostAttr, "host_attr").resourceAttr, "//res2.example.org");
    ASSERT_EQ(root.hosts->size(), 2u);
    EXPECT_EQ((*root.hosts)[0]->host, "線路一");
    const auto& units = models::need(models::need(root.user, "user").thisCurriculas, "user.this_curriculas");
    ASSERT_EQ(units.size(), 2u);
    const auto& first = *units[0];
    EXPECT_EQ(first.id, 5501);
    EXPECT_EQ(first.doneEp, "12_1;12_2;");
    EXPECT_FALSE(units[1]->doneEp.has_value());
    const auto& content = *first.course->coursedata;
    EXPECT_EQ(content.sn, "B-101");
    ASSERT_EQ(content.getMedias->size(), 3u);
    EXPECT_EQ((*content.getMedias)[2]->courseData, 12);
    EXPECT_EQ((*content.getMedias)[2]->ep, 3);
    EXPECT_EQ(first.course->remark, "每週一集，請按時觀看");
}

TEST(Records, ClassroomUnitWithoutCourseReads) {
    const auto root = curriculas::curriculas::fromJson(
        Json::parse(R"({"user": {"this_curriculas": [{"id": 1, "done_ep": "12_3;12_4"}]}})"));
    const auto& unit = *(*root.user->thisCurriculas)[0];
    EXPECT_FALSE(unit.course.has_value());
    EXPECT_EQ(unit.doneEp, "12_3;12_4");
}

TEST(Records, MediumReply) {
    const auto root = curricula_media::CurriculaMedia::fromJson(fixture("curricula_media.json"));
    EXPECT_EQ(root.hostid, 2);
    EXPECT_EQ(root.curriculamedia->id, 1202);
    EXPECT_EQ(root.curriculamedia->lecture, "<h3>第2講</h3><p>講記內容</p>");
    EXPECT_EQ(root.host->host, "線路二");
    EXPECT_EQ(
        keysOf(root.nextCurriculamedia->toJson()),
        (std::vector<std::string>{"id", "course_data", "ep", "attr", "created_at", "updated_at", "lecture"}));
}

TEST(Records, UnitRepliesOfTheSameShape) {
    const auto done = student_curricula::StudentCurricula::fromJson(fixture("student_curricula.json"));
    EXPECT_EQ(done.courseDataId, 12);
    EXPECT_EQ(done.course->coursedata->getMedias->size(), 3u);
    const auto materials = jingwen_download::JingwenDownload::fromJson(fixture("jingwen_download.json"));
    ASSERT_EQ(materials.course->coursedata->resources->size(), 2u);
    EXPECT_EQ((*materials.course->coursedata->resources)[0]->type, "講義");
    EXPECT_EQ((*materials.course->coursedata->resources)[0]->attr, "/jingwen/12/ep01.pdf");
}

TEST(Records, ReportReplies) {
    const auto list = report_list::ReportList::fromJson(fixture("report_list.json"));
    const auto& rows = *list.user->thisCurriculas;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->course->report, 1);
    EXPECT_EQ(rows[0]->courseData->title, "佛學概論");
    EXPECT_EQ(rows[1]->done, 2);
    EXPECT_EQ(rows[1]->grade, "甲");

    const auto bean = report_bean::ReportBean::fromJson(fixture("report_bean.json"));
    EXPECT_EQ(bean.studentcurricula->grade, "甲");
    EXPECT_EQ(bean.studentcurricula->respond, "<p>老師：很好，繼續努力</p>");
    EXPECT_EQ(bean.studentcurricula->courseData->sn, "B-101");

    const auto noUser = report_bean::ReportBean::fromJson(
        Json::parse(R"({"user": null, "studentcurricula": {"id": 5, "content": "<p>x</p>"}})"));
    EXPECT_FALSE(noUser.user.has_value());
    EXPECT_EQ(noUser.studentcurricula->content, "<p>x</p>");
    EXPECT_FALSE(noUser.studentcurricula->course.has_value());

    const auto emptyUnits =
        report_list::ReportList::fromJson(Json::parse(R"({"user": {"this_curriculas": []}})"));
    EXPECT_TRUE(emptyUnits.user->thisCurriculas->empty());
    EXPECT_FALSE(
        report_list::ReportList::fromJson(Json::parse(R"({"user": {}})")).user->thisCurriculas.has_value());

    EXPECT_EQ(readOutcome<report_list::ReportList>(
                  Json::parse(R"({"user": {"this_curriculas": [{"grade": 90}]}})")),
              "error at 'user.this_curriculas[0].grade'");
}

TEST(Records, ForumReply) {
    const auto root = discuss::Discuss::fromJson(fixture("discuss.json"));
    const auto& posts = *root.posts->data;
    ASSERT_EQ(posts.size(), 2u);
    const auto& post = *posts[0];
    EXPECT_EQ(post.id, 801);
    EXPECT_EQ(post.type, 1);
    EXPECT_EQ(post.studentName->account, "TW10482");
    EXPECT_EQ(post.replies->size(), 2u);
    EXPECT_EQ(post.lastReply->getStudentName->account, "TW20011");
    EXPECT_EQ(post.typeName->name, "功課研討");
    EXPECT_TRUE(posts[1]->replies->empty());
    EXPECT_FALSE(posts[1]->lastReply.has_value());
    EXPECT_EQ(root.posts->total, 6);
    EXPECT_EQ(root.type, "1");
    EXPECT_EQ((*root.types)[1]->type, "生活問題");
}

TEST(Records, ForumUserKeepsOnlyThePostKeysOfItsProfile) {
    const auto root = discuss::Discuss::fromJson(fixture("discuss.json"));
    const discuss::Data& data = *root.user->data;
    EXPECT_EQ(data.student, 3187);
    EXPECT_EQ(data.createdAt, "2021-09-01 10:12:45");
    EXPECT_EQ(data.updatedAt, "2025-03-02 19:40:00");
    EXPECT_FALSE(data.id.has_value());
    EXPECT_FALSE(data.title.has_value());
    const Json written = root.user->toJson()["data"];
    EXPECT_EQ(written.size(), 12u);
    EXPECT_FALSE(written.contains("dharma_name"));
    EXPECT_EQ(keysOf(root.user->toJson()), (std::vector<std::string>{"id", "name", "account", "email",
                                                                     "created_at", "updated_at", "data"}));
}

TEST(Records, ForumPartsMayBeMissing) {
    struct Case {
        const char* json;
        std::function<void(const discuss::Discuss&)> check;
    };
    const Case cases[] = {
        {R"({})", [](const discuss::Discuss& d) { EXPECT_FALSE(d.posts.has_value()); }},
        {R"({"posts": {"total": 0}})",
         [](const discuss::Discuss& d) { EXPECT_FALSE(d.posts->data.has_value()); }},
        {R"({"posts": {"data": [{"id": 1, "replies": null}]}})",
         [](const discuss::Discuss& d) {
             const auto& post = *(*d.posts->data)[0];
             EXPECT_FALSE(post.replies.has_value());
             EXPECT_FALSE(post.lastReply.has_value());
             EXPECT_FALSE(post.typeName.has_value());
             EXPECT_FALSE(post.studentName.has_value());
         }},
        {R"({"posts": {"data": [{"id": 1, "last_reply": {"id": 2}}]}})",
         [](const discuss::Discuss& d) {
             EXPECT_FALSE((*d.posts->data)[0]->lastReply->getStudentName.has_value());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(discuss::Discuss::fromJson(Json::parse(c.json)));
    }
    EXPECT_EQ(readOutcome<discuss::Discuss>(Json::parse(R"({"per_page": "20"})")), "error at 'per_page'");
}

TEST(Records, ElectiveCourseReply) {
    const auto root = elective_course::ElectiveCourse::fromJson(fixture("elective_course.json"));
    const auto& offered = *root.curricula;
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0]->compulsory, 1);
    EXPECT_EQ(offered[0]->courseData->teacher, "釋覺仁");
    EXPECT_FALSE(offered[1]->remark.has_value());
    EXPECT_EQ((*root.hasCurricula)[0]->id, 6001);
    EXPECT_EQ((*root.hasCurricula)[0]->curricula, 731);
    EXPECT_EQ(root.tips, "每學期最多選三門課");
    EXPECT_FALSE(root.user->data->toJson().contains("dharma_name"));

    const auto emptyLists = elective_course::ElectiveCourse::fromJson(
        Json::parse(R"({"curricula": [], "has_curricula": [null, {"id": 3}]})"));
    EXPECT_TRUE(emptyLists.curricula->empty());
    ASSERT_EQ(emptyLists.hasCurricula->size(), 2u);
    EXPECT_FALSE((*emptyLists.hasCurricula)[0].has_value());
    const auto absent = elective_course::ElectiveCourse::fromJson(Json::parse("{}"));
    EXPECT_FALSE(absent.curricula.has_value());
    EXPECT_FALSE(absent.hasCurricula.has_value());
    EXPECT_EQ(
        readOutcome<elective_course::ElectiveCourse>(Json::parse(R"({"curricula": [{"compulsory": "1"}]})")),
        "error at 'curricula[0].compulsory'");
}

TEST(Records, MeritReplies) {
    const auto list = merit_simple::MeritSimple::fromJson(fixture("merit_simple.json"));
    ASSERT_EQ(list.merits->size(), 5u);
    EXPECT_EQ((*list.merits)[2]->name, "十善业道");
    EXPECT_EQ(list.links->meritRule->title, "修持规则");
    EXPECT_EQ(list.links->meritExplanation->title, "使用说明");

    const auto book = my_merit::MyMerit::fromJson(fixture("my_merit.json"));
    const auto& groups = *book.merit->itemGroup;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ((*groups[0]->item)[0]->item, "今日未杀生");
    EXPECT_TRUE(book.merit->item->empty());
    EXPECT_EQ(book.lastMeritGrade->createdAt, "2026-12-14 21:30:00");
    const Json& own = (*book.customMeritItems)[1];
    EXPECT_EQ(models::valueAt<models::Int>(own, "id"), 902);
    EXPECT_EQ(models::valueAt<models::Text>(own, "item"), "念佛一千声");
    EXPECT_EQ(models::valueAt<models::Int>(own, "merit"), 3);

    const auto edit = merit_grades::MeritGrades::fromJson(fixture("merit_grades.json"));
    EXPECT_EQ(edit.meritGrade->yes, "17;19;901;");
    EXPECT_EQ(edit.merit->id, 3);
    EXPECT_EQ(edit.customMeritItems->size(), 2u);

    const auto table = merit_ration::MeritRation::fromJson(fixture("merit_ration.json"));
    ASSERT_EQ(table.meritGrades->size(), 2u);
    EXPECT_EQ((*table.meritGrades)[1]->grade, 100);
    EXPECT_EQ((*table.meritGrades)[1]->no, "");
}

TEST(Records, MeritEdgeCases) {
    EXPECT_FALSE(my_merit::MyMerit::fromJson(Json::parse("{}")).lastMeritGrade.has_value());
    EXPECT_FALSE(
        my_merit::MyMerit::fromJson(Json::parse(R"({"last_merit_grade": null})")).lastMeritGrade.has_value());

    const auto empty = my_merit::MyMerit::fromJson(Json::parse(R"({"custom_merit_items": []})"));
    ASSERT_TRUE(empty.customMeritItems.has_value());
    EXPECT_TRUE(empty.customMeritItems->empty());
    EXPECT_FALSE(my_merit::MyMerit::fromJson(Json::parse("{}")).customMeritItems.has_value());
    // The own items stay as sent: elements of any kind are neither converted nor checked.
    const auto loose =
        merit_grades::MeritGrades::fromJson(Json::parse(R"({"custom_merit_items": [{"id": 1}, 7, null]})"));
    EXPECT_EQ(loose.customMeritItems->size(), 3u);
    EXPECT_EQ(loose.toJson()["custom_merit_items"].dump(), R"([{"id":1},7,null])");

    struct Case {
        const char* json;
        std::string outcome;
    };
    const Case cases[] = {
        {R"({"custom_merit_items": {}})", "error at 'custom_merit_items'"},
        {R"({"custom_merit_items": "1;2"})", "error at 'custom_merit_items'"},
        {R"({"last_merit_grade": {"grade": "80"}})", "error at 'last_merit_grade.grade'"},
        {R"({"last_merit_grade": {"grade": 80}})", "ok"},
        {R"({"merit": {"item_group": [{"item": [{"group": "7"}]}]}})",
         "error at 'merit.item_group[0].item[0].group'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(readOutcome<my_merit::MyMerit>(Json::parse(c.json)), c.outcome);
    }
    // The evaluation table's book has the five summary keys only.
    const auto table = merit_ration::MeritRation::fromJson(
        Json::parse(R"({"merit": {"id": 3, "item_group": [], "item": [1]}})"));
    EXPECT_EQ(keysOf(table.merit->toJson()),
              (std::vector<std::string>{"id", "name", "img", "created_at", "updated_at"}));
}

TEST(Records, SeriesReply) {
    const auto root = video_play::VideoPlay::fromJson(fixture("video_play.json"));
    EXPECT_EQ(root.bestserverinfo->id, "7");
    EXPECT_EQ(root.bestserverinfo->domain, "vod7.example.net");
    const auto& info = *root.jiangtanginfo;
    EXPECT_EQ(info.mp4, 1);
    EXPECT_EQ(info.playlistindex, 1);
    ASSERT_EQ(info.mp4list->size(), 3u);
    EXPECT_EQ((*info.mp4list)[1]->fileHttpUrl, "/media/12/55/002.mp4");
    EXPECT_EQ((*info.mp4list)[1]->fileHlsUrl, "/hls/12/55/002/index.m3u8");
    EXPECT_EQ((*info.mp4list)[1]->titleshow, "第2集");
    EXPECT_EQ((*info.vodServers)[0]->id, 7);
    EXPECT_EQ(info.doc->jingwencontent, "<h2>佛學概論</h2><p>講記正文</p>");
    EXPECT_EQ(info.subtable->titlealt, "佛學概論（國語）");
    EXPECT_EQ((*info.subtable->newCategories)[0]->pivot->categoryNewId, 12);
    EXPECT_EQ((*info.newcategoryparents)[0]->tarvoName, "佛學基礎");

    const auto bare =
        video_play::VideoPlay::fromJson(Json::parse(R"({"jiangtanginfo": {"doc": {"title": "t"}}})"));
    EXPECT_FALSE(bare.jiangtanginfo->mp4list.has_value());
    EXPECT_FALSE(bare.jiangtanginfo->doc->jingwencontent.has_value());
    EXPECT_FALSE(video_play::VideoPlay::fromJson(Json::parse(R"({"jiangtanginfo": {}})"))
                     .jiangtanginfo->doc.has_value());
}

// Keys that hold a different JSON type in different classes: each class reads its own type and
// fails on the other.
TEST(Records, SameKeyDifferentTypes) {
    struct Case {
        const char* what;
        std::function<std::string(const Json&)> read;
        const char* json;
        const char* outcome;
    };
    const Case cases[] = {
        {"classroom host is the line id", readOutcome<curriculas::curriculas>, R"({"host": 2})", "ok"},
        {"", readOutcome<curriculas::curriculas>, R"({"host": "2"})", "error at 'host'"},
        {"", readOutcome<curriculas::curriculas>, R"({"host": {"id": 2}})", "error at 'host'"},
        {"medium host is a line", readOutcome<curricula_media::CurriculaMedia>,
         R"({"host": {"host": "線路二"}})", "ok"},
        {"", readOutcome<curricula_media::CurriculaMedia>, R"({"host": 2})", "error at 'host'"},
        {"", readOutcome<curricula_media::CurriculaMedia>, R"({"hostid": "2"})", "error at 'hostid'"},
        {"a line's host is its name", readOutcome<curriculas::curriculas>, R"({"hosts": [{"host": 2}]})",
         "error at 'hosts[0].host'"},
        {"", readOutcome<curriculas::curriculas>, R"({"host_attr": {"host": "線路二"}})", "ok"},

        {"course_data: a number in a course", readOutcome<report_bean::Course>, R"({"course_data": 12})",
         "ok"},
        {"", readOutcome<report_bean::Course>, R"({"course_data": {}})", "error at 'course_data'"},
        {"", readOutcome<elective_course::Course>, R"({"course_data": {"sn": "E"}})",
         "error at 'course_data'"},
        {"", readOutcome<curriculas::Get_medias>, R"({"course_data": {}})", "error at 'course_data'"},
        {"", readOutcome<curriculas::Resources>, R"({"course_data": 12})", "ok"},
        {"course_data: an object in a unit", readOutcome<report_bean::Studentcurricula>,
         R"({"course_data": {}})", "ok"},
        {"", readOutcome<report_bean::Studentcurricula>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", readOutcome<report_list::This_curriculas>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", readOutcome<elective_course::Curricula>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", readOutcome<elective_course::Has_curricula>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", readOutcome<elective_course::This_curriculas>, R"({"course_data": {"sn": "E"}})", "ok"},

        {"type: text at the forum root", readOutcome<discuss::Discuss>, R"({"type": "1"})", "ok"},
        {"", readOutcome<discuss::Discuss>, R"({"type": 1})", "error at 'type'"},
        {"", readOutcome<discuss::Discuss>, R"({"types": [{"type": 1}]})", "error at 'types[0].type'"},
        {"type: a number in a post", readOutcome<discuss::Discuss>, R"({"posts": {"data": [{"type": "1"}]}})",
         "error at 'posts.data[0].type'"},
        {"", readOutcome<discuss::Discuss>, R"({"news": [{"type": "1"}]})", "error at 'news[0].type'"},
        {"", readOutcome<discuss::Discuss>, R"({"news": [{"type": 1}], "posts": {"data": [{"type": 6}]}})",
         "ok"},
        {"type: text in a material", readOutcome<curriculas::Resources>, R"({"type": 1})", "error at 'type'"},

        {"id: text of the best server", readOutcome<video_play::VideoPlay>,
         R"({"bestserverinfo": {"id": "7"}})", "ok"},
        {"", readOutcome<video_play::VideoPlay>, R"({"bestserverinfo": {"id": 7}})",
         "error at 'bestserverinfo.id'"},
        {"id: a number of a vod server", readOutcome<video_play::VideoPlay>,
         R"({"jiangtanginfo": {"vodServers": [{"id": "7"}]}})", "error at 'jiangtanginfo.vodServers[0].id'"},

        {"grade: text in a unit", readOutcome<report_bean::Studentcurricula>, R"({"grade": "甲"})", "ok"},
        {"", readOutcome<report_bean::Studentcurricula>, R"({"grade": 90})", "error at 'grade'"},
        {"grade: a number in a daily record", readOutcome<merit_ration::MeritRation>,
         R"({"meritGrades": [{"grade": 80}]})", "ok"},
        {"", readOutcome<merit_ration::MeritRation>, R"({"meritGrades": [{"grade": "80"}]})",
         "error at 'meritGrades[0].grade'"},

        {"level: text in a level", readOutcome<user_info::Level>, R"({"level": "中級"})", "ok"},
        {"", readOutcome<user_info::Level>, R"({"level": 2})", "error at 'level'"},
        {"level: a number in a course", readOutcome<elective_course::Course>, R"({"level": 2})", "ok"},
        {"", readOutcome<elective_course::Curricula>, R"({"level": "2"})", "error at 'level'"},
        {"level: a record in a profile", readOutcome<elective_course::Data>,
         R"({"level": {"level": "初級"}})", "ok"},
        {"", readOutcome<elective_course::Data>, R"({"level": 2})", "error at 'level'"},
        {"level: a number in a category", readOutcome<video_play::Newcategoryparents>, R"({"level": "2"})",
         "error at 'level'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.json);
        EXPECT_EQ(c.read(Json::parse(c.json)), c.outcome);
    }
}

TEST(Records, KeysAreSpeltAsTheServiceSpellsThem) {
    EXPECT_EQ(merit_grades::MeritGrades::fromJson(Json::parse(R"({"meritGrade": {"yes": "3;5;"}})"))
                  .meritGrade->yes,
              "3;5;");
    EXPECT_FALSE(merit_grades::MeritGrades::fromJson(Json::parse(R"({"merit_grade": {"yes": "3;"}})"))
                     .meritGrade.has_value());
    EXPECT_FALSE(merit_grades::MeritGrades::fromJson(Json::parse(R"({"meritgrade": {"yes": "3;"}})"))
                     .meritGrade.has_value());
    EXPECT_EQ(merit_ration::MeritRation::fromJson(Json::parse(R"({"meritGrades": []})")).meritGrades->size(),
              0u);
    EXPECT_FALSE(
        merit_ration::MeritRation::fromJson(Json::parse(R"({"merit_grades": []})")).meritGrades.has_value());

    EXPECT_EQ(video_play::Doc::fromJson(Json::parse(R"({"ji_pdf_donwload": "/a.pdf"})")).jiPdfDonwload,
              "/a.pdf");
    EXPECT_FALSE(
        video_play::Doc::fromJson(Json::parse(R"({"ji_pdf_download": "/a.pdf"})")).jiPdfDonwload.has_value());
    EXPECT_EQ(video_play::Pivot::fromJson(Json::parse(R"({"CategoryNew_id": 12})")).categoryNewId, 12);
    EXPECT_FALSE(
        video_play::Pivot::fromJson(Json::parse(R"({"categoryNew_id": 12})")).categoryNewId.has_value());
    EXPECT_EQ(video_play::New_categories::fromJson(Json::parse(R"({"TARVO_ID": 4, "isShow": 1})")).tarvoId,
              4);
    EXPECT_FALSE(video_play::New_categories::fromJson(Json::parse(R"({"tarvo_id": 4})")).tarvoId.has_value());
    EXPECT_EQ(video_play::Subtable::fromJson(Json::parse(R"({"category_TARVO_ID": 12})")).categoryTarvoId,
              12);

    // "sutables" is where the results page finds its series maps; no record declares it. The maps
    // themselves carry the series record's keys.
    const Json catalogue =
        Json::parse(R"({"code": 200, "sutables": {"data": [{"id": 55, "titlealt": "佛學概論"}]}})");
    const Json asSeries = video_play::VideoPlay::fromJson(catalogue).toJson();
    EXPECT_FALSE(asSeries.contains("sutables"));
    EXPECT_TRUE(asSeries["jiangtanginfo"].is_null());
    EXPECT_EQ(video_play::Subtable::fromJson(catalogue["sutables"]["data"][0]).titlealt, "佛學概論");
}

TEST(Records, WritersKeepTheirOwnKeyOrder) {
    const std::vector<std::string> unitKeys = {
        "id",          "student",      "curricula",      "grade",           "done",
        "done_ep",     "created_at",   "updated_at",     "content",         "respond",
        "report_date", "respond_date", "course_data_id", "course_levels_id"};
    auto withTail = [&](std::initializer_list<const char*> tail) {
        auto keys = unitKeys;
        keys.insert(keys.end(), tail.begin(), tail.end());
        return keys;
    };
    EXPECT_EQ(keysOf(report_bean::Studentcurricula{}.toJson()), withTail({"course", "course_data"}));
    EXPECT_EQ(keysOf(report_list::This_curriculas{}.toJson()), withTail({"course_data", "course"}));
    EXPECT_EQ(keysOf(curriculas::This_curriculas{}.toJson()), withTail({"course"}));

    const std::vector<std::string> mp3 = {"id",           "category",    "mediatype",      "itemid",
                                          "itemidparent", "itemidchild", "itemidchildren", "voice",
                                          "mediapath",    "poster",      "fileHttpUrl",    "mediatime",
                                          "titleshow",    "titlefull",   "title"};
    EXPECT_EQ(keysOf(video_play::Mp3list{}.toJson()), mp3);
    auto mp4 = mp3;
    mp4.insert(mp4.begin() + 10, "fileHlsUrl");
    EXPECT_EQ(keysOf(video_play::Mp4list{}.toJson()), mp4);

    const std::vector<std::string> subtable = {"id",
                                               "menuid",
                                               "menuidparent",
                                               "menuidchild",
                                               "voice",
                                               "title",
                                               "speechmaker",
                                               "speechdate",
                                               "speechplace",
                                               "numbers",
                                               "numbers_manual",
                                               "hits",
                                               "comments",
                                               "txt",
                                               "mp3",
                                               "wmv",
                                               "hiwmv",
                                               "mp4",
                                               "himp4",
                                               "stb",
                                               "rmvb",
                                               "flv",
                                               "avi",
                                               "m2p",
                                               "xml",
                                               "nlf",
                                               "tcf",
                                               "vcd",
                                               "dvd",
                                               "hdtv",
                                               "logo",
                                               "image",
                                               "updatetime",
                                               "updateman",
                                               "ispublic",
                                               "flag",
                                               "category_TARVO_ID",
                                               "titlegb",
                                               "titlegb_at",
                                               "voices",
                                               "titlealt",
                                               "titlegbalt",
                                               "topspeech",
                                               "new_categories"};
    EXPECT_EQ(keysOf(video_play::Subtable{}.toJson()), subtable);
}

// A record read from {} writes every key of its class, each null; the number of keys is the one
// each class is declared with.
TEST(Records, EmptyRecordsWriteEveryKeyAsNull) {
    struct Case {
        const char* name;
        Json written;
        std::size_t keys;
    };
    const Case cases[] = {
        {"UserInfo", UserInfo{}.toJson(), 11},
        {"user_info::Data", user_info::Data{}.toJson(), 15},
        {"user_info::Level", user_info::Level{}.toJson(), 6},
        {"curriculas::curriculas", curriculas::curriculas{}.toJson(), 4},
        {"curriculas::User", curriculas::User{}.toJson(), 8},
        {"curriculas::This_curriculas", curriculas::This_curriculas{}.toJson(), 15},
        {"curriculas::Course", curriculas::Course{}.toJson(), 10},
        {"curriculas::Coursedata", curriculas::Coursedata{}.toJson(), 12},
        {"curriculas::Get_medias", curriculas::Get_medias{}.toJson(), 4},
        {"curriculas::Resources", curriculas::Resources{}.toJson(), 8},
        {"curriculas::Hosts", curriculas::Hosts{}.toJson(), 4},
        {"curricula_media::CurriculaMedia", curricula_media::CurriculaMedia{}.toJson(), 4},
        {"curricula_media::Curriculamedia", curricula_media::Curriculamedia{}.toJson(), 7},
        {"report_bean::ReportBean", report_bean::ReportBean{}.toJson(), 2},
        {"report_bean::User", report_bean::User{}.toJson(), 7},
        {"report_bean::Studentcurricula", report_bean::Studentcurricula{}.toJson(), 16},
        {"report_bean::Course", report_bean::Course{}.toJson(), 9},
        {"report_bean::Course_data", report_bean::Course_data{}.toJson(), 10},
        {"report_list::ReportList", report_list::ReportList{}.toJson(), 1},
        {"report_list::User", report_list::User{}.toJson(), 8},
        {"report_list::This_curriculas", report_list::This_curriculas{}.toJson(), 16},
        {"discuss::Discuss", discuss::Discuss{}.toJson(), 9},
        {"discuss::Posts", discuss::Posts{}.toJson(), 11},
        {"discuss::Data", discuss::Data{}.toJson(), 12},
        {"discuss::Student_name", discuss::Student_name{}.toJson(), 6},
        {"discuss::Replies", discuss::Replies{}.toJson(), 6},
        {"discuss::Last_reply", discuss::Last_reply{}.toJson(), 7},
        {"discuss::Type_name", discuss::Type_name{}.toJson(), 5},
        {"discuss::News", discuss::News{}.toJson(), 8},
        {"discuss::Types", discuss::Types{}.toJson(), 2},
        {"discuss::User", discuss::User{}.toJson(), 7},
        {"elective_course::ElectiveCourse", elective_course::ElectiveCourse{}.toJson(), 5},
        {"elective_course::User", elective_course::User{}.toJson(), 8},
        {"elective_course::Data", elective_course::Data{}.toJson(), 10},
        {"elective_course::Config", elective_course::Config{}.toJson(), 5},
        {"elective_course::Curricula", elective_course::Curricula{}.toJson(), 8},
        {"elective_course::Course", elective_course::Course{}.toJson(), 9},
        {"elective_course::Has_curricula", elective_course::Has_curricula{}.toJson(), 10},
        {"merit_simple::MeritSimple", merit_simple::MeritSimple{}.toJson(), 2},
        {"merit_simple::Merits", merit_simple::Merits{}.toJson(), 5},
        {"merit_simple::Links", merit_simple::Links{}.toJson(), 2},
        {"merit_simple::Merit_rule", merit_simple::Merit_rule{}.toJson(), 2},
        {"my_merit::MyMerit", my_merit::MyMerit{}.toJson(), 5},
        {"my_merit::Merit", my_merit::Merit{}.toJson(), 7},
        {"my_merit::Item_group", my_merit::Item_group{}.toJson(), 6},
        {"my_merit::Item", my_merit::Item{}.toJson(), 6},
        {"my_merit::Last_merit_grade", my_merit::Last_merit_grade{}.toJson(), 8},
        {"merit_grades::MeritGrades", merit_grades::MeritGrades{}.toJson(), 5},
        {"merit_ration::MeritRation", merit_ration::MeritRation{}.toJson(), 2},
        {"merit_ration::Merit", merit_ration::Merit{}.toJson(), 5},
        {"video_play::VideoPlay", video_play::VideoPlay{}.toJson(), 4},
        {"video_play::Bestserverinfo", video_play::Bestserverinfo{}.toJson(), 8},
        {"video_play::Browser", video_play::Browser{}.toJson(), 15},
        {"video_play::Client", video_play::Client{}.toJson(), 5},
        {"video_play::Jiangtanginfo", video_play::Jiangtanginfo{}.toJson(), 14},
        {"video_play::VodServers", video_play::VodServers{}.toJson(), 10},
        {"video_play::Mp3list", video_play::Mp3list{}.toJson(), 15},
        {"video_play::Mp4list", video_play::Mp4list{}.toJson(), 16},
        {"video_play::Doc", video_play::Doc{}.toJson(), 16},
        {"video_play::New_categories", video_play::New_categories{}.toJson(), 8},
        {"video_play::Newcategoryparents", video_play::Newcategoryparents{}.toJson(), 7},
        {"video_play::Pivot", video_play::Pivot{}.toJson(), 2},
        {"video_play::Subtable", video_play::Subtable{}.toJson(), 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.written.is_object());
        EXPECT_EQ(c.written.size(), c.keys);
        for (const auto& [key, value] : c.written.items()) EXPECT_TRUE(value.is_null()) << key;
    }
}

TEST(Records, CheckItemRow) {
    gg_record::GgRecord row("3_17", "今日未杀生", false, 17);
    EXPECT_EQ(row.kind, 1);
    row.checked = true;
    EXPECT_EQ(row, gg_record::GgRecord("3_17", "今日未杀生", true, 17, 1));
    EXPECT_EQ(gg_record::GgRecord("6_901", "早晚课", false, 901, 2).kind, 2);
}

}  // namespace
