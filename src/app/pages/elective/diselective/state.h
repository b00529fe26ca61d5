#pragma once

// The elective course withdrawal page: the courses the student has chosen, each with a delete icon.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/elective/diselective/adapter/adapter.h"
#include "pages/elective/diselective/item/state.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>

struct DiselectiveState : fw::Cloneable<DiselectiveState>, GlobalBaseState {
    std::optional<DiselectiveList> list;  // none until the first answer has been read
    // userInfo: from GlobalBaseState; its access token goes with every request.
};

class DiselectiveItemConnector : public fw::Connector<DiselectiveState, DiselectiveApState> {
  public:
    DiselectiveItemConnector();
};

namespace diselective {
// The route's arguments are not used.
std::shared_ptr<DiselectiveState> initState(const ui::Args& args);
}  // namespace diselective
