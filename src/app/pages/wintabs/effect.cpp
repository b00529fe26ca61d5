#include "pages/wintabs/action.h"
#include "pages/wintabs/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/home/app_update.h"
#include "models/home/notices.h"
#include "models/users/user_replies.h"
#include "platform/clock/clock.h"
#include "platform/version/version.h"

#include <QLoggingCategory>

#include <exception>
#include <optional>

Q_LOGGING_CATEGORY(lcShell, "college.app.shell")

namespace wintabs {
namespace {

// The start-up ends at a reply of the wrong shape (the kit has printed where it went wrong).
void stopLoading(const char* reply) {
    qCWarning(lcShell).noquote() << "loading the shell failed: the" << reply << "reply cannot be read";
}

// Steps after the sign-in: notices, profile and version; the notices and the version are asked
// with the token of `record`, the stored record, the profile with the shell's user.
//
// None of the three uses another's answer, so they go out together: one round trip for all. Each
// lands once it and those before it have answered, in this order, so that a reply of the wrong
// shape still ends the start-up before the steps after it land. The notices are the first type's:
// once the student has chosen a type in the messages pane (`firstType` no longer the newest), they
// are not shown over that type's.
QCoro::Task<> _loadAfterSignIn(UserInfo record, ui::NewestMark firstType,
                               fw::EffectContext<WinTabsState> ctx) {
    const QString token = kit::tokenOf(&record);
    QCoro::Task<kit::Outcome<notices::NoticeList>> newsCall =
        kit::fetch<notices::NoticeList>(VudoZavServices::newsList(token, 1, 6));
    QCoro::Task<kit::Outcome<user_replies::Profile>> profileCall =
        kit::fetch<user_replies::Profile>(VudoZavServices::userinfo(kit::tokenOf(ctx.state()->userInfo)));
    QCoro::Task<kit::Outcome<app_update::AppUpdate>> versionCall =
        kit::fetch<app_update::AppUpdate>(VudoZavServices::versionUpdate(token));

    const auto news = co_await ctx.whileOpen(std::move(newsCall));
    // Any failed request gives the error row; a reply of the wrong shape ends the start-up.
    if (news.failed(kit::Failure::unreadable)) {
        stopLoading("notices");
        co_return;
    }
    using notice_feed::Print;
    const std::shared_ptr<NewsList> rows =
        news ? notice_feed::rowsOf(*news, Print::eachNotice) : notice_feed::errorList();
    if (firstType.isNewest()) ctx.dispatch(WinTabsActionCreator::initMessagePage(rows));

    const auto profile = co_await ctx.whileOpen(std::move(profileCall));
    if (profile.failed(kit::Failure::unreadable)) {
        stopLoading("profile");
        co_return;
    }
    ctx.dispatch(WinTabsActionCreator::initMinePage(
        profile ? std::make_shared<const UserInfo>(models::need(profile->user, "user"))
                : UserInfo::getInstance()));

    const auto version = co_await std::move(versionCall);
    const platform::PackageInfo installed = co_await ctx.whileOpen(platform::versionService().packageInfo());
    if (version.failed(kit::Failure::unreadable)) {
        stopLoading("version");
        co_return;
    }
    if (!version) co_return;
    const bool published = version->data && version->data->windName == installed.version;
    ctx.dispatch(WinTabsActionCreator::haveRelease(!published));
    if (!published) ctx.open("update_index_page");
}

}  // namespace

QCoro::Task<> _init(fw::Action, fw::EffectContext<WinTabsState> ctx) {
    const ui::NewestMark firstType = ctx.newestMark(notice_feed::kRequests);
    const kit::StoredUser stored = co_await ctx.whileOpen(kit::readStoredUser());
    if (!stored.user) {
        if (stored.unreadable) {
            // A record that cannot be read is no record: it is dropped and the user signs in again.
            qCInfo(lcShell) << "the stored user record cannot be read; it is removed";
            co_await ctx.whileOpen(kit::removeStoredUser());
        }
        ctx.replaceWith("login_page");
        co_return;
    }

    const UserInfo& saved = *stored.user;
    UserInfo record = saved;
    try {
        kit::publishUser(saved);
        if (!saved.expiresIn) {
            // No expiry to hold it against: the stored token is used as it is, without a refresh.
            qCInfo(lcShell) << "the stored user record has no expiry; its token is used without a refresh";
        } else {
            if (platform::clock().epochMs() >= *saved.expiresIn) {
                ctx.replaceWith("login_page");
                co_return;
            }
            const auto refreshed = co_await ctx.whileOpen(kit::fetch<user_replies::Refresh>(
                VudoZavServices::refresh(kit::tokenOf(&saved)), kit::Code::must200));
            // A refused refresh signs the user out; a reply of the wrong shape leaves the stored record.
            if (!refreshed && !refreshed.failed(kit::Failure::unreadable)) {
                ctx.replaceWith("login_page");
                co_return;
            }
            if (refreshed) {
                const std::string token = models::need(refreshed->accessToken, "access_token");
                // From here on the record is the one stored now.
                record = co_await kit::renewStoredUser(ctx, saved, token);
                ctx.dispatch(WinTabsActionCreator::updateUserinfo(token));
            }
        }
    } catch (const std::exception&) {
        qCWarning(lcShell).noquote() << "signing in from the stored record failed:"
                                     << kit::errorText(std::current_exception());
    }

    try {
        co_await _loadAfterSignIn(record, firstType, ctx);
    } catch (const std::exception&) {
        qCWarning(lcShell).noquote() << "loading the shell failed:"
                                     << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<WinTabsState> ctx) {
    const std::optional<std::shared_ptr<NewsList>> rows = co_await notice_feed::reload(
        ctx, QString::fromStdString(ctx.state()->token), WinTabsActionCreator::onUpdateMessage.payload(action));
    if (rows) ctx.dispatch(WinTabsActionCreator::updateMessage(*rows));
}

fw::EffectTable<WinTabsState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_init},
        {WinTabsActionCreator::onUpdateMessage, &_onUpdateMessage},
        {WinTabsAction::action, &fw::noEffect<WinTabsState>},
    };
}

}  // namespace wintabs
