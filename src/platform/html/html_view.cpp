/*
 * Shows HTML in a widget that is as tall as its text and leaves scrolling to the page around it.
 * setHtml only prepares a reader; a timer then reads the text piece by piece into one
 * QTextDocument, between other events. Each picture gets a number, its index in sources_, which
 * links its name in the document, its decoded image and its tap link. The document asks for
 * pictures while it is laid out or painted, and those from the network replace a placeholder when
 * they arrive. Mouse and key events work on the same document for links, taps and selection.
 */
#include "platform/html/html_view.h"

#include "platform/html/image_data.h"
#include "platform/html/network_pictures.h"
#include "platform/html/pieces.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QUuid>

#include <cmath>

namespace platform::html {

namespace {

// How long one turn of the event loop may spend reading pieces in.
constexpr qint64 kSliceMilliseconds = 4;

// Starts every piece after the first: it takes the place of the document's last (open) block, so
// that the piece's own first block keeps its format. Removed once the piece is in.
const QChar kJoiner(0x2063);

// Followed by the picture's number: "picture:3" stands for sources_[3].
constexpr const char* kPictureName = "picture:";

QImage placeholderPicture() {
    // Drawn at the first use and shared from then on.
    static const QImage picture = [] {
        QImage p(48, 48, QImage::Format_ARGB32_Premultiplied);
        p.fill(QColor(0xEE, 0xEE, 0xEE));
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xBD, 0xBD, 0xBD));
        painter.drawEllipse(QPointF(31, 16), 4, 4);
        const QPointF hills[] = {{8, 38}, {19, 22}, {27, 32}, {32, 27}, {40, 38}};
        painter.drawPolygon(hills, 5);
        return p;
    }();
    return picture;
}

// A picture wider than the text is drawn at its full resolution in the space of a narrower one.
QImage fitted(const QImage& picture, qreal available) {
    // A text width that is not set yet is negative, and the picture then stays as it is.
    if (available <= 0 || picture.width() <= available) return picture;
    QImage narrower = picture;
    // A picture of 1200 pixels in a text 400 wide gets the ratio 3: it takes up 400 units, yet
    // keeps all its pixels for a dense screen.
    narrower.setDevicePixelRatio(picture.width() / available);
    return narrower;
}

}  // namespace

// The document of a view: its pictures come from the view; nothing else is ever loaded (no
// style sheets, no files). A document without a view (a piece being parsed) loads nothing.
class HtmlDocument : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;
    // Empty until attachLayout sets it, so parsing the first piece asks the view for nothing
    // either.
    std::function<QVariant(const QUrl&)> pictures;

  protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::ImageResource || !pictures) return {};
        return pictures(name);
    }
};

// The random part of the scheme keeps a link in the text from being taken for a picture tap, and
// the taps of one view apart from those of another.
HtmlView::HtmlView(QWidget* parent)
    : QWidget(parent), tapScheme_(QStringLiteral("college-picture-") + QUuid::createUuid().toString(QUuid::Id128)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth, since the height follows from how the text wraps.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    sliceTimer_.setSingleShot(true);
    // With an interval of 0 a slice runs once waiting events are handled; readSlice starts the
    // timer again while there is more.
    sliceTimer_.setInterval(0);
    connect(&sliceTimer_, &QTimer::timeout, this, &HtmlView::readSlice);
    geometryTimer_.setSingleShot(true);
    geometryTimer_.setInterval(100);
    connect(&geometryTimer_, &QTimer::timeout, this, [this] { updateGeometry(); });
    // The signal comes from an object shared by all views, so it also brings addresses this view
    // did not ask for; awaited_ sorts them out.
    connect(&NetworkPictures::instance(), &NetworkPictures::finished, this, &HtmlView::networkPictureFinished);
}

HtmlView::~HtmlView() = default;

QTextDocument* HtmlView::document() const {
    return doc_;
}

void HtmlView::setHtml(const QString& html) {
    // The same text again keeps the document, its pictures and the selection. Before the first
    // piece is read there is nothing to keep, and reading is set up anew.
    if (doc_ && html == html_) return;
    html_ = html;
    sliceTimer_.stop();
    geometryTimer_.stop();
    delete doc_;
    doc_ = nullptr;
    // These go together: numbers start again at 0, so an image kept under an old number would show
    // in place of another. Clearing awaited_ makes the view pass over downloads that the old text
    // asked for.
    sources_.clear();
    keys_.clear();
    pictures_.clear();
    awaited_.clear();
    selection_ = QTextCursor();
    pieces_ = std::make_unique<PieceReader>(html);
    // Read from the next turn of the event loop on: by then the page is laid out and the text's
    // width known, so no piece is laid out at a passing width.
    sliceTimer_.start();
    updateGeometry();
    update();
}

