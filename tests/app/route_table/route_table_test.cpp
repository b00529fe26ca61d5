// The application object, the route table and the enhancers every page of it runs under.

#include "app.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "placeholder_page.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"

#include "console_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// One expected row of the route table. `page` is compared with the page's `typeName()` letter by
// letter, so irregular spellings such as `successPage` are part of the expectation.
struct RouteRow {
    const char* route;
    const char* page;
    bool user;  // the page's state mirrors the app-wide user, as the list of routes says
};

// The routes of the application, in order, as the list of the application's pages gives them.
const std::vector<RouteRow> kRoutes = {
    {"main_page", "MainPage", true},
    {"login_page", "LoginPage", true},
    {"forget_pass_page", "ForgetPassPage", false},
    {"register_page", "RegisterUserPage", true},
    {"success_page", "successPage", false},
    {"mine_page", "MinePage", true},
    {"tabs_page", "TabsPage", true},
    {"newsdetail_page", "NewsDetailPage", true},
    {"report_list_page", "ReportListPage", true},
    {"report_view_page", "ReportViewPage", true},
    {"report_create_page", "ReportCreatePage", true},
    {"report_edit_page", "ReportEditPage", false},
    {"user_info_page", "UserInfoPage", true},
    {"user_modifypw_page", "ModifypwPage", true},
    {"record_index_page", "RecordIndexPage", true},
    {"web_search_page", "WebSearchPage", false},
    {"record_create_page", "RecordCreatePage", true},
    {"record_create2_page", "Create2IndexPage", true},
    {"record_edit_page", "RecordEditPage", true},
    {"record_main_page", "RecordMainPage", true},
    {"lesson_index_page", "LessonIndexPage", true},
    {"lesson_play_page", "PlayPagePage", true},
    {"lesson_downresource_page", "DownResourcePage", true},
    {"lesson_done_page", "LessonDonePage", true},
    {"image_view_page", "ImageviewPage", false},
    {"update_index_page", "UpdateIndexPage", true},
    {"elective_index_page", "ElectivePage", true},
    {"diselective_index_page", "DiselectivePage", true},
    {"html_view_page", "HtmlViewPage", true},
    {"plan_list_page", "PlanPage", true},
    {"down_main_page", "SomedownloadPage", true},
    {"score_main_page", "ScoreIndexPage", true},
    {"score_pdf_page", "PdfReportPage", true},
    {"fine_index_page", "FineIndexPage", false},
    {"blog_view_page", "BlogViewPage", false},
    {"culture_index_page", "CulturePage", false},
    {"lecture_index_page", "LecturePage", false},
    {"result_list_page", "ResultListPage", false},
    {"video_play_page", "VideoPlayPage", false},
    {"discuss_index_page", "DiscussIndexPage", true},
    {"discuss_view_page", "DiscussViewPage", true},
    {"discuss_reply_page", "ReplyPage", true},
    {"discuss_mine_page", "DiscussMinePage", true},
    {"discuss_create_page", "DiscussCreatePage", true},
    {"windtab_page", "WinTabsPage", true},
    {"live_leader_page", "LiveLeaderPage", false},
};

// Makes a new object on each call, so publishing the same name twice still puts a different
// pointer into the store.
std::shared_ptr<const UserInfo> user(const std::string& name) {
    auto u = std::make_shared<UserInfo>();
    u->name = name;
    return u;
}

// Goes through the store's dispatch, which reaches the connected pages before it returns; the
// tests look at the pages directly afterwards.
void publish(const std::string& name) {
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(user(name)));
}

// A missing user and a user without a name both read as "(none)", so the tests can compare names
// without checking either.
std::string userName(const std::shared_ptr<const UserInfo>& u) {
    return u && u->name ? *u->name : "(none)";
}

// ---- probe pages registered through the application's own route helper ----

std::vector<std::string>& probeLog() {
    // One log shared by all the tests of the program, which is why `SetUp` empties it.
    static std::vector<std::string> log;
    return log;
}

