/*
 * Shows the done notice when complete is 0 and the fillable form otherwise. Adding an own item
 * runs through objects the state holds by shared pointer: the dialog leaves its close function in
 * itemDialog and the typed text in itemNameController, and the add effect picks up both. Since
 * clones of the state share these pointers, this still works when the state is replaced while the
 * dialog is open.
 */
#include "pages/record/create/action.h"
#include "pages/record/create/page.h"

#include "common/utilites/dialogs.h"
#include "global_store/store.h"
#include "ui/core/ui.h"

namespace record_create {

namespace {

ui::Element _buidCard(const RecordCreateState& state, const fw::ViewService& service) {
    return ui::Center(ui::Column(
        {
            ui::Icon(ui::icons::check, 96, ui::colors::green),
            ui::Text("今日已完成", {.size = 20, .color = ui::colors::green}),
            ui::SizedBox({}, 16),
            ui::TextButton({
                .key = "evaluationTable",
                .child = ui::Text("评量表", {.size = 16, .underline = true}),
                .onPressed = service.opener("record_main_page", {{"id", state.id}}),
            }),
        },
        {.mainAxis = ui::MainAxisAlignment::center}));
}

// Submitting the text does not add the item; it moves the focus to the state's focus node, which
// the callback keeps alive through its own pointer.
ui::Element _buildUserNameInput(const RecordCreateState& state) {
    return ui::TextField({
        .key = "itemName",
        .controller = state.itemNameController,
        .hint = "功课名称",
        .leadingIcon = ui::icons::edit,
        .border = false,
        .autocorrect = false,
        .keyboard = ui::KeyboardType::text,
        .style = {.size = 16},
        .onSubmitted = [focus = state.focusNode](const std::string&) { focus->requestFocus(); },
    });
}

ui::Element _buildSeparatorLine() {
    return ui::Divider({.thickness = 0.5, .space = 1, .color = ui::colors::lightGrey});
}

// The add-item dialog; its "保存" is the page's add action, which closes the dialog once the item
// is stored.
void _showAddItemDialog(ui::Context& context, const RecordCreateState& state, const fw::Dispatch& dispatch) {
    ui::Element form = ui::Form({
        .key = "addItemForm",
        .child = ui::Column({_buildUserNameInput(state), _buildSeparatorLine()},
                            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
    // Copied because the callbacks below outlive this call; they and the add effect must reach the
    // same object.
    const std::shared_ptr<OpenDialog> dialog = state.itemDialog;
    Dialogs::showFormChidDialog(context, std::move(form), [dialog, dispatch](const DialogClose& close) {
        dialog->close = close;
        return std::vector<ui::Element>{
            ui::TextButton({.key = "closeDialog",
                            .child = ui::Text("关闭"),
                            .onPressed =
                                [dialog, close] {
                                    // Emptied before closing: an add that is still waiting for its
                                    // answer then finds no close function and does not close the
                                    // dialog a second time.
                                    dialog->close = {};
                                    close("yes");
                                }}),
            ui::TextButton({.key = "saveItem",
                            .child = ui::Text("保存"),
                            .onPressed = [dispatch] { dispatch(RecordCreateActionCreator::onAdd()); }}),
        };
    });
}

std::vector<ui::Element> _buildActions(const RecordCreateState& state, const fw::Dispatch& dispatch,
                                       const fw::ViewService& service) {
    std::vector<ui::Element> actions;
    // The save button is drawn in any case, but its tap dispatches nothing unless complete is 1.
    // The flag is captured by value and so belongs to the state this button was drawn from.
    const bool fillable = state.complete == 1;
    actions.push_back(ui::IconButton({
        .key = "save",
        .icon = ui::icons::save,
        .onPressed =
            [dispatch, fillable] {
                if (fillable) dispatch(RecordCreateActionCreator::onSubmit());
            },
    }));
    // These are the two books for which _buildList adds a group of own items, so the others get no
    // menu for adding one.
    if (state.id == 5 || state.id == 6) {
        std::vector<ui::Choice> entries;
        for (std::size_t i = 0; i < state.menuLinks.size(); ++i)
            entries.push_back({static_cast<std::int64_t>(i), state.menuLinks[i].title});
        // The menu is used after this call, when the state reference may have ended, so the
        // callback holds a copy. Its controller and dialog pointers still lead to the live
        // objects.
        auto snapshot = std::make_shared<const RecordCreateState>(state);
        actions.push_back(ui::PopupMenuButton({
            .key = "addItemMenu",
            .entries = std::move(entries),
            .onSelected = [open = service.withContext([snapshot, dispatch](ui::Context& context) {
                               // The chosen entry's value is ignored, so any entry of menuLinks
                               // opens this same dialog.
                               _showAddItemDialog(context, *snapshot, dispatch);
                           })](const ui::Value&) { open(); },
        }));
    }
    return actions;
}

}  // namespace

ui::Element buildView(const RecordCreateState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    if (state.complete == 0) {
        return ui::Scaffold({
            .appBar = ui::AppBar({.title = ui::Text("今日功过格")}),
            .body = _buidCard(state, service),
        });
    }
    // Rows come from the adapter connected to the page, one per group; before a load has set the
    // groups its list has none.
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("填写功过格"), .actions = _buildActions(state, dispatch, service)}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "recordGroups"}),
    });
}

}  // namespace record_create
