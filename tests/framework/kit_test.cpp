// The page kit's side of the framework: typed actions and reducer entries, the shared no-op
// handlers, the effect context's helpers (stop once the page closed, one run at a time, the
// loading scope, messages, routes), back requests while work runs or the page closes itself, and
// the view service's openers.

#include "framework/handlers.h"
#include "framework/page.h"
#include "platform/clock/clock.h"
#include "ui/core/ui.h"

#include "fake_clock.h"
#include "fake_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
}

enum class KitAction { load, add, keep, noop, openNotice, replace, level, refuse, closeLater, more };

struct KitState : fw::Cloneable<KitState> {
    int count = 0;
};

struct Kit {
    static constexpr fw::ActionOf<KitAction::load> load{};
    static constexpr fw::ActionOf<KitAction::add, int> add{};
    static constexpr fw::ActionOf<KitAction::openNotice, int> openNotice{};
    // A level request whose reply takes the payload's milliseconds.
    static constexpr fw::ActionOf<KitAction::level, int> level{};
    // More of what the newest level request brought (a further page), taking the payload's
    // milliseconds.
    static constexpr fw::ActionOf<KitAction::more, int> more{};
};

std::shared_ptr<KitState> _add(const std::shared_ptr<KitState>& state, const int& amount) {
    auto next = state->clone();
    next->count += amount;
    return next;
}

// The common road: one load at a time, the loading overlay while it waits, nothing after the page
// has closed.
QCoro::Task<> _load(fw::Action, fw::EffectContext<KitState> ctx) {
    const fw::InFlight running = ctx.inFlight("load");
    if (!running) {
        log().push_back("load ignored");
        co_return;
    }
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    co_await ctx.whileOpen(platform::clock().delay(100ms));
    log().push_back("loaded");
    ctx.dispatch(Kit::add(1));
}

// Quick choices whose replies can cross: only the newest request's reply is shown.
QCoro::Task<> _level(fw::Action action, fw::EffectContext<KitState> ctx) {
    const int ms = Kit::level.payload(action);
    ui::NewestLoadingScope loading = ctx.showLoadingForNewest("level", "加载中...");
    co_await ctx.whileNewest(loading.mark(), platform::clock().delay(std::chrono::milliseconds(ms)));
    loading.hide();
    log().push_back("shown " + std::to_string(ms));
}

QCoro::Task<> _more(fw::Action action, fw::EffectContext<KitState> ctx) {
    const int ms = Kit::more.payload(action);
    const ui::NewestMark rows = ctx.newestMark("level");
    if (rows.newestRuns()) {
        log().push_back("more not asked");
        co_return;
    }
    co_await ctx.whileNewest(rows, platform::clock().delay(std::chrono::milliseconds(ms)));
    log().push_back("more shown " + std::to_string(ms));
}

QCoro::Task<> _openNotice(fw::Action action, fw::EffectContext<KitState> ctx) {
    ui::Args args{{"id", Kit::openNotice.payload(action)}};
    const ui::Value result = co_await ctx.open("newsdetail_page", std::move(args));
    log().push_back(result.isNull() ? "closed without a result" : "result");
}

QCoro::Task<> _replace(fw::Action, fw::EffectContext<KitState> ctx) {
    ctx.replaceWith("login_page");
    co_return;
}

// A refusal: the message stays on screen after the effect has ended.
QCoro::Task<> _refuse(fw::Action, fw::EffectContext<KitState> ctx) {
    ctx.showError("提交失败");
    co_return;
}

// A page that closes itself with a result once a wait (its message) is over.
QCoro::Task<> _closeLater(fw::Action, fw::EffectContext<KitState> ctx) {
    ctx.closingWith(ui::Value("mypop"));
    co_await ctx.whileOpen(platform::clock().delay(100ms));
    log().push_back("closes itself");
    ctx.context().navigator().pop(ui::Value("mypop"));
}

ui::Element buildView(const KitState& state, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Column({
        ui::GestureDetector(
            {.key = "open", .child = ui::Text("open"), .onTap = service.opener("report_list_page")}),
        ui::Text("count " + std::to_string(state.count)),
    });
}

class KitPage : public fw::Page<KitState> {
  public:
    KitPage()
        : Page({
              .initState = [](const ui::Args&) { return std::make_shared<KitState>(); },
              .effect = {{Kit::load, &_load},
                         {Kit::openNotice, &_openNotice},
                         {Kit::level, &_level},
                         {Kit::more, &_more},
                         {KitAction::replace, &_replace},
                         {KitAction::refuse, &_refuse},
                         {KitAction::closeLater, &_closeLater},
                         {KitAction::noop, &fw::noEffect<KitState>}},
              .reducer = {fw::on(Kit::add, &_add),
                          {KitAction::keep, &fw::clonedState<KitState>},
                          {KitAction::noop, &fw::clonedState<KitState>}},
              .view = &buildView,
              // A load (a send, say) must be seen to its end.
              .staysWhile = {"load"},
              .typeName = "KitPage",
          }) {}
};

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override { log().clear(); }

    std::unique_ptr<fw::PageInstance> open() {
        auto instance = page.buildPage();
        instance->attach(context, [] {});
        instance->build();
        context.calls.clear();
        return instance;
    }

    testing_support::FakeClock clock;
    testing_support::FakeContext context;
    KitPage page;
};

