// The completed episodes: loaded once, saved whole. The save always sends every checked row, so
// an unchecked row leaves the service's list too.

#include "pages/lesson/done/action.h"
#include "pages/lesson/done/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/business/student_curricula.h"
#include "pages/lesson/index/cards.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcLessonDone, "college.app.lesson.done")

namespace lesson_done {

namespace {

constexpr const char* kLoading = "加载中...";
constexpr const char* kSaving = "提交中...";
constexpr const char* kRequestFailed = "数据请求失败了...";
constexpr const char* kUnreadable = "数据解析异常";
constexpr const char* kSaveRefused = "提交失败";

// Loading tests no "code".
constexpr kit::FailureTexts kLoadFailed{
    .noReply = kRequestFailed, .refused = kRequestFailed, .notAnObject = kUnreadable, .unreadable = kUnreadable};
constexpr kit::FailureTexts kSaveFailed{.noReply = kRequestFailed,
                                        .refused = kRequestFailed,
                                        .notAnObject = kUnreadable,
                                        .unreadable = kUnreadable,
                                        .code = kSaveRefused};

struct UnitData : models::Record<UnitData> {
    models::Rec<student_curricula::StudentCurricula> studentcurricula;
    static constexpr auto fields() { return std::tuple{models::field("studentcurricula", &UnitData::studentcurricula)}; }
    bool operator==(const UnitData&) const = default;
};

struct UnitReply : models::Record<UnitReply> {
    models::Rec<UnitData> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &UnitReply::data)}; }
    bool operator==(const UnitReply&) const = default;
};

DoneInit rowsOf(const UnitReply& reply) {
    const auto& unit = models::need(models::need(reply.data, "data").studentcurricula, "data.studentcurricula");
    const auto& content = models::need(models::need(unit.course, "studentcurricula.course").coursedata,
                                       "studentcurricula.course.coursedata");
    const auto done = lesson_index::doneListOf(unit.doneEp);
    DoneInit init{.courceData = unit.courseDataId};
    for (const auto& medium : kit::listOf(content.getMedias)) {
        auto row = std::make_shared<DoneItemState>();
        row->id = models::need(medium.id, "get_medias.id");
        row->ep = models::need(medium.ep, "get_medias.ep");
        row->title = "第" + std::to_string(row->ep) + "集";
        const std::string key =
            std::to_string(models::need(medium.courseData, "get_medias.course_data")) + "_" + std::to_string(row->ep);
        row->checked = done && std::find(done->begin(), done->end(), key) != done->end();
        init.list.push_back(std::move(row));
    }
    return init;
}

// Closes the page once the success message has been shown.
void closeWhenShown(const fw::EffectContext<LessonDoneState>& ctx) {
    ctx.context().overlay().showInfo("提交成功", [ctx] {
        if (ctx.alive()) ctx.context().navigator().pop();
    });
}

}  // namespace

std::vector<std::string> doneKeysOf(const DoneList& rows, std::int64_t courceData) {
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        if (row && row->checked) keys.push_back(std::to_string(courceData) + "_" + std::to_string(row->ep));
    }
    return keys;
}

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<LessonDoneState> ctx) {
    ui::LoadingScope loading = ctx.showLoading(kLoading);
    const std::shared_ptr<LessonDoneState> state = ctx.state();
    const kit::Outcome<UnitReply> reply = co_await ctx.whileOpen(kit::fetch<UnitReply>(
        VudoZavServices::getLessonDone(kit::tokenOf(state->userInfo), static_cast<int>(state->curriculasId))));
    loading.hide();
    if (!reply) {
        ctx.showError(kLoadFailed[reply.failure()]);
        co_return;
    }
    try {
        ctx.dispatch(LessonDoneActionCreator::onInit(rowsOf(*reply)));
    } catch (const models::JsonTypeError&) {
        qCWarning(lcLessonDone).noquote() << "the episodes cannot be shown:" << kit::errorText(std::current_exception());
        ctx.showError(kUnreadable);
    }
}

QCoro::Task<> _onDone(fw::Action, fw::EffectContext<LessonDoneState> ctx) {
    const std::shared_ptr<LessonDoneState> state = ctx.state();
    if (!state->list) co_return;  // nothing loaded, nothing to save
    // Without the unit's content id every key would be "_<ep>"; the service must not store those.
    if (!state->courceData) {
        qCWarning(lcLessonDone) << "the unit has no course content id; nothing is saved";
        ctx.showError(kSaveRefused);
        co_return;
    }
    const fw::InFlight running = ctx.inFlight("save");
    if (!running) co_return;
    ui::LoadingScope saving = ctx.showLoading(kSaving);
    const kit::Body body = {{"custom_done_ep", doneKeysOf(*state->list, *state->courceData)}};
    const kit::Outcome<kit::Body> reply = co_await ctx.whileOpen(kit::fetch<kit::Body>(
        VudoZavServices::lessonDone(kit::tokenOf(state->userInfo), static_cast<int>(state->curriculasId), body),
        kit::Code::must200));
    saving.hide();
    if (!reply) {
        ctx.showError(kSaveFailed[reply.failure()]);
        co_return;
    }
    closeWhenShown(ctx);
}

fw::EffectTable<LessonDoneState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {LessonDoneActionCreator::action, &fw::noEffect<LessonDoneState>},
        {LessonDoneActionCreator::onDone, &_onDone},
    };
}

}  // namespace lesson_done
