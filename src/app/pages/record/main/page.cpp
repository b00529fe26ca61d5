// The evaluation table: loaded at start and again, as a whole, whenever a day was saved in the
// editor.

#include "pages/record/main/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "framework/handlers.h"
#include "models/business/merit_replies.h"
#include "pages/record/adapter/adapter.h"
#include "pages/record/record_calls.h"
#include "utils/day_text.h"
#include "utils/joined_text.h"

#include "ui/core/ui.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcRecordMain, "college.app.record.main")

namespace record_main {

namespace {

using State = std::shared_ptr<RecordMainState>;

// Puts a whole new set of rows in place of the old one; nothing is merged, so a reload also drops
// days the reply no longer has.
State _onLoaded(const State& state, const RecordRows& rows) {
    auto next = state->clone();
    next->rows = rows;
    return next;
}

// Without an "id" argument the book's id becomes 0, and the request is sent with that.
std::shared_ptr<RecordMainState> initState(const ui::Args& args) {
    auto state = std::make_shared<RecordMainState>();
    state->meritId = kit::argumentOr<std::int64_t>(args, "id", 0);
    return state;
}

ui::Element buidTitle() {
    std::vector<ui::Element> labels;
    // The labels follow the order of the cells in a row of the table: date, score, done, not done,
    // edit button.
    for (const char* label : {"      日期", "分数", "功", "过", "重新评估"})
        labels.push_back(ui::Expanded(ui::Center(ui::Text(label, {.weight = ui::FontWeight::bold}))));
    return ui::Container({.child = ui::Row(std::move(labels)), .height = 44, .color = 0xFFF2F2F2});
}

// The state is not read here: the rows reach the list through the adapter, which the service
// stands for. The item extent of 50 equals the height of a row's container, so the two must change
// together.
ui::Element buildView(const RecordMainState&, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("评量表")}),
        .body = ui::Column(
            {
                buidTitle(),
                ui::Expanded(ui::ListView(service.itemCount(), service.itemBuilder(),
                                          {.key = "evaluationRows", .itemExtent = 50})),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

// Derives the adapter's state from the page's. Only the vector of pointers is copied, so both
// states share the same row objects; before the first load the list stays as a new RecordState has
// it.
class RecordItemConnector : public fw::Connector<RecordMainState, RecordState> {
  public:
    RecordItemConnector()
        : Connector({.computed = [](const RecordMainState& s) {
              auto sub = std::make_shared<RecordState>();
              if (s.rows) sub->list = *s.rows;
              return sub;
          }}) {}
};

}  // namespace

// Empty pieces are skipped, so "3;7;" counts 2 and an empty list counts 0, however the split
// treats a trailing separator.
std::int64_t countIds(const std::string& joined) {
    const std::vector<std::string> pieces = app::piecesOf(joined);
    return std::ranges::count_if(pieces, [](const std::string& piece) { return !piece.empty(); });
}

// A missing score or id becomes 0, but a missing time or list throws, and then no rows come back
// at all, not even those already built.
RecordRows rowsOf(const merit_ration::MeritRation& ration) {
    RecordRows rows;
    for (const merit_ration::MeritGrades& day : kit::listOf(ration.meritGrades)) {
        auto row = std::make_shared<RecordItemState>();
        row->date = dayText(models::need(day.updatedAt, "meritGrades.updated_at"));
        row->grade = day.grade.value_or(0);
        row->yesParts = countIds(models::need(day.yes, "meritGrades.yes"));
        row->noParts = countIds(models::need(day.no, "meritGrades.no"));
        row->gradeId = day.id.value_or(0);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Serves both the first load and every reload. The token and the book's id come from the state as
// it was when the effect began.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<RecordMainState> ctx) {
    const std::shared_ptr<RecordMainState> state = ctx.state();
    const auto reply = co_await kit::load<merit_replies::RationReply>(
        ctx, "加载中...",
        VudoZavServices::getRecordMeritRation(kit::tokenOf(state->userInfo),
                                              static_cast<int>(state->meritId)),
        record_calls::kLoadFailed);
    // The failure has been dealt with inside the load; the rows stay as they were.
    if (!reply) co_return;
    // A reply can arrive intact and still lack a field the rows need. That is only logged, and the
    // table keeps what it showed before.
    try {
        ctx.dispatch(RecordMainActionCreator::onInit(rowsOf(models::need(reply->data, "data"))));
    } catch (const std::exception&) {
        qCWarning(lcRecordMain).noquote() << "the table cannot be shown:" << kit::errorText(std::current_exception());
    }
}

// Waits until the editor closes and then decides by its result. Only "mypop" starts a reload; any
// other result leaves the table alone.
QCoro::Task<> _onEdit(fw::Action action, fw::EffectContext<RecordMainState> ctx) {
    const ui::Args args{{"id", RecordMainActionCreator::onEdit.payload(action)}};
    const ui::Value result = co_await ctx.whileOpen(ctx.open("record_edit_page", args));
    if (result == ui::Value("mypop")) ctx.dispatch(RecordMainActionCreator::reload());
}

}  // namespace record_main

// Two actions with similar names part ways here: reload runs the effect that fetches, and onInit
// carries the fetched rows to the reducer. The new rows then pass through the connector to the
// adapter, which supplies the list.
RecordMainPage::RecordMainPage()
    : Page({
          .initState = &record_main::initState,
          .effect = {{fw::Lifecycle::initState, &record_main::_onInit},
                     {RecordMainActionCreator::reload, &record_main::_onInit},
                     {RecordMainAction::action, &fw::noEffect<RecordMainState>},
                     {RecordMainActionCreator::onEdit, &record_main::_onEdit}},
          .reducer = {{RecordMainAction::action, &fw::clonedState<RecordMainState>},
                      fw::on(RecordMainActionCreator::onInit, &record_main::_onLoaded)},
          .view = &record_main::buildView,
          .dependencies = {.adapter = fw::connect(record_main::RecordItemConnector(), RecordAdapter())},
          .typeName = "RecordMainPage",
      }) {}
