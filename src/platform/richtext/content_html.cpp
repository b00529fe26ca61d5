#include "platform/richtext/content_html.h"

#include "platform/richtext/references.h"
#include "shared/richtext/addresses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace platform::richtext {

namespace {

// The tags the editors write for character styles, as they write them (content_text.cpp); the
// colour tag is matched by its start and its end around the value.
constexpr std::array<std::string_view, 9> kEditorsTags = {"<b>",  "</b>",  "<em>",   "</em>",  "<u>",
                                                          "</u>", "<del>", "</del>", "</span>"};
constexpr std::string_view kColourTagStart = "<span style=\"color:";
constexpr std::string_view kColourTagEnd = "\">";

// The elements of HTML that other writers' content is made of. A tag of one of them, written as
// HTML writes tags, marks a content as HTML; a '<' that starts no such tag is a typed '<'.
constexpr auto kHtmlElements = std::to_array<std::string_view>(
    {"a",      "abbr",   "address",    "area",       "article", "aside",   "audio",   "b",       "bdi",
     "bdo",    "big",    "blockquote", "body",       "br",      "button",  "caption", "center",  "cite",
     "code",   "col",    "colgroup",   "dd",         "del",     "details", "dfn",     "div",     "dl",
     "dt",     "em",     "embed",      "figcaption", "figure",  "font",    "footer",  "form",    "h1",
     "h2",     "h3",     "h4",         "h5",         "h6",      "head",    "header",  "hr",      "html",
     "i",      "iframe", "img",        "input",      "ins",     "kbd",     "label",   "li",      "link",
     "main",   "mark",   "meta",       "nav",        "nobr",    "ol",      "p",       "picture", "pre",
     "q",      "s",      "samp",       "script",     "section", "small",   "source",  "span",    "strike",
     "strong", "style",  "sub",        "summary",    "sup",     "table",   "tbody",   "td",      "tfoot",
     "th",     "thead",  "time",       "title",      "tr",      "tt",      "u",       "ul",      "var",
     "video"});

// The elements of a line through the text, which Qt's rich text draws only as "s".
constexpr auto kStruckElements = std::to_array<std::string_view>({"del", "strike"});

bool isBlank(unsigned char c) {
    return c <= 0x20 || c == 0x7F;
}

bool isLayoutBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isOneOf(std::string_view name, const auto& names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return equalNoCase(name, n); });
}

// The length of the editors' tag that starts at `at`, 0 when none does.
std::size_t editorsTagAt(std::string_view in, std::size_t at) {
    const std::string_view rest = in.substr(at);
    for (std::string_view tag : kEditorsTags) {
        if (rest.starts_with(tag)) return tag.size();
    }
    if (!rest.starts_with(kColourTagStart)) return 0;
    // Its value holds no quote or angle bracket: the conversion escapes them.
    const std::size_t quote = rest.find_first_of("\"<>", kColourTagStart.size());
    if (quote == std::string_view::npos || rest.substr(quote, kColourTagEnd.size()) != kColourTagEnd)
        return 0;
    return quote + kColourTagEnd.size();
}

// Finds HTML as HTML writes it: a closed comment, a document type, or a tag of an element of
// kHtmlElements with an optional '/' before its name, attributes each "name=value" (the value
// quoted without '<', or bare), an optional '/' and its '>'. Nothing read for one '<' reaches past
// the next, and where the last comment end and '>' lie is known beforehand, so that a text of
// many '<' that open nothing is read in one pass.
class HtmlFinder {
  public:
    explicit HtmlFinder(std::string_view in)
        : in_(in), lastCommentEnd_(in.rfind("-->")), lastGreater_(in.rfind('>')) {}

    // True when some markup in the text is HTML of another writer rather than one of the editors'
    // tags.
    bool found() {
        for (std::size_t at = in_.find('<'); at != std::string_view::npos; at = in_.find('<', at + 1)) {
            if (const std::size_t tag = editorsTagAt(in_, at)) {
                at += tag - 1;
                continue;
            }
            if (htmlAt(at)) return true;
        }
        return false;
    }

  private:
    bool htmlAt(std::size_t at) {
        if (lastGreater_ == std::string_view::npos || lastGreater_ < at) return false;
        const std::string_view rest = in_.substr(at);
        if (rest.starts_with("<!--"))
            return lastCommentEnd_ != std::string_view::npos && lastCommentEnd_ >= at + 4;
        if (equalNoCase(rest.substr(0, 9), "<!doctype")) return true;
        i_ = at + 1;
        return tag();
    }

