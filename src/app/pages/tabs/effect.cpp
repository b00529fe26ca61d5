#include "pages/tabs/action.h"
#include "pages/tabs/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/home/notices.h"
#include "models/users/user_replies.h"
#include "pages/wintabs/action.h"
#include "platform/clock/clock.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcTabs, "college.app.tabs")

namespace tabs {
namespace {

// A fresh token for the stored record, or none when it cannot be had (the reason is printed).
QCoro::Task<std::optional<std::string>> _refreshedToken(UserInfo saved, fw::EffectContext<TabsState> ctx) {
    kit::printLine("登录过期了");
    const auto refreshed = co_await ctx.whileOpen(kit::fetch<user_replies::Refresh>(
        VudoZavServices::refresh(kit::tokenOf(&saved)), kit::Code::must200));
    if (!refreshed || !refreshed->accessToken) {
        qCInfo(lcTabs) << "the expired sign-in could not be renewed: the stored record stays";
        co_return std::nullopt;
    }
    co_return *refreshed->accessToken;
}

// The first six notices for the home and messages panes, asked with `record`'s token. They are the
// first type's: once the student has chosen a type in the messages pane (`firstType` no longer the
// newest), only the home pane takes them.
QCoro::Task<> _loadNotices(UserInfo record, ui::NewestMark firstType, fw::EffectContext<TabsState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("loading");
    const auto news = co_await ctx.whileOpen(
        kit::fetch<notices::NoticeList>(VudoZavServices::newsList(kit::tokenOf(&record), 1, 6)));
    if (news.failed(kit::Failure::unreadable)) {
        qCWarning(lcTabs) << "the notices cannot be read; the panes stay without them";
        co_return;
    }
    // The home pane's list and the messages pane's are rows of their own.
    using notice_feed::Print;
    const std::shared_ptr<ItemList> items = news ? notice_feed::rowsOf(*news, Print::no) : notice_feed::errorList();
    const std::shared_ptr<NewsList> rows =
        news ? notice_feed::rowsOf(*news, Print::eachNotice) : notice_feed::errorList();
    ctx.dispatch(TabsActionCreator::initMainPage(items));
    if (firstType.isNewest()) ctx.dispatch(TabsActionCreator::initMessagePage(rows));
}

}  // namespace

QCoro::Task<> _init(fw::Action, fw::EffectContext<TabsState> ctx) {
    const ui::NewestMark firstType = ctx.newestMark(notice_feed::kRequests);
    ctx.dispatch(TabsActionCreator::initPageList(std::vector<std::string>(std::begin(kSlots), std::end(kSlots))));

    const kit::StoredUser stored = co_await ctx.whileOpen(kit::readStoredUser());
    if (!stored.user) {
        if (stored.unreadable) {
            // Nothing can be signed in with it: the shell stays without notices and mine-pane user.
            qCWarning(lcTabs) << "the stored user record cannot be read";
            co_return;
        }
        ctx.replaceWith("login_page");
        co_return;
    }

    UserInfo record = *stored.user;
    try {
        kit::publishUser(record);
        // A record without an expiry counts as expired.
        if (!record.expiresIn || platform::clock().epochMs() >= *record.expiresIn) {
            // A refresh that fails leaves the student signed in with the stored record.
            const std::optional<std::string> token = co_await _refreshedToken(record, ctx);
            if (token) record = co_await kit::renewStoredUser(ctx, record, *token);
        }
        // The shell's own user, whose token the notice reloads carry: the renewed one after a refresh.
        ctx.dispatch(TabsActionCreator::initMinePage(std::make_shared<const UserInfo>(record)));
    } catch (const std::exception&) {
        qCWarning(lcTabs).noquote() << "signing in from the stored record failed:"
                                    << kit::errorText(std::current_exception());
    }

    try {
        co_await _loadNotices(record, firstType, ctx);
    } catch (const std::exception&) {
        qCWarning(lcTabs).noquote() << "loading the notices failed:" << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<TabsState> ctx) {
    // Both actions carry the notice type.
    const std::optional<std::shared_ptr<NewsList>> rows =
        co_await notice_feed::reload(ctx, kit::tokenOf(ctx.state()->userInfo), action.payload<int>());
    if (rows) ctx.dispatch(TabsActionCreator::updateMessage(*rows));
}

fw::EffectTable<TabsState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_init},
        {TabsAction::action, &fw::noEffect<TabsState>},
        {onUpdateMessage, &_onUpdateMessage},
        {WinTabsActionCreator::onUpdateMessage, &_onUpdateMessage},
    };
}

}  // namespace tabs
