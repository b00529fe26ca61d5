// The sign-out: confirmed by the user, then by the service. Only a logout the service took ends
// the sign-in here: after a failed call or a refusal the token is still valid on the service, so
// the client keeps the stored record and the student stays on the pane.

#include "pages/mine/action.h"
#include "pages/mine/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/utilites/dialogs.h"
#include "utils/app_close.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcMine, "college.app.mine")

namespace mine {

QCoro::Task<> _onExit(fw::Action, fw::EffectContext<MineState> ctx) {
    const kit::StoredUser stored = co_await ctx.whileOpen(kit::readStoredUser());
    // Without a readable record there is no token to sign out with: nothing is asked.
    if (!stored.user) {
        qCInfo(lcMine) << (stored.unreadable ? "the stored user record cannot be read: no sign-out"
                                             : "no stored user record: no sign-out");
        co_return;
    }
    const std::string answer =
        co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), "确定要退出吗？"));
    if (answer != "yes") co_return;

    try {
        // The token of the stored record, not the page's or the app-wide one.
        const auto loggedOut = co_await kit::fetch<kit::Body>(VudoZavServices::logout(kit::tokenOf(&*stored.user)));
        if (!loggedOut) {
            qCInfo(lcMine) << "the service did not confirm the sign-out: the student stays signed in";
            co_return;
        }

        const bool removed = co_await kit::removeStoredUser();
        qCInfo(lcMine) << (removed ? "the stored user record was removed"
                                   : "removing the stored user record did not reach the disk");
        ctx.stopIfClosed();

        // The shell that hosts the pane gives way to the sign-in page.
        ctx.replaceWith("login_page");

        const bool delivered = co_await app::requestAppClose();
        if (!delivered) qCInfo(lcMine) << "the close request was not delivered";
    } catch (const std::exception&) {
        qCWarning(lcMine).noquote() << "signing out failed:" << kit::errorText(std::current_exception());
    }
}

fw::EffectTable<MineState> buildEffect() {
    return {{MineActionCreator::onExit, &_onExit}};
}

}  // namespace mine
