// The version check. The published Windows version ("windName") is compared with the installed
// one, as the shell's start-up compares it, so that the page never calls the release that start-up
// has just announced the latest one.

#include "pages/update/action.h"
#include "pages/update/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/utilites/dialogs.h"
#include "models/home/app_update.h"
#include "utils/browser.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcUpdate, "college.app.update")

namespace update_index {
namespace {

// Exact equality of texts: a version of another JSON type, or none, is another version.
bool isInstalled(const app_update::WindowsRelease& release, const platform::PackageInfo& installed) {
    return release.windName && release.windName->is_string() &&
           release.windName->get_ref<const std::string&>() == installed.version;
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<UpdateIndexState> ctx) {
    try {
        const platform::PackageInfo info = co_await ctx.whileOpen(platform::versionService().packageInfo());
        ctx.dispatch(UpdateIndexActionCreator::packageInfo(info));
    } catch (const std::exception&) {
        qCWarning(lcUpdate).noquote()
            << "the installed version is not known:" << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onCheckUpdate(fw::Action, fw::EffectContext<UpdateIndexState> ctx) {
    const auto reply = co_await ctx.whileOpen(kit::fetch<app_update::WindowsUpdate>(
        VudoZavServices::versionUpdate(kit::tokenOf(ctx.state()->userInfo))));
    if (!reply) {
        // An unreadable reply has been printed by the fetch itself.
        if (reply.failed(kit::Failure::notAnObject))
            qCWarning(lcUpdate) << "the version reply is not an object";
        co_return;
    }
    try {
        const app_update::WindowsRelease& release = models::need(reply->data, "data");
        ctx.dispatch(UpdateIndexActionCreator::checkUpdate(release.winLink));
        if (isInstalled(release, ctx.state()->packageInfo)) {
            ctx.context().overlay().showSuccess("已是最新版本");
            co_return;
        }
        const std::string answer =
            co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), "确定要更新吗？"));
        if (answer == "yes") ctx.dispatch(UpdateIndexActionCreator::onUpdateDown());
    } catch (const std::exception&) {
        qCWarning(lcUpdate).noquote()
            << "the version reply cannot be read:" << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onUpdateDown(fw::Action, fw::EffectContext<UpdateIndexState> ctx) {
    co_await app::openInBrowser(ctx.state()->winLink.value_or(std::string()));
}

fw::EffectTable<UpdateIndexState> buildEffect() {
    return {
        {UpdateIndexAction::action, &fw::noEffect<UpdateIndexState>},
        {UpdateIndexActionCreator::onCheckUpdate, &_onCheckUpdate},
        {UpdateIndexActionCreator::onUpdateDown, &_onUpdateDown},
        {fw::Lifecycle::initState, &_onInit},
        {fw::Lifecycle::dispose, &fw::noEffect<UpdateIndexState>},
    };
}

}  // namespace update_index
