/*
 * Draws one checklist row as a checkbox and flips its tick when tapped. The view sends a copy of
 * the row as the payload of onChecked, and the reducer compares keys to find out whether the
 * toggle is meant for its own row. The tick lives in the row state, where the page's save later
 * reads it.
 */
#include "pages/record/create2_item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace record_create2_item {

namespace {

using State = std::shared_ptr<Create2ItemState>;

// A foreign key returns the same pointer, so that row stays unchanged. On a match the new tick is
// the opposite of the stored one, set on a clone.
State _onChecked(const State& state, const Create2ItemState& toggled) {
    if (toggled.key != state->key) return state;
    auto next = state->clone();
    next->checked = !state->checked;
    return next;
}

ui::Element buildView(const Create2ItemState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    return ui::Padding({.left = 16, .right = 16},
                       ui::Checkbox({
                           .key = "item:" + state.key,
                           .value = state.checked,
                           .label = state.item,
                           .onChanged =
                               [dispatch, row = state](bool checked) {
                                   // The callback runs after the view has returned, so it works
                                   // from its own copy of the row, not the reference.
                                   Create2ItemState toggled = row;
                                   toggled.checked = checked;
                                   dispatch(Create2ItemActionCreator::onChecked(std::move(toggled)));
                               },
                       }));
}

}  // namespace

}  // namespace record_create2_item

Create2ItemComponent::Create2ItemComponent()
    : Component({
          .reducer = {{Create2ItemAction::action, &fw::clonedState<Create2ItemState>},
                      fw::on(Create2ItemActionCreator::onChecked, &record_create2_item::_onChecked)},
          .view = &record_create2_item::buildView,
          .typeName = "Create2ItemComponent",
      }) {}
