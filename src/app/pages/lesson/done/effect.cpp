// The completed episodes: loaded once, saved whole. The save always sends every checked row, so
// an unchecked row leaves the service's list too.

#include "pages/lesson/done/action.h"
#include "pages/lesson/done/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/lessons/done_episodes.h"
#include "common/lessons/unit_load.h"

#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcLessonDone, "college.app.lesson.done")

namespace lesson_done {

namespace {

// Shown when the service refuses the save, and also when the save is given up before any request
// because the content id is unknown.
constexpr const char* kSaveRefused = "提交失败";

// Loading tests no "code"; saving does.
constexpr kit::FailureTexts kSaveFailed = lessons::kUnitLoadFailed.with(kit::Failure::code, kSaveRefused);

// Turns the answer into rows, in the answer's order. A medium without id, episode number or
// content id makes `need` throw, so there is never a partial list. A missing unit content id is
// let through: the rows are shown, and the save handles the gap.
DoneInit rowsOf(const lessons::UnitReply& reply) {
    const auto& unit = lessons::unitOf(reply);
    const lessons::DoneEpisodes done(unit.doneEp);
    DoneInit init{.courceData = unit.courseDataId};
    for (const auto& medium : kit::listOf(lessons::contentOf(unit).getMedias)) {
        auto row = std::make_shared<DoneItemState>();
        row->id = models::need(medium.id, "get_medias.id");
        row->ep = models::need(medium.ep, "get_medias.ep");
        row->title = "第" + std::to_string(row->ep) + "集";
        // Looks up the medium's own content id joined with its episode number: with a "done_ep" of
        // "12_1;12_3", content 12 has episodes 1 and 3 checked and episode 2 not.
        row->checked = done.has(models::need(medium.courseData, "get_medias.course_data"), row->ep);
        init.list.push_back(std::move(row));
    }
    return init;
}

}  // namespace

std::vector<std::string> doneKeysOf(const DoneList& rows, std::int64_t courceData) {
    std::vector<std::string> keys;
    // For content id 12 with episodes 1 and 3 checked and 2 unchecked this gives "12_1", "12_3".
    // Null rows are skipped, and with nothing checked the result is empty.
    for (const auto& row : rows) {
        if (row && row->checked) keys.push_back(lessons::episodeKey(courceData, row->ep));
    }
    return keys;
}

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<LessonDoneState> ctx) {
    const std::shared_ptr<LessonDoneState> state = ctx.state();
    std::optional<DoneInit> init = co_await lessons::load(
        ctx, VudoZavServices::getLessonDone(kit::tokenOf(state->userInfo), static_cast<int>(state->curriculasId)),
        &rowsOf, lcLessonDone(), "the episodes");
    // After a failed load nothing is dispatched, so `list` stays none and the save button does
    // nothing.
    if (init) ctx.dispatch(LessonDoneActionCreator::onInit(std::move(*init)));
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
    // Held until the coroutine ends, so a second tap during a running save, or while its success
    // message is being awaited, sends nothing.
    const fw::InFlight running = ctx.inFlight("save");
    if (!running) co_return;
    // Both optionals were tested above. The body is built before the first await, so boxes toggled
    // while the request runs are not part of it.
    const kit::Body body = {{"custom_done_ep", doneKeysOf(*state->list, *state->courceData)}};
    const std::optional<kit::Body> saved = co_await kit::load<kit::Body>(
        ctx, "提交中...",
        VudoZavServices::lessonDone(kit::tokenOf(state->userInfo), static_cast<int>(state->curriculasId), body),
        kSaveFailed, kit::Code::must200);
    // A failed save skips the closing step; the page keeps its checks and the user can press save
    // again.
    if (!saved) co_return;
    co_await kit::closeWhenShown(ctx, "提交成功");
}

fw::EffectTable<LessonDoneState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {LessonDoneActionCreator::action, &fw::noEffect<LessonDoneState>},
        {LessonDoneActionCreator::onDone, &_onDone},
    };
}

}  // namespace lesson_done
