/*
 * Checks the rules by which JSON becomes a typed record and is written back. Each test parses a
 * short text and passes it to a record's fromJson, which either fills optional fields or throws a
 * JsonTypeError carrying the path of the offending value. readOutcome turns that result into text,
 * so that tables of good and bad input can be compared with "ok" or "error at '...'". Further
 * tests take records through toJson, and single values through need and valueAt. The tests share
 * no state and can run in any order.
 */
#include "models/json_record.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "records.h"

namespace {

using models::Json;
using models::JsonTypeError;
using models_test::keysOf;
using models_test::readOutcome;

// Adds an overload for literal text beside the imported one, which takes parsed JSON. The text is
// parsed before the inner call begins, so the outcome speaks only of the record's read: Level with
// {"id": 0.5} gives "error at 'id'".
template <class R>
std::string readOutcome(const char* text) {
    return readOutcome<R>(Json::parse(text));
}

TEST(JsonRecord, WholeNumbers) {
    using Level = models::shapes::Level;
    struct Case {
        const char* json;
        std::optional<std::int64_t> id;  // when the read succeeds
        bool fails;
    };
    // The range is exactly that of std::int64_t: 9223372036854775807 reads, and one more fails
    // instead of wrapping to a negative number. 5.0 and 5e0 fail although their value is whole,
    // and true and false are not taken for 1 and 0. Null and an absent key succeed with an empty
    // field.
    const Case cases[] = {
        {R"({"id": 5})", 5, false},
        {R"({"id": -3})", -3, false},
        {R"({"id": 0})", 0, false},
        {R"({"id": 9223372036854775807})", INT64_MAX, false},
        {R"({"id": -9223372036854775808})", INT64_MIN, false},
        {R"({"id": null})", std::nullopt, false},
        {R"({})", std::nullopt, false},
        // Beyond the signed range: as unsigned, and beyond the unsigned range (parsed as real).
        {R"({"id": 9223372036854775808})", {}, true},
        {R"({"id": 18446744073709551615})", {}, true},
        {R"({"id": 18446744073709551616})", {}, true},
        {R"({"id": 5.0})", {}, true},
        {R"({"id": 5e0})", {}, true},
        {R"({"id": 0.5})", {}, true},
        {R"({"id": "5"})", {}, true},
        {R"({"id": true})", {}, true},
        {R"({"id": false})", {}, true},
        {R"({"id": []})", {}, true},
        {R"({"id": {}})", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        if (c.fails) {
            EXPECT_EQ(readOutcome<Level>(c.json), "error at 'id'");
        } else {
            // Compared as an optional, so the null and {} rows must give nullopt, which an outcome
            // of "ok" alone would not prove.
            EXPECT_EQ(Level::fromJson(Json::parse(c.json)).id, c.id);
        }
    }
}

TEST(JsonRecord, Texts) {
    using Content = models::shapes::Content;
    // Nothing is converted to text: {"title": 12} fails rather than giving "12".
    for (const char* bad : {R"({"title": 12})", R"({"title": true})", R"({"title": []})", R"({"title": {}})",
                            R"({"title": 1.5})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(readOutcome<Content>(bad), "error at 'title'");
    }
    const Content emptyText = Content::fromJson(Json::parse(R"({"title": ""})"));
    // Ends the test here if the field is empty, because the next line dereferences it.
    ASSERT_TRUE(emptyText.title.has_value());
    EXPECT_EQ(*emptyText.title, "");
    EXPECT_FALSE(Content::fromJson(Json::parse(R"({"title": null})")).title.has_value());
    EXPECT_EQ(Content::fromJson(Json::parse(R"({"title": "佛學概論"})")).title, "佛學概論");
}

TEST(JsonRecord, NestedRecords) {
    using Profile = models::shapes::Profile;
    for (const char* bad :
         {R"({"level": []})", R"({"level": "中級"})", R"({"level": 2})", R"({"level": true})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(readOutcome<Profile>(bad), "error at 'level'");
    }
    // An empty object is a record whose fields are all empty, so level is present. Null, checked
    // last, leaves no record at all.
    const Profile empty = Profile::fromJson(Json::parse(R"({"level": {}})"));
    ASSERT_TRUE(empty.level.has_value());
    EXPECT_EQ(*empty.level, models::shapes::Level{});
    EXPECT_FALSE(Profile::fromJson(Json::parse(R"({"level": null})")).level.has_value());
}

TEST(JsonRecord, Lists) {
    using Root = curriculas::curriculas;
    const Root emptyList = Root::fromJson(Json::parse(R"({"hosts": []})"));
    ASSERT_TRUE(emptyList.hosts.has_value());
    EXPECT_TRUE(emptyList.hosts->empty());
    EXPECT_FALSE(Root::fromJson(Json::parse(R"({"hosts": null})")).hosts.has_value());
    EXPECT_FALSE(Root::fromJson(Json::parse(R"({})")).hosts.has_value());

    // The elements are optional too: null keeps its place, so the list has size 2 and {"id": 1}
    // stays at index 1 instead of moving to 0.
    const Root withNull = Root::fromJson(Json::parse(R"({"hosts": [null, {"id": 1}]})"));
    ASSERT_EQ(withNull.hosts->size(), 2u);
    EXPECT_FALSE((*withNull.hosts)[0].has_value());
    ASSERT_TRUE((*withNull.hosts)[1].has_value());
    EXPECT_EQ((*withNull.hosts)[1]->id, 1);
    // Written back, the empty element stays null.
    EXPECT_EQ(withNull.toJson()["hosts"].dump(),
              R"([null,{"id":1,"host":null,"attr":null,"resource_attr":null}])");

    struct Case {
        const char* json;
        const char* outcome;
    };
    // A wrong container is reported at 'hosts', a wrong element with its zero-based index, and a
    // wrong field with its key after the index. In [{}, {}, []] the two empty objects are good
    // records, so index 2 is the one named.
    const Case cases[] = {
        {R"({"hosts": {}})", "error at 'hosts'"},
        {R"({"hosts": "1"})", "error at 'hosts'"},
        {R"({"hosts": [1]})", "error at 'hosts[0]'"},
        {R"({"hosts": [{}, "a"]})", "error at 'hosts[1]'"},
        {R"({"hosts": [{}, {}, []]})", "error at 'hosts[2]'"},
        {R"({"hosts": [true]})", "error at 'hosts[0]'"},
        {R"({"hosts": [{"id": 1}, {"id": "2"}]})", "error at 'hosts[1].id'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(readOutcome<Root>(c.json), c.outcome);
    }
}

TEST(JsonRecord, FailureDeepDownFailsTheRoot) {
    // The first entry reads and the second holds the number 7 as its title, hence index 1 in the
    // path. One bad leaf fails the whole read; no partly filled root is returned.
    const char* json = R"({"user": {"this_curriculas": [
        {"id": 1, "course": {"coursedata": {"title": "ok"}}},
        {"id": 2, "course": {"coursedata": {"title": 7}}}]}})";
    EXPECT_EQ(readOutcome<curriculas::curriculas>(json),
              "error at 'user.this_curriculas[1].course.coursedata.title'");
    // The refused value lies two lists deep, and the path carries the index of both.
    const char* listInList =
        R"({"user": {"this_curriculas": [{"course": {"coursedata": {"get_medias": [{"ep": 1.5}]}}}]}})";
    EXPECT_EQ(readOutcome<curriculas::curriculas>(listInList),
              "error at 'user.this_curriculas[0].course.coursedata.get_medias[0].ep'");
}

TEST(JsonRecord, RootMustBeAnObject) {
    // Null is accepted for a field but not for the root, and "[{}]" is not unwrapped to its single
    // object. No key has been entered at that point, so the path is empty.
    for (const char* root : {"null", "[]", "\"data\"", "3", "true", "[{}]"}) {
        SCOPED_TRACE(root);
        EXPECT_EQ(readOutcome<report_bean::ReportBean>(root), "error at ''");
        EXPECT_EQ(readOutcome<UserInfo>(root), "error at ''");
    }
}

TEST(JsonRecord, NullAndAbsentKeysReadAlike) {
    EXPECT_EQ(models::shapes::Level::fromJson(Json::parse(R"({"id": null})")), models::shapes::Level{});
    EXPECT_EQ(models::shapes::Level::fromJson(Json::parse("{}")), models::shapes::Level{});
    // Zero, the empty text and the empty list are values, not empty fields.
    EXPECT_NE(models::shapes::Level::fromJson(Json::parse(R"({"id": 0})")), models::shapes::Level{});
    EXPECT_NE(models::shapes::Level::fromJson(Json::parse(R"({"code": ""})")), models::shapes::Level{});
    EXPECT_NE(curriculas::curriculas::fromJson(Json::parse(R"({"hosts": []})")), curriculas::curriculas{});
}

TEST(JsonRecord, UnknownKeysAreIgnored) {
    // Keys match by exact case: "Host": 5 would be a type error if it were taken for host, which
    // holds text. The attr inside "nested" is not lifted into the line's own attr.
    const auto line = curriculas::Hosts::fromJson(
        Json::parse(R"({"extra": [1, 2], "id": 3, "Host": 5, "host": "線路一", "nested": {"attr": 1}})"));
    EXPECT_EQ(line.id, 3);
    EXPECT_EQ(line.host, "線路一");
    EXPECT_FALSE(line.attr.has_value());
}

TEST(JsonRecord, KeysInAnyOrderReadTheSame) {
    const char* inOrder =
        R"({"id": 1, "course": 2, "level": "初級", "code": "A", "created_at": "c", "updated_at": "u"})";
    const char* reversed =
        R"({"updated_at": "u", "created_at": "c", "code": "A", "level": "初級", "course": 2, "id": 1})";
    // Holds the unknown keys x and y between the known ones, which must not change what the known
    // ones receive.
    const char* shuffled =
        R"({"level": "初級", "x": 0, "id": 1, "updated_at": "u", "course": 2, "code": "A", "y": [], "created_at": "c"})";
    const char* gaps =
        R"({"id": 1, "code": "A", "level": "初級", "course": 2, "updated_at": "u", "created_at": "c"})";
    const auto expected = models::shapes::Level::fromJson(Json::parse(inOrder));
    // Two values are checked directly first, since reads that all lost the same field would still
    // compare equal below.
    EXPECT_EQ(expected.level, "初級");
    EXPECT_EQ(expected.updatedAt, "u");
    for (const char* other : {reversed, shuffled, gaps}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(models::shapes::Level::fromJson(Json::parse(other)), expected);
    }
}

TEST(JsonRecord, WriterEmitsEveryKeyInOrderWithNullsForEmptyFields) {
    const Json written = models::shapes::Level::fromJson(Json::parse("{}")).toJson();
    EXPECT_EQ(written.dump(),
              R"({"id":null,"course":null,"level":null,"code":null,"created_at":null,"updated_at":null})");
    // The writer follows the declaration, not the order the keys arrived in.
    const Json reordered =
        models::shapes::Level::fromJson(Json::parse(R"({"updated_at": "u", "id": 1, "code": ""})")).toJson();
    // The empty text stays "" while absent keys become null, so the written form still tells the
    // two apart.
    EXPECT_EQ(reordered.dump(),
              R"({"id":1,"course":null,"level":null,"code":"","created_at":null,"updated_at":"u"})");
}

TEST(JsonRecord, TypeErrorNamesThePathNotTheValue) {
    try {
        report_bean::ReportBean::fromJson(
            Json::parse(R"({"user": {"data": {"phone": 912345678, "dharma_name": "法明"}}})"));
        // Without this line a read that succeeds would skip the catch block, and the test would
        // pass with nothing checked.
        FAIL() << "read did not fail";
    } catch (const JsonTypeError& e) {
        EXPECT_EQ(e.path(), "user.data.phone");
        const std::string what = e.what();
        EXPECT_NE(what.find("user.data.phone"), std::string::npos) << what;
        // The message may say where the read failed but must not repeat the field's content.
        EXPECT_EQ(what.find("912345678"), std::string::npos) << what;
    }
}

TEST(JsonRecord, NeededFieldsFailLikeTypeErrors) {
    // Here grade is present, content is null and course is absent. need() hands out the first and
    // throws for the other two; the path in the error is the text its caller passed.
    const auto unit =
        report_bean::Studentcurricula::fromJson(Json::parse(R"({"grade": "甲", "content": null})"));
    EXPECT_EQ(models::need(unit.grade, "grade"), "甲");
    try {
        models::need(unit.content, "studentcurricula.content");
        FAIL() << "an empty field was handed out";
    } catch (const JsonTypeError& e) {
        EXPECT_EQ(e.path(), "studentcurricula.content");
    }
    // Caught where a page catches any unreadable reply.
    EXPECT_THROW(models::need(unit.course, "course"), std::runtime_error);
}

TEST(JsonRecord, PlainObjectValuesByFieldRules) {
    const Json item = Json::parse(R"({"id": 42, "merit": 5, "item": "早課", "bad": "7", "none": null})");
    EXPECT_EQ(models::valueAt<models::Int>(item, "id"), 42);
    EXPECT_EQ(models::valueAt<models::Text>(item, "item"), "早課");
    EXPECT_FALSE(models::valueAt<models::Int>(item, "none").has_value());
    EXPECT_FALSE(models::valueAt<models::Text>(item, "absent").has_value());
    EXPECT_THROW(models::valueAt<models::Int>(item, "bad"), JsonTypeError);
    EXPECT_THROW(models::valueAt<models::Int>(item, "item"), JsonTypeError);
    // JSON that is not an object is an error. It is not treated as an object lacking the key,
    // which would have read as empty.
    EXPECT_THROW(models::valueAt<models::Int>(Json::parse("[1]"), "id"), JsonTypeError);
}

}  // namespace
