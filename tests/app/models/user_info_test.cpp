/*
 * Checks that a user record survives the way to JSON and back, for the shared placeholder and for
 * a signed-in user taken from a fixture. Most tests read a reply, write it and compare either the
 * key order or the record read again from the text. A value of the wrong type ends the read with
 * an error that names the path of its key. The placeholder is one object shared by the whole
 * process, so the tests only read it; changing it in one would alter the outcome of others.
 */
#include "models/users/user_info.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using models::Json;
using models::JsonTypeError;
using models_test::fixture;
using models_test::keysOf;

// The order counts, since the lists are compared element by element. A key added to the writer
// must be added here at the same position.
const std::vector<std::string> kUserKeys = {"access_token", "token_type", "expires_in", "code",
                                            "id",           "name",       "account",    "email",
                                            "created_at",   "updated_at", "data"};

// The placeholder has real values for the id, name and other plain fields, but none for the token
// fields and the profile, which are written as null instead of being left out.
TEST(UserInfo, PlaceholderEncodesWithEmptyTokenAndProfile) {
    const Json written = UserInfo::getInstance()->toJson();
    EXPECT_EQ(written.dump(),
              R"({"access_token":null,"token_type":null,"expires_in":null,"code":null,"id":0,"name":"aaa",)"
              R"("account":"","email":"","created_at":"","updated_at":"","data":null})");
}

TEST(UserInfo, PlaceholderIsOneSharedInstance) {
    // Compares addresses, not contents: two equal copies would fail.
    EXPECT_EQ(UserInfo::getInstance().get(), UserInfo::getInstance().get());
}

TEST(UserInfo, ReadsSignedInUser) {
    const UserInfo user = UserInfo::fromJson(fixture("user_info.json"));
    EXPECT_EQ(user.accessToken,
              "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.c2lnbmVkLWluLXVzZXI.dGVzdC1zaWduYXR1cmU");
    // The value is far beyond 32 bits, so the field has to hold a 64-bit integer.
    EXPECT_EQ(user.expiresIn, 1797312000000);
    EXPECT_EQ(user.code, 200);
    EXPECT_EQ(user.account, "TW10482");
    // Stops here if the profile is missing, because the lines below dereference it.
    ASSERT_TRUE(user.data);
    EXPECT_EQ(user.data->dharmaName, "法明");
    EXPECT_EQ(user.data->stayInSchool, 1);
    ASSERT_TRUE(user.data->level);
    EXPECT_EQ(user.data->level->id, 2);
    EXPECT_EQ(user.data->level->level, "中級");
}

TEST(UserInfo, RoundTripThroughJsonTextKeepsEveryField) {
    const UserInfo user = UserInfo::fromJson(fixture("user_info.json"));
    const Json written = user.toJson();
    EXPECT_EQ(keysOf(written), kUserKeys);
    EXPECT_EQ(keysOf(written["data"]).back(), "level");
    // Going through text, not just the JSON value, also covers number and character encoding on
    // the way.
    const UserInfo reread = UserInfo::fromJson(Json::parse(written.dump()));
    EXPECT_EQ(reread, user);
    // The input already had the writer's order and no extra keys, so the text is the same too.
    EXPECT_EQ(written, fixture("user_info.json"));
}

// The three kinds of empty must stay distinct after the trip: null reads back as no value, 0 as a
// number and "" as a text.
TEST(UserInfo, RoundTripOfThePlaceholderKeepsEmptyApartFromZeroAndEmptyText) {
    const UserInfo reread = UserInfo::fromJson(Json::parse(UserInfo::getInstance()->toJson().dump()));
    EXPECT_EQ(reread, *UserInfo::getInstance());
    EXPECT_EQ(reread.id, 0);
    EXPECT_EQ(reread.account, "");
    EXPECT_FALSE(reread.code.has_value());
    EXPECT_FALSE(reread.accessToken.has_value());
}

