/*
 * Builds the HTML element in its read-only and selectable forms through one helper, so the two
 * differ only in the selectable flag.
 */
#include "ui/core/html.h"

namespace ui {

namespace {
Element makeHtml(std::string html, HtmlOptions options, bool selectable) {
    // The key belongs to the node, not to the props, so it is passed separately.
    std::string key = std::move(options.key);
    return makeElement(kinds::html,
                       HtmlProps{std::move(html), selectable, options.style, std::move(options.onLinkTap),
                                 std::move(options.onImageTap)},
                       {}, std::move(key));
}
}  // namespace

Element Html(std::string html, HtmlOptions options) {
    return makeHtml(std::move(html), std::move(options), false);
}

Element SelectableHtml(std::string html, HtmlOptions options) {
    return makeHtml(std::move(html), std::move(options), true);
}

}  // namespace ui
