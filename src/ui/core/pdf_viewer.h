#pragma once

// The PDF viewer kind: a document fetched from an address with request headers, shown page under
// page with zoom, page navigation and a bookmark panel. The renderer reads the document with its
// own parser; where the bytes come from is the page's `PdfDocumentSource`.

#include "ui/core/controllers.h"
#include "ui/core/node.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

namespace kinds {
inline constexpr const char* pdfViewer = "pdfViewer";
}  // namespace kinds

// Request headers as name and value, in the order they are sent.
using PdfHeaders = std::vector<std::pair<std::string, std::string>>;

// What the viewer shows when it has no document.
namespace pdf_texts {
inline constexpr const char* loading = "正在加载PDF文件...";
// No address, an address that cannot be fetched, or a failed download.
inline constexpr const char* downloadFailed = "PDF文件下载失败";
// The bytes arrived but are not a readable PDF document (another format, cut short, locked).
inline constexpr const char* unreadable = "无法打开此PDF文件";
}  // namespace pdf_texts

// The document's bytes, or nothing when they could not be fetched.
struct PdfDownload {
    std::optional<std::string> bytes;
    // Why nothing came, for the log: names the failure, never a header or a query.
    std::string problem;
};

// Where viewers fetch their documents. Lives as long as any viewer using it.
class PdfDocumentSource {
  public:
    virtual ~PdfDocumentSource() = default;
    // Never throws: every failure is a download without bytes.
    virtual QCoro::Task<PdfDownload> fetch(std::string address, PdfHeaders headers) = 0;
};

// One entry of a document's outline, in outline order; `depth` 0 is the top level.
struct PdfBookmark {
    std::string title;
    int page = 0;  // 0-based
    int depth = 0;
    friend bool operator==(const PdfBookmark&, const PdfBookmark&) = default;
};

// What a viewer shows, as it reports it.
struct PdfViewerStatus {
    enum class Phase { idle, loading, ready, failed };
    Phase phase = Phase::idle;
    std::string failureText;  // set in `failed`
    int pageCount = 0;
    int page = 0;  // 0-based, the page at the top of the view
    // 1 shows a page at its natural size; with `fitToWidth` the viewer computes it from its width.
    double zoom = 1;
    bool fitToWidth = true;
    std::vector<PdfBookmark> bookmarks;
    bool bookmarkPanelOpen = false;
};

// Reaches the viewer that shows it from outside (an app-bar button, a test). Lives in page state
// like the other controllers; a new controller given to a shown viewer takes it over.
class PdfViewerController : public Listenable {
  public:
    static std::shared_ptr<PdfViewerController> create() { return std::make_shared<PdfViewerController>(); }

    // Whether a viewer shows this controller now.
    bool isShown() const { return static_cast<bool>(view_.openBookmarkPanel); }
    // The last status the viewer reported; idle when none shows it.
    const PdfViewerStatus& status() const { return status_; }

    // Opens the bookmark panel of the viewer showing this controller; nothing when none does.
    void openBookmarkPanel();
    void closeBookmarkPanel();
    // Scrolls the viewer to a page (0-based, kept within the document); nothing when none shows it.
    void showPage(int page);
    // Sets the zoom (1: natural size); nothing means fit to the viewer's width.
    void setZoom(std::optional<double> zoom);

    // For the renderer.
    struct View {
        std::function<void()> openBookmarkPanel;
        std::function<void()> closeBookmarkPanel;
        std::function<void(int)> showPage;
        std::function<void(std::optional<double>)> setZoom;
    };
    void bind(View view);
    // The viewer is gone: the status returns to idle.
    void unbind();
    // The viewer's status changed; listeners run.
    void reported(PdfViewerStatus status);

  private:
    View view_;
    PdfViewerStatus status_;
};

struct PdfViewerProps {
    std::string key;
    // The document's address; empty shows the download failure.
    std::string address;
    PdfHeaders headers;
    std::shared_ptr<PdfDocumentSource> source;
    std::shared_ptr<PdfViewerController> controller;
};

// Fetches the viewer's document from its source: an empty address or a missing source fetch
// nothing and give a download without bytes, as does a source that throws.
QCoro::Task<PdfDownload> fetchPdfDocument(std::shared_ptr<PdfDocumentSource> source, std::string address,
                                          PdfHeaders headers);

// Fills the space it is given. A rebuild with another address, other headers or another source
// loads the document again; another controller only takes the viewer over.
Element PdfViewer(PdfViewerProps props);

}  // namespace ui
