#pragma once

// The Windows shell opened through the route table against a loopback college service, with its
// preferences in a temporary file, a fake clock, a fixed installed version and a recording
// launcher.

#include "app.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "platform/launcher/launcher.h"
#include "platform/prefs/preferences.h"
#include "platform/version/version.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"

#include "../services/service_fixture.h"
#include "fake_clock.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace shell_test {

using Json = nlohmann::ordered_json;
using loopback_http::Request;
using loopback_http::Response;

constexpr std::int64_t kStart = 1'765'000'000'000;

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

class RecordingLauncher : public platform::Launcher {
  public:
    explicit RecordingLauncher(std::vector<std::string>* opened) : opened_(opened) {}
    QCoro::Task<bool> canLaunch(std::string) override { co_return true; }
    QCoro::Task<bool> launch(std::string url) override {
        opened_->push_back(std::move(url));
        co_return true;
    }

  private:
    std::vector<std::string>* opened_;
};

// A stored record as the sign-in page writes it.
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

inline Json notices(int type, int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"id", type * 100 + i},
                        {"watched", i},
                        {"created_at", "2026-12-0" + std::to_string(i % 9 + 1) + " 08:00:00"},
                        {"type", type},
                        {"title", "公告" + std::to_string(type) + "-" + std::to_string(i)},
                        {"content", "<p>内容</p>"}});
    }
    return {{"code", 200}, {"data", {{"news_list", {{"data", list}}}}}};
}

class ShellTest : public services_test::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<platform::FilePreferences>(dir.filePath("preferences.json"));
        platform::setPreferences(prefs.get());
        platform::setVersionService(std::make_unique<FixedVersion>(&versionAsked));
        platform::setLauncher(std::make_unique<RecordingLauncher>(&launched));
        // As start-up leaves the app-wide state.
        GlobalStore::store().getState()->currentTheme =
            std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
        GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(UserInfo::getInstance()));
        routes = app::buildRoutes();
        routeService();
    }

    void TearDown() override {
        tester.reset();
        platform::setPreferences(nullptr);
        platform::setVersionService(nullptr);
        platform::setLauncher(nullptr);
        ServiceTest::TearDown();
    }

    // The service as the tests want it unless they say otherwise.
    void routeService() {
        server.route("POST", "/api/auth/refresh", [this](const Request&) {
            clock.setEpochMs(refreshAnsweredAt);  // the reply arrives later than the start
            return refreshReply;
        });
        server.route("GET", "/api/auth/news", [this](const Request& r) {
            if (newsFails) return Response::status(500, "Internal Server Error");
            if (newsBody) return Response::json(QByteArray::fromStdString(newsBody->dump()));
            const int type = r.query().queryItemValue("news_type").toInt();
            const int count = r.query().queryItemValue("per_page").toInt();
            return Response::json(QByteArray::fromStdString(notices(type, std::min(count, 25)).dump()));
        });
        server.route("GET", "/api/auth/user", [this](const Request&) { return profileReply; });
        server.route("GET", "/api/auth/appupdate", [this](const Request&) {
            if (versionFails) return Response::status(503, "Service Unavailable");
            return Response::json(QByteArray::fromStdString(versionBody.dump()));
        });
    }

    void store(const std::string& text) { testing_support::runTask(prefs->setString("userInfo", text)); }

    // Opens the shell as the home screen and waits until its start-up has ended: at the sign-in
    // page or after the version check.
    void openShell() {
        testing::internal::CaptureStdout();
        tester->navigator().setRoutes(
            [this](const std::string& name, const ui::Args& args) -> std::unique_ptr<ui::Page> {
                return routes->buildPage(name, args);
            });
        tester->openRoute(
            [this](const std::string& name, const ui::Args& args) -> std::unique_ptr<ui::Page> {
                return routes->buildPage(name, args);
            },
            "windtab_page");
        testing_support::waitUntil([this] {
            tester->settle();
            const auto stack = tester->navigator().stack();
            return versionAsked > 0 || (!stack.empty() && stack.front() == "login_page");
        });
        tester->settle();
        console = testing::internal::GetCapturedStdout();
    }

    // Starts the shell from a valid stored record, as a signed-in student finds it; the requests of
    // the start-up are forgotten.
    void openSignedIn() {
        store(storedRecord(kStart + 60'000).dump());
        openShell();
        ASSERT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
        server.clearRequests();
    }

    void choosePane(const char* label) { tester->choose(ui::test::byKind(ui::kinds::navigationView), label); }

    // Waits until the server has received `count` requests in all and the tester is idle.
    void settleRequests(int count) {
        testing_support::waitUntil([&] {
            tester->settle();
            return server.requestCount() >= count;
        });
        testing_support::waitUntil([&] {
            tester->settle();
            return !tester->overlay().current() ||
                   tester->overlay().current()->kind != ui::test::FakeOverlay::Kind::loading;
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

    QTemporaryDir dir;
    std::unique_ptr<platform::FilePreferences> prefs;
    testing_support::FakeClock clock{kStart};
    std::shared_ptr<fw::PageRoutes> routes;
    std::unique_ptr<ui::test::Tester> tester = std::make_unique<ui::test::Tester>();
    int versionAsked = 0;
    std::vector<std::string> launched;
    std::string console;

    std::int64_t refreshAnsweredAt = kStart + 5000;
    Response refreshReply =
        Response::json(R"({"code":200,"access_token":"new-token","token_type":"bearer"})");
    bool newsFails = false;
    std::optional<Json> newsBody;
    bool versionFails = false;
    Response profileReply = Response::json(
        R"({"code":200,"user":{"id":17,"name":"释明心","account":"s2023001","data":{"level":{"id":2,"level":"中级班"}}}})");
    Json versionBody = {{"code", 200},
                        {"data", {{"name", "2.0.1"}, {"windName", "2.0.1"}, {"winLink", "x"}}}};
};

}  // namespace shell_test
