/*
 * Keeps the signed-in user as JSON text under one preference key and hands the same record to the
 * global store. Reading tells an empty slot from a text that will not parse. Renewal joins these
 * pieces in a fixed order: publish, clear the local cache, write, read back.
 */
#include "common/kit/stored_user.h"

#include "global_store/action.h"
#include "global_store/store.h"
#include "platform/clock/clock.h"
#include "platform/prefs/preferences.h"
#include "shared/json/json_text.h"

#include <exception>
#include <string>
#include <utility>

namespace kit {

namespace {

const std::string kKey = "userInfo";

std::optional<UserInfo> parse(const std::string& text) {
    try {
        return UserInfo::fromJson(platform::json::parseOrThrow(text));
    } catch (const std::exception&) {
        // Not JSON (or nested too deep), not an object, or a value of the wrong type: no record.
        return std::nullopt;
    }
}

}  // namespace

QCoro::Task<StoredUser> readStoredUser() {
    platform::Preferences* prefs = co_await platform::sharedPreferences();
    // A value that is not a text reads as nothing stored, like an empty text.
    const std::string text = prefs->getString(kKey).value_or("");
    if (text.empty()) co_return StoredUser{};
    std::optional<UserInfo> user = parse(text);
    // Only a non-empty text gets here, so a missing user means that the parse failed; an empty
    // slot has already returned with the flag false.
    const bool unreadable = !user;
    co_return StoredUser{std::move(user), unreadable};
}

QCoro::Task<bool> writeStoredUser(UserInfo user) {
    platform::Preferences* prefs = co_await platform::sharedPreferences();
    QCoro::Task<bool> written = prefs->setString(kKey, user.toJson().dump());
    co_return co_await std::move(written);
}

QCoro::Task<bool> removeStoredUser() {
    platform::Preferences* prefs = co_await platform::sharedPreferences();
    QCoro::Task<bool> removed = prefs->remove(kKey);
    co_return co_await std::move(removed);
}

void publishUser(UserInfo user) {
    GlobalStore::store().dispatch(
        GlobalReducerCreator::setUserInfoReducer(std::make_shared<const UserInfo>(std::move(user))));
}

QCoro::Task<UserInfo> renewStoredUser(fw::EffectContextBase ctx, UserInfo saved, std::string token) {
    UserInfo renewed = std::move(saved);
    renewed.accessToken = std::move(token);
    // An absolute time, not a duration: at epochMs 1,000,000 the expiry becomes 605,800,000.
    renewed.expiresIn = platform::clock().epochMs() + kRenewedTokenLifetimeMs;
    // Comes before the first co_await, so the new token is app-wide even when the page closes and
    // ends the effect during the write or the read.
    publishUser(renewed);
    co_await GlobalStore::clearLocalCache();
    co_await ctx.whileOpen(writeStoredUser(renewed));
    const StoredUser stored = co_await ctx.whileOpen(readStoredUser());
    co_return stored.user.value_or(renewed);
}

}  // namespace kit
