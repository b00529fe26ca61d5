#pragma once

// The mine pane: the account pane of both shells, fed by their connectors.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <string>

struct MineState : fw::Cloneable<MineState>, GlobalBaseState {
    // userInfo: from GlobalBaseState; the shell's user record, which the pane does not read.
    std::optional<std::string> account = std::string();    // none: the user has no account
    std::optional<std::string> levelName = std::string();  // none: no profile or no course level
    bool hasNewRelease = false;
};

namespace mine {
// The pane's first state when opened by its own route (the shells compute theirs).
std::shared_ptr<MineState> initState(const ui::Args& args);
}  // namespace mine
