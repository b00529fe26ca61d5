/*
 * Draws one notice as a row of fixed height and turns a tap on it into opening the detail page.
 * The row reads only its own state and dispatches nothing.
 */
#include "pages/message/item/component.h"

#include "common/style/app_style.h"
#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace message {
namespace {

// The spacer takes up the height left in the box, which keeps the title at the top and the date at
// the bottom. Only the id goes along, under the key that the detail page's initState reads.
ui::Element buildItemView(const NewsItemState& state, const fw::Dispatch&, fw::ViewService& service) {
    return ui::GestureDetector({
        .child = ui::Container({
            .child = ui::Column(
                {
                    ui::Align(ui::Alignment::topLeft,
                              ui::Text(state.title, {.size = app_style::kNoticeTitleSize, .maxLines = 2})),
                    ui::Spacer(),
                    ui::Align(ui::Alignment::bottomRight,
                              ui::Text(state.createdAt, {.size = app_style::kNoticeDateSize, .maxLines = 2})),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch}),
            .height = 100,
            .margin = {16, 10, 16, 10},
            .decoration = {.border = {.bottom = app_style::kHairline}},
        }),
        .onTap = service.opener("newsdetail_page", {{"id", state.id}}),
    });
}

}  // namespace
}  // namespace message

NewsItemComponent::NewsItemComponent()
    : Component({
          .reducer = {{NewsItemAction::action, &fw::clonedState<NewsItemState>}},
          .view = &message::buildItemView,
          .typeName = "NewsItemComponent",
      }) {}
