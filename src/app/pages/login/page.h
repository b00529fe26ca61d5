#pragma once

#include "framework/page.h"
#include "pages/login/action.h"
#include "pages/login/state.h"

#include <QCoro/QCoroTask>

#include <string>

// The sign-in screen: student number and password, the trial sign-in with the guest account, the
// college's introduction, registration and the forgotten password; route "login_page".
class LoginPage : public fw::Page<LoginState> {
  public:
    LoginPage();
};

namespace login {

ui::Element buildView(const LoginState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<LoginState> buildReducer();
fw::EffectTable<LoginState> buildEffect();

std::shared_ptr<LoginState> _switchPageIndexReducer(const std::shared_ptr<LoginState>& state,
                                                    const int& pageIndex);

// The banner above the form, and the one page of the body's page view.
ui::Element buildLoginLogo();
ui::Element buildSignInBody(const LoginState& state, const fw::Dispatch& dispatch,
                            const fw::ViewService& service);
ui::Element _buildLoginBody(const LoginState& state, const fw::Dispatch& dispatch,
                            const fw::ViewService& service);

// Signs in with the form's student number and password, then opens the Windows shell.
QCoro::Task<> _onSignIn(fw::Action action, fw::EffectContext<LoginState> ctx);
// Signs in with the guest account of the settings, then opens the tab shell.
QCoro::Task<> _onEnjoy(fw::Action action, fw::EffectContext<LoginState> ctx);
// Opens the registration page above this one.
QCoro::Task<> _onRegister(fw::Action action, fw::EffectContext<LoginState> ctx);

// The texts the sign-in shows.
inline constexpr const char* kEmptyAccount = "用户名不能为空！";
inline constexpr const char* kEmptyPassword = "密码不能为空！";
inline constexpr const char* kSigningIn = "登陆中...";
inline constexpr const char* kRefused = "用户名或密码错误！";

}  // namespace login
