/*
 * Converts between delta JSON and a document of lines, keeping one canonical form on the way.
 * Reading feeds each insert to append or appendEmbed; both hand their pieces to appendRun, which
 * fills the open line until endLine moves it to the closed ones. Writing, plain text and
 * comparison all go through lines(), so they see the open line as well.
 */
#include "platform/richtext/delta.h"

#include "shared/json/json_text.h"

#include <array>

namespace platform::richtext {

namespace {

// Line attributes that delta writers use besides the four this editor offers; they are kept on
// the line end so that the conversion can refuse them instead of mistaking them for text styles.
constexpr std::array<std::string_view, 7> kLineAttributes = {
    attr::kBlockquote, attr::kList, attr::kHeader, attr::kCodeBlock, "align", "direction", "indent"};

// A line end may carry character attributes too, so these are filtered out here; null values go as
// well, to keep equal lines equal.
Attributes lineAttributesOf(const Attributes& all) {
    Attributes out;
    for (const auto& [key, value] : all) {
        if (isLineAttribute(key) && !value.is_null()) out.emplace(key, value);
    }
    return out;
}

Attributes withoutNulls(const Attributes& all) {
    Attributes out;
    for (const auto& [key, value] : all) {
        if (!value.is_null()) out.emplace(key, value);
    }
    return out;
}

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The map yields its keys sorted and the ordered JSON object keeps insertion order, so the written
// keys come out in name order.
Json attributesJson(const Attributes& attributes) {
    Json out = Json::object();
    for (const auto& [key, value] : attributes) out[key] = value;
    return out;
}

Json insertJson(Json insert, const Attributes& attributes) {
    Json op = Json::object();
    op["insert"] = std::move(insert);
    if (!attributes.empty()) op["attributes"] = attributesJson(attributes);
    return op;
}

}  // namespace

bool isLineAttribute(std::string_view key) {
    for (auto known : kLineAttributes) {
        if (key == known) return true;
    }
    return false;
}

Document Document::fromText(std::string_view text) {
    Document doc;
    doc.append(text);
    // Text that ends in a line end leaves no open runs, so closing again here would add an empty
    // line.
    if (!doc.open_.runs.empty()) doc.endLine();
    return doc;
}

std::optional<Document> Document::fromJson(const Json& delta, std::string* error) {
    if (!delta.is_array()) {
        fail(error, "a delta is a list of operations");
        return std::nullopt;
    }
    Document doc;
    for (std::size_t i = 0; i < delta.size(); ++i) {
        const Json& op = delta[i];
        const std::string where = "operation " + std::to_string(i) + ": ";
        // The object and key tests must precede the reading below: operator[] on a const JSON
        // object requires the key to exist.
        if (!op.is_object() || !op.contains("insert")) {
            fail(error, where + "not an insert");
            return std::nullopt;
        }
        Attributes attributes;
        if (auto it = op.find("attributes"); it != op.end() && !it->is_null()) {
            if (!it->is_object()) {
                fail(error, where + "attributes are not an object");
                return std::nullopt;
            }
            for (const auto& [key, value] : it->items()) {
                if (!value.is_null()) attributes.emplace(key, value);
            }
        }
        const Json& insert = op["insert"];
        if (insert.is_string()) {
            // The attributes go in whole; append splits them between the characters and the line
            // ends in the text.
            doc.append(insert.get_ref<const std::string&>(), attributes);
        } else if (insert.is_object() && insert.size() == 1) {
            doc.appendEmbed(Embed{insert.begin().key(), insert.begin().value()}, attributes);
        } else {
            fail(error, where + "an insert is a text or an object of one embed");
            return std::nullopt;
        }
    }
    // A delta whose last insert lacks a line end gets a plain one, without line attributes.
    if (!doc.open_.runs.empty()) doc.endLine();
    return doc;
}

std::optional<Document> Document::parse(std::string_view jsonText, std::string* error) {
    const std::optional<Json> delta = json::parse(jsonText);
    if (!delta) {
        fail(error, "not JSON");
        return std::nullopt;
    }
    return fromJson(*delta, error);
}

// Cuts the text at its line ends. "a\n\nb" adds the run "a", closes that line, closes an empty
// one, since appendRun drops the empty piece, and leaves "b" on the open line for the next call to
// continue.
void Document::append(std::string_view text, const Attributes& attributes) {
    const Attributes textAttributes = withoutNulls(attributes);
    while (!text.empty()) {
        const auto end = text.find('\n');
        appendRun(Run{std::string(text.substr(0, end)), textAttributes});
        if (end == std::string_view::npos) break;
        // Takes the unfiltered attributes, as endLine picks the line attributes itself.
        endLine(attributes);
        text.remove_prefix(end + 1);
    }
}

void Document::appendEmbed(Embed embed, const Attributes& attributes) {
    appendRun(Run{std::move(embed), withoutNulls(attributes)});
}

void Document::endLine(const Attributes& lineAttributes) {
    open_.attributes = lineAttributesOf(lineAttributes);
    lines_.push_back(std::move(open_));
    // A moved-from line has no guaranteed content, so the next line starts from a fresh one.
    open_ = Line{};
}

void Document::appendRun(Run run) {
    // Only texts are dropped when empty; an embed always counts as a run.
    if (run.isText() && run.text().empty()) return;
    auto& runs = open_.runs;
    // Merging here makes equality independent of how the text was split: "ab" and "a" followed by
    // "b" with the same attributes give one run. An embed on either side prevents it.
    if (run.isText() && !runs.empty() && runs.back().isText() && runs.back().attributes == run.attributes) {
        std::get<std::string>(runs.back().content) += run.text();
        return;
    }
    runs.push_back(std::move(run));
}

std::vector<Line> Document::lines() const {
    std::vector<Line> out = lines_;
    // The open line has no attributes yet, since endLine alone sets them, so a document holding
    // "a" equals one holding "a\n".
    if (!open_.runs.empty()) out.push_back(open_);
    // The delta form always ends in a line end, so a document without lines is one empty line:
    // an empty delta reads as the same document as its canonical text.
    if (out.empty()) out.emplace_back();
    return out;
}

Json Document::toJson() const {
    Json ops = Json::array();
    // The attributes of the last operation written while it is still a text that may grow.
    std::optional<Attributes> openText;
    // Grows the last operation when the attributes match, else starts a new one. A bold "a" on one
    // line and a plain "b" on the next give two operations: "a" in bold, then "\nb\n".
    auto addText = [&](const std::string& text, const Attributes& attributes) {
        if (openText && *openText == attributes) {
            ops.back()["insert"].get_ref<std::string&>() += text;
            return;
        }
        ops.push_back(insertJson(text, attributes));
        openText = attributes;
    };
    for (const Line& line : lines()) {
        for (const Run& run : line.runs) {
            if (run.isText()) {
                addText(run.text(), run.attributes);
            } else {
                Json insert = Json::object();
                insert[run.embed().kind] = run.embed().value;
                ops.push_back(insertJson(std::move(insert), run.attributes));
                // The last operation now holds an object, so text that follows must open a new
                // operation even when its attributes are equal; get_ref to a string would throw on
                // the embed.
                openText.reset();
            }
        }
        // Line ends join neighbouring text by the same rule, so a line end with line attributes
        // stands apart from plain text.
        addText("\n", line.attributes);
    }
    return ops;
}

std::string Document::toJsonText() const {
    return toJson().dump();
}

std::string Document::plainText() const {
    std::string out;
    for (const Line& line : lines()) {
        for (const Run& run : line.runs) out += run.isText() ? run.text() : std::string("\xEF\xBF\xBC");
        out += '\n';
    }
    return out;
}

}  // namespace platform::richtext
