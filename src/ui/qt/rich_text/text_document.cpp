/*
 * Converts a Document of lines and runs into a QTextDocument and back, and holds the format edits
 * that the conversion and an editor share. A line's style is kept in its block format or its list,
 * a character's style in its character format. Font sizes, fixed-pitch families, margins and
 * backgrounds are mere looks that are laid on top and not read back. The half-bold of headings and
 * the dashed underline of links count as looks too, so bold and underline are told apart from
 * them. Formats are edited as copies and written back whole.
 */
#include "ui/qt/rich_text/text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextObjectInterface>

#include <vector>

namespace platform::richtext {

namespace {

const QColor kLinkColor(0x1A, 0x5F, 0xB4);
const QColor kQuoteBackground(0xEE, 0xF1, 0xF4);
const QColor kCodeBackground(0xF3, 0xF3, 0xF3);
const QColor kDividerColor(0xB0, 0xB0, 0xB0);

// Draws the one character that stands for a divider line. The layout reaches the interface through
// the meta-object system, which is why the Q_OBJECT and Q_INTERFACES lines are needed; the class
// is declared in a source file, so its moc output is included at the end.
class DividerHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat&) override {
        // The text width is not positive before the view has given the document one, and 240
        // stands in until then. With a width of 400 and a margin of 12 the divider takes 400 - 24
        // - 8 = 368.
        const qreal width = doc->textWidth() > 0 ? doc->textWidth() - 2 * doc->documentMargin() - 8 : 240;
        // The lower bound of 24 keeps the size positive in a view narrower than its margins.
        return QSizeF(std::max<qreal>(width, 24), 18);
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
        // The painter is the one that draws the text around the divider, so the pen must be put
        // back afterwards.
        painter->save();
        painter->setPen(QPen(kDividerColor, 1));
        const qreal y = rect.center().y();
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        painter->restore();
    }
};

bool isDivider(const QTextFormat& format) {
    return format.objectType() == kDividerObjectType;
}

bool isList(LineStyle style) {
    return style == LineStyle::Bullet || style == LineStyle::Ordered;
}

// Serves both directions: readTextDocument writes these attributes and lineStyleFrom searches
// them, so a style added here and to that search list survives a round trip.
Attributes lineAttributes(LineStyle style) {
    switch (style) {
        case LineStyle::Plain:
            return {};
        case LineStyle::Quote:
            return {{attr::kBlockquote, true}};
        case LineStyle::Bullet:
            return {{attr::kList, attr::kBullet}};
        case LineStyle::Ordered:
            return {{attr::kList, attr::kOrdered}};
        case LineStyle::Heading1:
            return {{attr::kHeader, 1}};
        case LineStyle::Heading2:
            return {{attr::kHeader, 2}};
        case LineStyle::Heading3:
            return {{attr::kHeader, 3}};
        case LineStyle::Code:
            return {{attr::kCodeBlock, true}};
    }
    return {};
}

// Only a line with exactly one line attribute has a style, as in the conversion.
LineStyle lineStyleFrom(const Attributes& attributes) {
    if (attributes.size() != 1) return LineStyle::Plain;
    for (auto style : {LineStyle::Quote, LineStyle::Bullet, LineStyle::Ordered, LineStyle::Heading1,
                       LineStyle::Heading2, LineStyle::Heading3, LineStyle::Code}) {
        // Compares key and value together, so a header of level 4 or a blockquote set to false
        // matches nothing and the line becomes plain.
        if (lineAttributes(style) == attributes) return style;
    }
    // A code block can also carry a string in place of true. It is shown as code, and reading the
    // document back gives plain true.
    if (attributes.begin()->first == attr::kCodeBlock && attributes.begin()->second.is_string())
        return LineStyle::Code;
    return LineStyle::Plain;
}

