#include "platform/html/pieces.h"

#include <QSet>

namespace platform::html {

namespace {

const QSet<QString>& blockNames() {
    static const QSet<QString> names{"p",  "div", "h1", "h2", "h3",         "h4",  "h5", "h6",
                                     "ul", "ol",  "dl", "table", "blockquote", "pre", "hr"};
    return names;
}

const QSet<QString>& voidNames() {
    static const QSet<QString> names{"area", "base", "br",   "col",   "embed", "hr",    "img",
                                     "input", "link", "meta", "param", "source", "track", "wbr"};
    return names;
}

// Elements whose content is text up to their end tag, never markup.
bool isRawText(const QString& name) {
    return name == u"script" || name == u"style" || name == u"textarea" || name == u"title";
}

// The wrappers of a whole document: their content counts as top level.
bool isDocumentWrapper(const QString& name) {
    return name == u"html" || name == u"body";
}

struct Tag {
    QString name;  // lower case
    bool end = false;
    bool selfClosing = false;
    qsizetype next = 0;  // index just past the tag
};

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_';
}

// Reads the tag starting at `at` ("<"); nothing when it is not a tag (a lone "<" in text).
std::optional<Tag> readTag(const QString& s, qsizetype at) {
    Tag tag;
    qsizetype i = at + 1;
    if (i < s.size() && s[i] == u'/') {
        tag.end = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < s.size() && isNameChar(s[i])) ++i;
    if (i == nameStart || !s[nameStart].isLetter()) return std::nullopt;
    tag.name = s.mid(nameStart, i - nameStart).toLower();
    // Attributes: a ">" inside a quoted value does not end the tag.
    QChar quote;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            tag.selfClosing = i > at && s[i - 1] == u'/';
            tag.next = i + 1;
            return tag;
        }
    }
    return std::nullopt;  // never closed: the rest is one piece
}

qsizetype skipSpace(const QString& s, qsizetype i) {
    while (i < s.size() && s[i].isSpace()) ++i;
    return i;
}

}  // namespace

QStringList splitIntoPieces(const QString& html, qsizetype pieceSize) {
    if (html.contains(QLatin1String("<style"), Qt::CaseInsensitive) ||
        html.contains(QLatin1String("<head"), Qt::CaseInsensitive) ||
        html.contains(QLatin1String("<link"), Qt::CaseInsensitive)) {
        return {html};
    }
    QStringList pieces;
    QStringList open;  // names of the elements open at this point
    qsizetype pieceStart = 0;
    qsizetype cut = -1;  // where the last top-level block ended
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0) break;
        if (html.mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
            if (end < 0) break;
            i = end + 3;
            continue;
        }
        if (lt + 1 < html.size() && (html[lt + 1] == u'!' || html[lt + 1] == u'?')) {
            const qsizetype end = html.indexOf(u'>', lt);
            if (end < 0) break;
            i = end + 1;
            continue;
        }
        const std::optional<Tag> tag = readTag(html, lt);
        if (!tag) {
            if (html.indexOf(u'>', lt) < 0) break;
            i = lt + 1;
            continue;
        }
        i = tag->next;
        if (isDocumentWrapper(tag->name)) continue;
        if (!tag->end) {
            const bool block = blockNames().contains(tag->name);
            // A block closes an open paragraph, as the parser does.
            if (block && !open.isEmpty() && open.last() == u"p") {
                open.removeLast();
                if (open.isEmpty()) cut = lt;
            }
            if (block && open.isEmpty() && cut >= 0 && cut - pieceStart >= pieceSize) {
                pieces.append(html.mid(pieceStart, lt - pieceStart));
                pieceStart = lt;
            }
            cut = -1;
            if (voidNames().contains(tag->name) || tag->selfClosing) {
                if (block && open.isEmpty()) cut = i;  // a rule
                continue;
            }
            if (isRawText(tag->name)) {
                const qsizetype end = html.indexOf(QLatin1String("</") + tag->name, i, Qt::CaseInsensitive);
                if (end < 0) break;
                i = end;
                continue;
            }
            open.append(tag->name);
            continue;
        }
        const qsizetype match = open.lastIndexOf(tag->name);
        if (match < 0) continue;  // a stray end tag changes nothing
        open.resize(match);
        if (open.isEmpty() && blockNames().contains(tag->name)) {
            // The next piece may start here if a block follows.
            cut = i;
            const qsizetype next = skipSpace(html, i);
            if (next >= html.size() || html[next] != u'<') cut = -1;
        } else if (open.isEmpty()) {
            cut = -1;
        }
    }
    pieces.append(html.mid(pieceStart));
    return pieces;
}

}  // namespace platform::html
