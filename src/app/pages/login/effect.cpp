// The sign-in road: the form (or the guest account) to the service, the signed-in user to the
// app-wide store and the preferences, then a home screen in place of the sign-in page.

#include "pages/login/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/utilites/dialogs.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"

#include <QLoggingCategory>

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

// One sign-in of this page at a time: a second press while one runs does nothing.
constexpr const char* kSigningInWork = "signIn";

// The stored expiry of a sign-in reply's "expires_in"; a value that is negative or that the
// epoch-milliseconds count cannot hold makes the reply unreadable.
std::int64_t absoluteExpiry(std::int64_t now, const std::optional<std::int64_t>& expiresIn) {
    if (!expiresIn) throw std::runtime_error("the sign-in reply has no \"expires_in\"");
    std::int64_t validity = 0;
    std::int64_t expiry = 0;
    if (*expiresIn < 0 || __builtin_mul_overflow(*expiresIn, kExpiryUnitMs, &validity) ||
        __builtin_add_overflow(now, validity, &expiry))
        throw std::runtime_error("the sign-in reply's \"expires_in\" is out of range");
    return expiry;
}

void toast(const char* text) {
    Dialogs::showInfoToast(text, GlobalStore::themeData().primary);
}

// The text of a sign-in that yielded no user. A refusal of the request itself (401, 422 and the
// like) is the service turning the credentials away, as the placeholder user is; no reply, a
// server error or a reply that cannot be used is the network's or the service's trouble.
const char* noUserText(const SignIn& signIn) {
    const bool turnedAway = signIn.failure == kit::Failure::refused && signIn.status >= 400 && signIn.status < 500;
    return turnedAway ? kRefused : kit::kServiceFailed;
}

// What a sign-in does once the credentials are chosen: `event` is the action reported to the
// service and `home` the route that replaces the sign-in page.
QCoro::Task<> _signIn(fw::EffectContext<LoginState> ctx, QString account, QString password, QString event,
                      std::string home) {
    try {
        ui::LoadingScope loading = ctx.showLoading(kSigningIn);
        const SignIn signIn = co_await ctx.whileOpen(VudoZavServices::login(account, password));
        loading.hide();

        const std::optional<UserInfo>& user = signIn.user;
        if (!user) {
            toast(noUserText(signIn));
            co_return;
        }
        if (user->code != 200) {
            toast(kRefused);
            co_return;
        }

        // The stored record holds the absolute expiry; the published user keeps the reply's value.
        UserInfo record = *user;
        record.expiresIn = absoluteExpiry(platform::clock().epochMs(), user->expiresIn);

        kit::publishUser(*user);
        // Its outcome does not matter to the sign-in.
        co_await VudoZavServices::userEvents(kit::tokenOf(&*user), event);
        co_await GlobalStore::clearLocalCache();

        // Overwrites the record clearLocalCache wrote, which holds the relative expiry.
        // Awaited on a line of its own, not inside the condition (where GCC 12 never frees the
        // awaited coroutine's frame).
        const bool written = co_await kit::writeStoredUser(record);
        if (!written)
            throw std::runtime_error("the preferences store could not write the stored user record");

        ctx.stopIfClosed();
        ctx.replaceWith(home);
    } catch (const std::exception&) {
        qCWarning(lcLogin).noquote() << "sign-in failed:" << kit::errorText(std::current_exception());
        GlobalStore::store().dispatch(GlobalReducerCreator::setErrorStatusReducer());
    }
}

}  // namespace

QCoro::Task<> _onSignIn(fw::Action, fw::EffectContext<LoginState> ctx) {
    const fw::InFlight running = ctx.inFlight(kSigningInWork);
    if (!running) co_return;
    const std::shared_ptr<LoginState> state = ctx.state();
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
    co_await _signIn(ctx, QString::fromStdString(account), QString::fromStdString(password),
                     QStringLiteral("windows_login"), "windtab_page");
}

QCoro::Task<> _onEnjoy(fw::Action, fw::EffectContext<LoginState> ctx) {
    const fw::InFlight running = ctx.inFlight(kSigningInWork);
    if (!running) co_return;
    const platform::Settings& settings = platform::settings();
    co_await _signIn(ctx, settings.guestUserId, settings.guestPassword, QStringLiteral("login"), "tabs_page");
}

QCoro::Task<> _onRegister(fw::Action, fw::EffectContext<LoginState> ctx) {
    // Nothing is awaited: the sign-in page stays beneath and goes on as it was.
    ctx.open("register_page");
    co_return;
}

fw::EffectTable<LoginState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &fw::noEffect<LoginState>},
        {LoginActionCreator::onSignIn, &_onSignIn},
        {LoginActionCreator::onEnjoy, &_onEnjoy},
        {LoginActionCreator::onRegister, &_onRegister},
    };
}

}  // namespace login
