/*
 * Draws one hall group: its heading, then a wrapped set of category buttons between two lines.
 * Each button opens the results page with the category's id, the fixed listing word and the hall
 * type. That type comes from the row's state, where LectureConnector has put the page's value.
 * Nothing is dispatched; the view service does the opening.
 */
#include "pages/lecture/index/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"
#include "utils/catalogue_paths.h"

namespace lecture_index_item {

namespace {

// A missing id is passed on as an empty Value and not as 0, which would look like a real id.
ui::Value idOf(const lecture_halls::Category& category) {
    return category.tarvoId ? ui::Value(*category.tarvoId) : ui::Value();
}

// Buttons follow the order of the categories. A category without a name still gets a button, with
// empty text.
ui::Element buildView(const LectureItemState& state, const fw::Dispatch&, fw::ViewService& service) {
    std::vector<ui::Element> buttons;
    buttons.reserve(state.categories.size());
    for (const lecture_halls::Category& category : state.categories) {
        buttons.push_back(ui::TextButton({
            .key = "category:" + (category.tarvoId ? std::to_string(*category.tarvoId) : std::string()),
            .child = ui::Text(category.tarvoName.value_or("")),
            .onPressed = service.opener("result_list_page",
                                        {{"id", idOf(category)},
                                         {"searchWord", std::string(app::catalogue::kListingWord)},
                                         {"type", state.type}}),
        }));
    }
    // Used twice, above and below the buttons, so both lines look the same.
    const ui::DividerProps line{.space = 1};
    return ui::Padding(
        {.left = 16, .top = 8, .right = 16},
        ui::Column(
            {
                ui::Row({ui::Icon(ui::icons::navigateNext, 22), ui::Text(state.name, {.weight = ui::FontWeight::bold})},
                        {.spacing = 4}),
                ui::Divider(line),
                ui::Wrap(std::move(buttons), {.key = "group:" + state.name, .spacing = 4}),
                ui::Divider(line),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}));
}

}  // namespace

}  // namespace lecture_index_item

LectureItemComponent::LectureItemComponent()
    : Component({
          .reducer = {{LectureItemAction::action, &fw::clonedState<LectureItemState>}},
          .view = &lecture_index_item::buildView,
          .typeName = "LectureItemComponent",
      }) {}
