/*
 * Builds one course card and registers it as a component. The view reads everything from the
 * card's state: two of its buttons open other pages by route name through the view service, while
 * the video button dispatches an action carrying the episode maps. The component's own reducer
 * table has no entry for that action, so choosing an episode leaves the card's state as it is.
 */
#include "pages/lesson/index/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace lesson_index_item {

ui::Element buildView(const LessonItemState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    const ui::DividerProps divider{.space = 1};
    // The id goes into the key of the card and of each button, so keys stay distinct between cards
    // with different ids: unit 7 gives "lesson7", "resources7", "done7" and "episodes7".
    const std::string id = std::to_string(state.id);
    return ui::Card({
        .key = "lesson" + id,
        .child = ui::Padding(
            ui::EdgeInsets::symmetric(16, 8),
            ui::Column(
                {
                    ui::Text(state.title, {.size = 16, .weight = ui::FontWeight::bold, .maxLines = 3}),
                    ui::Divider(divider),
                    ui::Text(state.remark, {.maxLines = 3}),
                    ui::Divider(divider),
                    ui::Row({
                        ui::TextButton({.key = "resources" + id,
                                        .child = ui::Text("讲义下载"),
                                        .onPressed = service.opener("lesson_downresource_page",
                                                                    {{"curriculasId", state.id},
                                                                     {"attr", state.resourceAttr},
                                                                     {"type", 1}})}),
                        ui::Spacer(),
                        ui::TextButton({.key = "done" + id,
                                        .child = ui::Text("已完成"),
                                        .onPressed = service.opener("lesson_done_page", {{"curriculasId", state.id},
                                                                                         {"attr", state.attr},
                                                                                         {"type", 2}})}),
                    }),
                    ui::Divider(divider),
                    ui::Row({ui::IconButton({
                        .key = "episodes" + id,
                        .icon = ui::icons::video,
                        .onPressed = [dispatch, medias = state.medias] {
                            // The handler owns a copy of the episode maps taken when the card was
                            // built, because the state reference may no longer be valid when the
                            // button is pressed. A rebuilt card captures the newer maps.
                            dispatch(LessonItemActionCreator::onChooseEpisode(medias));
                        },
                    })}),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch})),
    });
}

}  // namespace lesson_index_item

LessonItemComponent::LessonItemComponent()
    : Component({
          .reducer = {{LessonItemAction::action, &fw::clonedState<LessonItemState>}},
          .view = &lesson_index_item::buildView,
          .typeName = "LessonItemComponent",
      }) {}
