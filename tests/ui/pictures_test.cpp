// Pictures decoded at the size they are drawn and cached, network pictures and their placeholder,
// and the carousel sliding its own pages, only while it is on screen.

#include "loopback_http/server.h"
#include "run_task.h"
#include "ui/core/ui.h"
#include "ui/qt/element_view.h"
#include "ui/qt/image_loader.h"
#include "ui/qt/pictures.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace std::chrono_literals;
using testing_support::waitUntil;

namespace {

constexpr QRgb kRed = 0xFFE02020;
constexpr QRgb kBlue = 0xFF2040E0;

// A picture of 1720 x 800 pixels, red on the left half and blue on the right.
QImage halves() {
    QImage image(1720, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 860, 800, QColor(kRed));
    p.fillRect(860, 0, 860, 800, QColor(kBlue));
    return image;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// The middle row of what is drawn in column `x` over the background.
int middleOfPicture(const QImage& shot, int x) {
    const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
    int top = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        if (shot.pixel(x, y) == background) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    return (top + bottom) / 2;
}

// Lays out, lets every picture decode and paints the view.
QImage paint(QWidget& view) {
    QApplication::processEvents();
    ui::qt::Pictures::instance().finishDecoding();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.render(&image);
    return image;
}

struct PictureFixture : ::testing::Test {
    QTemporaryDir dir;
    ui::qt::ElementView view;
    ui::qt::Pictures& pictures = ui::qt::Pictures::instance();
    ui::qt::EncodedPicture banner;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(halves().save(dir.filePath("banner.jpg"), "JPEG", 95));
        banner = {.key = dir.filePath("banner.jpg"), .file = dir.filePath("banner.jpg"), .bytes = {}};
        view.setAssetDirectory(dir.path());
        view.resize(900, 500);
        view.show();
    }
};

TEST_F(PictureFixture, APictureIsDecodedOnceAtTheSizeItIsDrawn) {
    struct Case {
        ui::BoxFit fit;
        int width, height;  // the box
        QSize decoded;
    };
    const Case cases[] = {
        {ui::BoxFit::contain, 430, 400, {430, 200}},
        {ui::BoxFit::cover, 430, 400, {860, 400}},
        {ui::BoxFit::fill, 430, 400, {430, 400}},
        {ui::BoxFit::fitWidth, 400, 100, {400, 186}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decoded.width());
        const int before = pictures.decodesStarted();
        // Two elements show the picture at the same size: they share one decoded copy.
        auto box = [&](std::string key) {
            return ui::SizedBox(c.width, c.height, ui::AssetImage("banner.jpg", {.key = key, .fit = c.fit}));
        };
        view.setElement(ui::Align(ui::Alignment::topLeft, ui::Row({box("a"), box("b")})));
        const QImage shot = paint(view);
        EXPECT_FALSE(pictures.scaled(banner, c.decoded).isNull()) << "decoded at the drawn size";
        EXPECT_EQ(pictures.decodesStarted(), before + 1);

        // Painting again, and rebuilding the same tree, decode nothing more.
        view.update();
        view.setElement(ui::Align(ui::Alignment::topLeft, ui::Row({box("a"), box("b")})));
        paint(view);
        EXPECT_EQ(pictures.decodesStarted(), before + 1);

        // What the first element shows: red left of its middle, blue right of it (inside its box).
        const int middleY = middleOfPicture(shot, c.width / 2);
        EXPECT_TRUE(near(shot.pixelColor(c.width / 2 - 20, middleY), QColor(kRed)));
        EXPECT_TRUE(near(shot.pixelColor(c.width / 2 + 20, middleY), QColor(kBlue)));
    }
}

TEST_F(PictureFixture, AResizedPictureIsDecodedAgainAtItsNewSize) {
    auto tree = [](double width) {
        return ui::Align(ui::Alignment::topLeft,
                         ui::SizedBox(width, {}, ui::AssetImage("banner.jpg", {.fit = ui::BoxFit::fitWidth})));
    };
    view.setElement(tree(430));
    paint(view);
    const int before = pictures.decodesStarted();
    view.setElement(tree(215));
    const QImage shot = paint(view);
    EXPECT_EQ(pictures.decodesStarted(), before + 1);
    EXPECT_FALSE(pictures.scaled(banner, {215, 100}).isNull());
    QApplication::processEvents();
    EXPECT_FALSE(pictures.isCached(banner, {430, 200})) << "the old size is let go";
    const int middleY = middleOfPicture(shot, 100);
    EXPECT_TRUE(near(shot.pixelColor(50, middleY), QColor(kRed)));
    EXPECT_TRUE(near(shot.pixelColor(160, middleY), QColor(kBlue)));
}

// A carousel holds decoded only the pictures of the pages in view: a page coming in has its
// picture decoded, and the page that slid out lets its picture go.
TEST_F(PictureFixture, ACarouselHoldsOnlyThePicturesOfThePagesInView) {
    const QColor colours[] = {QColor(kRed), QColor(kBlue), QColor(0xFF20C020)};
    std::vector<ui::qt::EncodedPicture> files;
    std::vector<ui::Element> pages;
    for (int i = 0; i < 3; ++i) {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(colours[i]);
        const QString name = QStringLiteral("page%1.jpg").arg(i);
        ASSERT_TRUE(image.save(dir.filePath(name), "JPEG", 95));
        files.push_back({.key = dir.filePath(name), .file = dir.filePath(name), .bytes = {}});
        pages.push_back(ui::AssetImage(name.toStdString(), {.fit = ui::BoxFit::fill}));
    }
    view.setElement(ui::Align(ui::Alignment::topLeft, ui::Carousel({.key = "carousel",
                                                                    .pages = std::move(pages),
                                                                    .width = 300,
                                                                    .height = 200,
                                                                    .autoPlayIntervalMs = 0,
                                                                    .transitionMs = 120})));
    auto held = [&] {
        std::vector<bool> cached;
        for (const auto& file : files) cached.push_back(pictures.isCached(file, {300, 200}));
        return cached;
    };
    auto next = [&](bool forward) {
        const QPoint arrow(forward ? 280 : 20, 100);
        QWidget* target = view.childAt(arrow);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&view, arrow));
    };
    EXPECT_TRUE(near(paint(view).pixelColor(150, 20), colours[0]));
    EXPECT_EQ(held(), (std::vector<bool>{true, false, false})) << "only the page in view";

    struct Step {
        bool forward;
        int shown;
        std::vector<bool> held;
    };
    for (const Step& step : {Step{true, 1, {false, true, false}}, Step{false, 0, {true, false, false}},
                             Step{false, 2, {false, false, true}}}) {
        SCOPED_TRACE(step.shown);
        next(step.forward);
        ASSERT_TRUE(waitUntil([&] { return held() == step.held; }, 3s));
        EXPECT_TRUE(near(paint(view).pixelColor(150, 20), colours[step.shown]));
    }
}

