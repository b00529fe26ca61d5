#include "host/qt/qt_window_system.h"
#include "fakes.h"
#include "host/host_window.h"
#include "run_task.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>

namespace host_test {
namespace {

// The fake engine with a real widget as its view.
class WidgetEngine final : public FakeEngine {
  public:
    using FakeEngine::FakeEngine;
    NativeView viewNativeWindow(ViewId) override { return QtWindowSystem::viewOf(view); }
    QPointer<QWidget> view = new QWidget();
};

TEST(QtWindowSystem, TheMainWindowOnQtFollowsTheHostsHandlingFromStartToClose) {
    Journal journal;
    WidgetEngine engine(journal);
    QtWindowSystem windows;
    std::ostringstream errors;
    const std::array<NativePlugin, 0> noPlugins{};
    auto window = std::make_unique<HostWindow>(windows, engine, make_project("data"), noPlugins, errors);
    window->set_minimum_size({960, 600});
    ASSERT_TRUE(window->create_window("tarvocollegewindows", {10, 10}, {1280, 720}));
    window->end_loop_on_close(true);

    QPointer<QWidget> frame = engine.view->window();
    ASSERT_NE(frame.data(), engine.view.data()) << "the view was not embedded";
    EXPECT_EQ(frame->windowTitle(), "tarvocollegewindows");
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 1280, 720));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(journal.has("createViewController 1280x720"));
    EXPECT_EQ(engine.view->geometry(), QRect(0, 0, 1280, 720));

    // The view follows every resize of the window, down to the window's smallest size.
    EXPECT_EQ(frame->minimumSize(), QSize(960, 600));
    frame->resize(1000, 650);
    EXPECT_EQ(engine.view->geometry(), QRect(0, 0, 1000, 650));
    EXPECT_TRUE(journal.has("engine sees size " +
                            std::to_string(static_cast<std::uintptr_t>(window->window_handle()))));
    frame->resize(800, 500);
    EXPECT_EQ(engine.view->geometry(), QRect(0, 0, 960, 600));

    // Closing goes through the host: the controller is released and the loop is told to end.
    frame->close();
    EXPECT_TRUE(journal.has("destroyViewController"));
    EXPECT_EQ(window->window_handle(), WindowId::none);
    EXPECT_EQ(windows.runMessageLoop(), LoopEnd::quit);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.isNull();
    }));
    window.reset();
    delete engine.view.data();
}

}  // namespace
}  // namespace host_test
