#pragma once

#include "framework/action.h"
#include "models/users/user_info.h"

#include <memory>
#include <string>

enum class UserInfoAction { action, birthday, gender, init, onSave };

class UserInfoActionCreator {
  public:
    // The picked day, "yyyy-MM-dd".
    static constexpr fw::ActionOf<UserInfoAction::birthday, std::string> onBirthday{};
    static constexpr fw::ActionOf<UserInfoAction::gender, int> onGender{};
    // The loaded profile; the effect sends only a user whose profile the form can show.
    static constexpr fw::ActionOf<UserInfoAction::init, std::shared_ptr<const UserInfo>> onInit{};
    static constexpr fw::ActionOf<UserInfoAction::onSave> onSave{};
};
