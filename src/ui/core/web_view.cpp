/*
 * Separates the key from the options, which then become the element's props.
 */
#include "ui/core/web_view.h"

namespace ui {

Element WebView(WebViewOptions options) {
    std::string key = std::move(options.key);
    options.key.clear();
    return makeElement(kinds::webView, std::move(options), {}, std::move(key));
}

}  // namespace ui
