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
