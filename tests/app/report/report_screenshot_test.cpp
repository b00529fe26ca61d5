// The report pages on the Qt renderer, rendered to PNG files a reviewer can open, each with what it
// is there to show: against the sample service the list, the editor with a report written and with
// one that cannot be handed in, and the view with and without the teacher's response and of a
// report written in the editor; and a response written in the client's markup, read as the report.

#include "common/data_access/webApi/vudo_zav_services.h"
#include "page_screen.h"
#include "page_test.h"
#include "pages/report/create/action.h"
#include "pages/report/create/state.h"
#include "pages/report/list/state.h"
#include "pages/report/view/state.h"
#include "platform/html/html_view.h"
#include "platform/richtext/content_html.h"
#include "platform/richtext/content_text.h"
#include "platform/richtext/delta.h"
#include "sample_service.h"
#include "screen_checks.h"
#include "screenshots.h"
#include "source_tree.h"
#include "ui/qt/layers.h"
#include "ui/qt/root_view.h"

#include <QApplication>
#include <QDir>
#include <QTextDocument>
#include <QTextEdit>

#include <iostream>

namespace {

using testing_support::runTask;
using testing_support::waitUntil;

using platform::html::HtmlView;
using testing_support::screenshotPath;

// The HTML view of the block `key` ("content", "respond") once its HTML is read in; null while the
// block is not shown.
const HtmlView* reportBlock(const QWidget& root, const char* key) {
    // Blocks are found by Qt object name, which is how the keys reach the widgets. `isVisibleTo`
    // asks whether the block would show if `root` did, so a block under a hidden parent counts as
    // not shown.
    const auto* block = root.findChild<QWidget*>(QString::fromUtf8(key));
    if (!block || !block->isVisibleTo(&root)) return nullptr;
    // The named widget may be the HTML view itself or a wrapper around it. For a wrapper the first
    // HTML view below it is taken.
    const auto* view = qobject_cast<const HtmlView*>(block);
    if (!view) view = block->findChild<HtmlView*>();
    // A view that is still loading counts as absent, so callers can poll this in `waitUntil` and
    // dereference a second call once the wait has passed.
    return view && !view->isLoading() ? view : nullptr;
}

// Runs the pages in a real root view against the sample service, so a report handed in by one step
// can be read back by a later one.
class ReportScreens : public page_test::PageTest {
  protected:
    // The order matters: the base class brings up `server`, the sample service needs its address,
    // and the settings need the sample's college root. The web client is reset last, so that it
    // starts again with the new base address and not with one it took up earlier.
    void SetUp() override {
        PageTest::SetUp();
        sample = std::make_unique<sample_service::SampleService>(sample_service::Options{server.baseUrl(), {}});
        sample->install(server);
        platform::Settings settings = settingsFor(server.baseUrl());
        settings.serviceBaseUrl = sample->roots().college;
        platform::setSettings(settings);
        WebApi::_resetForTests();
    }

    // The state of the page on top, or null when that page is not one of the framework's. Reducers
    // put a new state object in place of the old one, so the waits call this afresh on each poll
    // and do not hold on to an earlier pointer.
    template <typename S>
    std::shared_ptr<S> shown(ui::qt::RootView& root) {
        auto* page = dynamic_cast<fw::PageInstance*>(root.topPage());
        return page ? page->state<S>() : nullptr;
    }

