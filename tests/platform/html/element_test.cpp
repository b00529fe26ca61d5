// The HTML element through the toolkit: mounted by the Qt renderer inside a scrolling page, tapped
// with the mouse, with pictures from the test server.
#include "platform/html/html_view.h"
#include "platform/html/image_data.h"
#include "platform/html/network_pictures.h"
#include "platform/http/http_client.h"
#include "platform/launcher/launcher.h"
#include "ui/core/content.h"
#include "ui/core/html.h"
#include "ui/core/layout.h"
#include "ui/qt/element_view.h"
#include "ui/qt/text_widget.h"

#include "loopback_http/server.h"
#include "pictures.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTest>
#include <QTextDocument>

namespace {

using html_tests::png;
namespace http = platform::http;
using loopback_http::Response;
using platform::html::HtmlView;
using platform::html::NetworkPictures;
using testing_support::waitUntil;
using namespace std::chrono_literals;

// Each test mounts an element tree in a real window, waits until the HTML is loaded and laid out,
// then drives it with mouse events or pictures from a local server. The tests find the HTML view
// anew through html(), so comparing its pointers shows whether a rebuild kept the widget. A client
// factory installed for the test's duration records the options of each HTTP client made through
// it.
class HtmlElement : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        // Pictures go through the module's HTTP client; the test sees the options it was made with.
        http::setClientFactory([this](http::Options options) {
            // The copy is recorded first, because the next line moves the options away.
            clientOptions.push_back(options);
            return http::makeQtHttpClient(std::move(options));
        });
        // A fixed size gives the text a known width to wrap in. The window must then be exposed
        // before layout and mouse positions can be relied on.
        view.resize(480, 640);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The factory captures this fixture, so it is taken out before the fixture is destroyed.
    void TearDown() override { http::setClientFactory({}); }

    // A notice page: a title above the HTML, a closing line below it, all in one scroll view.
    static ui::Element page(std::string html, ui::HtmlOptions options = {}) {
        // Stretching gives the HTML the width of the column, from which its height follows.
        return ui::ScrollView({.child = ui::Column({ui::Text("标题"), ui::Html(std::move(html), std::move(options)),
                                                    ui::Text("尾")},
                                                   {.crossAxis = ui::CrossAxisAlignment::stretch})});
    }

    // Mounts the element and returns once the first HTML view has settled. Pictures from the
    // network may still be on their way then. A failed ASSERT leaves this helper but not the
    // calling test.
    void show(ui::Element element) {
        view.setElement(std::move(element));
        ASSERT_NE(html(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return !html()->isLoading(); }));
        // And the page laid out around the whole text.
        ASSERT_TRUE(waitUntil([&] { return html()->height() == html()->heightForWidth(html()->width()); }));
        // Lets events still queued by the last layout run before positions are read.
        QApplication::processEvents();
    }

    // Gives the first HTML view found, or null when the page has none. A page with several views
    // has to use findChildren instead.
    HtmlView* html() { return view.findChild<HtmlView*>(); }

    // Where the closing line below the HTML lies.
    int lineBelow() {
        // The top is relative to the text's parent widget, so tests compare two readings rather
        // than use one as a window position.
        for (auto* t : view.findChildren<ui::qt::TextWidget*>())
            if (t->text() == QStringLiteral("尾")) return t->geometry().top();
        // Records a failure without ending the test; -1 merely gives the caller a value to go on
        // with.
        ADD_FAILURE() << "no closing line";
        return -1;
    }

    // The rectangle is in the HTML view's own coordinates. An invalid one has no meaningful
    // centre, and clicking there could hit something else unnoticed.
    void click(const QRect& where) {
        ASSERT_TRUE(where.isValid());
        QTest::mouseClick(html(), Qt::LeftButton, {}, where.center());
    }

    // Members are destroyed in reverse order, so the view and its widgets go before the recorded
    // options and the server.
    loopback_http::Server server;
    std::vector<http::Options> clientOptions;
    ui::qt::ElementView view;
};

