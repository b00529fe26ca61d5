// Loading the groups of a course level. The user may change levels faster than the service
// answers; requests are not serialised, but only the reply to the newest one is shown, so the
// groups always belong to the last choice. A reply that brings no groups, whatever the reason,
// empties the page: the level strip never names one level over another level's files.

#include "pages/somedownload/action.h"
#include "pages/somedownload/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/home/material_download.h"

#include <QLoggingCategory>

#include <string_view>

Q_LOGGING_CATEGORY(lcDownloads, "college.app.somedownload")

namespace somedownload_main {
namespace {

// Every failure, a reply of the wrong shape included, has the one text.
constexpr std::string_view kFailed = "网路或数据服务器异常";

// "加载中..." while one level request runs. Only the newest request's end hides it: an older
// reply must not cut short the newer request's overlay or the message it shows.
class LevelLoading {
  public:
    LevelLoading(ui::Overlay& overlay, std::shared_ptr<int> requests)
        : overlay_(overlay), requests_(std::move(requests)), serial_(++*requests_) {
        overlay_.showLoading("加载中...");
    }
    LevelLoading(const LevelLoading&) = delete;
    LevelLoading& operator=(const LevelLoading&) = delete;
    ~LevelLoading() { hide(); }

    bool isNewest() const { return *requests_ == serial_; }
    void hide() {
        if (!shown_) return;
        shown_ = false;
        if (isNewest()) overlay_.dismiss();
    }

  private:
    ui::Overlay& overlay_;
    std::shared_ptr<int> requests_;
    int serial_;
    bool shown_ = true;
};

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
    LevelLoading loading(ctx.context().overlay(), ctx.state()->levelRequests);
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
        ctx.showError(kFailed);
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