    // Saves what the root view shows now as a PNG. The ASSERT inside leaves this helper and not
    // the calling test, which goes on after a failed save with the failure recorded.
    void render(ui::qt::RootView& root, const char* name) {
        // Pending changes are put into the widgets, Qt then handles the events this raises, and
        // the second flush takes in what those events changed in turn.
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
    // The login goes through the service call and not through the login page. Its token is needed
    // again further down, to hand in a report without the editor page.
    const std::optional<UserInfo> user = runTask(VudoZavServices::login("20260001", "sample-pass")).user;
    ASSERT_TRUE(user && user->accessToken);
    signIn(user->toJson());

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    root.resize(1280, 720);
    ui::Application app = createApp();
    // The home page is replaced before `runApp`; otherwise the application would open on its tab
    // shell and not on the report list.
    app.home = [this] { return routes->buildPage("report_list_page"); };
    root.runApp(std::move(app));
    root.show();
    // `reportItems` is null until the list has arrived, so this waits for the answer and not just
    // for the page.
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportListState>(root);
        return state && state->reportItems;
    }));
    ASSERT_EQ(shown<ReportListState>(root)->reportItems->size(), 3u);
    render(root, "report_list_page.png");
    EXPECT_TRUE(page_test::textLiesInside(root, QString::fromUtf8("提交报告")));
    EXPECT_TRUE(page_test::textLiesInside(root, QString::fromUtf8("成绩和评语"))) << "the first card's link";

    // The task of the push is kept but not awaited. The test learns that the page is ready by
    // polling its state.
    [[maybe_unused]] QCoro::Task<ui::Value> view = root.navigator().pushNamed("report_view_page", {{"id", 201}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportViewState>(root);
        return state && state->report;
    }));
    render(root, "report_view_page.png");
    {
        // The report and the response below its label, the college's HTML as it comes.
        ASSERT_TRUE(waitUntil([&] {
            // A view can be present and done loading while its HTML is still empty, so the
            // response's text is waited for as well. After this wait both blocks can be
            // dereferenced.
            return reportBlock(root, "content") && reportBlock(root, "respond") &&
                   !reportBlock(root, "respond")->html().isEmpty();
        }));
        const HtmlView& report = *reportBlock(root, "content");
        const HtmlView& response = *reportBlock(root, "respond");
        EXPECT_TRUE(page_test::liesInside(root, report));
        EXPECT_TRUE(page_test::liesInside(root, response));
        EXPECT_EQ(response.document()->toPlainText(),
                  QString::fromUtf8("报告条理清楚，体会真切，望继续保持。"));
        EXPECT_TRUE(page_test::textLiesInside(root, QString::fromUtf8("老师回应:")));
        // Both places are measured in the root view's coordinates, which makes the bottom of one
        // comparable with the top of the other.
        EXPECT_LT(page_test::placeIn(root, report).bottom(), page_test::placeIn(root, response).top());
    }
    // Each visit ends with a pop, so the next page is again pushed straight onto the list.
    root.navigator().pop();

    [[maybe_unused]] QCoro::Task<ui::Value> unanswered = root.navigator().pushNamed("report_view_page", {{"id", 202}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportViewState>(root);
        return state && state->report;
    }));
    render(root, "report_view_without_response.png");
    ASSERT_TRUE(waitUntil(
        [&] { return reportBlock(root, "content") && !reportBlock(root, "content")->html().isEmpty(); }));
    EXPECT_EQ(reportBlock(root, "content")->document()->toPlainText(),
              QString::fromUtf8("学习《弟子规》后，每天早晚向父母问安。"));
    EXPECT_TRUE(page_test::shownTexts(root, "老师回应:").empty());
    root.navigator().pop();

    [[maybe_unused]] QCoro::Task<ui::Value> editor = root.navigator().pushNamed("report_create_page", {{"id", 204}});
    std::shared_ptr<ReportCreateState> create;
    // The state is assigned inside the wait so that it outlives it. The controller is used only
    // after `editorReady` is set.
    ASSERT_TRUE(waitUntil([&] {
        create = shown<ReportCreateState>(root);
        return create && create->editorReady;
    }));
    render(root, "report_create_page.png");
    // The pointer taken here is read again after the document has been replaced, so the editor
    // widget has to survive that update.
    const auto editors = page_test::shownWidgets<QTextEdit>(root);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_TRUE(page_test::liesInside(root, *editors.front()));
    // `toPlainText` leaves out a QTextEdit's placeholder, so this prompt is real text in the
    // document.
    EXPECT_EQ(editors.front()->toPlainText(), QString::fromUtf8("请输入."));
    // Bold belongs to a run of text, while the heading is given with the line end and holds for
    // the whole line before it. The final line end closes the last line without opening another,
    // which is why the text expected below has a single newline.
    platform::richtext::Document written;
    written.append("读感应篇的体会", {{"bold", true}});
    written.endLine({{"header", 2}});
    written.append("每日反省，改过迁善。");
    written.endLine();
    create->controller->setDocument(written);
    render(root, "report_create_written.png");
    EXPECT_EQ(editors.front()->toPlainText(), QString::fromUtf8("读感应篇的体会\n每日反省，改过迁善。"));

    // A picture whose address is no web address cannot be handed in: the editor says so.
    platform::richtext::Document refused = written;
    refused.appendEmbed({"image", "foto.png"});
    refused.endLine();
    create->controller->setDocument(refused);
    // The submit action goes straight to the page, without a tap on a button. The cast needs no
    // check because `shown` has already found a framework page on top.
    dynamic_cast<fw::PageInstance*>(root.topPage())->dispatch(ReportCreateActionCreator::onSubmit());
    // The wait asks for the error kind, so a loading overlay that comes first does not end it.
    ASSERT_TRUE(waitUntil([&] { return root.overlayLayer().kind() == ui::qt::OverlayLayer::Kind::error; }));
    EXPECT_EQ(root.overlayLayer().text(), "内容中有无法保存的格式或地址，请修改后再提交");
    render(root, "report_create_refused.png");
    const QRect message = page_test::overlayMessagePlace(root);
    ASSERT_FALSE(message.isEmpty());
    EXPECT_TRUE(root.rect().contains(message));
    // The offsets across and down are added up and may come to 2. In a window of 1280 by 720 the
    // centre is (639, 359), so a message centred on (640, 360) passes and one on (641, 360) fails.
    EXPECT_LE((message.center() - root.rect().center()).manhattanLength(), 2);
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
    // The editor's document becomes the text that is stored. `content.text` is dereferenced only
    // after `ok()` has been asserted.
    const auto content = platform::richtext::contentFromDelta(report.toJsonText());
    ASSERT_TRUE(content.ok()) << content.error;
    const Result handedIn = runTask(
        VudoZavServices::reportSubmit(QString::fromStdString(*user->accessToken), 204,
                                      VudoZavServices::Json{{"content", *content.text}, {"id", 204}}));
    ASSERT_TRUE(handedIn.success);
    [[maybe_unused]] QCoro::Task<ui::Value> written204 = root.navigator().pushNamed("report_view_page", {{"id", 204}});
    // Having a report is not enough here: the content must equal what was just handed in, which
    // shows that the service stored it unchanged.
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<ReportViewState>(root);
        return state && state->report && state->report->content == *content.text;
    }));
    render(root, "report_view_written.png");
    {
        // The report's lines as lines, its link and its picture inside the window.
        const QString written = QString::fromStdString(platform::richtext::contentHtml(*content.text));
        ASSERT_TRUE(waitUntil(
            [&] { return reportBlock(root, "content") && reportBlock(root, "content")->html() == written; }));
        // This name hides the fixture's `shown<S>()` to the end of the block, so page states have
        // to be read before or after it.
        const HtmlView& shown = *reportBlock(root, "content");
        // Only the beginning is compared, because the picture comes next and stands in the plain
        // text as an object character.
        EXPECT_TRUE(shown.document()->toPlainText().startsWith(
            QString::fromUtf8("读感应篇的体会\n每日反省，改过迁善；详见学院网站。\n")));
        EXPECT_TRUE(
            page_test::liesInside(root, shown, shown.linkRect("https://example.org/site/introduction")));
        // Asserted and not just expected, since the lines below ask for picture 0.
        ASSERT_EQ(shown.pictureCount(), 1);
        // A picture that collapsed to a height of 20 or less would fail here, even though it is
        // counted.
        EXPECT_GT(shown.pictureRect(0).height(), 20);
        EXPECT_TRUE(page_test::liesInside(root, shown, shown.pictureRect(0)));
    }
}