    bool tag() {
        const bool closing = take('/');
        if (!isOneOf(name(), kHtmlElements)) return false;
        while (true) {
            const bool spaced = blanks();
            if (take('>')) return true;
            if (closing) return false;
            if (take('/')) return take('>');
            if (!spaced || name().empty()) return false;
            blanks();
            if (!take('=')) return false;
            blanks();
            if (!value()) return false;
        }
    }

    bool take(char c) {
        if (i_ >= in_.size() || in_[i_] != c) return false;
        ++i_;
        return true;
    }
    bool blanks() {
        const std::size_t from = i_;
        while (i_ < in_.size() && isLayoutBlank(in_[i_])) ++i_;
        return i_ > from;
    }
    // An element's or an attribute's name: an ASCII letter, then letters, digits, '-', '_', ':'.
    std::string_view name() {
        const std::size_t from = i_;
        if (i_ >= in_.size() || !isAsciiLetter(in_[i_])) return {};
        while (i_ < in_.size() && (std::isalnum(static_cast<unsigned char>(in_[i_])) || in_[i_] == '-' ||
                                   in_[i_] == '_' || in_[i_] == ':')) {
            ++i_;
        }
        return in_.substr(from, i_ - from);
    }
    bool value() {
        if (i_ < in_.size() && (in_[i_] == '"' || in_[i_] == '\'')) {
            const char quote = in_[i_];
            const std::size_t close = in_.find_first_of(quote == '"' ? "\"<" : "'<", i_ + 1);
            if (close == std::string_view::npos || in_[close] != quote) return false;
            i_ = close + 1;
            return true;
        }
        const std::size_t from = i_;
        while (i_ < in_.size() && !isLayoutBlank(in_[i_]) &&
               std::string_view("\"'=<>`").find(in_[i_]) == std::string_view::npos) {
            ++i_;
        }
        return i_ > from;
    }

    std::string_view in_;
    std::size_t lastCommentEnd_;
    std::size_t lastGreater_;
    std::size_t i_ = 0;
};

// The markup of another writer's HTML as this client's renderer should read it: a line through
// the text ("del", "strike") as the "s" it draws, every other tag as it is.
std::string shownMarkup(std::string_view markup) {
    const std::size_t nameStart = markup.starts_with("</") ? 2 : 1;
    std::size_t nameEnd = nameStart;
    while (nameEnd < markup.size() && std::isalnum(static_cast<unsigned char>(markup[nameEnd]))) ++nameEnd;
    if (!isOneOf(markup.substr(nameStart, nameEnd - nameStart), kStruckElements)) return std::string(markup);
    return std::string(markup.substr(0, nameStart)) + "s" + std::string(markup.substr(nameEnd));
}

// A '<' starts markup in another writer's HTML when a letter, '/', '!' or '?' follows; otherwise it
// is text ("a < b").
bool startsMarkup(std::string_view in, std::size_t at) {
    if (at + 1 >= in.size() || in[at] != '<') return false;
    const auto next = static_cast<unsigned char>(in[at + 1]);
    return std::isalpha(next) || next == '/' || next == '!' || next == '?';
}

// One past the markup that starts at `at`: a comment through its "-->", a tag through its '>'
// outside quoted attribute values; the end of the text when it is not closed.
std::size_t markupEnd(std::string_view in, std::size_t at) {
    if (in.substr(at, 4) == "<!--") {
        const std::size_t end = in.find("-->", at + 4);
        return end == std::string_view::npos ? in.size() : end + 3;
    }
    char quote = 0;
    for (std::size_t i = at + 1; i < in.size(); ++i) {
        const char c = in[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return in.size();
}

// Another writer's HTML as it comes, but for a '<' that starts no markup, which the renderer would
// otherwise take for the start of a tag and hide with what follows it.
std::string otherWritersHtml(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t at = 0;
    while (at < in.size()) {
        const std::size_t open = std::min(in.find('<', at), in.size());
        out += in.substr(at, open - at);
        if (open == in.size()) break;
        if (!startsMarkup(in, open)) {
            out += "&lt;";
            at = open + 1;
            continue;
        }
        const std::size_t end = markupEnd(in, open);
        out += shownMarkup(in.substr(open, end - open));
        at = end;
    }
    return out;
}

// The address of "](address)" or "![](address)" that starts at `from` in a text, up to its ')':
// without blanks, not empty and closed within the text; as written, references and all.
struct Address {
    std::string_view text;
    std::size_t close;  // where its ')' is
};

std::optional<Address> addressAt(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ')') {
            if (i == from) return std::nullopt;
            return Address{text.substr(from, i - from), i};
        }
        if (isBlank(c)) return std::nullopt;
    }
    return std::nullopt;
}

