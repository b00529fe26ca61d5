// One app-wide dispatch with 20 connected pages open (budget: under 1 ms).
//
// Each page is a list page as the application has them: a state mirroring the signed-in user, a
// list adapter of 50 rows behind a computed connector, and a slot component. "Dispatch" measures
// the store and the 20 connection updates; "DispatchAndRebuild" also rebuilds every page's screen,
// as the renderer does after each page reports a change. "DispatchOnScreen" has the 20 pages on
// the Qt renderer's navigator, one above the other so that only the top one is shown, and
// includes what the renderer then rebuilds and lays out (budget: 0.2 ms); with an unchanged user
// no page shows anything new.

#include "app.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"
#include "ui/qt/root_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times one global user change as it reaches twenty open list pages. A benchmark dispatches a user
// to the process-wide store, the pages take it into their own state, and the connectors of the
// list page derive the header and the rows from that state for the views. Two fixtures open the
// pages before the timed loop: one builds them against a test context, the other shows them
// through the Qt root view. Since the store outlives both fixtures, each sets the user again
// before it makes a page. The Qt fixture also needs the application object that main creates
// first.
struct Row : fw::Cloneable<Row> {
    std::string title;
};
struct Rows : fw::ListState<Row, Rows> {
    // Every index gives the same type, and the string must equal the "row" key in the adapter's
    // items, which is where the component for a row is found.
    std::string getItemType(int) const { return "row"; }
};
struct Header : fw::Cloneable<Header> {
    std::string name;
};
// The rows are held by shared pointer, so a copy of the state copies 50 pointers and shares the
// Row objects. The user read by the header connector comes from GlobalBaseState.
struct ListState : fw::Cloneable<ListState>, GlobalBaseState {
    std::vector<std::shared_ptr<Row>> rows;
};

ui::Element rowView(const Row& row, const fw::Dispatch&, fw::ViewService&) {
    return ui::Text(row.title);
}

ui::Element headerView(const Header& header, const fw::Dispatch&, fw::ViewService&) {
    return ui::Text(header.name);
}

// The slot name "header" must match the key under the page's components; the item count and
// builder come from the page's adapter.
ui::Element listView(const ListState&, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = service.buildComponent("header")}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder()),
    });
}

class ListPage : public fw::Page<ListState> {
  public:
    ListPage()
        : Page(
              {
                  .initState =
                      [](const ui::Args&) {
                          auto state = std::make_shared<ListState>();
                          for (int i = 0; i < 50; ++i) {
                              auto row = std::make_shared<Row>();
                              row->title = "row " + std::to_string(i);
                              state->rows.push_back(row);
                          }
                          return state;
                      },
                  .view = &listView,
                  .dependencies =
                      {.adapter = fw::connect(
                           fw::Connector<ListState, Rows>(
                               {.computed =
                                    [](const ListState& s) {
                                        auto rows = std::make_shared<Rows>();
                                        // Copies the vector of pointers, not the titles, so
                                        // deriving the list costs 50 pointer copies.
                                        rows->list = s.rows;
                                        return rows;
                                    },
                                .factors = [](const ListState& s) { return fw::Factors{s.rows.size()}; }}),
                           fw::Adapter<Rows>({.items = {{"row", fw::Component<Row>({.view = &rowView})}}})),
                       .components = {{"header", fw::connect(fw::Connector<ListState, Header>(
                                                                 {.computed =
                                                                      [](const ListState& s) {
                                                                          auto h = std::make_shared<Header>();
                                                                          // Both the user and its name may be absent; either
                                                                          // case gives an empty title.
                                                                          h->name =
                                                                              s.userInfo && s.userInfo->name
                                                                                  ? *s.userInfo->name
                                                                                  : "";
                                                                          return h;
                                                                      },
                                                                  .factors =
                                                                      [](const ListState& s) {
                                                                          // The user is the one input of the derived name, so
                                                                          // it is the one factor.
                                                                          return fw::Factors{s.userInfo};
                                                                      }}),
                                                             fw::Component<Header>({.view = &headerView}))}}},
              }) {}
};

