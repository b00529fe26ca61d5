// The forum pages against the sample service, on the Qt renderer, rendered to PNG files a reviewer
// can open, each with what it is there to show: the board list, a post with its replies, with a
// reply written in the editor (its lines, its link and its picture) and with one from the college's
// web editor (its HTML laid out as HTML), the own posts and the post editor, the board list after a
// board answered late, and a post and a reply typed with '<', '>', '&' and strike-through, shown as
// typed. (The reply editor is seen in the forum journey, on a real display.)

#include "common/data_access/webApi/vudo_zav_services.h"
#include "forum_fixture.h"
#include "page_test.h"
#include "pages/discuss/create/state.h"
#include "pages/discuss/main/state.h"
#include "pages/discuss/mine/state.h"
#include "pages/discuss/view/state.h"
#include "platform/html/html_view.h"
#include "platform/richtext/content_html.h"
#include "platform/richtext/content_text.h"
#include "platform/richtext/delta.h"
#include "sample_service.h"
#include "screen_checks.h"
#include "screenshots.h"
#include "source_tree.h"
#include "ui/qt/root_view.h"
#include "ui/qt/virtual_list.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <iostream>

namespace {

using testing_support::runTask;
using testing_support::waitUntil;

using platform::html::HtmlView;
using testing_support::screenshotPath;

// The shown HTML views whose HTML is `html`, once read in.
std::vector<HtmlView*> forumHtmlShowing(const QWidget& root, const std::string& html) {
    return page_test::shownWidgets<HtmlView>(root, [&html](const HtmlView& view) {
        return view.html() == QString::fromStdString(html) && !view.isLoading();
    });
}

// Scrolls the list of the page on top to its end.
void forumScrollToTheEnd(const QWidget& root) {
    const auto lists = page_test::shownWidgets<ui::qt::VirtualList>(root);
    if (lists.empty()) return;
    QScrollBar* bar = lists.back()->verticalScrollBar();
    bar->setValue(bar->maximum());
}

class ForumScreens : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        sample =
            std::make_unique<sample_service::SampleService>(sample_service::Options{server.baseUrl(), {}});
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

    // Signs the sample student in and keeps the token for the calls a test makes itself.
    void signInAsSampleStudent() {
        const std::optional<UserInfo> user = runTask(VudoZavServices::login("20260001", "sample-pass")).user;
        ASSERT_TRUE(user && user->accessToken);
        signIn(user->toJson());
        token = QString::fromStdString(*user->accessToken);
    }

    // Runs the window with `page` as its home and shows it at `size`.
    void open(ui::qt::RootView& root, QSize size, decltype(ui::Application::home) page) {
        root.resize(size);
        ui::Application app = createApp();
        app.home = std::move(page);
        root.runApp(std::move(app));
        root.show();
    }

    // Opens the boards and waits for the first board's ten posts.
    void openBoards(ui::qt::RootView& root, QSize size) {
        open(root, size, [this] { return routes->buildPage("discuss_index_page"); });
        ASSERT_TRUE(waitUntil([&] {
            const auto state = shown<DiscussIndexState>(root);
            return state && state->list.size() == 10;
        }));
    }

    std::unique_ptr<sample_service::SampleService> sample;
    QString token;
};