// Counts the paint events of each widget it watches.
struct PaintCounter : QObject {
    std::map<QObject*, int> paints;
    void watch(QWidget* w) { w->installEventFilter(this); }
    explicit PaintCounter(QWidget* root) {
        watch(root);
        for (auto* child : root->findChildren<QWidget*>()) watch(child);
    }
    int total() const {
        int n = 0;
        for (const auto& [widget, count] : paints) n += count;
        return n;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints[o];
        return false;
    }
};

// A picture painted again repaints what lies beneath it only where it does not cover that
// itself: beside it, through its transparency or outside its rounded corners.
TEST_F(PictureFixture, APictureThatCoversItsBoxLeavesWhatLiesBeneathUnpainted) {
    QImage seeThrough = halves().convertToFormat(QImage::Format_ARGB32);
    seeThrough.fill(QColor(0, 0, 255, 128));
    ASSERT_TRUE(seeThrough.save(dir.filePath("glass.png"), "PNG"));
    struct Case {
        const char* name;
        const char* file;
        ui::BoxFit fit;
        double radius;
        bool beneathPainted;
    };
    const Case cases[] = {
        {"an opaque picture filling its box", "banner.jpg", ui::BoxFit::fill, 0, false},
        {"an opaque picture cut to its box", "banner.jpg", ui::BoxFit::cover, 0, false},
        {"an opaque picture with room beside it", "banner.jpg", ui::BoxFit::contain, 0, true},
        {"a picture with rounded corners", "banner.jpg", ui::BoxFit::fill, 12, true},
        {"a picture one sees through", "glass.png", ui::BoxFit::fill, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setElement(ui::Align(
            ui::Alignment::topLeft,
            ui::Container({.child = ui::AssetImage(c.file, {.fit = c.fit, .radius = c.radius}),
                           .width = 400,
                           .height = 400,
                           .color = 0xFF00FF00})));
        const QImage shot = paint(view);
        QWidget* picture = view.childAt(200, 200);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->parentWidget(), nullptr);
        EXPECT_FALSE(near(shot.pixelColor(200, 200), QColor(0xFF00FF00))) << "the picture is drawn";

        PaintCounter counter(&view);
        picture->repaint();
        EXPECT_EQ(counter.paints[picture], 1);
        EXPECT_EQ(counter.total() - 1 > 0, c.beneathPainted);
    }
}

