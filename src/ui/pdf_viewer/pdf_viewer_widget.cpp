// The PDF viewer's widget: the document is read by Qt PDF from the bytes its source fetched (never
// from a file) and shown by QPdfView, page under page. QPdfView draws at the widget's device
// pixel ratio. Single-page mode is not used: with a fitting zoom it shows a blank page after a
// jump in Qt 6.4.

#include "ui/pdf_viewer/viewer.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/widgets.h"

#include <QBuffer>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

Q_LOGGING_CATEGORY(lcPdfViewer, "college.ui.pdf")

namespace ui::pdf_viewer {
namespace {

using qt::uiFont;

constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
constexpr int kBookmarkPanelWidth = 260;

// Qt PDF 6.4 reads a bookmark's place on its page only from an /XYZ destination and warns, with the
// unset numbers it did not read, for every other kind (/Fit, /FitH, ... are as valid); it warns too
// for a bookmark that leads to no page, which open() says in words of its own. The viewer opens a
// bookmark's page at its top and reads no place, so those warnings say nothing: they are off.
QLoggingCategory::CategoryFilter qtCategoryFilter = nullptr;

void withoutBookmarkWarnings(QLoggingCategory* category) {
    if (qtCategoryFilter) qtCategoryFilter(category);
    if (qstrcmp(category->categoryName(), "qt.pdf.bookmarks") == 0) category->setEnabled(QtWarningMsg, false);
}

// Once, before the first document is read.
void turnOffBookmarkWarnings() {
    static const bool installed = [] {
        qtCategoryFilter = QLoggingCategory::installFilter(&withoutBookmarkWarnings);
        return true;
    }();
    Q_UNUSED(installed);
}

QToolButton* toolButton(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setFont(uiFont(b->font(), 14, FontWeight::normal, false));
    return b;
}

class PdfViewerWidget final : public QWidget, public Viewer, public qt::TakesBackRequests {
  public:
    explicit PdfViewerWidget(QWidget* parent) : QWidget(parent) {
        turnOffBookmarkWarnings();
        setObjectName("pdfViewer");
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAutoFillBackground(true);

        auto* toolbar = new QWidget(this);
        toolbar->setObjectName("pdfToolbar");
        auto* bar = new QHBoxLayout(toolbar);
        bar->setContentsMargins(8, 4, 8, 4);
        previous_ = toolButton(QStringLiteral("上一页"), "previousPage", toolbar);
        pageLabel_ = new QLabel(toolbar);
        pageLabel_->setObjectName("pageLabel");
        pageLabel_->setFont(uiFont(pageLabel_->font(), 14, FontWeight::normal, false));
        next_ = toolButton(QStringLiteral("下一页"), "nextPage", toolbar);
        zoomOut_ = toolButton(QStringLiteral("缩小"), "zoomOut", toolbar);
        zoomLabel_ = new QLabel(toolbar);
        zoomLabel_->setObjectName("zoomLabel");
        zoomLabel_->setFont(uiFont(zoomLabel_->font(), 14, FontWeight::normal, false));
        zoomIn_ = toolButton(QStringLiteral("放大"), "zoomIn", toolbar);
        fitWidth_ = toolButton(QStringLiteral("适合宽度"), "fitWidth", toolbar);
        bar->addWidget(previous_);
        bar->addWidget(pageLabel_);
        bar->addWidget(next_);
        bar->addStretch(1);
        bar->addWidget(zoomOut_);
        bar->addWidget(zoomLabel_);
        bar->addWidget(zoomIn_);
        bar->addWidget(fitWidth_);

        panel_ = new QWidget(this);
        panel_->setObjectName("bookmarkPanel");
        panel_->setFixedWidth(kBookmarkPanelWidth);
        auto* panelLayout = new QVBoxLayout(panel_);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        panelLayout->setSpacing(0);
        auto* panelHeader = new QHBoxLayout;
        panelHeader->setContentsMargins(12, 4, 4, 4);
        auto* panelTitle = new QLabel(QStringLiteral("书签"), panel_);
        panelTitle->setFont(uiFont(panelTitle->font(), 15, FontWeight::bold, false));
        auto* closePanel = toolButton(QStringLiteral("关闭"), "closeBookmarks", panel_);
        panelHeader->addWidget(panelTitle);
        panelHeader->addStretch(1);
        panelHeader->addWidget(closePanel);
        panelLayout->addLayout(panelHeader);
        tree_ = new QTreeView(panel_);
        tree_->setObjectName("bookmarkTree");
        tree_->setHeaderHidden(true);
        tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tree_->setFont(uiFont(tree_->font(), 14, FontWeight::normal, false));
        noBookmarks_ = new QLabel(QStringLiteral("此文件没有书签"), panel_);
        noBookmarks_->setObjectName("noBookmarks");
        noBookmarks_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        noBookmarks_->setFont(uiFont(noBookmarks_->font(), 14, FontWeight::normal, false));
        panelLayout->addWidget(tree_, 1);
        panelLayout->addWidget(noBookmarks_, 1);
        panel_->hide();

        stack_ = new QStackedWidget(this);
        message_ = new QLabel(stack_);
        message_->setObjectName("pdfMessage");
        message_->setAlignment(Qt::AlignCenter);
        message_->setWordWrap(true);
        message_->setFont(uiFont(message_->font(), 16, FontWeight::normal, false));
        view_ = new QPdfView(stack_);
        view_->setObjectName("pdfView");
        view_->setPageMode(QPdfView::PageMode::MultiPage);
        view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        stack_->addWidget(message_);
        stack_->addWidget(view_);

        auto* body = new QHBoxLayout;
        body->setContentsMargins(0, 0, 0, 0);
        body->setSpacing(0);
        body->addWidget(panel_);
        body->addWidget(stack_, 1);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(toolbar);
        column->addLayout(body, 1);

        connect(previous_, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
        connect(next_, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
        connect(zoomIn_, &QToolButton::clicked, this, [this] { setZoom(effectiveZoom() * kZoomStep); });
        connect(zoomOut_, &QToolButton::clicked, this, [this] { setZoom(effectiveZoom() / kZoomStep); });
        connect(fitWidth_, &QToolButton::clicked, this, [this] { setZoom(std::nullopt); });
        connect(closePanel, &QToolButton::clicked, this, [this] { setPanelOpen(false); });
        connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
            showPage(index.data(int(QPdfBookmarkModel::Role::Page)).toInt());
        });
        connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { refresh(); });
        connect(view_, &QPdfView::zoomFactorChanged, this, [this] { refresh(); });
        connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
        connect(view_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { laidOutAnew(); });
        // A fitting zoom changes with the width.
        view_->viewport()->installEventFilter(this);
        showMessage(QString());
    }