void HtmlView::readSlice() {
    QElapsedTimer clock;
    clock.start();
    // At least one piece is read per turn, however long it takes, so reading always moves on. The
    // time is checked between pieces, not within one.
    do {
        readPiece();
    } while (isLoading() && clock.elapsed() < kSliceMilliseconds);
    if (isLoading()) {
        sliceTimer_.start();
    } else {
        // A pending geometry update is replaced by one made now, so the final height is announced
        // before loaded() is emitted. If the reader had no piece to give, loaded() still comes and
        // doc_ stays null.
        geometryTimer_.stop();
        updateGeometry();
        emit loaded();
    }
}

bool HtmlView::isLoading() const {
    return pieces_ && !pieces_->atEnd();
}

// The first piece becomes the document itself. Each later one is parsed in a document of its own
// and inserted at the end, so what is already there is not parsed again.
void HtmlView::readPiece() {
    if (!isLoading()) return;
    const QString piece = pieces_->next();
    if (!doc_) {
        doc_ = new HtmlDocument(this);
        doc_->setUndoRedoEnabled(false);
        doc_->setDocumentMargin(0);
        doc_->setDefaultFont(font());
        doc_->setHtml(piece);
        // Named before attachLayout connects the picture source, so the view is asked for short
        // names and not for the original addresses.
        nameThePictures(*doc_);
        attachLayout();
        return;
    }
    HtmlDocument part;
    part.setUndoRedoEnabled(false);
    part.setDefaultFont(font());
    part.setHtml(QStringLiteral("<p>") + kJoiner + QStringLiteral("</p>") + piece);
    // Uses the view's own numbering, so a picture that occurs in several pieces has one number and
    // one image.
    nameThePictures(part);
    QTextCursor end(doc_);
    end.movePosition(QTextCursor::End);
    // The old end of the text is where the joiner lands: at 120 it is the character between 120
    // and 121.
    const int at = end.position();
    end.insertFragment(QTextDocumentFragment(&part));
    QTextCursor joiner(doc_);
    joiner.setPosition(at);
    joiner.setPosition(at + 1, QTextCursor::KeepAnchor);
    // Compared first, so that no character of the real text is removed should something else stand
    // there.
    if (joiner.selectedText() == QString(kJoiner)) joiner.removeSelectedText();
}

void HtmlView::attachLayout() {
    // A view without a width yet leaves the text width unset; heightForWidth or resizeEvent sets
    // it later.
    if (width() > 0) doc_->setTextWidth(width());
    doc_->pictures = [this](const QUrl& name) { return pictureResource(name); };
    QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    connect(layout, &QAbstractTextDocumentLayout::update, this,
            [this](const QRectF& r) { update(r.toAlignedRect().adjusted(-1, -1, 1, 1)); });
    // Once the text fills in below what is in view, the page is laid out again now and then
    // rather than after every piece. Until then, at once: the page's scroll bar appears early,
    // while the width it takes from the text changes the layout of only a little text.
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this](const QSizeF& size) {
        // In a window 800 high, each change of size is passed on at once until the text is 1600
        // high.
        if (!isLoading() || size.height() < 2 * window()->height()) {
            updateGeometry();
        } else if (!geometryTimer_.isActive()) {
            // A running timer is left alone. Starting it again at each piece would push the update
            // back until reading ends.
            geometryTimer_.start();
        }
    });
}

// Gives every picture a short name of our own (so a long "data:" address is neither parsed
// again at each paint nor read by the document itself) and, outside links, a tap link.
void HtmlView::nameThePictures(QTextDocument& doc) {
    struct Found {
        int position;
        // More than 1 when equal pictures stand side by side: characters of the same format share
        // a fragment.
        int length;
        QTextImageFormat format;
    };
    // Collected first and changed afterwards, because a new format can split or join the fragments
    // being walked. The positions stay right, as no character is added or removed.
    std::vector<Found> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isImageFormat())
                found.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
        }
    }
    for (const Found& f : found) {
        const QString source = f.format.name();
        if (source.isEmpty()) continue;
        // Sources a, b, a get the numbers 0, 1, 0, so a repeated picture is stored once.
        int key = keys_.value(source, -1);
        if (key < 0) {
            key = static_cast<int>(sources_.size());
            sources_.append(source);
            keys_.insert(source, key);
        }
        // Holds just the properties to change; the merge below keeps the others, such as width and
        // height.
        QTextImageFormat named;
        named.setName(QLatin1String(kPictureName) + QString::number(key));
        // A picture inside a link keeps that link, so clicking it follows the link instead of
        // reporting a picture tap.
        if (!f.format.isAnchor()) {
            named.setAnchor(true);
            named.setAnchorHref(tapScheme_ + u':' + QString::number(key));
        }
        QTextCursor c(&doc);
        c.setPosition(f.position);
        c.setPosition(f.position + f.length, QTextCursor::KeepAnchor);
        c.mergeCharFormat(named);
    }
}

