/*
 * Lays out the sign-in screen, from the scaffold through a scrolled body and its page view down to
 * the form. The fields write into the state's controllers, and the actions carry no text, so the
 * sign-in effect reads what was typed from those same controllers. Sign-in, trial and registration
 * go through dispatched actions, while the introduction and the forgotten password are opened
 * straight from their buttons.
 */
#include "pages/login/page.h"

#include "common/style/app_style.h"
#include "global_store/store.h"
#include "pages/widgets/submit_button.h"
#include "platform/settings/settings.h"
#include "ui/core/ui.h"
#include "utils/browser.h"

namespace login {

namespace {

constexpr ui::Color kSeparatorColor = 0xFFF5F5F5;

// A visible line between the two fields, as neither draws a border of its own.
ui::Element _buildSeparatorLine() {
    return ui::Container({.width = 250, .height = 1, .color = kSeparatorColor});
}

// Transparent spacing between the buttons: 1 of height plus 20 of bottom margin, 21 in all.
ui::Element _buildBottomLine() {
    return ui::Container(
        {.width = 250, .height = 1, .margin = {.bottom = 20}, .color = ui::colors::transparent});
}

// Completing this entry moves the focus to the password field. That works because the password
// field is bound to the same passwordFocusNode that the callback captures; giving either one a
// different node would break the step.
ui::Element _buildUserNameInput(const LoginState& state, ui::Color primary) {
    return ui::TextField({
        .controller = state.accountController,
        .hint = "学号",
        .leadingIcon = ui::icons::person,
        .leadingIconColor = primary,
        .maxLines = 1,
        .border = false,
        .autofocus = false,
        .autocorrect = false,
        .action = ui::TextInputAction::next,
        .keyboard = ui::KeyboardType::text,
        .style = {.size = app_style::kRowLabelSize},
        .onSubmitted = [focus = state.passwordFocusNode](const std::string&) { focus->requestFocus(); },
    });
}

// The node bound here is the one the account field sends the focus to, while the callback uses the
// spare node. The callback owns a shared pointer, so the node outlives the state object if need
// be.
ui::Element _buildPasswordInput(const LoginState& state, ui::Color primary) {
    return ui::TextField({
        .controller = state.passwordController,
        .focusNode = state.passwordFocusNode,
        .hint = "密码",
        .leadingIcon = ui::icons::lock,
        .leadingIconColor = primary,
        .obscure = true,
        .maxLines = 1,
        .border = false,
        .action = ui::TextInputAction::done,
        .keyboard = ui::KeyboardType::text,
        .style = {.size = app_style::kRowLabelSize},
        // Completing the entry only takes the focus off the field; it does not sign in.
        .onSubmitted = [spare = state.spareFocusNode](const std::string&) { spare->requestFocus(); },
    });
}

// The press carries no credentials; empty fields are dealt with by the effect, so the button needs
// no check of its own.
ui::Element _buildSignInButton(const fw::Dispatch& dispatch) {
    return SubmitButton(
        "登入", [dispatch] { dispatch(LoginActionCreator::onSignIn()); }, 0xFF0196F3, 0xFF0196F3);
}

// Needs nothing typed: the effect takes the guest account from the settings and ignores both
// fields.
ui::Element _buildEnjoyButton(const fw::Dispatch& dispatch) {
    return SubmitButton(
        "体验登入", [dispatch] { dispatch(LoginActionCreator::onEnjoy()); }, 0xFF60D7CB, 0xFF60D7CB);
}

// The address is read from the settings at the press, not when the view is built, and the button
// needs no dispatcher because no effect takes part.
ui::Element _buildAboutButton() {
    return SubmitButton(
        "认识学院",
        // In the system browser; nothing is tested first and nothing is told.
        [] { app::openInBrowser(platform::settings().introductionUrl.toStdString()); }, 0xFF524938,
        0xFF524938);
}

ui::Element _buildRegisterButton(const fw::Dispatch& dispatch) {
    return SubmitButton(
        "注册", [dispatch] { dispatch(LoginActionCreator::onRegister()); }, 0xFF999999, 0xFF999999);
}

// Uses the view service's opener for the route, so this button has no entry in the page's action
// enum or effect table.
ui::Element _buildForgetButton(const fw::ViewService& service) {
    return ui::TextButton("忘记密码?", service.opener("forget_pass_page"));
}

ui::Element _buildSignInTextForm(const LoginState& state, const fw::Dispatch& dispatch,
                                 const fw::ViewService& service) {
    // Read from the app-wide store once per build and handed to both fields, so their icons have
    // the same colour.
    const ui::Color primary = GlobalStore::themeData().primary;
    return ui::Form({
        .child = ui::SizedBox(300, std::nullopt,
                              ui::Column({
                                  _buildUserNameInput(state, primary),
                                  _buildSeparatorLine(),
                                  _buildPasswordInput(state, primary),
                                  _buildSignInButton(dispatch),
                                  _buildBottomLine(),
                                  _buildEnjoyButton(dispatch),
                                  _buildBottomLine(),
                                  _buildAboutButton(),
                                  _buildBottomLine(),
                                  _buildRegisterButton(dispatch),
                                  _buildForgetButton(service),
                              })),
    });
}

}  // namespace

// Fitted to the width, so the banner's height follows from the picture's proportions.
ui::Element buildLoginLogo() {
    return ui::AssetImage("assets/images/login_top1.jpg", {.fit = ui::BoxFit::fitWidth});
}

// Keeps the 300 wide form centred at the top of its page; any height left over stays below it.
ui::Element buildSignInBody(const LoginState& state, const fw::Dispatch& dispatch,
                            const fw::ViewService& service) {
    return ui::Align(ui::Alignment::topCenter, _buildSignInTextForm(state, dispatch, service));
}

// The fixed height of 1200 gives the expanded page view a definite share inside the scroll view: a
// logo 300 high, for example, leaves it 900. A form taller than that share would need a larger
// total.
ui::Element _buildLoginBody(const LoginState& state, const fw::Dispatch& dispatch,
                            const fw::ViewService& service) {
    return ui::ScrollView({
        .child = ui::SizedBox(std::nullopt, 1200,
                              ui::Column({
                                  buildLoginLogo(),
                                  ui::Expanded(ui::PageView({
                                      .controller = state.pageController,
                                      .pages = {buildSignInBody(state, dispatch, service)},
                                  })),
                              })),
    });
}

ui::Element buildView(const LoginState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::AssetImage("assets/images/title_logo.png",
                                    {.height = 60, .fit = ui::BoxFit::contain, .scale = 0.5}),
            .background = app_style::kSystemBarColor,
            .foreground = ui::colors::black,
        }),
        .body = _buildLoginBody(state, dispatch, service),
    });
}

}  // namespace login
