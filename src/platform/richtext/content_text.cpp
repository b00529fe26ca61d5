#include "platform/richtext/content_text.h"

#include "shared/json/json_text.h"
#include "platform/richtext/delta.h"
#include "platform/richtext/references.h"
#include "shared/richtext/addresses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

// How a delta is written out:
//
// Lines. Text is collected line by line, escaped (below); each line end of an insert closes a
// line. A line's block style is its one line attribute (see isLineAttribute); with none
// or several it has no style. Character attributes on a line end style no text and are ignored.
// Whatever comes after the last line end (text, or only an embed that is left out) is written as
// a last line without style, not dropped, and a delta without any line is one empty line: the
// text of a delta is the text of its canonical form, which always ends in a line end.
//
// Blocks. Consecutive lines of the same block style form a block. Before a block, a line end is
// written when the output already holds anything, which leaves one blank line between blocks.
// Unstyled lines are joined by line ends and followed by one; each line of a styled block gets
// its prefix and a line end; a code block is fenced by lines of three backquotes.
//
// Character styles. Tags open after the leading blanks of the text they style and close before
// the trailing blanks already written, so a tag never encloses only blanks and never opens on an
// empty span. Styles are a stack, closed in reverse order of opening:
//  - a style that goes on into the next run stays open;
//  - when a style ends or changes its value, it and every style opened after it are closed
//    (innermost first) and those still wanted are opened again;
//  - styles opening together open in the fixed order link, colour, bold, italic, underline,
//    strike, so a link encloses the other styles of its text and strike-through is innermost;
//  - every style still open is closed at the end of its line.
//
// Embeds. A picture is written as "![](source)" and a divider as a line end, "---" and two line
// ends, both styled like text; other embeds are left out.
//
// Values. An attribute whose value is null or false is not set. Anything without a written form
// fails the conversion: an unknown attribute on text or on an embed (a line attribute on text
// among them), an unknown line style or value ("header": 4, "align"), a style value of the wrong
// type.
//
// Addresses and colours. Every reader of the forum and the reports sees the text, so what could
// run or fetch something there is refused as an error: a link address must be http(s) or mailto,
// a picture source http(s) or a "data:" image (shared/richtext/addresses.h), a colour value a colour ("#" with 3, 4, 6 or 8
// hexadecimal digits, a colour name, or rgb(), rgba(), hsl(), hsla() of numbers).
//
// Escaping. The content text is HTML to the college's web site and to this client's reader, so
// nothing typed may read as markup there: typed text has '&', '<' and '>' written as "&amp;",
// "&lt;" and "&gt;" (a typed "<b>" stays text; the only tags are the styles'). A link address or
// picture source has ')' and every ASCII blank or control character percent-encoded, so neither
// can end its bracket early, and then the same three references. A colour value is escaped for
// its attribute ('"', '<', '>', '&' as references). The blanks that tags step over are ASCII
// spaces. Line prefixes and fences are the conversion's own and written as they are.
namespace platform::richtext {

namespace {

enum class Block { None, Quote, Bullet, Ordered, Heading1, Heading2, Heading3, Code };

// In opening order.
enum class StyleKind { Link, Color, Bold, Italic, Underline, Strike };

struct Style {
    StyleKind kind;
    std::string value;  // address or colour

