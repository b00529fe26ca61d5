#pragma once

// The web view kind: a web page inside the screen, with its own history. The view loads only what
// platform/webview/navigation.h lets it; a page can cancel more through its navigation callback.
// Device permissions are denied and pop-ups open in the same view.

#include "ui/core/node.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

namespace kinds {
inline constexpr const char* webView = "webView";
}  // namespace kinds

// Moves the one web view that handed it out (WebViewOptions::onCreated). After that view is gone,
// calls do nothing.
class WebViewController {
  public:
    virtual ~WebViewController() = default;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    // The address shown ("" before the first page and after the view is gone).
    virtual std::string url() const = 0;
};

enum class NavigationAction { allow, cancel };

// Read once, when the view is created.
struct WebViewSettings {
    // Every top-level navigation is put to onNavigation first.
    bool useNavigationCallback = false;
    bool mediaPlaybackRequiresUserGesture = true;
    friend bool operator==(const WebViewSettings&, const WebViewSettings&) = default;
};

struct WebViewOptions {
    std::string key;
    // Loaded as soon as the view is created; a rebuild with another address changes nothing.
    std::string initialUrl;
    WebViewSettings settings;
    // Once, after the view has been created and its first load started.
    std::function<void(std::shared_ptr<WebViewController>)> onCreated;
    // With settings.useNavigationCallback: asked for each top-level navigation the view would
    // carry out, and for each to an outside scheme (mailto:, tel:, ...), which the view never loads
    // or hands to the system whatever the answer, so that the page can pass it to the launcher.
    std::function<NavigationAction(const std::string& url)> onNavigation;
    // A message the page wrote to its console.
    std::function<void(const std::string& message)> onConsoleMessage;
};

// The node's props: the options without the key. The callbacks of the newest build are the ones
// called.
using WebViewProps = WebViewOptions;

// Fills the space it is given.
Element WebView(WebViewOptions options);

}  // namespace ui