// `bump` has a reducer in the probe page. `PartAction::nothing` has neither reducer nor effect
// there and serves to show that such an action passes without being printed.
enum class ProbeAction { bump };
enum class PartAction { nothing };

struct ProbeRow : fw::Cloneable<ProbeRow> {
    std::string title;
};
struct ProbeRows : fw::ListState<ProbeRow, ProbeRows> {
    // Must equal the key under which the adapter below registers its component, or the rows would
    // find no view.
    std::string getItemType(int) const { return "row"; }
};

// `GlobalBaseState` is what makes a page connected: it brings the `userInfo` and `themeColor` that
// are mirrored from the store. The two flags make one part of the page fail on purpose.
struct ProbeState : fw::Cloneable<ProbeState>, GlobalBaseState {
    int count = 0;
    bool throwInView = false;
    bool throwInAdapter = false;
    std::vector<std::shared_ptr<ProbeRow>> rows;
};

struct PartState : fw::Cloneable<PartState> {};

// Writes down the user it finds in the state, so the log shows whether the mirror was filled
// before the first effect ran.
QCoro::Task<> _probeInit(fw::Action, fw::EffectContext<ProbeState> ctx) {
    probeLog().push_back("initState user=" + userName(ctx.state()->userInfo));
    co_return;
}

QCoro::Task<> _partLifecycle(fw::Action, fw::EffectContext<PartState>) {
    probeLog().push_back("part lifecycle");
    co_return;
}

// Changes a clone and leaves the old state as it was, so a pointer a test took earlier still shows
// the old count.
std::shared_ptr<ProbeState> _probeBump(const std::shared_ptr<ProbeState>& state, const fw::Action&) {
    auto next = state->clone();
    next->count = state->count + 1;
    return next;
}

// Fails for the row titled "boom" alone, which has a working row on either side of it.
ui::Element _rowView(const ProbeRow& row, const fw::Dispatch&, fw::ViewService&) {
    if (row.title == "boom") throw std::runtime_error("row failed");
    return ui::Text(row.title);
}

// Throws before any element is made, so nothing of the page's own view is left to show. Otherwise
// it joins the count, the component registered as "part" and the adapter's rows.
ui::Element _probeView(const ProbeState& state, const fw::Dispatch&, fw::ViewService& service) {
    if (state.throwInView) throw std::runtime_error("view failed");
    return ui::Column({ui::Text("count " + std::to_string(state.count)), service.buildComponent("part"),
                       ui::ListView(service.itemCount(), service.itemBuilder())});
}

// A small page with all the pieces the enhancers touch: an effect, a reducer, a view, an adapter
// and a component. Their failures and effects can be set off one at a time.
class ProbePage : public fw::Page<ProbeState> {
  public:
    ProbePage()
        : Page({
              .initState =
                  [](const ui::Args& args) {
                      auto state = std::make_shared<ProbeState>();
                      // The presence of the argument counts and not its value: passing `false`
                      // would switch the failure on as well.
                      state->throwInView = args.count("throwInView") > 0;
                      state->throwInAdapter = args.count("throwInAdapter") > 0;
                      state->rows = {std::make_shared<ProbeRow>(ProbeRow{.title = "one"}),
                                     std::make_shared<ProbeRow>(ProbeRow{.title = "boom"}),
                                     std::make_shared<ProbeRow>(ProbeRow{.title = "three"})};
                      return state;
                  },
              .effect = {{fw::Lifecycle::initState, &_probeInit}},
              .reducer = {{ProbeAction::bump, &_probeBump}},
              .view = &_probeView,
              .dependencies =
                  {.adapter = fw::connect(
                       fw::Connector<ProbeState, ProbeRows>({.computed =
                                                                 [](const ProbeState& s) {
                                                                     // Fails while the row list is being derived, before
                                                                     // there is any row. This is a different failure from
                                                                     // that of a single row's view.
                                                                     if (s.throwInAdapter)
                                                                         throw std::runtime_error(
                                                                             "adapter failed");
                                                                     auto rows =
                                                                         std::make_shared<ProbeRows>();
                                                                     // Copies the pointers, so the adapter's list and the
                                                                     // page's state share the same row objects.
                                                                     rows->list = s.rows;
                                                                     return rows;
                                                                 }}),
                       fw::Adapter<ProbeRows>(
                           {.items = {{"row", fw::Component<ProbeRow>({.view = &_rowView})}}})),
                   .components =
                       {{"part",
                         fw::connect(
                             fw::Connector<ProbeState, PartState>(
                                 {.get = [](const ProbeState&) { return std::make_shared<PartState>(); }}),
                             fw::Component<PartState>({
                                 .effect = {{fw::Lifecycle::initState, &_partLifecycle}},
                                 .view = [](const PartState&, const fw::Dispatch&,
                                            fw::ViewService&) { return ui::Text("part"); },
                             }))}}},
          }) {}
};

