#pragma once

// The password change: the new password twice, and the signed-in user whose token authorises it.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>

struct ModifypwState : fw::Cloneable<ModifypwState>, GlobalBaseState {
    std::shared_ptr<ui::TextController> passwordController;
    std::shared_ptr<ui::TextController> password2Controller;
    std::shared_ptr<ui::FocusNode> passwordFocusNode;
    std::shared_ptr<ui::FocusNode> password2FocusNode;
    // userInfo: from GlobalBaseState
};

namespace mine_modifypw {
std::shared_ptr<ModifypwState> initState(const ui::Args& args);
}  // namespace mine_modifypw
