/*
 * Draws one card of the post view, for the post or for a reply, depending on itemKind. The head
 * row holds a label, the author's account and two owner slots; below it come the time and the HTML
 * content. The card changes no state itself: its edit button opens an editor page and reloads on
 * return, and its delete button dispatches to the page's effect.
 */
#include "pages/discuss/view/item/component.h"

#include "framework/handlers.h"
#include "pages/discuss/view/action.h"
#include "pages/discuss/view/page.h"
#include "ui/core/ui.h"
#include "utils/content_view.h"
#include "utils/html_taps.h"

namespace discuss_view_item {

namespace {

const ui::TextStyle kLabel{.weight = ui::FontWeight::bold, .traditional = true};

// The author's edit and delete buttons; for anybody else's item, nothing in their places.
std::vector<ui::Element> ownerButtons(const ReplyItemState& item, const fw::Dispatch& dispatch,
                                      fw::ViewService& service) {
    // Two empty texts stand in for the buttons, so the head row has four elements either way.
    // Without a signed-in user or a user id, isOwn() is false and this branch is taken.
    if (!item.isOwn()) return {ui::Text(""), ui::Text("")};
    const bool isPost = item.itemKind == 0;
    // The kind is part of the key because a post and a reply may share a number: id 5 gives
    // "edit:post5" for one and "edit:reply5" for the other.
    const std::string key = (isPost ? "post" : "reply") + std::to_string(item.id);
    std::string route = isPost ? "discuss_create_page" : "discuss_reply_page";
    // The argument name matters: the reply page rewrites a stored reply when "replyId" is
    // non-zero, and would take "id" as the post to answer.
    ui::Args args = isPost ? ui::Args{{"id", item.id}} : ui::Args{{"replyId", item.id}};
    return {
        ui::IconButton({
            .key = "edit:" + key,
            .icon = ui::icons::edit,
            .onPressed = service.withContext([dispatch, route, args](ui::Context& context) {
                // The returned task is not awaited, since a press handler has nothing to wait for;
                // the coroutine dispatches the reload itself when the editor closes.
                discuss_view::openAndReload(context, dispatch, route, args);
            }),
        }),
        ui::IconButton({
            .key = "delete:" + key,
            .icon = ui::icons::deleteIcon,
            .onPressed =
                [dispatch, target = DeleteTarget{isPost ? 1 : 2, item.id}] {
                    // The target's type, 1 for the post and 2 for a reply, decides which service
                    // call the effect makes and whether the page closes.
                    dispatch(DiscussViewActionCreator::onDelete(target));
                },
        }),
    };
}

ui::Element buildView(const ReplyItemState& item, const fw::Dispatch& dispatch, fw::ViewService& service) {
    std::vector<ui::Element> head{
        ui::Text(item.itemKind == 0 ? "發表人:" : "留言:", kLabel),
        ui::Expanded(ui::Text(item.account)),
    };
    // Appended by move after the label and account, which keeps edit before delete.
    for (ui::Element& button : ownerButtons(item, dispatch, service)) head.push_back(std::move(button));
    return ui::Card({
        .key = (item.itemKind == 0 ? "postCard" : "replyCard") + std::to_string(item.id),
        .child = ui::Padding(
            ui::EdgeInsets::symmetric(16, 8),
            ui::Column(
                {
                    ui::Row(std::move(head), {.spacing = 8}),
                    ui::Divider(),
                    ui::Row({ui::Text("時間：", kLabel), ui::Text(item.createdAt)}, {.spacing = 4}),
                    ui::Divider(),
                    // Users' text: the HTML element runs no script, reads no file, and a link
                    // only goes to the launcher.
                    contentView(item.content, htmlContentTaps(service)),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch})),
        .margin = ui::EdgeInsets::symmetric(4, 6),
        .radius = 10,
        .elevation = 3,
    });
}

}  // namespace

}  // namespace discuss_view_item

ReplyItemComponent::ReplyItemComponent()
    : Component({
          .reducer = {{ReplyItemAction::action, &fw::clonedState<ReplyItemState>}},
          .view = &discuss_view_item::buildView,
          .typeName = "ReplyItemComponent",
      }) {}