TEST_F(ForumScreens, TheSampleForum) {
    ASSERT_NO_FATAL_FAILURE(signInAsSampleStudent());

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    ASSERT_NO_FATAL_FAILURE(openBoards(root, QSize(1280, 720)));
    render(root, "discuss_index_page.png");
    EXPECT_TRUE(page_test::textLiesInside(
        root, QString::fromStdString(shown<DiscussIndexState>(root)->list.front()->title)));

    [[maybe_unused]] QCoro::Task<ui::Value> view =
        root.navigator().pushNamed("discuss_view_page", {{"id", 1}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussViewState>(root);
        return state && state->replyItems.size() == 3;
    }));
    render(root, "discuss_view_page.png");
    // The post and its replies, the college's HTML, each inside the window.
    for (const char* html :
         {"<p>请问老师讲的“戒为无上菩提本”，在工作中应如何落实？</p>", "<p>我的理解是先从不妄语做起。</p>"}) {
        const auto views = forumHtmlShowing(root, html);
        ASSERT_EQ(views.size(), 1u) << html;
        EXPECT_TRUE(page_test::liesInside(root, *views.front())) << html;
    }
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
    const Result sent = runTask(
        VudoZavServices::replySubmit(token, VudoZavServices::Json{{"content", *content.text}, {"post", 1}}));
    ASSERT_TRUE(sent.success);
    [[maybe_unused]] QCoro::Task<ui::Value> again =
        root.navigator().pushNamed("discuss_view_page", {{"id", 1}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussViewState>(root);
        return state && state->replyItems.size() == 4;
    }));
    render(root, "discuss_view_written.png");
    EXPECT_TRUE(page_test::textLiesInside(root, QString::fromUtf8("發表人:")));
    // Its end, where the new reply is.
    const std::string writtenHtml = platform::richtext::contentHtml(*content.text);
    ASSERT_TRUE(waitUntil([&] {
        forumScrollToTheEnd(root);
        render(root, "discuss_view_written_end.png");
        return !forumHtmlShowing(root, writtenHtml).empty();
    }));
    {
        // The reply's lines as lines, its link and its picture inside the window.
        const auto views = forumHtmlShowing(root, writtenHtml);
        ASSERT_EQ(views.size(), 1u);
        const HtmlView& reply = *views.front();
        const QString text = reply.document()->toPlainText();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("同感。\n老师的讲记见学院网站，摘录如下：\n")))
            << text.toStdString();
        EXPECT_TRUE(text.trimmed().endsWith(QString::fromUtf8("\n守时守信，也是持戒。")))
            << text.toStdString();
        EXPECT_TRUE(
            page_test::liesInside(root, reply, reply.linkRect("https://example.org/site/introduction")));
        ASSERT_EQ(reply.pictureCount(), 1);
        EXPECT_GT(reply.pictureRect(0).height(), 20) << "the picture itself, not a line's placeholder";
        EXPECT_TRUE(page_test::liesInside(root, reply, reply.pictureRect(0)));
    }
    root.navigator().pop();

    // A reply from the college's web editor: its line ends lay out HTML, as a browser does, and its
    // brackets are text.
    const std::string webEditor =
        "<p>第一句，\n接着写的第二句。</p>\n<ol>\n  <li>守时</li>\n  <li>守信 "
        "[见讲记](https://example.org/a)</li>\n</ol>\n";
    ASSERT_TRUE(runTask(VudoZavServices::replySubmit(
                            token, VudoZavServices::Json{{"content", webEditor}, {"post", 1}}))
                    .success);
    [[maybe_unused]] QCoro::Task<ui::Value> others =
        root.navigator().pushNamed("discuss_view_page", {{"id", 1}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussViewState>(root);
        return state && state->replyItems.size() == 5;
    }));
    // Its end, where the new reply is, once the rows are laid out (a picture above it that arrives
    // late moves it down): the picture is taken again until it shows the reply.
    ASSERT_TRUE(waitUntil([&] {
        forumScrollToTheEnd(root);
        render(root, "discuss_view_others_html.png");
        return !forumHtmlShowing(root, webEditor).empty();
    }));
    {
        const auto views = forumHtmlShowing(root, webEditor);
        ASSERT_EQ(views.size(), 1u);
        const HtmlView& reply = *views.front();
        EXPECT_TRUE(page_test::liesInside(root, reply));
        const QTextBlock first = reply.document()->firstBlock();
        EXPECT_EQ(first.text(), QString::fromUtf8("第一句， 接着写的第二句。"));
        ASSERT_NE(first.layout(), nullptr);
        EXPECT_EQ(first.layout()->lineCount(), 1) << "one paragraph on one line, as written";
        EXPECT_EQ(reply.document()->blockCount(), 3);
        EXPECT_TRUE(reply.linkRect("https://example.org/a").isEmpty())
            << "the brackets are the writer's text";
    }

    // Scrolled to its end, the last card lies whole above the floating "回复" button, in a small
    // window as in a large one.
    for (const QSize size : {QSize(960, 600), QSize(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        root.resize(size);
        const std::string name =
            "discuss_view_end_" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ".png";
        ASSERT_TRUE(waitUntil([&] {
            forumScrollToTheEnd(root);
            render(root, name.c_str());
            return !forumHtmlShowing(root, webEditor).empty();
        }));
        const auto* button = root.findChild<QWidget*>("reply");
        const auto lists = page_test::shownWidgets<ui::qt::VirtualList>(root);
        ASSERT_TRUE(button && !lists.empty());
        const QWidget* last = nullptr;
        for (QWidget* row : lists.back()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (row->isVisible() && (!last || row->y() > last->y())) last = row;
        }
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(page_test::liesInside(root, *last));
        EXPECT_FALSE(page_test::placeIn(root, *last).intersects(page_test::placeIn(root, *button)))
            << "the button covers the last card";
    }
    root.resize(1280, 720);

    [[maybe_unused]] QCoro::Task<ui::Value> mine = root.navigator().pushNamed("discuss_mine_page");
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussMineState>(root);
        return state && !state->list.empty();
    }));
    render(root, "discuss_mine_page.png");
    EXPECT_TRUE(page_test::textLiesInside(
        root, QString::fromStdString(shown<DiscussMineState>(root)->list.front()->title)));
    root.navigator().pop();

    [[maybe_unused]] QCoro::Task<ui::Value> create =
        root.navigator().pushNamed("discuss_create_page", {{"id", 6}});
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussCreateState>(root);
        return state && !state->titleController->text().empty();
    }));
    render(root, "discuss_create_page.png");
    // The stored post in the form, its title field inside the window.
    const auto titles = page_test::shownWidgets<QLineEdit>(root, [&](const QLineEdit& field) {
        return field.text() == QString::fromUtf8("学习《了凡四训》的心得");
    });
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_TRUE(page_test::liesInside(root, *titles.front()));
}

