#include "page_test.h"

#include <utility>

#include "source_tree.h"

namespace page_test {

namespace {

// The installed version every page test sees ("2.0.1", build "7"); counts the questions.
class FixedVersion : public platform::VersionService {
  public:
    // The platform takes ownership of the service, so the count lives with the fixture, where a
    // test can read it.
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
    // Answering true lets a caller go on to launch(). The two lists stay separate, so a test can
    // tell an address that was only tested from one that was opened.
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

}  // namespace

Response replyFile(const std::string& name) {
    QFile file(testing_support::sourcePath(QStringLiteral("tests/fixtures/app/replies/") + QString::fromStdString(name)));
    // Throwing names the missing file in the test's failure, where an empty body would look like a
    // server reply.
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing reply file " + name);
    return Response::json(file.readAll());
}

Json storedRecord(std::optional<std::int64_t> expiry) {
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
    // The null set above never survives: storedRecord(3600) holds the number 3600, while
    // storedRecord(std::nullopt) has no "expires_in" key at all.
    if (expiry) {
        record["expires_in"] = *expiry;
    } else {
        record.erase("expires_in");
    }
    return record;
}

void PageTest::SetUp() {
    ServiceTest::SetUp();
    // Leaves SetUp before a preferences file is placed in a folder that could not be created.
    ASSERT_TRUE(dir.isValid());
    prefs = std::make_unique<platform::FilePreferences>(dir.filePath("preferences.json"));
    platform::setPreferences(prefs.get());
    platform::setVersionService(std::make_unique<FixedVersion>(&versionAsked));
    platform::setLauncher(std::make_unique<RecordingLauncher>(&launchTested, &launched));
    Toast::setToasts(&tester->toasts());
    // As start-up leaves the app-wide state.
    GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::changeCurrentThemeReducer,
                                             std::make_shared<const ThemeBean>(ThemeBean::defaultTheme())));
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(UserInfo::getInstance()));
    GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::setErrorStatusReducer, false));
    routes = app::buildRoutes();
    tester->navigator().setRoutes(routeGenerator());
}

void PageTest::TearDown() {
    // Order matters: exchanges end first, then the tester goes while toasts, preferences and
    // services are still installed, so pages being destroyed can still reach them. The base class
    // comes last.
    endExchanges();
    tester.reset();
    Toast::setToasts(nullptr);
    platform::setPreferences(nullptr);
    platform::setVersionService(nullptr);
    platform::setLauncher(nullptr);
    ServiceTest::TearDown();
}

ui::RouteGenerator PageTest::routeGenerator() {
    return [this](const std::string& name, const ui::Args& args) -> std::unique_ptr<ui::Page> {
        if (const auto found = standIns.find(name); found != standIns.end()) return found->second.buildPage(args);
        return routes->buildPage(name, args);
    };
}

void PageTest::standIn(const std::string& route, fw::AnyPage page) {
    standIns.insert_or_assign(route, std::move(page));
}

void PageTest::openRoute(const std::string& route, ui::Args args) {
    tester->openRoute(routeGenerator(), route, std::move(args));
    tester->settle();
}

void PageTest::store(const std::string& text) {
    // The text is written as given, so a test can also store something that is not a valid record.
    testing_support::runTask(prefs->setString("userInfo", text));
}

void PageTest::signIn(const Json& record) {
    // The same record goes to both places, so code reading the preferences and code reading the
    // store see the same user.
    store(record.dump());
    GlobalStore::store().dispatch(
        GlobalReducerCreator::setUserInfoReducer(std::make_shared<const UserInfo>(UserInfo::fromJson(record))));
}

Json PageTest::storedJson() const {
    // With nothing stored, the text "null" is parsed, so the caller gets a JSON null and not an
    // exception.
    return Json::parse(prefs->getString("userInfo").value_or("null"));
}

void PageTest::settleRequests(int count) {
    // Settling inside the condition keeps the page working, so that it can send the requests being
    // counted.
    testing_support::waitUntil([&] {
        tester->settle();
        return server.requestCount() >= count;
    });
    // A request that has arrived is not yet answered, so this waits for the loading overlay to go.
    // No overlay, or one of another kind, counts as finished.
    testing_support::waitUntil([&] {
        tester->settle();
        return !tester->overlay().current() || tester->overlay().current()->kind != Overlay::Kind::loading;
    });
    tester->settle();
}

QList<Request> PageTest::requestsTo(const QByteArray& path) const {
    QList<Request> out;
    for (const Request& r : server.requests()) {
        if (r.path() == path) out << r;
    }
    return out;
}

fw::PageInstance& PageTest::topPage() const {
    auto* page = dynamic_cast<fw::PageInstance*>(tester->navigator().topPage());
    // The cast also gives null when there is no page at all, so both cases throw and callers can
    // use the reference unchecked.
    if (!page) throw std::logic_error("no page of the framework on top");
    return *page;
}

std::vector<std::string> PageTest::toastTexts() const {
    std::vector<std::string> texts;
    for (const ui::Toast& t : tester->toasts().shown()) texts.push_back(t.text);
    return texts;
}

}  // namespace page_test
