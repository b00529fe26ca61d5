// The fault sweep's first rows: the load each page starts with, where the page loads when it
// opens (or on the one tap it is made for).

#include "fault_sweep.h"

#include "sample_service.h"

namespace fault_sweep {

std::vector<PageRow> firstLoads() {
    const std::string line1 = "//media.example/res1";
    const auto signInTap = [](ui::test::Tester& t) {
        t.enterText(ui::test::byHint("学号"), sample_service::kStudent.account);
        t.enterText(ui::test::byHint("密码"), sample_service::kStudent.password);
        t.tap(ui::test::byText("登入"));
    };
    // The rows as the sweep reads them, a few lines each.
    // clang-format off
    return {
        {"windtab_page", {}, "/college/api/auth/news", "/data/news_list/data",
         {kNetwork, kNetwork, kNetwork, "", ""}, "2027 年春季学期报名通知", "", {}, messagesTab},
        // A sign-in reply without its token is no sign-in.
        {"login_page", {}, "/college/api/auth/login", "/access_token",
         {kNetwork, kNetwork, kNetwork, kNetwork, kNetwork}, "功过格", "", {}, {}, signInTap},
        // The check for a new version shows nothing when it fails.
        {"update_index_page", {}, "/college/api/auth/appupdate", "/data/winLink",
         {"", "", "", "", ""}, "已是最新版本", "", {}, {},
         [](ui::test::Tester& t) { t.tap(ui::test::byKey("checkUpdate")); }},
        {"newsdetail_page", {{"id", 1}}, "/college/api/auth/shownews/{id}", "/data/title",
         {"数据错误", "数据错误", "数据错误", "", ""}, "2027 年春季学期报名通知"},
        {"lesson_index_page", {}, "/college/api/auth/classroom", "/data/user/this_curriculas",
         {kNetwork, kNetwork, kUnreadable, kUnreadable, ""}, "净土大经科注"},
        {"lesson_downresource_page", {{"curriculasId", 201}, {"attr", line1}, {"type", 1}},
         "/college/api/auth/jingwendownload/{id}", "/data/studentcurricula/course",
         {kRequest, kRequest, kUnreadable, kUnreadable, kUnreadable}, "讲义"},
        {"lesson_done_page", {{"curriculasId", 201}, {"attr", line1}, {"type", 2}},
         "/college/api/auth/studentcurricula/{id}", "/data/studentcurricula/course",
         {kRequest, kRequest, kUnreadable, kUnreadable, kUnreadable}, "第1集"},
        {"lesson_play_page",
         {{"media", ui::ValueMap{{"attr", std::string("https://media.example/line1/c12/ep1.mp4")},
                                 {"media_attr", std::string("https://media.example/line1")},
                                 {"mediaId", std::int64_t{1201}}}}},
         "/college/api/auth/classroom/{id}", "/data/curriculamedia",
         {"数据加载失败了...", "数据加载失败了...", kUnreadable, kUnreadable, ""}, "下一集", "", {}, {}, {}, true},
        {"report_list_page", {}, "/college/api/auth/report", "/data/user/this_curriculas",
         {kNetwork, kNetwork, kNetwork, "", ""}, "净土大经科注"},
        {"report_view_page", {{"id", 201}}, "/college/api/auth/report/{id}", "/data/studentcurricula",
         {kRequest, kRequest, kRequest, "", ""}, "优"},
        // The editor's text is no text of the tree: its submit button stands for the loaded page.
        {"report_create_page", {{"id", 201}}, "/college/api/auth/report/{id}", "/data/studentcurricula",
         {kRequest, kRequest, kRequest, "", ""}, "提交"},
        {"record_index_page", {}, "/college/api/auth/merit", "/data/merits",
         {kNetwork, kNetwork, kNetwork, "", ""}, "每日功课"},
        {"record_main_page", {{"id", 1}}, "/college/api/auth/merit_ration/{id}", "/data/meritGrades",
         {kRequest, kRequest, kRequest, "", ""}, "2026-12-10"},
        // A book the form cannot be built from is said so, like one that did not come.
        {"record_create_page", {{"id", 1}, {"complete", 1}}, "/college/api/auth/merit/{id}", "/data/merit",
         {kRequest, kRequest, kRequest, kRequest, kRequest}, "早起诵经一遍"},
        // Without the date of the latest record the checklist lists nothing, and says nothing.
        {"record_create2_page", {{"id", 4}}, "/college/api/auth/merit/{id}", "/data/last_merit_grade/created_at",
         {kRequest, kRequest, kRequest, "", ""}, "不杀生"},
        {"record_edit_page", {{"id", 7001}}, "/college/api/auth/merit/{id}/edit", "/data/meritGrade",
         {kRequest, kRequest, kRequest, "", ""}, "早起诵经一遍"},
        {"html_view_page", {{"url", std::string("/auth/merit_rule")}}, "/college/api/auth/merit_rule",
         "/data/content", {kRequest, kRequest, kRequest, "", ""}, "功过格"},
        // A reply of the wrong shape ends the load without a word.
        {"down_main_page", {}, "/college/api/auth/material_download", "/data/resource",
         {kNetwork, kNetwork, kNetwork, "", ""}, "基础学科经本"},
        {"score_main_page", {}, "/college/api/auth/queryhistory", "/data/history",
         {kNetwork, kNetwork, kNetwork, kUnreadable, ""}, "2026"},
        // A blog answers with a JSON array of posts: an array of something else is unreadable.
        {"fine_index_page", {}, "/fine/blog/wp-json/wp/v2/posts", "/0/title",
         {kNetwork, kNetwork, kNetwork, kUnreadable, kUnreadable}, "冬至的由来与习俗", "articles",
         {{Fault::jsonArray, kUnreadable}}},
        {"culture_index_page", {}, "/culture/wp-json/wp/v2/posts", "/0/title",
         {kNetwork, kNetwork, kNetwork, kUnreadable, kUnreadable}, "《论语》里的学习之道", "articles",
         {{Fault::jsonArray, kUnreadable}}},
    };
    // clang-format on
}

}  // namespace fault_sweep
