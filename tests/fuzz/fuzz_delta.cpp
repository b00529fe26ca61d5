// The rich-text delta read from arbitrary text and converted into the content text the service
// stores: neither crashes; a document is stable on a round trip through its canonical text; and a
// conversion that succeeds has let no link, picture or colour through that could run or fetch
// something in a reader's view (checked here on the input, by rules of this file's own). The same
// text, and the content text made of it, read back as HTML for the views: a text without markup
// of its own comes out with none but the links, pictures and line breaks of the reading, each
// address safe and inside its attribute; and the content text made of a delta reads back with no
// markup but that and the editors' styles, whatever was typed.

#include "platform/richtext/content_html.h"
#include "platform/richtext/content_text.h"
#include "shared/json/json_text.h"
#include "shared/richtext/delta.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using platform::richtext::Document;
using platform::richtext::Json;

[[noreturn]] void fault(const char* what, std::string_view value = {}) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(value.size()), value.data());
    std::abort();
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool safeLink(std::string_view address) {
    const std::string a = lower(address);
    return startsWith(a, "http://") || startsWith(a, "https://") || startsWith(a, "mailto:");
}

bool safePicture(std::string_view source) {
    const std::string s = lower(source);
    return startsWith(s, "http://") || startsWith(s, "https://") || startsWith(s, "data:image/");
}

// Whatever a colour is written as, it cannot end its declaration, open another, or load anything.
bool safeColour(std::string_view value) {
    const std::string v = lower(value);
    if (v.find_first_of(";:\"'<>\\{}/&@!") != std::string::npos) return false;
    return v.find("url") == std::string::npos && v.find("expression") == std::string::npos;
}

bool isSet(const Json& value) {
    return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

// The styled values of every insert that the conversion writes (a text of more than line ends, a
// picture or a divider), which a successful conversion must have found safe.
void checkWrittenValues(const Json& delta) {
    if (!delta.is_array()) return;
    for (const Json& op : delta) {
        if (!op.is_object()) continue;
        const auto insert = op.find("insert");
        if (insert == op.end()) continue;
        if (insert->is_string()) {
            const std::string& text = insert->get_ref<const std::string&>();
            if (text.find_first_not_of('\n') == std::string::npos) continue;
        } else if (insert->is_object()) {
            // Only pictures and dividers are written; other embeds are left out with their styles.
            if (!insert->contains("image") && !insert->contains("divider")) continue;
            const auto image = insert->find("image");
            if (image != insert->end() && image->is_string() && !safePicture(image->get_ref<const std::string&>()))
                fault("an unsafe picture source was written", image->get_ref<const std::string&>());
        }
        const auto attributes = op.find("attributes");
        if (attributes == op.end() || !attributes->is_object()) continue;
        const auto link = attributes->find("link");
        if (link != attributes->end() && isSet(*link) &&
            !(link->is_string() && safeLink(link->get_ref<const std::string&>())))
            fault("an unsafe link address was written", link->dump());
        const auto colour = attributes->find("color");
        if (colour != attributes->end() && isSet(*colour) &&
            !(colour->is_string() && safeColour(colour->get_ref<const std::string&>())))
            fault("an unsafe colour value was written", colour->dump());
    }
}

// Every piece of markup of an HTML reading: "<br>", "</a>", links and pictures whose quoted address
// holds no quote or angle bracket and is safe, and, when `styles`, the editors' character styles
// as the reading writes them.
void checkMarkup(std::string_view html, bool styles) {
    static constexpr std::string_view kStyles[] = {"<b>",  "</b>", "<em>", "</em>",   "<u>",
                                                   "</u>", "<s>",  "</s>", "</span>", "<span style=\"color:"};
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const std::string_view rest = html.substr(at);
        if (startsWith(rest, "<br>") || startsWith(rest, "</a>")) continue;
        if (styles && std::any_of(std::begin(kStyles), std::end(kStyles),
                                  [&](std::string_view style) { return startsWith(rest, style); }))
            continue;
        const bool link = startsWith(rest, "<a href=\"");
        if (!link && !startsWith(rest, "<img src=\"")) fault("markup that the reading did not make", rest);
        const std::size_t open = rest.find('"') + 1;
        const std::size_t close = rest.find('"', open);
        if (close == std::string_view::npos || rest.substr(close, 2) != "\">")
            fault("an address that leaves its attribute", rest);
        const std::string_view address = rest.substr(open, close - open);
        if (address.find_first_of("<>") != std::string_view::npos) fault("an angle bracket in an address", rest);
        if (!(link ? safeLink(address) : safePicture(address))) fault("an unsafe address was made", address);
    }
}

// The HTML of a content text without any '<': no markup but the reading's own.
void checkReadBack(std::string_view content) {
    if (content.find('<') != std::string_view::npos) return;
    checkMarkup(platform::richtext::contentHtml(content), false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const platform::richtext::ContentText content = platform::richtext::contentFromDelta(text);
    if (content.ok()) {
        const auto delta = platform::json::parse(text);
        if (!delta) fault("text that is not JSON was converted");
        checkWrittenValues(*delta);
        // Nothing typed reads as markup: the only tags are the reading's and the styles'.
        checkMarkup(platform::richtext::contentHtml(*content.text), true);
    }
    checkReadBack(text);

    const std::optional<Document> document = Document::parse(text);
    if (!document) return 0;
    const std::string canonical = document->toJsonText();
    const std::optional<Document> again = Document::parse(canonical);
    if (!again) fault("the canonical text cannot be read", canonical);
    if (!(*again == *document)) fault("the document read back differs", canonical);
    if (again->toJsonText() != canonical) fault("the canonical text is not stable", canonical);
    (void)document->plainText();
    return 0;
}