TEST_F(KitTest, TypedActionsCarryTheirPayloadToTypedReducers) {
    const fw::Action action = Kit::add(5);
    EXPECT_EQ(action.type(), fw::ActionType(KitAction::add));
    EXPECT_EQ(Kit::add.payload(action), 5);
    EXPECT_FALSE(Kit::load().hasPayload());

    auto instance = open();
    instance->dispatch(Kit::add(2));
    instance->dispatch(Kit::add(3));
    EXPECT_EQ(instance->state<KitState>()->count, 5);
}

TEST_F(KitTest, TheSharedNoOpsKeepTheValuesAndTheEffectKeepsTheActionFromTheReducers) {
    auto instance = open();
    instance->dispatch(Kit::add(4));
    const auto before = instance->state<KitState>();

    instance->dispatch(fw::Action(KitAction::keep));
    const auto kept = instance->state<KitState>();
    EXPECT_NE(kept, before) << "a clone: the view is rebuilt and connectors derive anew";
    EXPECT_EQ(kept->count, 4);

    // Its effect entry takes the action alone, as every effect does.
    instance->dispatch(fw::Action(KitAction::noop));
    EXPECT_EQ(instance->state<KitState>(), kept);
}

TEST_F(KitTest, TheLoadingOverlayShowsWhileTheEffectWaitsAndHidesWhenItEnds) {
    auto instance = open();
    instance->dispatch(Kit::load());
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中..."));
    clock.advance(100ms);
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "dismiss 1"));
    EXPECT_EQ(instance->state<KitState>()->count, 1);
}

TEST_F(KitTest, ASecondLoadWhileOneRunsIsIgnoredAndTheNextOneRunsAgain) {
    auto instance = open();
    instance->dispatch(Kit::load());
    instance->dispatch(Kit::load());
    EXPECT_THAT(log(), ElementsAre("load ignored"));
    clock.advance(100ms);
    EXPECT_EQ(instance->state<KitState>()->count, 1);

    instance->dispatch(Kit::load());
    clock.advance(100ms);
    EXPECT_THAT(log(), ElementsAre("load ignored", "loaded", "loaded"));
    EXPECT_EQ(instance->state<KitState>()->count, 2);
}

// The page's busy text ends with the page, while its effect still waits; another page's stays.
TEST_F(KitTest, AnEffectWhosePageClosedLosesItsOverlayAtTheCloseAndStopsAtItsWait) {
    auto closing = open();
    auto other = open();
    other->dispatch(Kit::load());
    closing->dispatch(Kit::load());
    const auto otherState = other->state<KitState>();
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "loading 加载中..."));

    closing->dispose();
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "loading 加载中...", "dismiss 2"))
        << "its own showing ends at the close, not when the wait does";
    closing->dispatch(Kit::load());
    EXPECT_EQ(context.calls.size(), 3u) << "a closed page shows no busy text";

    clock.advance(100ms);
    EXPECT_THAT(log(), ElementsAre("loaded")) << "only the open page's effect went on";
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "loading 加载中...", "dismiss 2", "dismiss 1"));
    EXPECT_EQ(closing->state<KitState>()->count, 0);
    EXPECT_EQ(other->state<KitState>()->count, otherState->count + 1);
}

// Like its busy texts, a page's message ends with the page: none lies over the screen beneath.
TEST_F(KitTest, APagesMessageEndsWithThePageAndAClosedPageSaysNothing) {
    auto closing = open();
    auto other = open();
    other->dispatch(fw::Action(KitAction::refuse));
    closing->dispatch(fw::Action(KitAction::refuse));
    EXPECT_THAT(context.calls, ElementsAre("error 提交失败", "error 提交失败"));

    closing->dispose();
    EXPECT_THAT(context.calls, ElementsAre("error 提交失败", "error 提交失败", "end message 2"))
        << "its own message ends, the other page's stays";
    closing->dispatch(fw::Action(KitAction::refuse));
    closing->build();
    EXPECT_EQ(context.calls.size(), 3u) << "a closed page shows no message";

    other->dispose();
    EXPECT_EQ(context.calls.back(), "end message 1");
}

