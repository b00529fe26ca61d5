/*
 * Turns the stored content into HTML first, then renders it with the caller's options.
 */
#include "utils/content_view.h"

#include "platform/richtext/content_html.h"

ui::Element contentView(std::string_view content, ui::HtmlOptions options) {
    return ui::Html(platform::richtext::contentHtml(content), std::move(options));
}