// A page state that does not mirror the user.
struct LoneState : fw::Cloneable<LoneState> {};
class LonePage : public fw::Page<LoneState> {
  public:
    LonePage() : Page({.initState = [](const ui::Args&) { return std::make_shared<LoneState>(); }}) {}
};

class RouteTableTest : public ::testing::Test {
  protected:
    // Two route tables are at hand in each test: the application's own and one with the probe
    // pages, so the enhancers can be watched on pages whose behaviour is set here.
    void SetUp() override {
        probeLog().clear();
        // The store lives as long as the program, so a user published by an earlier test is still
        // there. The default is filled in only when there is none, directly in the state and
        // without a dispatch, so no subscriber is told.
        const auto& state = GlobalStore::store().getState();
        if (!state->userInfo) state->userInfo = UserInfo::getInstance();
        // The probes get the application's own enhancer, set before their routes are registered.
        // Without it they would neither mirror the user nor print, and their exceptions would not
        // be caught.
        probes.whenMade(&app::enhance);
        app::route<ProbePage>(probes, "probe_page");
        app::route<LonePage>(probes, "lone_page");
    }

    // Opens a page as the navigator would: built, shown, first frame.
    std::unique_ptr<fw::PageInstance> show(std::unique_ptr<fw::PageInstance> page) {
        // Attaching comes first: it starts the page's lifecycle and hands over the callback for
        // rebuild requests, which is ignored here. The first build follows, as a first frame
        // would.
        page->attach(tester, [] {});
        page->build();
        return page;
    }

    testing_support::ConsoleLines console;
    ui::test::Tester tester;
    fw::PageRoutes probes;
    std::shared_ptr<fw::PageRoutes> routes = app::buildRoutes();
};

// The home pane's state holds only its rows and its scroll controller: it has no user to mirror.
bool mirrorsTheUser(const RouteRow& row) {
    // `main_page` is marked true in the list and still gives false here; for the other rows the
    // answer is the mark itself.
    return row.user && std::string(row.route) != "main_page";
}

TEST_F(RouteTableTest, HoldsThe46RoutesInOrderWithTheirPagesAndConnections) {
    // Asserted because the loop uses one index for both lists.
    ASSERT_EQ(routes->routes().size(), kRoutes.size());
    for (std::size_t i = 0; i < kRoutes.size(); ++i) {
        SCOPED_TRACE(kRoutes[i].route);
        EXPECT_EQ(routes->routes()[i].name, kRoutes[i].route);
        EXPECT_EQ(routes->routes()[i].page().typeName(), kRoutes[i].page);

        // Connected or not, told by what a page does when a user is published.
        auto page = show(routes->buildPage(kRoutes[i].route));
        // The untyped state pointer is enough, since the test asks only whether the object was
        // replaced. One loop can so cover pages with quite different states.
        const auto before = page->state<void>();
        // The route is part of the name, so each page is told of a user it has not seen before.
        publish(std::string("user of ") + kRoutes[i].route);
        EXPECT_EQ(page->state<void>() != before, mirrorsTheUser(kRoutes[i]));
        // Disposing disconnects the page, so the users published for later rows no longer reach
        // it.
        page->dispose();
    }
}

