// The pull-to-refresh and load-more list without a display: its controller's phases, and what the
// headless tester shows and starts when a test pulls it.

#include "ui/core/refresh_list.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"

#include <gtest/gtest.h>

using namespace ui::test;
using Phase = ui::RefreshPhase;

namespace {

// Checks the controller's phases by replaying scripted operations on it, then checks the list
// built around it through a headless tester. A script is a row of steps, each naming one operation
// and the phases that must hold right after it; apply turns the operation into the real call. The
// fixture shows a list that shares its controller with the test, so a pull starts work through the
// list while the test ends it through the controller. The list's callbacks only count, so whatever
// a pull starts keeps running until the test finishes it.
enum class Op {
    startRefresh,
    startLoad,
    finishRefresh,
    finishRefreshFailed,
    finishRefreshNoMore,
    finishLoad,
    finishLoadFailed,
    finishLoadNoMore,
};

// Both phases are spelled out in every step, even when the operation concerns one side, so a
// refresh that wrongly disturbs the footer, or a load the header, fails at that step.
struct Step {
    Op op;
    bool started;  // what a start returned (finishes: ignored)
    Phase header;
    Phase footer;
};

// The steps build on one another: each starts from the phases the step before it left, so
// inserting or reordering one changes what the later ones must expect.
struct Script {
    const char* name;
    std::vector<Step> steps;
};

// Returns what a start reports, true when it was accepted. The finishes report nothing, so they
// give false, which says nothing about whether they had an effect.
bool apply(ui::RefreshController& c, Op op) {
    switch (op) {
        case Op::startRefresh:
            return c.startRefresh();
        case Op::startLoad:
            return c.startLoad();
        case Op::finishRefresh:
            c.finishRefresh();
            return false;
        case Op::finishRefreshFailed:
            // The first argument is success: false ends a running refresh as failed instead of
            // succeeded.
            c.finishRefresh(false);
            return false;
        case Op::finishRefreshNoMore:
            // The second argument says nothing is left to load. On a running refresh it puts the
            // footer in noMore as well as the header, so a following startLoad is refused.
            c.finishRefresh(true, true);
            return false;
        case Op::finishLoad:
            c.finishLoad();
            return false;
        case Op::finishLoadFailed:
            c.finishLoad(false);
            return false;
        case Op::finishLoadNoMore:
            c.finishLoad(true, true);
            return false;
    }
    // Every listed operation returns inside the switch; this covers the path after it, which a
    // compiler may otherwise warn about.
    return false;
}

TEST(RefreshController, RunsOneOfRefreshAndLoadAtATimeAndEndsOnlyWhenTold) {
    // Take the script on no more: a load finished with noMore makes the next startLoad return
    // false, and a whole refresh leaves the footer at noMore. A plain finishLoad, with no load
    // running, then moves the footer to idle rather than succeeded, and startLoad returns true
    // again. A failed finish lifts noMore in the same way.
    const Script scripts[] = {
        {"a refresh runs until it is finished",
         {{Op::startRefresh, true, Phase::running, Phase::idle},
          {Op::finishLoad, false, Phase::running, Phase::idle},
          {Op::finishRefresh, false, Phase::succeeded, Phase::idle}}},
        {"a load runs until it is finished, with or without success",
         {{Op::startLoad, true, Phase::idle, Phase::running},
          {Op::finishRefresh, false, Phase::idle, Phase::running},
          {Op::finishLoadFailed, false, Phase::idle, Phase::failed},
          {Op::startLoad, true, Phase::idle, Phase::running},
          {Op::finishLoad, false, Phase::idle, Phase::succeeded}}},
        {"neither starts while the other (or itself) runs",
         {{Op::startRefresh, true, Phase::running, Phase::idle},
          {Op::startRefresh, false, Phase::running, Phase::idle},
          {Op::startLoad, false, Phase::running, Phase::idle},
          {Op::finishRefresh, false, Phase::succeeded, Phase::idle},
          {Op::startLoad, true, Phase::succeeded, Phase::running},
          {Op::startRefresh, false, Phase::succeeded, Phase::running},
          {Op::startLoad, false, Phase::succeeded, Phase::running}}},
        {"no more stops loading until a finished load lifts it, also across a refresh",
         {{Op::startLoad, true, Phase::idle, Phase::running},
          {Op::finishLoadNoMore, false, Phase::idle, Phase::noMore},
          {Op::startLoad, false, Phase::idle, Phase::noMore},
          {Op::startRefresh, true, Phase::running, Phase::noMore},
          {Op::finishRefresh, false, Phase::succeeded, Phase::noMore},
          {Op::startLoad, false, Phase::succeeded, Phase::noMore},
          {Op::finishLoad, false, Phase::succeeded, Phase::idle},
          {Op::startLoad, true, Phase::succeeded, Phase::running}}},
        {"a finished load without one running only marks or lifts no more",
         {{Op::finishLoad, false, Phase::idle, Phase::idle},
          {Op::finishLoadNoMore, false, Phase::idle, Phase::noMore},
          {Op::finishLoadFailed, false, Phase::idle, Phase::idle},
          {Op::startLoad, true, Phase::idle, Phase::running}}},
        {"a finished refresh without one running changes nothing",
         {{Op::finishRefreshNoMore, false, Phase::idle, Phase::idle},
          {Op::finishRefreshFailed, false, Phase::idle, Phase::idle},
          {Op::startLoad, true, Phase::idle, Phase::running}}},
        {"a refresh can end without success, or with nothing to load after it",
         {{Op::startRefresh, true, Phase::running, Phase::idle},
          {Op::finishRefreshFailed, false, Phase::failed, Phase::idle},
          {Op::startRefresh, true, Phase::running, Phase::idle},
          {Op::finishRefreshNoMore, false, Phase::noMore, Phase::noMore},
          {Op::startLoad, false, Phase::noMore, Phase::noMore}}},
    };
    for (const Script& script : scripts) {
        // A fresh controller for each script, since noMore or a running phase left by one would
        // change what the next may start.
        ui::RefreshController c;
        // Counted from zero, so "step 2" in a failure message is the third entry of the script.
        int step = 0;
        for (const Step& s : script.steps) {
            const bool started = apply(c, s.op);
            // Only a start has a result worth comparing; a finish is judged by the phases below.
            if (s.op == Op::startRefresh || s.op == Op::startLoad) {
                EXPECT_EQ(started, s.started) << script.name << ", step " << step;
            }
            EXPECT_EQ(c.headerPhase(), s.header) << script.name << ", step " << step;
            EXPECT_EQ(c.footerPhase(), s.footer) << script.name << ", step " << step;
            ++step;
        }
    }
}

TEST(RefreshController, ListenersHearChangesOnly) {
    ui::RefreshController c;
    int heard = 0;
    c.addListener([&] { ++heard; });
    c.finishRefresh();  // nothing runs: no change
    c.finishLoad();
    EXPECT_EQ(heard, 0);
    // Heard goes to 1 here, stays there for the refused refresh, reaches 2 when the footer turns
    // to noMore, and stays at 2 when the same finish is repeated.
    c.startLoad();
    c.startRefresh();  // refused
    c.finishLoad(true, true);
    c.finishLoad(true, true);  // already so
    EXPECT_EQ(heard, 2);
}

// A list of `rows` rows whose pulls count, with distinct texts for every phase.
struct PullFixture : ::testing::Test {
    Tester t;
    // Shared with the list that show builds, so the test can end what a pull began.
    std::shared_ptr<ui::RefreshController> controller = ui::RefreshController::create();
    int refreshes = 0;
    int loads = 0;