TEST_F(KitTest, ABackRequestIsTakenWhileTheWorkThePageStaysForRuns) {
    auto instance = open();
    EXPECT_EQ(instance->handleBack(), ui::Back::pass);
    instance->dispatch(Kit::load());
    EXPECT_EQ(instance->handleBack(), ui::Back::taken) << "the load must be seen to its end";
    clock.advance(100ms);
    EXPECT_EQ(instance->handleBack(), ui::Back::pass);
    EXPECT_EQ(instance->state<KitState>()->count, 1);
}

// A page waiting to close itself with a result (until its message has gone) that is left
// meanwhile closes with that result, so that its opener goes on as after its own close.
TEST_F(KitTest, ABackRequestWhileThePageClosesItselfClosesItWithItsResult) {
    auto instance = open();
    instance->dispatch(fw::Action(KitAction::closeLater));
    EXPECT_EQ(instance->handleBack(), ui::Back::taken);
    EXPECT_THAT(context.calls, ElementsAre("pop mypop"));
    instance->dispose();  // as the navigator does for the pop
    clock.advance(100ms);
    EXPECT_TRUE(log().empty()) << "the closed page's effect stopped at its wait";
    EXPECT_THAT(context.calls, ElementsAre("pop mypop"));
}

TEST_F(KitTest, OnlyTheNewestRequestOfAKindIsShownAndKeepsTheOverlay) {
    auto instance = open();
    // The later request answers first: the earlier one's reply is dropped without a word.
    instance->dispatch(Kit::level(200));
    instance->dispatch(Kit::level(100));
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "dismiss 1", "loading 加载中..."))
        << "the later request takes the earlier one's place";
    clock.advance(100ms);
    EXPECT_THAT(log(), ElementsAre("shown 100"));
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "dismiss 1", "loading 加载中...", "dismiss 2"));
    clock.advance(100ms);
    EXPECT_THAT(log(), ElementsAre("shown 100"));
    EXPECT_EQ(context.calls.size(), 4u) << "the earlier request's end leaves the overlay alone";

    // The earlier request answers first: the overlay stays up for the later one.
    log().clear();
    context.calls.clear();
    instance->dispatch(Kit::level(100));
    instance->dispatch(Kit::level(200));
    clock.advance(100ms);
    EXPECT_TRUE(log().empty());
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "dismiss 3", "loading 加载中..."));
    clock.advance(100ms);
    EXPECT_THAT(log(), ElementsAre("shown 200"));
    EXPECT_THAT(context.calls, ElementsAre("loading 加载中...", "dismiss 3", "loading 加载中...", "dismiss 4"));
}

// Work on the rows the newest request brought: asked only once that request has answered, and
// dropped when another request of the kind starts before its own reply.
TEST_F(KitTest, MoreOfTheNewestRowsWaitsForThemAndEndsWhenAnotherRequestStarts) {
    auto instance = open();
    instance->dispatch(Kit::more(50));
    clock.advance(50ms);
    EXPECT_THAT(log(), ElementsAre("more shown 50")) << "before any request, the rows the page began with";

    log().clear();
    instance->dispatch(Kit::level(100));
    instance->dispatch(Kit::more(50));
    EXPECT_THAT(log(), ElementsAre("more not asked")) << "the rows are about to be replaced";
    clock.advance(100ms);
    instance->dispatch(Kit::more(100));
    clock.advance(50ms);
    instance->dispatch(Kit::level(100));
    clock.advance(100ms);
    EXPECT_THAT(log(), ElementsAre("more not asked", "shown 100", "shown 100"))
        << "the more of rows that a newer request replaced ends at its reply";

    instance->dispatch(Kit::more(50));
    clock.advance(50ms);
    EXPECT_THAT(log(), ElementsAre("more not asked", "shown 100", "shown 100", "more shown 50"));
}

TEST_F(KitTest, EachPageCountsItsOwnRequests) {
    auto first = open();
    auto second = open();
    first->dispatch(Kit::level(100));
    second->dispatch(Kit::level(50));
    clock.advance(100ms);
    EXPECT_THAT(log(), ElementsAre("shown 50", "shown 100"));
}

TEST_F(KitTest, RoutesOpenOneWayFromEffectsAndViews) {
    auto instance = open();
    instance->dispatch(Kit::openNotice(62));
    instance->dispatch(fw::Action(KitAction::replace));
    // The page itself is replaced, wherever it stands.
    EXPECT_THAT(context.calls, ElementsAre("push newsdetail_page", "replace a page by login_page"));
    EXPECT_EQ(context.replaced, instance.get());
    EXPECT_THAT(log(), ElementsAre("closed without a result")) << "the opener awaited the result";

    const ui::Element view = instance->build();
    const ui::Callback tap = view.node()->children.at(0).node()->tapped;
    ASSERT_TRUE(tap);
    tap();
    EXPECT_EQ(context.calls.back(), "push report_list_page");

    instance->dispose();
    context.calls.clear();
    tap();
    EXPECT_TRUE(context.calls.empty()) << "a tap on a view of a closed page opens nothing";
}

}  // namespace
