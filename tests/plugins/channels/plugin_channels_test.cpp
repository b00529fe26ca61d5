/*
 * Checks the URL-launcher and window-control plugins by what they answer and by what they do. Each
 * test lets a plugin register on a TestRegistrar, then calls its channel through that registrar's
 * messenger, with runTask turning the asynchronous reply into a value. Addresses handed to the
 * desktop are recorded by SystemHandler and close requests are counted by Window, so a reply can
 * be compared with its side effect.
 */
#include "engine/channels/plugin_registrar.h"
#include "engine/channels/url_launcher_channel.h"
#include "engine/channels/window_control_channel.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/window_control/window_control_plugin.h"
#include "run_task.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using engine::channels::MethodResult;
namespace url_channel = engine::channels::url_launcher;
namespace window_channel = engine::channels::window_control;

class TestRegistrar final : public engine::PluginRegistrar {
  public:
    explicit TestRegistrar(QWidget* view = nullptr) : view_(view) {}
    const std::string& name() const override { return name_; }
    engine::channels::Messenger& messenger() override { return messenger_; }
    QWidget* view() const override { return view_; }
    void addWindowMessageDelegate(engine::WindowMessageDelegate) override {}

  private:
    std::string name_ = "Test";
    engine::channels::Messenger messenger_;
    // Does not own the widget; it turns null when the widget is destroyed, so view() cannot return
    // a dangling pointer.
    QPointer<QWidget> view_;
};

// Takes the place of the system's browser and mail program for the schemes it is set for.
class SystemHandler : public QObject {
    Q_OBJECT
  public:
    SystemHandler() {
        // Qt finds the slot by its name, so "open" must stay a slot taking a QUrl in a Q_OBJECT
        // class.
        for (const char* scheme : schemes) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~SystemHandler() override {
        // Handlers are set for the whole process and would otherwise go on taking these schemes in
        // later tests.
        for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;
  public slots:
    void open(const QUrl& url) { opened << url.toString(); }

  private:
    // Includes schemes the plugin must refuse, so that a wrong launch is recorded here and not
    // carried out by the desktop.
    static constexpr const char* schemes[] = {"http", "https", "mailto", "file", "javascript", "ftp", "smb"};
};

TEST(UrlLauncherPlugin, OpensOnlyWebAndMailAddressesWithTheSystemsHandler) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://college.example/introduction", true},
        {"http://college.example/blog/?a=1&b=two%20words", true},
        {"mailto:office@college.example", true},
        {"HTTPS://COLLEGE.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://college.example/file", false},
        {"smb://server/share", false},
        {"https://", false},
        {"no address at all", false},
    };
    SystemHandler system;
    TestRegistrar registrar;
    UrlLauncherPluginRegister(&registrar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // One handler serves all cases, so the previous case's address has to go first.
        system.opened.clear();
        EXPECT_EQ(testing_support::runTask(url_channel::canLaunch(&registrar.messenger(), c.url)), c.opens);
        EXPECT_TRUE(system.opened.isEmpty()) << "asking must not open";
        EXPECT_EQ(testing_support::runTask(url_channel::launch(&registrar.messenger(), c.url)), c.opens);
        // The handler gets the address itself, whole.
        EXPECT_EQ(system.opened,
                  c.opens ? QStringList{QUrl(QString::fromStdString(c.url)).toString()} : QStringList{});
    }
}

TEST(UrlLauncherPlugin, AnswersBadCallsWithoutOpening) {
    SystemHandler system;
    TestRegistrar registrar;
    UrlLauncherPluginRegister(&registrar);
    auto& messenger = registrar.messenger();
    const MethodResult noUrl =
        testing_support::runTask(messenger.invokeMethod(url_channel::channel, "launch"));
    EXPECT_EQ(noUrl.kind, MethodResult::Kind::error);
    const MethodResult wrongType = testing_support::runTask(
        messenger.invokeMethod(url_channel::channel, "launch", ui::ValueMap{{"url", 5}}));
    EXPECT_EQ(wrongType.kind, MethodResult::Kind::error);
    // The arguments are valid, so only the method name can cause the refusal.
    const MethodResult unknown = testing_support::runTask(
        messenger.invokeMethod(url_channel::channel, "share", url_channel::arguments("https://a.example/")));
    EXPECT_EQ(unknown.kind, MethodResult::Kind::notImplemented);
    EXPECT_TRUE(system.opened.isEmpty());
}

// Ignoring the event keeps the window open, so the channel can still be called after the close
// request.
class Window : public QWidget {
  public:
    int closeRequests = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        event->ignore();
    }
};

TEST(WindowControlPlugin, ClosesTheViewsWindowOnlyAfterTheReply) {
    Window window;
    // The plugin is given the child, yet the close has to arrive at the window around it.
    auto* view = new QWidget(&window);
    TestRegistrar registrar(view);
    WindowControlPluginRegister(&registrar);

    // The close would destroy the engine that carries the reply: it waits for the next loop turn.
    auto reply = registrar.messenger().invokeMethod(window_channel::channel, window_channel::closeMethod);
    // Still zero after the call: a close made directly inside invokeMethod would show here.
    EXPECT_EQ(window.closeRequests, 0);
    EXPECT_TRUE(testing_support::runTask(std::move(reply)).ok());
    ASSERT_TRUE(testing_support::waitUntil([&] { return window.closeRequests == 1; }));

    const MethodResult unknown =
        testing_support::runTask(registrar.messenger().invokeMethod(window_channel::channel, "fullScreen"));
    EXPECT_EQ(unknown.kind, MethodResult::Kind::notImplemented);
}

TEST(WindowControlPlugin, WithoutAViewTheRequestFails) {
    TestRegistrar registrar;
    WindowControlPluginRegister(&registrar);
    EXPECT_FALSE(testing_support::runTask(window_channel::close(&registrar.messenger())));
}

}  // namespace

#include "plugin_channels_test.moc"
