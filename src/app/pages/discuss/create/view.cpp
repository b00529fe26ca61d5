/*
 * Lays out the post editor: a board drop-down, a title field and a content field, with the send
 * button in the app bar. Choosing a board goes through the reducer and so into the state, but
 * typing dispatches nothing: the text stays in the controllers, where _onSave reads it. The view
 * therefore has to hand the fields the controllers of the current state.
 */
#include "pages/discuss/create/action.h"
#include "pages/discuss/create/page.h"

#include "ui/core/ui.h"

namespace discuss_create {

namespace {

// Enter takes the focus away from the field: it passes through the field's spare node.
std::function<void(const std::string&)> leaveField(std::shared_ptr<ui::FocusNode> node) {
    // Taking the focus pulls it out of the field, and giving it up at once leaves it nowhere. The
    // order matters, as the spare node can only release what it holds. The handler shares
    // ownership of the node, so the node lasts as long as the handler.
    return [node = std::move(node)](const std::string&) {
        node->requestFocus();
        node->unfocus();
    };
}

}  // namespace

ui::Element buildView(const DiscussCreateState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    std::vector<ui::Choice> boards;
    // Each entry carries the board's number as its value, and the drop-down's current value is
    // built from `type` in the same way, so the two can match.
    for (const BoardChoice& choice : state.types) boards.push_back({ui::Value(choice.value), choice.name});
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("发帖"),
            .actions = {ui::TextButton({
                .key = "send",
                .child = ui::Text("送出", {.size = 16, .color = ui::colors::white}),
                .onPressed = [dispatch] { dispatch(DiscussCreateActionCreator::onSave()); },
                .color = ui::colors::white,
            })},
        }),
        .body = ui::ScrollView({
            .key = "form",
            .child = ui::Column(
                {
                    ui::DropdownField({
                        .key = "board",
                        .items = std::move(boards),
                        .value = ui::Value(state.type),
                        .hint = "請選擇看板",
                        .label = "看板",
                        .onChanged =
                            [dispatch](const ui::Value& chosen) {
                                // A value that is no integer gives null and sends nothing. The
                                // cast back loses nothing, because the entries were made from
                                // ints: the fourth board arrives as 4, and _onSelectValue stores 4
                                // as the type.
                                if (const std::int64_t* board = chosen.get<std::int64_t>())
                                    dispatch(DiscussCreateActionCreator::select(static_cast<int>(*board)));
                            },
                    }),
                    ui::TextField({
                        .key = "title",
                        .controller = state.titleController,
                        .label = "標題",
                        .hint = "請輸入標題",
                        .border = false,
                        .autocorrect = false,
                        .style = {.traditional = true},
                        .onSubmitted = leaveField(state.titleFocusNode),
                    }),
                    ui::TextField({
                        .key = "content",
                        .controller = state.contentController,
                        .label = "内容",
                        .hint = "請輸入内容",
                        .maxLines = 5,
                        .border = false,
                        .autocorrect = false,
                        .style = {.traditional = true},
                        .onSubmitted = leaveField(state.contentFocusNode),
                    }),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch, .spacing = 12}),
            .padding = ui::EdgeInsets::all(16),
        }),
    });
}

}  // namespace discuss_create
