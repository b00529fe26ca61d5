// Loading the groups of a course level. The user may change levels faster than the service
// answers; requests are not serialised, but only the reply to the newest one is shown (an older
// one neither cuts short the newer request's overlay nor shows its message). The strip and the
// list stay on one level: a failed call empties the list under the chosen level and says so; a
// reply of the wrong shape keeps the list and says nothing, and the strip goes back to the level
// the list still shows.

#include "pages/somedownload/action.h"
#include "pages/somedownload/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "models/home/material_download.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDownloads, "college.app.somedownload")

namespace somedownload_main {
namespace {

constexpr kit::FailureTexts kLevelFailed = kit::silentlyUnreadable(kit::kServiceFailed);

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
    const auto reply = co_await kit::fetchNewest<material_download::MaterialDownload>(
        ctx, "level", "加载中...",
        VudoZavServices::someDownList(kit::tokenOf(ctx.state()->userInfo), course));

    const std::shared_ptr<SomedownloadState> state = ctx.state();
    std::optional<SomeDownLevel> shown;
    if (reply) {
        try {
            shown = SomeDownLevel{course - 1, groupsOf(*reply)};
        } catch (const models::JsonTypeError&) {
            qCWarning(lcDownloads).noquote()
                << "the materials reply cannot be read:" << kit::errorText(std::current_exception());
        }
    } else if (const std::string_view failed = kLevelFailed[reply.failure()]; !failed.empty()) {
        // The chosen level's page is empty, and says why.
        ctx.showError(failed);
        shown = SomeDownLevel{course - 1, std::make_shared<SomeDownGroups>()};
    }
    if (!shown) {
        // The list keeps another level's groups: the strip names that level again.
        state->levelSelection->select(state->shownLevel);
        co_return;
    }
    // Every new list starts at the top.
    state->scrollController->jumpTo(0);
    ctx.dispatch(first ? SomedownloadActionCreator::init(*shown)
                       : SomedownloadActionCreator::updateMessage(*shown));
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
