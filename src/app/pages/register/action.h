/*
 * Ties each registration action to the type of its payload. The guide, birthday and gender actions
 * each store their payload through a reducer, while onRegister carries nothing, because its effect
 * reads the form from the state.
 */
#pragma once

#include "framework/action.h"

#include <string>

enum class RegisterUserAction { onGuide, onBirthday, onGender, onRegister };

class RegisterUserActionCreator {
  public:
    static constexpr fw::ActionOf<RegisterUserAction::onGuide, std::string> onGuide{};
    static constexpr fw::ActionOf<RegisterUserAction::onBirthday, std::string> onBirthday{};
    static constexpr fw::ActionOf<RegisterUserAction::onGender, int> onGender{};
    static constexpr fw::ActionOf<RegisterUserAction::onRegister> onRegister{};
};

namespace register_user {

// The page view's own action: the page it shows now.
enum class LoginReducerEnum { switchPageIndexReducer };

// Sent after the page view has moved, with the index of the page now shown.
class LoginReducerCreator {
  public:
    static constexpr fw::ActionOf<LoginReducerEnum::switchPageIndexReducer, int> switchPageIndexReducer{};
};

}  // namespace register_user
