// The handouts of a unit, read once when the page opens, in the answer's order.

#include "pages/lesson/downresource/action.h"
#include "pages/lesson/downresource/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/business/jingwen_download.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcLessonResources, "college.app.lesson.downresource")

namespace lesson_downresource {

namespace {

constexpr const char* kRequestFailed = "数据请求失败了...";
constexpr const char* kUnreadable = "数据解析异常";

// The body's "code" is not tested.
constexpr kit::FailureTexts kLoadFailed{
    .noReply = kRequestFailed, .refused = kRequestFailed, .notAnObject = kUnreadable, .unreadable = kUnreadable};

struct UnitData : models::Record<UnitData> {
    models::Rec<jingwen_download::JingwenDownload> studentcurricula;
    static constexpr auto fields() { return std::tuple{models::field("studentcurricula", &UnitData::studentcurricula)}; }
    bool operator==(const UnitData&) const = default;
};

struct UnitReply : models::Record<UnitReply> {
    models::Rec<UnitData> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &UnitReply::data)}; }
    bool operator==(const UnitReply&) const = default;
};

ResourceList rowsOf(const UnitReply& reply, const std::string& base) {
    const auto& unit = models::need(models::need(reply.data, "data").studentcurricula, "data.studentcurricula");
    const auto& content = models::need(models::need(unit.course, "studentcurricula.course").coursedata,
                                       "studentcurricula.course.coursedata");
    ResourceList rows;
    for (const jingwen_download::Resources& resource : kit::listOf(content.resources)) {
        auto row = std::make_shared<ResourceItemState>();
        row->title = "第" + std::to_string(models::need(resource.ep, "resources.ep")) + "集" + resource.type.value_or("");
        // A handout without an address of its own gets no "下载".
        if (resource.attr && !resource.attr->empty()) row->url = base + *resource.attr;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<DownResourceState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const std::shared_ptr<DownResourceState> state = ctx.state();
    const kit::Outcome<UnitReply> reply = co_await ctx.whileOpen(kit::fetch<UnitReply>(
        VudoZavServices::lessonDownGet(kit::tokenOf(state->userInfo), static_cast<int>(state->curriculasId))));
    loading.hide();
    if (!reply) {
        ctx.showError(kLoadFailed[reply.failure()]);
        co_return;
    }
    try {
        ctx.dispatch(DownResourceActionCreator::onInit(rowsOf(*reply, ctx.state()->attr)));
    } catch (const models::JsonTypeError&) {
        qCWarning(lcLessonResources).noquote()
            << "the handouts cannot be shown:" << kit::errorText(std::current_exception());
        ctx.showError(kUnreadable);
    }
}

fw::EffectTable<DownResourceState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {DownResourceActionCreator::action, &fw::noEffect<DownResourceState>},
    };
}

}  // namespace lesson_downresource
