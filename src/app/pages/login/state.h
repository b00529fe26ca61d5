#pragma once

// The sign-in page's state: the form's controllers, shared by every clone so that typed text
// survives reducer steps and app-wide changes.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>

struct LoginState : GlobalBaseState {
    int pageIndex = 0;
    std::shared_ptr<ui::PageController> pageController;
    std::shared_ptr<ui::TextController> accountController;
    std::shared_ptr<ui::TextController> passwordController;
    std::shared_ptr<ui::FocusNode> passwordFocusNode;
    // Bound to no field: completing the password entry moves the focus here, off every field.
    std::shared_ptr<ui::FocusNode> spareFocusNode;
    // themeColor, userInfo: from GlobalBaseState

    // Everything but the theme colour, with the same controllers and focus nodes.
    std::shared_ptr<LoginState> clone() const;
};

namespace login {

// A new form; the route's arguments are ignored.
std::shared_ptr<LoginState> initState(const ui::Args& args);

}  // namespace login
