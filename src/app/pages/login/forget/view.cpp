/*
 * Draws the forgotten-password form as one scrolled column: the instructions, the field and the
 * submit button. The field writes into the state's text controller, and the button dispatches a
 * request without a payload. The effect then reads the controller, so both must use the same one.
 */
#include "pages/login/forget/action.h"
#include "pages/login/forget/page.h"

#include "common/style/app_style.h"
#include "pages/widgets/submit_button.h"
#include "ui/core/ui.h"

namespace login_forget {
namespace {

constexpr ui::Color kIconColor = 0xFF60D7CB;
constexpr ui::Color kButtonColor = 0xFF0196F3;

// The keyboard type suits an address, but no format is enforced here, so a student number can be
// entered too. The callback holds its own shared pointer to the focus node, not a reference to the
// state, and so does not depend on how long this state object lives.
ui::Element _buildUserNameInput(const ForgetPassState& state) {
    return ui::TextField({
        .controller = state.textController,
        .hint = "学号/email",
        .leadingIcon = ui::icons::email,
        .leadingIconColor = kIconColor,
        .maxLines = 1,
        .border = false,
        .autofocus = false,
        .autocorrect = false,
        .keyboard = ui::KeyboardType::email,
        .style = {.size = app_style::kRowLabelSize},
        // Enter only takes the focus off the field; it sends nothing.
        .onSubmitted = [focus = state.focusNode](const std::string&) { focus->requestFocus(); },
    });
}

// An empty gap 2 high; unlike the sign-in form's separator it draws no line.
ui::Element _buildSeparatorLine() {
    return ui::SizedBox(250, 2);
}

// The dispatcher is captured by value because the press comes after this function has returned,
// when a reference to the parameter could dangle.
ui::Element _buildSignInButton(const fw::Dispatch& dispatch) {
    return SubmitButton(
        "提交", [dispatch] { dispatch(forgetPass()); }, kButtonColor, kButtonColor);
}

// Invisible, it serves as spacing: 1 of height and 20 of bottom margin make 21 below the button.
ui::Element _buildBottomLine() {
    return ui::Container(
        {.width = 250, .height = 1, .margin = {.bottom = 20}, .color = ui::colors::transparent});
}

ui::Element _buildSignInTextForm(const ForgetPassState& state, const fw::Dispatch& dispatch) {
    return ui::Form({
        .child = ui::SizedBox(300, std::nullopt,
                              ui::Column({
                                  _buildUserNameInput(state),
                                  _buildSeparatorLine(),
                                  _buildSignInButton(dispatch),
                                  _buildBottomLine(),
                              })),
    });
}

}  // namespace

ui::Element buildView(const ForgetPassState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("找回密码"),
            .background = app_style::kSystemBarColor,
            .foreground = ui::colors::black,
        }),
        .body = ui::ScrollView({
            .child = ui::Align(
                ui::Alignment::topCenter,
                ui::SizedBox(300, std::nullopt,
                             ui::Column(
                                 {
                                     ui::SizedBox({}, 24),
                                     ui::Text("請輸入您目前的學號(或是基本資料內所留的E-Mail),送出後將會寄帳號與密碼至您基本資料所留的Email",
                                              {.size = 15, .traditional = true}),
                                     ui::SizedBox({}, 16),
                                     _buildSignInTextForm(state, dispatch),
                                 },
                                 {.crossAxis = ui::CrossAxisAlignment::stretch}))),
        }),
    });
}

}  // namespace login_forget