    bool operator==(const Style&) const = default;
};

struct Failure {
    std::string why;
};

bool isSet(const Json& value) {
    return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

std::string escapeAddress(std::string_view address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ')' || byte <= 0x20 || byte == 0x7F) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string openingTag(const Style& style) {
    switch (style.kind) {
        case StyleKind::Link:
            return "[";
        case StyleKind::Color:
            return "<span style=\"color:" + escapeAttributeValue(style.value) + "\">";
        case StyleKind::Bold:
            return "<b>";
        case StyleKind::Italic:
            return "<em>";
        case StyleKind::Underline:
            return "<u>";
        case StyleKind::Strike:
            return "<del>";
    }
    return {};
}

std::string closingTag(const Style& style) {
    switch (style.kind) {
        case StyleKind::Link:
            return "](" + escapeText(escapeAddress(style.value)) + ")";
        case StyleKind::Color:
            return "</span>";
        case StyleKind::Bold:
            return "</b>";
        case StyleKind::Italic:
            return "</em>";
        case StyleKind::Underline:
            return "</u>";
        case StyleKind::Strike:
            return "</del>";
    }
    return {};
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// "#" and 3, 4, 6 or 8 hexadecimal digits, a colour name, or rgb(), rgba(), hsl(), hsla() of numbers.
bool isColourValue(std::string_view value) {
    const auto all = [](std::string_view text, auto&& allowed) {
        return !text.empty() && std::all_of(text.begin(), text.end(),
                                            [&](char c) { return allowed(static_cast<unsigned char>(c)); });
    };
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        const std::size_t n = digits.size();
        return (n == 3 || n == 4 || n == 6 || n == 8) &&
               all(digits, [](unsigned char c) { return std::isxdigit(c); });
    }
    if (all(value, [](unsigned char c) { return std::isalpha(c); })) return true;
    for (const std::string_view function : {"rgb(", "rgba(", "hsl(", "hsla("}) {
        if (startsWithNoCase(value, function) && value.back() == ')') {
            const std::string_view arguments =
                value.substr(function.size(), value.size() - function.size() - 1);
            return all(arguments, [](unsigned char c) {
                return std::isdigit(c) || c == '.' || c == ',' || c == '%' || c == ' ';
            });
        }
    }
    return false;
}

// The styles a run asks for, in opening order.
std::vector<Style> stylesOf(const Json& attributes) {
    std::vector<Style> styles;
    if (attributes.is_null()) return styles;
    if (!attributes.is_object()) throw Failure{"attributes are not an object"};
    static const std::array<std::pair<const char*, StyleKind>, 6> kKinds = {{
        {attr::kLink, StyleKind::Link},
        {attr::kColor, StyleKind::Color},
        {attr::kBold, StyleKind::Bold},
        {attr::kItalic, StyleKind::Italic},
        {attr::kUnderline, StyleKind::Underline},
        {attr::kStrike, StyleKind::Strike},
    }};
    for (const auto& [key, value] : attributes.items()) {
        if (!isSet(value)) continue;
        const auto known =
            std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& entry) { return key == entry.first; });
        if (known == kKinds.end()) throw Failure{"attribute \"" + key + "\" has no written form"};
        const StyleKind kind = known->second;
        if (kind == StyleKind::Link || kind == StyleKind::Color) {
            if (!value.is_string()) throw Failure{"attribute \"" + key + "\" is not a text"};
            const std::string& text = value.get_ref<const std::string&>();
            if (kind == StyleKind::Link && !isLinkAddress(text))
                throw Failure{"a link address that is not http(s) or mailto"};
            if (kind == StyleKind::Color && !isColourValue(text))
                throw Failure{"a colour value that is not a colour"};
            styles.push_back(Style{kind, text});
        } else {
            if (value != Json(true)) throw Failure{"attribute \"" + key + "\" is neither true nor false"};
            styles.push_back(Style{kind, {}});
        }
    }
    std::sort(styles.begin(), styles.end(), [](const Style& a, const Style& b) { return a.kind < b.kind; });
    return styles;
}

Block blockOf(const Json& attributes) {
    if (attributes.is_null()) return Block::None;
    if (!attributes.is_object()) throw Failure{"attributes are not an object"};
    const Json* found = nullptr;
    std::string key;
    int count = 0;
    for (const auto& [name, value] : attributes.items()) {
        if (!isLineAttribute(name) || !isSet(value)) continue;
        ++count;
        found = &value;
        key = name;
    }
    if (count != 1) return Block::None;
    const Json& value = *found;
    if (key == attr::kBlockquote && value == Json(true)) return Block::Quote;
    if (key == attr::kList && value == attr::kBullet) return Block::Bullet;
    if (key == attr::kList && value == attr::kOrdered) return Block::Ordered;
    // Compared as JSON numbers: a level beyond int range must not wrap onto 1 to 3.
    if (key == attr::kHeader && value.is_number_integer()) {
        if (value == 1) return Block::Heading1;
        if (value == 2) return Block::Heading2;
        if (value == 3) return Block::Heading3;
    }
    if (key == attr::kCodeBlock && (value == Json(true) || value.is_string())) return Block::Code;
    throw Failure{"line attribute \"" + key + "\": " + value.dump() + " has no written form"};
}

const char* prefixOf(Block block) {
    switch (block) {
        case Block::Quote:
            return "> ";
        case Block::Bullet:
            return "* ";
        case Block::Ordered:
            return "1. ";
        case Block::Heading1:
            return "# ";
        case Block::Heading2:
            return "## ";
        case Block::Heading3:
            return "### ";
        default:
            return "";
    }
}

class Writer {
  public:
    void write(std::string_view text, const std::vector<Style>& wanted) {
        restyle(wanted);
        const auto firstNonBlank = text.find_first_not_of(' ');
        line_ += text.substr(0, firstNonBlank);
        if (firstNonBlank == std::string_view::npos) return;
        for (auto& open : open_) {
            if (!open.written) line_ += openingTag(open.style);
            open.written = true;
        }
        line_ += text.substr(firstNonBlank);
    }

