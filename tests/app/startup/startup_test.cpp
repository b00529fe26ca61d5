// The module's start-up driven through main with a fake clock, a recording runtime and a window
// control channel that records the close request.

#include "common/utilites/dialogs.h"
#include "common/utilites/theme_util.h"
#include "engine/channels/module.h"
#include "engine/channels/window_control_channel.h"
#include "fake_clock.h"
#include "global_store/store.h"
#include "main.h"
#include "platform/media/fake_player.h"
#include "platform/prefs/preferences.h"
#include "run_task.h"
#include "ui/core/tester.h"
#include "utils/media_players.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>

#include "console_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::channels::MethodCall;
using engine::channels::MethodResult;

// Plays the host that app::main starts against. It owns the runtime and the messenger that it
// hands out by reference, and start-up goes on waiting after main has returned, so each test keeps
// the host in a local for as long as it moves the clock.
class FakeModuleHost final : public engine::ModuleHost {
  public:
    explicit FakeModuleHost(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
    ui::Runtime& runtime() override { return runtime_; }
    engine::channels::Messenger& messenger() override { return messenger_; }
    const std::string& assetsDirectory() const override { return assets_; }
    const std::vector<std::string>& entryArguments() const override { return arguments_; }
    // Keeps the handler in a public field instead of installing it anywhere, so a test can raise a
    // toolkit error by calling it directly.
    void setFrameworkErrorHandler(engine::FrameworkErrorHandler handler) override {
        errorHandler = std::move(handler);
    }

    ui::test::FakeRuntime& fakeRuntime() { return runtime_; }
    engine::FrameworkErrorHandler errorHandler;

  private:
    ui::test::FakeRuntime runtime_;
    engine::channels::Messenger messenger_;
    std::string assets_ = "/nonexistent";
    std::vector<std::string> arguments_;
};

// recordClose is a plain function without captures, so it reaches the running fixture's list
// through this pointer. While the pointer is null, a close request is still answered with success
// but not recorded.
std::vector<std::string>* closeCalls = nullptr;

// The call is taken by value, so the coroutine frame holds its own copy. Only the method name is
// kept, which is why a test compares against "close".
QCoro::Task<MethodResult> recordClose(MethodCall call) {
    if (closeCalls) closeCalls->push_back(call.method);
    co_return MethodResult::success(true);
}

class Startup : public ::testing::Test {
  protected:
    void SetUp() override {
        closeCalls = &closes;
        app::setMediaPlayers(&players);
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<platform::FilePreferences>(dir.filePath("preferences.json"));
        platform::setPreferences(prefs.get());
        resetStore();
    }
    // The store outlives every test; start each from the state before start-up.
    static void resetStore() {
        // The pointer is const but the state behind it is not: the fields are emptied in place,
        // without dispatching an action.
        const auto state = GlobalStore::store().getState();
        state->currentTheme.reset();
        state->userInfo.reset();
    }
    // The fixture's members are still alive here, so the globals let go of closes, players and
    // prefs before those are destroyed.
    void TearDown() override {
        closeCalls = nullptr;
        app::setMediaPlayers(nullptr);
        platform::setPreferences(nullptr);
        Toast::setToasts(nullptr);
    }

    std::unique_ptr<FakeModuleHost> start(std::vector<std::string> arguments = {}) {
        auto host = std::make_unique<FakeModuleHost>(std::move(arguments));
        host->messenger().setMethodHandler(engine::channels::window_control::channel, &recordClose);
        // main returns 0 without waiting for the outcome. With initializeResult set to false it
        // still returns 0, and the failure appears only once the clock has moved on three seconds.
        EXPECT_EQ(app::main(*host), 0);
        return host;
    }

