#pragma once

#include "framework/page.h"
#include "pages/score/pdfreport/state.h"

// One score report, route "score_pdf_page" with the argument "link": the document in the PDF
// viewer, fetched with the user's token, and an app-bar button that opens its bookmark panel.
class PdfReportPage : public fw::Page<PdfReportState> {
  public:
    PdfReportPage();
};

namespace score_pdfreport {
ui::Element buildView(const PdfReportState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace score_pdfreport