// Uses the plain page test without the sample service, so that the test can set the response's
// exact text itself.
class ReportResponseScreen : public page_test::PageTest {};

// A teacher's response in the client's own markup reads as the report does: its lines, its link.
TEST_F(ReportResponseScreen, AResponseInTheClientsMarkupReadsAsTheReport) {
    const std::string response =
        "报告条理清楚。\n请再读[第三讲讲记](https://example.org/site/introduction)，\n下次补充实例。\n";
    // The content is HTML while the response is markup, so one unit shows that the two blocks are
    // read independently of each other.
    const page_test::Json unit = {{"id", 201},
                                  {"grade", "优"},
                                  {"done", 2},
                                  {"content", "<p>通过本课程的学习，我体会到<b>真诚</b>心的重要。</p>"},
                                  {"respond", response}};
    // The unit is captured by value because the server keeps the handler and calls it later. The
    // 200 in the body is the service's own code, apart from the HTTP status.
    server.route("GET", "/api/auth/report/{id}", [unit](const page_test::Request&) {
        const page_test::Json body = {{"code", 200},
                                      {"data", {{"user", {{"id", 17}}}, {"studentcurricula", unit}}}};
        return page_test::Response::json(QByteArray::fromStdString(body.dump()));
    });
    signIn();
    page_test::PageScreen screen(routes, "report_view_page", {{"id", 201}});
    const QWidget& root = screen.root();
    // The expected HTML comes from the same conversion the page should use, so the wait ends only
    // when the block holds exactly that.
    const QString expected = QString::fromStdString(platform::richtext::contentHtml(response));
    ASSERT_TRUE(waitUntil([&] {
        const HtmlView* block = reportBlock(root, "respond");
        return block && block->html() == expected;
    }));
    screen.render("report_view_response_markup.png");
    const HtmlView& shown = *reportBlock(root, "respond");
    EXPECT_TRUE(page_test::liesInside(root, shown));
    // Trimming removes the blank left by the final line end. Of the link only its label is in the
    // text; the address is checked through its place below.
    EXPECT_EQ(shown.document()->toPlainText().trimmed(),
              QString::fromUtf8("报告条理清楚。\n请再读第三讲讲记，\n下次补充实例。"));
    EXPECT_TRUE(page_test::liesInside(root, shown, shown.linkRect("https://example.org/site/introduction")));
}

}  // namespace
