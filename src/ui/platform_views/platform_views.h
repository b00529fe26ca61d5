#pragma once

// The element kinds whose widgets come from platform services: HTML (the HTML renderer), the web
// view (Qt WebEngine, loaded with the first view), the PDF viewer (Qt PDF) and the picture view
// (the HTML renderer's picture decoding). The Qt renderer sees no platform service; these kinds
// join it through its kind registry. The renderer's network pictures are fetched over the HTTP
// gateway, installed here as well.

namespace ui::platform_views {

// Registers the kinds with the Qt renderer; once is enough, again does no harm. Whatever shows
// element trees in widgets calls it before the first tree is mounted.
void registerKinds();

}  // namespace ui::platform_views
