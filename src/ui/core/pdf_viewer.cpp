/*
 * Links a PDF view to its controller and downloads documents. A view hands its functions over
 * through bind, the controller forwards commands to them, and the view's state comes back through
 * reported. Commands given while no view is bound do nothing and are not kept for later.
 */
#include "ui/core/pdf_viewer.h"

#include <exception>

namespace ui {

void PdfViewerController::openBookmarkPanel() {
    if (view_.openBookmarkPanel) view_.openBookmarkPanel();
}

void PdfViewerController::closeBookmarkPanel() {
    if (view_.closeBookmarkPanel) view_.closeBookmarkPanel();
}

void PdfViewerController::showPage(int page) {
    if (view_.showPage) view_.showPage(page);
}

void PdfViewerController::setZoom(std::optional<double> zoom) {
    if (view_.setZoom) view_.setZoom(zoom);
}

void PdfViewerController::bind(View view) {
    view_ = std::move(view);
}

void PdfViewerController::unbind() {
    // Dropped before the notification, so a listener that sends a command in response no longer
    // reaches the old view.
    view_ = View{};
    reported(PdfViewerStatus{});
}

void PdfViewerController::reported(PdfViewerStatus status) {
    // Stored before notify, so listeners find the new status.
    status_ = std::move(status);
    notify();
}

QCoro::Task<PdfDownload> fetchPdfDocument(std::shared_ptr<PdfDocumentSource> source, std::string address,
                                          PdfHeaders headers) {
    if (address.empty()) co_return PdfDownload{.problem = "no address"};
    if (!source) co_return PdfDownload{.problem = "no document source"};
    try {
        // Awaited inside the try, so a failure after a suspension also ends as a problem text.
        co_return co_await source->fetch(std::move(address), std::move(headers));
    } catch (const std::exception& e) {
        co_return PdfDownload{.problem = e.what()};
    } catch (...) {
        co_return PdfDownload{.problem = "the document source failed"};
    }
}

Element PdfViewer(PdfViewerProps props) {
    // Copied, not moved: the props keep their key too.
    std::string key = props.key;
    return makeElement(kinds::pdfViewer, std::move(props), {}, std::move(key));
}

}  // namespace ui