// Builds the format from the attributes it knows and skips the others, as well as values of the
// wrong type; a "bold" of 1 or "true" has no effect.
QTextCharFormat formatFrom(const Attributes& attributes) {
    QTextCharFormat format;
    auto flag = [&](const char* key) {
        auto it = attributes.find(key);
        return it != attributes.end() && it->second == Json(true);
    };
    auto text = [&](const char* key) -> std::optional<QString> {
        auto it = attributes.find(key);
        if (it == attributes.end() || !it->second.is_string()) return std::nullopt;
        return QString::fromStdString(it->second.get<std::string>());
    };
    if (flag(attr::kBold)) setStyle(format, InlineStyle::Bold, true);
    if (flag(attr::kItalic)) setStyle(format, InlineStyle::Italic, true);
    if (flag(attr::kUnderline)) setStyle(format, InlineStyle::Underline, true);
    if (flag(attr::kStrike)) setStyle(format, InlineStyle::Strike, true);
    if (auto color = text(attr::kColor)) {
        // Named colours work too: "red" is accepted here and comes back from colorOf as "#FF0000".
        // A string that is no colour leaves the default.
        const QColor c = QColor::fromString(*color);
        if (c.isValid()) setColor(format, c);
    }
    if (auto link = text(attr::kLink)) setLink(format, *link);
    return format;
}

// What a line style looks like; none of it is read back.
void clearLineLook(QTextCharFormat& format) {
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.clearProperty(QTextFormat::FontFixedPitch);
    format.clearProperty(QTextFormat::FontFamilies);
    // Half-bold can only be the heading look, so it goes, while a real bold stays because it
    // belongs to the text.
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() == QFont::DemiBold) {
        format.clearProperty(QTextFormat::FontWeight);
    }
}

// Headings are drawn half-bold, which does not count as bold (see hasStyle).
void addLineLook(QTextCharFormat& format, LineStyle style) {
    const bool heading =
        style == LineStyle::Heading1 || style == LineStyle::Heading2 || style == LineStyle::Heading3;
    // A weight that is already set wins, so bold words in a heading stay bold. For the same reason
    // clearLineLook has to run first, or the look of an earlier heading would pass for a set
    // weight.
    if (heading && !format.hasProperty(QTextFormat::FontWeight)) format.setFontWeight(QFont::DemiBold);
    switch (style) {
        case LineStyle::Heading1:
            // The adjustment is a step relative to the document's default font, so headings follow
            // when that font changes.
            format.setProperty(QTextFormat::FontSizeAdjustment, 3);
            break;
        case LineStyle::Heading2:
            format.setProperty(QTextFormat::FontSizeAdjustment, 2);
            break;
        case LineStyle::Heading3:
            format.setProperty(QTextFormat::FontSizeAdjustment, 1);
            break;
        case LineStyle::Code:
            format.setFontFixedPitch(true);
            format.setFontFamilies(QStringList{"DejaVu Sans Mono", "Noto Sans Mono CJK SC"});
            break;
        default:
            break;
    }
}

void setCharLook(const QTextBlock& block, LineStyle style) {
    // A block hands out its document as const, but the cursors that change the formats need it
    // writable.
    QTextDocument* doc = const_cast<QTextDocument*>(block.document());
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    // The fragments are copied out first because setCharFormat can split and join them, which
    // would upset the iterator.
    std::vector<Piece> pieces;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        pieces.push_back({f.position(), f.position() + f.length(), f.charFormat()});
    }
    for (auto& piece : pieces) {
        // A divider has no letters to style, and its format should hold nothing but the object
        // type.
        if (isDivider(piece.format)) continue;
        clearLineLook(piece.format);
        addLineLook(piece.format, style);
        QTextCursor c(doc);
        c.setPosition(piece.from);
        c.setPosition(piece.to, QTextCursor::KeepAnchor);
        c.setCharFormat(piece.format);
    }
    QTextCursor c(block);
    // The block's own character format decides how an empty line looks when typing starts in it,
    // so it gets the same look as the fragments.
    QTextCharFormat blockChar = typingFormat(block.charFormat());
    clearLineLook(blockChar);
    addLineLook(blockChar, style);
    c.setBlockCharFormat(blockChar);
}

// Discs, circles and squares count as bullets and other markers, such as letters or Roman
// numerals, as ordered. A style other than Bullet is taken as Ordered, so callers pass just those
// two.
bool sameListKind(const QTextList* list, LineStyle style) {
    if (!list) return false;
    const auto s = list->format().style();
    const bool bullet = s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle ||
                        s == QTextListFormat::ListSquare;
    return bullet == (style == LineStyle::Bullet);
}