    // One clock serves the whole test. In tests that start several times in a loop it is not set
    // back, so every advance counts from the latest start, not from zero.
    testing_support::FakeClock clock;
    platform::media::FakePlayerService players;
    std::vector<std::string> closes;
    QTemporaryDir dir;
    // Declared after dir and therefore destroyed before it, so the preferences object is gone when
    // the temporary folder is removed.
    std::unique_ptr<platform::FilePreferences> prefs;
};

TEST_F(Startup, TheApplicationAppearsThreeSecondsAfterASuccessfulStartAndNeverEarlier) {
    // A stored sign-in changes nothing: start-up reads no preferences.
    testing_support::runTask(prefs->setString("userInfo", R"({"id":7,"name":"张三","access_token":"t"})"));

    // The arguments must make no difference. The lists hold 0, 1 and 3 entries, so the size alone
    // in the trace tells which round failed.
    const std::vector<std::vector<std::string>> argumentSets = {
        {}, {"--debug"}, {"windtab_page", "--user=7", "青岚"}};
    for (const auto& arguments : argumentSets) {
        SCOPED_TRACE(arguments.size());
        // SetUp runs once per test, not once per round. Without these two resets, the later checks
        // could pass on the previous round's theme and user, and the call count would reach 2.
        resetStore();
        players.initializeCalls = 0;
        auto host = start(arguments);
        auto& runtime = host->fakeRuntime();

        // The clock has not moved yet, so everything checked from here to the user's name must
        // already be in place when main returns.
        EXPECT_EQ(runtime.statusBarColor(), 0xFFCFCBC6u);
        EXPECT_EQ(runtime.navigationBarColor(), 0xFFCFCBC6u);
        EXPECT_EQ(players.initializeCalls, 1);
        const auto state = GlobalStore::store().getState();
        ASSERT_NE(state->currentTheme, nullptr);
        EXPECT_EQ(*state->currentTheme, ThemeBean::defaultTheme());
        EXPECT_EQ(GlobalStore::userInfo(), UserInfo::getInstance());
        // The name stored above is a different one, so "aaa" shows that the built-in user is in
        // the store and not the stored sign-in.
        EXPECT_EQ(GlobalStore::userInfo()->name, "aaa");

        // 2999 ms and then 1 ms pin the limit to exactly 3000 ms. Events are processed in between,
        // so that a run count of 0 does not merely mean that queued work has not had its turn.
        clock.advance(2999ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(runtime.runCount(), 0) << "nothing of the application before the wait is over";
        clock.advance(1ms);
        // An ASSERT, because the lines below dereference the application that exists only after a
        // run.
        ASSERT_EQ(runtime.runCount(), 1);
        EXPECT_EQ(runtime.app()->title, "青岚网络学院");
        ui::test::Tester screen;
        EXPECT_EQ(ThemeUtils::getBackgroundColor(screen), 0xFFCFCBC6u) << "the attached application's theme";
        ASSERT_TRUE(runtime.app()->home);
        EXPECT_NE(runtime.app()->home(), nullptr);
        EXPECT_TRUE(runtime.toasts().shown().empty());
        clock.advance(10s);
        EXPECT_EQ(runtime.runCount(), 1);
        EXPECT_TRUE(closes.empty());
    }
}

TEST_F(Startup, AFailedStartShowsTheToastAfterTheSameWaitAndAsksToCloseTheWindow) {
    // Has to be set before start(), since the player is initialized inside main.
    players.initializeResult = false;
    auto host = start({"--anything"});
    auto& runtime = host->fakeRuntime();

    clock.advance(2999ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(runtime.toasts().shown().empty());
    EXPECT_TRUE(closes.empty());

    clock.advance(1ms);
    ASSERT_EQ(runtime.toasts().shown().size(), 1u);
    const ui::Toast& toast = runtime.toasts().shown().front();
    EXPECT_EQ(toast.text, "初始化失败，退出重试！");
    EXPECT_EQ(toast.background, 0xFFF44336u);
    EXPECT_EQ(toast.place, ui::ToastPlace::bottom);
    // The window stays while the toast is on screen, so that it is painted and read.
    EXPECT_FALSE(testing_support::waitUntil([&] { return !closes.empty(); }, 300ms));
    EXPECT_EQ(runtime.toasts().visible().size(), 1u);

    // The end of the toast is what releases the close request. It arrives through the event loop,
    // hence the wait instead of an immediate check.
    runtime.toasts().expire();
    EXPECT_TRUE(testing_support::waitUntil([&] { return !closes.empty(); }));
    EXPECT_EQ(closes, std::vector<std::string>{"close"});
    EXPECT_EQ(runtime.runCount(), 0);
}

// The window closes while the failure's toast is on screen: the close request is not sent, and
// nothing is left waiting.
TEST_F(Startup, AWindowClosedDuringTheFailureToastIsNotAskedToCloseAgain) {
    players.initializeResult = false;
    auto host = start();
    clock.advance(3s);
    ASSERT_EQ(host->fakeRuntime().toasts().visible().size(), 1u);
    {
        testing_support::ConsoleLines console;
        // quit() has no effect before the loop runs, so it is queued with a zero timer: exec()
        // starts, the timer fires and the loop ends.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        EXPECT_TRUE(console.lines().empty()) << console.all();
    }
    // In the failed start above, this same call leads to a "close". Here the loop has already
    // ended, so the list must stay empty.
    host->fakeRuntime().toasts().expire();
    QCoreApplication::processEvents();
    EXPECT_TRUE(closes.empty());
}

// The media player is checked beside the module while start-up waits; an answer that comes
// only after the wait holds the application (or the failure) back until it comes.
TEST_F(Startup, AMediaPlayerAnswerAfterTheWaitDecidesWhenItComes) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        resetStore();
        closes.clear();
        // Makes the player keep the callback of its check instead of answering, so the test
        // chooses the moment of the answer. It must be set before start(), which begins the check.
        players.holdCheck = true;
        auto host = start();
        auto& runtime = host->fakeRuntime();
        ASSERT_TRUE(players.heldCheck) << "the check starts with start-up";

        clock.advance(3s);
        QCoreApplication::processEvents();
        EXPECT_EQ(runtime.runCount(), 0);
        EXPECT_TRUE(runtime.toasts().shown().empty());

        // Takes the callback out and empties the field before calling it. The next round's ASSERT
        // on heldCheck can then only pass on a callback from its own start.
        std::exchange(players.heldCheck, nullptr)(available);
        // No events are processed after the answer, so the application or the toast must appear
        // within the callback itself. Only the close request needs the event loop.
        if (available) {
            EXPECT_EQ(runtime.runCount(), 1);
            EXPECT_TRUE(runtime.toasts().shown().empty());
        } else {
            EXPECT_EQ(runtime.runCount(), 0);
            ASSERT_EQ(runtime.toasts().shown().size(), 1u);
            EXPECT_EQ(runtime.toasts().shown().front().text, "初始化失败，退出重试！");
            runtime.toasts().expire();
            EXPECT_TRUE(testing_support::waitUntil([&] { return !closes.empty(); }));
        }
    }
}

// The window closes (the event loop ends for good) while the start-up waits: the wait ends with
// it, shows nothing and leaves nothing waiting behind.
TEST_F(Startup, TheWaitEndsQuietlyWhenTheWindowClosesDuringIt) {
    for (const bool initialized : {true, false}) {
        SCOPED_TRACE(initialized);
        players.initializeResult = initialized;
        auto host = start();
        clock.advance(1s);
        // One of the three seconds has passed and one delay is pending. The clock stands still
        // until the count is checked again, so a later 0 means that the wait was ended and not
        // that it ran out.
        ASSERT_EQ(clock.pendingDelays(), 1u);

        {
            testing_support::ConsoleLines console;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            QCoreApplication::exec();
            EXPECT_TRUE(console.lines().empty()) << console.all();
        }
        EXPECT_EQ(clock.pendingDelays(), 0u);
        // This brings the time since the start to 11 s, well past the limit, so a wait left behind
        // would now show the application or the toast.
        clock.advance(10s);
        QCoreApplication::processEvents();
        EXPECT_EQ(host->fakeRuntime().runCount(), 0);
        EXPECT_TRUE(host->fakeRuntime().toasts().shown().empty());
        EXPECT_TRUE(closes.empty());
    }
}

TEST_F(Startup, ToolkitErrorsAreDroppedWithOneConsoleLineWithoutSecrets) {
    auto host = start();
    ASSERT_TRUE(host->errorHandler);

    std::vector<std::string> lines;
    {
        testing_support::ConsoleLines console;
        // The message carries a token in two forms, as a header and as a JSON field, spread over
        // three lines. The output must be a single line that has lost both tokens but kept the
        // neighbouring id.
        host->errorHandler(std::make_exception_ptr(
            std::runtime_error("view failed\nAuthorization: Bearer "
                               "secret-token-1\n{\"access_token\":\"secret-token-2\",\"id\":7}")));
        // An int has no what(), so the handler must also cope with errors that are not
        // std::exception. It still owes one line, which makes two in all.
        host->errorHandler(std::make_exception_ptr(42));
        for (const auto& line : console.lines()) lines.push_back(line.text);
    }

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("view failed"), std::string::npos);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_EQ(lines[0].find("secret-token-1"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("secret-token-2"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"id\":7"), std::string::npos) << "the rest of the text stays";

    // Start-up goes on untouched.
    clock.advance(3s);
    EXPECT_EQ(host->fakeRuntime().runCount(), 1);
}

}  // namespace
