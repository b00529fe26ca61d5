// The records of the service and catalogue replies: what one realistic reply per root reads to,
// and the parts of a reply that may be missing (records_round_trip_test.cpp has every reply read
// and written back, record_keys_test.cpp the keys of the records).

#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "records.h"

namespace {

using models::Json;
using models_test::fixture;
using models_test::keysOf;
using models_test::readOutcome;

// The expected values are those stored in curriculas.json, so the fixture and this test change
// together. ASSERT_EQ stops the test on a wrong list size, before an index past the end would be
// undefined behaviour.
TEST(Records, ClassroomReply) {
    const auto root = curriculas::curriculas::fromJson(fixture("curriculas.json"));
    EXPECT_EQ(root.host, 2);
    EXPECT_EQ(models::need(root.hostAttr, "host_attr").resourceAttr, "//res2.example.org");
    ASSERT_EQ(root.hosts->size(), 2u);
    EXPECT_EQ((*root.hosts)[0]->host, "線路一");
    // The user and its list are both optional, so each level is taken through need() with the path
    // of its key.
    const auto& units = models::need(models::need(root.user, "user").thisCurriculas, "user.this_curriculas");
    ASSERT_EQ(units.size(), 2u);
    const auto& first = *units[0];
    EXPECT_EQ(first.id, 5501);
    EXPECT_EQ(first.doneEp, "12_1;12_2;");
    // A unit without done episodes has no value here, which is not the same as an empty text.
    EXPECT_FALSE(units[1]->doneEp.has_value());
    const auto& content = *first.course->coursedata;
    EXPECT_EQ(content.sn, "B-101");
    ASSERT_EQ(content.getMedias->size(), 3u);
    EXPECT_EQ((*content.getMedias)[2]->courseData, 12);
    EXPECT_EQ((*content.getMedias)[2]->ep, 3);
    EXPECT_EQ(first.course->remark, "每週一集，請按時觀看");
}

// A unit sent with two of its keys still reads; a key left out leaves its field without a value
// instead of failing the read.
TEST(Records, ClassroomUnitWithoutCourseReads) {
    const auto root = curriculas::curriculas::fromJson(
        Json::parse(R"({"user": {"this_curriculas": [{"id": 1, "done_ep": "12_3;12_4"}]}})"));
    const auto& unit = *(*root.user->thisCurriculas)[0];
    EXPECT_FALSE(unit.course.has_value());
    // Comparing the optional directly also proves it is set, since one without a value equals no
    // text.
    EXPECT_EQ(unit.doneEp, "12_3;12_4");
}

TEST(Records, MediumReply) {
    const auto root = curricula_media::CurriculaMedia::fromJson(fixture("curricula_media.json"));
    EXPECT_EQ(root.hostid, 2);
    EXPECT_EQ(root.curriculamedia->id, 1202);
    EXPECT_EQ(root.curriculamedia->lecture, "<h3>第2講</h3><p>講記內容</p>");
    EXPECT_EQ(root.host->host, "線路二");
    // Comparing vectors pins the order of the written keys as well as their names: "lecture" comes
    // last, after the two dates.
    EXPECT_EQ(
        keysOf(root.nextCurriculamedia->toJson()),
        (std::vector<std::string>{"id", "course_data", "ep", "attr", "created_at", "updated_at", "lecture"}));
}

// Two separate record types share the path course, coursedata. One is checked through its media
// and the other through its resources, so a change to that shared shape has to be made in both
// types.
TEST(Records, UnitRepliesOfTheSameShape) {
    const auto done = student_curricula::StudentCurricula::fromJson(fixture("student_curricula.json"));
    EXPECT_EQ(done.courseDataId, 12);
    EXPECT_EQ(done.course->coursedata->getMedias->size(), 3u);
    const auto materials = jingwen_download::JingwenDownload::fromJson(fixture("jingwen_download.json"));
    ASSERT_EQ(materials.course->coursedata->resources->size(), 2u);
    EXPECT_EQ((*materials.course->coursedata->resources)[0]->type, "講義");
    EXPECT_EQ((*materials.course->coursedata->resources)[0]->attr, "/jingwen/12/ep01.pdf");
}

// The list reply nests its rows under the user, while the single report sits beside the user at
// the root. Both are tried with full fixtures first and then with parts left out.
TEST(Records, ReportReplies) {
    const auto list = report_list::ReportList::fromJson(fixture("report_list.json"));
    const auto& rows = *list.user->thisCurriculas;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->course->report, 1);
    // The title is read from the row's own courseData, not by way of its course, which supplies
    // the report flag above.
    EXPECT_EQ(rows[0]->courseData->title, "佛學概論");
    EXPECT_EQ(rows[1]->done, 2);
    EXPECT_EQ(rows[1]->grade, "甲");

