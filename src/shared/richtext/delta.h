#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The rich-text document as the editor keeps it and as it travels as JSON: a delta, that is a list
// of insert operations. Each insert is a text or an embedded object (a picture, a divider) with
// optional attributes; a line's own attributes (block quote, list, heading, code block) sit on the
// line end that closes it.
namespace platform::richtext {

using Json = nlohmann::ordered_json;

// Attribute names and values of the delta form.
namespace attr {
inline constexpr const char* kBold = "bold";
inline constexpr const char* kItalic = "italic";
inline constexpr const char* kUnderline = "underline";
inline constexpr const char* kStrike = "strike";
inline constexpr const char* kColor = "color";
inline constexpr const char* kLink = "link";

inline constexpr const char* kBlockquote = "blockquote";
inline constexpr const char* kList = "list";
inline constexpr const char* kHeader = "header";
inline constexpr const char* kCodeBlock = "code-block";
inline constexpr const char* kBullet = "bullet";
inline constexpr const char* kOrdered = "ordered";
}  // namespace attr

// Embed kinds: {"image": source} and {"divider": "hr"}.
namespace embed {
inline constexpr const char* kImage = "image";
inline constexpr const char* kDivider = "divider";
}  // namespace embed

// True for attributes that belong to a whole line and therefore sit on its line end. Every other
// attribute styles the characters it is attached to.
bool isLineAttribute(std::string_view key);

// Attributes kept sorted by name, so that equal sets compare equal whatever order they were
// written in. Null values never appear: in the delta form they mean "not set".
using Attributes = std::map<std::string, Json>;

struct Embed {
    std::string kind;  // embed::kImage, embed::kDivider, or whatever another writer used
    Json value;        // the picture's source, "hr" for a divider

    bool operator==(const Embed&) const = default;
};

// A piece of one line: text without line ends, or one embedded object.
struct Run {
    std::variant<std::string, Embed> content;
    Attributes attributes;

    bool isText() const { return std::holds_alternative<std::string>(content); }
    const std::string& text() const { return std::get<std::string>(content); }
    const Embed& embed() const { return std::get<Embed>(content); }
    bool operator==(const Run&) const = default;
};

struct Line {
    std::vector<Run> runs;
    Attributes attributes;  // line attributes only

    bool operator==(const Line&) const = default;
};

// A document: a list of lines, every one closed by a line end (the delta form always ends in
// one). Adjacent text runs of equal attributes are kept merged and empty texts are dropped, so two
// documents that look the same are equal.
class Document {
  public:
    Document() = default;

    // One insert of plain text; a missing final line end is added.
    static Document fromText(std::string_view text);

    // Reads a delta: a JSON list of objects {"insert": text or {kind: value}, "attributes": {...}}.
    // A line end keeps only its line attributes (character attributes there style nothing); text
    // and embeds keep all of theirs, so that the conversion still sees what it cannot write.
    // Null attribute values are dropped. Anything else of the wrong shape gives nullopt and, when asked, why.
    static std::optional<Document> fromJson(const Json& delta, std::string* error = nullptr);
    static std::optional<Document> parse(std::string_view jsonText, std::string* error = nullptr);

    // The canonical delta: adjacent inserts of equal attributes merged (a plain line end joins the
    // plain text before it), keys of each attribute object in name order, no empty attribute objects.
    Json toJson() const;
    std::string toJsonText() const;

    // Builders that keep the document canonical. Text may hold line ends: each one closes the
    // current line and gives it the line attributes among `attributes`.
    void append(std::string_view text, const Attributes& attributes = {});
    void appendEmbed(Embed embed, const Attributes& attributes = {});
    void endLine(const Attributes& lineAttributes = {});

    // The closed lines, plus the line still being built when the last append did not end one; one
    // empty line for a document without any.
    std::vector<Line> lines() const;
    // The text with line ends; every embed counts as U+FFFC.
    std::string plainText() const;

    bool operator==(const Document& other) const { return lines() == other.lines(); }

  private:
    void appendRun(Run run);

    std::vector<Line> lines_;
    Line open_;  // not yet closed by a line end
};

}  // namespace platform::richtext
