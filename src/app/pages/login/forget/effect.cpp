/*
 * Sends the forgotten-password request and turns its outcome into a message or a closed page. The
 * typed text comes from the state's controller, since the action itself carries nothing.
 */
#include "pages/login/forget/action.h"
#include "pages/login/forget/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "models/users/account_replies.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcForget, "college.app.login.forget")

namespace login_forget {

QCoro::Task<> _onForgetPass(fw::Action, fw::EffectContext<ForgetPassState> ctx) {
    // Kept in a named local so that the claim lasts across the awaits below; a second press
    // meanwhile gets a false value and ends here.
    const fw::InFlight running = ctx.inFlight("forgetPass");
    if (!running) co_return;
    // Sent as typed, a student number as well as an e-mail address.
    const std::string text = ctx.state()->textController->text();
    // Only a text of no characters stops here; a single space is sent.
    if (text.empty()) {
        ctx.context().overlay().showInfo(kEmptyField);
        co_return;
    }
    try {
        ui::LoadingScope loading = ctx.showLoading("加载中...");
        const VudoZavServices::Json body = {{"email", text}};
        const auto reply = co_await ctx.whileOpen(
            kit::fetch<account_replies::Submission>(VudoZavServices::forgetPass(body)));
        // Hidden ahead of the messages below; leaving it to the end of the scope would keep it up
        // while they are shown.
        loading.hide();
        if (!reply) {
            ctx.showError(kFailed);
            co_return;
        }
        // An empty message would be an overlay that shows nothing.
        const std::string message = reply->message.value_or("");
        // The service's own reason is preferred, and the fixed text stands in when it gave none.
        if (!reply->accepted()) {
            ctx.showError(message.empty() ? kFailed : message);
            co_return;
        }
        if (message.empty()) {
            ctx.context().navigator().pop();
            co_return;
        }
        // The page closes once the message has been shown.
        co_await kit::closeWhenShown(ctx, message, {}, ui::Overlay::Message::success);
    } catch (const std::exception&) {
        qCWarning(lcForget).noquote() << "the request failed:" << kit::errorText(std::current_exception());
        ctx.showError(kFailed);
    }
}

fw::EffectTable<ForgetPassState> buildEffect() {
    return {
        {ForgetPassAction::action, &fw::noEffect<ForgetPassState>},
        {forgetPass, &_onForgetPass},
    };
}

}  // namespace login_forget
