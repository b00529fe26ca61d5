#include "pages/find/action.h"
#include "pages/find/page.h"

namespace find {
namespace {

std::shared_ptr<FindState> _onAction(const std::shared_ptr<FindState>&, const fw::Action&) {
    return std::make_shared<FindState>();
}

}  // namespace

fw::ReducerTable<FindState> buildReducer() {
    return {{FindAction::action, &_onAction}};
}

}  // namespace find
