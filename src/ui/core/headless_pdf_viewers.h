#pragma once

// The headless tester's PDF viewers. A viewer on a page the tester builds is shown as the renderer
// would show it, without a display: its controller is bound (the bookmark panel opens and closes,
// pages and zoom are recorded) and its document is fetched through its source, so a page test sees
// the request go out. The bytes are not read: a document that arrived is `ready` with no pages and
// no bookmarks, one that did not is `failed` with the download failure.

#include "ui/core/element.h"

#include <map>
#include <memory>
#include <vector>

namespace ui::test {

class HeadlessPdfViewers {
  public:
    HeadlessPdfViewers() = default;
    HeadlessPdfViewers(const HeadlessPdfViewers&) = delete;
    HeadlessPdfViewers& operator=(const HeadlessPdfViewers&) = delete;
    ~HeadlessPdfViewers();

    // `tree` is what the page `owner` shows now; `alive` expires when that page is gone. Viewers are matched with the last tree's by key
    // and order, as the renderer matches them: a new one binds and fetches, one with another
    // address, headers or source fetches again, one with another controller hands over, and one
    // that is gone unbinds.
    void sync(const void* owner, const std::weak_ptr<void>& alive, const Element& tree);
    // A back request on the page `owner`: as on the renderer, a viewer with its bookmark panel open
    // closes the panel and takes the request. Returns whether one did.
    bool takeBackRequest(const void* owner);

    struct Shown;

  private:
    struct Page {
        std::weak_ptr<void> alive;
        std::vector<std::shared_ptr<Shown>> viewers;
    };
    std::map<const void*, Page> pages_;
};

}  // namespace ui::test
