// The dispatch rules of a page: which effects and reducers an action reaches, from which part.

#include "demo_page.h"
#include "demo_views.h"
#include "fake_clock.h"
#include "fake_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using demo::DemoAction;
using demo::DemoState;
using demo::RowAction;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Opens pages on a fake clock and a fake screen, dispatches actions into them, and checks the
// global log, the recorded views and the state object that result. Most tests go through `open`,
// which leaves a page attached, built once and with a clean log, so what a test then sees comes
// from its own steps. A dispatch runs reducers at once and asks for a rebuild through a callback
// that just counts, so tests call `build` themselves before they read the views. States are
// compared as pointers, because a reducer that changes nothing must leave the very same object in
// place.
class PageTest : public ::testing::Test {
  protected:
    // The log, the views and the three counters are globals that outlive a test, so without this
    // reset an earlier test's entries and dispatch functions would show up in the next one.
    void SetUp() override {
        demo::log().clear();
        demo::views() = {};
        demo::BadgeConnector::computations = 0;
        demo::RowsConnector::computations = 0;
        demo::PlainConnector::derivations = 0;
    }

    // The order matters: attaching runs the start effects, and the first build fills
    // `demo::views()` with the dispatch functions that `from` hands out. The log and the rebuild
    // count are cleared last, so the start-up entries don't count as results of the test. Tests
    // about the start-up itself therefore call `buildPage` and `attach` directly.
    std::unique_ptr<fw::PageInstance> open(fw::AnyPage page, ui::Args args = {}) {
        auto instance = page.buildPage(args);
        // The callback captures the fixture, and the instance keeps using `context`. Both outlive
        // it, since instances are locals of a test body and end before the fixture does.
        instance->attach(context, [this] { ++rebuilds; });
        instance->build();
        demo::log().clear();
        rebuilds = 0;
        return instance;
    }
    std::unique_ptr<fw::PageInstance> open() { return open(fw::AnyPage(page)); }

    // The parts a test can dispatch from: the page, a slot component, a row.
    fw::Dispatch from(const std::string& origin) {
        // These functions are recorded while a view is built, so they belong to the page built
        // last. With two pages open, the result is the newer one's.
        if (origin == "page") return demo::views().pageDispatch;
        if (origin == "badge") return demo::views().badgeDispatch.at("");
        // Skips the four characters of "row ", so "row b" looks up the title "b". A title that was
        // never built makes `at` throw, which fails the test instead of dispatching into nothing.
        return demo::views().rowDispatch.at(origin.substr(4));  // "row b"
    }

    // Effects that wait go on when a test advances this clock, so no test depends on real time.
    testing_support::FakeClock clock;
    testing_support::FakeContext context;
    demo::DemoPage page;
    // Counts requests to rebuild, not builds: the callback never calls `build`.
    int rebuilds = 0;
};