TEST_F(HtmlElement, TapsOnLinksAndPicturesReachTheirHandlers) {
    // The picture is inside the address itself, so this test needs no request to the server.
    const std::string picture = html_tests::dataAddress(png(80, 40)).toStdString();
    std::vector<std::string> links;
    std::vector<ui::HtmlImageMetadata> images;
    show(page("<p>公告 <a href=\"https://example.org/a?x=1&amp;y=2\">详情</a> 与 <a href=\"mailto:office@example.org\">邮件</a></p>"
              "<p><img src=\"" + picture + "\"></p>"
              "<p><a href=\"https://example.org/big\"><img src=\"" + picture + "\"></a></p>",
              {.onLinkTap = [&](const std::string& url) { links.push_back(url); },
               .onImageTap = [&](const ui::HtmlImageMetadata& image) { images.push_back(image); }}));

    // The address is looked up in its decoded form: "&amp;" in the HTML is a plain "&" here and in
    // what the handler receives.
    click(html()->linkRect("https://example.org/a?x=1&y=2"));
    click(html()->linkRect("mailto:office@example.org"));
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.org/a?x=1&y=2", "mailto:office@example.org"}));

    // Both pictures have the same address; the index tells them apart, 0 being the bare one and 1
    // the one inside the link.
    click(html()->pictureRect(0));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0], (ui::HtmlImageMetadata{{{picture}}}));

    // A picture inside a link is the link.
    click(html()->pictureRect(1));
    EXPECT_EQ(images.size(), 1u);
    EXPECT_EQ(links.back(), "https://example.org/big");

    // Plain text and a drag from a link are not taps.
    const std::size_t before = links.size();
    // The paragraph opens with plain text, so this corner lies before the first link.
    QTest::mouseClick(html(), Qt::LeftButton, {}, QPoint(2, 2));
    // The press starts on the link, but the pointer travels 40 pixels before the release, well
    // over Qt's default drag distance of 10.
    const QPoint link = html()->linkRect("https://example.org/a?x=1&y=2").center();
    QTest::mousePress(html(), Qt::LeftButton, {}, link);
    QTest::mouseMove(html(), link + QPoint(40, 0));
    QTest::mouseRelease(html(), Qt::LeftButton, {}, link + QPoint(40, 0));
    EXPECT_EQ(links.size(), before);
}

TEST_F(HtmlElement, ANetworkPictureArrivesAndTheTextFlowsAroundIt) {
    // The delayed headers keep the picture pending long enough for its placeholder to be measured
    // once the page is shown.
    server.route("GET", "/pictures/arrives.png", [](const auto&) {
        return Response::withContentType("image/png", png(100, 300)).withHeaderDelay(150ms);
    });
    const QString address = server.baseUrl() + "/pictures/arrives.png";
    show(page("<p>上</p><p><img src=\"" + address.toStdString() + "\"></p><p>下</p>"));

    // Until it arrives, its placeholder holds the place.
    EXPECT_EQ(html()->pictureRect(0).size(), QSize(48, 48));
    // Read while the placeholder is still in place, as the base for the shift measured below.
    const int belowBefore = lineBelow();
    ASSERT_TRUE(waitUntil([&] { return html()->pictureRect(0).size() == QSize(100, 300); }));
    // The picture grows from 48 to 300 pixels in height, which pushes the closing line down by
    // 252; asking for 250 leaves two pixels for rounding.
    ASSERT_TRUE(waitUntil([&] { return lineBelow() >= belowBefore + 250; })) << lineBelow() << " " << belowBefore;

    // Nothing but the picture went over the wire: no credentials, HTTP/1.1, through the client with
    // the picture limit.
    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.target, "/pictures/arrives.png");
    EXPECT_EQ(request.version, "HTTP/1.1");
    EXPECT_FALSE(request.hasHeader("authorization"));
    EXPECT_FALSE(request.hasHeader("cookie"));
    // The factory records one entry per client made, so a single entry means that one client was
    // made in this test.
    ASSERT_EQ(clientOptions.size(), 1u);
    EXPECT_EQ(clientOptions[0].maxBodyBytes, platform::html::kMaxImageBytes);

    // Shown again (a rebuild, another view) it comes from memory.
    show(page("<p>上</p><p><img src=\"" + address.toStdString() + "\"></p><p>下</p>"));
    // Replacing the page with plain text takes the HTML away, so the next show has to bring the
    // picture back into a newly mounted page.
    view.setElement(ui::Text("空"));
    show(page("<p><img src=\"" + address.toStdString() + "\"></p>"));
    // Read without waiting: a remembered picture has its full size as soon as the page has
    // settled. The unchanged request count then covers both repeated showings.
    EXPECT_EQ(html()->pictureRect(0).size(), QSize(100, 300));
    EXPECT_EQ(server.requestCount(), 1);
}

