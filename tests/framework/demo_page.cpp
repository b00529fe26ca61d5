/*
 * Builds a small page for framework tests: a list of rows from an adapter and two badges, one
 * component connected in two ways. Dispatched actions run effects, which write to log(), and
 * reducers, which return a changed clone of the state. Connectors derive each child's state from
 * DemoState and write a child's change back into it. The view functions record what they drew, and
 * the dispatch functions they were given, in views(). Both stores are shared by the whole process,
 * so what one test leaves there is seen by the next unless it is cleared.
 */
#include "demo_page.h"

#include "demo_views.h"

#include <chrono>

namespace demo {

// Returned by mutable reference, so the caller can clear it as well as read it; entries stand in
// the order in which effects and reducers ran.
std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
}

Views& views() {
    static Views v;
    return v;
}

// Every title gets a Row of its own, even when titles repeat, so toggling replaces one row without
// touching another.
std::vector<std::shared_ptr<Row>> rows(std::initializer_list<const char*> titles) {
    std::vector<std::shared_ptr<Row>> list;
    for (const char* title : titles) {
        auto row = std::make_shared<Row>();
        row->title = title;
        list.push_back(row);
    }
    return list;
}

namespace {

using namespace std::chrono_literals;

// ---- rows ----

std::shared_ptr<Row> _toggle(const std::shared_ptr<Row>& row, const fw::Action& action) {
    // The payload names the rows to toggle, one letter each.
    if (action.payload<std::string>().find(row->title) == std::string::npos) return row;
    // With payload "ac", row b has already returned its own pointer, which marks it as unchanged,
    // while a and c go on to be copied. The old row is left as it was for whoever still holds it.
    auto next = row->clone();
    next->checked = !row->checked;
    return next;
}

// The context is taken by value, so it stays with the coroutine.
QCoro::Task<> _rowEffect(fw::Action, fw::EffectContext<Row> ctx) {
    log().push_back("row " + ctx.state()->title + " rowEffect");
    co_return;
}

ui::Element _rowView(const Row& row, const fw::Dispatch& dispatch, fw::ViewService&) {
    // This title makes a single row fail on demand. It throws before anything is recorded, so the
    // failed row leaves no trace in views().
    if (row.title == "boom") throw std::runtime_error("row view failed");
    // A checked row is recorded with a plus sign: "a" becomes "a+" after a toggle.
    views().rows.push_back(row.title + (row.checked ? "+" : ""));
    // Keyed by title, so of two rows with the same title only the one drawn last can be reached
    // through this map.
    views().rowDispatch[row.title] = dispatch;
    return ui::Empty();
}

// ---- badge ----

std::shared_ptr<BadgeState> _badgeBump(const std::shared_ptr<BadgeState>& state, const fw::Action&) {
    auto next = state->clone();
    next->count = state->count + 1;
    return next;
}

// Listens to the same action as the page's own _effectOnly; the name and count in the entry tell
// which of the two badges ran it.
QCoro::Task<> _badgeEffectOnly(fw::Action, fw::EffectContext<BadgeState> ctx) {
    log().push_back("badge effectOnly " + ctx.state()->name + "=" + std::to_string(ctx.state()->count));
    co_return;
}

// Serves both initState and dispose, so the event's name is read from the action. The cast is
// valid only because it is registered for lifecycle actions alone.
QCoro::Task<> _badgeLifecycle(fw::Action action, fw::EffectContext<BadgeState>) {
    log().push_back(std::string("badge ") +
                    std::string(fw::lifecycleName(action.type().as<fw::Lifecycle>())));
    co_return;
}

ui::Element _badgeView(const BadgeState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // Keyed by the state's name. One badge is always called "plain" and the other takes the page's
    // name, so a page named "plain" would make them share an entry.
    views().badges[state.name] = state.count;
    views().badgeDispatch[state.name] = dispatch;
    return ui::Empty();
}

// ---- page ----

std::shared_ptr<DemoState> _bump(const std::shared_ptr<DemoState>& state, const fw::Action&) {
    auto next = state->clone();
    next->count = state->count + 1;
    return next;
}

std::shared_ptr<DemoState> _rename(const std::shared_ptr<DemoState>& state, const fw::Action& action) {
    auto next = state->clone();
    // The payload must hold a string. The name also reaches the first badge through
    // BadgeConnector, and the name "throw" makes the page view fail at its next build.
    next->name = action.payload<std::string>();
    return next;
}

std::shared_ptr<DemoState> _reducerSeen(const std::shared_ptr<DemoState>& state, const fw::Action& action) {
    log().push_back("reducer " + std::to_string(action.type().value()));
    // Returns a new pointer with equal contents, unlike _toggle, which hands back the same pointer
    // when nothing changes.
    return state->clone();
}

std::shared_ptr<DemoState> _fromRow(const std::shared_ptr<DemoState>& state, const fw::Action&) {
    log().push_back("reducer tapped");
    auto next = state->clone();
    // Adds 10 where _bump adds 1, so the count alone shows which reducer ran.
    next->count = state->count + 10;
    return next;
}

QCoro::Task<> _effectOnly(fw::Action, fw::EffectContext<DemoState>) {
    log().push_back("page effectOnly");
    co_return;
}

QCoro::Task<> _effectAndReducer(fw::Action, fw::EffectContext<DemoState>) {
    log().push_back("page effectAndReducer");
    co_return;
}

QCoro::Task<> _tapped(fw::Action, fw::EffectContext<DemoState>) {
    log().push_back("page tapped");
    co_return;
}

QCoro::Task<> _throwing(fw::Action, fw::EffectContext<DemoState>) {
    // Suspends first, so the exception comes up later from the event loop and not inside the
    // dispatch that started the effect.
    co_await platform::clock().delay(10ms);
    throw std::runtime_error("effect failed on purpose");
}

QCoro::Task<> _waitThenBump(fw::Action, fw::EffectContext<DemoState> ctx) {
    co_await platform::clock().delay(100ms);
    // The page may have gone during the wait. The log notes whether it is alive, and the dispatch
    // below is made in either case, so a dispatch from an outlived context can be tested.
    log().push_back(std::string("waited alive=") + (ctx.alive() ? "yes" : "no"));
    ctx.dispatch(fw::Action(DemoAction::bump));
}

QCoro::Task<> _readAfterWait(fw::Action, fw::EffectContext<DemoState> ctx) {
    log().push_back("before count=" + std::to_string(ctx.state()->count));
    co_await platform::clock().delay(100ms);
    // Asks the context for the state again instead of keeping the one from before the wait, so a
    // bump made meanwhile can show up here.
    log().push_back("after count=" + std::to_string(ctx.state()->count));
}

QCoro::Task<> _lifecycle(fw::Action action, fw::EffectContext<DemoState> ctx) {
    log().push_back(std::string("page ") + std::string(fw::lifecycleName(action.type().as<fw::Lifecycle>())) +
                    " user=" + ctx.state()->user);
    co_return;
}

ui::Element _pageView(const DemoState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    // Thrown before anything is stored, so views() still describes the last build that succeeded.
    if (state.name == "throw") throw std::runtime_error("page view failed");
    views().page = "count=" + std::to_string(state.count) + " name=" + state.name;
    views().pageDispatch = dispatch;
    views().itemCount = service.itemCount();
    // Row views append to this list, so without the clear a rebuild would add its rows to those of
    // the build before.
    views().rows.clear();
    for (int i = 0; i < views().itemCount; ++i) service.buildItem(i);
    // The names must match the keys under `components` in DemoPage's dependencies.
    service.buildComponent("badge");
    service.buildComponent("plain");
    return ui::Empty();
}

}  // namespace

