#include "platform/richtext/content_html.h"

#include "platform/richtext/attribute_value.h"
#include "shared/richtext/addresses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace platform::richtext {

namespace {

// The elements whose tags lay out lines of their own: a line end beside one lays out the HTML.
constexpr std::array<std::string_view, 39> kBlockElements = {
    "address", "article", "aside",      "blockquote", "body",   "br", "center", "dd",  "details", "div",
    "dl",      "dt",      "figcaption", "figure",     "footer", "h1", "h2",     "h3",  "h4",      "h5",
    "h6",      "head",    "header",     "hr",         "html",   "li", "main",   "nav", "ol",      "p",
    "pre",     "section", "summary",    "table",      "tbody",  "td", "tfoot",  "th",  "ul"};
// Their text is not HTML and is not read: up to their closing tag, everything is copied.
constexpr std::array<std::string_view, 4> kRawTextElements = {"script", "style", "textarea", "title"};

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isBlank(unsigned char c) {
    return c <= 0x20 || c == 0x7F;
}

bool isLayoutBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A '<' starts markup when a letter, '/', '!' or '?' follows; otherwise it is text ("a < b").
bool startsMarkup(std::string_view in, std::size_t at) {
    if (at + 1 >= in.size() || in[at] != '<') return false;
    const auto next = static_cast<unsigned char>(in[at + 1]);
    return std::isalpha(next) || next == '/' || next == '!' || next == '?';
}

std::size_t nextMarkup(std::string_view in, std::size_t from) {
    for (std::size_t at = in.find('<', from); at != std::string_view::npos; at = in.find('<', at + 1)) {
        if (startsMarkup(in, at)) return at;
    }
    return in.size();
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

struct Tag {
    std::string name;  // lower case; empty for a comment, a declaration or a processing instruction
    bool closing = false;
    bool selfClosing = false;
};

Tag tagOf(std::string_view markup) {
    Tag tag;
    std::size_t i = 1;
    if (i < markup.size() && markup[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < markup.size() && std::isalnum(static_cast<unsigned char>(markup[i]))) {
        tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(markup[i])));
        ++i;
    }
    tag.selfClosing = markup.size() >= 2 && markup.substr(markup.size() - 2) == "/>";
    return tag;
}

// Where the raw text of `name` that starts at `from` ends: one past its closing tag, or the end.
std::size_t rawTextEnd(std::string_view in, std::size_t from, const std::string& name) {
    for (std::size_t at = in.find("</", from); at != std::string_view::npos; at = in.find("</", at + 2)) {
        const std::string_view candidate = in.substr(at + 2, name.size());
        const bool same = candidate.size() == name.size() &&
                          std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) == b;
                          });
        if (same) return markupEnd(in, at);
    }
    return in.size();
}

// The address of "](address)" or "![](address)" that starts at `from` in a text, up to its ')':
// without blanks, not empty and closed within the text.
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

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::string read() {
        bool blockBefore = true;  // the start lays out like a block's edge
        std::size_t at = 0;
        while (at < in_.size()) {
            const std::size_t markup = nextMarkup(in_, at);
            if (markup == in_.size()) {
                text(in_.substr(at), blockBefore, true);
                break;
            }
            std::size_t end = markupEnd(in_, markup);
            const Tag tag = tagOf(in_.substr(markup, end - markup));
            const bool block = isOneOf(kBlockElements, tag.name);
            if (markup > at) text(in_.substr(at, markup - at), blockBefore, block);
            if (!tag.closing && !tag.selfClosing && isOneOf(kRawTextElements, tag.name))
                end = rawTextEnd(in_, end, tag.name);
            out_ += in_.substr(markup, end - markup);
            at = end;
            if (tag.name.empty()) continue;  // a comment changes nothing around it
            depthOf(tag.name, tag.closing);
            // The editors' links lie within one line of text.
            if (block || tag.name == "a") openers_.clear();
            blockBefore = block;
        }
        return std::move(out_);
    }

  private:
    void depthOf(const std::string& name, bool closing) {
        int* depth = name == "a" ? &anchors_ : name == "pre" ? &preformatted_ : nullptr;
        if (!depth) return;
        if (!closing) {
            ++*depth;
        } else if (*depth > 0) {
            --*depth;
        }
    }

    // A text between two pieces of markup; `blockBefore` and `blockAfter` tell whether a block
    // element's tag (or the start, or the end) stands right before and after it.
    void text(std::string_view run, bool blockBefore, bool blockAfter) {
        const auto firstInk = std::find_if_not(run.begin(), run.end(), isLayoutBlank) - run.begin();
        const auto lastInk = run.rend() - std::find_if_not(run.rbegin(), run.rend(), isLayoutBlank);
        const auto length = static_cast<std::ptrdiff_t>(run.size());
        for (std::size_t i = 0; i < run.size(); ++i) {
            const char c = run[i];
            if (preformatted_ > 0) {
                out_ += c;
                continue;
            }
            if (c == '\r' && i + 1 < run.size() && run[i + 1] == '\n') continue;
            if (c == '\n') {
                const auto at = static_cast<std::ptrdiff_t>(i);
                const bool laysOut =
                    (blockBefore && (at < firstInk || firstInk == length)) || (blockAfter && at >= lastInk);
                if (laysOut) {
                    out_ += c;
                } else {
                    out_ += "<br>";
                    openers_.clear();
                }
                continue;
            }
            if (anchors_ == 0 && markupOfTheEditors(run, i)) continue;
            out_ += c;
        }
    }

    // Reads a picture, a link's opening bracket or a link's end at `i`; moves `i` to the last
    // character read. False when there is none there.
    bool markupOfTheEditors(std::string_view run, std::size_t& i) {
        if (run.substr(i, 4) == "![](") {
            const std::optional<Address> source = addressAt(run, i + 4);
            if (!source || !isPictureSource(source->text)) return false;
            out_ += "<img src=\"" + escapeAttributeValue(source->text) + "\">";
            i = source->close;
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
        const std::optional<Address> address =
            run.substr(i, 2) == "](" ? addressAt(run, i + 2) : std::optional<Address>();
        if (!address || !isLinkAddress(address->text)) return false;
        std::string linked = out_.substr(opener + 1);
        out_.resize(opener);
        out_ += "<a href=\"" + escapeAttributeValue(address->text) + "\">" + linked + "</a>";
        i = address->close;
        return true;
    }

    std::string_view in_;
    std::string out_;
    std::vector<std::size_t> openers_;  // where each '[' not yet closed was written
    int anchors_ = 0;                   // within a link of the HTML: nothing is read
    int preformatted_ = 0;              // within "<pre>": line ends are the HTML's own
};

}  // namespace

std::string contentHtml(std::string_view content) {
    return Reader(content).read();
}

}  // namespace platform::richtext
