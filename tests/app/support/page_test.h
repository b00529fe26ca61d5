#pragma once

// The base of the page tests: pages opened through the route table with the headless tester (its
// recording navigator, dialogs, overlay and toasts) against the loopback college service, with
// the preferences in a temporary file, a fake clock, a fixed installed version, a recording
// launcher, the app-wide store as start-up leaves it, and the console captured behind its masking
// rule. A test signs a student in with `signIn` and opens its page with `openRoute`.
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
#include <stdexcept>
#include <string>
#include <vector>

namespace page_test {

using Json = nlohmann::ordered_json;
using loopback_http::Request;
using loopback_http::Response;
using Overlay = ui::test::FakeOverlay;

constexpr std::int64_t kStart = 1'765'000'000'000;

// The installed version every page test sees ("2.0.1", build "7"); counts the questions.
class FixedVersion : public platform::VersionService {
  public:
    explicit FixedVersion(int* asked) : asked_(asked) {}
    QCoro::Task<platform::PackageInfo> packageInfo() override {
        ++*asked_;
        co_return platform::PackageInfo{.version = "2.0.1", .buildNumber = "7"};
    }

  private:
    int* asked_;
};

// Records every address it is asked to test or to open, and opens them all.
class RecordingLauncher : public platform::Launcher {
  public:
    RecordingLauncher(std::vector<std::string>* tested, std::vector<std::string>* opened)
        : tested_(tested), opened_(opened) {}
    QCoro::Task<bool> canLaunch(std::string url) override {
        tested_->push_back(std::move(url));
        co_return true;
    }
    QCoro::Task<bool> launch(std::string url) override {
        opened_->push_back(std::move(url));
        co_return true;
    }

  private:
    std::vector<std::string>* tested_;
    std::vector<std::string>* opened_;
};

// A reply kept as a file under tests/fixtures/app/replies, for replies too large to read well inline.
inline Response replyFile(const std::string& name) {
    QFile file(QStringLiteral(COLLEGE_SOURCE_DIR "/tests/fixtures/app/replies/") +
               QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing reply file " + name);
    return Response::json(file.readAll());
}

// A stored record as the sign-in page writes it; without an expiry key when `expiry` is none.
inline Json storedRecord(std::optional<std::int64_t> expiry) {
    Json record = {{"access_token", "old-token"},
                   {"token_type", "bearer"},
                   {"expires_in", nullptr},
                   {"code", 200},
                   {"id", 17},
                   {"name", "释明心"},
                   {"account", "s2023001"},
                   {"email", "s2023001@example.org"},
                   {"created_at", "2023-02-01 10:00:00"},
                   {"updated_at", "2024-05-06 11:00:00"},
                   {"data", {{"dharma_name", "明心"}, {"level", {{"id", 2}, {"level", "中级班"}}}}}};
    if (expiry) {
        record["expires_in"] = *expiry;
    } else {
        record.erase("expires_in");
    }
    return record;
}

class PageTest : public services_test::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<platform::FilePreferences>(dir.filePath("preferences.json"));
        platform::setPreferences(prefs.get());
        platform::setVersionService(std::make_unique<FixedVersion>(&versionAsked));
        platform::setLauncher(std::make_unique<RecordingLauncher>(&launchTested, &launched));
        Toast::setToasts(&tester->toasts());
        // As start-up leaves the app-wide state.
        GlobalStore::store().dispatch(
            fw::Action(GlobalReducerEnum::changeCurrentThemeReducer,
                       std::make_shared<const ThemeBean>(ThemeBean::defaultTheme())));
        GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(UserInfo::getInstance()));
        GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::setErrorStatusReducer, false));
        routes = app::buildRoutes();
        tester->navigator().setRoutes(routeGenerator());
    }

    void TearDown() override {
        endExchanges();
        tester.reset();
        Toast::setToasts(nullptr);
        platform::setPreferences(nullptr);
        platform::setVersionService(nullptr);
        platform::setLauncher(nullptr);
        ServiceTest::TearDown();
    }

    // The route table, with the stand-ins that answer some routes in place of their pages.
    ui::RouteGenerator routeGenerator() {
        return [this](const std::string& name, const ui::Args& args) -> std::unique_ptr<ui::Page> {
            if (const auto found = standIns.find(name); found != standIns.end())
                return found->second.buildPage(args);
            return routes->buildPage(name, args);
        };
    }

    // Answers `route` with another page, for instance a placeholder where a page's own start-up
    // must not run.
    void standIn(const std::string& route, fw::AnyPage page) {
        standIns.insert_or_assign(route, std::move(page));
    }

    // Opens `route` as the first page.
    void openRoute(const std::string& route, ui::Args args = {}) {
        tester->openRoute(routeGenerator(), route, std::move(args));
        tester->settle();
    }

    // Writes `text` as the stored sign-in record.
    void store(const std::string& text) { testing_support::runTask(prefs->setString("userInfo", text)); }

    // A signed-in student: the stored record, and the app-wide user it gives (as after a start-up
    // from that record).
    void signIn(const Json& record = storedRecord(kStart + 60'000)) {
        store(record.dump());
        GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(
            std::make_shared<const UserInfo>(UserInfo::fromJson(record))));
    }

    // The stored sign-in record as JSON; null when none is stored.
    Json storedJson() const { return Json::parse(prefs->getString("userInfo").value_or("null")); }

    // Waits until the server has received `count` requests in all and no loading overlay shows.
    void settleRequests(int count) {
        testing_support::waitUntil([&] {
            tester->settle();
            return server.requestCount() >= count;
        });
        testing_support::waitUntil([&] {
            tester->settle();
            return !tester->overlay().current() ||
                   tester->overlay().current()->kind != Overlay::Kind::loading;
        });
        tester->settle();
    }

    QList<Request> requestsTo(const QByteArray& path) const {
        QList<Request> out;
        for (const Request& r : server.requests()) {
            if (r.path() == path) out << r;
        }
        return out;
    }

    // The page on top, as the framework built it.
    fw::PageInstance& topPage() const {
        auto* page = dynamic_cast<fw::PageInstance*>(tester->navigator().topPage());
        if (!page) throw std::logic_error("no page of the framework on top");
        return *page;
    }
    template <typename S>
    std::shared_ptr<S> topState() const {
        return topPage().state<S>();
    }

    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (const ui::Toast& t : tester->toasts().shown()) texts.push_back(t.text);
        return texts;
    }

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