    ~PdfViewerWidget() override { unbind(); }

    QWidget* widget() override { return this; }

    void show(const PdfViewerProps& props) override {
        bindController(props.controller);
        if (loaded_ && address_ == props.address && headers_ == props.headers && source_ == props.source) return;
        loaded_ = true;
        address_ = props.address;
        headers_ = props.headers;
        source_ = props.source;
        load();
    }

    void unbind() override {
        if (controller_) controller_->unbind();
        controller_.reset();
    }

    // Back (Esc) closes an open bookmark panel before it closes the page.
    bool takeBackRequest() override {
        if (panel_->isHidden()) return false;
        setPanelOpen(false);
        return true;
    }

    // A download ended; an earlier one (the address changed since) is ignored.
    void downloaded(int fetch, PdfDownload download) {
        if (fetch != fetches_) return;
        if (!download.bytes) {
            qCInfo(lcPdfViewer).noquote() << "document not fetched:" << QString::fromStdString(download.problem);
            fail(QString::fromUtf8(pdf_texts::downloadFailed));
            return;
        }
        open(QByteArray::fromStdString(*download.bytes));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_->viewport() && event->type() == QEvent::Resize) refresh();
        return false;
    }

  private:
    void load();

    void open(QByteArray bytes) {
        auto document = std::make_unique<QPdfDocument>(this);
        auto buffer = std::make_unique<QBuffer>(this);
        buffer->setData(std::move(bytes));
        buffer->open(QIODevice::ReadOnly);
        document->load(buffer.get());
        if (document->status() != QPdfDocument::Status::Ready || document->pageCount() < 1) {
            qCInfo(lcPdfViewer) << "document not readable:" << document->error();
            fail(QString::fromUtf8(pdf_texts::unreadable));
            return;
        }
        clearDocument();
        document_ = document.release();
        buffer_ = buffer.release();
        for (int i = 0; i < document_->pageCount(); ++i) pointSizes_.push_back(document_->pagePointSize(i));
        bookmarks_ = new QPdfBookmarkModel(this);
        bookmarks_->setDocument(document_);
        tree_->setModel(bookmarks_);
        tree_->expandAll();
        const std::vector<PdfBookmark> marks = bookmarkList();
        const auto nowhere = std::count_if(marks.begin(), marks.end(), [&](const PdfBookmark& mark) {
            return mark.page < 0 || mark.page >= document_->pageCount();
        });
        if (nowhere > 0) {
            qCInfo(lcPdfViewer).noquote() << nowhere << "of the outline's" << marks.size()
                                          << "bookmarks lead to no page of the document; they open the nearest one";
        }
        view_->setDocument(document_);
        view_->pageNavigator()->jump(0, {}, 0);
        setZoom(std::nullopt);
        reading_ = readingPlace();
        phase_ = PdfViewerStatus::Phase::ready;
        failure_.clear();
        stack_->setCurrentWidget(view_);
        refresh();
    }