// Replaces the style of one line. The list argument carries the list of the line before from call
// to call, so that neighbouring items share a list and its numbering; callers start it at null.
void applyLineStyle(const QTextBlock& block, LineStyle style, QTextList*& list) {
    // Has to come before the block format is read, because leaving a list changes that format: the
    // list's indent is moved into the block, which setIndent(0) below takes out again.
    if (QTextList* old = block.textList()) old->remove(block);
    QTextBlockFormat format = block.blockFormat();
    // The markers of the other styles must go, since lineStyleOf tests them in a fixed order: a
    // heading level left behind would win over a new quote.
    format.clearProperty(QTextFormat::BlockQuoteLevel);
    format.clearProperty(QTextFormat::BlockCodeFence);
    format.clearProperty(QTextFormat::HeadingLevel);
    format.clearProperty(QTextFormat::BlockLeftMargin);
    format.clearProperty(QTextFormat::BlockTopMargin);
    format.clearProperty(QTextFormat::BlockBottomMargin);
    format.clearBackground();
    format.setIndent(0);
    switch (style) {
        case LineStyle::Quote:
            // The quote level is what lineStyleOf reads; the margins and the background are there
            // for the eye.
            format.setProperty(QTextFormat::BlockQuoteLevel, 1);
            format.setLeftMargin(16);
            format.setTopMargin(2);
            format.setBottomMargin(2);
            format.setBackground(kQuoteBackground);
            break;
        case LineStyle::Code:
            format.setProperty(QTextFormat::BlockCodeFence, QChar('`'));
            format.setBackground(kCodeBackground);
            break;
        case LineStyle::Heading1:
        case LineStyle::Heading2:
        case LineStyle::Heading3:
            format.setHeadingLevel(style == LineStyle::Heading1 ? 1 : style == LineStyle::Heading2 ? 2 : 3);
            format.setTopMargin(8);
            format.setBottomMargin(4);
            break;
        default:
            break;
    }
    QTextCursor c(block);
    // Comes before the line joins a list. Membership is part of the block format, so replacing the
    // format later would take the line out again.
    c.setBlockFormat(format);
    if (isList(style)) {
        if (!sameListKind(list, style)) {
            list = nullptr;
            const QTextBlock previous = block.previous();
            // A line placed below an existing list of the same kind joins it: after items 1 and 2
            // it becomes 3 and does not start a new list at 1.
            if (previous.isValid() && sameListKind(previous.textList(), style)) list = previous.textList();
        }
        if (list) {
            list->add(block);
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(style == LineStyle::Bullet ? QTextListFormat::ListDisc
                                                           : QTextListFormat::ListDecimal);
            listFormat.setIndent(1);
            list = c.createList(listFormat);
        }
    } else {
        // A line of another style ends the run, so for an ordered, a plain and an ordered line the
        // third starts again at 1.
        list = nullptr;
    }
    setCharLook(block, style);
}

}  // namespace

// Can be called again for the same document: the handler is a child of the document, is found
// there and reused, and is registered with the current layout.
void installDividers(QTextDocument* target) {
    auto* handler = target->findChild<DividerHandler*>(QString(), Qt::FindDirectChildrenOnly);
    if (!handler) handler = new DividerHandler(target);
    target->documentLayout()->registerHandler(kDividerObjectType, handler);
}

