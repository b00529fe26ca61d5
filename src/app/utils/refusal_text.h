#pragma once

// The text an account form shows when the service refuses it: the service's "message", ":" and a
// line break, then every reason of its "errors", each followed by a line break.

#include "models/users/account_replies.h"
#include "ui/core/screen.h"

#include <chrono>
#include <string>

namespace utils {
// The error overlay of the refusal stays 3 seconds on both forms.
inline constexpr ui::MessageLook kRefusalLook{.duration = std::chrono::seconds(3)};

// "" when the reply gives neither a message nor a reason.
std::string refusalText(const account_replies::Submission& reply);
}  // namespace utils
