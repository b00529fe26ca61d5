#pragma once

// The elective course selection page: the courses open to the student, each with a tick box.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/elective/index/adapter/adapter.h"
#include "pages/elective/index/item/state.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>

struct ElectiveState : fw::Cloneable<ElectiveState>, GlobalBaseState {
    std::optional<ElectiveList> list;  // none until the first answer has been read
    // userInfo: from GlobalBaseState; its access token goes with every request.
};

// The rows for the adapter; a changed tick goes back into `list`, which the save reads.
class ElectiveItemConnector : public fw::Connector<ElectiveState, ElectiveApState> {
  public:
    ElectiveItemConnector();
};

namespace elective {
// The route's arguments are not used.
std::shared_ptr<ElectiveState> initState(const ui::Args& args);
}  // namespace elective