// Building alone would not run a page's first effects or its view; showing each page does both. An
// unknown name gives null and no exception.
TEST_F(RouteTableTest, EveryRouteBuildsAShowablePageAndUnknownNamesNothing) {
    for (const RouteRow& row : kRoutes) {
        SCOPED_TRACE(row.route);
        auto page = routes->buildPage(row.route);
        ASSERT_NE(page, nullptr);
        show(std::move(page))->dispose();
    }
    EXPECT_EQ(routes->buildPage("no_such_page"), nullptr);
}

TEST_F(RouteTableTest, PlaceholderShowsTheRouteName) {
    tester.open(
        placeholder::page("culture_index_page", "CulturePage")
            .buildPage());
    EXPECT_TRUE(tester.exists(ui::test::byText("culture_index_page")));
}

TEST_F(RouteTableTest, PublishingAUserReachesConnectedPagesAtOnce) {
    publish("before");
    auto connected = show(routes->buildPage("lesson_index_page"));
    auto lone = show(routes->buildPage("video_play_page"));
    auto probe = show(probes.buildPage("probe_page"));
    // These hold on to the old states. While they live, a new state cannot be given the same
    // address, so comparing pointers tells a replacement reliably.
    const auto connectedBefore = connected->state<void>();
    const auto loneBefore = lone->state<void>();
    const auto probeBefore = probe->state<ProbeState>();

    publish("after");
    EXPECT_NE(connected->state<void>(), connectedBefore);
    EXPECT_EQ(lone->state<void>(), loneBefore) << "a state without the user is kept";
    EXPECT_NE(probe->state<ProbeState>(), probeBefore);
    EXPECT_EQ(userName(probe->state<ProbeState>()->userInfo), "after");
    EXPECT_EQ(userName(probeBefore->userInfo), "before") << "cloned, not changed in place";
}

// Two things are kept apart here: the store's state stays the same object, yet connected pages
// still take a new clone whenever the store dispatches.
TEST_F(RouteTableTest, AppWideDispatchThatChangesNothingStillClonesConnectedStates) {
    auto probe = show(probes.buildPage("probe_page"));
    auto connected = show(routes->buildPage("windtab_page"));
    auto withColour = probe->state<ProbeState>();
    // Written straight into the page's current state, past its reducers. `before` on the next line
    // is the same object, colour included.
    withColour->themeColor = 0xFF000000;  // as if something had set one
    const auto before = probe->state<ProbeState>();
    const auto connectedBefore = connected->state<void>();
    const auto global = GlobalStore::store().getState();

    // Sets the search mode to the value it already has. The assertion after it makes sure the
    // store really kept its state, since the rest of the test rests on that.
    GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::setSearchModeReducer, global->searchMode));
    ASSERT_EQ(GlobalStore::store().getState(), global);
    EXPECT_NE(probe->state<ProbeState>(), before);
    // The clone takes its mirrored fields from the store and does not carry over the colour set on
    // the page.
    EXPECT_EQ(probe->state<ProbeState>()->themeColor, std::nullopt);
    EXPECT_NE(connected->state<void>(), connectedBefore);
}

