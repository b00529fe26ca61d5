#pragma once

#include "framework/action.h"

enum class ForgetPassAction { action, forgetPass };

namespace login_forget {
// The submit button's request; it carries nothing.
inline constexpr fw::ActionOf<ForgetPassAction::forgetPass> forgetPass{};
}  // namespace login_forget