QVariant HtmlView::pictureResource(const QUrl& name) {
    // Only the pictures named by nameThePictures are shown (not, say, a table's background).
    const QString text = name.toString();
    if (!text.startsWith(QLatin1String(kPictureName))) return {};
    bool ok = false;
    const int key = QStringView(text).mid(int(strlen(kPictureName))).toInt(&ok);
    if (!ok || key < 0 || key >= sources_.size()) return placeholderPicture();
    // The stored image has its full resolution and is fitted anew for the current width, so a view
    // that grows again loses no detail.
    if (const auto it = pictures_.constFind(key); it != pictures_.constEnd()) return fitted(*it, doc_->textWidth());
    const QString& source = sources_[key];
    if (source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        const std::optional<QByteArray> bytes = dataAddressBytes(source);
        const QImage picture = bytes ? decodePicture(*bytes) : QImage();
        if (picture.isNull()) return placeholderPicture();
        pictures_.insert(key, picture);
        return fitted(picture, doc_->textWidth());
    }
    if (!isNetworkPicture(QUrl(source))) return placeholderPicture();
    NetworkPictures& network = NetworkPictures::instance();
    switch (network.state(source)) {
        case NetworkPictures::State::loaded: {
            const QImage picture = network.picture(source);
            pictures_.insert(key, picture);
            return fitted(picture, doc_->textWidth());
        }
        case NetworkPictures::State::failed:
            return placeholderPicture();
        case NetworkPictures::State::unknown:
        case NetworkPictures::State::loading:
            // Noted before load is called, so that a result reported during the call is recognised
            // as awaited.
            awaited_.insert(source);
            network.load(source);
            return placeholderPicture();
    }
    return placeholderPicture();
}

void HtmlView::networkPictureFinished(const QString& address, const QImage& picture) {
    // Removing the address also tests it: false means that this view, or its present text, is not
    // waiting for it.
    if (!awaited_.remove(address) || !doc_) return;
    const int key = keys_.value(address, -1);
    if (key < 0 || picture.isNull()) return;  // a broken picture keeps its placeholder
    pictures_.insert(key, picture);
    // The document looks among its added resources before it calls loadResource, so from here on
    // it finds the picture itself.
    doc_->addResource(QTextDocument::ImageResource, QUrl(QLatin1String(kPictureName) + QString::number(key)),
                      fitted(picture, doc_->textWidth()));
    markPictureDirty(key);
    emit pictureArrived(address);
}

// The text around a picture flows again once its size is known.
void HtmlView::markPictureDirty(int key) {
    // A new resource alone does not move the text. Marking each place where the picture stands
    // makes the layout measure it again, as its size may differ from the placeholder's.
    const QString name = QLatin1String(kPictureName) + QString::number(key);
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isImageFormat() && f.charFormat().toImageFormat().name() == name)
                doc_->markContentsDirty(f.position(), f.length());
        }
    }
    updateGeometry();
    update();
}

// Const because heightForWidth needs it; what changes is the document behind the pointer.
void HtmlView::setDocumentWidth(int width) const {
    if (!doc_ || doc_->textWidth() == width) return;
    // The pictures first, so that the new layout sees them at their new size.
    for (auto it = pictures_.constBegin(); it != pictures_.constEnd(); ++it) {
        // Going from 600 to 400, a picture 1200 wide changes its ratio from 2 to 3. With the old
        // one it would stick out of the narrower text.
        doc_->addResource(QTextDocument::ImageResource,
                          QUrl(QLatin1String(kPictureName) + QString::number(it.key())), fitted(it.value(), width));
    }
    doc_->setTextWidth(width);
}

