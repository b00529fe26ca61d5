/*
 * Draws an episode as a labelled check box and handles its toggle. A tap dispatches a copy of the
 * row, and the reducer finds the row by the copy's id and flips the check there.
 */
#include "pages/lesson/done/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace lesson_done_item {

namespace {

ui::Element buildView(const DoneItemState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // The label spans the row, so a tap anywhere on it toggles the box.
    return ui::Container({
        .key = "row" + std::to_string(state.id),
        .child = ui::Checkbox({
            .key = "check" + std::to_string(state.id),
            .value = state.checked,
            .label = state.title,
            .onChanged =
                [dispatch, state](bool) {
                    // The state is captured by value, since the callback runs long after the view
                    // function's reference has gone.
                    DoneItemState row = state;
                    row.checked = !state.checked;
                    dispatch(DoneItemActionCreator::onChecked(row));
                },
        }),
        .height = 48,
        .padding = {.left = 16, .right = 16},
    });
}

}  // namespace

std::shared_ptr<DoneItemState> _onChecked(const std::shared_ptr<DoneItemState>& state, const DoneItemState& row) {
    // Rows with another id return their own pointer, with no clone made.
    if (state->id != row.id) return state;
    auto next = state->clone();
    // Flips the row's current value instead of copying the payload's, so two toggles in a row
    // cancel out even if both payloads were made from the same drawn state.
    next->checked = !state->checked;
    return next;
}

}  // namespace lesson_done_item

DoneItemComponent::DoneItemComponent()
    : Component({
          .reducer = {{DoneItemAction::action, &fw::clonedState<DoneItemState>},
                      fw::on(DoneItemActionCreator::onChecked, &lesson_done_item::_onChecked)},
          .view = &lesson_done_item::buildView,
          .typeName = "DoneItemComponent",
      }) {}
