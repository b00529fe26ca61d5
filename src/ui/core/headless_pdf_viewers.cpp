/*
 * Mirrors the PDF viewers of each page's latest tree and plays the renderer's part towards their
 * controllers. On each sync the tree is walked, its viewers are paired with those kept from the
 * previous call, controllers are bound and downloads started. Every later change, from a download
 * or a controller command, is written to the kept status first and then reported to the
 * controller. The page's list is the lasting owner of a viewer; downloads and controller callbacks
 * hold weak pointers and do nothing once it is gone.
 */
#include "ui/core/headless_pdf_viewers.h"

#include "ui/core/node.h"
#include "ui/core/pdf_viewer.h"

#include <algorithm>
#include <functional>

namespace ui::test {

// What is remembered of one viewer between two syncs. The props are copied because the tree they
// came from may be gone by the next call, and the controller is held weakly so that the tester
// does not prolong its life.
struct HeadlessPdfViewers::Shown {
    std::string key;
    std::string address;
    PdfHeaders headers;
    std::shared_ptr<PdfDocumentSource> source;
    std::weak_ptr<PdfViewerController> controller;
    PdfViewerStatus status;
    int fetches = 0;  // tells a late download of an earlier address from the current one

    void report() {
        if (auto c = controller.lock()) c->reported(status);
    }
    void unbind() {
        if (auto c = controller.lock()) c->unbind();
        controller.reset();
    }
};

namespace {

using Shown = HeadlessPdfViewers::Shown;

// A named coroutine over what it owns: the viewer may be gone when the download ends.
QCoro::Task<> fetchInto(std::weak_ptr<Shown> weak, int fetch, std::shared_ptr<PdfDocumentSource> source,
                        std::string address, PdfHeaders headers) {
    const PdfDownload download = co_await fetchPdfDocument(std::move(source), std::move(address),
                                                           std::move(headers));
    const std::shared_ptr<Shown> shown = weak.lock();
    // If the address changes during the first download, fetches goes from 1 to 2; the first
    // download then ends holding 1 and is dropped instead of overwriting the newer state.
    if (!shown || shown->fetches != fetch) co_return;
    if (download.bytes) {
        shown->status.phase = PdfViewerStatus::Phase::ready;
    } else {
        shown->status.phase = PdfViewerStatus::Phase::failed;
        shown->status.failureText = pdf_texts::downloadFailed;
    }
    shown->report();
}

void startFetch(const std::shared_ptr<Shown>& shown) {
    const int fetch = ++shown->fetches;
    // Replaces the whole status, so page, zoom and an open bookmark panel fall back to their
    // defaults along with the phase.
    shown->status = PdfViewerStatus{.phase = PdfViewerStatus::Phase::loading};
    shown->report();
    // A QCoro task starts at once and runs on after the returned object is dropped, so nothing
    // needs to await it.
    fetchInto(shown, fetch, shown->source, shown->address, shown->headers);
}

void bindController(const std::shared_ptr<Shown>& shown, const std::shared_ptr<PdfViewerController>& controller) {
    shown->controller = controller;
    if (!controller) return;
    // The callbacks are stored in the controller, which may outlive the viewer; a strong pointer
    // here would keep the viewer alive through it.
    const std::weak_ptr<Shown> weak = shown;
    auto change = [weak](const std::function<void(PdfViewerStatus&)>& edit) {
        if (auto s = weak.lock()) {
            edit(s->status);
            s->report();
        }
    };
    controller->bind({
        .openBookmarkPanel = [change] { change([](PdfViewerStatus& s) { s.bookmarkPanelOpen = true; }); },
        .closeBookmarkPanel = [change] { change([](PdfViewerStatus& s) { s.bookmarkPanelOpen = false; }); },
        .showPage = [change](int page) { change([page](PdfViewerStatus& s) { s.page = std::max(page, 0); }); },
        .setZoom =
            [change](std::optional<double> zoom) {
                change([zoom](PdfViewerStatus& s) {
                    // No zoom value means fit to width; the last numeric zoom is left in place.
                    s.fitToWidth = !zoom;
                    if (zoom) s.zoom = *zoom;
                });
            },
    });
    // Hands over the current state at once, which matters when a new controller takes over a
    // document that has already loaded.
    shown->report();
}

// Viewers among the rows of lists are not looked for: building every row of every list on each
// rebuild would cost more than pages that show a document in a row are worth.
void collect(const Element& e, std::vector<const Node*>& out) {
    if (e.isEmpty()) return;
    const Node& n = *e.node();
    // Parents come before children and siblings keep their order, which the pairing by index in
    // sync relies on. The pointers are good only as long as the tree.
    if (n.kind == kinds::pdfViewer) out.push_back(&n);
    for (const Element& c : n.children) collect(c, out);
}

bool sameDocument(const Shown& shown, const PdfViewerProps& props) {
    return shown.address == props.address && shown.headers == props.headers && shown.source == props.source;
}

void take(Shown& shown, const PdfViewerProps& props) {
    shown.key = props.key;
    shown.address = props.address;
    shown.headers = props.headers;
    shown.source = props.source;
}

}  // namespace

HeadlessPdfViewers::~HeadlessPdfViewers() {
    for (auto& [owner, page] : pages_) {
        for (auto& shown : page.viewers) shown->unbind();
    }
}

void HeadlessPdfViewers::sync(const void* owner, const std::weak_ptr<void>& alive, const Element& tree) {
    // Pages that closed took their viewers with them (and another page may now have the address).
    std::erase_if(pages_, [](const auto& entry) { return entry.second.alive.expired(); });

    std::vector<const Node*> nodes;
    collect(tree, nodes);
    Page& page = pages_[owner];
    page.alive = alive;
    std::vector<std::shared_ptr<Shown>>& before = page.viewers;
    std::vector<std::shared_ptr<Shown>> after;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& props = nodes[i]->get<PdfViewerProps>();
        std::shared_ptr<Shown> shown;
        // Both index and key must agree. With keys a, b before and only b now, b meets a at index
        // 0 and is built and fetched anew. A matched slot is left null by the move, so the
        // clean-up loop passes over it.
        if (i < before.size() && before[i] && before[i]->key == props.key) shown = std::move(before[i]);
        if (!shown) {
            shown = std::make_shared<Shown>();
            take(*shown, props);
            // Bound before the fetch starts, so the controller gets the loading report.
            bindController(shown, props.controller);
            startFetch(shown);
        } else {
            // Decided before take() overwrites the old address, headers and source; afterwards the
            // two would always be equal.
            const bool reload = !sameDocument(*shown, props);
            if (shown->controller.lock() != props.controller) {
                shown->unbind();
                bindController(shown, props.controller);
            }
            take(*shown, props);
            if (reload) startFetch(shown);
        }
        after.push_back(std::move(shown));
    }
    for (auto& gone : before) {
        if (gone) gone->unbind();
    }
    before = std::move(after);
}

bool HeadlessPdfViewers::takeBackRequest(const void* owner) {
    const auto page = pages_.find(owner);
    // Uses find rather than [] so that asking about an unknown page adds no entry.
    if (page == pages_.end() || page->second.alive.expired()) return false;
    for (const auto& shown : page->second.viewers) {
        if (!shown->status.bookmarkPanelOpen) continue;
        // One request closes one panel; with two open, the second needs another back request.
        shown->status.bookmarkPanelOpen = false;
        shown->report();
        return true;
    }
    return false;
}

}  // namespace ui::test
