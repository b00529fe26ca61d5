/*
 * Draws the report page from its state alone: nothing is dispatched, because the bookmark button
 * talks directly to the viewer through the controller they share.
 */
#include "pages/score/pdfreport/page.h"

#include "common/kit/kit.h"
#include "ui/core/pdf_viewer.h"
#include "ui/core/ui.h"
#include "utils/pdf_documents.h"

namespace score_pdfreport {

ui::Element buildView(const PdfReportState& state, const fw::Dispatch&, fw::ViewService&) {
    // The button's callback runs after this function has returned, so it captures this shared
    // pointer by value and does not depend on the state reference.
    const std::shared_ptr<ui::PdfViewerController> viewer = state.viewerKey;
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("pdf报告"),
            .actions = {ui::IconButton({
                .key = "bookmarks",
                .icon = ui::icons::bookmark,
                .onPressed = [viewer] { viewer->openBookmarkPanel(); },
                .color = ui::colors::white,
            })},
        }),
        .body = ui::PdfViewer({
            .key = "report",
            .address = state.pdfLink,
            .headers = {{"Authorization", "Bearer " + kit::tokenOf(state.userInfo).toStdString()}},
            .source = app::pdfDocuments(),
            .controller = viewer,
        }),
    });
}

}  // namespace score_pdfreport
