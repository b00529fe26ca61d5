// Taps on the HTML content of a page (here the notice detail, which every notice row opens): a
// link goes to the URL launcher, a picture embedded as base64 data opens the picture view.

#include "pages/message/imageview/state.h"
#include "ui/core/html_tester.h"
#include "ui/core/picture_view.h"

#include "page_test.h"

#include <QBuffer>
#include <QImage>

namespace {

using page_test::Response;
using ui::test::byKey;
using ui::test::byKind;

// Encodes a small picture in memory. The table calls this separately for the address and for the
// expected bytes, so every call has to yield identical bytes.
QByteArray png() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Puts the encoded bytes after the single comma, the place where the tap looks for the data.
std::string dataAddress(const QByteArray& bytes) {
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

ui::Bytes bytesOf(const QByteArray& b) {
    return ui::Bytes(b.begin(), b.end());
}

class ContentTapsTest : public page_test::PageTest {
  protected:
    // The notice detail showing `content`.
    void openWith(const std::string& content) {
        // Building the body as a JSON value escapes the quotes in the HTML, which pasting it into
        // a text would not.
        const Json body = {{"data", {{"id", 7}, {"title", "说明"}, {"content", content}}}};
        // The route is set up before the page opens and asks for it. The handler keeps its own
        // copy of the text because the body is gone once this method returns.
        server.route("GET", "/api/auth/shownews/7",
                     [text = QByteArray::fromStdString(body.dump())](const auto&) { return Response::json(text); });
        signIn();
        openRoute("newsdetail_page", {{"id", 7}});
        settleRequests(1);
    }
    const ui::test::Finder html = byKind(ui::kinds::html);

    // The pictures that were opened, in order.
    std::vector<ui::Bytes> opened() {
        // One entry per push, so the result gives both the number and the order of the views. A
        // push without a picture adds empty bytes and still shows up in the comparison.
        std::vector<ui::Bytes> out;
        for (const auto& push : tester->navigator().pushes()) {
            EXPECT_EQ(push.route, "image_view_page");
            const ui::Bytes* bytes = push.args.count("image") ? push.args.at("image").get<ui::Bytes>() : nullptr;
            out.push_back(bytes ? *bytes : ui::Bytes());
        }
        return out;
    }
    using Json = page_test::Json;
};

TEST_F(ContentTapsTest, ALinkOpensInTheBrowserAndThePageStays) {
    // The content holds the ampersand as an HTML entity, while the tap and the launcher use the
    // plain address.
    openWith("<p>详见<a href=\"https://example.org/intro?a=1&amp;b=2\">简介</a></p>");
    ui::test::tapLink(*tester, html, "https://example.org/intro?a=1&b=2");
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/intro?a=1&b=2"}));
    EXPECT_TRUE(tester->navigator().pushes().empty());
    EXPECT_TRUE(tester->exists(byKey("newsDetail")));
}

// The sources go into the page and into the tap; the second list holds the bytes expected in the
// opened views, in order. An empty list means that no view may open.
struct PictureCase {
    const char* name;
    std::vector<std::string> sources;
    std::vector<ui::Bytes> opened;
    // Makes the test framework print the case name in place of the raw picture bytes.
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class PictureTap : public ContentTapsTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTap, OpensThePictureViewOncePerDecodedSource) {
    std::string content;
    for (const std::string& s : GetParam().sources) content += "<img src=\"" + s + "\">";
    openWith("<p>" + content + "</p>");
    ui::HtmlImageMetadata image;
    for (const std::string& s : GetParam().sources) image.sources.push_back({s});
    // A single tap carries all sources, so two readable ones open two views.
    ui::test::tapImage(*tester, html, image);
    EXPECT_EQ(opened(), GetParam().opened);
    EXPECT_TRUE(launched.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureTap,
    ::testing::Values(
        PictureCase{"DataAddress", {dataAddress(png())}, {bytesOf(png())}},
        PictureCase{"NetworkAddressWithoutComma", {"https://example.org/notice.png"}, {}},
        PictureCase{"BadBase64", {"data:image/png;base64,@@@="}, {}},
        // Any address: its second comma-separated piece is what is decoded.
        PictureCase{"NetworkAddressWithAComma", {"https://example.org/a,QUJD,x"}, {bytesOf("ABC")}},
        PictureCase{"NetworkAddressWithACommaNotBase64", {"https://example.org/a,b-c.png"}, {}},
        // Bytes that are no picture still open the view (which shows a broken picture).
        PictureCase{"NotAPicture", {"data:text/plain;base64,QUJD"}, {bytesOf("ABC")}},
        PictureCase{"TwoDataSources",
                    {dataAddress(png()), "data:image/png;base64,QUJD"},
                    {bytesOf(png()), bytesOf("ABC")}},
        // The first source that cannot be read ends the tap.
        PictureCase{"AFailingSourceEndsTheTap", {"https://example.org/p.png", dataAddress(png())}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTapsTest, ThePictureViewShowsThePictureAndClosesBackToTheNotice) {
    openWith("<p><img src=\"" + dataAddress(png()) + "\"></p>");
    ui::test::tapImage(*tester, html, dataAddress(png()));
    // The view lies on top of the notice and does not replace it, so closing it below has a page
    // to return to.
    ASSERT_EQ(tester->navigator().stack(), (std::vector<std::string>{"newsdetail_page", "image_view_page"}));
    const auto& view = tester->find(byKind(ui::kinds::pictureView)).get<ui::PictureViewProps>();
    // The bytes are optional and are dereferenced on the next line.
    ASSERT_TRUE(view.source.bytes);
    EXPECT_EQ(*view.source.bytes, bytesOf(png()));
    EXPECT_FALSE(tester->exists(byKind(ui::kinds::appBar))) << "no title bar";

    tester->tap(byKey("pictureView.close"));
    EXPECT_EQ(tester->navigator().stack(), (std::vector<std::string>{"newsdetail_page"}));
    EXPECT_TRUE(tester->exists(byKey("newsDetail")));
}

// Opened directly by its route with no arguments, the view is still built; its source simply has
// no bytes.
TEST_F(ContentTapsTest, ThePictureViewOpenedWithoutAPictureShowsABrokenOne) {
    openRoute("image_view_page");
    EXPECT_FALSE(tester->find(byKind(ui::kinds::pictureView)).get<ui::PictureViewProps>().source.bytes);
}

}  // namespace
