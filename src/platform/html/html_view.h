#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QTextDocument;

namespace platform::html {

class HtmlDocument;
class PieceReader;

// Shows HTML content at its full height (the page around it scrolls), read-only or with
// selectable text. It runs no scripts, reads no files and loads pictures only from http(s) and
// "data:" addresses: network pictures through the module's HTTP client, without credentials.
// A picture shows a placeholder until it has arrived (and keeps it when it fails); then the
// text flows around its real size. Pictures wider than the text are shown narrower.
//
// A long text is read in pieces, a few milliseconds at a time, so that the event loop keeps
// running while it fills in.
//
// A tap on a link hands its address, as written, to onLinkTapped; nothing is ever opened or
// followed here. A tap on a picture hands its sources to onPictureTapped (a picture inside a
// link counts as the link).
class HtmlView : public QWidget {
    Q_OBJECT
  public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // The same text again changes nothing.
    void setHtml(const QString& html);
    const QString& html() const { return html_; }
    // Whether pieces of the text are still to be read in.
    bool isLoading() const;

    void setSelectable(bool selectable);
    bool isSelectable() const { return selectable_; }
    // Invalid: the palette's text colour.
    void setTextColor(const QColor& color);

    QTextDocument* document() const;
    QString selectedText() const;
    void selectAll();

    std::function<void(const QString& address)> onLinkTapped;
    std::function<void(const QStringList& sources)> onPictureTapped;

    // For tests: where the link to `address` (its first character) and the n-th picture lie.
    QRect linkRect(const QString& address) const;
    QRect pictureRect(int occurrence) const;
    int pictureCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  signals:
    // Every piece of the text is in the document.
    void loaded();
    // A network picture arrived and the text flowed around it.
    void pictureArrived(const QString& address);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void readSlice();
    void readPiece();
    void attachLayout();
    void nameThePictures(QTextDocument& doc);
    QVariant pictureResource(const QUrl& name);
    void networkPictureFinished(const QString& address, const QImage& picture);
    void markPictureDirty(int key);
    void activate(const QString& href);
    QString anchorAt(const QPoint& pos) const;
    int positionAt(const QPoint& pos) const;
    QRect rectOfPosition(int position) const;
    void copySelection() const;
    void setDocumentWidth(int width) const;

    QString html_;
    std::unique_ptr<PieceReader> pieces_;
    HtmlDocument* doc_ = nullptr;
    QTimer sliceTimer_;
    QTimer geometryTimer_;

    // Every distinct picture source of the text, by its key: the document names its pictures
    // "picture:<key>", and a picture's tap link is "<tapScheme>:<key>".
    QStringList sources_;
    QHash<QString, int> keys_;
    QHash<int, QImage> pictures_;  // the pictures that have arrived, as decoded
    QSet<QString> awaited_;        // network addresses still loading
    QString tapScheme_;

    bool selectable_ = false;
    QColor textColor_;
    QTextCursor selection_;
    QString pressedAnchor_;
    QPoint pressPos_;
    bool dragged_ = false;
    bool selecting_ = false;
};

}  // namespace platform::html
