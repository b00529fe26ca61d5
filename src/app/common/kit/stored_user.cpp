#include "common/kit/stored_user.h"

#include "shared/json/json_text.h"
#include "platform/prefs/preferences.h"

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

}  // namespace kit
