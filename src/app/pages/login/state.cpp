/*
 * Creates the sign-in form's state and copies it for later steps, sharing the controllers between
 * copies.
 */
#include "pages/login/state.h"

std::shared_ptr<LoginState> LoginState::clone() const {
    auto next = std::make_shared<LoginState>(*this);
    // The member-wise copy above brought the colour along; only the copy loses it, and the source
    // keeps its own.
    next->themeColor.reset();
    return next;
}

namespace login {

std::shared_ptr<LoginState> initState(const ui::Args&) {
    auto state = std::make_shared<LoginState>();
    state->pageController =
        ui::PageController::create({.initialPage = 0, .keepPage = true, .viewportFraction = 1});
    state->accountController = ui::TextController::create();
    state->passwordController = ui::TextController::create();
    state->passwordFocusNode = ui::FocusNode::create();
    state->spareFocusNode = ui::FocusNode::create();
    return state;
}

}  // namespace login