// One row of the routing table: the part that dispatches, the action, the exact log in order, and
// the change of `count`. A non-zero change also stands for "a reducer ran", so an action that
// changes another field alone doesn't fit this table.
struct RouteCase {
    const char* name;
    const char* origin;
    fw::Action action;
    std::vector<std::string> log;
    int countChange;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it, a failing case would be shown as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchRoute : public PageTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(DispatchRoute, ReachesTheRightEffectsAndReducers) {
    const RouteCase& c = GetParam();
    auto instance = open();
    // Holding the old pointer keeps the old state alive, so its count can still be read after the
    // page has moved on to a new object.
    const auto before = instance->state<DemoState>();

    // The log is read straight afterwards with no clock advance, so a case can expect just what
    // effects write before their first wait.
    from(c.origin)(c.action);

    // Compares order as well as content, which is how the cases pin effects before reducers and
    // the page before its components.
    EXPECT_THAT(demo::log(), ElementsAreArray(c.log));
    EXPECT_EQ(instance->state<DemoState>()->count - before->count, c.countChange);
    // The state is replaced (and the view rebuilt) only when a reducer changed it.
    EXPECT_EQ(rebuilds, c.countChange != 0 ? 1 : 0);
    // Equal pointers are a stricter check than equal counts: a reducer that cloned the state
    // without changing it would fail here.
    if (c.countChange == 0) EXPECT_EQ(instance->state<DemoState>(), before);
}

// The two badge entries come from two slots with the same component, one joined by the computed
// connector and one by the plain one. `tapped` shows that an effect on another part doesn't stop
// the reducers: the page logs first, then the reducer adds 10. `OtherAction::bump` and
// `DemoAction::bump` are both 0, so that case fails if actions are matched by value without their
// type. The last argument makes the test names, which must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, DispatchRoute,
    ::testing::Values(
        // The dispatching part's own effect swallows the action, even when a reducer names it too.
        RouteCase{"OwnEffectSwallows", "page", fw::Action(DemoAction::effectOnly), {"page effectOnly"}, 0},
        RouteCase{"OwnEffectBeatsReducer",
                  "page",
                  fw::Action(DemoAction::effectAndReducer),
                  {"page effectAndReducer"},
                  0},
        RouteCase{
            "ComponentOwnEffect", "badge", fw::Action(DemoAction::effectOnly), {"badge effectOnly =0"}, 0},
        RouteCase{"RowOwnEffect", "row b", fw::Action(RowAction::rowEffect), {"row b rowEffect"}, 0},
        // Not handled by the dispatching part: every other part's effects, then the reducers.
        RouteCase{"RowReachesPageEffectThenReducer",
                  "row b",
                  fw::Action(RowAction::tapped),
                  {"page tapped", "reducer tapped"},
                  10},
        RouteCase{"ComponentReachesPageEffectThenReducer",
                  "badge",
                  fw::Action(RowAction::tapped),
                  {"page tapped", "reducer tapped"},
                  10},
        RouteCase{"RowReachesPageAndComponents",
                  "row b",
                  fw::Action(DemoAction::effectOnly),
                  {"page effectOnly", "badge effectOnly =0", "badge effectOnly plain=0"},
                  0},
        RouteCase{"PageReachesEveryRow",
                  "page",
                  fw::Action(RowAction::rowEffect),
                  {"row a rowEffect", "row b rowEffect", "row c rowEffect"},
                  0},
        RouteCase{"NoEffectGoesToReducer", "row a", fw::Action(DemoAction::bump), {}, 1},
        // Nobody names it: nothing changes.
        RouteCase{"UnknownAction", "page", fw::Action(DemoAction::none), {}, 0},
        RouteCase{"OtherEnumerationSameValue", "page", fw::Action(demo::OtherAction::bump), {}, 0},
        // Lifecycle events go no further than the dispatching part and never reach reducers.
        RouteCase{
            "LifecycleWithHandler", "page", fw::Action(fw::Lifecycle::dispose), {"page dispose user="}, 0},
        RouteCase{"LifecycleWithoutHandler", "row a", fw::Action(fw::Lifecycle::initState), {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageTest, LifecycleEventsReachEffectsOnly) {
    // Not `open`, because that would clear the log entries this test is about.
    auto instance = page.buildPage();
    EXPECT_THAT(demo::log(), IsEmpty()) << "nothing runs before the page is shown";
    instance->attach(context, [] {});
    instance->dispose();
    // The page comes before its components both at the start and at the end. Each badge event
    // appears twice, once per slot. Rows add nothing, as they have no handler for these events.
    EXPECT_THAT(demo::log(), ElementsAre("page initState user=", "badge initState", "badge initState",
                                         "page dispose user=", "badge dispose", "badge dispose"));
}

TEST_F(PageTest, AppearIsSentOnlyToPagesThatAskForIt) {
    auto quiet = open();
    quiet->appear();
    EXPECT_THAT(demo::log(), IsEmpty());

    // This page both names an effect for `appear` and sets `raisesAppear`. `DemoPage` above is
    // sent the same call and logs nothing.
    fw::Page<DemoState> watching(fw::PageConfig<DemoState>{
        .initState = &demo::initState,
        .effect = {{fw::Lifecycle::appear,
                    [](fw::Action, fw::EffectContext<DemoState>) -> QCoro::Task<> {
                        demo::log().push_back("appear");
                        co_return;
                    }}},
        .raisesAppear = true,
    });
    // The log is shared with `quiet`, which is still open, so the single entry below also shows
    // that one page's appearing doesn't reach the other.
    auto instance = open(fw::AnyPage(watching));
    instance->appear();
    EXPECT_THAT(demo::log(), ElementsAre("appear"));
}

TEST_F(PageTest, BackRequestsGoToThePageThatAnswersThem) {
    auto plain = open();
    // A page without a `handleBack` function passes the request on.
    EXPECT_EQ(plain->handleBack(), ui::Back::pass);

    fw::Page<DemoState> guarded(fw::PageConfig<DemoState>{
        .initState = &demo::initState,
        .reducer = {{DemoAction::bump,
                     [](const std::shared_ptr<DemoState>& s, const fw::Action&) {
                         // The reducer changes a clone, so the state that `handleBack` is reading
                         // at that moment keeps its old count.
                         auto next = s->clone();
                         ++next->count;
                         return next;
                     }}},
        .handleBack =
            [](const DemoState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
                service.context().overlay().showInfo("back");
                // Runs the reducer before the next line, yet `state` is still the object the
                // request began with. On the first request the page's count is already 1 while
                // `state.count` reads 0, so the answer is `taken`. On the second it reads 1 and
                // the answer is `leave`, with the page's count at 2.
                dispatch(fw::Action(DemoAction::bump));
                return state.count == 0 ? ui::Back::taken : ui::Back::leave;  // refuses the first request only
            },
    });
    auto instance = open(fw::AnyPage(guarded));
    EXPECT_EQ(instance->handleBack(), ui::Back::taken);
    EXPECT_EQ(instance->handleBack(), ui::Back::leave);
    EXPECT_EQ(instance->state<DemoState>()->count, 2);
    EXPECT_THAT(context.calls, ElementsAre("info back", "info back"));
    // After closing, the page's own function is no longer asked. It would have answered `leave`
    // here, since the count is 2.
    instance->dispose();
    EXPECT_EQ(instance->handleBack(), ui::Back::pass) << "a closed page answers nothing";
}

TEST_F(PageTest, ArgumentsReachTheFirstState) {
    // The arguments go through `initState`, and the view text checked below comes from the single
    // build in `open`.
    auto instance = open(fw::AnyPage(page), ui::Args{{"name", "lesson"}, {"count", 7}});
    EXPECT_EQ(instance->state<DemoState>()->name, "lesson");
    EXPECT_EQ(instance->state<DemoState>()->count, 7);
    EXPECT_EQ(demo::views().page, "count=7 name=lesson");
}

TEST_F(PageTest, ReducerConvention_StateIsReplacedNotChanged) {
    auto instance = open();
    // Keeps the old object so the test can see that the reducer left its name alone. Code that
    // holds a state across a dispatch relies on this.
    const auto before = instance->state<DemoState>();
    instance->dispatch(fw::Action(DemoAction::rename, std::string("new")));
    EXPECT_EQ(before->name, "");
    EXPECT_EQ(instance->state<DemoState>()->name, "new");
    EXPECT_EQ(rebuilds, 1);
}

// ---- list adapters ----

TEST_F(PageTest, AdapterClonesOnlyWhenARowChanged) {
    auto instance = open();
    const auto before = instance->state<DemoState>();

    // A row toggles when its title occurs in the payload: "xyz" names no row, "b" names one, and
    // "ac" names two in a single action.
    instance->dispatch(fw::Action(RowAction::toggle, std::string("xyz")));
    EXPECT_EQ(instance->state<DemoState>(), before) << "no row changed: the same state object";
    EXPECT_EQ(rebuilds, 0);

    instance->dispatch(fw::Action(RowAction::toggle, std::string("b")));
    const auto after = instance->state<DemoState>();
    ASSERT_NE(after, before);
    ASSERT_EQ(after->rows.size(), 3u);
    // Rows that didn't change are shared between the old and the new state. Just the toggled row
    // is a new object, so comparing row pointers tells which row changed.
    EXPECT_EQ(after->rows[0], before->rows[0]);
    EXPECT_NE(after->rows[1], before->rows[1]);
    EXPECT_TRUE(after->rows[1]->checked);
    EXPECT_EQ(after->rows[2], before->rows[2]);
    EXPECT_FALSE(before->rows[1]->checked) << "the old state keeps its rows";

    instance->build();
    // A checked row is shown with a "+" after its title.
    EXPECT_THAT(demo::views().rows, ElementsAre("a", "b+", "c"));

    // Several changed rows all land in the one clone.
    instance->dispatch(fw::Action(RowAction::toggle, std::string("ac")));
    instance->build();
    EXPECT_THAT(demo::views().rows, ElementsAre("a+", "b+", "c+"));
    // Row b wasn't named by "ac", so it is still the object made by the first toggle, even though
    // the rows on both sides of it were replaced.
    EXPECT_EQ(instance->state<DemoState>()->rows[1], after->rows[1]);
}

TEST_F(PageTest, RowEffectReadsItsRowAnew) {
    auto instance = open();
    demo::views().rowDispatch.at("c")(fw::Action(RowAction::rowEffect));
    EXPECT_THAT(demo::log(), ElementsAre("row c rowEffect"));
}

TEST_F(PageTest, AdapterOverThePageStateItself) {
    // The page state is the adapter state; its clone starts with an empty list.
    fw::Adapter<demo::ForgetfulRowsState> adapter({.items = {{"row", demo::RowComponent()}}});
    // `fw::self` makes the page state serve as the adapter's state, so a changed row is written
    // straight into a clone of the page state with no connector between them.
    fw::Page<demo::ForgetfulRowsState> listPage(fw::PageConfig<demo::ForgetfulRowsState>{
        .initState =
            [](const ui::Args&) {
                auto state = std::make_shared<demo::ForgetfulRowsState>();
                state->list = demo::rows({"a", "b"});
                return state;
            },
        .view = [](const demo::ForgetfulRowsState&, const fw::Dispatch&,
                   fw::ViewService& service) { return service.buildItem(0); },
        .dependencies = {.adapter = fw::self(adapter)},
    });
    auto instance = open(fw::AnyPage(listPage));
    const auto before = instance->state<demo::ForgetfulRowsState>();

    instance->dispatch(fw::Action(RowAction::toggle, std::string("xyz")));
    EXPECT_EQ(instance->state<demo::ForgetfulRowsState>(), before);

    // The changed row is written into the clone, whose list is empty: ignored, not out of range.
    instance->dispatch(fw::Action(RowAction::toggle, std::string("b")));
    // Row b sits at index 1, but the clone's list has size 0, so the write falls outside it and is
    // dropped. The page still takes the clone, because a row did change, and so it ends up with no
    // rows. The old state keeps both of its own.
    EXPECT_NE(instance->state<demo::ForgetfulRowsState>(), before);
    EXPECT_THAT(instance->state<demo::ForgetfulRowsState>()->list, IsEmpty());
    EXPECT_EQ(before->list.size(), 2u);
}

TEST(ListState, SetItemDataIgnoresIndicesOutsideTheList) {
    demo::RowsState state;
    state.list = demo::rows({"a"});
    const auto replacement = std::make_shared<demo::Row>();
    // With one row, 0 is the sole valid index. The three values cover a negative index, the index
    // equal to the size, and one well past the end.
    for (int index : {-1, 1, 5}) state.setItemData(index, replacement);
    ASSERT_EQ(state.list.size(), 1u);
    EXPECT_EQ(state.list[0]->title, "a");
    state.setItemData(0, replacement);
    // The list takes the given pointer itself, not a copy of the row. The write happens in place,
    // so whoever calls this must already be working on a clone.
    EXPECT_EQ(state.list[0], replacement);
}

// ---- connectors ----

TEST_F(PageTest, ComputedConnectorKeepsItsSubStateWhileFactorsAreEqual) {
    auto instance = open();
    // Opening the page has already computed the badge, so the checks below compare against this
    // count instead of assuming its value.
    const int computed = demo::BadgeConnector::computations;

    instance->dispatch(fw::Action(DemoAction::bump));  // count is not a factor of the badge
    instance->build();
    EXPECT_EQ(demo::BadgeConnector::computations, computed);

    instance->dispatch(fw::Action(DemoAction::rename, std::string("x")));
    instance->build();
    // `name` is a factor, so the badge is computed again, but just once for the dispatch and the
    // build together.
    EXPECT_EQ(demo::BadgeConnector::computations, computed + 1);
    EXPECT_EQ(demo::views().badges.count("x"), 1u);
}

TEST_F(PageTest, ComputedConnectorWithoutFactorsFollowsThePageStateObject) {
    auto instance = open();
    const int computed = demo::RowsConnector::computations;
    // Without factors, the page state object itself is the key. Building twice from the same
    // object reuses the rows.
    instance->build();
    EXPECT_EQ(demo::RowsConnector::computations, computed) << "same page state: the last sub-state";
    instance->dispatch(fw::Action(DemoAction::bump));
    instance->build();
    // `bump` doesn't touch the rows, yet it puts a new page state in place, and that alone makes
    // the connector compute again. Factors are what avoid this cost.
    EXPECT_EQ(demo::RowsConnector::computations, computed + 1);
}

TEST_F(PageTest, PlainConnectorDerivesAtEveryUse) {
    auto instance = open();
    const int derived = demo::PlainConnector::derivations;
    instance->build();
    instance->build();
    // One derivation for each of the two builds, although the page state was the same object both
    // times.
    EXPECT_EQ(demo::PlainConnector::derivations, derived + 2);
    EXPECT_EQ(demo::views().badges.at("plain"), 0);
}

TEST_F(PageTest, ComponentReducersWriteBackThroughTheirConnectors) {
    auto instance = open();
    const auto before = instance->state<DemoState>();
    // Sent from one badge, but the reducers of both badges receive it. Each changes its own
    // sub-state, and its connector writes the result to a different field of the page state, so
    // one action leaves both fields at 1.
    demo::views().badgeDispatch.at("")(fw::Action(demo::BadgeAction::badgeBump));

    const auto after = instance->state<DemoState>();
    ASSERT_NE(after, before);
    EXPECT_EQ(after->badgeCount, 1);  // the computed connector's set
    EXPECT_EQ(after->count, 1);       // the plain connector's set
    EXPECT_EQ(before->badgeCount, 0);
    EXPECT_EQ(before->count, 0);
    // The recorded views still show the old counts until the page is built again.
    instance->build();
    EXPECT_EQ(demo::views().badges.at(""), 1);
    EXPECT_EQ(demo::views().badges.at("plain"), 1);
}

// ---- effects, context and closing ----

TEST_F(PageTest, EffectContextReadsTheCurrentStateAfterAWait) {
    auto instance = open();
    // The effect logs the count, then waits, and stays suspended while the two bumps below run.
    instance->dispatch(fw::Action(DemoAction::readAfterWait));
    instance->dispatch(fw::Action(DemoAction::bump));
    instance->dispatch(fw::Action(DemoAction::bump));
    // Resumes the effect. It reads 2, so its context looks up the page's state at the time of
    // asking and doesn't keep the one the effect started with.
    clock.advance(100ms);
    EXPECT_THAT(demo::log(), ElementsAre("before count=0", "after count=2"));
}

TEST_F(PageTest, EffectFinishingAfterCloseDispatchesIntoNothing) {
    auto closing = open();
    auto other = open();
    // Leaves an effect waiting on the clock, so that it finishes after its page has been closed.
    closing->dispatch(fw::Action(DemoAction::waitThenBump));
    const auto closedState = closing->state<DemoState>();
    const auto otherState = other->state<DemoState>();
    const fw::Dispatch viewDispatch = demo::views().pageDispatch;  // the last built view: `other`

    closing->dispose();
    EXPECT_FALSE(closing->alive());
    // Closing writes its own entries, which would otherwise come before the one expected from the
    // resumed effect.
    demo::log().clear();
    clock.advance(100ms);

    // The effect isn't cancelled by closing. It runs on, can tell that its page is gone, and its
    // bump has no result on either page.
    EXPECT_THAT(demo::log(), ElementsAre("waited alive=no"));
    EXPECT_EQ(closing->state<DemoState>(), closedState);
    EXPECT_EQ(other->state<DemoState>(), otherState);

    closing->dispatch(fw::Action(DemoAction::bump));
    EXPECT_EQ(closing->state<DemoState>(), closedState) << "an action for a closed page is dropped";
    // Shows that the drop is tied to the closed page and not to dispatching in general.
    viewDispatch(fw::Action(DemoAction::bump));
    EXPECT_EQ(other->state<DemoState>()->count, 1) << "the open page still takes its actions";
}

TEST_F(PageTest, DispatchFromAViewOutlivingItsPageIsDropped) {
    // Opened first, because the recorded dispatch must belong to the page that is destroyed below,
    // and the views keep the one built last.
    auto other = open();
    const auto otherState = other->state<DemoState>();
    fw::Dispatch dispatch;
    {
        auto instance = open();
        dispatch = demo::views().pageDispatch;
    }
    // Destroying the page disposed it, and that wrote to the log.
    demo::log().clear();
    rebuilds = 0;
    // Reaches neither the freed page (the ASan build checks the memory) nor any other.
    dispatch(fw::Action(DemoAction::bump));
    dispatch(fw::Action(DemoAction::effectOnly));
    EXPECT_THAT(demo::log(), IsEmpty()) << "no effect or reducer ran";
    EXPECT_EQ(rebuilds, 0);
    // `other` is the same kind of page and could handle both actions, so an unchanged state object
    // shows that they weren't passed on to it.
    EXPECT_EQ(other->state<DemoState>(), otherState);
}

// What a listener of the page's player keeps: a dispatcher taken in the start effect.
fw::Dispatch keptDispatcher;

TEST_F(PageTest, ADispatcherKeptPastItsEffectKeepsNothingOfThePageAlive) {
    fw::Page<DemoState> listening(fw::PageConfig<DemoState>{
        .initState = &demo::initState,
        .effect = {{fw::Lifecycle::initState,
                    [](fw::Action, fw::EffectContext<DemoState> ctx) -> QCoro::Task<> {
                        // Runs inside `attach`, so the dispatcher is already set when `open`
                        // returns.
                        keptDispatcher = ctx.dispatcher();
                        co_return;
                    }}},
        .reducer = {{DemoAction::bump,
                     [](const std::shared_ptr<DemoState>& state, const fw::Action&) {
                         demo::log().push_back("reducer bump");
                         auto next = state->clone();
                         ++next->count;
                         return next;
                     }}},
    });
    // A weak pointer watches the state without owning it. A shared one would keep the state alive
    // by itself and hide whether the dispatcher does.
    std::weak_ptr<DemoState> state;
    {
        auto instance = open(fw::AnyPage(listening));
        // Works while the page is open: a dispatcher may be used after the effect that took it has
        // ended.
        keptDispatcher(fw::Action(DemoAction::bump));
        EXPECT_THAT(demo::log(), ElementsAre("reducer bump"));
        EXPECT_EQ(instance->state<DemoState>()->count, 1);
        EXPECT_EQ(rebuilds, 1);
        state = instance->state<DemoState>();
    }
    EXPECT_TRUE(state.expired()) << "the dispatcher kept the closed page";
    demo::log().clear();
    // Dropped: no reducer runs and nothing is rebuilt (the ASan build checks the memory).
    keptDispatcher(fw::Action(DemoAction::bump));
    EXPECT_THAT(demo::log(), IsEmpty()) << "an action for the closed page reached a reducer";
    // Still the one rebuild from the bump made while the page was open.
    EXPECT_EQ(rebuilds, 1) << "the closed page was rebuilt";
    // The variable is global, so it is emptied here to carry nothing into later tests.
    keptDispatcher = {};
}

TEST_F(PageTest, FailingEffectIsContained) {
    auto instance = open();
    instance->dispatch(fw::Action(DemoAction::throwing));
    // Gives the effect time to pass a short wait, so a failure after resuming would be met here
    // too.
    clock.advance(10ms);
    // The page must still take actions after the failure, not merely survive it.
    instance->dispatch(fw::Action(DemoAction::bump));
    EXPECT_EQ(instance->state<DemoState>()->count, 1);
}

TEST_F(PageTest, EffectsReachTheScreenPosition) {
    fw::Page<DemoState> navigating(fw::PageConfig<DemoState>{
        .initState = &demo::initState,
        .effect = {{fw::Lifecycle::initState,
                    [](fw::Action, fw::EffectContext<DemoState> ctx) -> QCoro::Task<> {
                        ctx.context().overlay().showLoading("加载中...");
                        co_return;
                    }}},
    });
    // Built without `open`, since this page has no view and the effect under test already runs in
    // `attach`. The screen context must therefore be in place before the start effects run.
    auto instance = navigating.buildPage();
    instance->attach(context, [] {});
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中..."));
}

TEST_F(PageTest, DestroyingAnOpenPageDisposesIt) {
    { auto instance = open(); }
    // The destructor leaves the same entries, in the same order, as an explicit `dispose`. They
    // are what remains in the log because `open` cleared the start-up ones.
    EXPECT_THAT(demo::log(), ElementsAre("page dispose user=", "badge dispose", "badge dispose"));
}

}  // namespace
