// The keys of the records: the keys that hold different types in different classes, the odd
// spellings of the service, the writers' key orders, and the keys an empty record writes.

#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "records.h"

namespace {

using models::Json;
using models_test::keysOf;

// Keys that hold a different JSON type in different classes: each class reads its own type and
// fails on the other.
TEST(Records, SameKeyDifferentTypes) {
    // One row reads one JSON text with one class. The rows use different classes, so each stores
    // its reader as a function from parsed JSON to an outcome text.
    struct Case {
        // Says what the key means in the class being read; it is empty in rows that carry on from
        // a labelled row above.
        const char* what;
        std::function<std::string(const Json&)> read;
        const char* json;
        // Either "ok" or the error with the full path at which the read stopped.
        const char* outcome;
    };
    // What one class accepts is an error in another, so a field's type cannot be copied between
    // classes by its key. host is a number in curriculas, a record in CurriculaMedia and text
    // inside a line: {"host": 2} is "ok" for the first and fails for the second. course_data is a
    // number in a Course but a record in a Studentcurricula. level takes three forms: text in
    // user_info::Level, a number in elective_course::Course and a record in elective_course::Data.
    const Case cases[] = {
        {"classroom host is the line id", models_test::readOutcome<curriculas::curriculas>, R"({"host": 2})", "ok"},
        {"", models_test::readOutcome<curriculas::curriculas>, R"({"host": "2"})", "error at 'host'"},
        {"", models_test::readOutcome<curriculas::curriculas>, R"({"host": {"id": 2}})", "error at 'host'"},
        {"medium host is a line", models_test::readOutcome<curricula_media::CurriculaMedia>,
         R"({"host": {"host": "線路二"}})", "ok"},
        {"", models_test::readOutcome<curricula_media::CurriculaMedia>, R"({"host": 2})", "error at 'host'"},
        {"", models_test::readOutcome<curricula_media::CurriculaMedia>, R"({"hostid": "2"})", "error at 'hostid'"},
        {"a line's host is its name", models_test::readOutcome<curriculas::curriculas>, R"({"hosts": [{"host": 2}]})",
         "error at 'hosts[0].host'"},
        {"", models_test::readOutcome<curriculas::curriculas>, R"({"host_attr": {"host": "線路二"}})", "ok"},

        {"course_data: a number in a course", models_test::readOutcome<report_bean::Course>, R"({"course_data": 12})",
         "ok"},
        {"", models_test::readOutcome<report_bean::Course>, R"({"course_data": {}})", "error at 'course_data'"},
        {"", models_test::readOutcome<elective_course::Course>, R"({"course_data": {"sn": "E"}})",
         "error at 'course_data'"},
        {"", models_test::readOutcome<curriculas::Get_medias>, R"({"course_data": {}})", "error at 'course_data'"},
        {"", models_test::readOutcome<curriculas::Resources>, R"({"course_data": 12})", "ok"},
        {"course_data: an object in a unit", models_test::readOutcome<report_bean::Studentcurricula>,
         R"({"course_data": {}})", "ok"},
        {"", models_test::readOutcome<report_bean::Studentcurricula>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", models_test::readOutcome<report_list::This_curriculas>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", models_test::readOutcome<elective_course::Curricula>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", models_test::readOutcome<elective_course::Has_curricula>, R"({"course_data": 12})", "error at 'course_data'"},
        {"", models_test::readOutcome<elective_course::This_curriculas>, R"({"course_data": {"sn": "E"}})", "ok"},

        {"type: text at the forum root", models_test::readOutcome<discuss::Discuss>, R"({"type": "1"})", "ok"},
        {"", models_test::readOutcome<discuss::Discuss>, R"({"type": 1})", "error at 'type'"},
        {"", models_test::readOutcome<discuss::Discuss>, R"({"types": [{"type": 1}]})", "error at 'types[0].type'"},
        {"type: a number in a post", models_test::readOutcome<discuss::Discuss>, R"({"posts": {"data": [{"type": "1"}]}})",
         "error at 'posts.data[0].type'"},
        {"", models_test::readOutcome<discuss::Discuss>, R"({"news": [{"type": "1"}]})", "error at 'news[0].type'"},
        {"", models_test::readOutcome<discuss::Discuss>, R"({"news": [{"type": 1}], "posts": {"data": [{"type": 6}]}})",
         "ok"},
        {"type: text in a material", models_test::readOutcome<curriculas::Resources>, R"({"type": 1})", "error at 'type'"},

        {"id: text of the best server", models_test::readOutcome<video_play::VideoPlay>,
         R"({"bestserverinfo": {"id": "7"}})", "ok"},
        {"", models_test::readOutcome<video_play::VideoPlay>, R"({"bestserverinfo": {"id": 7}})",
         "error at 'bestserverinfo.id'"},
        {"id: a number of a vod server", models_test::readOutcome<video_play::VideoPlay>,
         R"({"jiangtanginfo": {"vodServers": [{"id": "7"}]}})", "error at 'jiangtanginfo.vodServers[0].id'"},

        {"grade: text in a unit", models_test::readOutcome<report_bean::Studentcurricula>, R"({"grade": "甲"})", "ok"},
        {"", models_test::readOutcome<report_bean::Studentcurricula>, R"({"grade": 90})", "error at 'grade'"},
        {"grade: a number in a daily record", models_test::readOutcome<merit_ration::MeritRation>,
         R"({"meritGrades": [{"grade": 80}]})", "ok"},
        {"", models_test::readOutcome<merit_ration::MeritRation>, R"({"meritGrades": [{"grade": "80"}]})",
         "error at 'meritGrades[0].grade'"},

        {"level: text in a level", models_test::readOutcome<user_info::Level>, R"({"level": "中級"})", "ok"},
        {"", models_test::readOutcome<user_info::Level>, R"({"level": 2})", "error at 'level'"},
        {"level: a number in a course", models_test::readOutcome<elective_course::Course>, R"({"level": 2})", "ok"},
        {"", models_test::readOutcome<elective_course::Curricula>, R"({"level": "2"})", "error at 'level'"},
        {"level: a record in a profile", models_test::readOutcome<elective_course::Data>,
         R"({"level": {"level": "初級"}})", "ok"},
        {"", models_test::readOutcome<elective_course::Data>, R"({"level": 2})", "error at 'level'"},
        {"level: a number in a category", models_test::readOutcome<video_play::Newcategoryparents>, R"({"level": "2"})",
         "error at 'level'"},
    };
    for (const auto& c : cases) {
        // The label alone would not identify the rows where it is empty, so the JSON text is added
        // to the trace.
        SCOPED_TRACE(std::string(c.what) + " " + c.json);
        // The whole outcome is compared, so failing at the wrong place fails the row too: an error
        // at 'type' does not satisfy a row that expects 'types[0].type'.
        EXPECT_EQ(c.read(Json::parse(c.json)), c.outcome);
    }
}

// Keys are matched letter for letter. A key spelt differently is merely unknown: the read succeeds
// and the field stays empty. Correcting a spelling in a record would therefore lose the value
// without any error, which is why several keys are tested here together with a near miss.
TEST(Records, KeysAreSpeltAsTheServiceSpellsThem) {
    // The value of yes is kept as the raw text "3;5;", with its last semicolon, and is not split
    // into numbers.
    EXPECT_EQ(merit_grades::MeritGrades::fromJson(Json::parse(R"({"meritGrade": {"yes": "3;5;"}})"))
                  .meritGrade->yes,
              "3;5;");
    // Neither the underscore form here nor the lower-case form below stands in for meritGrade; the
    // reader does not convert between naming styles.
    EXPECT_FALSE(merit_grades::MeritGrades::fromJson(Json::parse(R"({"merit_grade": {"yes": "3;"}})"))
                     .meritGrade.has_value());
    EXPECT_FALSE(merit_grades::MeritGrades::fromJson(Json::parse(R"({"meritgrade": {"yes": "3;"}})"))
                     .meritGrade.has_value());
    // The empty list shows that the key was found: the field is present with size 0, whereas
    // merit_grades in the next check leaves it without a value.
    EXPECT_EQ(merit_ration::MeritRation::fromJson(Json::parse(R"({"meritGrades": []})")).meritGrades->size(),
              0u);
    EXPECT_FALSE(
        merit_ration::MeritRation::fromJson(Json::parse(R"({"merit_grades": []})")).meritGrades.has_value());

    // The swapped letters in "donwload" are part of the key. "/a.pdf" arrives under this spelling
    // only; under the dictionary spelling, checked next, the field is empty.
    EXPECT_EQ(video_play::Doc::fromJson(Json::parse(R"({"ji_pdf_donwload": "/a.pdf"})")).jiPdfDonwload,
              "/a.pdf");
    EXPECT_FALSE(
        video_play::Doc::fromJson(Json::parse(R"({"ji_pdf_download": "/a.pdf"})")).jiPdfDonwload.has_value());
    // Only the case of the first letter separates this from the next check: CategoryNew_id gives
    // 12, categoryNew_id gives nothing.
    EXPECT_EQ(video_play::Pivot::fromJson(Json::parse(R"({"CategoryNew_id": 12})")).categoryNewId, 12);
    EXPECT_FALSE(
        video_play::Pivot::fromJson(Json::parse(R"({"categoryNew_id": 12})")).categoryNewId.has_value());
    // The upper-case TARVO_ID stands beside the mixed-case isShow in one object, so no single rule
    // about case could stand in for the exact spellings.
    EXPECT_EQ(video_play::New_categories::fromJson(Json::parse(R"({"TARVO_ID": 4, "isShow": 1})")).tarvoId,
              4);
    EXPECT_FALSE(video_play::New_categories::fromJson(Json::parse(R"({"tarvo_id": 4})")).tarvoId.has_value());
    // Here the upper-case part sits in the middle of an otherwise lower-case key, and it has to be
    // matched as it stands.
    EXPECT_EQ(video_play::Subtable::fromJson(Json::parse(R"({"category_TARVO_ID": 12})")).categoryTarvoId,
              12);

    // "sutables" is where the results page finds its series maps; no record declares it. The maps
    // themselves carry the series record's keys.
    const Json catalogue =
        Json::parse(R"({"code": 200, "sutables": {"data": [{"id": 55, "titlealt": "佛學概論"}]}})");
    // Reading the catalogue as a VideoPlay succeeds because undeclared keys are skipped, but
    // writing it back drops them. Passing a results reply through this record would lose its
    // series maps.
    const Json asSeries = video_play::VideoPlay::fromJson(catalogue).toJson();
    EXPECT_FALSE(asSeries.contains("sutables"));
    // The catalogue has no jiangtanginfo, yet the writer emits the key with null, so the lookup
    // finds an entry.
    EXPECT_TRUE(asSeries["jiangtanginfo"].is_null());
    // The series has to be taken from the raw JSON: "sutables", then "data", then index 0 leads to
    // an object that Subtable reads on its own.
    EXPECT_EQ(video_play::Subtable::fromJson(catalogue["sutables"]["data"][0]).titlealt, "佛學概論");
}

TEST(Records, WritersKeepTheirOwnKeyOrder) {
    // The 14 keys that the three unit classes share, in the order they are written. The classes
    // differ only in what follows: course and course_data in report_bean, the same two swapped in
    // report_list, and course alone in curriculas. That makes 16, 16 and 15 keys.
    const std::vector<std::string> unitKeys = {
        "id",          "student",      "curricula",      "grade",           "done",
        "done_ep",     "created_at",   "updated_at",     "content",         "respond",
        "report_date", "respond_date", "course_data_id", "course_levels_id"};
    // Appends to a copy of unitKeys, so the shared part is unchanged for the next call.
    auto withTail = [&](std::initializer_list<const char*> tail) {
        auto keys = unitKeys;
        keys.insert(keys.end(), tail.begin(), tail.end());
        return keys;
    };
    // Comparing the lists checks names, number and order at once. A record with no values is
    // enough, because the writer emits empty fields as well.
    EXPECT_EQ(keysOf(report_bean::Studentcurricula{}.toJson()), withTail({"course", "course_data"}));
    // The names are the same as in the check above, but course_data comes before course. Giving
    // both classes one common key order would break one of the two checks.
    EXPECT_EQ(keysOf(report_list::This_curriculas{}.toJson()), withTail({"course_data", "course"}));
    EXPECT_EQ(keysOf(curriculas::This_curriculas{}.toJson()), withTail({"course"}));

    // These 15 keys also serve as the base for the Mp4list order below.
    const std::vector<std::string> mp3 = {"id",           "category",    "mediatype",      "itemid",
                                          "itemidparent", "itemidchild", "itemidchildren", "voice",
                                          "mediapath",    "poster",      "fileHttpUrl",    "mediatime",
                                          "titleshow",    "titlefull",   "title"};
    EXPECT_EQ(keysOf(video_play::Mp3list{}.toJson()), mp3);
    auto mp4 = mp3;
    // Index 10 is the place of fileHttpUrl, so fileHlsUrl lands between poster and fileHttpUrl and
    // the 15 keys become 16. The index has to move along if a key is added to or removed from mp3
    // ahead of that place.
    mp4.insert(mp4.begin() + 10, "fileHlsUrl");
    EXPECT_EQ(keysOf(video_play::Mp4list{}.toJson()), mp4);

    // Related names are not neighbours in this order: title is 6th, titlegb 38th and titlealt
    // 41st. The sequence can't be derived from the names, so all 44 keys are written out.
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
        // Filled while the table is built, from a record with no values. The loop then needs no
        // knowledge of the classes and applies the same checks to every row.
        Json written;
        // Stated here rather than taken from the class, so a field added to or dropped from a
        // declaration shows up as a failed row until this number is changed with it.
        std::size_t keys;
    };
    // The counts agree with the key lists checked elsewhere: Hosts writes id, host, attr and
    // resource_attr, hence 4; Mp4list has one key more than Mp3list, 16 against 15; Subtable has
    // 44. Classes that share a name across namespaces are separate declarations with their own
    // counts: discuss::User has 7 keys and elective_course::User has 8.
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
        // An assertion rather than an expectation, because the count and the loop over keys below
        // make sense only for an object. A row that fails here ends the test, and the rows after
        // it are not checked.
        ASSERT_TRUE(c.written.is_object());
        EXPECT_EQ(c.written.size(), c.keys);
        // Nested records and lists without a value must be written as null too, not as {} or [].
        // The key is printed because the trace names only the class.
        for (const auto& [key, value] : c.written.items()) EXPECT_TRUE(value.is_null()) << key;
    }
}

// Covers the value type behind one row of a check list: the default of its last constructor
// argument, a change made in place, and comparison by value.
TEST(Records, CheckItemRow) {
    gg_record::GgRecord row("3_17", "今日未杀生", false, 17);
    // The constructor was given four arguments, so kind comes from its default, 1.
    EXPECT_EQ(row.kind, 1);
    // Changes the flag on the existing row. The row must then equal one constructed as checked
    // with kind 1 written out, which also shows that a defaulted kind and an explicit 1 compare
    // equal.
    row.checked = true;
    EXPECT_EQ(row, gg_record::GgRecord("3_17", "今日未杀生", true, 17, 1));
    // A kind passed by the caller is kept and not replaced by the default.
    EXPECT_EQ(gg_record::GgRecord("6_901", "早晚课", false, 901, 2).kind, 2);
}

}  // namespace