    // The key "list" is what the pulls in the tests aim at. With failedHeaderText false, a failed
    // refresh has no text of its own in the header.
    void show(int rows, std::string info = "上次更新:09:5", bool failedHeaderText = true) {
        t.show(ui::RefreshList({
            .key = "list",
            .count = rows,
            .builder = [](int i) { return ui::Text("row " + std::to_string(i)); },
            .controller = controller,
            .headerTexts = {.pulling = "h pulling",
                            .ready = "h ready",
                            .running = "h running",
                            .succeeded = "h done",
                            .failed = failedHeaderText ? "h failed" : "",
                            .noMore = "h none"},
            .footerTexts = {.pulling = "f pulling",
                            .ready = "f ready",
                            .running = "f running",
                            .succeeded = "f done",
                            .failed = "f failed",
                            .noMore = "f none"},
            .info = std::move(info),
            .onRefresh = [this] { ++refreshes; },
            .onLoad = [this] { ++loads; },
        }));
    }
    // An indicator that isn't shown gives no lines, so tests can compare with an empty list
    // instead of asking for the texts of an element that doesn't exist.
    std::vector<std::string> header() {
        return t.exists(byKey("refreshHeader")) ? t.textsIn(byKey("refreshHeader"))
                                                : std::vector<std::string>{};
    }
    std::vector<std::string> footer() {
        return t.exists(byKey("refreshFooter")) ? t.textsIn(byKey("refreshFooter"))
                                                : std::vector<std::string>{};
    }
    using Lines = std::vector<std::string>;
};

TEST_F(PullFixture, PullsStartWhatTheControllerAllowsAndTheIndicatorsShowItsPhases) {
    show(3);
    EXPECT_EQ(t.count(byTextContaining("row ")), 3);
    EXPECT_EQ(header(), Lines{});  // nothing runs: no indicator
    EXPECT_EQ(footer(), Lines{});

    EXPECT_TRUE(t.pullDown(byKey("list")));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(header(), (Lines{"h running", "上次更新:09:5"}));
    // A refused pull returns false and leaves the callbacks uncalled, which the unchanged counts
    // below confirm.
    EXPECT_FALSE(t.pullDown(byKey("list")));  // still running
    EXPECT_FALSE(t.pullUp(byKey("list")));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(loads, 0);

    controller->finishRefresh();
    t.settle();
    EXPECT_EQ(header(), (Lines{"h done", "上次更新:09:5"}));

    // The header still shows its finished refresh; an ended phase doesn't block a load, only a
    // running one does.
    EXPECT_TRUE(t.pullUp(byKey("list")));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(footer(), (Lines{"f running", "上次更新:09:5"}));
    controller->finishLoad(false);
    t.settle();
    EXPECT_EQ(footer(), (Lines{"f failed", "上次更新:09:5"}));

    // A failed load can be pulled again at once, which brings loads to 2.
    EXPECT_TRUE(t.pullUp(byKey("list")));
    controller->finishLoad(true, true);
    t.settle();
    EXPECT_EQ(footer(), (Lines{"f none", "上次更新:09:5"}));
    EXPECT_FALSE(t.pullUp(byKey("list")));  // nothing more to load
    EXPECT_EQ(loads, 2);
    // Having nothing more to load holds back loads only, so a refresh still starts.
    EXPECT_TRUE(t.pullDown(byKey("list")));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(PullFixture, AnEmptyListStillPullsAndShowsTheInformationLineAlone) {
    show(0, "上次更新:", false);
    EXPECT_TRUE(t.pullDown(byKey("list")));
    EXPECT_EQ(header(), (Lines{"h running", "上次更新:"}));
    controller->finishRefresh(false);  // no text for a failed refresh: the information line only
    t.settle();
    EXPECT_EQ(header(), (Lines{"上次更新:"}));
}

TEST(RefreshListBuilder, RefusesAListWithoutItsController) {
    // The exception comes from building the element, before any tester shows it.
    EXPECT_THROW(ui::RefreshList({.count = 1, .builder = [](int) { return ui::Text("x"); }}),
                 std::invalid_argument);
    Tester t;
    // The key does exist here, so the throw below is about the kind of list: one that can't be
    // pulled is an error, not the false of a refused pull.
    t.show(ui::ListView(std::vector<ui::Element>{ui::Text("x")}, {.key = "plain"}));
    EXPECT_THROW(t.pullDown(byKey("plain")), std::runtime_error);
}

}  // namespace
