// The web view and progress circle kinds in the Qt renderer. The web engine is loaded only when the
// first web view is mounted; each test runs in a process of its own under CTest.

#include "platform/webview/qt/web_view.h"
#include "loopback_http/server.h"
#include "run_task.h"
#include "screenshots.h"
#include "ui/core/content.h"
#include "ui/core/layout.h"
#include "ui/core/progress.h"
#include "ui/core/web_view.h"
#include "ui/qt/element_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <unistd.h>

using testing_support::waitUntil;

// Chromium, built without the sanitizers, deletes some of its objects through a base of another
// size; that check reports only its code, so it is off for the binaries that load it.
#ifdef COLLEGE_ASAN_OPTIONS
extern "C" const char* __asan_default_options() {
    // The two literals are joined at compile time, so the macro must expand to a string literal.
    // The sanitizer reads this hook as it starts, before main runs.
    return "new_delete_type_mismatch=0:" COLLEGE_ASAN_OPTIONS;
}
#endif

namespace {

// Looks for the engine's library in the list of files the kernel has mapped into this process,
// which is independent of what the platform layer says about itself. A list that cannot be opened
// counts as not mapped.
bool webEngineMapped() {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6WebEngineCore");
}

struct WebViewKind : ::testing::Test {
    // Chromium refuses to start as root with its sandbox on. The variable has to be set before the
    // engine starts, so it is done ahead of the first test, and other users keep the sandbox.
    static void SetUpTestSuite() {
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    void SetUp() override {
        // A failed assertion here ends the set-up and skips the test body, so no test waits for a
        // page from a server that is not listening.
        ASSERT_TRUE(server.listen());
        // The answer repeats the requested path, so any address a test makes up has a page behind
        // it.
        server.setHandler([](const loopback_http::Request& r) {
            return loopback_http::Response::withContentType(
                "text/html; charset=utf-8", "<!DOCTYPE html><title>t</title><p>" + r.path() + "</p>");
        });
        view.resize(400, 300);
        view.show();
    }
    std::string url(const char* path) const { return server.url(path).toString().toStdString(); }

    // Declared before the view, and so destroyed after it: the view goes while its server is still
    // there.
    loopback_http::Server server;
    ui::qt::ElementView view;
};

TEST_F(WebViewKind, LoadsTheWebEngineWithTheFirstViewAndHandsOutAController) {
    // A loaded engine stays in the process, so the "not yet loaded" half can be checked only when
    // no earlier test has mounted a web view.
    if (platform::webview::engineLoaded())
        GTEST_SKIP() << "an earlier test in this process loaded the engine";
    view.setElement(ui::Column({ui::Text("no web view yet")}));
    QApplication::processEvents();
    // Mounting ordinary elements must not bring the engine in.
    EXPECT_FALSE(webEngineMapped());

    std::shared_ptr<ui::WebViewController> controller;
    std::vector<std::string> asked;
    view.setElement(ui::Column({ui::Expanded(ui::WebView({
        .key = "web",
        .initialUrl = url("/first"),
        .settings = {.useNavigationCallback = true},
        .onCreated = [&](std::shared_ptr<ui::WebViewController> c) { controller = std::move(c); },
        .onNavigation =
            [&](const std::string& address) {
                asked.push_back(address);
                return ui::NavigationAction::allow;
            },
    }))}));
    // No events are processed between setElement and these checks, so the engine must be loaded
    // during the mount itself and not at some later turn of the event loop.
    EXPECT_TRUE(platform::webview::engineLoaded());
    EXPECT_TRUE(webEngineMapped());
    // The controller is tested for null first, because the wait may begin before it has been
    // handed out. The long limit leaves time for the engine's first start.
    ASSERT_TRUE(waitUntil([&] { return controller && controller->url() == url("/first"); },
                          std::chrono::seconds(30)));
    // The initial address goes through the callback as well, and exactly once.
    EXPECT_EQ(asked, std::vector<std::string>{url("/first")});
}

TEST_F(WebViewKind, AsksTheNewestBuildsCallbackAndDropsTheControllerWithTheView) {
    std::shared_ptr<ui::WebViewController> controller;
    std::vector<std::string> asked;
    // The tag and the answer are captured by value because the callback is called long after build
    // has returned. The tag in the log tells which build's callback was asked.
    const auto build = [&](std::string tag, ui::NavigationAction answer) {
        return ui::WebView({
            .key = "web",
            .initialUrl = url("/start"),
            .settings = {.useNavigationCallback = true},
            .onCreated = [&](std::shared_ptr<ui::WebViewController> c) { controller = std::move(c); },
            .onNavigation =
                [&asked, tag, answer](const std::string& address) {
                    asked.push_back(tag + " " + address);
                    return answer;
                },
        });
    };
    view.setElement(build("first", ui::NavigationAction::allow));
    ASSERT_TRUE(waitUntil([&] { return controller && controller->url() == url("/start"); },
                          std::chrono::seconds(30)));
    // Kept to compare by identity: an equal pointer after the rebuild means that the widget, and
    // the page in it, were not made anew.
    QWidget* shown = view.rootWidget();

    // A rebuild keeps the view and its page; the newest callback decides, and it cancels.
    view.setElement(build("second", ui::NavigationAction::cancel));
    EXPECT_EQ(view.rootWidget(), shown);
    // A reload asks again, so the log grows from one entry to two. The second entry must carry the
    // new tag although the page was loaded under the first build.
    controller->reload();
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 2; }));
    EXPECT_EQ(asked.back(), "second " + url("/start"));

    // The test still holds the controller after its view has gone. It must then report an empty
    // address, and its calls must do nothing, which the unchanged count of two confirms.
    view.setElement(ui::Text("gone"));
    EXPECT_EQ(controller->url(), "");
    controller->goBack();
    controller->goForward();
    controller->reload();
    QApplication::processEvents();
    EXPECT_EQ(asked.size(), 2u);
}

