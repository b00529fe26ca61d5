// The zoomable picture view: where the picture starts, and how wheel, drag and double click move it.
#include "ui/core/picture_view.h"
#include "ui/core/tester.h"
#include "ui/qt/element_view.h"
#include "ui/qt/picture_view_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QTest>
#include <QWheelEvent>

namespace {

using ui::qt::PictureViewWidget;

ui::Bytes png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0x42, 0x85, 0xF4));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ui::Bytes(bytes.begin(), bytes.end());
}

// Each call wraps its bytes in a new shared buffer. A test that needs the same picture twice must
// keep one source and pass it again.
ui::ImageSource source(ui::Bytes bytes) {
    return {.kind = ui::ImageSource::Kind::bytes, .bytes = std::make_shared<const ui::Bytes>(std::move(bytes))};
}

class PictureView : public testing::Test {
  protected:
    // The expected scales and positions in these tests are worked out from this 800 x 600 size.
    void SetUp() override {
        view.resize(800, 600);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Replaces the element and returns the widget that now shows it. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    PictureViewWidget* show(ui::Bytes bytes) {
        view.setElement(ui::PictureView(source(std::move(bytes))));
        auto* w = view.findChild<PictureViewWidget*>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // An angle of 120 is one notch of a common wheel, and its sign gives the direction. sendEvent
    // delivers at once, so the scale can be checked on the next line.
    static void wheel(QWidget* w, QPointF at, int angle) {
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }
    // The point of the picture (in its own pixels) shown at `at`.
    static QPointF pictureAt(const PictureViewWidget* w, QPointF at) {
        // Undoes the drawing: take off the picture's corner, then divide by the scale. With 1600 x
        // 1200 at 0.5 filling the view, (200, 150) shows the picture's point (400, 300).
        return (at - w->pictureRect().topLeft()) / w->scale();
    }
    ui::qt::ElementView view;
};

TEST_F(PictureView, StartsWholeAndCentredNeverEnlarged) {
    PictureViewWidget* large = show(png(1600, 600));
    // The width decides: 800 / 1600 = 0.5, while the height alone would allow 1. The picture is
    // then 300 high, which leaves (600 - 300) / 2 = 150 above it.
    EXPECT_DOUBLE_EQ(large->scale(), 0.5);
    EXPECT_EQ(large->pictureRect(), QRectF(0, 150, 800, 300));

    PictureViewWidget* small = show(png(100, 50));
    // Fitting the view would take a scale of 8, but 1 is the cap for the start. The margins are
    // (800 - 100) / 2 = 350 and (600 - 50) / 2 = 275.
    EXPECT_DOUBLE_EQ(small->scale(), 1);
    EXPECT_EQ(small->pictureRect(), QRectF(350, 275, 100, 50));
}

TEST_F(PictureView, TheWheelZoomsAroundThePointerWithinItsLimits) {
    PictureViewWidget* w = show(png(1600, 1200));
    ASSERT_DOUBLE_EQ(w->scale(), 0.5);
    const QPointF at(200, 150);
    // Taken before the zoom, since the same point of the picture must lie under the pointer
    // afterwards.
    const QPointF under = pictureAt(w, at);
    wheel(w, at, 120);
    // One notch multiplies the scale by 1.2.
    EXPECT_NEAR(w->scale(), 0.6, 1e-9);
    EXPECT_NEAR(pictureAt(w, at).x(), under.x(), 1e-6);
    EXPECT_NEAR(pictureAt(w, at).y(), under.y(), 1e-6);

    // From 0.6, eleven notches of 1.2 would already pass 4, so the rest push against the limit.
    for (int i = 0; i < 40; ++i) wheel(w, at, 120);
    EXPECT_DOUBLE_EQ(w->scale(), 4) << "at most four times its own size";
    for (int i = 0; i < 60; ++i) wheel(w, at, -120);
    EXPECT_DOUBLE_EQ(w->scale(), 0.5) << "never smaller than whole";
    // Back at the whole picture, the shift gathered by zooming off centre must be gone as well.
    EXPECT_EQ(w->offset(), QPointF());
}

TEST_F(PictureView, ADragPansAZoomedPictureButNotPastItsEdges) {
    PictureViewWidget* w = show(png(1600, 1200));
    // Whole in view: nothing to pan.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(w, QPoint(500, 350));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(500, 350));
    EXPECT_EQ(w->offset(), QPointF());

    // Zooming about the view's centre leaves the offset at zero, so the drag's 100 and 50 show up
    // in it unchanged.
    w->zoomAt(QPointF(400, 300), 2);  // its own size: 1600 x 1200 in 800 x 600
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(w, QPoint(500, 350));
    EXPECT_EQ(w->offset(), QPointF(100, 50));
    // The picture overhangs by (1600 - 800) / 2 = 400 on each side and (1200 - 600) / 2 = 300
    // above and below. The offset is measured from the centred position, so it stops at (400, 300)
    // however far the mouse goes.
    QTest::mouseMove(w, QPoint(2000, 2000));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(2000, 2000));
    EXPECT_EQ(w->pictureRect().topLeft(), QPointF(0, 0)) << "the left and top edges stop at the view's";
    EXPECT_EQ(w->offset(), QPointF(400, 300));
}

TEST_F(PictureView, ADoubleClickZoomsInAndBackOut) {
    PictureViewWidget* w = show(png(1600, 1200));
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_DOUBLE_EQ(w->scale(), 1) << "in to its own size";
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_DOUBLE_EQ(w->scale(), 0.5);
    EXPECT_EQ(w->offset(), QPointF());

    PictureViewWidget* small = show(png(100, 50));
    // This picture already starts at its own size, so going to scale 1 would change nothing.
    QTest::mouseDClick(small, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_DOUBLE_EQ(small->scale(), 2) << "twice the size of a picture shown whole";
}

TEST_F(PictureView, RebuildsAndResizesKeepTheViewOrStayWhole) {
    // Kept in a variable so that both elements share the same bytes; only the background differs
    // between them.
    const ui::ImageSource picture = source(png(1600, 1200));
    view.setElement(ui::PictureView(picture));
    auto* w = view.findChild<PictureViewWidget*>();
    w->zoomAt(QPointF(400, 300), 2);
    view.setElement(ui::PictureView(picture, {.background = ui::colors::white}));
    EXPECT_DOUBLE_EQ(w->scale(), 1) << "the same picture keeps its zoom";

    // 600 / 1200 = 0.5 differs from the zoomed scale of 1, so a zoom carried over would show here.
    // Halving the view's height then gives 300 / 1200 = 0.25.
    view.setElement(ui::PictureView(source(png(400, 1200))));
    EXPECT_DOUBLE_EQ(w->scale(), 0.5) << "another picture starts whole";
    view.resize(800, 300);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(w->scale(), 0.25) << "a window made smaller keeps it whole";
}

TEST_F(PictureView, BytesThatAreNoPictureShowTheBrokenSign) {
    // Covers bytes that cannot be decoded and no bytes at all.
    for (const ui::Bytes& bytes : {ui::Bytes{'n', 'o', 'p', 'e'}, ui::Bytes()}) {
        PictureViewWidget* w = show(bytes);
        EXPECT_TRUE(w->picture().isNull());
        const QImage shot = w->grab().toImage();
        // The sign is centred in the view, and this samples 32 pixels left of the middle. The
        // corner sampled next must stay plain background.
        EXPECT_EQ(shot.pixelColor(400 - 32, 300), QColor(0x9E, 0x9E, 0x9E)) << "the sign's frame";
        EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::black));
        // Nothing to zoom.
        wheel(w, QPointF(400, 300), 120);
        EXPECT_DOUBLE_EQ(w->scale(), 1);
    }
}