void writeTextDocument(const Document& doc, QTextDocument* target) {
    // Switching undo off drops the history and keeps the loading out of it, so undo cannot take
    // the loaded text apart.
    target->setUndoRedoEnabled(false);
    target->clear();
    installDividers(target);
    QTextCursor cursor(target);
    QTextList* list = nullptr;
    bool first = true;
    for (const Line& line : doc.lines()) {
        // A cleared document already has one block, so three lines need two insertions. The empty
        // formats keep the style of the line above from carrying over.
        if (!first) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        for (const Run& run : line.runs) {
            const QTextCharFormat format = formatFrom(run.attributes);
            if (run.isText()) {
                // A stored "\r\n" must not become two lines.
                cursor.insertText(QString::fromStdString(run.text()).remove(QChar('\r')), format);
            } else if (run.embed().kind == embed::kImage && run.embed().value.is_string()) {
                insertPicture(cursor, QString::fromStdString(run.embed().value.get<std::string>()), format);
            } else if (run.embed().kind == embed::kDivider) {
                QTextCharFormat divider;
                divider.setObjectType(kDividerObjectType);
                // The object replacement character holds the place in the text, and the format's
                // object type leads the layout to the handler. Embeds of other kinds, or a picture
                // whose value is not a string, add nothing.
                cursor.insertText(QString(QChar::ObjectReplacementCharacter), divider);
            }
        }
        // Runs after the line's text is in, because it gives the line look to the characters that
        // are present.
        applyLineStyle(cursor.block(), lineStyleFrom(line.attributes), list);
    }
    target->setUndoRedoEnabled(true);
    target->setModified(false);
}

// Each block ends with one endLine, so an empty block still comes out as an empty line.
Document readTextDocument(const QTextDocument& source) {
    Document doc;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        const Attributes line = lineAttributes(lineStyleOf(block));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const Attributes attributes = attributesOf(format);
            QString pending;
            // Writes out the text gathered so far. It has to run before an embed or a line end, or
            // the text in front of it would land behind it.
            auto flush = [&] {
                if (!pending.isEmpty()) doc.append(pending.toStdString(), attributes);
                pending.clear();
            };
            // Goes by character because equal neighbours share a fragment: the same picture twice
            // in a row is one fragment with two replacement characters and must give two embeds.
            for (QChar ch : fragment.text()) {
                if (ch == QChar::ObjectReplacementCharacter && format.isImageFormat()) {
                    flush();
                    doc.appendEmbed(Embed{embed::kImage, format.toImageFormat().name().toStdString()},
                                    attributes);
                } else if (ch == QChar::ObjectReplacementCharacter && isDivider(format)) {
                    flush();
                    doc.appendEmbed(Embed{embed::kDivider, "hr"});
                } else if (ch == QChar::LineSeparator) {
                    // A soft line break (Shift+Enter) becomes a line of the same style.
                    flush();
                    doc.endLine(line);
                } else {
                    // A replacement character whose format is neither picture nor divider ends up
                    // here too and is kept as text.
                    pending += ch;
                }
            }
            flush();
        }
        doc.endLine(line);
    }
    return doc;
}

// Reads the markers that applyLineStyle sets. A list counts before the block's own properties, and
// a heading level outside 1 to 3 falls through to the tests for quote and code.
LineStyle lineStyleOf(const QTextBlock& block) {
    if (const QTextList* list = block.textList()) {
        return sameListKind(list, LineStyle::Bullet) ? LineStyle::Bullet : LineStyle::Ordered;
    }
    const QTextBlockFormat format = block.blockFormat();
    switch (format.headingLevel()) {
        case 1:
            return LineStyle::Heading1;
        case 2:
            return LineStyle::Heading2;
        case 3:
            return LineStyle::Heading3;
        default:
            break;
    }
    if (format.intProperty(QTextFormat::BlockQuoteLevel) > 0) return LineStyle::Quote;
    if (format.hasProperty(QTextFormat::BlockCodeFence)) return LineStyle::Code;
    return LineStyle::Plain;
}

// Gives a format that is not in the text yet, such as the one for typing, the look that
// setCharLook gives to existing characters.
QTextCharFormat withLineLook(const QTextCharFormat& format, LineStyle style) {
    QTextCharFormat out = format;
    clearLineLook(out);
    addLineLook(out, style);
    return out;
}

// Needed after an edit that removed a property which the line look also uses, such as the weight.
// The line styles themselves stay as they are.
void refreshLineLook(QTextCursor cursor) {
    QTextDocument* doc = cursor.document();
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = doc->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        setCharLook(block, lineStyleOf(block));
        if (block == last) break;
    }
    cursor.endEditBlock();
}

