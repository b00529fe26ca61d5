/*
 * Builds the application description handed to the UI runtime: a table of named page routes, a
 * theme, and two callbacks that turn route requests into pages. Every route is registered through
 * one table, which also carries a hook that gives a page its error containment and lifecycle
 * logging. The callbacks share ownership of that table, so it outlives the function that creates
 * it.
 */
#include "app.h"

#include "common/kit/console.h"
#include "common/style/app_style.h"
#include "route_pages.h"

#include <exception>
#include <string>

namespace app {

namespace {

// The strings are the keys that buildPage is called with, so renaming one means changing its
// callers too; "windtab_page" is also the home page asked for in createApp.
void registerRoutes(fw::PageRoutes& r) {
    route<MainPage>(r, "main_page");
    route<LoginPage>(r, "login_page");
    route<ForgetPassPage>(r, "forget_pass_page");
    route<RegisterUserPage>(r, "register_page");
    route<successPage>(r, "success_page");
    route<MinePage>(r, "mine_page");
    route<TabsPage>(r, "tabs_page");
    route<NewsDetailPage>(r, "newsdetail_page");
    route<ReportListPage>(r, "report_list_page");
    route<ReportViewPage>(r, "report_view_page");
    route<ReportCreatePage>(r, "report_create_page");
    route<ReportEditPage>(r, "report_edit_page");
    route<UserInfoPage>(r, "user_info_page");
    route<ModifypwPage>(r, "user_modifypw_page");
    route<RecordIndexPage>(r, "record_index_page");
    route<WebSearchPage>(r, "web_search_page");
    route<RecordCreatePage>(r, "record_create_page");
    route<Create2IndexPage>(r, "record_create2_page");
    route<RecordEditPage>(r, "record_edit_page");
    route<RecordMainPage>(r, "record_main_page");
    route<LessonIndexPage>(r, "lesson_index_page");
    route<PlayPagePage>(r, "lesson_play_page");
    route<DownResourcePage>(r, "lesson_downresource_page");
    route<LessonDonePage>(r, "lesson_done_page");
    route<ImageviewPage>(r, "image_view_page");
    route<UpdateIndexPage>(r, "update_index_page");
    route<ElectivePage>(r, "elective_index_page");
    route<DiselectivePage>(r, "diselective_index_page");
    route<HtmlViewPage>(r, "html_view_page");
    route<PlanPage>(r, "plan_list_page");
    route<SomedownloadPage>(r, "down_main_page");
    route<ScoreIndexPage>(r, "score_main_page");
    route<PdfReportPage>(r, "score_pdf_page");
    route<FineIndexPage>(r, "fine_index_page");
    route<BlogViewPage>(r, "blog_view_page");
    route<CulturePage>(r, "culture_index_page");
    route<LecturePage>(r, "lecture_index_page");
    route<ResultListPage>(r, "result_list_page");
    route<VideoPlayPage>(r, "video_play_page");
    route<DiscussIndexPage>(r, "discuss_index_page");
    route<DiscussViewPage>(r, "discuss_view_page");
    route<ReplyPage>(r, "discuss_reply_page");
    route<DiscussMinePage>(r, "discuss_mine_page");
    route<DiscussCreatePage>(r, "discuss_create_page");
    route<WinTabsPage>(r, "windtab_page");
    route<LiveLeaderPage>(r, "live_leader_page");
}

}  // namespace

fw::EffectMiddleware _pageAnalyticsMiddleware() {
    return [](const fw::LogicInfo& logic, const fw::Action& action, const std::function<bool()>& next) {
        // The order of the tests matters: the action type is read as a Lifecycle only after
        // isLifecycle() has held.
        if (logic.isPage && action.isLifecycle()) {
            kit::printLine(std::string(logic.typeName) + " Lifecycle." +
                           std::string(fw::lifecycleName(action.type().as<fw::Lifecycle>())) + " ");
        }
        // The result of next() is passed on unchanged, so logging doesn't alter what the action's
        // handling reports.
        return next();
    };
}

// An exception of any type ends here and becomes an empty element, so it doesn't reach the caller.
ui::Element containView(const std::function<ui::Element()>& view) {
    try {
        return view();
    } catch (...) {
        return ui::Empty();
    }
}

// The counterpart of containView for builders that return an int: a throw yields 0.
int containAdapter(const std::function<int()>& build) {
    try {
        return build();
    } catch (...) {
        return 0;
    }
}

void enhance(const fw::AnyPage& page) {
    fw::Enhancers& enhancers = page.enhancers();
    enhancers.viewWrapper = &containView;
    enhancers.adapterWrapper = &containAdapter;
    enhancers.itemWrapper = &containView;
    // The wrappers above are assigned, but this one is appended: running enhance twice on the same
    // page would print each lifecycle line twice.
    enhancers.effectMiddleware.push_back(_pageAnalyticsMiddleware());
}

std::shared_ptr<fw::PageRoutes> buildRoutes() {
    auto routes = std::make_shared<fw::PageRoutes>();
    // The hook is set before the first route is registered, so the table never holds routes
    // without it.
    routes->whenMade(&enhance);
    registerRoutes(*routes);
    return routes;
}

}  // namespace app

ui::Application createApp() {
    const std::shared_ptr<const fw::PageRoutes> routes = app::buildRoutes();

    ui::Theme theme;
    theme.iconSize = 30;
    theme.background = app_style::kSystemBarColor;
    theme.dark = false;

    // The home page is built now, once; should the runtime ask again it gets a new instance.
    auto home = std::make_shared<std::unique_ptr<ui::Page>>(routes->buildPage("windtab_page"));
    return ui::Application{
        .title = "青岚网络学院",
        .theme = theme,
        .home = [home, routes]() -> std::unique_ptr<ui::Page> {
            // The first call moves the prebuilt page out, which leaves the shared pointer's
            // unique_ptr null; a second call therefore falls through to buildPage. The shared_ptr
            // around it keeps the lambda copyable, and its copies see the same slot, so the page
            // is handed out once.
            if (*home) return std::move(*home);
            return routes->buildPage("windtab_page");
        },
        .routes = [routes](const std::string& name, const ui::Args& args) -> std::unique_ptr<ui::Page> {
            return routes->buildPage(name, args);
        },
    };
}
