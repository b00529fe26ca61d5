// Loading the groups of a course level. The user may change levels faster than the service
// answers; requests are not serialised, but only the reply to the newest one is shown, so the
// groups always belong to the last choice. A reply that brings no groups, whatever the reason,
// empties the page: the level strip never names one level over another level's files.

#include "pages/somedownload/action.h"
#include "pages/somedownload/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load_failures.h"
#include "models/home/material_download.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDownloads, "college.app.somedownload")

namespace somedownload_main {
namespace {

std::shared_ptr<SomeDownItemState> groupOf(const material_download::Group& group) {
    auto state = std::make_shared<SomeDownItemState>();
    state->name = group.name.value_or(std::string());
    state->links = group.links.value_or(std::vector<models::Json>());
    return state;
}

// The scripture texts first, then the teaching materials.
std::shared_ptr<const SomeDownGroups> groupsOf(const material_download::MaterialDownload& reply) {
    const auto& resource = models::need(models::need(reply.data, "data").resource, "data.resource");
    auto groups = std::make_shared<SomeDownGroups>();
    groups->push_back(groupOf(models::need(resource.jingben, "data.resource.jingben")));
    groups->push_back(groupOf(models::need(resource.jiaocai, "data.resource.jiaocai")));
    return groups;
}

QCoro::Task<> load(int course, bool first, fw::EffectContext<SomedownloadState> ctx) {
    // "加载中..." until the newest level request ends: an older reply must not cut short the newer
    // request's overlay or the message it shows.
    ui::NewestLoadingScope loading = ctx.showLoadingForNewest("level", "加载中...");
    const auto reply = co_await ctx.whileOpen(kit::fetch<material_download::MaterialDownload>(
        VudoZavServices::someDownList(kit::tokenOf(ctx.state()->userInfo), course)));
    if (!loading.isNewest()) co_return;
    loading.hide();

    std::shared_ptr<const SomeDownGroups> groups;
    try {
        if (reply) groups = groupsOf(*reply);
    } catch (const models::JsonTypeError&) {
        qCWarning(lcDownloads).noquote()
            << "the materials reply cannot be read:" << kit::errorText(std::current_exception());
    }
    if (!groups) {
        // Every failure, a reply of the wrong shape included, has the one text.
        ctx.showError(kit::kServiceFailed);
        groups = std::make_shared<SomeDownGroups>();
    }
    // Every new list starts at the top.
    ctx.state()->scrollController->jumpTo(0);
    ctx.dispatch(first ? SomedownloadActionCreator::init(groups)
                       : SomedownloadActionCreator::updateMessage(groups));
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<SomedownloadState> ctx) {
    co_await load(1, true, ctx);
}

QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<SomedownloadState> ctx) {
    co_await load(SomedownloadActionCreator::onUpdateMessage.payload(action), false, ctx);
}

fw::EffectTable<SomedownloadState> buildEffect() {
    return {
        {SomedownloadAction::action, &fw::noEffect<SomedownloadState>},
        {SomedownloadActionCreator::onUpdateMessage, &_onUpdateMessage},
        {fw::Lifecycle::initState, &_onInit},
    };
}

}  // namespace somedownload_main
