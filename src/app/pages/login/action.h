#pragma once

#include "framework/action.h"

// What the sign-in page's buttons ask for; the page's effects handle all three.
enum class LoginAction { onSignIn, onEnjoy, onRegister };

class LoginActionCreator {
  public:
    static fw::Action onSignIn();
    static fw::Action onEnjoy();
    static fw::Action onRegister();
};

namespace login {

// The page's own reducer action; nothing on the page sends it (its page view has one page).
enum class LoginReducerEnum { switchPageIndexReducer };

}  // namespace login