// The view as the picture page shows it, saved for review.
TEST_F(PictureView, RendersAPictureWithItsCloseButton) {
    // Smaller than the view, so it is shown at its own size, from x 80 to 720 and y 100 to 500.
    // That leaves (400, 40) on the background.
    QImage picture(640, 400, QImage::Format_RGB32);
    picture.fill(QColor(0x6A, 0x9A, 0x5B));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    view.setElement(ui::PictureView(source(ui::Bytes(png.begin(), png.end())), {.onClose = [] {}}));
    QApplication::processEvents();
    QDir().mkpath("screenshots");
    const QImage shot = view.grab().toImage();
    ASSERT_TRUE(shot.save("screenshots/picture_view.png"));
    EXPECT_EQ(shot.pixelColor(400, 300), QColor(0x6A, 0x9A, 0x5B)) << "the picture, whole and centred";
    EXPECT_EQ(shot.pixelColor(400, 40), QColor(Qt::black)) << "the background around it";
    // The close button's white cross in the top right corner.
    bool whiteCross = false;
    // Searches a 48 pixel square, 16 pixels in from the top and right edges. The picture does not
    // reach it and the background is black, so a light pixel there comes from the button.
    for (int x = 800 - 64; x < 800 - 16; ++x)
        for (int y = 16; y < 64; ++y) whiteCross |= shot.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(whiteCross);
}

// Works on the element tree through the tester, without a widget.
TEST(PictureViewElement, TheCloseButtonRunsItsHandler) {
    int closed = 0;
    ui::test::Tester t;
    t.show(ui::PictureView(source(png(4, 4)), {.key = "viewer", .onClose = [&] { ++closed; }}));
    const auto& props = t.find(ui::test::byKind(ui::kinds::pictureView)).get<ui::PictureViewProps>();
    EXPECT_EQ(props.source.bytes->size(), png(4, 4).size());
    EXPECT_TRUE(t.exists(ui::test::byKey("viewer")));
    t.tap(ui::test::byKey("pictureView.close"));
    EXPECT_EQ(closed, 1);

    ui::test::Tester bare;
    bare.show(ui::PictureView(source(png(4, 4))));
    // The button exists only when a close handler is given.
    EXPECT_FALSE(bare.exists(ui::test::byKey("pictureView.close")));
}

}  // namespace
