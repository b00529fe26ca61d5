// The version check. The published Windows version ("windName") is compared with the installed
// one, as the shell's start-up compares it, so that the page never calls the release that start-up
// has just announced the latest one.

#include "pages/update/action.h"
#include "pages/update/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/utilites/dialogs.h"
#include "utils/browser.h"

#include <QLoggingCategory>

#include <exception>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcUpdate, "college.app.update")

namespace update_index {
namespace {

// The reply's "winLink": none when absent; anything but a text is a reply of the wrong shape.
std::optional<std::string> packageAddress(const kit::Body& data) {
    const auto found = data.find("winLink");
    if (found == data.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw std::runtime_error("\"data\".\"winLink\" is not a text");
    return found->get<std::string>();
}

// Exact equality of texts: a version of another JSON type, or none, is another version.
bool isInstalled(const kit::Body& data, const platform::PackageInfo& installed) {
    const auto found = data.find("windName");
    return found != data.end() && found->is_string() && found->get<std::string>() == installed.version;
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
    const auto reply = co_await ctx.whileOpen(
        kit::fetch<kit::Body>(VudoZavServices::versionUpdate(kit::tokenOf(ctx.state()->userInfo))));
    if (!reply) {
        if (reply.failed(kit::Failure::notAnObject))
            qCWarning(lcUpdate) << "the version reply is not an object";
        co_return;
    }
    try {
        const auto data = reply->find("data");
        if (data == reply->end() || !data->is_object())
            throw std::runtime_error("the reply has no \"data\" object");
        ctx.dispatch(UpdateIndexActionCreator::checkUpdate(packageAddress(*data)));
        if (isInstalled(*data, ctx.state()->packageInfo)) {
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
