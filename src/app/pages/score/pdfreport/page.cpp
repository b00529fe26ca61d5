/*
 * Wires the page that shows a score report. Its one action has no effect and merely clones the
 * state, so the link taken at the start is not changed by it.
 */
#include "pages/score/pdfreport/page.h"

#include "framework/handlers.h"
#include "pages/score/pdfreport/action.h"

PdfReportPage::PdfReportPage()
    : Page({
          .initState = &score_pdfreport::initState,
          .effect = {{PdfReportAction::action, &fw::noEffect<PdfReportState>}},
          .reducer = {{PdfReportAction::action, &fw::clonedState<PdfReportState>}},
          .view = &score_pdfreport::buildView,
          .typeName = "PdfReportPage",
      }) {}