// Restyles whole lines, including the one in which the selection ends, even if it ends at that
// line's very start. The edit block makes this one undo step.
void setLineStyle(QTextCursor cursor, LineStyle style) {
    QTextDocument* doc = cursor.document();
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    QTextList* list = nullptr;
    for (QTextBlock block = doc->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        // The list is handed on through the loop: when three lines turn ordered without a list
        // above them, the first creates it and the other two join as 2 and 3.
        applyLineStyle(block, style, list);
        if (block == last) break;
    }
    cursor.endEditBlock();
}

// Writes an attribute only for a style that is present, so plain text gets an empty set and no
// false values.
Attributes attributesOf(const QTextCharFormat& format) {
    Attributes out;
    if (hasStyle(format, InlineStyle::Bold)) out[attr::kBold] = true;
    if (hasStyle(format, InlineStyle::Italic)) out[attr::kItalic] = true;
    if (hasStyle(format, InlineStyle::Underline)) out[attr::kUnderline] = true;
    if (hasStyle(format, InlineStyle::Strike)) out[attr::kStrike] = true;
    if (auto color = colorOf(format)) out[attr::kColor] = color->toStdString();
    if (auto link = linkOf(format)) out[attr::kLink] = link->toStdString();
    return out;
}

bool hasStyle(const QTextCharFormat& format, InlineStyle style) {
    switch (style) {
        case InlineStyle::Bold:
            // Half-bold is 600 and bold 700, so the weight of a heading does not read as bold.
            return format.fontWeight() >= QFont::Bold;
        case InlineStyle::Italic:
            return format.fontItalic();
        case InlineStyle::Underline:
            // Just the single underline counts; the dashes of a link are a different style and so
            // are not saved as an underline.
            return format.underlineStyle() == QTextCharFormat::SingleUnderline;
        case InlineStyle::Strike:
            return format.fontStrikeOut();
    }
    return false;
}

std::optional<QString> colorOf(const QTextCharFormat& format) {
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush) {
        return std::nullopt;
    }
    // Gives six upper-case hex digits without alpha, so equal colours yield equal strings.
    return format.foreground().color().name(QColor::HexRgb).toUpper();
}

std::optional<QString> linkOf(const QTextCharFormat& format) {
    // An anchor without an address counts as no link, in line with setLink, which removes the link
    // when given an empty one.
    if (!format.isAnchor() || format.anchorHref().isEmpty()) return std::nullopt;
    return format.anchorHref();
}

void setStyle(QTextCharFormat& format, InlineStyle style, bool on) {
    switch (style) {
        case InlineStyle::Bold:
            if (on) {
                format.setFontWeight(QFont::Bold);
            } else {
                // Clears the weight rather than setting a normal one: addLineLook gives a heading
                // its half-bold only where no weight is set.
                format.clearProperty(QTextFormat::FontWeight);
            }
            break;
        case InlineStyle::Italic:
            format.setFontItalic(on);
            break;
        case InlineStyle::Strike:
            format.setFontStrikeOut(on);
            break;
        case InlineStyle::Underline:
            // A link shows a dashed underline of its own, which is not the underline style.
            if (on) {
                format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            } else if (linkOf(format)) {
                format.setUnderlineStyle(QTextCharFormat::DashUnderline);
            } else {
                // setUnderlineStyle records the underline in both properties, so both have to go.
                format.clearProperty(QTextFormat::TextUnderlineStyle);
                format.clearProperty(QTextFormat::FontUnderline);
            }
            break;
    }
}

void setColor(QTextCharFormat& format, const std::optional<QColor>& color) {
    if (color && color->isValid()) {
        // Rebuilt from three components to drop the alpha, which colorOf would not write out
        // anyway.
        format.setForeground(QColor(color->red(), color->green(), color->blue()));
    } else {
        format.clearForeground();
    }
}

void setLink(QTextCharFormat& format, const std::optional<QString>& address) {
    if (address && !address->isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(*address);
        if (!hasStyle(format, InlineStyle::Underline))
            format.setUnderlineStyle(QTextCharFormat::DashUnderline);
        // Colours the underline and leaves the text colour alone; a coloured foreground would be
        // read back by colorOf as a colour chosen for the text.
        format.setUnderlineColor(kLinkColor);
    } else {
        format.setAnchor(false);
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearProperty(QTextFormat::TextUnderlineColor);
        // Takes away just the dashes that came with the link; a single underline set for the text
        // itself outlives it.
        if (format.underlineStyle() == QTextCharFormat::DashUnderline) {
            format.clearProperty(QTextFormat::TextUnderlineStyle);
        }
    }
}

