#pragma once

#include "framework/page.h"
#include "pages/login/forget/state.h"

#include <QCoro/QCoroTask>

// The forgotten-password form above the sign-in page: the student number or e-mail address goes to
// the service, which mails the account and password; route "forget_pass_page".
class ForgetPassPage : public fw::Page<ForgetPassState> {
  public:
    ForgetPassPage();
};

namespace login_forget {

ui::Element buildView(const ForgetPassState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<ForgetPassState> buildReducer();
fw::EffectTable<ForgetPassState> buildEffect();

// Sends the typed text as "email"; on success shows the service's message and then closes the page.
QCoro::Task<> _onForgetPass(fw::Action action, fw::EffectContext<ForgetPassState> ctx);

inline constexpr const char* kEmptyField = "请输入电子邮件地址";
inline constexpr const char* kFailed = "找回密码失败，联系相关人员.";

}  // namespace login_forget
