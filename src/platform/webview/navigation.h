#pragma once

// Which navigations an embedded web view carries out itself. The rule is the same for every view and
// does not depend on what the page behind it wants: a page can only cancel more.

#include <string>

namespace platform::webview {

enum class Destination {
    // Loaded in the view: http(s) addresses with a host and about:blank; inside a frame of the page
    // also about:srcdoc and data: addresses.
    view,
    // Never loaded by the view, nor passed to the system by it, but offered to the page, which may
    // hand it to the URL launcher: top-level navigations of any other scheme (mailto:, tel:, ...).
    outside,
    // Never loaded and never offered: file:, javascript:, top-level data:, other about: pages,
    // web addresses without a host, malformed addresses, and frames of an outside scheme.
    refused,
};

Destination destinationOf(const std::string& url, bool mainFrame);

}  // namespace platform::webview
