/*
 * Runs the host against the fakes and compares what it asked of them, as exact journal lines, with
 * what is expected. Some tests go through host_main with a loop function that plays the user's
 * part; others build a HostWindow and send it messages themselves. The handle numbers in the
 * expected lines follow from the fakes' counters: on a fresh fixture the window is 100, the engine
 * 1, the controller 2 and its native view 2002. A change to the order in which handles are made
 * therefore changes the expected lines.
 */
#include "host/host_window.h"
#include "fakes.h"
#include "host/arguments.h"
#include "host/host_main.h"
#include "host/native_plugins.h"

#include "plugins/media_player/media_player_plugin.h"
#include "plugins/native_view/native_view_plugin.h"
#include "plugins/screen_info/screen_info_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/web_view/web_view_plugin.h"
#include "plugins/window_control/window_control_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registration functions that only note who registered with which registrar.
Journal* pluginJournal = nullptr;
// A plugin's registration is a plain function pointer that can't capture anything, so the journal
// is reached through the global above. The number makes each instance a different function, which
// shows that a registrar was paired with the right one.
template <int N>
void recordRegistration(engine::PluginRegistrar* registrar) {
    pluginJournal->add("register " + std::to_string(N) + " with " + registrar->name());
}
const std::array<NativePlugin, 3> testPlugins{{
    {"First", &recordRegistration<1>},
    {"Second", &recordRegistration<2>},
    {"Third", &recordRegistration<3>},
}};

// Each test gets fresh fakes, but a test that loops over cases keeps one set for all of them:
// handle numbers go on rising and journal lines pile up unless cleared.
class HostTest : public ::testing::Test {
  protected:
    HostTest() { pluginJournal = &journal; }
    // Runs after the test body, when any HostWindow local to it has been destroyed, and while the
    // fakes are still alive. The window count is static, so a leftover would also be carried into
    // the next test.
    ~HostTest() override {
        pluginJournal = nullptr;
        // Whatever happened, the host leaves no engine object behind and destroys none twice.
        EXPECT_THAT(engine.liveEngines, IsEmpty());
        EXPECT_THAT(engine.liveControllers, IsEmpty());
        EXPECT_EQ(engine.doubleDestroys, 0);
        EXPECT_EQ(Win32Window::active_window_count, 0);
    }

    int runHost() { return host_main(process, windows, engine, testPlugins, errors); }
    // The user closes the main window while the loop runs.
    void closeDuringLoop() {
        // The window is looked up when the loop runs, because it does not exist yet when the test
        // sets this. Returning nothing makes the fake end with quit only if the close led the host
        // to post one, so an exit code of 0 proves that chain.
        windows.loop = [this]() -> std::optional<LoopEnd> {
            windows.send(windows.lastWindow(), WindowMessage::of(WindowMessageKind::close));
            return std::nullopt;
        };
    }

    // Declared first because the fakes below keep a reference to it: members are built in this
    // order and destroyed in reverse.
    Journal journal;
    FakeWindowSystem windows{journal};
    FakeEngine engine{journal};
    FakeProcess process{journal};
    std::ostringstream errors;
};

// --- window placement ---------------------------------------------------------------------------

