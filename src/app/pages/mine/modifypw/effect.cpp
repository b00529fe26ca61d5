/*
 * Carries out the password change from the button press to the message shown at the end. It stops
 * early for a change already under way or an empty field, then sends both texts with the user's
 * token and sorts the outcome into success, refusal or failure.
 */
#include "pages/mine/modifypw/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/utilites/dialogs.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "models/json_record.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcModifypw, "college.app.mine.modifypw")

namespace mine_modifypw {

QCoro::Task<> _onModifypw(fw::Action, fw::EffectContext<ModifypwState> ctx) {
    // The guard is a named local so that it lasts as long as the coroutine, including the wait for
    // the service. A second press during that wait ends at the next line instead of sending the
    // change twice.
    const fw::InFlight running = ctx.inFlight("modifypw");
    if (!running) co_return;
    // The shared pointer keeps this state alive across the co_await below.
    const std::shared_ptr<ModifypwState> state = ctx.state();
    // Blanks count: the texts go as typed.
    if (state->passwordController->text().empty() || state->password2Controller->text().empty()) {
        Dialogs::showInfoToast(kEmptyPassword, ui::colors::blueAccent);
        co_return;
    }
    try {
        ui::LoadingScope loading = ctx.showLoading(kSubmitting);
        VudoZavServices::Json body = {{"password", state->passwordController->text()},
                                      {"check_password", state->password2Controller->text()}};
        // The fields keep their texts, whatever the service answers.
        const auto reply = co_await ctx.whileOpen(kit::fetch<kit::Body>(
            VudoZavServices::modifypw(kit::tokenOf(state->userInfo), std::move(body)), kit::Code::must200));
        // Hidden before any result is shown. If something throws earlier, unwinding destroys the
        // scope, so it is gone before the catch block runs.
        loading.hide();
        if (reply) {
            ctx.context().overlay().showSuccess(kChanged);
        } else if (reply.failed(kit::Failure::code)) {
            // A refusal shows the service's own "message"; nothing else of the reply is read.
            ctx.showError(models::need(models::valueAt<models::Text>(reply.result().data, "message"), "message"));
        } else {
            // Reached for failures other than a refusing code, which have no service message to
            // show.
            ctx.showError(kNoFormalAccount);
        }
    } catch (const std::exception&) {
        qCWarning(lcModifypw).noquote() << "changing the password failed:"
                                        << kit::errorText(std::current_exception());
        ctx.showError(kNoFormalAccount);
        // Just the exception path also records an error in the global store; a refusal or a failed
        // reply above leaves the store alone.
        GlobalStore::store().dispatch(GlobalReducerCreator::setErrorStatusReducer());
    }
}

fw::EffectTable<ModifypwState> buildEffect() {
    return {
        {ModifypwAction::action, &fw::noEffect<ModifypwState>},
        {modifypw, &_onModifypw},
    };
}

}  // namespace mine_modifypw
