#pragma once

// The one home of the stored sign-in record: the signed-in user's JSON under one preference key,
// with the absolute expiry in epoch milliseconds. Written by the sign-in, the token refresh and the
// local-cache rewrite, read by the shells' start-up and the sign-out, removed by the sign-out.

#include "framework/component.h"
#include "models/users/user_info.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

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

// How long a renewed sign-in stays valid: seven days.
inline constexpr std::int64_t kRenewedTokenLifetimeMs = 604800000;

// Makes `user` the app-wide signed-in user.
void publishUser(UserInfo user);

// The sign-in of the stored record `saved` renewed with the fresh access `token`: the record with
// that token, valid for kRenewedTokenLifetimeMs from now, is published, the preferences are
// rewritten around it (GlobalStore::clearLocalCache), and it is written as the stored record and
// read back. Yields the record as it is stored now (the renewed one when it cannot be read back);
// ends the effect (PageClosed) when the page closed during the write or the read.
QCoro::Task<UserInfo> renewStoredUser(fw::EffectContextBase ctx, UserInfo saved, std::string token);

}  // namespace kit
