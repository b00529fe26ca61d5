// The chosen courses: loaded on opening and after every withdrawal. A withdrawal is asked for
// first and sends the id of the choice record.

#include "pages/elective/diselective/action.h"
#include "pages/elective/diselective/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/electives/course_lists.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "common/kit/load_failures.h"
#include "common/utilites/dialogs.h"
#include "models/business/elective_course.h"
#include "ui/core/pending.h"

#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcDiselective, "college.app.elective.diselective")

namespace diselective {

namespace {

// Shown whatever made the request fail; the cause goes to the console.
constexpr kit::FailureTexts kDeleteFailed = kit::callFailures("請註冊正式賬戶...").with(kit::Failure::code, "删除失败");

DiselectiveList rowsOf(const elective_courses::Reply& reply) {
    // A missing level throws, so an answer without the list is not mistaken for a student who has
    // chosen nothing; a present but empty list gives no rows.
    const auto& chosen = models::need(models::need(reply.data, "data").hasCurricula, "data.has_curricula");
    DiselectiveList rows;
    rows.reserve(chosen.size());
    for (const auto& element : chosen) {
        const auto& choice = models::need(element, "data.has_curricula[]");
        const auto& content = models::need(choice.courseData, "data.has_curricula[].course_data");
        auto row = std::make_shared<DiselectiveItemState>();
        // The choice's own id is kept as text, for example 31 as "31". An absent id becomes an
        // empty string, which the row view takes as a sign to leave out the delete icon.
        row->id = choice.id ? std::to_string(*choice.id) : std::string();
        // The course's details come from the nested course_data, while the id above belongs to the
        // choice record. Absent details become empty text and do not reject the row.
        row->title = content.title.value_or("");
        row->sn = content.sn.value_or("");
        row->teacher = content.teacher.value_or("");
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<DiselectiveState> ctx) {
    // The conversion is passed in as rowsOf, so the shared loader fetches and this page decides
    // what a row is.
    std::optional<DiselectiveList> rows = co_await elective_courses::load(
        ctx, kit::tokenOf(ctx.state()->userInfo), &rowsOf, lcDiselective(), "the chosen courses");
    // Without a result nothing is dispatched, and the rows already on the page stay as they are.
    if (rows) ctx.dispatch(DiselectiveActionCreator::init(std::move(*rows)));
}

QCoro::Task<> _onDelete(fw::Action action, fw::EffectContext<DiselectiveState> ctx) {
    // Copied out of the action before the first wait, because the id is needed again after the
    // dialog has been answered.
    const std::string id = DiselectiveActionCreator::onDelete.payload(action);
    const std::string answer =
        co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), "确定要删除吗？"));
    // The request goes out on "yes" alone; any other answer ends here before the loading notice
    // appears.
    if (answer != "yes") co_return;
    ui::LoadingScope deleting = ctx.showLoading("删除中...");
    const auto reply = co_await ctx.whileOpen(
        kit::fetch<kit::Body>(VudoZavServices::deleteElectivecourse(kit::tokenOf(ctx.state()->userInfo),
                                                                    QString::fromStdString(id)),
                              kit::Code::must200));
    deleting.hide();
    if (!reply) {
        // For these two kinds of failure the status and message are logged, since the text shown
        // to the student does not carry them.
        if (reply.failed(kit::Failure::noReply) || reply.failed(kit::Failure::refused)) {
            qCWarning(lcDiselective).noquote() << "the withdrawal failed with status" << reply.result().code
                                               << "-" << reply.result().message();
        }
        // The failure kind picks the text: Failure::code has its own entry, set by with() above.
        ctx.showError(kDeleteFailed[reply.failure()]);
        co_return;
    }
    // Awaited before the reload is dispatched, so the confirmation comes first and the list is
    // fetched after it.
    co_await kit::showInfoUntilShown(ctx, "删除成功");
    ctx.dispatch(DiselectiveActionCreator::onReload());
}

// Opening and onReload run the same loader, so after a withdrawal the rows come from the service
// again and none is removed locally.
fw::EffectTable<DiselectiveState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {DiselectiveActionCreator::action, &fw::noEffect<DiselectiveState>},
        {DiselectiveActionCreator::onDelete, &_onDelete},
        {DiselectiveActionCreator::onReload, &_onInit},
    };
}

}  // namespace diselective
