#pragma once

// The pages of the route table, each made in the unit of its area (route_pages_<area>.cpp), so that
// the table itself needs none of their headers and no one unit compiles every page.

#include "app.h"

// The shell, the account, the notices and the web pages (route_pages_shell.cpp).
class MainPage;
class LoginPage;
class ForgetPassPage;
class RegisterUserPage;
class successPage;
class MinePage;
class TabsPage;
class NewsDetailPage;
class UserInfoPage;
class ModifypwPage;
class WebSearchPage;
class ImageviewPage;
class UpdateIndexPage;
class SomedownloadPage;
class BlogViewPage;
class WinTabsPage;

// The courses, the lecture halls, the electives, the live channels and the articles (route_pages_courses.cpp).
class LessonIndexPage;
class PlayPagePage;
class DownResourcePage;
class LessonDonePage;
class ElectivePage;
class DiselectivePage;
class PlanPage;
class FineIndexPage;
class CulturePage;
class LecturePage;
class ResultListPage;
class VideoPlayPage;
class LiveLeaderPage;

// The merit record, the study reports and the grades (route_pages_coursework.cpp).
class ReportListPage;
class ReportViewPage;
class ReportCreatePage;
class ReportEditPage;
class RecordIndexPage;
class RecordCreatePage;
class Create2IndexPage;
class RecordEditPage;
class RecordMainPage;
class HtmlViewPage;
class ScoreIndexPage;
class PdfReportPage;

// The forum (route_pages_forum.cpp).
class DiscussIndexPage;
class DiscussViewPage;
class ReplyPage;
class DiscussMinePage;
class DiscussCreatePage;

namespace app {

extern template fw::AnyPage makePage<MainPage>();
extern template fw::AnyPage makePage<LoginPage>();
extern template fw::AnyPage makePage<ForgetPassPage>();
extern template fw::AnyPage makePage<RegisterUserPage>();
extern template fw::AnyPage makePage<successPage>();
extern template fw::AnyPage makePage<MinePage>();
extern template fw::AnyPage makePage<TabsPage>();
extern template fw::AnyPage makePage<NewsDetailPage>();
extern template fw::AnyPage makePage<UserInfoPage>();
extern template fw::AnyPage makePage<ModifypwPage>();
extern template fw::AnyPage makePage<WebSearchPage>();
extern template fw::AnyPage makePage<ImageviewPage>();
extern template fw::AnyPage makePage<UpdateIndexPage>();
extern template fw::AnyPage makePage<SomedownloadPage>();
extern template fw::AnyPage makePage<BlogViewPage>();
extern template fw::AnyPage makePage<WinTabsPage>();

extern template fw::AnyPage makePage<LessonIndexPage>();
extern template fw::AnyPage makePage<PlayPagePage>();
extern template fw::AnyPage makePage<DownResourcePage>();
extern template fw::AnyPage makePage<LessonDonePage>();
extern template fw::AnyPage makePage<ElectivePage>();
extern template fw::AnyPage makePage<DiselectivePage>();
extern template fw::AnyPage makePage<PlanPage>();
extern template fw::AnyPage makePage<FineIndexPage>();
extern template fw::AnyPage makePage<CulturePage>();
extern template fw::AnyPage makePage<LecturePage>();
extern template fw::AnyPage makePage<ResultListPage>();
extern template fw::AnyPage makePage<VideoPlayPage>();
extern template fw::AnyPage makePage<LiveLeaderPage>();

extern template fw::AnyPage makePage<ReportListPage>();
extern template fw::AnyPage makePage<ReportViewPage>();
extern template fw::AnyPage makePage<ReportCreatePage>();
extern template fw::AnyPage makePage<ReportEditPage>();
extern template fw::AnyPage makePage<RecordIndexPage>();
extern template fw::AnyPage makePage<RecordCreatePage>();
extern template fw::AnyPage makePage<Create2IndexPage>();
extern template fw::AnyPage makePage<RecordEditPage>();
extern template fw::AnyPage makePage<RecordMainPage>();
extern template fw::AnyPage makePage<HtmlViewPage>();
extern template fw::AnyPage makePage<ScoreIndexPage>();
extern template fw::AnyPage makePage<PdfReportPage>();

extern template fw::AnyPage makePage<DiscussIndexPage>();
extern template fw::AnyPage makePage<DiscussViewPage>();
extern template fw::AnyPage makePage<ReplyPage>();
extern template fw::AnyPage makePage<DiscussMinePage>();
extern template fw::AnyPage makePage<DiscussCreatePage>();

}  // namespace app