void HtmlView::setSelectable(bool selectable) {
    if (selectable == selectable_) return;
    selectable_ = selectable;
    // Focus is needed for the copy and select-all keys, which work on selectable text alone.
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
    if (!selectable) selection_ = QTextCursor();
    update();
}

void HtmlView::setTextColor(const QColor& color) {
    if (color == textColor_) return;
    // An invalid colour is allowed and means the palette's own text colour, chosen in paintEvent.
    textColor_ = color;
    update();
}

QString HtmlView::selectedText() const {
    return selection_.isNull() ? QString() : selection_.selection().toPlainText();
}

void HtmlView::selectAll() {
    if (!doc_ || !selectable_) return;
    selection_ = QTextCursor(doc_);
    selection_.select(QTextCursor::Document);
    update();
}

QSize HtmlView::sizeHint() const {
    // Before the view has a width, 400 serves as a guess to work out a height.
    const int w = width() > 0 ? width() : 400;
    return QSize(w, heightForWidth(w));
}

QSize HtmlView::minimumSizeHint() const {
    return QSize(0, 0);
}

int HtmlView::heightForWidth(int width) const {
    if (!doc_) return 0;
    // The first question comes before any layout, so it lays the text out at the width asked for.
    if (doc_->textWidth() <= 0) setDocumentWidth(width);
    const qreal height = doc_->size().height();
    // Another width is answered from the current one (text grows in proportion as it narrows),
    // so a layout trying widths does not lay out a long text again each time. Once the view
    // has that width, the true height follows.
    const qreal laidOut = doc_->textWidth();
    if (width == laidOut || width <= 0) return static_cast<int>(std::ceil(height));
    // A text 300 high at width 600 is estimated at 300 * 600 / 400 = 450 for width 400. The check
    // above also keeps a width of 0 out of the division.
    return static_cast<int>(std::ceil(height * laidOut / width));
}

void HtmlView::resizeEvent(QResizeEvent*) {
    if (doc_ && doc_->textWidth() != width()) {
        setDocumentWidth(width());
        // The layout may have placed the view by an estimated height; this makes it ask again now
        // that the true one is known.
        updateGeometry();
    }
}

void HtmlView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && doc_) {
        doc_->setDefaultFont(font());
        updateGeometry();
    }
    // Colours are read from the palette at each paint, so a repaint is enough and the text need
    // not be laid out again.
    if (event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

void HtmlView::paintEvent(QPaintEvent* event) {
    if (!doc_) return;
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    // Lets the layout pass over blocks outside the exposed area, which matters for a long text.
    context.clip = event->rect();
    context.palette = palette();
    context.palette.setColor(QPalette::Text,
                             textColor_.isValid() ? textColor_ : palette().color(QPalette::WindowText));
    if (selection_.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selected;
        selected.cursor = selection_;
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selected);
    }
    painter.setClipRect(event->rect());
    doc_->documentLayout()->draw(&painter, context);
}

QString HtmlView::anchorAt(const QPoint& pos) const {
    return doc_ ? doc_->documentLayout()->anchorAt(pos) : QString();
}

int HtmlView::positionAt(const QPoint& pos) const {
    // The fuzzy hit gives the nearest position, so a press beside a line or below the text can
    // still start a selection.
    return doc_ ? doc_->documentLayout()->hitTest(pos, Qt::FuzzyHit) : -1;
}

void HtmlView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressPos_ = event->position().toPoint();
    // Remembered here and acted on at release, when it is known whether the press became a drag.
    pressedAnchor_ = anchorAt(pressPos_);
    dragged_ = false;
    selecting_ = false;
    if (selectable_ && doc_) {
        const int at = positionAt(pressPos_);
        if (at >= 0) {
            // With Shift the anchor of the selection stays and its other end moves to the press;
            // otherwise an empty selection starts here.
            if (event->modifiers() & Qt::ShiftModifier && !selection_.isNull()) {
                selection_.setPosition(at, QTextCursor::KeepAnchor);
            } else {
                selection_ = QTextCursor(doc_);
                selection_.setPosition(at);
            }
            selecting_ = true;
            update();
        }
    }
    event->accept();
}

void HtmlView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // Stays set until the next press, so coming back to the starting point does not turn a
        // drag into a click. With a distance of 10, a move of 6 across and 4 down counts as a
        // drag.
        if ((pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) dragged_ = true;
        if (selecting_ && dragged_) {
            const int at = positionAt(pos);
            if (at >= 0) {
                selection_.setPosition(at, QTextCursor::KeepAnchor);
                update();
            }
        }
    }
    // Reached with no button held as well, since mouse tracking is on.
    if (!anchorAt(pos).isEmpty()) {
        setCursor(Qt::PointingHandCursor);
    } else if (selectable_) {
        setCursor(Qt::IBeamCursor);
    } else {
        unsetCursor();
    }
}

