// The update page: the installed version, the check against the published Windows version, the
// question and the browser, the failures that show nothing, and the download rows nothing creates.

#include "pages/update/action.h"
#include "pages/update/page.h"
#include "ui/core/progress.h"

#include "page_test.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gmock/gmock.h>

namespace {

using namespace page_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;

// Wraps the data in the envelope of a good answer. The failure cases that need a broken envelope
// write their bodies out by hand instead.
Response versionReply(const Json& data) {
    return Response::json(QByteArray::fromStdString(Json{{"code", 200}, {"data", data}}.dump()));
}

// Fixture for the tests of this page. A test sets reply, calls open and then check, and reads the
// outcome from the overlay, the dialogs, the launched addresses or the page state.
class UpdatePageTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // The handler reads the member at the moment of each request, so a test can assign a new
        // reply between two checks without registering the route again.
        server.route("GET", "/api/auth/appupdate", [this](const Request&) { return reply; });
        signIn();
    }

    // The stack comparison proves that the update page is the only one open, which matters because
    // state() reads whatever page is on top.
    void open() {
        openRoute("update_index_page");
        ASSERT_EQ(tester->navigator().stack(), std::vector<std::string>{"update_index_page"});
    }
    // Presses "检查更新" and waits until the page has handled the answer, whatever it was.
    void check() {
        // The count is taken before the tap, so even an answer that arrives at once is noticed.
        // Comparing with it, and not with a fixed number, lets check() be called several times in
        // one test.
        const int before = *exchangesEnded;
        tester->tap(byKey("checkUpdate"));
        ASSERT_TRUE(testing_support::waitUntil([&] { return *exchangesEnded > before; }));
        tester->settle();
    }
    std::shared_ptr<UpdateIndexState> state() const { return topState<UpdateIndexState>(); }
    // What the user saw: overlay messages and dialogs.
    bool showedNothing() const {
        return tester->overlay().events().empty() && tester->dialogs().shownCount() == 0 &&
               tester->toasts().shown().empty();
    }

    // The default answer carries the installed version, so a check that leaves it alone ends in
    // the "latest" message and opens no dialog.
    Response reply = versionReply({{"id", 3},
                                   {"name", "2.0.1"},
                                   {"windName", "2.0.1"},
                                   {"winLink", "https://college.example/download/client-2.0.1.exe"}});
};

TEST_F(UpdatePageTest, ShowsTheInstalledVersionAnEmptyRingAndNoRows) {
    open();
    EXPECT_TRUE(tester->exists(byText("version:2.0.1")));
    EXPECT_TRUE(tester->exists(byText("buildNumber:7")));
    // Opening the page asks the platform for the version once; both lines of text come from that
    // single answer.
    EXPECT_EQ(versionAsked, 1);
    const auto& circle = tester->find(byKind(ui::kinds::progressCircle)).get<ui::ProgressCircleProps>();
    // A value of 0.0 is an empty ring showing no progress, as no download has begun.
    EXPECT_EQ(circle.value, 0.0);
    EXPECT_EQ(circle.strokeWidth, 10);
    EXPECT_EQ(state()->downloadStatus, "");
    // The download list is the page's adapter; it has no rows and is not on screen.
    EXPECT_EQ(state()->list, nullptr);
    EXPECT_FALSE(tester->exists(byText("浏览器中下载")));
    // Nothing is asked of the service before the button.
    EXPECT_TRUE(requestsTo("/api/auth/appupdate").isEmpty());
}

// The published Windows version against the installed "2.0.1", by exact equality of texts.
struct VersionCase {
    // Also becomes the suffix of the test's name, so it must be unique within its suite and made
    // of letters and digits only.
    const char* name;
    Json data;
    bool latest;  // "已是最新版本"; otherwise "确定要更新吗？"
    // GoogleTest finds this through the argument's type and prints the short name instead of the
    // bytes of the struct.
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

class VersionEqualityTest : public UpdatePageTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionEqualityTest, SaysLatestOnlyForTheSameWindowsVersion) {
    // Must come before check(), since the handler sends whatever reply holds when the request
    // arrives.
    reply = versionReply(GetParam().data);
    open();
    check();
    // value(0) gives a default Request when none was made, so a missing request shows up as a
    // failed comparison and not as a read past the end.
    const Request request = requestsTo("/api/auth/appupdate").value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("authorization"), "Bearer old-token");

    if (GetParam().latest) {
        EXPECT_THAT(tester->overlay().texts(Overlay::Kind::success), ElementsAre("已是最新版本"));
        EXPECT_EQ(tester->dialogs().shownCount(), 0);
    } else {
        // An assertion that stops the test, as the text looked for next belongs to the dialog.
        ASSERT_TRUE(tester->dialogs().isOpen());
        EXPECT_TRUE(tester->exists(byText("确定要更新吗？")));
        EXPECT_THAT(tester->overlay().events(), IsEmpty());
    }
    // The address is kept whatever the comparison gave.
    EXPECT_EQ(state()->winLink, std::optional<std::string>("https://college.example/c.exe"));
}

