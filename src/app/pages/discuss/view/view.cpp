/*
 * Lays out the post view as a list of cards supplied by the adapter through the service, with a
 * floating button that opens the reply editor.
 */
#include "pages/discuss/view/action.h"
#include "pages/discuss/view/page.h"

#include "ui/core/ui.h"

namespace discuss_view {

ui::Element buildView(const DiscussViewState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("")}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(),
                             {.key = "cards", .padding = ui::EdgeInsets::symmetric(8, 8)}),
        .floatingActionButton = ui::FloatingActionButton({
            .key = "reply",
            .child = ui::Text("回复", {.size = 18, .weight = ui::FontWeight::bold}),
            .onPressed = service.withContext([dispatch, id = state.id](ui::Context& context) {
                // Passing "id" without "replyId" makes the editor start a new reply: on post 12 it
                // receives id 12 and its replyId stays 0.
                openAndReload(context, dispatch, "discuss_reply_page", {{"id", id}});
            }),
        }),
    });
}

}  // namespace discuss_view
