// Pages are drawn at the screen's device pixel ratio, not drawn at 1 and scaled up. This binary
// runs on a screen of ratio 2 (QT_SCALE_FACTOR=2, set by its test).

#include "documents.h"
#include "run_task.h"
#include "ui/core/pdf_viewer.h"
#include "ui/qt/element_view.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>

namespace {

using testing_support::waitUntil;

// QPdfDocument draws the page's text on a transparent image; QPdfView shows it on white.
QImage onWhite(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB32);
    // A transparent pixel has the colour value 0, which qGray reads as black, so without the white
    // ground the empty parts of a page would count as dark.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
    }
    return dark;
}

// Mean grey difference per pixel, from 0 for equal images to 255. The images must not be empty,
// and b must be at least as large as a, whose size sets the loops.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    }
    return sum / (a.width() * a.height());
}

TEST(PdfViewerOnAHighDensityScreen, PagesAreDrawnAtTheDevicePixelRatio) {
    ui::qt::ElementView view;
    view.resize(600, 900);
    view.show();
    // The factors of 2 below hold only at this ratio, so the test stops at any other.
    ASSERT_EQ(view.devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    auto source = std::make_shared<pdf_test::ScriptedSource>();
    const QByteArray bytes = pdf_test::scoreReport();
    source->serve("https://college.example/r.pdf", bytes);
    const auto controller = ui::PdfViewerController::create();
    view.setElement(ui::PdfViewer({.key = {}, .address = "https://college.example/r.pdf", .headers = {},
                                   .source = source, .controller = controller}));
    ASSERT_TRUE(waitUntil([&] { return controller->status().phase == ui::PdfViewerStatus::Phase::ready; }));

    auto* pdf = view.findChild<QPdfView*>("pdfView");
    ASSERT_TRUE(pdf);
    const QMargins margins = pdf->documentMargins();
    // The document reads from the buffer without owning it. Declared first, the buffer is
    // destroyed last and outlives its reader.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    const QSizeF points = document.pagePointSize(0);
    // The top of the first page in logical pixels, as fit-to-width lays it out.
    const int width = pdf->viewport()->width() - margins.left() - margins.right();
    const QRect top(margins.left(), margins.top(), width, int(width * 0.4));
    // The whole page in device pixels, its height from the page's proportions: at a width of 560,
    // a page of 595 by 842 points gives 1120 by 1585.
    const QSize pagePixels(width * 2, int(std::lround(width * 2 * points.height() / points.width())));

    QImage drawn;
    // Pages are drawn some time after the document is ready, so the view is grabbed again until
    // over 100 dark pixels show that text is there.
    ASSERT_TRUE(waitUntil([&] {
        const QImage shown = pdf->viewport()->grab().toImage();
        if (shown.width() != 2 * pdf->viewport()->width()) return false;
        // The grabbed image is addressed in device pixels, so the logical rectangle is doubled.
        drawn = shown.copy(2 * top.x(), 2 * top.y(), 2 * top.width(), 2 * top.height()).convertToFormat(QImage::Format_RGB32);
        return darkPixels(drawn) > 100;
    }));
    // The reference images hold the page without the view's margins, so the same part starts at 0,
    // 0.
    const QRect region(0, 0, 2 * top.width(), 2 * top.height());
    const QImage native = onWhite(document.render(0, pagePixels)).copy(region);
    // What drawing at ratio 1 would give: the page at half the size, enlarged smoothly.
    const QImage scaledUp =
        onWhite(document.render(0, pagePixels / 2)).scaled(pagePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(region);
    const double fromNative = meanDifference(drawn, native);
    const double fromScaledUp = meanDifference(drawn, scaledUp);
    std::cout << "difference from a page drawn at ratio 2: " << fromNative << ", from one scaled up: " << fromScaledUp
              << "\n";
    // A relative limit leaves room for small drawing differences: with 8 from the enlarged page,
    // the other must be below 4.
    EXPECT_LT(fromNative, fromScaledUp / 2);
}

}  // namespace
