#include "pages/mine/modifypw/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/utilites/dialogs.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "models/users/account_replies.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcModifypw, "college.app.mine.modifypw")

namespace mine_modifypw {

QCoro::Task<> _onModifypw(fw::Action, fw::EffectContext<ModifypwState> ctx) {
    const fw::InFlight running = ctx.inFlight("modifypw");
    if (!running) co_return;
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
        auto call = VudoZavServices::modifypw(kit::tokenOf(state->userInfo), std::move(body));
        // The request holds the passwords now; the page keeps none of them.
        state->passwordController->clear();
        state->password2Controller->clear();
        const auto reply = co_await ctx.whileOpen(kit::fetch<account_replies::Submission>(std::move(call)));
        loading.hide();
        if (!reply) {
            ctx.showError(kNoFormalAccount);
        } else if (reply->accepted()) {
            ctx.context().overlay().showSuccess(kChanged);
        } else {
            ctx.showError(reply->message.value_or(""));
        }
    } catch (const std::exception&) {
        qCWarning(lcModifypw).noquote() << "changing the password failed:"
                                        << kit::errorText(std::current_exception());
        ctx.showError(kNoFormalAccount);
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
