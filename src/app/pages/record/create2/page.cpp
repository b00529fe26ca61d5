// The flat checklist: listed once the book's latest record is of an earlier day (a book without a
// record lists nothing); each save sends the ticked ids as "custom_done_ep" and leaves the page open.

#include "pages/record/create2/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/merit/item_key.h"
#include "common/merit/last_record_day.h"
#include "models/business/merit_replies.h"
#include "pages/record/create2_adapter/adapter.h"
#include "pages/record/record_calls.h"
#include "utils/day_text.h"

#include "ui/core/ui.h"

#include <QLoggingCategory>

#include <exception>

// Warnings under this category are the only trace of a reply that loads but can't be turned into
// rows.
Q_LOGGING_CATEGORY(lcRecordCreate2, "college.app.record.create2")

namespace record_create2 {

namespace {

using State = std::shared_ptr<Create2IndexState>;

constexpr kit::FailureTexts kSaveFailed = record_calls::saveFailures(record_calls::kRequestFailed);

// The key joins the book and item ids and decides which rows a toggle flips, while the bare id is
// what a save sends. `checked` keeps its default, so each row starts unticked.
std::shared_ptr<Create2ItemState> row(const models::Int& merit, std::int64_t id, std::string item) {
    auto state = std::make_shared<Create2ItemState>();
    state->key = merit_keys::itemKey(merit, id);
    state->id = id;
    state->item = std::move(item);
    return state;
}

// The copied vector holds the same row pointers, so no row is duplicated. From here on `items` is
// set, even if empty, and that is what lets _onDone send.
State _onLoaded(const State& state, const Create2Items& items) {
    auto next = state->clone();
    next->items = items;
    return next;
}

std::shared_ptr<Create2IndexState> initState(const ui::Args& args) {
    auto state = Create2IndexState().clone();
    state->id = kit::argumentOr<std::int64_t>(args, "id", 0);
    return state;
}

// The state isn't read: rows come through the service from the adapter wired in the constructor.
// The save button is live before the load too; _onDone drops such a tap.
ui::Element buildView(const Create2IndexState&, const fw::Dispatch& dispatch, fw::ViewService& service) {
    const auto save = [dispatch] { dispatch(Create2IndexActionCreator::onDone()); };
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("已完成课程"),
            .actions = {ui::TextButton({
                .key = "save",
                .child = ui::Icon(ui::icons::save, 28, ui::colors::white),
                .onPressed = save,
            })},
        }),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "doneItems"}),
    });
}

// Lends the list to the row adapter and takes it back. `computed` turns a missing list into an
// empty one, so `set` must not write while `items` is none: an empty list stored there would pass
// for a finished load and let a save go out.
class Creat2ItemConnector : public fw::Connector<Create2IndexState, Create2ApState> {
  public:
    Creat2ItemConnector()
        : Connector({
              .computed =
                  [](const Create2IndexState& s) {
                      auto sub = std::make_shared<Create2ApState>();
                      if (s.items) sub->list = *s.items;
                      return sub;
                  },
              .set =
                  [](Create2IndexState& s, const std::shared_ptr<Create2ApState>& sub) {
                      if (s.items) s.items = sub->list;
                  },
          }) {}
};

}  // namespace

// Check items 3 and 7 with own item 2 give rows 3, 7, 2. Null check items are skipped and a
// missing check text becomes "", but a missing id, or an own item without text, throws, so one bad
// entry costs the whole list.
Create2Items buildItems(const my_merit::MyMerit& reply) {
    const my_merit::Merit& book = models::need(reply.merit, "merit");
    Create2Items items;
    if (book.item) {
        for (const auto& item : *book.item) {
            if (item) items.push_back(row(item->merit, models::need(item->id, "merit.item.id"), item->item.value_or("")));
        }
    }
    if (reply.customMeritItems) {
        for (const models::Json& own : *reply.customMeritItems) {
            items.push_back(row(models::valueAt<models::Int>(own, "merit"),
                                models::need(models::valueAt<models::Int>(own, "id"), "custom_merit_items.id"),
                                models::need(models::valueAt<models::Text>(own, "item"), "custom_merit_items.item")));
        }
    }
    return items;
}

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<Create2IndexState> ctx) {
    const std::shared_ptr<Create2IndexState> state = ctx.state();
    const auto reply = co_await record_calls::loadBook(ctx, kit::tokenOf(state->userInfo), state->id,
                                                       record_calls::kLoadFailed);
    if (!reply) co_return;
    try {
        const my_merit::MyMerit& book = models::need(reply->data, "data");
        // Unlike the record form, the checklist has no day to stand in for a missing last record:
        // without one the load ends here, with nothing listed.
        const std::optional<std::string> last = merit_days::latestRecordDay(book);
        // The days are compared as text, so both must use one format. Returning without a dispatch
        // leaves `items` none, which also keeps _onDone from sending. The test for a missing day
        // comes first because it guards the dereference.
        if (!last || *last == todayText()) co_return;
        ctx.dispatch(Create2IndexActionCreator::onInit(buildItems(book)));
    } catch (const std::exception&) {
        qCWarning(lcRecordCreate2).noquote() << "the checklist cannot be built:"
                                             << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onDone(fw::Action, fw::EffectContext<Create2IndexState> ctx) {
    const std::shared_ptr<Create2IndexState> state = ctx.state();
    if (!state->items) co_return;
    // The guard is a named local so that it lives in the coroutine across the await; a second tap
    // during the request gets a false one and returns.
    const fw::InFlight running = ctx.inFlight("done");
    if (!running) co_return;
    std::vector<std::string> ids;
    for (const auto& item : *state->items) {
        // Ids go as strings in list order: 3 and 7 ticked with 5 between them unticked give "3",
        // "7". With no ticks the list is empty and is still sent.
        if (item->checked) ids.push_back(std::to_string(item->id));
    }
    VudoZavServices::Json body = {{"custom_done_ep", std::move(ids)}};
    const bool saved = co_await record_calls::save(
        ctx, VudoZavServices::meritSave(kit::tokenOf(state->userInfo), std::move(body)), kSaveFailed);
    // The checklist stays open under its message.
    if (saved) ctx.context().overlay().showInfo(record_calls::kSaved);
}

}  // namespace record_create2

// onInit has only a reducer and onDone only an effect, so a save leaves the rows and their ticks
// as they are.
Create2IndexPage::Create2IndexPage()
    : Page({
          .initState = &record_create2::initState,
          .effect = {{fw::Lifecycle::initState, &record_create2::_onInit},
                     {Create2IndexAction::action, &fw::noEffect<Create2IndexState>},
                     {Create2IndexActionCreator::onDone, &record_create2::_onDone}},
          .reducer = {{Create2IndexAction::action, &fw::clonedState<Create2IndexState>},
                      fw::on(Create2IndexActionCreator::onInit, &record_create2::_onLoaded)},
          .view = &record_create2::buildView,
          .dependencies = {.adapter = fw::connect(record_create2::Creat2ItemConnector(), Create2ApAdapter())},
          .typeName = "Create2IndexPage",
      }) {}