// The page takes the clone either way; it is rebuilt only when what it mirrors changed.
TEST_F(RouteTableTest, AppWideDispatchRebuildsAConnectedPageOnlyWhenItsMirrorChanged) {
    // One row of the table: an optional change to the page's state, the dispatch, and whether a
    // rebuild is expected.
    struct Case {
        const char* what;
        std::function<void(ProbeState&)> before;  // done to the page's state first
        std::function<void()> dispatch;
        bool rebuilt;
    };
    // The second case sends back the very user that the first one left in the store, so nothing
    // differs. The third and fourth send the same action; only the colour in the page's state sets
    // them apart, and losing it is a change that needs a rebuild.
    const Case cases[] = {
        {"another user", {}, [] { publish("someone else"); }, true},
        {"the same user", {}, [] { GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(
                                       GlobalStore::store().getState()->userInfo)); }, false},
        {"an unrelated change", {}, [] {
             GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::setSearchModeReducer,
                                                      GlobalStore::store().getState()->searchMode));
         }, false},
        {"a colour the update drops", [](ProbeState& s) { s.themeColor = 0xFF000000; }, [] {
             GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::setSearchModeReducer,
                                                      GlobalStore::store().getState()->searchMode));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = probes.buildPage("probe_page");
        int rebuilds = 0;
        // Counts the page's requests to be rebuilt and does not act on them. An expected count of
        // 0 also shows that the first build makes no such request.
        page->attach(tester, [&rebuilds] { ++rebuilds; });
        page->build();
        // An empty `std::function` throws when called, and three of the cases leave `before`
        // empty.
        if (c.before) c.before(*page->state<ProbeState>());
        // Taken after the preparation, so that the comparison below sees only what the dispatch
        // did.
        const auto before = page->state<ProbeState>();
        c.dispatch();
        EXPECT_NE(page->state<ProbeState>(), before) << "the page holds a clone";
        EXPECT_EQ(userName(page->state<ProbeState>()->userInfo),
                  userName(GlobalStore::store().getState()->userInfo));
        // Exactly one request is expected for a change, so a page that asked twice for one
        // dispatch would fail too.
        EXPECT_EQ(rebuilds, c.rebuilt ? 1 : 0);
        page->dispose();
    }
}

TEST_F(RouteTableTest, ConnectedPageStartsWithThePublishedUserBeforeItsFirstEffect) {
    publish("early");
    auto page = probes.buildPage("probe_page");
    // The user is in the state as soon as the page is built, before it is attached and before any
    // effect could have put it there.
    EXPECT_EQ(userName(page->state<ProbeState>()->userInfo), "early");
    // The returned page is dropped at once; what is checked is the log it leaves.
    show(std::move(page));
    // The order counts: the page's own effect comes first, then that of the component inside it.
    EXPECT_THAT(probeLog(), ElementsAre("initState user=early", "part lifecycle"));
}

TEST_F(RouteTableTest, ClosedPageIsNoLongerConnected) {
    // The store is shared by the whole program and may have other subscribers, so the count is
    // compared with this starting value and not with 0.
    const auto subscribers = GlobalStore::store().subscriberCount();
    auto page = show(probes.buildPage("probe_page"));
    EXPECT_EQ(GlobalStore::store().subscriberCount(), subscribers + 1);
    page->dispose();
    EXPECT_EQ(GlobalStore::store().subscriberCount(), subscribers);
}

TEST_F(RouteTableTest, LifecycleEventsOfPagesArePrinted) {
    auto page = routes->buildPage("lesson_index_page");
    // Cleared after building, so the next check holds just what attaching prints. The same is done
    // before disposing.
    console.clear();
    page->attach(tester, [] {});
    // The space before the line end belongs to the printed format.
    EXPECT_EQ(console.printed(), "LessonIndexPage Lifecycle.initState \n");

    console.clear();
    page->dispose();
    EXPECT_EQ(console.printed(), "LessonIndexPage Lifecycle.dispose \n");
}

TEST_F(RouteTableTest, OnlyThePageItselfPrintsAndOnlyLifecycleEvents) {
    console.clear();
    auto page = show(probes.buildPage("probe_page"));
    // Neither of these two actions may print a line. One has a reducer and the other has no
    // handler, and neither is a lifecycle event.
    page->dispatch(fw::Action(ProbeAction::bump));
    page->dispatch(fw::Action(PartAction::nothing));
    EXPECT_EQ(console.printed(), "ProbePage Lifecycle.initState \n");
    // The user's name is read from the store because it depends on which tests ran before this
    // one. The component's entry shows that its silence on the console does not mean its effect
    // was skipped.
    EXPECT_THAT(probeLog(),
                ElementsAre("initState user=" + userName(GlobalStore::userInfo()), "part lifecycle"))
        << "the component's effect still ran";
    page.reset();
}

