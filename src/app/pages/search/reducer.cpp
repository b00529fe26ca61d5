#include "pages/search/action.h"
#include "pages/search/page.h"

namespace search {
namespace {

std::shared_ptr<SearchState> _onAction(const std::shared_ptr<SearchState>&, const fw::Action&) {
    return std::make_shared<SearchState>();
}

}  // namespace

fw::ReducerTable<SearchState> buildReducer() {
    return {{SearchAction::action, &_onAction}};
}

}  // namespace search