// The strike-through runs of a view, and whether anything in it is bold.
struct Looks {
    QStringList struck;
    bool bold = false;
};

Looks looksOf(const HtmlView& view) {
    Looks looks;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.fontStrikeOut()) looks.struck << it.fragment().text();
            looks.bold = looks.bold || format.fontWeight() >= QFont::Bold;
        }
    }
    return looks;
}

// A post typed into the post editor's field and a reply written in the editor, both with '<', '>'
// and '&' of their own, the reply with typed tags and strike-through: on the post view, at two
// window sizes, every character as typed, the lines as lines, the struck words struck and nothing
// made bold.
TEST_F(ForumScreens, TypedBracketsAndStrikeThroughShowAsWritten) {
    ASSERT_NO_FATAL_FAILURE(signInAsSampleStudent());

    // Sent as typed, as the post editor sends it.
    const std::string post = "比较 a<b 与 c>d 之后：\n这一行仍是一行，1<2 且 3>2 & 4。\n读<金刚经>有感";
    const Result created = runTask(VudoZavServices::discussCreate(
        token, VudoZavServices::Json{{"content", post}, {"title", "符号的写法"}, {"type", 1}}));
    ASSERT_TRUE(created.success);
    const int id = created.data["data"]["id"].get<int>();

    platform::richtext::Document written;
    written.append("1<2 且 3>2，a<b 与 c>d");
    written.endLine();
    written.append("打出来的 <b>标记</b> 与 &amp; 照样显示");
    written.endLine();
    written.append("删去的字 struck out", {{"strike", true}});
    written.append("，和");
    written.append("不删的字", {{"underline", true}});
    written.endLine();
    const auto reply = platform::richtext::contentFromDelta(written.toJsonText());
    ASSERT_TRUE(reply.ok()) << reply.error;
    ASSERT_TRUE(runTask(VudoZavServices::replySubmit(
                            token, VudoZavServices::Json{{"content", *reply.text}, {"post", id}}))
                    .success);

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    open(root, QSize(1280, 720), [this, id] { return routes->buildPage("discuss_view_page", {{"id", id}}); });
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<DiscussViewState>(root);
        return state && state->replyItems.size() == 2;  // the post's card and the reply's
    }));
    const std::string postHtml = platform::richtext::contentHtml(post);
    const std::string replyHtml = platform::richtext::contentHtml(*reply.text);
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        root.resize(size);
        // The post at the top, then the reply at the end.
        ASSERT_TRUE(waitUntil([&] {
            render(root, QStringLiteral("discuss_view_typed_%1.png").arg(size.width()).toUtf8().constData());
            return forumHtmlShowing(root, postHtml).size() == 1;
        }));
        const HtmlView& postView = *forumHtmlShowing(root, postHtml).front();
        EXPECT_EQ(postView.document()->toPlainText().trimmed().toStdString(), post);
        EXPECT_FALSE(looksOf(postView).bold);
        EXPECT_TRUE(page_test::liesInside(root, postView));

        ASSERT_TRUE(waitUntil([&] {
            forumScrollToTheEnd(root);
            render(root,
                   QStringLiteral("discuss_view_typed_%1_end.png").arg(size.width()).toUtf8().constData());
            return forumHtmlShowing(root, replyHtml).size() == 1;
        }));
        const HtmlView& replyView = *forumHtmlShowing(root, replyHtml).front();
        EXPECT_EQ(replyView.document()->toPlainText().trimmed().toStdString(),
                  "1<2 且 3>2，a<b 与 c>d\n打出来的 <b>标记</b> 与 &amp; 照样显示\n删去的字 struck "
                  "out，和不删的字");
        EXPECT_EQ(looksOf(replyView).struck, QStringList{QString::fromUtf8("删去的字 struck out")});
        EXPECT_FALSE(looksOf(replyView).bold);
        EXPECT_TRUE(page_test::liesInside(root, replyView));
        const auto lists = page_test::shownWidgets<ui::qt::VirtualList>(root);
        if (!lists.empty()) lists.back()->verticalScrollBar()->setValue(0);
    }
}

