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
// Joining the pieces gives back the text.
QStringList splitIntoPieces(const QString& html, qsizetype pieceSize = 2048);

}  // namespace platform::html
