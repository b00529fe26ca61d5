/*
 * Draws a row of the own-posts page with the same forum::postCard as the board list; the card
 * brings its own tap, so dispatch goes unused.
 */
#include "pages/discuss/mine/item/component.h"

#include "framework/handlers.h"

namespace discuss_mine_item {

ui::Element buildView(const MineItemState& row, const fw::Dispatch&, fw::ViewService& service) {
    return forum::postCard(row, service);
}

}  // namespace discuss_mine_item

MineItemComponent::MineItemComponent()
    : Component({
          .reducer = {{MineItemAction::action, &fw::clonedState<MineItemState>}},
          .view = &discuss_mine_item::buildView,
          .typeName = "MineItemComponent",
      }) {}
