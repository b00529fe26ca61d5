// The web view on Qt WebEngine, under the offscreen platform: pages of the sample service, moved
// through with real clicks (the history skips navigations that scripts start), the navigation
// rule, pop-ups, denied permissions, console messages and the right click.

#include "platform/webview/qt/web_view.h"
#include "run_task.h"
#include "sample_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <optional>

using testing_support::waitUntil;

// Chromium, built without the sanitizers, deletes some of its objects through a base of another
// size; that check reports only its code, so it is off for the binaries that load it.
#ifdef COLLEGE_ASAN_OPTIONS
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:" COLLEGE_ASAN_OPTIONS;
}
#endif

namespace {

using loopback_http::Request;
using loopback_http::Response;

Response page(const QByteArray& body) {
    return Response::withContentType(
        "text/html; charset=utf-8",
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>");
}

class WebEngineViewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Chromium's sandbox cannot start as root; only then is it turned off.
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // A camera and a microphone for the permission test, which this machine may lack.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--use-fake-device-for-media-stream");
        platform::webview::setEngineDirectory(COLLEGE_WEBVIEW_ENGINE_DIR);
    }

    void SetUp() override {
        ASSERT_TRUE(server.listen());
        service.emplace(sample_service::Options{server.baseUrl(false), {}});
        service->install(server);
        server.route("GET", "/fixture/links", [](const Request&) {
            return page(
                "<p><a id=\"file\" href=\"file:///etc/hostname\">file</a></p>"
                "<p><a id=\"tel\" href=\"tel:+861012345678\">tel</a></p>"
                "<p><a id=\"page\" href=\"/site/webSearch/text/1\">page</a></p>"
                "<p><button id=\"popup\" "
                "onclick=\"window.open('/site/webSearch/text/2')\">pop-up</button></p>");
        });
        server.route("GET", "/fixture/permissions", [](const Request&) {
            return page(
                "<script>"
                "navigator.geolocation.getCurrentPosition(() => console.log('geolocation granted'),"
                "  e => console.log('geolocation refused ' + e.code));"
                "Notification.requestPermission().then(p => console.log('notifications ' + p));"
                "navigator.mediaDevices.getUserMedia({video: true, audio: true})"
                "  .then(() => console.log('camera granted'), e => console.log('camera refused ' + e.name));"
                "</script>");
        });
        server.route("GET", "/fixture/context", [](const Request&) {
            return page(
                "<p id=\"text\">净土大经科注</p>"
                "<script>document.addEventListener('contextmenu', () => console.log('context menu'));</script>");
        });
        window.resize(480, 640);
        window.show();
    }

    void TearDown() override {
        delete view;  // the View goes with its widget
        view = nullptr;
    }

    platform::webview::View* create(platform::webview::ViewCallbacks callbacks = {}) {
        platform::webview::View* v = platform::webview::createView(&window, {}, std::move(callbacks));
        if (!v) return nullptr;
        view = v->widget();
        view->resize(window.size());
        view->show();
        return v;
    }

    QWebEngineView* engineView() { return view->findChild<QWebEngineView*>(); }

    QString url(const QString& path) const { return server.baseUrl(false) + path; }

    // Loads `address` and waits until the page has finished loading.
    bool loadAndWait(const std::function<void()>& start, const QString& expectedUrl) {
        QWebEnginePage* p = engineView()->page();
        bool finished = false;
        auto c = QObject::connect(p, &QWebEnginePage::loadFinished, [&](bool) {
            if (p->url().toString() == expectedUrl) finished = true;
        });
        start();
        const bool ok = waitUntil([&] { return finished; }, std::chrono::seconds(30));
        QObject::disconnect(c);
        return ok;
    }

