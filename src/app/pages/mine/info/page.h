#pragma once

#include "framework/page.h"
#include "models/json_record.h"
#include "pages/mine/info/state.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

// The student's profile, loaded from the service and saved back with "修改"; route
// "user_info_page".
class UserInfoPage : public fw::Page<UserInfoState> {
  public:
    UserInfoPage();
};

namespace mine_info {

ui::Element buildView(const UserInfoState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<UserInfoState> buildReducer();
fw::EffectTable<UserInfoState> buildEffect();

// Loads the profile into the form.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<UserInfoState> ctx);
// Checks the form, asks "确定要修改吗？" and sends the whole form.
QCoro::Task<> _onSave(fw::Action action, fw::EffectContext<UserInfoState> ctx);

// The form's gender (1 "男", 2 "女") for a stored profile's "gender": the profile page writes
// "男" or "女", the registration 1 or 2 (a number, or its digits as the form sent them). Any other
// value reads as "女"; none when the profile names none (absent, null or empty).
std::optional<int> genderOf(const models::AnyValue& stored);

// The date row's check: every day of the calendar passes, a day that does not exist is refused.
std::string birthdayError(const std::optional<ui::CalendarDate>& day);

inline constexpr const char* kWrongDate = "请输入正确日期";
inline constexpr const char* kConfirm = "确定要修改吗？";
inline constexpr const char* kSaved = "修改成功！";
inline constexpr const char* kNoFormalAccount = "請註冊正式賬戶...";

}  // namespace mine_info