TEST_F(RouteTableTest, FailingViewShowsAnEmptyBoxAndThePageGoesOn) {
    auto failing = show(probes.buildPage("probe_page", {{"throwInView", true}}));
    // Built a second time to get hold of the element, since `show` drops the result of its own
    // build.
    const ui::Element element = failing->build();
    // A failed view gives a real node of the kind `empty`, which is not the same as an element
    // without a node.
    ASSERT_FALSE(element.isEmpty());
    EXPECT_EQ(element.node()->kind, ui::kinds::empty);
    // The reducer still runs although the view keeps throwing: the count goes from 0 to 1.
    failing->dispatch(fw::Action(ProbeAction::bump));
    EXPECT_EQ(failing->state<ProbeState>()->count, 1);

    // A page opened afterwards without the flag shows as usual, so one failure does not spill over
    // to the next page.
    tester.open(probes.buildPage("probe_page"));
    EXPECT_TRUE(tester.exists(ui::test::byText("count 0")));
}

TEST_F(RouteTableTest, FailingRowShowsAnEmptyBoxAndFailingAdapterNoRows) {
    tester.open(probes.buildPage("probe_page"));
    EXPECT_TRUE(tester.exists(ui::test::byText("one")));
    EXPECT_TRUE(tester.exists(ui::test::byText("three")));
    // Of the rows "one", "boom" and "three" just the middle one is replaced. Finding "three" shows
    // that the rows after the failure are still built.
    EXPECT_EQ(tester.count(ui::test::byKind(ui::kinds::empty)), 1);

    // When the adapter fails, the page's own texts stay and the rows are gone, so the failure is
    // confined to the list.
    tester.open(probes.buildPage("probe_page", {{"throwInAdapter", true}}));
    EXPECT_TRUE(tester.exists(ui::test::byText("count 0")));
    EXPECT_FALSE(tester.exists(ui::test::byText("one")));
}

TEST_F(RouteTableTest, ApplicationObject) {
    ui::Application application = createApp();
    EXPECT_EQ(application.title, "青岚网络学院");
    EXPECT_EQ(application.theme.iconSize, 30);
    EXPECT_EQ(application.theme.background, 0xFFCFCBC6u);
    EXPECT_FALSE(application.theme.dark);
    // Compared with a default theme and not with a fixed number, so the test holds when the
    // toolkit changes its own colour.
    EXPECT_EQ(application.theme.primary, ui::Theme{}.primary) << "everything else as the toolkit has it";

    std::unique_ptr<ui::Page> home = application.home();
    // The application hands out general pages; the cast gives access to the type name and shows
    // that the page comes from the framework.
    auto* homePage = dynamic_cast<fw::PageInstance*>(home.get());
    ASSERT_NE(homePage, nullptr);
    EXPECT_EQ(homePage->typeName(), "WinTabsPage");

    std::unique_ptr<ui::Page> done = application.routes("lesson_done_page", {{"type", 2}});
    auto* donePage = dynamic_cast<fw::PageInstance*>(done.get());
    ASSERT_NE(donePage, nullptr);
    EXPECT_EQ(donePage->typeName(), "LessonDonePage");
    // The application's lookup passes the route table's null on for an unknown name.
    EXPECT_EQ(application.routes("nowhere_page", {}), nullptr);

    // Every later navigation to the shell builds a new instance.
    std::unique_ptr<ui::Page> again = application.routes("windtab_page", {});
    // The first shell is still held here, so a different address can only mean a second instance.
    EXPECT_NE(again.get(), home.get());
    home.reset();
    done.reset();
    again.reset();
}

}  // namespace
