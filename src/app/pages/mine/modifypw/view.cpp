/*
 * Draws the password form: a narrow card at the top of the page with two hidden-text fields and a
 * submit button. Both fields come from one helper and write into the controllers of the state,
 * where the effect later reads them. The view compares nothing and checks nothing; the button just
 * dispatches the action.
 */
#include "pages/mine/modifypw/page.h"

#include "common/style/app_style.h"
#include "global_store/store.h"
#include "pages/widgets/submit_button.h"
#include "ui/core/ui.h"

namespace mine_modifypw {
namespace {

// Shared by both fields so that they behave alike. The submit callback copies the focus pointer,
// since it runs long after this call has returned and the reference parameter may no longer be
// valid.
ui::Element passwordField(const std::shared_ptr<ui::TextController>& controller,
                          const std::shared_ptr<ui::FocusNode>& focus, std::string hint, ui::Color primary) {
    return ui::TextField({
        .controller = controller,
        .focusNode = focus,
        .hint = std::move(hint),
        .leadingIcon = ui::icons::lock,
        .leadingIconColor = primary,
        .obscure = true,
        .maxLines = 1,
        .border = false,
        .action = ui::TextInputAction::done,
        .style = {.size = app_style::kRowLabelSize},
        // Completing the entry keeps the focus in the field.
        .onSubmitted = [focus](const std::string&) { focus->requestFocus(); },
    });
}

}  // namespace

// The field has no label, so the hint is what tells it apart from the confirmation field.
ui::Element _buildPasswordInput(const ModifypwState& state, ui::Color primary) {
    return passwordField(state.passwordController, state.passwordFocusNode, "新密码", primary);
}

// Takes its own controller and focus node: sharing those of the first field would make both show
// the same text.
ui::Element _buildPassword2Input(const ModifypwState& state, ui::Color primary) {
    return passwordField(state.password2Controller, state.password2FocusNode, "确认新密码", primary);
}

ui::Element buildView(const ModifypwState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // Read once per build and handed to both fields, so their lock icons cannot differ in colour.
    const ui::Color primary = GlobalStore::themeData().primary;
    // The card's content is 300 wide with its height left open, and the separator lines are 250,
    // so they stop short of the card's edges. The transparent last line draws nothing but still
    // takes 1 plus its margin of 20, which leaves 21 of space under the button.
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("修改密码")}),
        .body = ui::Align(
            ui::Alignment::topCenter,
            ui::Card({
                .key = "passwordCard",
                .child = ui::SizedBox(
                    300, std::nullopt,
                    ui::Form({
                        .child = ui::Column(
                            {
                                _buildPasswordInput(state, primary),
                                ui::Container({.width = 250, .height = 1, .color = ui::colors::lightGrey}),
                                _buildPassword2Input(state, primary),
                                ui::Container({.width = 250,
                                               .height = 1,
                                               .margin = {.bottom = 20},
                                               .color = 0xFFF5F5F5}),
                                SubmitButton(
                                    "确认修改", [dispatch] { dispatch(modifypw()); }, ui::colors::blueAccent,
                                    ui::colors::blueAccent),
                                ui::Container({.width = 250,
                                               .height = 1,
                                               .margin = {.bottom = 20},
                                               .color = ui::colors::transparent}),
                            },
                            // The card ends below the form, however tall the page.
                            {.mainAxisMin = true}),
                    })),
                .margin = {.top = 24},
                .radius = 8,
            })),
    });
}

}  // namespace mine_modifypw
