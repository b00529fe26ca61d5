#include "platform/html/pieces.h"

#include <QSet>

#include <optional>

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

// Reads the tag starting at `at` ("<"); nothing when it is not a tag (a lone "<" in text) or is
// never closed.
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
            tag.selfClosing = s[i - 1] == u'/';
            tag.next = i + 1;
            return tag;
        }
    }
    return std::nullopt;
}

}  // namespace

PieceReader::PieceReader(QString html, qsizetype pieceSize) : html_(std::move(html)), pieceSize_(pieceSize) {}

QString PieceReader::next() {
    if (finished_) return {};
    if (scan_ == 0 && pieceStart_ == 0) {
        whole_ = html_.contains(QLatin1String("<style"), Qt::CaseInsensitive) ||
                 html_.contains(QLatin1String("<head"), Qt::CaseInsensitive) ||
                 html_.contains(QLatin1String("<link"), Qt::CaseInsensitive);
    }
    while (!whole_ && scan_ < html_.size()) {
        const qsizetype cutAt = step();
        if (cutAt >= 0) {
            QString piece = html_.mid(pieceStart_, cutAt - pieceStart_);
            pieceStart_ = cutAt;
            return piece;
        }
    }
    finished_ = true;
    return html_.mid(pieceStart_);
}

qsizetype PieceReader::step() {
    const QString& html = html_;
    const qsizetype lt = html.indexOf(u'<', scan_);
    if (lt < 0) {
        scan_ = html.size();
        return -1;
    }
    // Comments and declarations change nothing.
    if (html.mid(lt, 4) == QLatin1String("<!--")) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
        scan_ = end < 0 ? html.size() : end + 3;
        return -1;
    }
    if (lt + 1 < html.size() && (html[lt + 1] == u'!' || html[lt + 1] == u'?')) {
        const qsizetype end = html.indexOf(u'>', lt);
        scan_ = end < 0 ? html.size() : end + 1;
        return -1;
    }
    const std::optional<Tag> tag = readTag(html, lt);
    if (!tag) {
        scan_ = html.indexOf(u'>', lt) < 0 ? html.size() : lt + 1;
        return -1;
    }
    scan_ = tag->next;
    if (isDocumentWrapper(tag->name)) return -1;

    if (tag->end) {
        const qsizetype match = open_.lastIndexOf(tag->name);
        if (match < 0) return -1;  // a stray end tag changes nothing
        open_.resize(match);
        cut_ = -1;
        if (open_.isEmpty() && blockNames().contains(tag->name)) {
            // A piece may end here if a block follows.
            qsizetype next = scan_;
            while (next < html.size() && html[next].isSpace()) ++next;
            if (next < html.size() && html[next] == u'<') cut_ = scan_;
        }
        return -1;
    }

    qsizetype cutAt = -1;
    const bool block = blockNames().contains(tag->name);
    // A block closes an open paragraph, as the parser does.
    if (block && !open_.isEmpty() && open_.last() == u"p") {
        open_.removeLast();
        if (open_.isEmpty()) cut_ = lt;
    }
    if (block && open_.isEmpty() && cut_ >= 0 && cut_ - pieceStart_ >= pieceSize_) cutAt = lt;
    cut_ = -1;
    if (voidNames().contains(tag->name) || tag->selfClosing) {
        if (block && open_.isEmpty()) cut_ = scan_;  // a rule
    } else if (isRawText(tag->name)) {
        const qsizetype end = html.indexOf(QLatin1String("</") + tag->name, scan_, Qt::CaseInsensitive);
        scan_ = end < 0 ? html.size() : end;
    } else {
        open_.append(tag->name);
    }
    return cutAt;
}

QStringList splitIntoPieces(const QString& html, qsizetype pieceSize) {
    PieceReader reader(html, pieceSize);
    QStringList pieces;
    while (!reader.atEnd()) pieces.append(reader.next());
    return pieces;
}

}  // namespace platform::html