// Applies a change to the format of each selected piece, so that what the pieces do not share is
// kept. The cursor comes by value, and the pieces are written through cursors of their own.
void editSelection(QTextCursor cursor, const std::function<void(QTextCharFormat&)>& edit) {
    if (!cursor.hasSelection()) return;
    QTextDocument* doc = cursor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    // As in setCharLook, the pieces are gathered before the first change, since that change can
    // regroup the fragments.
    std::vector<Piece> pieces;
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Cuts the fragment to the selection: one from 3 to 10 under a selection from 5 to 20
            // gives the piece 5 to 10. A fragment outside ends with from >= to and is left out.
            const int from = std::max(f.position(), start);
            const int to = std::min(f.position() + f.length(), end);
            if (from < to && !isDivider(f.charFormat())) pieces.push_back({from, to, f.charFormat()});
        }
    }
    cursor.beginEditBlock();
    for (auto& piece : pieces) {
        edit(piece.format);
        QTextCursor c(doc);
        c.setPosition(piece.from);
        c.setPosition(piece.to, QTextCursor::KeepAnchor);
        // Sets the whole format instead of merging it, because a merge cannot remove a property
        // and so could not take off a link or a colour.
        c.setCharFormat(piece.format);
    }
    cursor.endEditBlock();
}

// True if the selected characters, dividers aside, have the style throughout. The first one
// without it settles the answer.
bool selectionHas(const QTextCursor& cursor, InlineStyle style) {
    if (!cursor.hasSelection()) return false;
    QTextDocument* doc = cursor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool any = false;
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (std::max(f.position(), start) >= std::min(f.position() + f.length(), end)) continue;
            if (isDivider(f.charFormat())) continue;
            if (!hasStyle(f.charFormat(), style)) return false;
            any = true;
        }
    }
    // Still false when the selection holds nothing but dividers or line ends, so a toggle on it
    // counts as switching on.
    return any;
}

// Keeps the styles, colour and link of the given format, so a picture's attributes survive a round
// trip. typingFormat strips the name and size of an earlier picture before the new name goes in.
void insertPicture(QTextCursor& cursor, const QString& source, const QTextCharFormat& format) {
    QTextImageFormat image;
    image.merge(typingFormat(format));
    image.setObjectType(QTextFormat::ImageObject);
    image.setName(source);
    cursor.insertImage(image);
}

void insertDivider(QTextCursor& cursor) {
    cursor.beginEditBlock();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    // Example with the cursor between "ab" and "cd": this split gives "ab" and "cd", the next one
    // adds an empty line between them, and the divider goes there. With the cursor at the start of
    // a line this step is skipped.
    if (cursor.positionInBlock() > 0) cursor.insertBlock();
    // The cursor starts a line; split it so the divider gets an empty plain line of its own above
    // the text that follows, which keeps its style.
    cursor.insertBlock();
    QTextCursor above(cursor.block().previous());
    QTextList* list = nullptr;
    // The split copied the style of the line, perhaps a list or a heading, into the new one, and a
    // divider line must be plain.
    applyLineStyle(above.block(), LineStyle::Plain, list);
    QTextCharFormat divider;
    divider.setObjectType(kDividerObjectType);
    above.insertText(QString(QChar::ObjectReplacementCharacter), divider);
    cursor.endEditBlock();
}

// Removes what makes a format stand for an object, so characters typed with it are letters again;
// bold, colour, link and the like stay.
QTextCharFormat typingFormat(const QTextCharFormat& format) {
    QTextCharFormat out = format;
    out.clearProperty(QTextFormat::ObjectType);
    out.clearProperty(QTextFormat::ObjectIndex);
    out.clearProperty(QTextFormat::ImageName);
    out.clearProperty(QTextFormat::ImageWidth);
    out.clearProperty(QTextFormat::ImageHeight);
    return out;
}

}  // namespace platform::richtext

#include "text_document.moc"
