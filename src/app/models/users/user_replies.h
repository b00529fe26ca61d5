#pragma once

// Replies of the account operations that carry a user or a token: the token refresh
// ("/auth/refresh": "code" and the new "access_token") and the profile ("/auth/user": the student
// under "user", at the top of the body).

#include "models/json_record.h"
#include "models/users/user_info.h"

#include <tuple>

namespace user_replies {

using models::Int;
using models::Rec;
using models::Text;

struct Refresh : models::Record<Refresh> {
    Text accessToken;

    static constexpr auto fields() {
        return std::tuple{models::field("access_token", &Refresh::accessToken)};
    }
    bool operator==(const Refresh&) const = default;
};

struct Profile : models::Record<Profile> {
    Rec<UserInfo> user;

    static constexpr auto fields() { return std::tuple{models::field("user", &Profile::user)}; }
    bool operator==(const Profile&) const = default;
};

}  // namespace user_replies

// The readers and writers of these records are compiled once, in user_replies.cpp.
extern template struct models::Record<user_replies::Refresh>;
extern template struct models::Record<user_replies::Profile>;
