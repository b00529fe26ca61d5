/*
 * Turns a row of the board list into the shared post card; dispatch goes unused because the card
 * carries its own tap that opens the post.
 */
#include "pages/discuss/main/item/component.h"

#include "framework/handlers.h"

namespace discuss_main_item {

ui::Element buildView(const DiscussItemState& row, const fw::Dispatch&, fw::ViewService& service) {
    return forum::postCard(row, service);
}

}  // namespace discuss_main_item

DiscussItemComponent::DiscussItemComponent()
    : Component({
          .reducer = {{DiscussItemAction::action, &fw::clonedState<DiscussItemState>}},
          .view = &discuss_main_item::buildView,
          .typeName = "DiscussItemComponent",
      }) {}
