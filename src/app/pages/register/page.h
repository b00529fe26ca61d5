#pragma once

#include "framework/page.h"
#include "pages/register/state.h"
#include "ui/core/inputs.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

// A newcomer's application: the enrolment guide and the registration form; route "register_page",
// opened above the sign-in page. An accepted form replaces it by "success_page".
class RegisterUserPage : public fw::Page<RegisterUserState> {
  public:
    RegisterUserPage();
};

namespace register_user {

ui::Element buildView(const RegisterUserState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<RegisterUserState> buildReducer();
fw::EffectTable<RegisterUserState> buildEffect();

// Loads the enrolment guide.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<RegisterUserState> ctx);
// Checks the form and sends it.
QCoro::Task<> _onRegister(fw::Action action, fw::EffectContext<RegisterUserState> ctx);

// The toast of the first check the form fails, in the checks' order; none when it passes.
std::optional<std::string> formError(const RegisterUserState& state);
// The birthday row's check: every day of the calendar passes, a day that does not exist is refused.
std::string birthdayError(const std::optional<ui::CalendarDate>& day);

inline constexpr const char* kGuideLoading = "数据加载中...";
// The send of the form: the page cannot be left while it runs, for the account it makes is shown
// only by the success page that takes this page's place.
inline constexpr const char* kRegistering = "register";

}  // namespace register_user