TEST(ProgressCircleKind, FillsClockwiseFromTheTop) {
    const auto render = [](double value, const QString& name) {
        ui::qt::ElementView view;
        view.resize(220, 220);
        // A 200 pixel box centred in 220 leaves 10 pixels on each side, which puts the centre at
        // 110. The 10 pixel stroke then covers the radii from 90 to 100.
        view.setElement(ui::Align(ui::Alignment::center,
                                  ui::SizedBox(200, 200,
                                               ui::ProgressCircle({.value = value,
                                                                   .strokeWidth = 10,
                                                                   .color = ui::colors::red,
                                                                   .trackColor = ui::colors::lightGrey}))));
        view.show();
        QApplication::processEvents();
        QImage image = view.grab().toImage();
        image.save(testing_support::screenshotPath(name));
        return image;
    };
    // Points on the ring (radius 95 around the centre at 110, 110) at 45 and 225 degrees clockwise
    // from the top, and the centre.
    const QPoint topRight(110 + 67, 110 - 67), bottomLeft(110 - 67, 110 + 67), centre(110, 110);
    // fromRgba takes the alpha from the number too, so the comparison with a drawn pixel covers
    // all four channels.
    const QColor red = QColor::fromRgba(ui::colors::red), grey = QColor::fromRgba(ui::colors::lightGrey);

    const QImage empty = render(0, "progress_circle_empty.png");
    EXPECT_EQ(empty.pixelColor(topRight), grey);
    EXPECT_EQ(empty.pixelColor(bottomLeft), grey);
    // The track is a ring and not a disc, so the middle keeps the background.
    EXPECT_NE(empty.pixelColor(centre), grey);

    // A quarter ends at 90 degrees, past the point at 45 and short of the one at 225. A fill
    // running the other way from the top would leave the first point grey.
    const QImage quarter = render(0.25, "progress_circle_quarter.png");
    EXPECT_EQ(quarter.pixelColor(topRight), red);
    EXPECT_EQ(quarter.pixelColor(bottomLeft), grey);

    // A value above 1 is accepted and leaves no grey at either point.
    const QImage beyond = render(1.7, "progress_circle_full.png");
    EXPECT_EQ(beyond.pixelColor(topRight), red);
    EXPECT_EQ(beyond.pixelColor(bottomLeft), red);
}

}  // namespace
