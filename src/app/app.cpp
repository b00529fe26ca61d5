#include "app.h"

#include "common/kit/console.h"
#include "common/style/app_style.h"

#include "pages/blogview/page.h"
#include "pages/culture/page.h"
#include "pages/fine_index/page.h"
#include "pages/lesson/done/page.h"
#include "pages/lesson/downresource/page.h"
#include "pages/lesson/index/page.h"
#include "pages/lesson/play/page.h"
#include "pages/login/page.h"
#include "pages/main/page.h"
#include "pages/message/imageview/page.h"
#include "pages/message/newsdetail/page.h"
#include "pages/mine/page.h"
#include "pages/placeholder/page.h"
#include "pages/record/create/page.h"
#include "pages/record/create2/page.h"
#include "pages/record/edit/page.h"
#include "pages/record/htmlview/page.h"
#include "pages/record/index/page.h"
#include "pages/record/main/page.h"
#include "pages/report/create/page.h"
#include "pages/report/edit/page.h"
#include "pages/report/list/page.h"
#include "pages/report/view/page.h"
#include "pages/score/main/page.h"
#include "pages/score/pdfreport/page.h"
#include "pages/somedownload/page.h"
#include "pages/update/page.h"
#include "pages/webview/page.h"
#include "pages/wintabs/page.h"

#include <exception>
#include <string>

namespace app {

namespace {

using placeholder::ConnectedPlaceholderState;
using placeholder::PlaceholderPage;
using placeholder::PlaceholderState;

// A route whose page is not built yet; `connected` tells whether its state will mirror the user.
void placeholderRoute(fw::PageRoutes& routes, std::string name, std::string typeName, bool connected) {
    if (connected) {
        route(routes, name, PlaceholderPage<ConnectedPlaceholderState>(name, std::move(typeName)));
    } else {
        route(routes, name, PlaceholderPage<PlaceholderState>(name, std::move(typeName)));
    }
}

constexpr bool kUser = true;  // the page's state mirrors the app-wide user
constexpr bool kNoUser = false;

void registerRoutes(fw::PageRoutes& r) {
    route<MainPage>(r, "main_page");
    route<LoginPage>(r, "login_page");
    placeholderRoute(r, "forget_pass_page", "ForgetPassPage", kNoUser);
    placeholderRoute(r, "register_page", "RegisterUserPage", kUser);
    placeholderRoute(r, "success_page", "successPage", kNoUser);
    route<MinePage>(r, "mine_page");
    placeholderRoute(r, "tabs_page", "TabsPage", kUser);
    route<NewsDetailPage>(r, "newsdetail_page");
    route<ReportListPage>(r, "report_list_page");
    route<ReportViewPage>(r, "report_view_page");
    route<ReportCreatePage>(r, "report_create_page");
    route<ReportEditPage>(r, "report_edit_page");
    placeholderRoute(r, "user_info_page", "UserInfoPage", kUser);
    placeholderRoute(r, "user_modifypw_page", "ModifypwPage", kUser);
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
    placeholderRoute(r, "elective_index_page", "ElectivePage", kUser);
    placeholderRoute(r, "diselective_index_page", "DiselectivePage", kUser);
    route<HtmlViewPage>(r, "html_view_page");
    placeholderRoute(r, "plan_list_page", "PlanPage", kUser);
    route<SomedownloadPage>(r, "down_main_page");
    route<ScoreIndexPage>(r, "score_main_page");
    route<PdfReportPage>(r, "score_pdf_page");
    route<FineIndexPage>(r, "fine_index_page");
    route<BlogViewPage>(r, "blog_view_page");
    route<CulturePage>(r, "culture_index_page");
    placeholderRoute(r, "lecture_index_page", "LecturePage", kNoUser);
    placeholderRoute(r, "result_list_page", "ResultListPage", kNoUser);
    placeholderRoute(r, "video_play_page", "VideoPlayPage", kNoUser);
    placeholderRoute(r, "discuss_index_page", "DiscussIndexPage", kUser);
    placeholderRoute(r, "discuss_view_page", "DiscussViewPage", kUser);
    placeholderRoute(r, "discuss_reply_page", "ReplyPage", kUser);
    placeholderRoute(r, "discuss_mine_page", "DiscussMinePage", kUser);
    placeholderRoute(r, "discuss_create_page", "DiscussCreatePage", kUser);
    route<WinTabsPage>(r, "windtab_page");
    placeholderRoute(r, "live_leader_page", "LiveLeaderPage", kNoUser);
}

}  // namespace

fw::EffectMiddleware _pageAnalyticsMiddleware() {
    return [](const fw::LogicInfo& logic, const fw::Action& action, const std::function<bool()>& next) {
        if (logic.isPage && action.isLifecycle()) {
            kit::printLine(std::string(logic.typeName) + " Lifecycle." +
                           std::string(fw::lifecycleName(action.type().as<fw::Lifecycle>())) + " ");
        }
        return next();
    };
}

ui::Element containView(const std::function<ui::Element()>& view) {
    try {
        return view();
    } catch (...) {
        return ui::Empty();
    }
}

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
    enhancers.effectMiddleware.push_back(_pageAnalyticsMiddleware());
}

std::shared_ptr<fw::PageRoutes> buildRoutes() {
    auto routes = std::make_shared<fw::PageRoutes>();
    registerRoutes(*routes);
    for (const auto& entry : routes->routes()) enhance(entry.page);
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
            if (*home) return std::move(*home);
            return routes->buildPage("windtab_page");
        },
        .routes = [routes](const std::string& name, const ui::Args& args) -> std::unique_ptr<ui::Page> {
            return routes->buildPage(name, args);
        },
    };
}