struct OpenPages {
    OpenPages() {
        // Benchmarks share the store, and an earlier one leaves its last user there; setting it
        // here gives each fixture the same start.
        GlobalStore::store().getState()->userInfo = UserInfo::getInstance();
        routes.whenMade(&app::enhance);
        app::route<ListPage>(routes, "list_page");
        for (int i = 0; i < 20; ++i) {
            auto page = routes.buildPage("list_page");
            // The callback keeps the address of this fixture, so the object must stay in place
            // while its pages are attached.
            page->attach(context, [this] { ++changes; });
            page->build();
            pages.push_back(std::move(page));
        }
    }
    ~OpenPages() {
        // Pages are disposed while the context, the routes and the counter their callbacks use are
        // still alive.
        for (auto& page : pages) page->dispose();
    }

    fw::PageRoutes routes;
    ui::test::Tester context;
    std::vector<std::unique_ptr<fw::PageInstance>> pages;
    long changes = 0;
};

void Dispatch(benchmark::State& state) {
    OpenPages open;
    // One user object serves all iterations, so from the second dispatch on the store is given the
    // user it was just given.
    const auto user = std::make_shared<UserInfo>();
    for (auto _ : state) {
        GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(user));
    }
    // An average over the whole run: 20 changes in 1000 iterations show as 0.02, while 20 changes
    // on every dispatch would show as 20.
    state.counters["changes/dispatch"] =
        static_cast<double>(open.changes) / static_cast<double>(state.iterations());
}
BENCHMARK(Dispatch)->Unit(benchmark::kMicrosecond);

void DispatchAndRebuild(benchmark::State& state) {
    OpenPages open;
    std::vector<std::shared_ptr<const UserInfo>> users;
    for (int i = 0; i < 2; ++i) {
        auto u = std::make_shared<UserInfo>();
        u->name = "user " + std::to_string(i);
        users.push_back(u);
    }
    int next = 0;
    for (auto _ : state) {
        GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(users[next]));
        // Alternates 0, 1, 0, 1, so each dispatch carries a different user from the one before and
        // the header text differs too.
        next = 1 - next;
        for (auto& page : open.pages) {
            ui::Element screen = page->build();
            // Keeps the compiler from dropping the built screen as an unused result.
            benchmark::DoNotOptimize(screen);
        }
    }
}
BENCHMARK(DispatchAndRebuild)->Unit(benchmark::kMicrosecond);

// The 20 list pages on the Qt renderer, each opened above the one before.
struct PagesOnScreen {
    PagesOnScreen() {
        GlobalStore::store().getState()->userInfo = UserInfo::getInstance();
        routes->whenMade(&app::enhance);
        app::route<ListPage>(*routes, "list_page");
        root.resize(1280, 720);
        root.runApp({.title = "dispatch",
                     .home = [this] { return routes->buildPage("list_page"); },
                     .routes = [this](const std::string& name, const ui::Args& args) {
                         return routes->buildPage(name, args);
                     }});
        root.show();
        // The home page is the first of the twenty, so the loop starts at 1 and pushes 19 more.
        for (int i = 1; i < 20; ++i) [[maybe_unused]] auto opened = root.navigator().pushNamed("list_page");
        // Handles the events pending from showing and pushing, so that this work stays out of the
        // timed loop.
        QApplication::processEvents();
    }
    // The functions given to runApp hold this fixture's address, so an app without them is run
    // before the members go. The root is declared after the routes and is therefore destroyed
    // before them.
    ~PagesOnScreen() { root.runApp({}); }

    std::shared_ptr<fw::PageRoutes> routes = std::make_shared<fw::PageRoutes>();
    ui::qt::RootView root;
};

void DispatchOnScreen(benchmark::State& state) {
    PagesOnScreen open;
    const bool changing = state.range(0) != 0;
    std::vector<std::shared_ptr<const UserInfo>> users;
    for (int i = 0; i < 2; ++i) {
        auto u = std::make_shared<UserInfo>();
        u->name = "user " + std::to_string(i);
        users.push_back(u);
    }
    int next = 0;
    for (auto _ : state) {
        GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(users[next]));
        // With argument 0 the index stays at 0 and users[0] is sent every time; with 1 the two
        // users take turns.
        if (changing) next = 1 - next;
        open.root.flush();                 // the rebuilds the dispatch asked for
        QApplication::sendPostedEvents();  // and the layout they ask for
    }
    state.SetLabel(changing ? "another user each time" : "the same user");
}
BENCHMARK(DispatchOnScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication has by now removed the Qt options it knows from argc and argv, so the benchmark
    // library reads what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