// Network pictures: the bytes that arrive are shown once they are a picture; anything else keeps
// the placeholder. They come over the HTTP gateway, so its rules hold: no picture past its size
// limit, and redirects only within the same origin.
TEST(NetworkPictures, ShowWhatArrivesWhenItIsAPictureAndOtherwiseThePlaceholder) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(halves().scaled(172, 80).save(&buffer, "PNG"));
    // The same picture with bytes after its end, longer than the gateway lets a picture be (10 MB).
    const QByteArray large = png + QByteArray(11 * 1024 * 1024, '\0');
    loopback_http::Server server, elsewhere;
    ASSERT_TRUE(server.listen());
    ASSERT_TRUE(elsewhere.listen());
    for (loopback_http::Server* s : {&server, &elsewhere})
        s->route("GET", "/picture.png", [&png](const loopback_http::Request&) {
            return loopback_http::Response::withContentType("image/png", png);
        });
    server.route("GET", "/text", [](const loopback_http::Request&) {
        return loopback_http::Response::text("not a picture");
    });
    server.route("GET", "/large.png", [&large](const loopback_http::Request&) {
        return loopback_http::Response::withContentType("image/png", large);
    });
    server.route("GET", "/moved.png", [&server](const loopback_http::Request&) {
        return loopback_http::Response::status(302, "Found")
            .withHeader("Location", server.url("/picture.png").toEncoded());
    });
    server.route("GET", "/gone-elsewhere.png", [&elsewhere](const loopback_http::Request&) {
        return loopback_http::Response::status(302, "Found")
            .withHeader("Location", elsewhere.url("/picture.png").toEncoded());
    });

    struct Case {
        const char* path;
        bool shown;
    };
    for (const Case c :
         {Case{"/picture.png", true}, Case{"/text", false}, Case{"/missing.png", false},
          Case{"/large.png", false}, Case{"/moved.png", true}, Case{"/gone-elsewhere.png", false}}) {
        SCOPED_TRACE(c.path);
        ui::qt::ElementView view;
        view.resize(200, 100);
        view.show();
        view.setElement(ui::SizedBox(
            172, 80,
            ui::NetworkImage(server.url(c.path).toString().toStdString(),
                             {.fit = ui::BoxFit::fill, .placeholder = ui::Text("无图")})));
        const QString url = server.url(c.path).toString();
        auto& loader = ui::qt::ImageLoader::instance();
        ASSERT_TRUE(waitUntil([&] { return !loader.get(url).isNull() || loader.failed(url); }, 5s));
        const QImage shot = paint(view);
        const bool placeholder = [&] {
            for (auto* t : view.findChildren<ui::qt::TextWidget*>())
                if (t->text() == "无图" && t->isVisibleTo(&view)) return true;
            return false;
        }();
        EXPECT_EQ(placeholder, !c.shown);
        EXPECT_EQ(near(shot.pixelColor(40, 40), QColor(kRed)), c.shown);
        EXPECT_EQ(near(shot.pixelColor(130, 40), QColor(kBlue)), c.shown);
    }
}

// A page of a carousel whose pages are labelled "0", "1", "2".
class CarouselPage : public ui::Page {
  public:
    explicit CarouselPage(int intervalMs, int transitionMs) : interval_(intervalMs), transition_(transitionMs) {}
    // Rebuilt with another interval.
    void setInterval(int intervalMs) {
        interval_ = intervalMs;
        if (changed_) changed_();
    }
    ui::Element build() override {
        std::vector<ui::Element> pages;
        for (int i = 0; i < 3; ++i)
            pages.push_back(ui::Container({.child = ui::Center(ui::Text(std::to_string(i))),
                                           .color = std::array<ui::Color, 3>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}[i]}));
        return ui::Carousel({.key = "carousel",
                             .pages = std::move(pages),
                             .width = 300,
                             .height = 200,
                             .autoPlayIntervalMs = interval_,
                             .transitionMs = transition_});
    }
    void attach(ui::Context&, std::function<void()> changed) override { changed_ = std::move(changed); }

  private:
    int interval_, transition_;
    std::function<void()> changed_;
};