    void fail(const QString& text) {
        clearDocument();
        phase_ = PdfViewerStatus::Phase::failed;
        failure_ = text;
        showMessage(text);
    }

    void showMessage(const QString& text) {
        message_->setText(text);
        stack_->setCurrentWidget(message_);
        refresh();
    }

    void clearDocument() {
        view_->setDocument(nullptr);
        tree_->setModel(nullptr);
        reading_.reset();
        pointSizes_.clear();
        delete bookmarks_;
        delete document_;
        delete buffer_;
        bookmarks_ = nullptr;
        document_ = nullptr;
        buffer_ = nullptr;
    }

    int pageCount() const { return document_ ? document_->pageCount() : 0; }
    int currentPage() const { return document_ ? view_->pageNavigator()->currentPage() : 0; }

    void showPage(int page) {
        if (!document_) return;
        view_->pageNavigator()->jump(std::clamp(page, 0, pageCount() - 1), {}, 0);
        refresh();
    }

    // The zoom that fits the current page's width into the view, as QPdfView computes it.
    double fitZoom() const {
        if (!document_) return 1;
        const QSizeF points = document_->pagePointSize(currentPage());
        const QMargins margins = view_->documentMargins();
        const double resolution = logicalDpiX() / 72.0;
        const double width = view_->viewport()->width() - margins.left() - margins.right();
        if (points.width() <= 0 || width <= 0) return 1;
        return width / (points.width() * resolution);
    }

    double effectiveZoom() const {
        return view_->zoomMode() == QPdfView::ZoomMode::Custom ? view_->zoomFactor() : fitZoom();
    }

    void setZoom(std::optional<double> zoom) {
        if (zoom) {
            view_->setZoomMode(QPdfView::ZoomMode::Custom);
            view_->setZoomFactor(std::clamp(*zoom, kMinZoom, kMaxZoom));
        } else {
            view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        }
        refresh();
    }

    // The place read: QPdfView counts as the current page the one under a line at 40 % of the
    // view's height (its "reading line"), and the place is how far down that page the line lies.
    // QPdfView keeps its scroll offset when it lays the pages out anew, at another zoom or width
    // (a zoom, the bookmark panel, the window), and that offset then lies elsewhere in the
    // document (page 4 of 2000 became 3 on zooming in): the place is kept from the student's last
    // scroll, and brought back under the line whenever the pages' extent changes.
    struct ReadingPlace {
        int page = 0;
        double fraction = 0;
    };
    static constexpr double kReadingLine = 0.4;

    void scrolled() {
        if (!placing_) reading_ = readingPlace();
    }

    void laidOutAnew() {
        if (placing_ || !reading_) return;
        placing_ = true;
        scrollTo(*reading_);
        placing_ = false;
    }

    // Where QPdfView (6.4, pages under each other) lays the pages out at its zoom now: the top of
    // page `page` and its height in the document's pixels, with the same rounding.
    struct PageBand {
        int top = 0;
        int height = 0;
    };
    PageBand pageBand(int page) const {
        const double resolution = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0;
        const QMargins margins = view_->documentMargins();
        const int width = view_->viewport()->width() - margins.left() - margins.right();
        const auto heightOf = [&](int i) {
            const QSizeF points = pointSizes_[i];
            if (view_->zoomMode() == QPdfView::ZoomMode::Custom)
                return QSizeF(points * resolution * view_->zoomFactor()).toSize().height();
            const QSize natural = QSizeF(points * resolution).toSize();
            return natural.width() > 0 ? (natural * (double(width) / natural.width())).height() : 0;
        };
        PageBand band{margins.top(), 0};
        for (int i = 0; i < page; ++i) band.top += heightOf(i) + view_->pageSpacing();
        band.height = heightOf(page);
        return band;
    }

    int readingLine() const { return int(view_->viewport()->height() * kReadingLine); }

    std::optional<ReadingPlace> readingPlace() const {
        if (!document_ || pointSizes_.empty()) return std::nullopt;
        const int page = std::clamp(currentPage(), 0, int(pointSizes_.size()) - 1);
        const PageBand band = pageBand(page);
        if (band.height <= 0) return std::nullopt;
        const int line = view_->verticalScrollBar()->value() + readingLine();
        return ReadingPlace{page, std::clamp(double(line - band.top) / band.height, 0.0, 1.0)};
    }

    void scrollTo(const ReadingPlace& place) {
        if (!document_ || place.page >= int(pointSizes_.size())) return;
        const PageBand band = pageBand(place.page);
        if (band.height <= 0) return;
        // Within the page: its last row at most, for the gap below it belongs to no page.
        const int into = std::min(int(std::lround(place.fraction * band.height)), band.height - 1);
        view_->verticalScrollBar()->setValue(band.top + into - readingLine());
    }

