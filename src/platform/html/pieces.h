#pragma once

#include <QString>
#include <QStringList>

namespace platform::html {

// Cuts an HTML text into pieces that can be parsed one after the other and joined into one
// document, so that a long text is read in short steps. A cut lies only between two top-level
// blocks (paragraphs, headings, lists, tables, quotes, pre, rules, divisions), outside any other
// element; consecutive blocks are gathered until a piece holds about `pieceSize` characters.
// Texts that style themselves with a style sheet (or a head) stay whole, since a sheet read with
// one piece would not reach the others; so does anything after an element left open.
// Joining the pieces gives back the text. The text is scanned only as far as the pieces taken.
class PieceReader {
  public:
    explicit PieceReader(QString html, qsizetype pieceSize = 2048);

    bool atEnd() const { return finished_; }
    // The next piece; the empty text once at the end (an empty text is one empty piece).
    QString next();

  private:
    // Reads the markup at scan_ (a tag, a comment, raw text); returns where a piece may end
    // before it, or -1.
    qsizetype step();

    QString html_;
    qsizetype pieceSize_;
    qsizetype scan_ = 0;
    qsizetype pieceStart_ = 0;
    qsizetype cut_ = -1;  // where the last top-level block ended
    QStringList open_;    // the elements open at scan_
    bool whole_ = false;  // no cut anywhere
    bool finished_ = false;
};

QStringList splitIntoPieces(const QString& html, qsizetype pieceSize = 2048);

}  // namespace platform::html
