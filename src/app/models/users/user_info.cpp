/*
 * Builds the shared placeholder user and instantiates the record code of UserInfo.
 */
#include "models/users/user_info.h"

namespace user_info {

std::shared_ptr<const UserInfo> UserInfo::getInstance() {
    // Initialised once, even with concurrent first calls; fields not set here, such as
    // accessToken, stay unset.
    static const std::shared_ptr<const UserInfo> placeholder = [] {
        auto user = std::make_shared<UserInfo>();
        user->id = 0;
        user->name = "aaa";
        user->account = "";
        user->email = "";
        user->createdAt = "";
        user->updatedAt = "";
        return user;
    }();
    return placeholder;
}

}  // namespace user_info

template struct models::Record<user_info::UserInfo>;
