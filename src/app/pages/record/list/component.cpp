/*
 * Lays out one day of the evaluation table as a row of five cells and sends the day's id when its
 * edit button is pressed. The action belongs to the table's page, which handles it, so this
 * component has neither effect nor reducer.
 */
#include "pages/record/list/component.h"

#include "common/style/app_style.h"
#include "pages/record/main/action.h"

#include "ui/core/ui.h"

namespace record_list {

namespace {

// Every cell takes an equal share of the width, as the header labels do, which keeps the columns
// aligned.
ui::Element cell(ui::Element child) {
    return ui::Expanded(ui::Center(std::move(child)));
}

ui::Element buildView(const RecordItemState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // Copied so that the button's callback does not depend on the state's lifetime.
    const std::int64_t gradeId = state.gradeId;
    return ui::Container({
        .key = "day:" + std::to_string(gradeId),
        .child = ui::Row({
            cell(ui::Text(state.date)),
            cell(ui::Text(std::to_string(state.grade))),
            cell(ui::Text(std::to_string(state.yesParts))),
            cell(ui::Text(std::to_string(state.noParts))),
            cell(ui::IconButton({
                .key = "edit:" + std::to_string(gradeId),
                .icon = ui::icons::edit,
                .onPressed = [dispatch, gradeId] { dispatch(RecordMainActionCreator::onEdit(gradeId)); },
                .size = 20,
            })),
        }),
        .height = 50,
        .decoration = {.border = {.bottom = app_style::kHairline}},
    });
}

}  // namespace

}  // namespace record_list

RecordItemComponent::RecordItemComponent()
    : Component({
          .view = &record_list::buildView,
          .typeName = "RecordItemComponent",
      }) {}
