/*
 * Defines the card for one month of the calendar: a heading and the to-do items below it. The card
 * dispatches nothing, and its single action has no effect.
 */
#include "pages/plan/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace plan_item {

namespace {

// The heading joins the date to a fixed ending, so a date of "3" reads "3月待办事项". The list goes to
// the Html element because it holds markup.
ui::Element buildView(const PlanItemState& state, const fw::Dispatch&, fw::ViewService&) {
    return ui::Card({
        .child = ui::Padding(
            ui::EdgeInsets::all(16),
            ui::Column(
                {
                    ui::Text(state.date + "月待办事项", {.size = 20, .weight = ui::FontWeight::bold}),
                    ui::Html(state.list),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch, .spacing = 8})),
        .margin = {.left = 12, .top = 6, .right = 12, .bottom = 6},
    });
}

}  // namespace

}  // namespace plan_item

PlanItemComponent::PlanItemComponent()
    : Component({
          .effect = {{PlanItemAction::action, &fw::noEffect<PlanItemState>}},
          .reducer = {{PlanItemAction::action, &fw::clonedState<PlanItemState>}},
          .view = &plan_item::buildView,
          .typeName = "PlanItemComponent",
      }) {}
