#pragma once

// The base of the page tests: pages opened through the route table with the headless tester (its
// recording navigator, dialogs, overlay and toasts) against the loopback college service, with
// the preferences in a temporary file, a fake clock, a fixed installed version, a recording
// launcher, the app-wide store as start-up leaves it, and the console captured behind its masking
// rule. A test signs a student in with `signIn` and opens its page with `openRoute`. Compiled
// once, in app_test_base.
//
//   class NoticeTest : public page_test::PageTest {};
//   TEST_F(NoticeTest, ShowsTheNotice) {
//       server.route("GET", "/api/auth/shownews/7", [](const Request&) { return Response::json(...); });
//       signIn();
//       openRoute("newsdetail_page", {{"id", 7}});
//       settleRequests(1);
//       EXPECT_TRUE(tester->exists(ui::test::byText("...")));
//   }

#include "app.h"
#include "common/utilites/dialogs.h"
#include "framework/page.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "models/themes/theme_bean.h"
#include "platform/launcher/launcher.h"
#include "platform/prefs/preferences.h"
#include "platform/version/version.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"

#include "fake_clock.h"
#include "service_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace page_test {

using Json = nlohmann::ordered_json;
using loopback_http::Request;
using loopback_http::Response;
using Overlay = ui::test::FakeOverlay;

constexpr std::int64_t kStart = 1'765'000'000'000;

// A 200 reply with `body` as its JSON.
inline Response reply(const Json& body) {
    return Response::json(QByteArray::fromStdString(body.dump()));
}

// One row of a page's table of failures: the reply the service gives and the text the page shows.
struct ReplyFailure {
    const char* name;
    std::function<Response()> reply;
    const char* shown;
    friend void PrintTo(const ReplyFailure& c, std::ostream* os) { *os << c.name; }
};

// A reply kept as a file under tests/fixtures/app/replies, for replies too large to read well inline.
Response replyFile(const std::string& name);

// A stored record as the sign-in page writes it; without an expiry key when `expiry` is none.
Json storedRecord(std::optional<std::int64_t> expiry);

class PageTest : public services_test::ServiceTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The route table, with the stand-ins that answer some routes in place of their pages.
    ui::RouteGenerator routeGenerator();

    // Answers `route` with another page, for instance a placeholder where a page's own start-up
    // must not run.
    void standIn(const std::string& route, fw::AnyPage page);

    // Opens `route` as the first page.
    void openRoute(const std::string& route, ui::Args args = {});

    // Writes `text` as the stored sign-in record.
    void store(const std::string& text);

    // A signed-in student: the stored record, and the app-wide user it gives (as after a start-up
    // from that record).
    void signIn(const Json& record = storedRecord(kStart + 60'000));

    // The stored sign-in record as JSON; null when none is stored.
    Json storedJson() const;

    // Waits until the server has received `count` requests in all and no loading overlay shows.
    void settleRequests(int count);

    QList<Request> requestsTo(const QByteArray& path) const;

    // The page on top, as the framework built it.
    fw::PageInstance& topPage() const;
    template <typename S>
    std::shared_ptr<S> topState() const {
        return topPage().state<S>();
    }

    std::vector<std::string> toastTexts() const;

    ConsoleLines console;  // before the tester: pages print while it is torn down
    QTemporaryDir dir;
    std::unique_ptr<platform::FilePreferences> prefs;
    testing_support::FakeClock clock{kStart};
    std::shared_ptr<fw::PageRoutes> routes;
    std::map<std::string, fw::AnyPage> standIns;
    std::unique_ptr<ui::test::Tester> tester = std::make_unique<ui::test::Tester>();
    int versionAsked = 0;
    std::vector<std::string> launched;      // addresses the launcher opened
    std::vector<std::string> launchTested;  // addresses it was asked whether it can open
};

}  // namespace page_test
