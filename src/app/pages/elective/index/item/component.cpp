/*
 * Draws one course as a card and flips its tick. A tap on the row or on the box dispatches
 * onChecked with the row's id. _onChecked compares that id with its own state and returns a
 * changed clone only on a match. The view then shows the tick from state.checked; it keeps none
 * itself.
 */
#include "pages/elective/index/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace elective_item {

namespace {

ui::Element _line(const std::string& text, int maxLines) {
    return ui::Text(text, {.size = 14, .maxLines = maxLines});
}

ui::Element _buildItem(const ElectiveItemState& state, const fw::Dispatch& dispatch) {
    // The id is captured by copy because the callback runs long after this build, when the state
    // reference may no longer be valid. The box's own new value is ignored: row and box share this
    // toggle, and the reducer works out the new tick.
    const auto toggle = [dispatch, id = state.id] { dispatch(ElectiveItemActionCreator::onChecked(id)); };
    ui::Element texts = ui::Column(
        {
            _line("编号:" + state.sn, 0),
            _line("课程:" + state.title, 2),
            _line("授课教师:" + state.teacher, 2),
            _line("修别:" + state.compulsoryLabel, 2),
            ui::Text(state.remark.value_or(""), {.size = 13, .color = ui::colors::grey, .maxLines = 3}),
        },
        {.crossAxis = ui::CrossAxisAlignment::start, .spacing = 4});
    // The whole row reacts, the space between the texts and the box included.
    return ui::GestureDetector({
        .key = "row" + state.id,
        .child = ui::Row({
            ui::Expanded(std::move(texts)),
            ui::Checkbox({.key = "check" + state.id,
                          .value = state.checked,
                          .onChanged = [toggle](bool) { toggle(); }}),
        }),
        .onTap = toggle,
    });
}

ui::Element buildView(const ElectiveItemState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    return ui::Card({
        .child = ui::Padding({.left = 16, .top = 10, .right = 8, .bottom = 10}, _buildItem(state, dispatch)),
        .margin = {.left = 12, .top = 4, .right = 12, .bottom = 4},
    });
}

}  // namespace

std::shared_ptr<ElectiveItemState> _onChecked(const std::shared_ptr<ElectiveItemState>& state,
                                              const std::string& id) {
    // The action reaches every row, so the others hand back the same pointer unchanged. For id
    // "7", row "7" goes on to flip and row "8" stops here.
    if (state->id != id) return state;
    auto next = state->clone();
    // Derived from the old state, so a second tap takes the tick away again.
    next->checked = !state->checked;
    return next;
}

}  // namespace elective_item

ElectiveItemComponent::ElectiveItemComponent()
    : Component({
          .effect = {{ElectiveItemAction::action, &fw::noEffect<ElectiveItemState>}},
          .reducer = {{ElectiveItemAction::action, &fw::clonedState<ElectiveItemState>},
                      fw::on(ElectiveItemActionCreator::onChecked, &elective_item::_onChecked)},
          .view = &elective_item::buildView,
          .typeName = "ElectiveItemComponent",
      }) {}