    void endLine(Block block) {
        closeFrom(0);
        if (!lines_.empty() && block != block_) flushBlock();
        block_ = block;
        lines_.push_back(std::move(line_));
        line_.clear();
    }

    // `lineOpen`: something was inserted after the last line end, if only an embed left out.
    std::string finish(bool lineOpen) {
        const bool noLine = out_.empty() && lines_.empty();
        if (lineOpen || noLine || !line_.empty() || !open_.empty()) endLine(Block::None);
        if (!lines_.empty()) flushBlock();
        return std::move(out_);
    }

  private:
    struct OpenStyle {
        Style style;
        bool written = false;  // its opening tag waits for the first non-blank character
    };

    void restyle(const std::vector<Style>& wanted) {
        std::size_t keep = 0;
        while (keep < open_.size() &&
               std::find(wanted.begin(), wanted.end(), open_[keep].style) != wanted.end()) {
            ++keep;
        }
        closeFrom(keep);
        for (const Style& style : wanted) {
            const bool isOpen = std::any_of(open_.begin(), open_.end(),
                                            [&](const OpenStyle& open) { return open.style == style; });
            if (!isOpen) open_.push_back(OpenStyle{style});
        }
    }

    void closeFrom(std::size_t first) {
        while (open_.size() > first) {
            const OpenStyle& open = open_.back();
            if (open.written) {
                const auto trailing = line_.size() - (line_.find_last_not_of(' ') + 1);
                line_.insert(line_.size() - trailing, closingTag(open.style));
            }
            open_.pop_back();
        }
    }

    void flushBlock() {
        if (!out_.empty()) out_ += '\n';
        if (block_ == Block::None) {
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (i > 0) out_ += '\n';
                out_ += lines_[i];
            }
            out_ += '\n';
        } else if (block_ == Block::Code) {
            out_ += "```\n";
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (i > 0) out_ += '\n';
                out_ += lines_[i];
            }
            out_ += "\n```\n";
        } else {
            for (const std::string& line : lines_) {
                out_ += prefixOf(block_);
                out_ += line;
                out_ += '\n';
            }
        }
        lines_.clear();
    }

    std::string out_;
    Block block_ = Block::None;       // style of the lines collected in lines_
    std::vector<std::string> lines_;  // the block being collected
    std::string line_;                // the line being written
    std::vector<OpenStyle> open_;     // in opening order
};

std::string convert(const Json& delta) {
    if (!delta.is_array()) throw Failure{"a delta is a list of operations"};
    Writer writer;
    bool lineOpen = false;
    for (const Json& op : delta) {
        if (!op.is_object() || !op.contains("insert")) throw Failure{"an operation is not an insert"};
        const Json& insert = op["insert"];
        const Json attributes = op.value("attributes", Json());
        if (insert.is_string()) {
            std::string_view text = insert.get_ref<const std::string&>();
            if (!text.empty()) lineOpen = text.back() != '\n';
            std::vector<Style> styles;
            bool stylesRead = false;
            while (!text.empty()) {
                const auto end = text.find('\n');
                if (end != 0) {
                    if (!stylesRead) styles = stylesOf(attributes);
                    stylesRead = true;
                    writer.write(escapeText(text.substr(0, end)), styles);
                }
                if (end == std::string_view::npos) break;
                writer.endLine(blockOf(attributes));
                text.remove_prefix(end + 1);
            }
        } else if (insert.is_object()) {
            if (insert.empty()) continue;
            lineOpen = true;
            const std::string& kind = insert.begin().key();
            const Json& value = insert.begin().value();
            if (kind == embed::kImage) {
                if (!value.is_string()) throw Failure{"a picture's source is not a text"};
                const std::string& source = value.get_ref<const std::string&>();
                if (!isPictureSource(source))
                    throw Failure{"a picture source that is not http(s) or a data: image"};
                writer.write("![](" + escapeText(escapeAddress(source)) + ")", stylesOf(attributes));
            } else if (kind == embed::kDivider) {
                writer.write("\n---\n\n", stylesOf(attributes));
            }
        } else {
            throw Failure{"an insert is neither a text nor an embed"};
        }
    }
    return writer.finish(lineOpen);
}

}  // namespace

std::string typedText(std::string_view content) {
    return unescapeText(content);
}

ContentText contentFromDelta(std::string_view deltaJson) {
    const std::optional<Json> delta = json::parse(deltaJson);
    if (!delta) return ContentText{std::nullopt, "the delta is not JSON"};
    try {
        return ContentText{convert(*delta), {}};
    } catch (const Failure& failure) {
        return ContentText{std::nullopt, failure.why};
    } catch (const Json::exception& e) {
        return ContentText{std::nullopt, e.what()};
    }
}

}  // namespace platform::richtext
