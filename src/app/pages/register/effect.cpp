/*
 * Loads the guide when the page starts, and checks and sends the form on request. The guide's text
 * goes back to the state through an action, whereas a registration changes no page state: it ends
 * in a toast, an error message, the success page or the global error status.
 */
#include "pages/register/action.h"
#include "pages/register/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load_failures.h"
#include "common/utilites/dialogs.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "models/users/account_replies.h"
#include "utils/refusal_text.h"

#include <QLoggingCategory>
#include <QString>

#include <exception>

Q_LOGGING_CATEGORY(lcRegister, "college.app.register")

namespace register_user {
namespace {

using Json = VudoZavServices::Json;

// Gender and birthday are passed separately because they are members of the page's state and not
// of PersonFields. The password is sent in both its typed forms.
Json registrationBody(const RegisterUserState& s) {
    Json body = person_fields::body(s, s.gender, s.birthday);
    body["password"] = s.passwordController->text();
    body["check_password"] = s.passwordAgainController->text();
    body["volunteer"] = "";
    return body;
}

}  // namespace

// The person's details are checked before the passwords, and the first failure ends the checks.
// The length comes last: "abc" typed twice passes the comparison and is then refused, as 3 is less
// than 8.
std::optional<std::string> formError(const RegisterUserState& s) {
    if (const auto error = person_fields::firstError(s)) return *error;
    const std::string& password = s.passwordController->text();
    const std::string& again = s.passwordAgainController->text();
    if (password.empty()) return "密码不能为空！";
    if (again.empty()) return "验证密码不能为空！";
    if (password != again) return "验证密码不一致！";
    // A length in UTF-16 code units, as the field counts it.
    if (QString::fromStdString(password).size() < 8) return "密码长度不能小于8！";
    return std::nullopt;
}

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<RegisterUserState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("loading");
    std::optional<QString> guide;
    try {
        guide = co_await ctx.whileOpen(VudoZavServices::getRegisterGuide());
    } catch (const std::exception&) {
        // No guide came: its page keeps its loading text, and the form works as usual.
        qCInfo(lcRegister).noquote() << "the guide could not be loaded:" << kit::errorText(std::current_exception());
        co_return;
    }
    // A guide that is empty text leaves the page on its loading text, since the view tells the two
    // cases apart by emptiness alone.
    ctx.dispatch(RegisterUserActionCreator::onGuide(guide.value_or(QString()).toStdString()));
}

QCoro::Task<> _onRegister(fw::Action, fw::EffectContext<RegisterUserState> ctx) {
    // Must stay a named local until the coroutine ends: while it lives, a second press finds the
    // send running and returns, and the page's staysWhile entry refers to the same key.
    const fw::InFlight running = ctx.inFlight(kRegistering);
    if (!running) co_return;
    const std::shared_ptr<RegisterUserState> state = ctx.state();
    if (const auto error = formError(*state)) {
        Dialogs::showInfoToast(*error, GlobalStore::themeData().primary);
        co_return;
    }
    try {
        ui::LoadingScope loading = ctx.showLoading("loading");
        // The form stays as typed: after a refusal or a failed call it can be sent again as it is.
        const auto reply = co_await ctx.whileOpen(
            kit::fetch<account_replies::Submission>(VudoZavServices::createAccount(registrationBody(*state))));
        // The loading sign is taken down before an error is shown or the page is replaced.
        loading.hide();
        if (!reply) {
            // A reply that cannot be read gets a fixed text; for other failures the result brings
            // its own message.
            if (reply.failed(kit::Failure::unreadable)) {
                ctx.showError(kit::kUnreadable);
            } else {
                ctx.showError(reply.result().message().toStdString());
            }
            co_return;
        }
        if (reply->accepted()) {
            // The registration reply is the success page's arguments.
            ctx.replaceWith("success_page", kit::argumentsOf(reply.result().data));
            co_return;
        }
        // A refusal with a reason is shown on this page. One without a reason is treated like an
        // exception and sets the global error status.
        const std::string refusal = utils::refusalText(*reply);
        if (refusal.empty()) {
            GlobalStore::store().dispatch(GlobalReducerCreator::setErrorStatusReducer());
            co_return;
        }
        ctx.showError(refusal, utils::kRefusalLook);
    } catch (const std::exception&) {
        qCWarning(lcRegister).noquote() << "registering failed:" << kit::errorText(std::current_exception());
        GlobalStore::store().dispatch(GlobalReducerCreator::setErrorStatusReducer());
    }
}

fw::EffectTable<RegisterUserState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {RegisterUserActionCreator::onRegister, &_onRegister},
    };
}

}  // namespace register_user
