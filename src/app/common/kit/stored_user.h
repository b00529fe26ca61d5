#pragma once

// The one home of the stored sign-in record: the signed-in user's JSON under one preference key,
// with the absolute expiry in epoch milliseconds. Written by the sign-in, the token refresh and the
// local-cache rewrite, read by the shells' start-up and the sign-out, removed by the sign-out.

#include "models/users/user_info.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace kit {

struct StoredUser {
    // The stored record; none when nothing is stored or what is stored cannot be read.
    std::optional<UserInfo> user;
    // A record is stored but is not a JSON object of the record's types.
    bool unreadable = false;
};

// Awaits the shared preferences store, then reads the record.
QCoro::Task<StoredUser> readStoredUser();
// Writes `user` as the stored record (its JSON as UserInfo::toJson makes it); true when it reached
// the disk.
QCoro::Task<bool> writeStoredUser(UserInfo user);
// Removes the stored record; true when the removal reached the disk.
QCoro::Task<bool> removeStoredUser();

}  // namespace kit