    const auto bean = report_bean::ReportBean::fromJson(fixture("report_bean.json"));
    EXPECT_EQ(bean.studentcurricula->grade, "甲");
    EXPECT_EQ(bean.studentcurricula->respond, "<p>老師：很好，繼續努力</p>");
    EXPECT_EQ(bean.studentcurricula->courseData->sn, "B-101");

    // An explicit null and a missing key end in the same state: "user" is null and "course" is
    // left out, and neither has a value.
    const auto noUser = report_bean::ReportBean::fromJson(
        Json::parse(R"({"user": null, "studentcurricula": {"id": 5, "content": "<p>x</p>"}})"));
    EXPECT_FALSE(noUser.user.has_value());
    EXPECT_EQ(noUser.studentcurricula->content, "<p>x</p>");
    EXPECT_FALSE(noUser.studentcurricula->course.has_value());

    // An empty list is kept apart from a missing one: [] gives a list that is set and has no
    // elements, while {} for the user gives no list at all.
    const auto emptyUnits =
        report_list::ReportList::fromJson(Json::parse(R"({"user": {"this_curriculas": []}})"));
    EXPECT_TRUE(emptyUnits.user->thisCurriculas->empty());
    EXPECT_FALSE(
        report_list::ReportList::fromJson(Json::parse(R"({"user": {}})")).user->thisCurriculas.has_value());

    // A grade is text such as "甲", so the number 90 is refused, not converted. The path joins keys
    // with dots and gives list positions from zero, hence this_curriculas[0].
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
    // The type of a post is a number, whereas the type at the root of the same reply is the text
    // "1". The two fields are not interchangeable.
    EXPECT_EQ(post.type, 1);
    EXPECT_EQ(post.studentName->account, "TW10482");
    EXPECT_EQ(post.replies->size(), 2u);
    EXPECT_EQ(post.lastReply->getStudentName->account, "TW20011");
    EXPECT_EQ(post.typeName->name, "功課研討");
    // A post nobody answered has a reply list that is set but empty, while its last reply has no
    // value at all. Code showing a post needs both checks.
    EXPECT_TRUE(posts[1]->replies->empty());
    EXPECT_FALSE(posts[1]->lastReply.has_value());
    // The total is read as sent and is not the length of the list: here it is 6 with two posts in
    // the data.
    EXPECT_EQ(root.posts->total, 6);
    EXPECT_EQ(root.type, "1");
    EXPECT_EQ((*root.types)[1]->type, "生活問題");
}

// The user's profile is read into a record with post fields such as the title. Only keys that
// record knows keep their values, so the dates and the student number survive and other profile
// keys are dropped.
TEST(Records, ForumUserKeepsOnlyThePostKeysOfItsProfile) {
    const auto root = discuss::Discuss::fromJson(fixture("discuss.json"));
    const discuss::Data& data = *root.user->data;
    EXPECT_EQ(data.student, 3187);
    EXPECT_EQ(data.createdAt, "2021-09-01 10:12:45");
    EXPECT_EQ(data.updatedAt, "2025-03-02 19:40:00");
    EXPECT_FALSE(data.id.has_value());
    EXPECT_FALSE(data.title.has_value());
    const Json written = root.user->toJson()["data"];
    // The written profile has the record's own 12 keys, so reading and writing this user does not
    // carry over a key like "dharma_name".
    EXPECT_EQ(written.size(), 12u);
    EXPECT_FALSE(written.contains("dharma_name"));
    EXPECT_EQ(keysOf(root.user->toJson()), (std::vector<std::string>{"id", "name", "account", "email",
                                                                     "created_at", "updated_at", "data"}));
}