// The answer is a function rather than a finished response, so a fresh one is built for every
// request.
struct BrokenCase {
    const char* name;
    std::function<Response()> answer;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring a second testing::Test
// base beside the one from the fixture.
class BrokenPicture : public HtmlElement, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPicture, KeepsItsPlaceholder) {
    // A path of its own: the pictures' memory outlives the test, and the next server may get
    // the same port.
    const QString path = QStringLiteral("/broken-%1.png").arg(GetParam().name);
    server.route("GET", path.toUtf8(), [](const auto&) { return GetParam().answer(); });
    const QString address = server.baseUrl() + path;
    show(page("<p><img src=\"" + address.toStdString() + "\"></p>"));
    // A pending picture and a failed one both occupy 48 × 48, so the size alone could not tell
    // that loading has ended. The state does, and the test waits up to 20 seconds for it.
    ASSERT_TRUE(waitUntil(
        [&] { return NetworkPictures::instance().state(address) == NetworkPictures::State::failed; }, 20s));
    QApplication::processEvents();
    // More than one request is accepted; what matters is that the placeholder was not left there
    // for want of asking.
    EXPECT_GE(server.requestCount(), 1);
    EXPECT_EQ(html()->pictureRect(0).size(), QSize(48, 48));
}

// The names serve twice, as test suffixes and in the paths, for example "/broken-NotFound.png", so
// they must be unique and fit for a URL.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenPicture,
    testing::Values(BrokenCase{"NotFound", [] { return Response::notFound(); }},
                    BrokenCase{"NotAPicture", [] { return Response::withContentType("image/png", "<html>"); }},
                    BrokenCase{"OverTheLimit",
                               [] {
                                   // The body begins with a real 4 × 4 picture and exceeds the
                                   // limit by exactly that picture's length, so it is the size
                                   // that this row puts to the test.
                                   return Response::withContentType(
                                       "image/png", png(4, 4) + QByteArray(platform::html::kMaxImageBytes, '\0'));
                               }},
                    BrokenCase{"Dropped", [] { return Response::dropBeforeReply(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Links of other schemes reach the handler as written; the element itself follows nothing and
// loads nothing, and the URL launcher (what the pages hand links to) opens none of them.
TEST_F(HtmlElement, HostileLinksOpenNothing) {
    // The launcher gets a recording function in place of the desktop's opener, so anything it let
    // through would be listed here and not actually opened.
    std::vector<QUrl> opened;
    platform::DesktopLauncher launcher([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<std::string> tapped;
    bool pictureTapped = false;
    // The last entry swaps the four letters "http" of the server's address for "smb", so it points
    // at a host and port that are really listening.
    const std::vector<std::string> hostile = {"file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "notice/3.html",
                                              "ftp://example.org/x",
                                              "data:text/html,<b>x</b>",
                                              "college-picture:0",
                                              server.baseUrl().toStdString().replace(0, 4, "smb")};
    std::string content = "<p><img src=\"" + html_tests::dataAddress(png(10, 10)).toStdString() + "\"></p>";
    // Each link gets its own paragraph and a distinct address, which lets linkRect find it by that
    // address.
    for (const auto& h : hostile) content += "<p><a href=\"" + h + "\">链接</a></p>";
    show(page(content, {.onLinkTap =
                         [&](const std::string& url) {
                             tapped.push_back(url);
                             auto done = launcher.launch(url);  // finishes at once
                         },
                     .onImageTap = [&](const ui::HtmlImageMetadata&) { pictureTapped = true; }}));
    // The widget and its text are kept for comparison after the clicks, to show that no link
    // replaced the page.
    HtmlView* shown = html();
    const QString text = shown->document()->toPlainText();

    for (const auto& h : hostile) click(shown->linkRect(QString::fromStdString(h)));
    // Equality shows that every click landed, in order and with the address unchanged. Without it,
    // the empty list of opened links could simply mean that the clicks had missed.
    EXPECT_EQ(tapped, hostile);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(pictureTapped);
    EXPECT_EQ(html(), shown);
    EXPECT_EQ(shown->document()->toPlainText(), text);
    // The page's picture is inline, so a request here could only come from following a link.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HtmlElement, RebuildsKeepTheDocumentUntilTheHtmlChanges) {
    show(page("<p>一</p>"));
    HtmlView* first = html();
    QTextDocument* document = first->document();
    // The HTML is the same but the handler is new: options may change without the document being
    // built again, which would lose its laid-out state.
    show(page("<p>一</p>", {.onLinkTap = [](const std::string&) {}}));
    EXPECT_EQ(html(), first);
    EXPECT_EQ(html()->document(), document);

    // With different HTML the widget is still reused, but its text must be the new one. Whether
    // the document object is replaced is left open.
    show(page("<p>二</p><p>三</p>"));
    EXPECT_EQ(html(), first);
    EXPECT_EQ(html()->document()->toPlainText(), QStringLiteral("二\n三"));
}

TEST_F(HtmlElement, SelectableVariantAndTextStyle) {
    // Two HTML views side by side, one styled and one plain, so show() is not used: it waits for
    // the first view alone.
    view.setElement(ui::Column({ui::SelectableHtml("<p>讲义</p>", {.style = {.size = 18, .color = 0xFF336699}}),
                                ui::Html("<p>公告</p>")}));
    const auto views = view.findChildren<HtmlView*>();
    ASSERT_EQ(views.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return !views[0]->isLoading() && !views[1]->isLoading(); }));
    EXPECT_TRUE(views[0]->isSelectable());
    EXPECT_FALSE(views[1]->isSelectable());
    // 18 comes from the style given above, and 14 is the size used when none is given.
    EXPECT_EQ(views[0]->document()->defaultFont().pixelSize(), 18);
    EXPECT_EQ(views[1]->document()->defaultFont().pixelSize(), 14);
    EXPECT_EQ(views[0]->document()->defaultFont().families().value(0), QStringLiteral("Noto Sans CJK SC"));
}

// A notice as a reader sees it, saved for review.
TEST_F(HtmlElement, RendersANotice) {
    server.route("GET", "/pictures/banner.png", [](const auto&) {
        return Response::withContentType("image/png", png(900, 200, QColor(0x8D, 0x6E, 0x63)));
    });
    const std::string banner = server.baseUrl().toStdString() + "/pictures/banner.png";
    // A width of 520 less 16 of padding on each side leaves at most 488 for the column, so the
    // banner, 900 wide, cannot fit at its own size.
    view.resize(520, 900);
    show(ui::ScrollView(
        {.child = ui::Padding(
             {16, 0, 16, 0},
             ui::Column({ui::Text("2027 年春季学期报名通知", {.size = 16, .weight = ui::FontWeight::bold,
                                                          .align = ui::TextAlign::center}),
                         ui::Text("2026-12-01 09:30:00", {.size = 12, .color = ui::colors::grey, .align = ui::TextAlign::center}),
                         ui::Html("<h3>报名须知</h3><p>各位同学：春季学期将于 <b>2 月 20 日</b>开学，"
                                  "<span style=\"color:#c62828\">报名截止 2 月 10 日</span>。详见"
                                  "<a href=\"https://example.org/intro\">学院简介</a>。</p>"
                                  "<ol><li>登录客户端</li><li>完善个人资料</li></ol>"
                                  "<blockquote>学而时习之，不亦说乎。</blockquote>"
                                  "<table border=\"1\" cellpadding=\"4\"><tr><th>课程</th><th>时间</th></tr>"
                                  "<tr><td>了凡四训</td><td>周六</td></tr></table>"
                                  "<pre>线路二（备用）</pre><hr>"
                                  "<p><img src=\"" + html_tests::dataAddress(png(160, 90, QColor(0x66, 0xBB, 0x6A))).toStdString() + "\"></p>"
                                  "<p><img src=\"" + banner + "\"></p><p>完</p>")},
                        {.crossAxis = ui::CrossAxisAlignment::stretch}))}));
    // Picture 0 is the inline one and picture 1 the banner. A placeholder is 48 high, so a greater
    // height means the banner has arrived: scaled to a width of 488 it is about 108 high.
    ASSERT_TRUE(waitUntil([&] { return html()->pictureRect(1).height() > 48; }));
    QApplication::processEvents();
    // Saving does not create folders, so the folder is made first, relative to the working
    // directory.
    QDir().mkpath("screenshots");
    const QImage shot = view.grab().toImage();
    ASSERT_TRUE(shot.save("screenshots/html_notice.png"));
    // The wide banner is narrowed to the text column.
    EXPECT_NEAR(html()->pictureRect(1).width(), html()->width(), 1);
}

}  // namespace