// Reads content in the editors' markup: its tags are copied (strike-through as the "s" that the
// renderer draws), and everything between them is text.
class EditorsMarkup {
  public:
    explicit EditorsMarkup(std::string_view in) : in_(in) {
        const auto ink = std::find_if_not(in.begin(), in.end(), isLayoutBlank);
        firstInk_ = static_cast<std::size_t>(ink - in.begin());
        lastInk_ =
            static_cast<std::size_t>(in.rend() - std::find_if_not(in.rbegin(), in.rend(), isLayoutBlank));
    }

    std::string read() {
        std::size_t at = 0;
        while (at < in_.size()) {
            std::size_t tag = in_.find('<', at);
            std::size_t length = 0;
            for (; tag != std::string_view::npos; tag = in_.find('<', tag + 1)) {
                if ((length = editorsTagAt(in_, tag))) break;
            }
            if (tag == std::string_view::npos) tag = in_.size();
            text(at, tag);
            if (tag == in_.size()) break;
            const std::string_view markup = in_.substr(tag, length);
            out_ += markup == "<del>" ? "<s>" : markup == "</del>" ? "</s>" : std::string(markup);
            at = tag + length;
        }
        return std::move(out_);
    }

  private:
    // The text of `in_` from `begin` to `end`, between two tags (or the start and the end).
    void text(std::size_t begin, std::size_t end) {
        const std::string_view run = in_.substr(begin, end - begin);
        for (std::size_t i = 0; i < run.size(); ++i) {
            const char c = run[i];
            if (c == '\r' && i + 1 < run.size() && run[i + 1] == '\n') continue;
            if (c == '\n') {
                // Line ends before the first and after the last character lay out nothing.
                const std::size_t at = begin + i;
                if (at < firstInk_ || at >= lastInk_) {
                    out_ += c;
                } else {
                    out_ += "<br>";
                    openers_.clear();  // a link lies within one line
                }
                continue;
            }
            if (markupAt(run, i)) continue;
            character(run, i);
        }
    }

    // One character of text at `i` as HTML: '<' and '>' as references, and '&' too unless it starts
    // one of the references the conversion writes, which is copied whole (`i` moved to its end).
    // Content written before the conversion wrote them holds its '<', '>' and '&' as typed.
    void character(std::string_view run, std::size_t& i) {
        switch (run[i]) {
            case '<':
                out_ += "&lt;";
                return;
            case '>':
                out_ += "&gt;";
                return;
            case '&':
                if (const std::size_t length = textReferenceAt(run, i).length) {
                    out_ += run.substr(i, length);
                    i += length - 1;
                } else {
                    out_ += "&amp;";
                }
                return;
            default:
                out_ += run[i];
        }
    }

    // Reads a picture, a link's opening bracket or a link's end at `i`; moves `i` to the last
    // character read. False when there is none there.
    bool markupAt(std::string_view run, std::size_t& i) {
        if (run.substr(i, 4) == "![](") {
            const std::optional<std::string> source = addressOf(run, i + 4, isPictureSource, i);
            if (!source) return false;
            out_ += "<img src=\"" + escapeAttributeValue(*source) + "\">";
            return true;
        }
        if (run[i] == '[') {
            openers_.push_back(out_.size());
            out_ += '[';
            return true;
        }
        if (run[i] != ']' || openers_.empty()) return false;
        const std::size_t opener = openers_.back();
        openers_.pop_back();  // linked or not, this bracket closes it
        if (run.substr(i, 2) != "](") return false;
        const std::optional<std::string> address = addressOf(run, i + 2, isLinkAddress, i);
        if (!address) return false;
        std::string linked = out_.substr(opener + 1);
        out_.resize(opener);
        out_ += "<a href=\"" + escapeAttributeValue(*address) + "\">" + linked + "</a>";
        return true;
    }

    // The address that starts at `from`, its references read, when `allowed` takes it; moves `i`
    // to its ')'.
    static std::optional<std::string> addressOf(std::string_view run, std::size_t from,
                                                bool (*allowed)(std::string_view), std::size_t& i) {
        const std::optional<Address> written = addressAt(run, from);
        if (!written) return std::nullopt;
        std::string address = unescapeText(written->text);
        if (!allowed(address)) return std::nullopt;
        i = written->close;
        return address;
    }

    std::string_view in_;
    std::size_t firstInk_ = 0;  // where the first character that is not a blank is
    std::size_t lastInk_ = 0;   // one past the last
    std::string out_;
    std::vector<std::size_t> openers_;  // where each '[' not yet closed was written
};

}  // namespace

std::string contentHtml(std::string_view content) {
    if (HtmlFinder(content).found()) return otherWritersHtml(content);
    return EditorsMarkup(content).read();
}

}  // namespace platform::richtext
