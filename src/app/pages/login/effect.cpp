// The sign-in road: the form (or the guest account) to the service, the signed-in user to the
// app-wide store and the preferences, then a home screen in place of the sign-in page.

#include "pages/login/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/utilites/dialogs.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "platform/clock/clock.h"
#include "platform/prefs/preferences.h"
#include "platform/settings/settings.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

Q_LOGGING_CATEGORY(lcLogin, "college.app.login")

namespace login {

namespace {

// The stored expiry counts the reply's "expires_in" in units of 500 ms.
constexpr std::int64_t kExpiryUnitMs = 500;

// Clears the page's in-progress flag however the sign-in ends.
struct SignInRunning {
    explicit SignInRunning(std::shared_ptr<bool> flag) : flag(std::move(flag)) { *this->flag = true; }
    ~SignInRunning() { *flag = false; }
    SignInRunning(const SignInRunning&) = delete;
    SignInRunning& operator=(const SignInRunning&) = delete;
    std::shared_ptr<bool> flag;
};

void toast(const char* text) {
    Dialogs::showInfoToast(text, GlobalStore::themeData().primary);
}

// What a sign-in does once the credentials are chosen: `event` is the action reported to the
// service and `home` the route that replaces the sign-in page.
QCoro::Task<> _signIn(fw::EffectContext<LoginState> ctx, std::shared_ptr<bool> running, QString account,
                      QString password, QString event, std::string home) {
    const SignInRunning guard(std::move(running));
    ui::Overlay* overlay = nullptr;
    try {
        overlay = &ctx.context().overlay();
        overlay->showLoading(kSigningIn);
        const std::optional<UserInfo> user = co_await VudoZavServices::login(account, password);
        overlay->dismiss();
        overlay = nullptr;
        if (!ctx.alive()) co_return;  // the page was closed while the service answered

        if (!user) {
            toast(kUnreachable);
            co_return;
        }
        if (user->code != 200) {
            toast(kRefused);
            co_return;
        }

        const std::int64_t now = platform::clock().epochMs();
        nlohmann::ordered_json record = user->toJson();
        if (!user->expiresIn) throw std::runtime_error("the sign-in reply has no \"expires_in\"");
        record["expires_in"] = now + *user->expiresIn * kExpiryUnitMs;

        GlobalStore::store().dispatch(
            GlobalReducerCreator::setUserInfoReducer(std::make_shared<const UserInfo>(*user)));
        // Its outcome does not matter to the sign-in.
        co_await VudoZavServices::userEvents(QString::fromStdString(user->accessToken.value_or("")), event);
        co_await GlobalStore::clearLocalCache();

        // Overwrites the record clearLocalCache wrote, which holds the relative expiry.
        platform::Preferences* prefs = co_await platform::sharedPreferences();
        if (!co_await prefs->setString("userInfo", record.dump()))
            throw std::runtime_error("the preferences store could not write \"userInfo\"");

        if (!ctx.alive()) co_return;
        // The sign-in page goes wherever it stands: a page opened above it meanwhile stays on top.
        if (const ui::Page* self = ctx.page()) ctx.context().navigator().replace(*self, home);
    } catch (const std::exception& e) {
        if (overlay) overlay->dismiss();
        qCWarning(lcLogin).noquote() << "sign-in failed:" << e.what();
        GlobalStore::store().dispatch(GlobalReducerCreator::setErrorStatusReducer());
    }
}

}  // namespace

QCoro::Task<> _init(fw::Action, fw::EffectContext<LoginState>) {
    co_return;
}

QCoro::Task<> _onSignIn(fw::Action, fw::EffectContext<LoginState> ctx) {
    const std::shared_ptr<LoginState> state = ctx.state();
    if (*state->signingIn) co_return;  // a sign-in of this page is still running
    // Sent as typed: neither text is trimmed.
    const std::string account = state->accountController->text();
    const std::string password = state->passwordController->text();
    if (account.empty()) {
        toast(kEmptyAccount);
        co_return;
    }
    if (password.empty()) {
        toast(kEmptyPassword);
        co_return;
    }
    co_await _signIn(ctx, state->signingIn, QString::fromStdString(account), QString::fromStdString(password),
                     QStringLiteral("windows_login"), "windtab_page");
}

QCoro::Task<> _onEnjoy(fw::Action, fw::EffectContext<LoginState> ctx) {
    const std::shared_ptr<LoginState> state = ctx.state();
    if (*state->signingIn) co_return;
    const platform::Settings& settings = platform::settings();
    co_await _signIn(ctx, state->signingIn, settings.guestUserId, settings.guestPassword,
                     QStringLiteral("login"), "tabs_page");
}

QCoro::Task<> _onRegister(fw::Action, fw::EffectContext<LoginState> ctx) {
    // Nothing is awaited: the sign-in page stays beneath and goes on as it was.
    [[maybe_unused]] QCoro::Task<ui::Value> opened = ctx.context().navigator().pushNamed("register_page");
    co_return;
}

fw::EffectTable<LoginState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_init},
        {LoginAction::onSignIn, &_onSignIn},
        {LoginAction::onEnjoy, &_onEnjoy},
        {LoginAction::onRegister, &_onRegister},
    };
}

}  // namespace login
