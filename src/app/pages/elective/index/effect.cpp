// The courses open for choice: loaded on opening and after every successful save; the save sends
// the ids of every ticked row, also when none is ticked.

#include "pages/elective/index/action.h"
#include "pages/elective/index/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/electives/course_lists.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "models/business/elective_course.h"
#include "ui/core/pending.h"

#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcElective, "college.app.elective")

namespace elective {

namespace {

// The texts of kListLoadFailed with the one for Failure::code replaced, so that this case speaks
// of the submission and not of loading.
constexpr kit::FailureTexts kSaveFailed = kit::kListLoadFailed.with(kit::Failure::code, "提交失败");

// An id of 42 becomes "42"; an absent one becomes empty text, not "0".
std::string idText(const models::Int& id) {
    return id ? std::to_string(*id) : std::string();
}

// Builds one row per offered course, in the order of the reply. The containers and each course's
// data go through models::need with their path in the reply, while a missing title, number or
// teacher just becomes empty text.
ElectiveList rowsOf(const elective_courses::Reply& reply) {
    const auto& offered = models::need(models::need(reply.data, "data").curricula, "data.curricula");
    ElectiveList rows;
    rows.reserve(offered.size());
    for (const auto& element : offered) {
        const auto& course = models::need(element, "data.curricula[]");
        const auto& content = models::need(course.courseData, "data.curricula[].course_data");
        auto row = std::make_shared<ElectiveItemState>();
        row->id = idText(course.id);
        row->compulsory = course.compulsory;
        row->title = content.title.value_or("");
        row->sn = content.sn.value_or("");
        row->teacher = content.teacher.value_or("");
        // An absent value does not compare equal to 1, so such a course is labelled "选修" like any
        // value other than 1.
        row->compulsoryLabel = course.compulsory == 1 ? "必修" : "选修";
        row->remark = course.remark;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// Null rows are skipped. With rows 7 and 9 ticked and 8 not, the result is {"7", "9"}.
std::vector<std::string> tickedIds(const ElectiveList& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) {
        if (row && row->checked) ids.push_back(row->id);
    }
    return ids;
}

// Runs for both initState and onReload. The rows are built anew with checked at false, so a reload
// after a save also clears the ticks.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<ElectiveState> ctx) {
    std::optional<ElectiveList> rows = co_await elective_courses::load(
        ctx, kit::tokenOf(ctx.state()->userInfo), &rowsOf, lcElective(), "the courses");
    // Without rows nothing is dispatched and the list on screen stays as it was.
    if (rows) ctx.dispatch(ElectiveActionCreator::onInit(std::move(*rows)));
}

QCoro::Task<> _onDone(fw::Action, fw::EffectContext<ElectiveState> ctx) {
    // Kept as a local so that it lives until the coroutine ends, the success message included; a
    // run that finds it false leaves without sending.
    const fw::InFlight running = ctx.inFlight("save");
    if (!running) co_return;
    const std::shared_ptr<ElectiveState> state = ctx.state();
    // The ids are gathered before the request is awaited. A list that was never loaded is sent as
    // an empty "course" array.
    const kit::Body body = {{"course", state->list ? tickedIds(*state->list) : std::vector<std::string>()}};
    const auto saved = co_await kit::load<kit::Body>(
        ctx, "提交中...", VudoZavServices::submitElectivecourse(kit::tokenOf(state->userInfo), body), kSaveFailed,
        kit::Code::must200);
    // A failed save stops before the reload, so the ticks remain for another try.
    if (!saved) co_return;
    // The list is loaded again once the message has been shown.
    co_await kit::showInfoUntilShown(ctx, "提交成功");
    ctx.dispatch(ElectiveActionCreator::onReload());
}

fw::EffectTable<ElectiveState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {ElectiveActionCreator::action, &fw::noEffect<ElectiveState>},
        {ElectiveActionCreator::done, &_onDone},
        {ElectiveActionCreator::onReload, &_onInit},
    };
}

}  // namespace elective
