#include "pages/find/action.h"
#include "pages/find/page.h"

namespace find {
namespace {

QCoro::Task<> _onAction(fw::Action, fw::EffectContext<FindState>) {
    co_return;
}

}  // namespace

fw::EffectTable<FindState> buildEffect() {
    return {{FindAction::action, &_onAction}};
}

}  // namespace find
