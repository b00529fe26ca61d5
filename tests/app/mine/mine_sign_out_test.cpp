// The mine pane's sign-out: the question, what a confirmed sign-out sends and removes whatever the
// service answers, an unreadable stored record, and the window's close request after it.

#include "mine_fixture.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>

namespace mine_test {
namespace {

class SignOutTest : public MineTest {
  protected:
    void SetUp() override {
        MineTest::SetUp();
        openMinePane();
        // Other preferences that the sign-out must leave alone.
        testing_support::runTask(prefs->setBool("isFirstRun", true));
        testing_support::runTask(prefs->setString("latest_message", "3"));
    }

    // Every preference but "userInfo", as text.
    std::map<std::string, std::string> otherPreferences() const {
        std::map<std::string, std::string> out;
        for (const std::string& key : prefs->keys()) {
            if (key == "userInfo") continue;
            if (auto s = prefs->getString(key))
                out[key] = "s:" + *s;
            else if (auto b = prefs->getBool(key))
                out[key] = *b ? "b:true" : "b:false";
            else if (auto i = prefs->getInt(key))
                out[key] = "i:" + std::to_string(*i);
        }
        return out;
    }

    void askToLeave() {
        tester->tap(byText("退出"));
        testing_support::waitUntil([&] {
            tester->settle();
            return tester->dialogs().isOpen();
        });
        ASSERT_TRUE(tester->dialogs().isOpen());
        EXPECT_TRUE(tester->exists(byText("确定要退出吗？")));
        EXPECT_TRUE(tester->exists(byText("提示")));
    }

    void confirmAndWait() {
        tester->tap(byText("是"));
        testing_support::waitUntil([&] {
            tester->settle();
            return !closes.empty();
        });
        tester->settle();
    }
};

TEST_F(SignOutTest, AnsweringNoChangesNothing) {
    const auto stored = prefs->getString("userInfo");
    const auto others = otherPreferences();
    askToLeave();
    tester->tap(byText("否"));
    tester->settle();

    EXPECT_FALSE(tester->dialogs().isOpen());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(prefs->getString("userInfo"), stored);
    EXPECT_EQ(otherPreferences(), others);
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
    EXPECT_TRUE(closes.empty());
}

TEST_F(SignOutTest, TheDialogIsNotClosedByATapOutside) {
    askToLeave();
    tester->dialogs().tapOutside();
    tester->settle();
    EXPECT_TRUE(tester->dialogs().isOpen());
    tester->tap(byText("否"));
    tester->settle();
    EXPECT_EQ(server.requestCount(), 0);
}

struct ServiceCase {
    const char* name;
    Response reply;
    friend void PrintTo(const ServiceCase& c, std::ostream* os) { *os << c.name; }
};

class ConfirmedSignOutTest : public SignOutTest, public ::testing::WithParamInterface<ServiceCase> {};

// Whatever the service answers, a confirmed sign-out ends signed out.
TEST_P(ConfirmedSignOutTest, SendsTheStoredTokenThenLeavesForTheSignInPage) {
    server.route("POST", "/api/auth/logout", [reply = GetParam().reply](const Request&) { return reply; });
    // The stored record's token, which differs from the one the shell and the app-wide store hold.
    Json record = storedRecord(kStart + 600'000);
    record["access_token"] = "stored-token";
    store(record.dump());
    const auto others = otherPreferences();

    askToLeave();
    confirmAndWait();

    const QList<Request> logouts = requestsTo("/api/auth/logout");
    ASSERT_GE(logouts.size(), 1);
    EXPECT_EQ(logouts[0].method, "POST");
    EXPECT_EQ(logouts[0].header("authorization"), "Bearer stored-token");
    for (const Request& r : server.requests())
        EXPECT_EQ(r.path(), "/api/auth/logout") << "nothing else is asked";

    EXPECT_EQ(prefs->getString("userInfo"), std::nullopt);
    EXPECT_EQ(otherPreferences(), others) << "only \"userInfo\" is removed";
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].method, "close");
    EXPECT_EQ(closes[0].stack, std::vector<std::string>{"login_page"})
        << "the close is requested after the sign-in page replaced the shell";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ConfirmedSignOutTest,
    ::testing::Values(
        ServiceCase{"Accepted", Response::json(R"({"code":200,"message":"Successfully logged out"})")},
        ServiceCase{"Refused", Response::status(401, "Unauthorized")},
        ServiceCase{"ServerError", Response::json(R"({"message":"down"})", 500, "Internal Server Error")},
        ServiceCase{"Unreachable", Response::dropBeforeReply()}),
    [](const auto& info) { return std::string(info.param.name); });

struct RecordCase {
    const char* name;
    std::optional<std::string> stored;  // none: the key is absent
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableRecordSignOutTest : public SignOutTest, public ::testing::WithParamInterface<RecordCase> {};

// A record without a token (or no readable record) still signs out; there is no token for the
// service to forget, so it is not asked.
TEST_P(UnreadableRecordSignOutTest, StillSignsOut) {
    if (GetParam().stored) {
        store(*GetParam().stored);
    } else {
        testing_support::runTask(prefs->remove("userInfo"));
    }
    const auto others = otherPreferences();

    askToLeave();
    confirmAndWait();

    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(prefs->getString("userInfo"), std::nullopt);
    EXPECT_EQ(otherPreferences(), others);
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].stack, std::vector<std::string>{"login_page"});
}

INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableRecordSignOutTest,
    ::testing::Values(RecordCase{"NotJson", "{\"access_token\":"}, RecordCase{"NotAnObject", "[1,2,3]"},
                      RecordCase{"WrongTypes", R"({"access_token":42,"id":"seventeen"})"},
                      RecordCase{"NoToken", R"({"id":17,"name":"释明心","account":"s2023001"})"},
                      RecordCase{"NestedTooDeep", "{\"x\":" + std::string(60'000, '[') +
                                                      std::string(60'000, ']') + ",\"access_token\":\"t\"}"},
                      RecordCase{"Absent", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignOutTest, WithoutTheWindowControlTheSignOutStillEnds) {
    app::setPluginMessenger(nullptr);
    askToLeave();
    tester->tap(byText("是"));
    testing_support::waitUntil([&] {
        tester->settle();
        return tester->navigator().stack() == std::vector<std::string>{"login_page"};
    });
    EXPECT_EQ(prefs->getString("userInfo"), std::nullopt);
    EXPECT_EQ(requestsTo("/api/auth/logout").size(), 1);
    EXPECT_TRUE(closes.empty());
}

}  // namespace
}  // namespace mine_test