// Versions are not ordered: "1.9.9" is older than the installed "2.0.1" and still brings up the
// question. Nothing is trimmed either, so "2.0.1 " differs. A windName that is a number or absent
// counts as a different version, not as a failed check.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionEqualityTest,
    ::testing::Values(
        VersionCase{"Same", {{"windName", "2.0.1"}, {"winLink", "https://college.example/c.exe"}}, true},
        // The page reads the Windows version, as the shell's start-up does, not "name".
        VersionCase{"SameWindowsOtherName",
                    {{"name", "9.9.9"}, {"windName", "2.0.1"}, {"winLink", "https://college.example/c.exe"}},
                    true},
        VersionCase{"OtherWindowsSameName",
                    {{"name", "2.0.1"}, {"windName", "2.0.2"}, {"winLink", "https://college.example/c.exe"}},
                    false},
        VersionCase{"Later", {{"windName", "2.1.0"}, {"winLink", "https://college.example/c.exe"}}, false},
        VersionCase{"Earlier", {{"windName", "1.9.9"}, {"winLink", "https://college.example/c.exe"}}, false},
        VersionCase{
            "TrailingBlank", {{"windName", "2.0.1 "}, {"winLink", "https://college.example/c.exe"}}, false},
        VersionCase{"ANumber", {{"windName", 2}, {"winLink", "https://college.example/c.exe"}}, false},
        VersionCase{"Absent", {{"winLink", "https://college.example/c.exe"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One answer to the update question and what the browser should then be given. An empty opened
// means that nothing may be launched.
struct AnswerCase {
    const char* name;
    Json winLink;  // null: absent
    const char* answer;
    std::vector<std::string> opened;
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateAnswerTest : public UpdatePageTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UpdateAnswerTest, OpensThePackageInTheBrowserOnlyOnYes) {
    // Any version other than the installed one will do; it is there to make the question appear.
    Json data = {{"windName", "3.0.0"}};
    // A null link is left out of the data altogether, so the page meets a missing key and not a
    // key holding null.
    if (!GetParam().winLink.is_null()) data["winLink"] = GetParam().winLink;
    reply = versionReply(data);
    open();
    check();
    ASSERT_TRUE(tester->dialogs().isOpen());
    tester->dialogs().answer(std::string(GetParam().answer));
    tester->settle();
    // Compares the whole list, so a second launch of the right address would fail too. The dialog
    // has to close whichever answer was given, even when the address is refused.
    EXPECT_EQ(launched, GetParam().opened);
    EXPECT_THAT(launchTested, IsEmpty());  // opened without asking first
    EXPECT_FALSE(tester->dialogs().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateAnswerTest,
    ::testing::Values(AnswerCase{"Yes",
                                 "https://college.example/c-3.0.0.exe",
                                 "yes",
                                 {"https://college.example/c-3.0.0.exe"}},
                      AnswerCase{"No", "https://college.example/c-3.0.0.exe", "no", {}},
                      AnswerCase{"YesWithoutAnAddress", nullptr, "yes", {}},
                      // Only web addresses go to the browser.
                      AnswerCase{"YesToAFile", "file:///tmp/c.exe", "yes", {}},
                      AnswerCase{"YesToMail", "mailto:office@college.example", "yes", {}},
                      AnswerCase{"YesToAnAddressWithoutHost", "https:///c.exe", "yes", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply that must not reach the user. The flag is set for answers that arrive well but have the
// wrong shape; for the others the test makes no claim about the console.
struct FailureCase {
    const char* name;
    Response reply;
    bool printed;  // a console line names the fault
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateFailureTest : public UpdatePageTest, public ::testing::WithParamInterface<FailureCase> {};

// A good check first leaves an address and a message behind, so the test measures what the failed
// check adds to them instead of expecting empty lists.
TEST_P(UpdateFailureTest, ShowsNothingAndKeepsTheLastAddress) {
    open();
    check();  // a good reply first: the address to keep
    ASSERT_EQ(state()->winLink,
              std::optional<std::string>("https://college.example/download/client-2.0.1.exe"));
    // Finishes the message of the good check before the next one begins. The recorded events
    // remain, which is why their number is noted afterwards.
    tester->overlay().completeMessage();
    const int events = static_cast<int>(tester->overlay().events().size());
    const int dialogs = tester->dialogs().shownCount();
    // Drops the lines printed so far, so that any text found at the end comes from the failing
    // check.
    console.clear();

    reply = GetParam().reply;
    check();
    EXPECT_EQ(static_cast<int>(tester->overlay().events().size()), events);
    EXPECT_EQ(tester->dialogs().shownCount(), dialogs);
    EXPECT_TRUE(tester->toasts().shown().empty());
    EXPECT_EQ(state()->winLink,
              std::optional<std::string>("https://college.example/download/client-2.0.1.exe"));
    if (GetParam().printed) {
        EXPECT_FALSE(console.texts().isEmpty());
    }
}

// The first three fail as HTTP exchanges, the other four in reading the body. In the last one
// windName equals the installed version, yet no "latest" message may appear: an address that is
// not a text spoils the whole answer, and the old address stays.
INSTANTIATE_TEST_SUITE_P(
    Failures, UpdateFailureTest,
    ::testing::Values(
        FailureCase{"ServerError", Response::status(500, "Internal Server Error"), false},
        FailureCase{"OtherStatusText", Response::json(R"({"data":{}})").withReason("Fine"), false},
        FailureCase{"NoConnection", Response::dropBeforeReply(), false},
        FailureCase{"NotAnObject", Response::json("[1,2]"), true},
        FailureCase{"NoData", Response::json(R"({"code":200})"), true},
        FailureCase{"DataNotAnObject", Response::json(R"({"code":200,"data":"2.0.1"})"), true},
        FailureCase{"AddressNotAText",
                    Response::json(R"({"code":200,"data":{"windName":"2.0.1","winLink":7}})"), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The overlay keeps the messages it has shown, so two presses give two equal texts; a single one
// would mean that the second answer was dropped.
TEST_F(UpdatePageTest, EachPressChecksAgainAndShowsItsOwnAnswer) {
    open();
    check();
    tester->overlay().completeMessage();
    check();
    EXPECT_EQ(requestsTo("/api/auth/appupdate").size(), 2);
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::success), ElementsAre("已是最新版本", "已是最新版本"));
}

// An installed version the platform cannot tell stays "Unknown", and the check compares with that.
class UnknownVersion : public platform::VersionService {
  public:
    // The co_return after the throw is never reached, but it makes the function a coroutine. The
    // exception is therefore kept in the task and thrown where the task is awaited; without that
    // line it would leave the call itself, before any task existed.
    QCoro::Task<platform::PackageInfo> packageInfo() override {
        throw std::runtime_error("no version resource");
        co_return platform::PackageInfo{};
    }
};

TEST_F(UpdatePageTest, WithoutAnInstalledVersionComparesWithUnknown) {
    // Has to be installed before open(), because the page asks for the version as it opens.
    platform::setVersionService(std::make_unique<UnknownVersion>());
    reply = versionReply({{"windName", "Unknown"}, {"winLink", "https://college.example/c.exe"}});
    open();
    EXPECT_TRUE(tester->exists(byText("version:Unknown")));
    EXPECT_TRUE(tester->exists(byText("buildNumber:Unknown")));
    // The failure is not silent: the exception's text reaches the console while the page shows the
    // fallback.
    EXPECT_TRUE(console.contains("no version resource"));
    check();
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::success), ElementsAre("已是最新版本"));

    tester->overlay().completeMessage();
    // The same page now gets a real version. "2.0.1" is not equal to "Unknown", so the question
    // opens, though no installed version is known.
    reply = versionReply({{"windName", "2.0.1"}, {"winLink", "https://college.example/c.exe"}});
    check();
    EXPECT_TRUE(tester->dialogs().isOpen());
}

}  // namespace
