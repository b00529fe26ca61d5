// Route-table enhancements of a page: a connection to another store, effect middleware, and the
// wrappers around views, adapters and rows; and the route table itself.

#include "demo_page.h"
#include "demo_views.h"
#include "fake_clock.h"
#include "fake_context.h"
#include "framework/page.h"
#include "framework/store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using demo::DemoAction;
using demo::DemoState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks what can be added to a page template before it is opened, and how the route table makes
// and finds templates. A small store of users stands for state outside the page: `copyUser`
// carries its value into the page state, at building and again on each dispatch to the store. The
// other tests set middleware or wrappers on the template and then open it, because an instance
// works with what its template held. Of the two actions here, `setUser` has a reducer and `keep`
// has none, so `keep` is a dispatch that leaves the store's state as it was.
enum class UserAction { setUser, keep };

struct UserState : fw::Cloneable<UserState> {
    std::string user;
};

// The action must carry a `std::string`. The name is set on a clone, so pages or tests still
// holding the earlier state see no change.
std::shared_ptr<UserState> _setUser(const std::shared_ptr<UserState>& state, const fw::Action& action) {
    auto next = state->clone();
    next->user = action.payload<std::string>();
    return next;
}

// Clones the page state on every change of the other store, comparing nothing.
std::shared_ptr<DemoState> copyUser(const std::shared_ptr<DemoState>& page,
                                    const std::shared_ptr<UserState>& users) {
    // Returns a new object even when the user is the same, and the tests below rely on that to
    // tell "the state was replaced" from "the value differs".
    auto next = page->clone();
    next->user = users->user;
    return next;
}

// Shares one user store among the pages of a test. Instances are locals of the test bodies, so
// they end, and drop their subscriptions, before the store does.
class EnhancerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        demo::log().clear();
        demo::views() = {};
    }
    // Unlike a full reset, this keeps the log entries of the start and the rebuild count, so tests
    // that count rebuilds set `rebuilds` to 0 after opening.
    std::unique_ptr<fw::PageInstance> open(const fw::AnyPage& page) {
        auto instance = page.buildPage();
        instance->attach(context, [this] { ++rebuilds; });
        instance->build();
        return instance;
    }

    testing_support::FakeClock clock;
    testing_support::FakeContext context;
    fw::Store<UserState> users{std::make_shared<UserState>(),
                               fw::asReducer(fw::ReducerTable<UserState>{{UserAction::setUser, &_setUser}})};
    int rebuilds = 0;
};

TEST_F(EnhancerTest, ConnectedPageHoldsTheOtherStoresValueBeforeItsFirstEffect) {
    // Sent before the page exists, so the page can't learn the name from a later notification. It
    // has to read the store while it is being built.
    users.dispatch(fw::Action(UserAction::setUser, std::string("alice")));
    demo::DemoPage page;
    page.connectExtraStore<UserState>(users, &copyUser);

    auto instance = page.buildPage();
    // The name is there before `attach`, and so before any effect runs. The first log entry below
    // shows that the start effect sees it.
    EXPECT_EQ(instance->state<DemoState>()->user, "alice");
    instance->attach(context, [] {});
    EXPECT_EQ(demo::log().front(), "page initState user=alice");
}

TEST_F(EnhancerTest, EveryDispatchToTheOtherStoreReplacesThePageState) {
    demo::DemoPage page;
    page.connectExtraStore<UserState>(users, &copyUser);
    auto first = open(fw::AnyPage(page));
    // Two instances of one template are each connected to the store on their own. One dispatch
    // therefore asks for two rebuilds, and the second dispatch brings the count to 4.
    auto second = open(fw::AnyPage(page));
    rebuilds = 0;

    const auto before = first->state<DemoState>();
    users.dispatch(fw::Action(UserAction::setUser, std::string("bob")));
    EXPECT_NE(first->state<DemoState>(), before);
    EXPECT_EQ(first->state<DemoState>()->user, "bob");
    EXPECT_EQ(second->state<DemoState>()->user, "bob");
    EXPECT_EQ(rebuilds, 2);

    // The other store's state did not change: the pages are still given clones.
    const auto unchanged = first->state<DemoState>();
    // No reducer names `keep`, but the store still notifies its subscribers and `copyUser` clones
    // without comparing.
    users.dispatch(fw::Action(UserAction::keep));
    EXPECT_NE(first->state<DemoState>(), unchanged);
    EXPECT_EQ(rebuilds, 4);
}

