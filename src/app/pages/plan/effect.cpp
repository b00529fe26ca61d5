// The calendar is read once, without the user's token.

#include "pages/plan/action.h"
#include "pages/plan/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "models/business/plan_calendar.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcPlan, "college.app.plan")

namespace plan {

namespace {

// Turns the parsed entries into card states, keeping their order. Missing fields are tolerated and
// become "" or 0, but a null entry is not.
PlanList rowsOf(const std::vector<std::optional<plan_calendar::Entry>>& entries) {
    PlanList rows;
    rows.reserve(entries.size());
    for (const auto& element : entries) {
        // Throws for a null entry, which abandons the whole list: with three entries and the
        // second null, no card is shown, not even the first.
        const auto& entry = models::need(element, "data.calendar[]");
        auto row = std::make_shared<PlanItemState>();
        row->list = entry.list.value_or("");
        row->month = entry.month.value_or("");
        row->year = entry.year.value_or("");
        row->id = entry.id.value_or(0);
        row->date = entry.date.value_or("");
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// Loads the calendar and dispatches the rows in one action, once they have all been built, so the
// page never receives half a list.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<PlanState> ctx) {
    const auto reply = co_await kit::load<plan_calendar::CalendarReply>(ctx, "加载中...", VudoZavServices::planList(),
                                                                       kit::kListLoadFailed);
    // Nothing more to do here: kit::load was given the failure text along with the request.
    if (!reply) co_return;
    try {
        // A reply without "data" is an error and throws, unlike a missing calendar inside it.
        const auto& calendar = models::need(reply->data, "data").calendar;
        if (!calendar) co_return;  // no calendar: no cards and no message
        ctx.dispatch(PlanActionCreator::onInitList(rowsOf(*calendar)));
    } catch (const models::JsonTypeError&) {
        qCWarning(lcPlan).noquote() << "the calendar cannot be shown:"
                                    << kit::errorText(std::current_exception());
        ctx.showError(kit::kUnreadable);
    }
}

// Tied to the initState lifecycle, so loading needs no action from the view.
fw::EffectTable<PlanState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {PlanActionCreator::action, &fw::noEffect<PlanState>},
    };
}

}  // namespace plan
