// The forum pages against the sample service, on the Qt renderer, rendered to PNG files a reviewer
// can open: the board list, a post with its replies and with a reply written in the editor, the own
// posts and the post editor. (The reply editor is seen in the forum journey, on a real display.)

#include "common/data_access/webApi/vudo_zav_services.h"
#include "page_test.h"
#include "pages/discuss/create/state.h"
#include "pages/discuss/main/state.h"
#include "pages/discuss/mine/state.h"
#include "pages/discuss/view/state.h"
#include "platform/richtext/content_text.h"
#include "platform/richtext/delta.h"
#include "sample_service.h"
#include "ui/qt/root_view.h"
#include "ui/qt/virtual_list.h"
#include "screenshots.h"
#include "source_tree.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>

#include <iostream>

namespace {

using testing_support::runTask;
using testing_support::waitUntil;

using testing_support::screenshotPath;

class ForumScreens : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        sample = std::make_unique<sample_service::SampleService>(sample_service::Options{server.baseUrl(), {}});
        sample->install(server);
        platform::Settings settings = settingsFor(server.baseUrl());
        settings.serviceBaseUrl = sample->roots().college;
        platform::setSettings(settings);
        WebApi::_resetForTests();
    }

    template <typename S>
    std::shared_ptr<S> shown(ui::qt::RootView& root) {
        auto* page = dynamic_cast<fw::PageInstance*>(root.topPage());
        return page ? page->state<S>() : nullptr;
    }

    void render(ui::qt::RootView& root, const char* name) {
        for (int i = 0; i < 3; ++i) {
            root.flush();
            QApplication::processEvents();
        }
        const QString path = screenshotPath(name);
        ASSERT_TRUE(root.renderImage().save(path));
        std::cout << "screenshot: " << path.toStdString() << "\n";
    }

    std::unique_ptr<sample_service::SampleService> sample;
};

TEST_F(ForumScreens, TheSampleForum) {
    const std::optional<UserInfo> user = runTask(VudoZavServices::login("20260001", "sample-pass")).user;
    ASSERT_TRUE(user && user->accessToken);
    signIn(user->toJson());

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    root.resize(1280, 720);
    ui::Application app = createApp();
    app.home = [this] { return routes->buildPage("discuss_index_page"); };
    root.runApp(std::move(app));
    root.show();
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussIndexState>(root);
        return state && state->list.size() == 10;
    }));
    render(root, "discuss_index_page.png");

    [[maybe_unused]] QCoro::Task<ui::Value> view = root.navigator().pushNamed("discuss_view_page", {{"id", 1}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussViewState>(root);
        return state && state->replyItems.size() == 3;
    }));
    render(root, "discuss_view_page.png");
    root.navigator().pop();

    // A reply written in the editor with a link, a picture and several lines, read back.
    platform::richtext::Document written;
    written.append("同感。");
    written.endLine();
    written.append("老师的讲记见");
    written.append("学院网站", {{"link", "https://example.org/site/introduction"}});
    written.append("，摘录如下：");
    written.endLine();
    written.appendEmbed({"image", testing_support::drawnPictureAddress()});
    written.endLine();
    written.append("守时守信，也是持戒。");
    written.endLine();
    const auto content = platform::richtext::contentFromDelta(written.toJsonText());
    ASSERT_TRUE(content.ok()) << content.error;
    const Result sent =
        runTask(VudoZavServices::replySubmit(QString::fromStdString(*user->accessToken),
                                             VudoZavServices::Json{{"content", *content.text}, {"post", 1}}));
    ASSERT_TRUE(sent.success);
    [[maybe_unused]] QCoro::Task<ui::Value> again = root.navigator().pushNamed("discuss_view_page", {{"id", 1}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussViewState>(root);
        return state && state->replyItems.size() == 4;
    }));
    render(root, "discuss_view_written.png");
    // Its end, where the new reply is.
    QScrollBar* bar = root.findChild<ui::qt::VirtualList*>()->verticalScrollBar();
    bar->setValue(bar->maximum());
    render(root, "discuss_view_written_end.png");

    [[maybe_unused]] QCoro::Task<ui::Value> mine = root.navigator().pushNamed("discuss_mine_page");
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussMineState>(root);
        return state && !state->list.empty();
    }));
    render(root, "discuss_mine_page.png");
    root.navigator().pop();

    [[maybe_unused]] QCoro::Task<ui::Value> create = root.navigator().pushNamed("discuss_create_page", {{"id", 6}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussCreateState>(root);
        return state && !state->titleController->text().empty();
    }));
    render(root, "discuss_create_page.png");
}

}  // namespace