TEST_F(EnhancerTest, AnUpdateThatShowsTheSameIsHeldWithoutARebuild) {
    demo::DemoPage page;
    // The third argument decides whether two page states look the same. When it returns true the
    // new state is stored but no rebuild is asked for. It must compare everything the view shows
    // from the store, or a visible change would stay off the screen.
    page.connectExtraStore<UserState>(
        users, &copyUser, [](const DemoState& before, const DemoState& after) { return before.user == after.user; });
    auto instance = open(fw::AnyPage(page));
    rebuilds = 0;

    const auto before = instance->state<DemoState>();
    // The user is the same before and after, so the clone replaces the state while `rebuilds`
    // stays 0. The next dispatch changes the user and asks for one rebuild.
    users.dispatch(fw::Action(UserAction::keep));
    EXPECT_NE(instance->state<DemoState>(), before) << "the clone is held all the same";
    EXPECT_EQ(rebuilds, 0);

    users.dispatch(fw::Action(UserAction::setUser, std::string("erin")));
    EXPECT_EQ(instance->state<DemoState>()->user, "erin");
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(EnhancerTest, ClosingEndsTheConnection) {
    demo::DemoPage page;
    page.connectExtraStore<UserState>(users, &copyUser);
    auto instance = open(fw::AnyPage(page));
    EXPECT_EQ(users.subscriberCount(), 1u);
    instance->dispose();
    // The subscription ends with `dispose`, not when the instance is destroyed, so a closed page
    // that is still held costs the store nothing.
    EXPECT_EQ(users.subscriberCount(), 0u);
    const auto closed = instance->state<DemoState>();
    users.dispatch(fw::Action(UserAction::setUser, std::string("carol")));
    EXPECT_EQ(instance->state<DemoState>(), closed);
}

TEST_F(EnhancerTest, UpdateThatKeepsOrDropsTheStateChangesNothing) {
    // Two ways for an update to give nothing new: the same pointer, or null. Neither may replace
    // the state or ask for a rebuild.
    for (const bool giveNull : {false, true}) {
        demo::DemoPage page;
        page.connectExtraStore<UserState>(
            users, giveNull ? +[](const std::shared_ptr<DemoState>&,
                                  const std::shared_ptr<UserState>&) { return std::shared_ptr<DemoState>(); }
                            : +[](const std::shared_ptr<DemoState>& s, const std::shared_ptr<UserState>&) {
                                  return s;
                              });
        auto instance = open(fw::AnyPage(page));
        // The update also runs while the page is being built, so a null result must not wipe out
        // the first state either.
        ASSERT_NE(instance->state<DemoState>(), nullptr);
        const auto before = instance->state<DemoState>();
        rebuilds = 0;
        users.dispatch(fw::Action(UserAction::setUser, std::string("dave")));
        EXPECT_EQ(instance->state<DemoState>(), before) << (giveNull ? "null" : "same");
        EXPECT_EQ(rebuilds, 0);
    }
}

TEST_F(EnhancerTest, MiddlewareSeesEveryActionReachingEffectsAndTellsPagesFromComponents) {
    demo::DemoPage page;
    // Declared before `instance` so that it is destroyed after it: closing the page sends more
    // events through the middleware, which writes here.
    std::vector<std::string> seen;
    page.enhancers().effectMiddleware.push_back(
        [&seen](const fw::LogicInfo& logic, const fw::Action& action, const std::function<bool()>& next) {
            // `next` goes on to the effect and tells whether it handled the action. An entry is
            // therefore added after the effect has been offered the action, with the result known.
            const bool handled = next();
            seen.push_back(std::string(logic.typeName) + (logic.isPage ? " page " : " part ") +
                           std::to_string(action.type().value()) + (handled ? " handled" : ""));
            return handled;
        });
    auto instance = open(fw::AnyPage(page));
    // The 0 is the numeric value of `Lifecycle::initState`. The middleware was added before
    // opening, which is why the start events are seen at all.
    EXPECT_THAT(seen, ElementsAre("DemoPage page 0 handled", "BadgeComponent part 0 handled",
                                  "BadgeComponent part 0 handled"));

    // Dispatched by a row: the row, then the page and components it is offered to.
    seen.clear();
    demo::views().rowDispatch.at("a")(fw::Action(DemoAction::effectOnly));
    // `effectOnly` is the third enumerator, so its value is 2. Row a dispatched it and is asked
    // first. As it has no effect for it, the page follows, then the rows b and c, then the two
    // badges. Row a isn't asked a second time.
    EXPECT_THAT(seen, ElementsAre("RowComponent part 2", "DemoPage page 2 handled", "RowComponent part 2",
                                  "RowComponent part 2", "BadgeComponent part 2 handled",
                                  "BadgeComponent part 2 handled"));
}

TEST_F(EnhancerTest, MiddlewareThatSwallowsStopsTheAction) {
    demo::DemoPage page;
    page.enhancers().effectMiddleware.push_back(
        [](const fw::LogicInfo& logic, const fw::Action&, const std::function<bool()>& next) {
            // Returning true without calling `next` claims the action for the page's effects. The
            // dispatching part then counts as having handled it, so the reducers don't run and the
            // bump is lost.
            return logic.isPage ? true : next();
        });
    auto instance = open(fw::AnyPage(page));
    instance->dispatch(fw::Action(DemoAction::bump));
    EXPECT_EQ(instance->state<DemoState>()->count, 0);
}

// A wrapper that contains failures and marks what it contained.
ui::Element containing(const std::function<ui::Element()>& view, int& failures) {
    // Catches what derives from `std::exception`. Anything else thrown by a view still goes
    // through.
    try {
        return view();
    } catch (const std::exception&) {
        ++failures;
        return ui::Empty();
    }
}

TEST_F(EnhancerTest, ViewWrapperContainsAFailingPageView) {
    demo::DemoPage page;
    int failures = 0;
    // Captures `failures` by reference, so the wrapper may run no longer than this test.
    page.enhancers().viewWrapper = [&](const std::function<ui::Element()>& v) {
        return containing(v, failures);
    };
    auto instance = open(fw::AnyPage(page));

    // The page view throws when the name is "throw". The dispatch itself succeeds, because it asks
    // for a rebuild without building, and the failure comes in the `build` call below.
    instance->dispatch(fw::Action(DemoAction::rename, std::string("throw")));
    const ui::Element element = instance->build();
    // The wrapper returned `ui::Empty()`, but the page gives back an element that isn't empty, so
    // a failed page still has something in its place.
    EXPECT_FALSE(element.isEmpty()) << "a 0x0 element stands in for the failed view";
    EXPECT_EQ(failures, 1);

    // A failure leaves no lasting mark: once the state is good again the same instance builds
    // normally and the count stays at 1.
    instance->dispatch(fw::Action(DemoAction::rename, std::string("fine")));
    instance->build();
    EXPECT_EQ(failures, 1);
}

TEST_F(EnhancerTest, ItemWrapperContainsAFailingRow) {
    // A row titled "boom" throws in its view; the rest of the list is built.
    fw::Page<DemoState> listPage(fw::PageConfig<DemoState>{
        .initState =
            [](const ui::Args&) {
                auto state = std::make_shared<DemoState>();
                state->rows = demo::rows({"a", "boom", "c"});
                return state;
            },
        .view =
            [](const DemoState&, const fw::Dispatch&, fw::ViewService& service) {
                // The elements are thrown away. Building a row is enough, as the row's view
                // records its title when it succeeds.
                for (int i = 0; i < service.itemCount(); ++i) service.buildItem(i);
                return ui::Empty();
            },
        .dependencies = {.adapter = fw::connect(demo::RowsConnector(), demo::RowsAdapter())},
    });
    int failures = 0;
    // Wraps each row separately, so "boom" fails alone and the loop goes on to "c". A wrapper
    // around the whole page view would have lost the rows after the failure.
    listPage.enhancers().itemWrapper = [&](const std::function<ui::Element()>& v) {
        return containing(v, failures);
    };
    auto instance = open(fw::AnyPage(listPage));
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(demo::views().rows, ElementsAre("a", "c"));
}

TEST_F(EnhancerTest, AdapterWrapperTurnsAFailingAdapterIntoNoRows) {
    // The connector throws as soon as the adapter's state is asked for, so the failure comes
    // before there is any row to wrap.
    fw::Connector<DemoState, demo::RowsState> failing({
        .computed = [](const DemoState&) -> std::shared_ptr<demo::RowsState> {
            throw std::runtime_error("adapter failed");
        },
    });
    fw::Page<DemoState> listPage(fw::PageConfig<DemoState>{
        .initState = &demo::initState,
        .view =
            [](const DemoState&, const fw::Dispatch&, fw::ViewService& service) {
                demo::views().itemCount = service.itemCount();
                // Asks for row 0 although the count is 0, to see what an index without a row
                // gives. The text tells an empty element from a box that is there but shows
                // nothing.
                demo::views().rows.push_back(service.buildItem(0).isEmpty() ? "none" : "empty box");
                return ui::Empty();
            },
        .dependencies = {.adapter = fw::connect(failing, demo::RowsAdapter())},
    });
    // Built without the wrapper first, to show that the failure comes from the view's call to
    // `itemCount` and leaves `build`. It throws before anything is recorded, so it adds no entry
    // to the list checked at the end.
    auto unwrapped = listPage.buildPage();
    EXPECT_THROW(unwrapped->build(), std::runtime_error) << "without the wrapper the failure propagates";

    // The wrapped function returns the number of rows, so 0 after a failure means an empty list,
    // and the rest of the page is still built.
    listPage.enhancers().adapterWrapper = [](const std::function<int()>& build) {
        try {
            return build();
        } catch (const std::exception&) {
            return 0;
        }
    };
    auto instance = open(fw::AnyPage(listPage));
    EXPECT_EQ(demo::views().itemCount, 0);
    // Even without rows, building an item gives a box and not an empty element.
    EXPECT_THAT(demo::views().rows, ElementsAre("empty box"));
}

TEST_F(EnhancerTest, ItemBuilderOutlivingItsPageShowsNothing) {
    std::function<ui::Element(int)> builder;
    fw::Page<DemoState> listPage(fw::PageConfig<DemoState>{
        .initState = &demo::initState,
        .view =
            [&builder](const DemoState&, const fw::Dispatch&, fw::ViewService& service) {
                // Takes the builder out of the view, as a lazy list would that builds its rows
                // later, when the view function has already returned.
                builder = service.itemBuilder();
                return ui::Empty();
            },
        .dependencies = {.adapter = fw::connect(demo::RowsConnector(), demo::RowsAdapter())},
    });
    {
        auto instance = open(fw::AnyPage(listPage));
        demo::views().rows.clear();
        builder(1);
        // There are three rows, so 3 is one past the last. No row view runs, and the list below
        // holds just "b".
        builder(3);  // out of range
        EXPECT_THAT(demo::views().rows, ElementsAre("b"));
    }
    demo::views().rows.clear();
    // Index 0 was valid while the page was open, so it is the closing that stops the row from
    // being built.
    builder(0);
    EXPECT_THAT(demo::views().rows, IsEmpty());
}

TEST_F(EnhancerTest, UnknownSlotIsAnError) {
    fw::Page<DemoState> slotless(fw::PageConfig<DemoState>{
        .initState = &demo::initState,
        .view = [](const DemoState&, const fw::Dispatch&,
                   fw::ViewService& service) { return service.buildComponent("nowhere"); },
    });
    auto instance = slotless.buildPage();
    // The slot name is looked up when the view asks for it, so building the instance succeeds and
    // the error appears at the first `build`.
    EXPECT_THROW(instance->build(), std::out_of_range);
}

namespace shelf {
class ShelfPage : public fw::Page<DemoState> {
  public:
    // Gives no type name, so the page is named after its class. The class sits in a namespace of
    // its own to show that the namespaces are removed.
    ShelfPage() : Page({.initState = &demo::initState}) {}
};
}  // namespace shelf

TEST(PageRoutes, BuildsRegisteredPagesByNameAndNothingElse) {
    fw::PageRoutes routes;
    routes.add("shelf_page", shelf::ShelfPage());
    routes.add("demo_page", demo::DemoPage());
    ASSERT_EQ(routes.routes().size(), 2u);
    // Routes keep the order in which they were added.
    EXPECT_EQ(routes.routes()[0].name, "shelf_page");
    EXPECT_EQ(routes.find("shelf_page")->typeName(), "ShelfPage") << "the class name without namespaces";
    EXPECT_EQ(routes.find("demo_page")->typeName(), "DemoPage") << "a given type name is kept";

    fw::Page<DemoState> unnamed(fw::PageConfig<DemoState>{.initState = &demo::initState});
    routes.add("unnamed_page", unnamed);
    // With no class of its own the page is named after the template. The outer namespace is
    // removed, but the one inside the angle brackets stays.
    EXPECT_EQ(routes.find("unnamed_page")->typeName(), "Page<demo::DemoState>");

    auto a = routes.buildPage("demo_page", {{"count", 3}});
    auto b = routes.buildPage("demo_page");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->state<DemoState>(), b->state<DemoState>()) << "every navigation builds a new instance";
    EXPECT_EQ(a->state<DemoState>()->count, 3);
    // An unknown name gives a null instance, not an exception, so callers must test the result.
    EXPECT_EQ(routes.buildPage("missing_page"), nullptr);
}

