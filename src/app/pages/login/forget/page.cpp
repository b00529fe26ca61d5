/*
 * Assembles the forgotten-password page from its state factory, effects, reducer and view.
 */
#include "pages/login/forget/page.h"

#include "pages/login/forget/action.h"

#include "framework/handlers.h"

ForgetPassPage::ForgetPassPage()
    : Page({
          .initState = &login_forget::initState,
          .effect = login_forget::buildEffect(),
          .reducer = login_forget::buildReducer(),
          .view = &login_forget::buildView,
          .typeName = "ForgetPassPage",
      }) {}

namespace login_forget {

// Each opening gets its own controller and focus node, so text typed in an earlier opening does
// not return.
std::shared_ptr<ForgetPassState> initState(const ui::Args&) {
    auto state = std::make_shared<ForgetPassState>();
    state->textController = ui::TextController::create();
    state->focusNode = ui::FocusNode::create();
    return state;
}

fw::ReducerTable<ForgetPassState> buildReducer() {
    // The submit request is absent here because it changes no state; the effect table handles it.
    return {{ForgetPassAction::action, &fw::clonedState<ForgetPassState>}};
}

}  // namespace login_forget
