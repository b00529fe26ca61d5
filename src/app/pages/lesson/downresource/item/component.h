#pragma once

#include "framework/component.h"
#include "pages/lesson/downresource/item/state.h"

#include <string>

enum class ResourceItemAction { action };

// One handout: its title and, for a handout with an address, "下载", which opens the address in
// the system browser.
class ResourceItemComponent : public fw::Component<ResourceItemState> {
  public:
    ResourceItemComponent();
};

namespace lesson_downresource_item {
// Only https addresses with a host leave the client for the browser.
bool isDownloadAddress(const std::string& url);
}  // namespace lesson_downresource_item
