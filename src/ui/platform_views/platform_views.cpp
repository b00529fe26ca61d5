/*
 * Hooks the platform-backed kinds and the picture fetch into the Qt renderer.
 */
#include "ui/platform_views/platform_views.h"

#include "kinds.h"

#include <mutex>

namespace ui::platform_views {

void registerKinds() {
    static std::once_flag once;
    // Concurrent callers wait for the first; if it throws, the next call reruns the whole list.
    std::call_once(once, [] {
        registerHtml();
        registerWebView();
        registerPdfViewer();
        registerPictureView();
        installPictureFetch();
    });
}

}  // namespace ui::platform_views
