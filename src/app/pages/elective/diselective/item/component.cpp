/*
 * Draws one chosen course as a card with its number, title and teacher, plus a delete icon where
 * the choice has an id. Pressing the icon dispatches the page's onDelete with that id, and the
 * page's effect does the asking and the request.
 */
#include "pages/elective/diselective/item/component.h"

#include "pages/elective/diselective/action.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace diselective_item {

namespace {

ui::Element buildView(const DiselectiveItemState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    ui::Element texts = ui::Column(
        {
            ui::Text("编号:" + state.sn, {.size = 14}),
            ui::Text("课程:" + state.title, {.size = 14, .maxLines = 2}),
            ui::Text("授课教师:" + state.teacher, {.size = 14, .maxLines = 2}),
        },
        {.crossAxis = ui::CrossAxisAlignment::start, .spacing = 4});
    // Expanded gives the texts the width left over, which keeps the icon at the right edge;
    // without an icon they fill the row.
    std::vector<ui::Element> row{ui::Expanded(std::move(texts))};
    // A choice the service sent without its id cannot be withdrawn: it is listed without the icon.
    if (!state.id.empty())
        row.push_back(ui::IconButton({
            .key = "delete" + state.id,
            .icon = ui::icons::deleteIcon,
            .onPressed = [dispatch, id = state.id] { dispatch(DiselectiveActionCreator::onDelete(id)); },
            .color = ui::colors::redAccent,
        }));
    return ui::Card({
        .child = ui::Padding({.left = 16, .top = 10, .right = 8, .bottom = 10}, ui::Row(std::move(row))),
        .margin = {.left = 12, .top = 4, .right = 12, .bottom = 4},
    });
}

}  // namespace

}  // namespace diselective_item

// The row's own actions have no effect here, so a withdrawal goes through the page's action, not
// through DiselectiveItemAction::delete_.
DiselectiveItemComponent::DiselectiveItemComponent()
    : Component({
          .effect = {{DiselectiveItemAction::action, &fw::noEffect<DiselectiveItemState>},
                     {DiselectiveItemAction::delete_, &fw::noEffect<DiselectiveItemState>}},
          .reducer = {{DiselectiveItemAction::action, &fw::clonedState<DiselectiveItemState>}},
          .view = &diselective_item::buildView,
          .typeName = "DiselectiveItemComponent",
      }) {}