void HtmlView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    selecting_ = false;
    const QString anchor = anchorAt(event->position().toPoint());
    // Taken and cleared, so one press activates at most once. The second press of a double click
    // arrives as mouseDoubleClickEvent, which stores no anchor, so its release activates nothing.
    const QString pressed = std::exchange(pressedAnchor_, QString());
    event->accept();
    // Last: the handler may take this view away.
    if (!dragged_ && !anchor.isEmpty() && anchor == pressed) activate(anchor);
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!selectable_ || !doc_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int at = positionAt(event->position().toPoint());
    if (at < 0) return;
    selection_ = QTextCursor(doc_);
    selection_.setPosition(at);
    // selecting_ is still false from the last release, so moving the mouse with the button held
    // leaves the word selected.
    selection_.select(QTextCursor::WordUnderCursor);
    update();
}

void HtmlView::keyPressEvent(QKeyEvent* event) {
    if (selectable_ && event->matches(QKeySequence::Copy)) {
        copySelection();
    } else if (selectable_ && event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else {
        // Passes other keys on to the parent widget, which may scroll or close with them.
        event->ignore();
    }
}

// The view never scrolls itself: the wheel belongs to the page around it.
void HtmlView::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void HtmlView::copySelection() const {
    if (!selection_.hasSelection()) return;
    auto* mime = new QMimeData;
    const QTextDocumentFragment fragment = selection_.selection();
    // Both forms are offered, and the program that pastes takes the one it can use.
    mime->setText(fragment.toPlainText());
    mime->setHtml(fragment.toHtml());
    QGuiApplication::clipboard()->setMimeData(mime);
}

void HtmlView::activate(const QString& href) {
    if (href.startsWith(tapScheme_ + u':')) {
        bool ok = false;
        const int key = QStringView(href).mid(tapScheme_.size() + 1).toInt(&ok);
        // The number comes from a link in the document, so it is checked before it is used as an
        // index.
        if (!ok || key < 0 || key >= sources_.size()) return;
        // Called through a copy: the handler may delete this view, and the member function object
        // with it.
        if (auto tapped = onPictureTapped) tapped({sources_[key]});
        return;
    }
    if (auto tapped = onLinkTapped) tapped(href);
}

QRect HtmlView::rectOfPosition(int position) const {
    if (!doc_ || position < 0) return {};
    const QTextBlock block = doc_->findBlock(position);
    QTextLayout* layout = block.layout();
    if (!layout) return {};
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid()) return {};
    const QPointF origin = layout->position();
    // In right-to-left text the next position lies to the left: with x1 = 80 and x2 = 60 the
    // rectangle starts at 60 and is 20 wide. A width of 0 is raised to 1, so the result is not
    // empty.
    const qreal x1 = line.cursorToX(inBlock);
    const qreal x2 = line.cursorToX(inBlock + 1);
    return QRectF(origin.x() + std::min(x1, x2), origin.y() + line.y(), std::max(1.0, std::abs(x2 - x1)),
                  line.height())
        .toAlignedRect();
}

QRect HtmlView::linkRect(const QString& address) const {
    if (!doc_) return {};
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The address must equal the link's text exactly. The result covers the first
            // character of the first such link, not its whole length.
            if (f.isValid() && f.charFormat().isAnchor() && f.charFormat().anchorHref() == address)
                return rectOfPosition(f.position());
        }
    }
    return {};
}

QRect HtmlView::pictureRect(int occurrence) const {
    if (!doc_) return {};
    int seen = 0;
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isImageFormat()) continue;
            // Counts single pictures from 0, not fragments: after a fragment of two, the next
            // picture is occurrence 2. A number beyond the last, or a negative one, gives an empty
            // rectangle.
            for (int i = 0; i < f.length(); ++i, ++seen) {
                if (seen == occurrence) return rectOfPosition(f.position() + i);
            }
        }
    }
    return {};
}

int HtmlView::pictureCount() const {
    if (!doc_) return 0;
    int count = 0;
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Counts as pictureRect does, so valid occurrences run from 0 to this count less 1.
            // While the text is still being read, the count covers the pieces read so far.
            if (f.isValid() && f.charFormat().isImageFormat()) count += f.length();
        }
    }
    return count;
}

}  // namespace platform::html