// A start builds only the pages it opens: a template registered by its maker is made, and goes
// through the table's step, once, when its route is first asked for.
TEST(PageRoutes, MakesAPageWhenItsRouteIsFirstAskedForAndOnlyOnce) {
    // Declared before `routes`, whose makers and step function hold references to these variables.
    int shelvesMade = 0, demosMade = 0;
    std::vector<std::string> stepped;
    fw::PageRoutes routes;
    // Runs on a template when it is first asked for. Set before the routes are added, so it covers
    // all three.
    routes.whenMade([&](const fw::AnyPage& page) { stepped.emplace_back(page.typeName()); });
    routes.addMaker("shelf_page", [&] {
        ++shelvesMade;
        return shelf::ShelfPage();
    });
    routes.addMaker("demo_page", [&] {
        ++demosMade;
        return demo::DemoPage();
    });
    routes.add("eager_page", shelf::ShelfPage());
    EXPECT_EQ(shelvesMade + demosMade, 0) << "registering makes nothing";
    // The eager page exists already, but its step waits until its route is asked for, just as with
    // a page from a maker.
    EXPECT_TRUE(stepped.empty());

    auto first = routes.buildPage("demo_page", {{"count", 2}});
    // The second navigation reuses the template from the first and gets its own instance. The
    // count of 2 given to the first shows that the arguments belong to a navigation, not to the
    // template.
    auto second = routes.buildPage("demo_page");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->state<DemoState>()->count, 2);
    EXPECT_EQ(demosMade, 1) << "the template is made once and serves every navigation";
    EXPECT_EQ(shelvesMade, 0) << "a route nobody opened stays unmade";
    // Looking a route up is enough to make its template. The access through `routes()` on the next
    // line gets the same one, so the maker has run once.
    EXPECT_EQ(routes.find("shelf_page")->typeName(), "ShelfPage") << "a made page takes its class name";
    EXPECT_EQ(routes.routes()[0].page().typeName(), "ShelfPage");
    // Asked for just to trigger the step. This page came ready-made, so `shelvesMade` stays at 1.
    routes.find("eager_page");
    EXPECT_EQ(shelvesMade, 1);
    // The order is that of the first requests, not of registration: demo, then the shelf page from
    // its maker, then the eager one, which is also a `ShelfPage`.
    EXPECT_EQ(stepped, (std::vector<std::string>{"DemoPage", "ShelfPage", "ShelfPage"}))
        << "each template, lazy or not, goes through the step once";
}

}  // namespace
