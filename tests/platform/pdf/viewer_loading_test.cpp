// The PDF viewer kind maps Qt PDF only when the first viewer is made: a program that shows no
// document never loads it. A program of its own, since it must not link Qt PDF itself.

#include "documents.h"
#include "run_task.h"
#include "ui/core/content.h"
#include "ui/core/layout.h"
#include "ui/core/pdf_viewer.h"
#include "ui/qt/element_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

namespace {

using testing_support::waitUntil;

bool qtPdfMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6Pdf");
}

TEST(PdfViewerLoading, MapsQtPdfWithTheFirstViewerAndShowsItsDocument) {
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) GTEST_SKIP() << "no /proc/self/maps here";
    ui::qt::ElementView view;
    view.resize(800, 1000);
    view.show();
    view.setElement(ui::Column({ui::Text("no document yet")}));
    QApplication::processEvents();
    EXPECT_FALSE(qtPdfMapped());

    auto source = std::make_shared<pdf_test::ScriptedSource>();
    source->serve("https://college.example/report.pdf", pdf_test::scoreReport());
    auto controller = ui::PdfViewerController::create();
    view.setElement(ui::PdfViewer({.key = "viewer", .address = "https://college.example/report.pdf",
                                   .headers = {}, .source = source, .controller = controller}));
    EXPECT_TRUE(qtPdfMapped());
    ASSERT_TRUE(waitUntil([&] { return controller->status().phase == ui::PdfViewerStatus::Phase::ready; }));
    EXPECT_EQ(controller->status().pageCount, 3);
    EXPECT_TRUE(controller->isShown());
}

}  // namespace