struct CarouselFixture : ::testing::Test {
    ui::qt::RootView root;
    QWidget* home = nullptr;
    int rest = 0;  // where a label lies while its page fills the carousel

    CarouselPage* page = nullptr;

    void open(int intervalMs, int transitionMs) {
        root.resize(300, 200);
        root.runApp({.title = "carousel",
                     .home =
                         [=, this] {
                             auto made = std::make_unique<CarouselPage>(intervalMs, transitionMs);
                             page = made.get();
                             return made;
                         },
                     .routes = [](const std::string&, const ui::Args&) -> std::unique_ptr<ui::Page> {
                         return std::make_unique<CarouselPage>(0, 0);
                     }});
        root.show();
        QApplication::processEvents();
        home = root.topPageView();
        rest = labelX(0);
    }
    int labelX(int page) {
        for (auto* t : home->findChildren<ui::qt::TextWidget*>())
            if (t->text() == QString::number(page)) return t->mapTo(home, QPoint(0, 0)).x();
        return -1000;
    }
    // How far page `page` lies from its place in the carousel.
    int offset(int page) { return labelX(page) - rest; }
    // The page that fills the carousel, or -1 while none does.
    int shownPage() {
        for (int i = 0; i < 3; ++i)
            if (offset(i) == 0) return i;
        return -1;
    }
};

TEST_F(CarouselFixture, AdvancesOnlyWhileItIsOnScreen) {
    open(40, 0);
    EXPECT_EQ(shownPage(), 0);
    ASSERT_TRUE(waitUntil([&] { return shownPage() == 2; }, 5s)) << "it advances by itself";

    // Covered by another page, it stands still.
    [[maybe_unused]] auto opened = root.navigator().pushNamed("cover");
    QApplication::processEvents();
    ASSERT_FALSE(home->isVisible());
    const int standing = shownPage();
    QTest::qWait(300);
    EXPECT_EQ(shownPage(), standing);

    // Shown again, it goes on.
    root.navigator().pop();
    EXPECT_TRUE(waitUntil([&] { return shownPage() != standing && shownPage() >= 0; }, 5s));
}

// A minimised window still counts as visible to Qt; the carousel stands still in it, rebuilt or not.
TEST_F(CarouselFixture, StandsStillWhileTheWindowIsMinimised) {
    open(40, 0);
    ASSERT_TRUE(waitUntil([&] { return shownPage() == 1; }, 5s));
    root.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    const int standing = shownPage();
    page->setInterval(30);
    QTest::qWait(300);
    EXPECT_EQ(shownPage(), standing);

    root.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(waitUntil([&] { return shownPage() != standing && shownPage() >= 0; }, 5s));
}

TEST_F(CarouselFixture, ATransitionSlidesThePagesThemselvesSideBySide) {
    open(0, 400);
    ASSERT_EQ(shownPage(), 0);
    // The next-page arrow, at the right edge, half way down.
    QWidget* target = home->childAt(280, 100);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(home, QPoint(280, 100)));
    ASSERT_TRUE(waitUntil([&] { return offset(0) < 0 && offset(0) > -300; }, 2s));
    // Mid-way, page 1 follows page 0 at exactly one carousel width.
    EXPECT_EQ(offset(1) - offset(0), 300);
    EXPECT_TRUE(waitUntil([&] { return shownPage() == 1; }, 2s));
    EXPECT_GE(std::abs(offset(0)), 300) << "page 0 is out of view";
}

TEST_F(CarouselFixture, NothingIsPaintedBetweenAdvancesAndTheArrowsStayDrawn) {
    open(600, 60);
    ASSERT_TRUE(waitUntil([&] { return shownPage() == 1; }, 5s));
    QTest::qWait(150);  // the transition is over; the next advance is some 450 ms away
    PaintCounter counter(home);
    QTest::qWait(250);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(counter.total(), 0);

    // The arrows' discs darken the page beneath them, at both edges; between them it is clean.
    const QImage shot = home->grab().toImage();
    const QColor green(0xFF00FF00);
    EXPECT_TRUE(near(shot.pixelColor(150, 20), green));
    for (const int x : {11, 289}) {
        SCOPED_TRACE(x);
        const QColor disc = shot.pixelColor(x, 100);
        EXPECT_LT(disc.green(), 0xE0);
        EXPECT_GT(disc.green(), 0x80);
    }
}

}  // namespace
