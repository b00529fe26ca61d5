// GlobalStore::clearLocalCache: the preferences rewritten around the signed-in user.

#include "global_store/store.h"

#include "common/kit/console.h"
#include "common/kit/stored_user.h"
#include "platform/prefs/preferences.h"

#include <QLoggingCategory>

#include <stdexcept>
#include <string>

Q_LOGGING_CATEGORY(lcLocalCache, "college.app.prefs")

namespace {

// A change the preferences store could not make ends the operation like an exception does.
void check(bool done, const char* what) {
    if (!done) throw std::runtime_error(std::string("the preferences store failed to ") + what);
}

}  // namespace

QCoro::Task<> GlobalStore::clearLocalCache() {
    try {
        platform::Preferences* prefs = co_await platform::sharedPreferences();
        const std::shared_ptr<GlobalState> state = store().getState();
        const bool isFirstRun = prefs->getBool("isFirstRun").value_or(false);
        const std::string latestMessage = prefs->getString("latest_message").value_or("");

        // Each change is started before it is awaited: no temporaries inside a co_await expression.
        QCoro::Task<bool> cleared = prefs->clear();
        check(co_await std::move(cleared), "remove every key");
        QCoro::Task<bool> firstRunWrite = prefs->setBool("isFirstRun", isFirstRun);
        check(co_await std::move(firstRunWrite), "write \"isFirstRun\"");
        QCoro::Task<bool> messageWrite = prefs->setString("latest_message", latestMessage);
        check(co_await std::move(messageWrite), "write \"latest_message\"");

        if (!state->currentTheme) throw std::runtime_error("no current theme");
        // Started and not awaited: the store applies changes in call order, so this write always
        // lands before the user record written below. Its outcome is not reported.
        [[maybe_unused]] QCoro::Task<bool> themeWrite =
            prefs->setString("current_theme_bean", state->currentTheme->toMap().dump());

        const std::shared_ptr<const UserInfo> user = userInfo();
        if (!user) throw std::runtime_error("no current user");
        if (user->name == "anonymity") co_return;
        QCoro::Task<bool> userWrite = kit::writeStoredUser(*user);
        check(co_await std::move(userWrite), "write the stored user record");
    } catch (const std::exception&) {
        qCWarning(lcLocalCache).noquote()
            << "clearing the local cache failed:" << kit::errorText(std::current_exception());
    }
}