    void setPanelOpen(bool open) {
        panel_->setVisible(open);
        refresh();
    }

    std::vector<PdfBookmark> bookmarkList() const {
        std::vector<PdfBookmark> out;
        if (!bookmarks_) return out;
        std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
            for (int row = 0; row < bookmarks_->rowCount(parent); ++row) {
                const QModelIndex index = bookmarks_->index(row, 0, parent);
                out.push_back({index.data(int(QPdfBookmarkModel::Role::Title)).toString().toStdString(),
                               index.data(int(QPdfBookmarkModel::Role::Page)).toInt(), depth});
                walk(index, depth + 1);
            }
        };
        walk(QModelIndex(), 0);
        return out;
    }

    // Brings the toolbar up to date and tells the controller.
    void refresh() {
        const bool ready = document_ != nullptr;
        const int count = pageCount();
        const int page = currentPage();
        previous_->setEnabled(ready && page > 0);
        next_->setEnabled(ready && page + 1 < count);
        zoomIn_->setEnabled(ready);
        zoomOut_->setEnabled(ready);
        fitWidth_->setEnabled(ready);
        pageLabel_->setText(ready ? QStringLiteral("%1 / %2").arg(page + 1).arg(count) : QString());
        const double zoom = effectiveZoom();
        zoomLabel_->setText(ready ? QStringLiteral("%1%").arg(std::lround(zoom * 100)) : QString());
        const bool hasBookmarks = bookmarks_ && bookmarks_->rowCount() > 0;
        tree_->setVisible(hasBookmarks);
        noBookmarks_->setVisible(!hasBookmarks);
        if (!controller_) return;
        controller_->reported({
            .phase = phase_,
            .failureText = failure_.toStdString(),
            .pageCount = count,
            .page = page,
            .zoom = zoom,
            .fitToWidth = view_->zoomMode() == QPdfView::ZoomMode::FitToWidth,
            .bookmarks = bookmarkList(),
            .bookmarkPanelOpen = !panel_->isHidden(),
        });
    }

    void bindController(const std::shared_ptr<PdfViewerController>& controller) {
        if (controller == controller_) return;
        unbind();
        controller_ = controller;
        if (!controller_) return;
        const QPointer<PdfViewerWidget> self(this);
        controller_->bind({
            .openBookmarkPanel = [self] { if (self) self->setPanelOpen(true); },
            .closeBookmarkPanel = [self] { if (self) self->setPanelOpen(false); },
            .showPage = [self](int page) { if (self) self->showPage(page); },
            .setZoom = [self](std::optional<double> zoom) { if (self) self->setZoom(zoom); },
        });
        refresh();
    }

    std::shared_ptr<PdfViewerController> controller_;
    std::string address_;
    PdfHeaders headers_;
    std::shared_ptr<PdfDocumentSource> source_;
    bool loaded_ = false;
    int fetches_ = 0;
    PdfViewerStatus::Phase phase_ = PdfViewerStatus::Phase::idle;
    QString failure_;

    QPdfDocument* document_ = nullptr;
    QBuffer* buffer_ = nullptr;  // the document reads from it while it is shown
    std::vector<QSizeF> pointSizes_;  // of each page, read once
    std::optional<ReadingPlace> reading_;
    bool placing_ = false;  // the view scrolls to the place read
    QPdfBookmarkModel* bookmarks_ = nullptr;

    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    QToolButton* fitWidth_;
    QLabel* pageLabel_;
    QLabel* zoomLabel_;
    QWidget* panel_;
    QTreeView* tree_;
    QLabel* noBookmarks_;
    QStackedWidget* stack_;
    QLabel* message_;
    QPdfView* view_;
};

// A named coroutine over values it owns: the widget may be gone when the download ends.
QCoro::Task<> fetchFor(QPointer<PdfViewerWidget> widget, int fetch, std::shared_ptr<PdfDocumentSource> source,
                       std::string address, PdfHeaders headers) {
    PdfDownload download = co_await fetchPdfDocument(std::move(source), std::move(address), std::move(headers));
    if (widget) widget->downloaded(fetch, std::move(download));
}

void PdfViewerWidget::load() {
    const int fetch = ++fetches_;
    clearDocument();
    phase_ = PdfViewerStatus::Phase::loading;
    failure_.clear();
    showMessage(QString::fromUtf8(pdf_texts::loading));
    fetchFor(this, fetch, source_, address_, headers_);
}

}  // namespace
}  // namespace ui::pdf_viewer

extern "C" __attribute__((visibility("default"))) ui::pdf_viewer::Viewer* collegeCreatePdfViewer(QWidget* parent) {
    return new ui::pdf_viewer::PdfViewerWidget(parent);
}
