#include "pages/login/page.h"

namespace login {

std::shared_ptr<LoginState> _switchPageIndexReducer(const std::shared_ptr<LoginState>& state,
                                                    const fw::Action& action) {
    auto next = state->clone();
    next->pageIndex = action.payload<int>();
    return next;
}

fw::ReducerTable<LoginState> buildReducer() {
    return {{LoginReducerEnum::switchPageIndexReducer, &_switchPageIndexReducer}};
}

}  // namespace login
