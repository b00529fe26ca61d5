#pragma once

#include "shared/richtext/delta.h"

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <functional>

#include <optional>

class QTextBlock;
class QTextDocument;

// The editor keeps its document in a QTextDocument. These functions map a delta document onto it
// and back, and make the edits that the toolbar offers. Only what the content conversion can write
// is ever read back: bold, italic, underline, strike-through, a colour as "#RRGGBB", a link, the
// line styles below, pictures and dividers. Everything else a QTextDocument may hold (font sizes,
// families, margins, backgrounds) is look only and never reaches the delta.
namespace platform::richtext {

enum class LineStyle { Plain, Quote, Bullet, Ordered, Heading1, Heading2, Heading3, Code };

enum class InlineStyle { Bold, Italic, Underline, Strike };

// The object type of a divider in a QTextDocument (drawn by the handler installDividers installs).
inline constexpr int kDividerObjectType = QTextFormat::UserObject + 1;

// Replaces the content of `target` by `doc`, with the cursor at the start and no undo history.
// Attributes the editor cannot show are left out.
void writeTextDocument(const Document& doc, QTextDocument* target);
Document readTextDocument(const QTextDocument& source);

// Registers the divider's drawing on the document's layout; writeTextDocument does it too.
void installDividers(QTextDocument* target);

LineStyle lineStyleOf(const QTextBlock& block);
// Gives every block touched by the cursor the style; lists join a list of the same style just
// before them.
void setLineStyle(QTextCursor cursor, LineStyle style);

// A character format with the look of a line style (heading size, code font) in place of any
// other line's; and the same for every character of the blocks the cursor touches.
QTextCharFormat withLineLook(const QTextCharFormat& format, LineStyle style);
void refreshLineLook(QTextCursor cursor);

// The character attributes of a format, as the delta writes them.
Attributes attributesOf(const QTextCharFormat& format);
bool hasStyle(const QTextCharFormat& format, InlineStyle style);
std::optional<QString> colorOf(const QTextCharFormat& format);  // "#RRGGBB"
std::optional<QString> linkOf(const QTextCharFormat& format);

// Edits of a format; a format edited this way keeps its picture, if it is one.
void setStyle(QTextCharFormat& format, InlineStyle style, bool on);
void setColor(QTextCharFormat& format, const std::optional<QColor>& color);
void setLink(QTextCharFormat& format, const std::optional<QString>& address);

// Applies `edit` to the format of every character selected by `cursor` (dividers excepted), as one
// undo step. Nothing happens without a selection.
void editSelection(QTextCursor cursor, const std::function<void(QTextCharFormat&)>& edit);
// True when every selected character (dividers excepted) has the style; false without a selection.
bool selectionHas(const QTextCursor& cursor, InlineStyle style);

// Inserts a picture at the cursor, and a divider on a line of its own after which typing goes on.
void insertPicture(QTextCursor& cursor, const QString& source, const QTextCharFormat& format);
void insertDivider(QTextCursor& cursor);

// The format a character typed at the cursor should get: the cursor's, without any picture.
QTextCharFormat typingFormat(const QTextCharFormat& format);

}  // namespace platform::richtext
