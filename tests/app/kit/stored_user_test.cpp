// The stored sign-in record: what reads as a record, what as none, and what is written.

#include "common/kit/stored_user.h"
#include "platform/prefs/preferences.h"

#include "run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace {

using testing_support::runTask;

// Runs the kit's read, write and remove tasks for the stored record to completion against a
// preferences file in a temporary directory. SetUp installs that file as the platform's
// preferences, so what a test puts under "userInfo" through prefs is what the kit functions read.
// TearDown withdraws the pointer while the object still exists. One parameterized test goes
// through stored texts; the plain tests cover a value of another type and a round trip.
class StoredUserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<platform::FilePreferences>(dir.filePath("preferences.json"));
        platform::setPreferences(prefs.get());
    }
    void TearDown() override { platform::setPreferences(nullptr); }

    // Declared before prefs, so it is destroyed after it: the preferences object is gone before
    // its directory is deleted.
    QTemporaryDir dir;
    std::unique_ptr<platform::FilePreferences> prefs;
};

struct StoredCase {
    const char* name;
    std::optional<std::string> text;  // none: nothing stored under the key
    bool user;
    bool unreadable;
};

// GoogleTest finds this by argument-dependent lookup and names the case in a failure message
// instead of dumping its bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredUserRead : public StoredUserTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredUserRead, ReadsARecordOrNone) {
    const StoredCase& c = GetParam();
    // "Absent" skips the write, while "Empty" does store a text of length zero; both must read as
    // no user and not as unreadable.
    if (c.text) ASSERT_TRUE(runTask(prefs->setString("userInfo", *c.text)));
    const kit::StoredUser stored = runTask(kit::readStoredUser());
    EXPECT_EQ(stored.user.has_value(), c.user);
    EXPECT_EQ(stored.unreadable, c.unreadable);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredUserRead,
    ::testing::Values(StoredCase{"Absent", std::nullopt, false, false}, StoredCase{"Empty", "", false, false},
                      StoredCase{"NotJson", "{\"access_token\":", false, true},
                      StoredCase{"NotAnObject", "[1,2,3]", false, true},
                      StoredCase{"WrongTypes", R"({"access_token":42,"id":"seventeen"})", false, true},
                      StoredCase{"Record", R"({"access_token":"t","id":17,"account":"s1"})", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredUserTest, AValueOfAnotherTypeReadsAsNothingStored) {
    ASSERT_TRUE(runTask(prefs->setBool("userInfo", true)));
    const kit::StoredUser stored = runTask(kit::readStoredUser());
    EXPECT_FALSE(stored.user);
    EXPECT_FALSE(stored.unreadable);
}

TEST_F(StoredUserTest, WritesTheRecordsJsonAndRemovesOnlyItsKey) {
    ASSERT_TRUE(runTask(prefs->setString("latest_message", "3")));
    UserInfo user;
    user.accessToken = "t";
    // Larger than 32 bits can hold (4,294,967,295 at most), so a narrowed value would fail the
    // comparisons below.
    user.expiresIn = 1'765'000'000'000;
    user.id = 17;
    ASSERT_TRUE(runTask(kit::writeStoredUser(user)));
    EXPECT_EQ(nlohmann::ordered_json::parse(*prefs->getString("userInfo")), user.toJson());
    EXPECT_EQ(runTask(kit::readStoredUser()).user, user);

    ASSERT_TRUE(runTask(kit::removeStoredUser()));
    EXPECT_FALSE(prefs->getString("userInfo"));
    EXPECT_EQ(prefs->getString("latest_message"), "3");
}

}  // namespace
