/*
 * Loads real module libraries through the engine and checks what the host and the module see of
 * each other. A test makes an Engine from a Project and hands it to a ViewController together with
 * makeFakeView; the module then runs once the event loop turns and reports back over the messenger
 * to a Recorder. Handlers for that report therefore have to be set after the controller is made
 * and before the loop runs. The last view and assets path given to the factory are kept in
 * globals, which each new controller overwrites.
 */
#include "engine/engine.h"
#include "run_task.h"
#include "ui/core/runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <stdexcept>

namespace {

using engine::channels::MethodCall;
using engine::channels::MethodResult;
using ::testing::ElementsAre;

// Does nothing; it exists because the runtime has to return some Toasts object.
class FakeToasts final : public ui::Toasts {
  public:
    void show(ui::Toast) override {}
    void cancelAll() override {}
};

// Stands in for the renderer's root widget.
class FakeRootView final : public QWidget, public ui::Runtime {
  public:
    void runApp(ui::Application) override { ++apps; }
    ui::Toasts& toasts() override { return toasts_; }
    // Stores the colours so that a test can see a call the module made through its host's runtime.
    void setSystemBarColors(std::uint32_t status, std::uint32_t navigation) override {
        statusBar = status;
        navigationBar = navigation;
    }
    int apps = 0;
    std::uint32_t statusBar = 0, navigationBar = 0;