// Clicks board `index` (from 0, one of the five boards of four characters) in the window's board
// strip: the one widget that draws its labels side by side, 40 high, each as wide as its text
// and 28 more; the sixth board's label has six characters.
void clickBoard(ui::qt::RootView& root, int index) {
    const auto strips = page_test::shownWidgets<QWidget>(root, [](const QWidget& w) {
        return w.height() == 40 && w.sizePolicy().horizontalPolicy() == QSizePolicy::Maximum &&
               w.cursor().shape() == Qt::PointingHandCursor;
    });
    ASSERT_EQ(strips.size(), 1u);
    QWidget* strip = strips.front();
    const double character = (strip->width() - 6 * 28) / 26.0;
    const double label = 4 * character + 28;
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(static_cast<int>((index + 0.5) * label), 20));
}

// A board left before its posts came: 生活問題's reply, held until 網站問題 was clicked and its posts
// shown, lands last. The pictures, at the window's two usual sizes, show 網站問題 chosen over its
// own posts, with nothing of 生活問題's and no message.
TEST_F(ForumScreens, TheBoardClickedLastKeepsItsPostsWhenAnEarlierBoardAnswersLate) {
    ASSERT_NO_FATAL_FAILURE(signInAsSampleStudent());
    for (const QSize size : {QSize(1280, 720), QSize(960, 600)}) {
        SCOPED_TRACE(size.width());
        ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
        ASSERT_NO_FATAL_FAILURE(openBoards(root, size));
        const auto gate = std::make_shared<loopback_http::ReplyGate>();
        const page_test::Json late = {
            {"code", 200},
            {"data", {{"posts", {{"data", {forum_test::listedPost(90, "生活問題遲來的帖子", 2)}}}}}}};
        server.enqueue(page_test::Response::json(QByteArray::fromStdString(late.dump())).heldBy(gate));
        clickBoard(root, 1);  // 生活問題
        ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
        clickBoard(root, 2);  // 網站問題
        ASSERT_TRUE(waitUntil([&] {
            const auto state = shown<DiscussIndexState>(root);
            return state && !state->list.empty() && state->list.front()->title == "客户端切换线路后无法播放";
        }));
        gate->open();
        // Every request the window sent has been answered and handled.
        ASSERT_TRUE(
            waitUntil([&] { return gate->waiting() == 0 && *exchangesEnded >= server.requestCount(); }));
        render(root,
               size.width() == 1280 ? "discuss_index_late_board.png" : "discuss_index_late_board_960.png");
        const auto state = shown<DiscussIndexState>(root);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->boardSelection->index(), 2);
        ASSERT_FALSE(state->list.empty());
        EXPECT_TRUE(page_test::textLiesInside(root, QString::fromUtf8("客户端切换线路后无法播放")));
        EXPECT_TRUE(page_test::shownTexts(root, QString::fromUtf8("生活問題遲來的帖子")).empty());
        EXPECT_EQ(root.overlayLayer().kind(), ui::qt::OverlayLayer::Kind::none);
    }
}

}  // namespace
