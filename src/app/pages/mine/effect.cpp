// The sign-out: confirmed by the user, it always ends signed out. The service is told to forget
// the stored token, but its answer changes nothing: the user asked to leave, so the client forgets
// the record whether or not the service could be reached.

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
    const std::string answer =
        co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), "确定要退出吗？"));
    if (answer != "yes") co_return;

    try {
        // The token of the stored record, not the page's or the app-wide one; without a record
        // there is no token for the service to forget.
        const QString token = kit::tokenOf(stored.user ? &*stored.user : nullptr);
        if (!token.isEmpty()) {
            const auto loggedOut = co_await kit::fetch<kit::Body>(VudoZavServices::logout(token));
            if (!loggedOut) qCInfo(lcMine) << "the service did not confirm the sign-out";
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
