// The mine pane's sign-out: the question, a logout the service took (the stored token sent, only
// the record removed, the sign-in page, then the close request), a logout it did not take (the
// student stays signed in on the pane), and a stored record that cannot be signed out with.

#include "mine_fixture.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace mine_test {
namespace {

class SignOutTest : public MineTest {
  protected:
    void SetUp() override {
        MineTest::SetUp();
        server.route("POST", "/api/auth/logout", [this](const Request&) { return logoutReply; });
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

    // Answers "是" and waits until the sign-out has ended: with the close request, or with the
    // line saying the service did not take the logout.
    void confirmAndWait() {
        tester->tap(byText("是"));
        testing_support::waitUntil([&] {
            tester->settle();
            return !closes.empty() || console.contains("did not confirm the sign-out");
        });
        tester->settle();
    }

    // How many overlay messages and toasts were shown so far.
    std::pair<std::size_t, std::size_t> shownSoFar() const {
        return {tester->overlay().events().size(), tester->toasts().shown().size()};
    }

    // The stored record's token differs from the one the shell and the app-wide store hold.
    std::string storeWithOwnToken() {
        Json record = storedRecord(kStart + 600'000);
        record["access_token"] = "stored-token";
        store(record.dump());
        return record.dump();
    }

    Response logoutReply = Response::json(R"({"code":200,"message":"Successfully logged out"})");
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
    bool signsOut;  // the service took the logout
    friend void PrintTo(const ServiceCase& c, std::ostream* os) { *os << c.name; }
};

class ConfirmedSignOutTest : public SignOutTest, public ::testing::WithParamInterface<ServiceCase> {};

// The stored token goes to the service; only a logout it took removes the record, replaces the
// shell by the sign-in page and then asks the application to close. Otherwise nothing changes and
// nothing is shown.
TEST_P(ConfirmedSignOutTest, EndsSignedOutOnlyWhenTheServiceTookTheLogout) {
    logoutReply = GetParam().reply;
    const std::string record = storeWithOwnToken();
    const auto others = otherPreferences();
    const auto shownBefore = shownSoFar();

    askToLeave();
    confirmAndWait();

    const QList<Request> logouts = requestsTo("/api/auth/logout");
    ASSERT_EQ(logouts.size(), 1);
    EXPECT_EQ(logouts[0].method, "POST");
    EXPECT_EQ(logouts[0].header("authorization"), "Bearer stored-token");
    EXPECT_EQ(server.requestCount(), 1) << "nothing else is asked";
    EXPECT_EQ(otherPreferences(), others) << "only \"userInfo\" may go";
    EXPECT_FALSE(tester->dialogs().isOpen());
    EXPECT_EQ(shownSoFar(), shownBefore) << "nothing is shown";

    if (GetParam().signsOut) {
        EXPECT_EQ(prefs->getString("userInfo"), std::nullopt);
        EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].method, "close");
        EXPECT_EQ(closes[0].stack, std::vector<std::string>{"login_page"})
            << "the close is requested after the sign-in page replaced the shell";
    } else {
        EXPECT_EQ(prefs->getString("userInfo"), record);
        EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
        EXPECT_TRUE(tester->exists(byText("退出"))) << "the pane stays";
        EXPECT_TRUE(closes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ConfirmedSignOutTest,
    ::testing::Values(
        ServiceCase{"Accepted", Response::json(R"({"code":200,"message":"Successfully logged out"})"), true},
        // Only the call's own outcome counts: the body's "code" is not read.
        ServiceCase{"AcceptedWithAnotherCode", Response::json(R"({"code":401})"), true},
        ServiceCase{"Refused", Response::status(401, "Unauthorized"), false},
        ServiceCase{"ServerError", Response::json(R"({"message":"down"})", 500, "Internal Server Error"), false},
        ServiceCase{"StatusTextNotOk", Response::json(R"({"code":200})", 200, "Whatever"), false},
        ServiceCase{"Unreachable", Response::dropBeforeReply(), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RecordCase {
    const char* name;
    std::optional<std::string> stored;  // none: the key is absent
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableRecordSignOutTest : public SignOutTest, public ::testing::WithParamInterface<RecordCase> {};

// Without a record that reads, the sign-out stops before its question: nothing is shown or sent.
TEST_P(UnreadableRecordSignOutTest, StopsBeforeTheQuestion) {
    if (GetParam().stored) {
        store(*GetParam().stored);
    } else {
        testing_support::runTask(prefs->remove("userInfo"));
    }
    const auto stored = prefs->getString("userInfo");
    const auto others = otherPreferences();
    const auto shownBefore = shownSoFar();

    tester->tap(byText("退出"));
    testing_support::waitUntil([&] {
        tester->settle();
        return tester->dialogs().isOpen() || console.contains("no sign-out");
    });

    EXPECT_FALSE(tester->dialogs().isOpen());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(prefs->getString("userInfo"), stored);
    EXPECT_EQ(otherPreferences(), others);
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
    EXPECT_EQ(shownSoFar(), shownBefore) << "nothing is shown";
    EXPECT_TRUE(closes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableRecordSignOutTest,
    ::testing::Values(RecordCase{"NotJson", "{\"access_token\":"}, RecordCase{"NotAnObject", "[1,2,3]"},
                      RecordCase{"WrongTypes", R"({"access_token":42,"id":"seventeen"})"},
                      RecordCase{"NestedTooDeep", "{\"x\":" + std::string(60'000, '[') +
                                                      std::string(60'000, ']') + ",\"access_token\":\"t\"}"},
                      RecordCase{"Absent", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A record that reads but holds no token is asked about and sent as it is; the service's refusal
// keeps it.
TEST_F(SignOutTest, ARecordWithoutATokenIsSentAsItIs) {
    logoutReply = Response::status(401, "Unauthorized");
    const std::string record = R"({"id":17,"name":"释明心","account":"s2023001"})";
    store(record);
    askToLeave();
    confirmAndWait();
    const QList<Request> logouts = requestsTo("/api/auth/logout");
    ASSERT_EQ(logouts.size(), 1);
    EXPECT_EQ(logouts[0].header("authorization").trimmed(), "Bearer") << "no token to send";
    EXPECT_EQ(prefs->getString("userInfo"), record);
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
}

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