TEST_F(HostTest, WindowIsPlacedByTheDpiOfTheMonitorNearestTheUnscaledOrigin) {
    // The origin 10,10 and the size 1280x720 are logical and are scaled by dpi / 96. At 120 that
    // gives 12.5, cut to 12, and 1600x900; the controller then gets the client area, 16 less each
    // way, so 1584x884.
    struct Case {
        unsigned dpi;
        std::string window;  // truncated, never rounded
        std::string controller;
    };
    const Case cases[] = {
        {72, "createWindow tarvocollegewindows 7,7 960x540", "createViewController 944x524"},
        {96, "createWindow tarvocollegewindows 10,10 1280x720", "createViewController 1264x704"},
        {120, "createWindow tarvocollegewindows 12,12 1600x900", "createViewController 1584x884"},
        {144, "createWindow tarvocollegewindows 15,15 1920x1080", "createViewController 1904x1064"},
        {168, "createWindow tarvocollegewindows 17,17 2240x1260", "createViewController 2224x1244"},
        {192, "createWindow tarvocollegewindows 20,20 2560x1440", "createViewController 2544x1424"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // The fakes live through all the cases, so without this a search could find a line from an
        // earlier run.
        journal.lines.clear();
        engine.dpi = c.dpi;
        closeDuringLoop();
        EXPECT_EQ(runHost(), 0);
        const int monitor = journal.find("monitorFromPoint 10,10");
        ASSERT_GE(monitor, 0);
        // The DPI must be asked for directly after the monitor, with no other request in between.
        EXPECT_EQ(journal.find("monitorDpi 5", monitor), monitor + 1);
        // The controller gets the client area of the scaled window.
        const int created = journal.find(c.window, monitor);
        ASSERT_GE(created, 0) << ::testing::PrintToString(journal.lines);
        EXPECT_GT(journal.find(c.controller, created), created);
        // The smallest client area in logical pixels, whatever the DPI: the window system holds it
        // at the window's DPI.
        const std::string window = std::to_string(static_cast<std::uintptr_t>(windows.lastWindow()));
        EXPECT_GT(journal.find("setMinimumClientSize " + window + " 960x600", created), created)
            << ::testing::PrintToString(journal.lines);
    }
}

// The host must take the rectangle as it is, without scaling it again. The fake stores the new
// size, and the size message that follows makes the host fit the view to it.
TEST_F(HostTest, MovingToAMonitorOfAnotherDpiTakesTheSuggestedRectangleExactly) {
    windows.loop = [this]() -> std::optional<LoopEnd> {
        WindowMessage moved = WindowMessage::of(WindowMessageKind::dpiChanged);
        // Given as edges: 300 + 1920 is 2220 and 200 + 1080 is 1280, the numbers in the expected
        // setWindowPosition line.
        moved.suggested = {300, 200, 300 + 1920, 200 + 1080};
        EXPECT_EQ(windows.send(windows.lastWindow(), moved), 0);
        // Sent by hand because the fake's setWindowPosition does not deliver one.
        windows.send(windows.lastWindow(), WindowMessage::of(WindowMessageKind::size));
        windows.send(windows.lastWindow(), WindowMessage::of(WindowMessageKind::close));
        return std::nullopt;
    };
    EXPECT_EQ(runHost(), 0);
    // The new client area is 1920 - 16 by 1080 - 16, which is the 1904x1064 the view must be moved
    // to after this line.
    const int moved = journal.find("setWindowPosition 100 300,200,2220,1280");
    ASSERT_GE(moved, 0) << ::testing::PrintToString(journal.lines);
    // The view follows the new client area.
    EXPECT_GT(journal.find("moveWindow 2002 0,0,1904,1064", moved), moved);
}

// --- entry arguments ----------------------------------------------------------------------------

TEST(EntryArguments, ConvertToUtf8WithoutTheProgramNameAndKeepTheirPlaces) {
    // The program name is dropped and the rest keep their positions, so an argument that can't be
    // converted becomes an empty string and is not left out. A command line that could not be
    // split gives an empty list.
    struct Case {
        const char* name;
        std::optional<std::vector<std::u16string>> commandLine;
        std::vector<std::string> expected;
    };
    // UTF-16 needs a high surrogate (D800 to DBFF) followed directly by a low one (DC00 to DFFF).
    // These three break that with a high one before a letter, a low one alone and a high one at
    // the end; each empties its whole argument, including the valid letters.
    const std::u16string lone_high = std::u16string(u"a") + char16_t(0xD800) + u"b";
    const std::u16string lone_low = std::u16string(u"a") + char16_t(0xDC00);
    const std::u16string high_at_end = std::u16string(u"x") + char16_t(0xDBFF);
    const Case cases[] = {
        {"no arguments", std::vector<std::u16string>{u"tarvocollegewindows"}, {}},
        {"unsplittable command line", std::nullopt, {}},
        {"a word and quoted words",
         std::vector<std::u16string>{u"prog", u"one", u"two words"},
         {"one", "two words"}},
        {"Chinese",
         std::vector<std::u16string>{u"prog", u"青岚网络学院"},
         {"\xE9\x9D\x92\xE5\xB2\x9A\xE7\xBD\x91\xE7\xBB\x9C\xE5\xAD\xA6\xE9\x99\xA2"}},
        {"surrogate pair", std::vector<std::u16string>{u"prog", u"\U0001F600!"}, {"\xF0\x9F\x98\x80!"}},
        {"lone surrogates keep their places as empty",
         std::vector<std::u16string>{u"prog", lone_high, u"next", lone_low, high_at_end},
         {"", "next", "", ""}},
        {"empty argument", std::vector<std::u16string>{u"prog", u"", u"é"}, {"", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        FakeProcess process(journal);
        process.arguments = c.commandLine;
        // Exact strings: a carried-over terminator would show as a size mismatch.
        EXPECT_EQ(entry_arguments(process), c.expected);
    }
    EXPECT_EQ(to_utf8(nullptr), "");
}

// The paths stay relative to the data folder, and the arguments arrive without the program name
// and as UTF-8: U+9752 becomes the three bytes E9 9D 92.
TEST_F(HostTest, EngineGetsTheRelativeDataPathsAndTheEntryArguments) {
    process.arguments = std::vector<std::u16string>{u"prog", u"--flag", u"青"};
    closeDuringLoop();
    EXPECT_EQ(runHost(), 0);
    // Has to stop the test on failure, since the lines below dereference the optional.
    ASSERT_TRUE(engine.project);
    EXPECT_EQ(engine.project->assetsPath, "data/ui_assets");
    EXPECT_EQ(engine.project->icuDataPath, "data/icudtl.dat");
    EXPECT_EQ(engine.project->applicationLibraryPath, "data/app.so");
    EXPECT_THAT(engine.project->entryArguments, ElementsAre("--flag", "\xE9\x9D\x92"));
}

// --- plugins ------------------------------------------------------------------------------------

TEST_F(HostTest, PluginsRegisterInOrderWithTheirOwnRegistrarBeforeTheViewIsEmbedded) {
    closeDuringLoop();
    EXPECT_EQ(runHost(), 0);
    const int controller = journal.find("createViewController 1264x704");
    ASSERT_GE(controller, 0);
    std::vector<std::string> between;
    const int embedded = journal.find("setParent 2002 100");
    ASSERT_GT(embedded, controller);
    // Collects everything between creating the controller and embedding the view. The exact
    // comparison then fails on an extra request as well as on a wrong order.
    for (int i = controller + 1; i < embedded; ++i) between.push_back(journal.lines[i]);
    EXPECT_THAT(between, ElementsAre("registrar First", "register 1 with First", "registrar Second",
                                     "register 2 with Second", "registrar Third", "register 3 with Third"));
    // Embedding fills the client area and gives the view the focus.
    EXPECT_EQ(journal.lines[embedded + 1], "moveWindow 2002 0,0,1264,704");
    // Adjacent indexes, so nothing may come between setting the parent, moving the view and
    // focusing it.
    EXPECT_EQ(journal.lines[embedded + 2], "setFocus 2002");
}

TEST(NativePlugins, TheSixLibrariesInTheirOrder) {
    const auto plugins = native_plugins();
    // Stops the test on a different size, because the loop below indexes the expected array by the
    // size of the real list.
    ASSERT_EQ(plugins.size(), 6u);
    const std::pair<std::string, engine::PluginRegisterFunction> expected[] = {
        {"MediaPlayerPlugin", &MediaPlayerPluginRegister},
        {"NativeViewPlugin", &NativeViewPluginRegister},
        {"ScreenInfoPlugin", &ScreenInfoPluginRegister},
        {"UrlLauncherPlugin", &UrlLauncherPluginRegister},
        {"WebViewPlugin", &WebViewPluginRegister},
        {"WindowControlPlugin", &WindowControlPluginRegister},
    };
    for (std::size_t i = 0; i < plugins.size(); ++i) {
        EXPECT_EQ(plugins[i].registrarName, expected[i].first);
        // Compares function addresses, so an entry with the right name but another plugin's
        // function fails.
        EXPECT_EQ(plugins[i].registerWith, expected[i].second) << expected[i].first;
    }
}

// --- message routing ----------------------------------------------------------------------------

TEST_F(HostTest, MessagesDuringCreationGetTheDefaultHandlingAndFindNoChild) {
    closeDuringLoop();
    EXPECT_EQ(runHost(), 0);
    const int created = journal.find("createWindow tarvocollegewindows 10,10 1280x720");
    const int engine_created = journal.find("createEngine data/ui_assets data/icudtl.dat data/app.so");
    // Also guards the range built next, whose end must not come before its start.
    ASSERT_GT(engine_created, created);
    // The fake delivers a size message during creation too, yet no line for it is expected: there
    // is no view to move and the default handling is not asked. No "engine sees" line appears
    // either, as the engine does not exist yet.
    std::vector<std::string> during(journal.lines.begin() + created + 1,
                                    journal.lines.begin() + engine_created);
    // Then, before the engine, the window gets its smallest size.
    EXPECT_THAT(during, ElementsAre("enableNonClientScaling 100", "default 100 nonClientCreate",
                                    "default 100 create", "setMinimumClientSize 100 960x600"));
}

// An answer from the engine is returned unchanged and ends the handling. Without one, the host
// does its own work for the message and returns 0, or passes it to the default handling and
// returns the fake's 77; a font change does its work and still goes on to the default.
TEST_F(HostTest, EveryMessageGoesToTheEngineFirst) {
    struct Case {
        const char* name;
        WindowMessage message;
        std::optional<std::intptr_t> engineAnswer;
        WindowId sentTo;  // none: the main window
        std::vector<std::string> expected;
        std::intptr_t result;
    };
    // This shrinks the fake's window to 2x2, so the case that uses it must come after the size
    // case, which expects the client area still to be 1264x704.
    WindowMessage moved = WindowMessage::of(WindowMessageKind::dpiChanged);
    moved.suggested = {1, 2, 3, 4};
    WindowMessage other = WindowMessage::of(WindowMessageKind::other);
    other.code = 0x0200;
    const Case cases[] = {
        {"handled by the engine",
         WindowMessage::of(WindowMessageKind::size),
         42,
         WindowId::none,
         {"engine sees size 100"},
         42},
        {"handled font change does not reload",
         WindowMessage::of(WindowMessageKind::fontChange),
         5,
         WindowId::none,
         {"engine sees fontChange 100"},
         5},
        {"font change reloads and still gets the default",
         WindowMessage::of(WindowMessageKind::fontChange),
         std::nullopt,
         WindowId::none,
         {"engine sees fontChange 100", "reloadSystemFonts 1", "default 100 fontChange"},
         77},
        {"size moves the view",
         WindowMessage::of(WindowMessageKind::size),
         std::nullopt,
         WindowId::none,
         {"engine sees size 100", "moveWindow 2002 0,0,1264,704"},
         0},
        {"activation focuses the view",
         WindowMessage::of(WindowMessageKind::activate),
         std::nullopt,
         WindowId::none,
         {"engine sees activate 100", "setFocus 2002"},
         0},
        {"dpi change",
         moved,
         std::nullopt,
         WindowId::none,
         {"engine sees dpiChanged 100", "setWindowPosition 100 1,2,3,4"},
         0},
        {"others get the default",
         other,
         std::nullopt,
         WindowId::none,
         {"engine sees other 100", "default 100 other"},
         77},
        // The default handling is for the window the message came to, not a stored handle.
        {"default uses the window it was sent to",
         other,
         std::nullopt,
         WindowId(555),
         {"engine sees other 555", "default 555 other"},
         77},
    };
    // Built without host_main, so no message loop runs and the same window serves every case until
    // the test ends.
    HostWindow window(windows, engine, make_project("data"), testPlugins, errors);
    ASSERT_TRUE(window.create_window("tarvocollegewindows", {10, 10}, {1280, 720}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An answer set for one case would otherwise still be given to a later message of the same
        // kind.
        engine.handles.clear();
        if (c.engineAnswer) engine.handles[c.message.kind] = *c.engineAnswer;
        // Drops the lines of the creation or of the previous case, so the journal can be compared
        // as a whole.
        journal.lines.clear();
        // The fake has no window 555 and send would return -1 without reaching the host, which is
        // why that case calls the window's handler directly.
        const WindowId to = c.sentTo == WindowId::none ? windows.lastWindow() : c.sentTo;
        // A message to another window goes straight through the main window's procedure.
        const std::intptr_t result =
            to == windows.lastWindow() ? windows.send(to, c.message) : window.handle_message(to, c.message);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(journal.lines, c.expected);
    }
}

// --- refusals -----------------------------------------------------------------------------------

TEST_F(HostTest, RefusedEngineOrControllerEndsTheStartWithExitCodeOne) {
    // What has to be released depends on how far the start got. A refused engine leaves nothing; a
    // refused controller leaves an engine that must be destroyed by itself; a controller without a
    // view already owns its engine, so only the controller is destroyed and no destroyEngine may
    // appear.
    struct Case {
        const char* name;
        bool refuseEngine, refuseController, withoutView;
        std::string message;
        bool engineDestroyed;
    };
    const Case cases[] = {
        {"engine refused", true, false, false, "Failed to create view controller.\n", false},
        {"controller refused", false, true, false, "Failed to create view controller.\n", true},
        {"controller without view", false, false, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.lines.clear();
        // Empties the shared stream, so each case sees only its own message.
        errors.str("");
        engine.refuseEngine = c.refuseEngine;
        engine.refuseController = c.refuseController;
        engine.controllerWithoutView = c.withoutView;
        EXPECT_EQ(runHost(), 1);
        EXPECT_EQ(errors.str(), c.message);
        EXPECT_EQ(journal.has("destroyEngine"), c.engineDestroyed);
        // The start must end before plugins are registered, the view is embedded or the loop is
        // entered, and on this path the host does not uninitialise the apartment.
        for (const char* never : {"loop", "uninitialiseApartment", "registrar First", "setParent 2002 100"}) {
            EXPECT_FALSE(journal.has(never)) << never;
        }
        // The window that already existed goes when the window object goes.
        EXPECT_TRUE(journal.has("destroyWindow 100") || journal.has("destroyWindow 101") ||
                    journal.has("destroyWindow 102"));
        // The fake remembers the last handle after its window is gone, so it can still be asked
        // about.
        EXPECT_FALSE(windows.exists(windows.lastWindow()));
    }
}

// Without a window the host must not go on to ask for an engine, and it ends without writing an
// error text.
TEST_F(HostTest, WindowThatCannotBeCreatedEndsWithExitCodeOne) {
    windows.failCreate = true;
    EXPECT_EQ(runHost(), 1);
    EXPECT_FALSE(journal.has("createEngine data/ui_assets data/icudtl.dat data/app.so"));
    EXPECT_FALSE(journal.has("loop"));
    EXPECT_EQ(errors.str(), "");
}

// --- shutdown -----------------------------------------------------------------------------------

TEST_F(HostTest, ClosingReleasesTheControllerBeforeTheQuitAndExitsWithZero) {
    closeDuringLoop();
    EXPECT_EQ(runHost(), 0);
    const int close = journal.find("engine sees close 100");
    ASSERT_GE(close, 0);
    // Runs to the end of the journal, so nothing may follow the unregistering. The calls nest: the
    // default handling of close destroys the window, whose destroy message still reaches the
    // engine before the controller is released and the quit is posted.
    std::vector<std::string> after(journal.lines.begin() + close, journal.lines.end());
    EXPECT_THAT(after,
                ElementsAre("engine sees close 100", "default 100 close", "destroyWindow 100",
                            "engine sees destroy 100", "destroyViewController", "postQuit 0", "loop ended",
                            "uninitialiseApartment", "unregisterClass RUNNER_WIN32_WINDOW"));
}

TEST_F(HostTest, FailingMessageLoopShutsDownTheNormalWayWithExitCodeOne) {
    // No close is sent, so the window and its controller are still there when the host starts to
    // shut down.
    windows.loop = []() -> std::optional<LoopEnd> { return LoopEnd::error; };
    EXPECT_EQ(runHost(), 1);
    const int failed = journal.find("loop failed");
    ASSERT_GE(failed, 0);
    // Here the controller goes before the window, so no "engine sees destroy" line is expected,
    // unlike after a close, where the destroy message itself releases the controller.
    std::vector<std::string> after(journal.lines.begin() + failed + 1, journal.lines.end());
    // The window goes with its object; the quit it posts then is never read.
    EXPECT_THAT(after, ElementsAre("uninitialiseApartment", "destroyViewController", "destroyWindow 100",
                                   "unregisterClass RUNNER_WIN32_WINDOW", "postQuit 0"));
}

TEST_F(HostTest, ClassIsUnregisteredOnlyWhenTheLastWindowObjectGoesAndRegisteredAgainAfter) {
    {
        // Held by pointer so that the test chooses when the object goes, separately from its
        // native window.
        auto first = std::make_unique<HostWindow>(windows, engine, make_project("data"), testPlugins, errors);
        ASSERT_TRUE(first->create_window("tarvocollegewindows", {10, 10}, {1280, 720}));
        // Destroying the native window alone keeps the class while the object lives.
        windows.send(windows.lastWindow(), WindowMessage::of(WindowMessageKind::close));
        EXPECT_FALSE(journal.has("unregisterClass RUNNER_WIN32_WINDOW"));
        first.reset();
        EXPECT_TRUE(journal.has("unregisterClass RUNNER_WIN32_WINDOW"));
    }
    // Makes the first line one that the second window caused, which must be the registration and
    // not the creation.
    journal.lines.clear();
    HostWindow second(windows, engine, make_project("data"), testPlugins, errors);
    ASSERT_TRUE(second.create_window("tarvocollegewindows", {10, 10}, {1280, 720}));
    EXPECT_EQ(journal.lines.front(), "registerClass RUNNER_WIN32_WINDOW");
}

// --- console ------------------------------------------------------------------------------------

TEST_F(HostTest, ConsoleIsOpenedOnlyWhenAttachingFailsUnderADebugger) {
    // Attaching wins even under a debugger, and without a debugger a failed attach opens nothing.
    // When a stream can't be reopened, output is duplicated onto it before the next stream is
    // tried, and the engine's streams are synchronised once, after both.
    struct Case {
        const char* name;
        bool attaches, debugger, reopens;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"attached", true, true, true, {"attachParentConsole"}},
        {"no debugger", false, false, true, {"attachParentConsole"}},
        {"debugger",
         false,
         true,
         true,
         {"attachParentConsole", "allocateConsole", "reopen output", "reopen error", "resyncOutputStreams"}},
        {"streams cannot be reopened",
         false,
         true,
         false,
         {"attachParentConsole", "allocateConsole", "reopen output", "duplicate output onto output",
          "reopen error", "duplicate output onto error", "resyncOutputStreams"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.lines.clear();
        process.attaches = c.attaches;
        process.debugger = c.debugger;
        process.reopens = c.reopens;
        closeDuringLoop();
        EXPECT_EQ(runHost(), 0);
        // Marks the end of the console work: all lines before it must be exactly the expected
        // ones, so no other request may come earlier.
        const int apartment = journal.find("initialiseApartment");
        ASSERT_GE(apartment, 0);
        EXPECT_EQ(std::vector<std::string>(journal.lines.begin(), journal.lines.begin() + apartment),
                  c.expected);
    }
}

}  // namespace
}  // namespace host_test
