/*
 * Handles the page switch by returning a changed clone, leaving the state it was given untouched.
 */
#include "pages/login/page.h"

namespace login {

std::shared_ptr<LoginState> _switchPageIndexReducer(const std::shared_ptr<LoginState>& state,
                                                    const int& pageIndex) {
    // The clone comes without a theme colour.
    auto next = state->clone();
    next->pageIndex = pageIndex;
    return next;
}

fw::ReducerTable<LoginState> buildReducer() {
    return {fw::on(switchPageIndex, &_switchPageIndexReducer)};
}

}  // namespace login
