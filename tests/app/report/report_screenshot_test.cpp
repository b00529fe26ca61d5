// The report pages against the sample service, on the Qt renderer, rendered to PNG files a
// reviewer can open: the list, the editor with a report written and with one that cannot be handed
// in, and the view with and without the teacher's response and of a report written in the editor.

#include "common/data_access/webApi/vudo_zav_services.h"
#include "page_test.h"
#include "pages/report/create/action.h"
#include "pages/report/create/state.h"
#include "pages/report/list/state.h"
#include "pages/report/view/state.h"
#include "platform/richtext/content_text.h"
#include "platform/richtext/delta.h"
#include "sample_service.h"
#include "ui/qt/layers.h"
#include "ui/qt/root_view.h"
#include "screenshots.h"
#include "source_tree.h"

#include <QApplication>
#include <QDir>

#include <iostream>

namespace {

using testing_support::runTask;
using testing_support::waitUntil;

using testing_support::screenshotPath;

class ReportScreens : public page_test::PageTest {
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
        root.flush();
        QApplication::processEvents();
        root.flush();
        const QString path = screenshotPath(name);
        ASSERT_TRUE(root.renderImage().save(path));
        std::cout << "screenshot: " << path.toStdString() << "\n";
    }

    std::unique_ptr<sample_service::SampleService> sample;
};

TEST_F(ReportScreens, TheSampleStudentsReports) {
    const std::optional<UserInfo> user = runTask(VudoZavServices::login("20260001", "sample-pass")).user;
    ASSERT_TRUE(user && user->accessToken);
    signIn(user->toJson());

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    root.resize(1280, 720);
    ui::Application app = createApp();
    app.home = [this] { return routes->buildPage("report_list_page"); };
    root.runApp(std::move(app));
    root.show();
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportListState>(root);
        return state && state->reportItems;
    }));
    ASSERT_EQ(shown<ReportListState>(root)->reportItems->size(), 3u);
    render(root, "report_list_page.png");

    [[maybe_unused]] QCoro::Task<ui::Value> view = root.navigator().pushNamed("report_view_page", {{"id", 201}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportViewState>(root);
        return state && state->report;
    }));
    render(root, "report_view_page.png");
    root.navigator().pop();

    [[maybe_unused]] QCoro::Task<ui::Value> unanswered = root.navigator().pushNamed("report_view_page", {{"id", 202}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportViewState>(root);
        return state && state->report;
    }));
    render(root, "report_view_without_response.png");
    root.navigator().pop();

    [[maybe_unused]] QCoro::Task<ui::Value> editor = root.navigator().pushNamed("report_create_page", {{"id", 204}});
    std::shared_ptr<ReportCreateState> create;
    ASSERT_TRUE(waitUntil([&] {
        create = shown<ReportCreateState>(root);
        return create && create->editorReady;
    }));
    render(root, "report_create_page.png");
    platform::richtext::Document written;
    written.append("读感应篇的体会", {{"bold", true}});
    written.endLine({{"header", 2}});
    written.append("每日反省，改过迁善。");
    written.endLine();
    create->controller->setDocument(written);
    render(root, "report_create_written.png");

    // A picture whose address is no web address cannot be handed in: the editor says so.
    platform::richtext::Document refused = written;
    refused.appendEmbed({"image", "foto.png"});
    refused.endLine();
    create->controller->setDocument(refused);
    dynamic_cast<fw::PageInstance*>(root.topPage())->dispatch(ReportCreateActionCreator::onSubmit());
    ASSERT_TRUE(waitUntil([&] { return root.overlayLayer().kind() == ui::qt::OverlayLayer::Kind::error; }));
    EXPECT_EQ(root.overlayLayer().text(), "内容中有无法保存的格式或地址，请修改后再提交");
    render(root, "report_create_refused.png");
    root.navigator().pop();

    // A report written in the editor, handed in, and read back: a link, a picture, several lines.
    platform::richtext::Document report;
    report.append("读感应篇的体会");
    report.endLine();
    report.append("每日反省，改过迁善；详见");
    report.append("学院网站", {{"link", "https://example.org/site/introduction"}});
    report.append("。");
    report.endLine();
    report.appendEmbed({"image", testing_support::drawnPictureAddress()});
    report.endLine();
    report.append("最后一行。");
    report.endLine();
    const auto content = platform::richtext::contentFromDelta(report.toJsonText());
    ASSERT_TRUE(content.ok()) << content.error;
    const Result handedIn = runTask(
        VudoZavServices::reportSubmit(QString::fromStdString(*user->accessToken), 204,
                                      VudoZavServices::Json{{"content", *content.text}, {"id", 204}}));
    ASSERT_TRUE(handedIn.success);
    [[maybe_unused]] QCoro::Task<ui::Value> written204 = root.navigator().pushNamed("report_view_page", {{"id", 204}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportViewState>(root);
        return state && state->report && state->report->content == *content.text;
    }));
    render(root, "report_view_written.png");
}

}  // namespace
