#pragma once

#include "framework/action.h"

// What the sign-in page's buttons ask for; the page's effects handle all three.
enum class LoginAction { onSignIn, onEnjoy, onRegister };

class LoginActionCreator {
  public:
    static constexpr fw::ActionOf<LoginAction::onSignIn> onSignIn{};
    static constexpr fw::ActionOf<LoginAction::onEnjoy> onEnjoy{};
    static constexpr fw::ActionOf<LoginAction::onRegister> onRegister{};
};

namespace login {

// The page's own reducer action; nothing on the page sends it (its page view has one page).
enum class LoginReducerEnum { switchPageIndexReducer };
inline constexpr fw::ActionOf<LoginReducerEnum::switchPageIndexReducer, int> switchPageIndex{};

}  // namespace login