RowComponent::RowComponent()
    : Component({
          .effect = {{RowAction::rowEffect, &_rowEffect}},
          .reducer = {{RowAction::toggle, &_toggle}},
          .view = &_rowView,
          .typeName = "RowComponent",
      }) {}

// Every item of type "row" is drawn by a RowComponent; the items themselves come from the
// RowsState that RowsConnector derives.
RowsAdapter::RowsAdapter() : Adapter({.items = {{"row", RowComponent()}}}) {}

BadgeComponent::BadgeComponent()
    : Component({
          .effect = {{DemoAction::effectOnly, &_badgeEffectOnly},
                     {fw::Lifecycle::initState, &_badgeLifecycle},
                     {fw::Lifecycle::dispose, &_badgeLifecycle}},
          .reducer = {{BadgeAction::badgeBump, &_badgeBump}},
          .view = &_badgeView,
          .typeName = "BadgeComponent",
      }) {}

RowsConnector::RowsConnector()
    : Connector({
          .computed =
              [](const DemoState& s) {
                  // Counts each run of the derivation, so a test can tell whether a sub-state was
                  // computed again or reused.
                  ++computations;
                  auto sub = std::make_shared<RowsState>();
                  sub->list = s.rows;
                  return sub;
              },
          .set = [](DemoState& s, const std::shared_ptr<RowsState>& sub) { s.rows = sub->list; },
      }) {}