TEST(UserInfo, StoredFormReplacesTheExpiryInPlace) {
    // Before storing, the sign-in replaces "expires_in" by the absolute expiry in the written map.
    const UserInfo user = UserInfo::fromJson(fixture("user_info.json"));
    Json stored = user.toJson();
    // Assigning to an existing key replaces its value and keeps its position, which the key
    // comparison below confirms.
    stored["expires_in"] = 1797312000000 + 604800000;
    EXPECT_EQ(keysOf(stored), kUserKeys);
    const UserInfo reread = UserInfo::fromJson(Json::parse(stored.dump()));
    EXPECT_EQ(reread.expiresIn, 1797312000000 + 604800000);
    EXPECT_EQ(reread.data, user.data);
    // The user it was written from is untouched.
    EXPECT_EQ(user.expiresIn, 1797312000000);
}

// A missing profile is written as null. An empty object instead gives a profile that is set,
// equals a default one and is written with all 15 keys, each null.
TEST(UserInfo, ProfileAbsentOrEmptyObject) {
    const UserInfo without = UserInfo::fromJson(Json::parse(R"({"id": 1, "name": "x"})"));
    EXPECT_FALSE(without.data.has_value());
    EXPECT_TRUE(without.toJson()["data"].is_null());

    const UserInfo emptyProfile = UserInfo::fromJson(Json::parse(R"({"data": {}})"));
    ASSERT_TRUE(emptyProfile.data.has_value());
    EXPECT_EQ(*emptyProfile.data, user_info::Data{});
    EXPECT_FALSE(emptyProfile.data->level.has_value());
    EXPECT_EQ(
        emptyProfile.toJson()["data"].dump(),
        R"({"student":null,"dharma_name":null,"gender":null,"nationality":null,"phone":null,)"
        R"("birthday":null,"address":null,"language":null,"job":null,"skill":null,)"
        R"("course_level":null,"stay_in_school":null,"created_at":null,"updated_at":null,"level":null})");
}

// The extra "message" key neither fails the read nor reaches the written form.
TEST(UserInfo, SignInReplyWithMessageReads) {
    // The sign-in reply's "user" completed with the top-level token fields and its message.
    const UserInfo user = UserInfo::fromJson(Json::parse(
        R"({"id": 9, "name": "n", "access_token": "t", "expires_in": 7200, "code": 200, "message": "登录成功"})"));
    EXPECT_EQ(user.id, 9);
    EXPECT_EQ(user.expiresIn, 7200);
    EXPECT_EQ(keysOf(user.toJson()), kUserKeys);
}

TEST(UserInfo, WrongTypesFailTheWholeReadNamingTheKey) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Nothing is converted: 3600.0 is refused for a whole number, true for a number, and a list or
    // text where an object belongs. For nested records the path runs through the parents, as in
    // data.level.id.
    const Case cases[] = {
        {R"({"expires_in": "3600"})", "expires_in"},
        {R"({"expires_in": 3600.0})", "expires_in"},
        {R"({"access_token": 12345})", "access_token"},
        {R"({"data": []})", "data"},
        {R"({"data": {"level": {"id": "2"}}})", "data.level.id"},
        {R"({"data": {"level": "中級"}})", "data.level"},
        {R"({"data": {"stay_in_school": true}})", "data.stay_in_school"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            UserInfo::fromJson(Json::parse(c.json));
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "read did not fail";
        } catch (const JsonTypeError& e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
}

// The message has to name the key but not quote the value, since a quoted token would end up
// wherever the message is printed.
TEST(UserInfo, TypeErrorNeverCarriesTheValue) {
    try {
        UserInfo::fromJson(Json::parse(R"({"access_token": ["secret-token-value"]})"));
        FAIL() << "read did not fail";
    } catch (const JsonTypeError& e) {
        EXPECT_EQ(std::string(e.what()).find("secret-token-value"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("access_token"), std::string::npos) << e.what();
    }
}

}  // namespace
