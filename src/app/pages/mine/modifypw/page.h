#pragma once

#include "framework/page.h"
#include "pages/mine/modifypw/state.h"

#include <QCoro/QCoroTask>

enum class ModifypwAction { action, modifypw };

// Sets a new password for the signed-in student; route "user_modifypw_page".
class ModifypwPage : public fw::Page<ModifypwState> {
  public:
    ModifypwPage();
};

namespace mine_modifypw {

inline constexpr fw::ActionOf<ModifypwAction::modifypw> modifypw{};

ui::Element buildView(const ModifypwState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::EffectTable<ModifypwState> buildEffect();

// Sends both texts as typed; the service decides whether they match. The fields keep their texts
// whatever the answer; a refusal shows the service's "message".
QCoro::Task<> _onModifypw(fw::Action action, fw::EffectContext<ModifypwState> ctx);

inline constexpr const char* kEmptyPassword = "密码不能为空！";
inline constexpr const char* kSubmitting = "数据提交中...";
inline constexpr const char* kChanged = "修改成功";
inline constexpr const char* kNoFormalAccount = "請註冊正式賬戶...";

}  // namespace mine_modifypw
