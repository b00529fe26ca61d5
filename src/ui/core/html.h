#pragma once

// The HTML kind: service HTML shown at its full height inside the page's own scrolling, read-only
// or with selectable text. Paragraphs, headings, lists, quotes, pre, rules, tables, inline styles,
// links and pictures from http(s) and "data:" addresses; no scripts, no files.

#include "ui/core/node.h"
#include "ui/core/style.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

namespace kinds {
inline constexpr const char* html = "html";
}  // namespace kinds

// A tapped picture: its sources in order (an ordinary picture has one), each with its address as
// written in the HTML.
struct HtmlImageSource {
    std::string url;
    friend bool operator==(const HtmlImageSource&, const HtmlImageSource&) = default;
};
struct HtmlImageMetadata {
    std::vector<HtmlImageSource> sources;
    friend bool operator==(const HtmlImageMetadata&, const HtmlImageMetadata&) = default;
};

// Called with the tapped link's address as written in the HTML. The element itself never opens
// or follows a link: what is opened is the handler's affair.
using LinkTapHandler = std::function<void(const std::string& url)>;
using ImageTapHandler = std::function<void(const HtmlImageMetadata& image)>;

struct HtmlOptions {
    std::string key;
    // The body text: size (0: 14), weight, colour (unset: the page's text colour), traditional face.
    TextStyle style;
    LinkTapHandler onLinkTap;
    ImageTapHandler onImageTap;
};

struct HtmlProps {
    std::string html;
    bool selectable = false;
    TextStyle style;
    LinkTapHandler onLinkTap;
    ImageTapHandler onImageTap;
};

Element Html(std::string html, HtmlOptions options = {});
// The same with text the user can select and copy.
Element SelectableHtml(std::string html, HtmlOptions options = {});

}  // namespace ui
