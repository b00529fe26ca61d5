/*
 * Builds the test PDFs with makePdf, from three fixed pages with or without an outline or from
 * numbered pages, and derives the odd bookmarks by editing the finished bytes of scoreReport().
 */
#include "documents.h"

#include "assets.h"

namespace pdf_test {

namespace {
QList<sample_service::PdfPage> pages() {
    return {{{"Score report", "Student 20260001", "All years"}},
            {{"Level 1 (eb)", "JC101   grade: A"}},
            {{"Level 2 (ec)", "JC201   grade: B"}}};
}
}  // namespace

QByteArray scoreReport() {
    return sample_service::makePdf(pages(), {{"总览", 0, {}},
                                             {"基础班一年级", 1, {{"JC101 佛学概论", 1, {}}}},
                                             {"基础班二年级", 2, {}}});
}

QByteArray withoutBookmarks() {
    return sample_service::makePdf(pages(), {});
}

// The replacements keep the length: the cross-reference table's offsets stay right.
QByteArray fittingBookmarks() {
    // Both texts are 14 bytes long, the extra spaces making up the difference.
    return scoreReport().replace(" /XYZ 0 842 0]", " /FitH    842]");
}

QByteArray aBookmarkToNoPage() {
    // Object 5 is the first page, 4 the font.
    QByteArray report = scoreReport();
    // Only the first match, 13 bytes, is overwritten. An empty result tells the caller that the
    // expected text was absent.
    const qsizetype first = report.indexOf("/Dest [5 0 R ");
    return first < 0 ? QByteArray() : report.replace(first, 13, "/Dest [4 0 R ");
}

QByteArray numberedPages(int count) {
    QList<sample_service::PdfPage> numbered;
    for (int i = 1; i <= count; ++i) numbered.append({{QString("Page %1").arg(i)}});
    return sample_service::makePdf(numbered, {});
}

}  // namespace pdf_test