    // The centre of the element with `id` in the view's coordinates.
    std::optional<QPoint> centreOf(const QString& id) {
        std::optional<QPoint> point;
        bool done = false;
        engineView()->page()->runJavaScript(
            QStringLiteral(
                "(() => { const e = document.getElementById('%1'); if (!e) return null;"
                " const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                .arg(id),
            [&](const QVariant& v) {
                const QVariantList xy = v.toList();
                if (xy.size() == 2) point = QPoint(int(xy[0].toDouble()), int(xy[1].toDouble()));
                done = true;
            });
        waitUntil([&] { return done; });
        return point;
    }

    // A real click, on the widget that receives the view's input.
    void click(const QString& id, Qt::MouseButton button = Qt::LeftButton) {
        const auto at = centreOf(id);
        ASSERT_TRUE(at) << id.toStdString();
        QWidget* target = engineView();
        while (target->focusProxy()) target = target->focusProxy();
        QTest::mouseClick(target, button, {}, *at);
    }

    // Clicks the link with `id` and waits until the page it leads to has loaded. On a loaded
    // machine a click can reach the page before it takes input and be lost: while the view still
    // shows the page with the link, the click is made again.
    bool clickAndWait(const QString& id, const QString& expectedUrl) {
        QWebEnginePage* p = engineView()->page();
        const QUrl from = p->url();
        bool finished = false;
        auto c = QObject::connect(p, &QWebEnginePage::loadFinished, [&](bool) {
            if (p->url().toString() == expectedUrl) finished = true;
        });
        for (int attempt = 0; attempt < 6 && !finished; ++attempt) {
            if (p->url() == from) click(id);
            waitUntil([&] { return finished; }, std::chrono::seconds(5));
        }
        QObject::disconnect(c);
        return finished;
    }

    loopback_http::Server server;
    std::optional<sample_service::SampleService> service;
    QWidget window;
    QPointer<QWidget> view;
};

TEST_F(WebEngineViewTest, LoadsASamplePageAndMovesThroughItsHistory) {
    platform::webview::View* v = create();
    ASSERT_NE(v, nullptr);
    const QString start = url("/site/webSearch");
    ASSERT_TRUE(loadAndWait([&] { v->load(start.toStdString()); }, start));
    EXPECT_FALSE(v->canGoBack());
    v->goBack();  // nothing to go back to
    EXPECT_EQ(v->url(), start.toStdString());

    ASSERT_TRUE(clickAndWait("text-2", url("/site/webSearch/text/2")));
    EXPECT_TRUE(v->canGoBack());
    EXPECT_EQ(engineView()->page()->title(), "图文检索");

    ASSERT_TRUE(loadAndWait([&] { v->goBack(); }, start));
    EXPECT_TRUE(v->canGoForward());
    ASSERT_TRUE(loadAndWait([&] { v->goForward(); }, url("/site/webSearch/text/2")));
    EXPECT_FALSE(v->canGoForward());

    const auto fetched = [&] {
        int n = 0;
        for (const Request& r : server.requests()) n += r.path() == "/site/webSearch/text/2";
        return n;
    };
    const int before = fetched();
    ASSERT_TRUE(loadAndWait([&] { v->reload(); }, url("/site/webSearch/text/2")));
    EXPECT_EQ(fetched(), before + 1);
    EXPECT_EQ(v->url(), url("/site/webSearch/text/2").toStdString());
}

// Stands in for the system's handlers of the outside schemes, which the view must never reach.
class SystemHandler : public QObject {
    Q_OBJECT
  public:
    std::vector<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(WebEngineViewTest, PutsEveryTopLevelNavigationToThePageAndLoadsOnlyWebPages) {
    SystemHandler system;
    for (const char* scheme : {"mailto", "tel", "file"})
        QDesktopServices::setUrlHandler(scheme, &system, "open");
    std::vector<std::string> asked;
    bool allow = true;
    platform::webview::ViewCallbacks callbacks;
    callbacks.navigation = [&](const std::string& address) {
        asked.push_back(address);
        return allow;
    };
    platform::webview::View* v = create(callbacks);
    const QString start = url("/site/webSearch");
    ASSERT_TRUE(loadAndWait([&] { v->load(start.toStdString()); }, start));
    EXPECT_EQ(asked, std::vector<std::string>{start.toStdString()});

    // Outside schemes are offered, and not loaded even though the page allows them.
    click("mail");
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 2; }));
    EXPECT_EQ(asked.back(), "mailto:office@college.example");

    // The page may cancel a web page.
    allow = false;
    click("text-1");
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 3; }));
    EXPECT_EQ(asked.back(), url("/site/webSearch/text/1").toStdString());
    QTest::qWait(300);
    EXPECT_EQ(v->url(), start.toStdString());
    EXPECT_FALSE(v->canGoBack());

    // file: is refused without asking.
    allow = true;
    ASSERT_TRUE(loadAndWait([&] { v->load(url("/fixture/links").toStdString()); }, url("/fixture/links")));
    const std::size_t seen = asked.size();
    click("file");
    click("tel");
    ASSERT_TRUE(waitUntil([&] { return asked.size() == seen + 1; }));
    EXPECT_EQ(asked.back(), "tel:+861012345678");
    QTest::qWait(300);
    EXPECT_EQ(v->url(), url("/fixture/links").toStdString());
    // A file: address from the code that made the view is refused too.
    v->load("file:///etc/hostname");
    QTest::qWait(300);
    EXPECT_EQ(v->url(), url("/fixture/links").toStdString());
    EXPECT_TRUE(system.opened.empty());
    for (const char* scheme : {"mailto", "tel", "file"}) QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(WebEngineViewTest, OpensPopUpsInTheSameView) {
    platform::webview::View* v = create();
    const QString start = url("/site/webSearch");
    ASSERT_TRUE(loadAndWait([&] { v->load(start.toStdString()); }, start));
    ASSERT_TRUE(clickAndWait("new-window", url("/site/webSearch/text/3")));
    EXPECT_TRUE(v->canGoBack());

    ASSERT_TRUE(loadAndWait([&] { v->load(url("/fixture/links").toStdString()); }, url("/fixture/links")));
    ASSERT_TRUE(clickAndWait("popup", url("/site/webSearch/text/2")));
    EXPECT_EQ(window.findChildren<QWebEngineView*>().size(), 1);
}