// Each row pairs a reply with its own check, because the missing part lies at a different depth in
// each and the levels above it must be set before they are dereferenced.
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
             // The null "replies" and the three keys that are not sent at all give the same
             // result.
             const auto& post = *(*d.posts->data)[0];
             EXPECT_FALSE(post.replies.has_value());
             EXPECT_FALSE(post.lastReply.has_value());
             EXPECT_FALSE(post.typeName.has_value());
             EXPECT_FALSE(post.studentName.has_value());
         }},
        {R"({"posts": {"data": [{"id": 1, "last_reply": {"id": 2}}]}})",
         [](const discuss::Discuss& d) {
             // A last reply can be set while the name inside it is not, so having the reply does
             // not allow its name to be dereferenced unchecked.
             EXPECT_FALSE((*d.posts->data)[0]->lastReply->getStudentName.has_value());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(discuss::Discuss::fromJson(Json::parse(c.json)));
    }
    // Numeric text is not turned into a number: "20" fails the read, and the path of a root key is
    // just its name.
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
    // In the rows already taken, "curricula" is a plain number, while at the root the same key
    // holds the list of offered courses.
    EXPECT_EQ((*root.hasCurricula)[0]->curricula, 731);
    EXPECT_EQ(root.tips, "每學期最多選三門課");
    EXPECT_FALSE(root.user->data->toJson().contains("dharma_name"));

    // A null element keeps its place: [null, {"id": 3}] reads to two entries, the first without a
    // value. Code walking the list must test each entry before using it.
    const auto emptyLists = elective_course::ElectiveCourse::fromJson(
        Json::parse(R"({"curricula": [], "has_curricula": [null, {"id": 3}]})"));
    EXPECT_TRUE(emptyLists.curricula->empty());
    ASSERT_EQ(emptyLists.hasCurricula->size(), 2u);
    EXPECT_FALSE((*emptyLists.hasCurricula)[0].has_value());
    const auto absent = elective_course::ElectiveCourse::fromJson(Json::parse("{}"));
    EXPECT_FALSE(absent.curricula.has_value());
    EXPECT_FALSE(absent.hasCurricula.has_value());
    // The wrong type sits inside a list element, and the whole read fails; no partly filled record
    // comes back.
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
    // The items hang under groups: each group has its own item list, and the text of an item is
    // again called "item". The list directly under the book is empty in this fixture.
    const auto& groups = *book.merit->itemGroup;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ((*groups[0]->item)[0]->item, "今日未杀生");
    EXPECT_TRUE(book.merit->item->empty());
    EXPECT_EQ(book.lastMeritGrade->createdAt, "2026-12-14 21:30:00");
    // The user's own items are raw JSON values and not records, so a field is fetched by key with
    // its type named at the call.
    const Json& own = (*book.customMeritItems)[1];
    EXPECT_EQ(models::valueAt<models::Int>(own, "id"), 902);
    EXPECT_EQ(models::valueAt<models::Text>(own, "item"), "念佛一千声");
    EXPECT_EQ(models::valueAt<models::Int>(own, "merit"), 3);

    const auto edit = merit_grades::MeritGrades::fromJson(fixture("merit_grades.json"));
    // The answers are one text of ids, each followed by a semicolon, including the last; the read
    // does not split it.
    EXPECT_EQ(edit.meritGrade->yes, "17;19;901;");
    EXPECT_EQ(edit.merit->id, 3);
    EXPECT_EQ(edit.customMeritItems->size(), 2u);

    const auto table = merit_ration::MeritRation::fromJson(fixture("merit_ration.json"));
    ASSERT_EQ(table.meritGrades->size(), 2u);
    EXPECT_EQ((*table.meritGrades)[1]->grade, 100);
    // An empty text counts as a value. The comparison would fail if the field had none.
    EXPECT_EQ((*table.meritGrades)[1]->no, "");
}

// Covers the optional parts of the merit replies and the contrast between the strictly read book
// items and the own items, which are kept raw.
TEST(Records, MeritEdgeCases) {
    EXPECT_FALSE(my_merit::MyMerit::fromJson(Json::parse("{}")).lastMeritGrade.has_value());
    EXPECT_FALSE(
        my_merit::MyMerit::fromJson(Json::parse(R"({"last_merit_grade": null})")).lastMeritGrade.has_value());

    // An empty list of own items is set but has no elements, whereas a reply without the key has
    // no list.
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
    // The own items must still form a list, so an object or the text "1;2" is refused even though
    // elements are not checked. The book's items are typed all the way down: the text "7" for a
    // group fails two lists deep.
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
    // The "item_group" and "item" sent above are dropped. Only the id was sent of the five keys,
    // yet all five are written, in this order.
    EXPECT_EQ(keysOf(table.merit->toJson()),
              (std::vector<std::string>{"id", "name", "img", "created_at", "updated_at"}));
}

TEST(Records, SeriesReply) {
    const auto root = video_play::VideoPlay::fromJson(fixture("video_play.json"));
    // The chosen server has a text id, "7", while the entries of the server list further down have
    // the number 7. Comparing the two needs a conversion.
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
    // The link between title and category is its own nested record, reached through an optional at
    // each step.
    EXPECT_EQ((*info.subtable->newCategories)[0]->pivot->categoryNewId, 12);
    EXPECT_EQ((*info.newcategoryparents)[0]->tarvoName, "佛學基礎");

    // A series with a document that has only a title still reads; the missing episode list and
    // text stay without a value. With an empty series object the document itself is missing.
    const auto bare =
        video_play::VideoPlay::fromJson(Json::parse(R"({"jiangtanginfo": {"doc": {"title": "t"}}})"));
    EXPECT_FALSE(bare.jiangtanginfo->mp4list.has_value());
    EXPECT_FALSE(bare.jiangtanginfo->doc->jingwencontent.has_value());
    EXPECT_FALSE(video_play::VideoPlay::fromJson(Json::parse(R"({"jiangtanginfo": {}})"))
                     .jiangtanginfo->doc.has_value());
}

}  // namespace
