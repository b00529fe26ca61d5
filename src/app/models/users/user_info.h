#pragma once

// The signed-in user: the access token every service call carries, its expiry, the account and
// the student profile. Stored as JSON by common/kit/stored_user.h.

#include <memory>
#include <tuple>

#include "models/json_record.h"
#include "models/shapes.h"

namespace user_info {

using models::Int;
using models::Rec;
using models::Text;

using Level = models::shapes::Level;
using Data = models::shapes::Profile;

class UserInfo : public models::Record<UserInfo> {
  public:
    Text accessToken;
    Text tokenType;
    // Right after sign-in the validity the service sent; in the stored record the absolute expiry
    // in epoch milliseconds.
    Int expiresIn;
    Int code;
    Int id;
    Text name;
    Text account;
    Text email;
    Text createdAt;
    Text updatedAt;
    Rec<Data> data;

    static constexpr auto fields() {
        return std::tuple{models::field("access_token", &UserInfo::accessToken),
                          models::field("token_type", &UserInfo::tokenType),
                          models::field("expires_in", &UserInfo::expiresIn),
                          models::field("code", &UserInfo::code),
                          models::field("id", &UserInfo::id),
                          models::field("name", &UserInfo::name),
                          models::field("account", &UserInfo::account),
                          models::field("email", &UserInfo::email),
                          models::field("created_at", &UserInfo::createdAt),
                          models::field("updated_at", &UserInfo::updatedAt),
                          models::field("data", &UserInfo::data)};
    }

    // The placeholder user held before anybody signs in; created on the first call and shared by
    // every holder until the module ends.
    static std::shared_ptr<const UserInfo> getInstance();

    bool operator==(const UserInfo&) const = default;
};

}  // namespace user_info

using user_info::UserInfo;

// The readers and writers of these records are compiled once, in user_info.cpp.
extern template struct models::Record<user_info::UserInfo>;
