/*
 * Assembles the password page from its state, effect and view; its one reducer entry merely clones
 * the state.
 */
#include "pages/mine/modifypw/page.h"

#include "framework/handlers.h"

ModifypwPage::ModifypwPage()
    : Page({
          .initState = &mine_modifypw::initState,
          .effect = mine_modifypw::buildEffect(),
          .reducer = {{ModifypwAction::action, &fw::clonedState<ModifypwState>}},
          .view = &mine_modifypw::buildView,
          .typeName = "ModifypwPage",
      }) {}

namespace mine_modifypw {

std::shared_ptr<ModifypwState> initState(const ui::Args&) {
    auto state = std::make_shared<ModifypwState>();
    // All four objects must exist before the first build: the view's submit callbacks and the
    // effect dereference them without a null check.
    state->passwordController = ui::TextController::create();
    state->password2Controller = ui::TextController::create();
    state->passwordFocusNode = ui::FocusNode::create();
    state->password2FocusNode = ui::FocusNode::create();
    return state;
}

}  // namespace mine_modifypw
