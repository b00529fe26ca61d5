#pragma once

// The teaching-material page: the handouts of one enrolled unit, episode by episode.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/lesson/downresource/adapter/adapter.h"
#include "pages/lesson/downresource/item/state.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct DownResourceState : fw::Cloneable<DownResourceState>, GlobalBaseState {
    std::optional<ResourceList> list;  // none until the answer has been read
    std::string attr;                  // the line's material base address
    std::int64_t curriculasId = 0;
    // userInfo: from GlobalBaseState; its access token goes with the request.
};

class ResourceItemConnector : public fw::Connector<DownResourceState, ApResourceState> {
  public:
    ResourceItemConnector();
};

namespace lesson_downresource {
// The "curriculasId" and "attr" arguments; "type" is not used.
std::shared_ptr<DownResourceState> initState(const ui::Args& args);
}  // namespace lesson_downresource
