// The fault sweep's rows of the college pages' other requests: the sends (a save, a submit, a
// withdrawal, a sign-out), the loads a later press starts (another level, the next medium, a
// notice type), and the loads of the shells and forms that show their load in their own way.

#include "fault_sweep.h"

#include "run_task.h"
#include "sample_service.h"

#include "ui/core/html.h"

#include <chrono>

namespace fault_sweep {
namespace {

using namespace std::chrono_literals;

// The HTML a page shows in its HTML view ("" without one).
std::string htmlShown(ui::test::Tester& t) {
    if (!t.exists(ui::test::byKind(ui::kinds::html))) return {};
    return t.find(ui::test::byKind(ui::kinds::html)).get<ui::HtmlProps>().html;
}

}  // namespace

std::vector<PageRow> collegeRequests() {
    const std::string line1 = "//media.example/res1";
    const auto profileShown = [](ui::test::Tester& t) { return t.exists(ui::test::byKey("birthday")); };
    const auto saveProfile = [](ui::test::Tester& t) {
        t.tap(ui::test::byText("修改"));
        t.tap(ui::test::byText("是"));
    };
    // Each try types the new password again (the fields keep what was typed).
    const auto changePassword = [](ui::test::Tester& t) {
        t.enterText(ui::test::byHint("新密码"), "another-pass");
        t.enterText(ui::test::byHint("确认新密码"), "another-pass");
        t.tap(ui::test::byText("确认修改"));
    };
    const auto askForPassword = [](ui::test::Tester& t) {
        t.enterText(ui::test::byHint("学号/email"), sample_service::kStudent.account);
        t.tap(ui::test::byText("提交"));
    };
    const auto signOut = [](ui::test::Tester& t) {
        t.tap(ui::test::byText("退出"));
        t.tap(ui::test::byText("是"));
    };
    const auto withdraw = [](ui::test::Tester& t) {
        t.tap(ui::test::byKey("delete51"));
        t.tap(ui::test::byText("是"));
    };
    // Each try types the form again (a success replaces the page by a fresh one).
    const auto registerStudent = [](ui::test::Tester& t) {
        t.showPage(ui::test::byKey("registerPages"), 1);
        t.enterText(ui::test::byHint("姓名"), "张三");
        t.enterText(ui::test::byHint("地址"), "北京市海淀");
        t.enterText(ui::test::byHint("语言"), "中文");
        t.enterText(ui::test::byHint("国籍"), "中国");
        t.enterText(ui::test::byHint("电子邮件"), "zs@example.com");
        t.enterText(ui::test::byHint("密码"), "12345678");
        t.enterText(ui::test::byHint("再确认密码"), "12345678");
        t.tap(ui::test::byText("送出"));
    };
    const auto otherNoticeType = toggleAway("noticeTypes", "活动公告", "课程公告", "2027 年春季学期报名通知");
    const auto otherTypeShown = eitherShown("冬季读书会报名", "课程讲义更新");
    // The merit record: book 5 has one own item, 9001 "抄写经文一页", with a delete icon.
    const auto deleteOwnItem = [](ui::test::Tester& t) {
        waitFor(t, ui::test::byKey("delete:5_2:0"));
        t.tap(ui::test::byKey("delete:5_2:0"));
        t.tap(ui::test::byText("是"));
    };
    // A failed add leaves the dialog open with the name typed: the next try saves it again.
    const auto addOwnItem = [](ui::test::Tester& t) {
        if (!t.dialogs().isOpen()) {
            waitFor(t, ui::test::byText("抄写经文一页"));
            t.choose(ui::test::byKey("addItemMenu"), "新增功课");
            t.enterText(ui::test::byHint("功课名称"), "晨跑");
        }
        t.tap(ui::test::byText("保存"));
    };
    const auto saveOnceShown = [](std::string text) {
        return [text](ui::test::Tester& t) {
            waitFor(t, ui::test::byText(text));
            t.tap(ui::test::byKey("save"));
        };
    };
    const auto topIs = [](std::string route) {
        return [route](ui::test::Tester& t) {
            const auto& stack = t.navigator().stack();
            return !stack.empty() && stack.back() == route;
        };
    };
    // The rows as the sweep reads them, a few lines each.
    // clang-format off
    return {
        // The episodes marked done are saved, and the page closes once that is shown.
        {.route = "lesson_done_page", .args = {{"curriculasId", 201}, {"attr", line1}, {"type", 2}},
         .load = "/college/api/auth/studentcurricula/{id}", .field = "/code",
         .texts = {kRequest, kRequest, kUnreadable, "提交失败", "提交失败"}, .content = "提交成功",
         .start = [](ui::test::Tester& t) {
             waitFor(t, ui::test::byText("第1集"));
             t.tap(ui::test::byKey("save"));
         },
         .method = "POST", .closesOnSuccess = true, .request = "save"},
        // A report hand-in counts only with the body's "code" 200; every failure has the one text.
        {.route = "report_create_page", .args = {{"id", 201}}, .load = "/college/api/auth/report/{id}",
         .field = "/code", .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount},
         .content = "提交成功了",
         .start = [](ui::test::Tester& t) {
             waitFor(t, ui::test::byKey("editor"));
             t.tap(ui::test::byKey("submit"));
         },
         .method = "POST", .closesOnSuccess = true, .request = "submit"},
        // The materials of another level: a failed call empties the page with the one text; a reply
        // of the wrong shape keeps the groups shown, without a word.
        {.route = "down_main_page", .load = "/college/api/auth/material_download", .field = "/data/resource",
         .texts = {kNetwork, kNetwork, kNetwork, "", ""}, .start = toggleAway("levels", "本科学科", "专科学科", "基础学科经本"),
         .loaded = eitherShown("本科学科经本", "专科学科经本"), .request = "level", .passing = 1},
        // The player's next medium: a failure keeps the medium shown.
        {.route = "lesson_play_page",
         .args = {{"media", ui::ValueMap{{"attr", std::string("https://media.example/line1/c12/ep1.mp4")},
                                         {"media_attr", std::string("https://media.example/line1")},
                                         {"mediaId", std::int64_t{1201}}}}},
         .load = "/college/api/auth/classroom/{id}", .field = "/data/curriculamedia",
         .texts = {"数据加载失败了...", "数据加载失败了...", kUnreadable, kUnreadable, kUnreadable},
         .start = [](ui::test::Tester& t) {
             testing_support::waitUntil([&] {
                 t.settle();
                 return htmlShown(t).find("第一讲") != std::string::npos;
             }, 10s);
             t.tap(ui::test::byKey("next"));
         },
         .loaded = [](ui::test::Tester& t) { return htmlShown(t).find("第二讲") != std::string::npos; },
         .request = "next", .passing = 1},
        // Another class level's grades, chosen in the menu the first load filled.
        {.route = "score_main_page", .load = "/college/api/auth/queryhistory", .field = "/data/history",
         .texts = {kNetwork, kNetwork, kNetwork, kUnreadable, ""},
         .start = [](ui::test::Tester& t) {
             testing_support::waitUntil([&] {
                 t.settle();
                 return t.exists(ui::test::byText("JC201")) || t.exists(ui::test::byText("JC101"));
             }, 10s);
             t.choose(ui::test::byKey("levels"), "基础班一年级");
         },
         .loaded = [](ui::test::Tester& t) { return t.exists(ui::test::byText("JC101")); }, .request = "level",
         .passing = 1},
        // The tab shell: the notices of its home and messages panes. A failure is the one row of the
        // lists; a notice list that reads wrongly leaves the panes without notices.
        {.route = "tabs_page", .load = "/college/api/auth/news", .field = "/data/news_list/data",
         .texts = {kNetwork, kNetwork, kNetwork, "", ""}, .content = "2027 年春季学期报名通知",
         .reveal = [](ui::test::Tester& t) { t.choose(ui::test::byKey("tabBar"), "消息"); }},
        // The guide is shown as it came, or the guide's own failure text when the service answers
        // otherwise (an array too); without a reply, a body that does not decode, or without its
        // content, the loading text stays.
        {.route = "register_page", .load = "/college/api/auth/guide", .field = "/data/content",
         .texts = {kGuideLoading, kGuideLoading, kGuideLoading, kGuideFailed, kGuideLoading},
         .except = {{Fault::jsonArray, kGuideFailed}},
         .loaded = [](ui::test::Tester& t) { return htmlShown(t).find("注册须知") != std::string::npos; },
         .status = htmlShown},
        // A registration the service took opens the success page in the form's place. A failed request
        // shows the request's own error text; a reply that does not read, "数据解析异常".
        {.route = "register_page", .load = "/college/api/auth/register", .field = "/code",
         .texts = {"", kRegisterRefused, kServerError, kUnreadable, "注册成功，请使用学号登录:\n"},
         .content = "注册成功，请使用学号登录",
         .except = {{Fault::timeOut, "POST /college/api/auth/register: receive time-out (400 ms)"},
                    {Fault::dropped, "POST /college/api/auth/register: connection failed (closed by the server)"},
                    {Fault::oddReason, kServerError},
                    {Fault::notJson, kRegisterNotJson},
                    {Fault::tooDeep, kRegisterNotJson}},
         .start = registerStudent, .closesOnSuccess = true,
         .request = "submit",
         .reply = R"({"code":200,"message":"注册成功，请使用学号登录","user":{"id":7,"account":"20260003"}})"},
        // A profile that cannot be had leaves the form empty, without a word.
        {.route = "user_info_page", .load = "/college/api/auth/user", .field = "/user/data",
         .texts = {"", "", "", "", ""}, .method = "GET", .loaded = profileShown},
        // A reply without its "code" is a refusal: its message is shown, with no reasons after it.
        {.route = "user_info_page", .load = "/college/api/auth/user", .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "资料修改成功:\n"},
         .content = "修改成功！", .start = saveProfile, .method = "POST", .request = "save"},
        // A reply whose "code" is not the number 200 is a refusal: its message is shown.
        {.route = "user_modifypw_page", .load = "/college/api/auth/changepassword", .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "密码修改成功", "密码修改成功"},
         .content = "修改成功", .start = changePassword, .request = "submit"},
        {.route = "forget_pass_page", .load = "/college/api/auth/forgetpassword", .field = "/code",
         .texts = {kForgetFailed, kForgetFailed, kForgetFailed, kForgetFailed, kMailed},
         .content = kMailed, .start = askForPassword, .closesOnSuccess = true, .request = "submit"},
        // A sign-out the service did not take changes nothing and says nothing; the next one goes
        // through. Nothing of the reply is read, so a wrong or missing field signs out at once.
        {.route = "mine_page", .load = "/college/api/auth/logout", .field = "/code", .texts = {"", "", "", "", ""},
         .start = signOut, .leaves = "login_page", .unread = {Fault::wrongType, Fault::missingField},
         .request = "signOut", .reply = R"({"code":200,"message":"已退出登录"})"},
        {.route = "elective_index_page", .load = "/college/api/auth/electivecourse",
         .field = "/data/curricula/0/compulsory", .texts = {kNetwork, kNetwork, kUnreadable, kUnreadable, ""},
         .content = "书法欣赏", .method = "GET"},
        {.route = "elective_index_page", .load = "/college/api/auth/electivecourse", .field = "/code",
         .texts = {kNetwork, kNetwork, kUnreadable, "提交失败", "提交失败"}, .content = "提交成功",
         .start = [](ui::test::Tester& t) { t.tap(ui::test::byKey("save")); }, .method = "POST", .request = "save"},
        {.route = "diselective_index_page", .load = "/college/api/auth/electivecourse",
         .field = "/data/has_curricula/0/course_data",
         .texts = {kNetwork, kNetwork, kUnreadable, kUnreadable, kUnreadable}, .content = "古琴入门"},
        {.route = "diselective_index_page", .load = "/college/api/auth/electivecourse/{id}", .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kUnreadable, "删除失败", "删除失败"}, .content = "删除成功",
         .start = withdraw, .request = "withdraw", .reply = R"({"code":200,"message":"退选成功","data":null})"},
        // The merit record's sends. Deleting an own item names no "code" to test: a reply that is a
        // JSON object deletes, and the form is read again.
        {.route = "record_create_page", .args = {{"id", 5}, {"complete", 1}},
         .load = "/college/api/auth/merit_item/{id}", .field = "/code", .texts = {"失败了", "失败了", "失败了", "", ""},
         .start = deleteOwnItem, .method = "DELETE",
         .loaded = [](ui::test::Tester& t) { return !t.exists(ui::test::byText("抄写经文一页")); },
         .request = "deleteItem", .reply = R"({"code":200,"message":"删除成功","data":null})"},
        {.route = "record_create_page", .args = {{"id", 5}, {"complete", 1}}, .load = "/college/api/auth/merit_item",
         .field = "/code", .texts = {kNoFormalAccount, kNoFormalAccount, "提交失败", "提交失败", "提交失败"},
         .content = "提交成功", .start = addOwnItem, .request = "addItem", .dialogStays = true},
        // Today's record: a saved one closes the form.
        {.route = "record_create_page", .args = {{"id", 1}, {"complete", 1}}, .load = "/college/api/auth/merit/",
         .field = "/code", .texts = {kNoFormalAccount, kNoFormalAccount, "提交失败", "提交失败", "提交失败"},
         .content = "提交成功", .start = saveOnceShown("早起诵经一遍"), .closesOnSuccess = true, .request = "save"},
        {.route = "record_create2_page", .args = {{"id", 4}}, .load = "/college/api/auth/merit/", .field = "/code",
         .texts = {kRequest, kRequest, "提交失败", "提交失败", "提交失败"}, .content = "提交成功",
         .start = saveOnceShown("不杀生"), .request = "save"},
        {.route = "record_edit_page", .args = {{"id", 7001}}, .load = "/college/api/auth/merit/{id}", .field = "/code",
         .texts = {kRequest, kRequest, "提交失败", "提交失败", "提交失败"}, .content = "提交成功",
         .start = saveOnceShown("早起诵经一遍"), .method = "POST", .closesOnSuccess = true, .request = "save"},
        // A tapped book is read for its latest record before its form opens; a reply that does not
        // read opens nothing, without a word.
        {.route = "record_index_page", .load = "/college/api/auth/merit/{id}", .field = "/data",
         .texts = {kNetwork, kNetwork, kNetwork, "", ""},
         .start = [](ui::test::Tester& t) {
             waitFor(t, ui::test::byKey("book:1"));
             t.tap(ui::test::byKey("book:1"));
         },
         .loaded = topIs("record_create_page"), .request = "openBook"},
        // The messages pane's type toggle reloads its notices: a failure empties the list with the
        // error overlay, a list of the wrong shape keeps the notices shown.
        {.route = "windtab_page", .load = "/college/api/auth/news", .field = "/data/news_list/data",
         .texts = {kNetwork, kNetwork, kNetwork, "", ""},
         .start = [otherNoticeType](ui::test::Tester& t) {
             messagesTab(t);
             otherNoticeType(t);
         },
         .loaded = otherTypeShown, .request = "noticeType", .passing = 1},
        {.route = "tabs_page", .load = "/college/api/auth/news", .field = "/data/news_list/data",
         .texts = {kNetwork, kNetwork, kNetwork, "", ""},
         .start = [otherNoticeType](ui::test::Tester& t) {
             t.choose(ui::test::byKey("tabBar"), "消息");
             otherNoticeType(t);
         },
         .loaded = otherTypeShown, .request = "noticeType", .passing = 1},
        // The calendar is read without a token; a reply without a calendar shows no card and no word.
        {.route = "plan_list_page", .load = "/college/api/auth/calendar", .field = "/data/calendar/0/year",
         .texts = {kNetwork, kNetwork, kUnreadable, kUnreadable, ""}, .content = "9月待办事项"},
    };
    // clang-format on
}

}  // namespace fault_sweep
