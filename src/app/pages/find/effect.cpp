/*
 * Gives the pane's single action an effect that does nothing.
 */
#include "pages/find/action.h"
#include "pages/find/page.h"

namespace find {

fw::EffectTable<FindState> buildEffect() {
    return {{FindAction::action, &fw::noEffect<FindState>}};
}

}  // namespace find