// Static and never reset here, so a test has to compare against an earlier reading or set them
// back itself.
int RowsConnector::computations = 0;
int BadgeConnector::computations = 0;
int PlainConnector::derivations = 0;

// Shows the page's own count as a badge: with count 4, a badgeBump on this badge gives 5, and
// `set` writes 5 back to the page's count. The fixed name is not written back.
PlainConnector::PlainConnector()
    : Connector({
          .get =
              [](const DemoState& s) {
                  ++derivations;
                  auto sub = std::make_shared<BadgeState>();
                  sub->count = s.count;
                  sub->name = "plain";
                  return sub;
              },
          .set = [](DemoState& s, const std::shared_ptr<BadgeState>& sub) { s.count = sub->count; },
      }) {}

// The factors list the name and badgeCount, exactly the two fields that `computed` reads. A field
// read there must be listed too, or a change to it alone would go unnoticed.
BadgeConnector::BadgeConnector()
    : Connector({
          .computed =
              [](const DemoState& s) {
                  ++computations;
                  auto sub = std::make_shared<BadgeState>();
                  sub->count = s.badgeCount;
                  sub->name = s.name;
                  return sub;
              },
          .factors =
              [](const DemoState& s) {
                  return fw::Factors{s.name, s.badgeCount};
              },
          .set = [](DemoState& s, const std::shared_ptr<BadgeState>& sub) { s.badgeCount = sub->count; },
      }) {}

// An argument that is missing or of another type is ignored and the state keeps its default. The
// count must arrive as a 64-bit integer and is narrowed to int.
std::shared_ptr<DemoState> initState(const ui::Args& args) {
    auto state = std::make_shared<DemoState>();
    if (const auto it = args.find("name"); it != args.end() && it->second.get<std::string>())
        state->name = *it->second.get<std::string>();
    if (const auto it = args.find("count"); it != args.end() && it->second.get<std::int64_t>())
        state->count = static_cast<int>(*it->second.get<std::int64_t>());
    state->rows = rows({"a", "b", "c"});
    return state;
}

// Some actions stand in both tables: effectAndReducer, tapped, initState and dispose run an effect
// and a reducer, while appear has only an effect. `tapped` is a row's action that RowComponent
// does not handle itself, so it is the page that answers it.
DemoPage::DemoPage()
    : Page({
          .initState = &initState,
          .effect = {{DemoAction::effectOnly, &_effectOnly},
                     {DemoAction::effectAndReducer, &_effectAndReducer},
                     {DemoAction::waitThenBump, &_waitThenBump},
                     {DemoAction::readAfterWait, &_readAfterWait},
                     {RowAction::tapped, &_tapped},
                     {DemoAction::throwing, &_throwing},
                     {fw::Lifecycle::initState, &_lifecycle},
                     {fw::Lifecycle::dispose, &_lifecycle},
                     {fw::Lifecycle::appear, &_lifecycle}},
          .reducer = {{DemoAction::bump, &_bump},
                      {DemoAction::rename, &_rename},
                      {DemoAction::effectAndReducer, &_reducerSeen},
                      {fw::Lifecycle::initState, &_reducerSeen},
                      {fw::Lifecycle::dispose, &_reducerSeen},
                      {RowAction::tapped, &_fromRow}},
          .view = &_pageView,
          .dependencies = {.adapter = fw::connect(RowsConnector(), RowsAdapter()),
                           .components = {{"badge", fw::connect(BadgeConnector(), BadgeComponent())},
                                          {"plain", fw::connect(PlainConnector(), BadgeComponent())}}},
          .typeName = "DemoPage",
      }) {}

}  // namespace demo
