#pragma once

// The score report viewer: one report of the college's service in the PDF viewer.

#include "global_store/global_base_state.h"
#include "ui/core/pdf_viewer.h"
#include "ui/core/value.h"

#include <memory>
#include <string>

struct PdfReportState : GlobalBaseState {
    // Reaches the viewer shown on this page (its bookmark panel).
    std::shared_ptr<ui::PdfViewerController> viewerKey = ui::PdfViewerController::create();
    std::string pdfLink;  // the document's address

    // Everything but the viewer's controller, which is made anew.
    std::shared_ptr<PdfReportState> clone() const {
        auto next = std::make_shared<PdfReportState>(*this);
        next->viewerKey = ui::PdfViewerController::create();
        return next;
    }
};

namespace score_pdfreport {
// Reads the argument "link" (a text; anything else is the empty address).
std::shared_ptr<PdfReportState> initState(const ui::Args& args);
}  // namespace score_pdfreport
