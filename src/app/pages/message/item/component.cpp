#include "pages/message/item/component.h"

#include "ui/core/ui.h"

namespace message {
namespace {

std::shared_ptr<NewsItemState> _onAction(const std::shared_ptr<NewsItemState>& state, const fw::Action&) {
    return state->clone();
}

QCoro::Task<> _openNotice(ui::Context* context, int id) {
    ui::Args args{{"id", id}};
    co_await context->navigator().pushNamed(std::string("newsdetail_page"), std::move(args));
}

ui::Element buildItemView(const NewsItemState& state, const fw::Dispatch&, fw::ViewService& service) {
    ui::Context* context = service.hasContext() ? &service.context() : nullptr;
    const int id = state.id;
    return ui::GestureDetector(
        {
            .child = ui::Container({
                .child = ui::Column(
                    {
                        ui::Align(ui::Alignment::topLeft, ui::Text(state.title, {.size = 14, .maxLines = 2})),
                        ui::Spacer(),
                        ui::Align(ui::Alignment::bottomRight,
                                  ui::Text(state.createdAt, {.size = 12, .maxLines = 2})),
                    },
                    {.crossAxis = ui::CrossAxisAlignment::stretch}),
                .height = 100,
                .margin = {16, 10, 16, 10},
                .decoration = {.border = {.bottom = ui::BorderSide{0.5, ui::colors::lightGrey}}},
            }),
            .onTap =
                [context, id] {
                    if (context) _openNotice(context, id);
                },
        });
}

}  // namespace
}  // namespace message

NewsItemComponent::NewsItemComponent()
    : Component({
          .reducer = {{NewsItemAction::action, &message::_onAction}},
          .view = &message::buildItemView,
          .typeName = "NewsItemComponent",
      }) {}