  private:
    FakeToasts toasts_;
};

// Does not own the view: it points at the one made last and dangles once that view is deleted, so
// it is read only while its controller lives.
FakeRootView* lastView = nullptr;
std::string lastAssets;
engine::RootView makeFakeView(const std::string& assets) {
    lastAssets = assets;
    auto view = std::make_unique<FakeRootView>();
    lastView = view.get();
    engine::RootView root;
    // Widget and runtime are the same object seen through two bases. The runtime pointer has to be
    // taken before the move below, which leaves `view` null.
    root.runtime = view.get();
    root.widget = std::move(view);
    return root;
}

// The paths are relative on purpose; the engine resolves them against the executable's directory,
// as the first test checks.
engine::Project testProject(std::vector<std::string> arguments = {}) {
    return {"testdata/assets", "testdata/icudtl.dat", "testdata/module.so", std::move(arguments)};
}

// Replies to every call with success and keeps what it was given.
struct Recorder {
    std::vector<ui::Value> calls;
    // The handler captures `this`, so the recorder must outlive any call that can still reach it.
    engine::channels::MethodHandler handler() {
        return [this](MethodCall call) {
            // Recorded before the reply coroutine is made, so the call is visible as soon as the
            // handler has been entered.
            calls.push_back(call.arguments);
            return reply();
        };
    }
    // A static coroutine keeps neither the recorder nor the lambda in its frame, so a reply still
    // pending does not depend on either of them.
    static QCoro::Task<MethodResult> reply() { co_return MethodResult::success(true); }
};

std::string executableDir() {
    return QCoreApplication::applicationDirPath().toStdString();
}

TEST(Engine, LoadsTheModuleFromTheExecutablesDirectoryNotTheCurrentOne) {
    // A current directory with a broken module at the same relative path.
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath("testdata");
    QFile broken(elsewhere.filePath("testdata/module.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    // Closing flushes the text to disk, so the decoy really has its broken content when the engine
    // looks for a module.
    broken.close();
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    auto engine = engine::Engine::create(testProject());
    // Restored before the result is asserted: a failed ASSERT returns at once and would leave
    // later tests running in a temporary directory.
    QDir::setCurrent(before);

    ASSERT_TRUE(engine);
    // The project handed back holds absolute paths, so a later change of directory cannot alter
    // what they refer to.
    EXPECT_EQ(engine->project().applicationLibraryPath, executableDir() + "/testdata/module.so");
    EXPECT_EQ(engine->project().assetsPath, executableDir() + "/testdata/assets");
}

TEST(Engine, RefusesWhatIsNotAModule) {
    struct Case {
        const char* name;
        std::string path;
    };
    // Each path fails at a different stage: nothing to open, a library that opens but lacks the
    // entry point, and a file that cannot be loaded as a library.
    const Case cases[] = {
        {"missing file", "testdata/missing.so"},
        {"library without the entry point", "testdata/no_entry.so"},
        {"not a library", "engine_tests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Project project = testProject();
        project.applicationLibraryPath = c.path;
        EXPECT_FALSE(engine::Engine::create(project));
    }
}

TEST(ViewController, RunsTheModuleOnTheNextTurnOfTheLoopSoPluginsRegisteredAfterCreationSeeIt) {
    // The second argument is not ASCII, so the report below also shows that text reaches the
    // module unchanged.
    auto engine = engine::Engine::create(testProject({"--one", "二"}));
    ASSERT_TRUE(engine);
    // Takes the engine's unique_ptr by reference and empties it only on success, which is why the
    // caller's pointer is tested right after.
    auto controller = engine::ViewController::create(640, 480, engine, makeFakeView);
    ASSERT_TRUE(controller);
    EXPECT_FALSE(engine);  // taken over

    Recorder started;
    controller->engine()
        ->registrar("TestPlugin")
        ->messenger()
        .setMethodHandler("test/started", started.handler());
    // Creation must only schedule the module. Had it run already, its report would have gone out
    // before this handler existed and been lost.
    EXPECT_TRUE(started.calls.empty()) << "the module ran during creation";

    // Turns the event loop until the module's report arrives; the ASSERT also protects the front()
    // below from an empty list.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !started.calls.empty(); }));
    const auto* report = started.calls.front().get<ui::ValueMap>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("arguments"), ui::Value(ui::ValueList{ui::Value("--one"), ui::Value("二")}));
    EXPECT_EQ(report->at("assets"), ui::Value(executableDir() + "/testdata/assets"));
    // The module passes this colour for both bars at the start of its entry point, so seeing it
    // here proves that the module was given this view's runtime.
    EXPECT_EQ(lastView->statusBar, 0xFFCFCBC6u);
    EXPECT_EQ(lastView->navigationBar, 0xFFCFCBC6u);
    EXPECT_EQ(controller->view()->nativeWindow(), lastView);
    EXPECT_EQ(lastView->size(), QSize(640, 480));
    EXPECT_EQ(lastAssets, executableDir() + "/testdata/assets");
    // Exactly once, however long the loop runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(started.calls.size(), 1u);
}

TEST(ViewController, RefusedViewLeavesTheEngineWithTheCaller) {
    auto engine = engine::Engine::create(testProject());
    ASSERT_TRUE(engine);
    // A RootView with neither widget nor runtime is how a factory says that it could not make a
    // view.
    const auto noView = [](const std::string&) { return engine::RootView{}; };
    EXPECT_FALSE(engine::ViewController::create(100, 100, engine, noView));
    EXPECT_TRUE(engine);
    // A null engine is refused as well, even though this time the factory would succeed.
    std::unique_ptr<engine::Engine> none;
    EXPECT_FALSE(engine::ViewController::create(100, 100, none, makeFakeView));
}

TEST(ViewController, DestroyingItDeletesTheViewOnceWhoeverHoldsIt) {
    // Both orders of destruction must end in a single delete. With the frame first, Qt deletes the
    // view as its child and the controller must not delete it again; with the controller first,
    // the view removes itself from the frame as it dies.
    for (const bool frameGoesFirst : {false, true}) {
        SCOPED_TRACE(frameGoesFirst);
        auto engine = engine::Engine::create(testProject());
        auto controller = engine::ViewController::create(10, 10, engine, makeFakeView);
        ASSERT_TRUE(controller);
        // QPointer becomes null when its object is destroyed, so it can be tested safely after the
        // view has gone, where a raw pointer could not.
        QPointer<QWidget> view = controller->view()->nativeWindow();
        auto frame = std::make_unique<QWidget>();
        view->setParent(frame.get());  // as the host embeds it
        if (frameGoesFirst) frame.reset();
        controller.reset();
        EXPECT_TRUE(view.isNull());
    }
}

TEST(Engine, RegistrarsAreOnePerNameAndSeeTheViewOnceItExists) {
    auto engine = engine::Engine::create(testProject());
    engine::PluginRegistrar* a = engine->registrar("A");
    EXPECT_EQ(engine->registrar("A"), a);
    EXPECT_NE(engine->registrar("B"), a);
    EXPECT_EQ(a->name(), "A");
    // The registrar is fetched before any view exists. The same pointer stays valid when the
    // engine moves into the controller and then reports the new view.
    EXPECT_EQ(a->view(), nullptr);
    auto controller = engine::ViewController::create(10, 10, engine, makeFakeView);
    EXPECT_EQ(a->view(), lastView);
    EXPECT_EQ(&a->messenger(), &controller->engine()->messenger());
}

TEST(Engine, WindowMessagesGoToThePluginsDelegatesInOrderUntilOneHandlesThem) {
    auto engine = engine::Engine::create(testProject());
    auto controller = engine::ViewController::create(10, 10, engine, makeFakeView);
    std::vector<std::string> asked;
    // Returning nullopt means "not handled" and passes the message on to the next delegate.
    controller->engine()->registrar("A")->addWindowMessageDelegate(
        [&](const engine::WindowMessage&) -> std::optional<std::intptr_t> {
            asked.push_back("A");
            return std::nullopt;
        });
    controller->engine()->registrar("B")->addWindowMessageDelegate(
        [&](const engine::WindowMessage& m) -> std::optional<std::intptr_t> {
            asked.push_back("B");
            if (m.kind == engine::WindowMessageKind::activate) return 9;
            return std::nullopt;
        });
    // For activate, A declines and B answers 9; for size both decline and the caller gets nullopt.
    // Each message asks A and then B, hence A, B, A, B below.
    EXPECT_EQ(controller->handleTopLevelWindowMessage(
                  engine::WindowMessage::of(engine::WindowMessageKind::activate)),
              9);
    EXPECT_EQ(
        controller->handleTopLevelWindowMessage(engine::WindowMessage::of(engine::WindowMessageKind::size)),
        std::nullopt);
    EXPECT_THAT(asked, ElementsAre("A", "B", "A", "B"));
}

TEST(Engine, FrameworkErrorsReachTheModulesHandlerWhileItRuns) {
    auto engine = engine::Engine::create(testProject());
    auto controller = engine::ViewController::create(10, 10, engine, makeFakeView);
    Recorder started, errors;
    controller->engine()->messenger().setMethodHandler("test/started", started.handler());
    controller->engine()->messenger().setMethodHandler("test/error", errors.handler());
    // The module sets its error handler before it sends this report, so once the report is here,
    // errors can reach it.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !started.calls.empty(); }));

    engine::reportFrameworkError(std::make_exception_ptr(std::runtime_error("while building")));
    // No loop turn is needed in between: the module rethrows the error, takes its text and sends
    // it on before the report call returns.
    ASSERT_EQ(errors.calls.size(), 1u);
    EXPECT_EQ(errors.calls.front(), ui::Value("while building"));

    // Destroys the engine along with the controller, so the handler the module installed must not
    // be called any more.
    controller.reset();
    // With the module gone the error is only logged.
    engine::reportFrameworkError(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_EQ(errors.calls.size(), 1u);
}

TEST(Engine, ReloadingFontsMakesTheViewsWidgetsSeeAFontChange) {
    // Counts the font change events that Qt delivers to an ordinary child widget, and passes every
    // event on so that the default handling still happens.
    struct Watcher : QWidget {
        using QWidget::QWidget;
        int changes = 0;
        void changeEvent(QEvent* e) override {
            if (e->type() == QEvent::FontChange) ++changes;
            QWidget::changeEvent(e);
        }
    };
    auto engine = engine::Engine::create(testProject());
    auto controller = engine::ViewController::create(10, 10, engine, makeFakeView);
    // The view is its parent and deletes it, so there is no delete here.
    auto* child = new Watcher(controller->view()->nativeWindow());
    controller->engine()->reloadSystemFonts();
    EXPECT_EQ(child->changes, 1);
}

}  // namespace
