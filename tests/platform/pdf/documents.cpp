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

}  // namespace pdf_test
