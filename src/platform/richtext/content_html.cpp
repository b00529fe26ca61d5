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

// The tags the editors write for character styles, as they write them (content_text.cpp); the
// colour tag is matched by its start and its end around the value.
constexpr std::array<std::string_view, 9> kEditorsTags = {"<b>",  "</b>",  "<em>",   "</em>",  "<u>",
                                                          "</u>", "<del>", "</del>", "</span>"};
constexpr std::string_view kColourTagStart = "<span style=\"color:";
constexpr std::string_view kColourTagEnd = "\">";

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

bool isEditorsTag(std::string_view markup) {
    if (std::find(kEditorsTags.begin(), kEditorsTags.end(), markup) != kEditorsTags.end()) return true;
    if (!markup.starts_with(kColourTagStart) || !markup.ends_with(kColourTagEnd)) return false;
    const std::string_view value =
        markup.substr(kColourTagStart.size(), markup.size() - kColourTagStart.size() - kColourTagEnd.size());
    return value.find('"') == std::string_view::npos;
}

// True when every piece of markup in `in` is one of the editors' tags.
bool writtenByTheEditors(std::string_view in) {
    for (std::size_t at = nextMarkup(in, 0); at < in.size(); at = nextMarkup(in, at)) {
        const std::size_t end = markupEnd(in, at);
        if (!isEditorsTag(in.substr(at, end - at))) return false;
        at = end;
    }
    return true;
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

// Reads content in the editors' markup; its tags are copied as they are.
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
            const std::size_t markup = nextMarkup(in_, at);
            text(at, markup);
            if (markup == in_.size()) break;
            const std::size_t end = markupEnd(in_, markup);
            out_ += in_.substr(markup, end - markup);
            at = end;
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
            out_ += c;
        }
    }

    // Reads a picture, a link's opening bracket or a link's end at `i`; moves `i` to the last
    // character read. False when there is none there.
    bool markupAt(std::string_view run, std::size_t& i) {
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
    std::size_t firstInk_ = 0;  // where the first character that is not a blank is
    std::size_t lastInk_ = 0;   // one past the last
    std::string out_;
    std::vector<std::size_t> openers_;  // where each '[' not yet closed was written
};

}  // namespace

std::string contentHtml(std::string_view content) {
    if (!writtenByTheEditors(content)) return std::string(content);
    return EditorsMarkup(content).read();
}

}  // namespace platform::richtext
