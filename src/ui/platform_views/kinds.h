#pragma once

// Each kind's registration with the renderer (one per file here), run by registerKinds.

namespace ui::platform_views {

void registerHtml();
void registerWebView();
void registerPdfViewer();
void registerPictureView();
// Not a kind: the renderer's pictures come over the HTTP gateway.
void installPictureFetch();

}  // namespace ui::platform_views
