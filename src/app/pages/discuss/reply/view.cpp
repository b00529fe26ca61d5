/*
 * Draws the reply page from ReplyState: a title bar with the send button above either the editor
 * or an empty text. The button dispatches onSubmit, which the page's effect takes up.
 */
#include "pages/discuss/reply/action.h"
#include "pages/discuss/reply/page.h"

#include "ui/core/ui.h"

namespace discuss_reply {

ui::Element buildView(const ReplyState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // The controller is null until the reducer sets it together with editorReady, so the editor is
    // built on that flag alone.
    ui::Element body = state.editorReady ? ui::Column({ui::Expanded(ui::RichTextEditor({
                                                          .key = "editor",
                                                          .controller = state.controller,
                                                          .focusNode = state.focusNode,
                                                          .locale = "fr",
                                                      }))},
                                                      {.crossAxis = ui::CrossAxisAlignment::stretch})
                                         : ui::Text("");
    // The bar does not depend on editorReady. The press handler holds its own copy of dispatch
    // because it runs after this function has returned.
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("回复"),
            .actions = {ui::TextButton({
                .key = "send",
                .child = ui::Text("送出", {.size = 16, .color = ui::colors::white}),
                .onPressed = [dispatch] { dispatch(ReplyActionCreator::onSubmit()); },
                .color = ui::colors::white,
            })},
        }),
        .body = std::move(body),
    });
}

}  // namespace discuss_reply