TEST_F(WebEngineViewTest, DeniesDevicePermissionsAndPassesConsoleMessagesOn) {
    std::vector<std::string> console;
    platform::webview::ViewCallbacks callbacks;
    callbacks.consoleMessage = [&](const std::string& message) { console.push_back(message); };
    platform::webview::View* v = create(callbacks);
    v->load(url("/fixture/permissions").toStdString());
    ASSERT_TRUE(waitUntil([&] { return console.size() == 3; }, std::chrono::seconds(30)));
    std::sort(console.begin(), console.end());
    EXPECT_EQ(console, (std::vector<std::string>{"camera refused NotAllowedError", "geolocation refused 1",
                                                 "notifications denied"}));
}

// The engine's own menu (in English, with a "Save page" that did nothing and a "View page source"
// that replaced the page) is not offered: a right click reaches the page and opens nothing.
TEST_F(WebEngineViewTest, ARightClickReachesThePageButOpensNoMenu) {
    std::vector<std::string> console;
    platform::webview::ViewCallbacks callbacks;
    callbacks.consoleMessage = [&](const std::string& message) { console.push_back(message); };
    platform::webview::View* v = create(callbacks);
    const QString address = url("/fixture/context");
    ASSERT_TRUE(loadAndWait([&] { v->load(address.toStdString()); }, address));

    const auto menuShown = [&] {
        return QApplication::activePopupWidget() != nullptr || !window.findChildren<QMenu*>().isEmpty();
    };
    // On a loaded machine the first click can come before the page takes input.
    for (int attempt = 0; attempt < 6 && console.empty(); ++attempt) {
        click("text", Qt::RightButton);
        waitUntil([&] { return !console.empty(); }, std::chrono::seconds(5));
    }
    ASSERT_FALSE(console.empty()) << "the right click never reached the page";
    EXPECT_EQ(console.front(), "context menu");
    // The engine asks for its menu right after the page has had the click.
    EXPECT_FALSE(waitUntil(menuShown, std::chrono::milliseconds(1500)));
    EXPECT_EQ(v->url(), address.toStdString());
}

}  // namespace

#include "web_engine_view_test.moc"
