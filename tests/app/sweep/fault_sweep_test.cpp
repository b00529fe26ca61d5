// Every page's load against the sample service with one fault injected into the reply the page
// loads: the service times out, drops the connection, refuses (500), answers "200 Whatever", sends
// a JSON array, text that is not JSON, a reply with a field of the wrong type or without a field,
// or JSON nested too deep. Whatever happens, nothing crashes, no loading overlay stays up, the
// page shows its own text for that kind of failure (or nothing where it has none), and the page is
// still usable: the next load, without the fault, shows the page's content. A page that loads
// nothing when it opens is swept over the request it sends (a submit, a save, a delete), and so
// are the sends of some pages that load too; the next try, without the fault, goes through.
//
// A page is one row of `pages()`, a request of a page one row; the pages that send nothing are
// named at the end of the table.

#include "page_test.h"
#include "run_task.h"
#include "sample_service.h"
#include "utils/lesson_media.h"
#include "utils/media_players.h"

#include "platform/media/fake_player.h"
#include "platform/media/wake_lock.h"
#include "ui/core/html.h"
#include "ui/core/pdf_viewer.h"
#include "ui/core/rich_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using page_test::Json;
using page_test::Overlay;
using page_test::Request;
using page_test::Response;
using namespace std::chrono_literals;

enum class Fault { timeOut, dropped, status500, oddReason, jsonArray, notJson, wrongType, missingField, tooDeep };

const Fault kFaults[] = {Fault::timeOut,   Fault::dropped, Fault::status500, Fault::oddReason, Fault::jsonArray,
                         Fault::notJson,   Fault::wrongType, Fault::missingField, Fault::tooDeep};

const char* nameOf(Fault f) {
    switch (f) {
        case Fault::timeOut: return "time-out";
        case Fault::dropped: return "dropped";
        case Fault::status500: return "500";
        case Fault::oddReason: return "200 Whatever";
        case Fault::jsonArray: return "JSON array";
        case Fault::notJson: return "not json";
        case Fault::wrongType: return "wrong type";
        case Fault::missingField: return "missing field";
        case Fault::tooDeep: return "too deep";
    }
    return "?";
}

// What a page shows for each kind of failure ("" for nothing), as its effect's texts give them.
struct Texts {
    std::string noReply;      // time-out, dropped connection
    std::string refused;      // 500, "200 Whatever"
    std::string notAnObject;  // JSON array, not JSON, nested too deep
    std::string wrongType;    // a field of the wrong type
    std::string missing;      // the field left out
};

struct PageRow {
    std::string route;
    ui::Args args;
    QByteArray load;          // the path of the reply the page loads (a route pattern of the server)
    std::string field;        // a JSON pointer into that reply: the field made wrong or left out
    Texts texts;
    std::string content;      // a text the page shows once it has loaded the sample service's reply
    std::string list;         // the key of the page's pull-to-refresh list ("": it is opened again)
    std::map<Fault, std::string> except = {};  // faults whose text is not that of their kind
    // Brings the part of the page that shows the load into view (a tab), after each load.
    std::function<void(ui::test::Tester&)> reveal = {};
    // Starts the load on a page that loads on a tap rather than when it opens; the tap again
    // stands for the next load.
    std::function<void(ui::test::Tester&)> start = {};
    // The loaded page plays its medium (a player page shows no text of its own reply).
    bool plays = false;
    // The method of the swept request, where the page loads and sends at the same path.
    QByteArray method = "*";
    // Whether the page shows its loaded content, where that content is no text of the tree (a form
    // filled in, an editor shown, a document open).
    std::function<bool(ui::test::Tester&)> loaded = {};
    // The text a view shows of its own load (a document viewer), besides overlays and toasts.
    std::function<std::string(ui::test::Tester&)> status = {};
    // A success closes the page (a form that is done): a fault that ends in the success may too.
    bool closesOnSuccess = false;
    // The route that takes the page's place once its request ended, whatever the outcome.
    std::string leaves = {};
    // The reply is a document, not JSON: a wrong type is the document cut short, a missing field
    // an empty body.
    bool document = false;
    // The request swept, where it is not the load the page starts with (a save, a delete).
    std::string request = {};
    // The good reply of the swept request, where the service must not act on the faulted one (a
    // withdrawal is done once: the next try would find nothing to withdraw).
    QByteArray reply = {};
    // The requests to `load` that go through before the swept one (the page's own load of the path
    // a later press asks again).
    int passing = 0;
    // A failed send leaves its dialog open, for another try (the form in the dialog keeps its text).
    bool dialogStays = false;
};

const std::string kNetwork = "网路或数据服务器异常";
const std::string kRequest = "数据请求失败了...";
const std::string kUnreadable = "数据解析异常";

const std::string kGuideFailed = "请求数据失败了";
const std::string kGuideLoading = "数据加载中...";
const std::string kServerError = "服务器返回错误码";
const std::string kRegisterRefused = "POST /college/api/auth/register: status 500";
const std::string kRegisterNotJson = "POST /college/api/auth/register: reply is not valid JSON";
const std::string kNoFormalAccount = "請註冊正式賬戶...";
const std::string kForgetFailed = "找回密码失败，联系相关人员.";
const std::string kMailed = "重置密码的邮件已发送，请查收";
const std::string kForumFailed = "网络或者服务器数据错误了";

std::function<bool(ui::test::Tester&)> titleIs(std::string title) {
    return [title](ui::test::Tester& t) {
        return t.exists(ui::test::byKey("title")) &&
               t.find(ui::test::byKey("title")).get<ui::TextFieldProps>().controller->text() == title;
    };
}

const ui::PdfViewerStatus* pdfStatus(ui::test::Tester& t) {
    if (!t.exists(ui::test::byKind(ui::kinds::pdfViewer))) return nullptr;
    const auto& props = t.find(ui::test::byKind(ui::kinds::pdfViewer)).get<ui::PdfViewerProps>();
    return props.controller ? &props.controller->status() : nullptr;
}

std::function<bool(ui::test::Tester&)> pdfPhaseIs(ui::PdfViewerStatus::Phase phase) {
    return [phase](ui::test::Tester& t) {
        const ui::PdfViewerStatus* status = pdfStatus(t);
        return status && status->phase == phase;
    };
}

std::string pdfFailure(ui::test::Tester& t) {
    const ui::PdfViewerStatus* status = pdfStatus(t);
    return status && status->phase == ui::PdfViewerStatus::Phase::failed ? status->failureText : std::string();
}

// Lets the page load what the press of a row's `start` needs (a row, a form) before it is pressed.
void waitFor(ui::test::Tester& t, const ui::test::Finder& finder) {
    testing_support::waitUntil([&] {
        t.settle();
        return t.exists(finder);
    }, 10s);
}

// The HTML a page shows in its HTML view ("" without one).
std::string htmlShown(ui::test::Tester& t) {
    if (!t.exists(ui::test::byKind(ui::kinds::html))) return {};
    return t.find(ui::test::byKind(ui::kinds::html)).get<ui::HtmlProps>().html;
}

std::vector<PageRow> pages() {
    const std::string line1 = "//media.example/res1";
    const auto profileShown = [](ui::test::Tester& t) { return t.exists(ui::test::byKey("birthday")); };
    const auto saveProfile = [](ui::test::Tester& t) {
        t.tap(ui::test::byText("修改"));
        t.tap(ui::test::byText("是"));
    };
    // The fields are emptied once the request holds the passwords: each try types them again.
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
    // The passwords are emptied once the request holds them: each try types the form again.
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
    const auto deleteOwnReply = [](ui::test::Tester& t) {
        t.tap(ui::test::byKey("delete:reply2"));
        t.tap(ui::test::byText("是"));
    };
    const auto writePost = [](ui::test::Tester& t) {
        t.enterText(ui::test::byKey("title"), "早课的时间");
        t.enterText(ui::test::byKey("content"), "早课宜在六点前。");
        t.tap(ui::test::byKey("send"));
    };
    const auto signInTap = [](ui::test::Tester& t) {
        t.enterText(ui::test::byHint("学号"), sample_service::kStudent.account);
        t.enterText(ui::test::byHint("密码"), sample_service::kStudent.password);
        t.tap(ui::test::byText("登入"));
    };
    const auto messagesTab = [](ui::test::Tester& t) { t.choose(ui::test::byKind(ui::kinds::navigationView), "消息"); };
    // A toggle sends only a change: each try picks, of its second and third label, the one not
    // chosen. The first waits for the page's own load of the same path (`loadedText`), which goes first.
    const auto toggleAway = [](std::string key, std::string second, std::string third, std::string loadedText) {
        return [=](ui::test::Tester& t) {
            waitFor(t, ui::test::byKey(key));
            const int shown = t.find(ui::test::byKey(key)).get<ui::ToggleTabsProps>().controller->index();
            if (shown == 0) waitFor(t, ui::test::byText(loadedText));
            t.choose(ui::test::byKey(key), shown == 1 ? third : second);
        };
    };
    // Whether either list the toggle gives is shown.
    const auto eitherShown = [](std::string first, std::string second) {
        return [=](ui::test::Tester& t) {
            return t.exists(ui::test::byText(first)) || t.exists(ui::test::byText(second));
        };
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
        {"record_create_page", {{"id", 1}, {"complete", 1}}, "/college/api/auth/merit/{id}", "/data/merit",
         {kRequest, kRequest, kRequest, "", ""}, "早起诵经一遍"},
        {"record_create2_page", {{"id", 6}}, "/college/api/auth/merit/{id}", "/data/custom_merit_items",
         {kRequest, kRequest, kRequest, "", ""}, "步行上下班"},
        {"record_edit_page", {{"id", 7001}}, "/college/api/auth/merit/{id}/edit", "/data/meritGrade",
         {kRequest, kRequest, kRequest, "", ""}, "早起诵经一遍"},
        {"html_view_page", {{"url", std::string("/auth/merit_rule")}}, "/college/api/auth/merit_rule",
         "/data/content", {kRequest, kRequest, kRequest, "", ""}, "功过格"},
        {"down_main_page", {}, "/college/api/auth/material_download", "/data/resource",
         {kNetwork, kNetwork, "", "", ""}, "基础学科经本"},
        {"score_main_page", {}, "/college/api/auth/queryhistory", "/data/history",
         {kNetwork, kNetwork, kNetwork, kUnreadable, ""}, "2026"},
        // A blog answers with a JSON array of posts: an array of something else is unreadable.
        {"fine_index_page", {}, "/fine/blog/wp-json/wp/v2/posts", "/0/title",
         {kNetwork, kNetwork, kNetwork, kUnreadable, kUnreadable}, "冬至的由来与习俗", "articles",
         {{Fault::jsonArray, kUnreadable}}},
        {"culture_index_page", {}, "/culture/wp-json/wp/v2/posts", "/0/title",
         {kNetwork, kNetwork, kNetwork, kUnreadable, kUnreadable}, "《论语》里的学习之道", "articles",
         {{Fault::jsonArray, kUnreadable}}},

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
        // The materials of another level: a reply that is not an object or does not read shows nothing.
        {.route = "down_main_page", .load = "/college/api/auth/material_download", .field = "/data/resource",
         .texts = {kNetwork, kNetwork, "", "", ""}, .start = toggleAway("levels", "本科学科", "专科学科", "基础学科经本"),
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
        // A reply without its "code" is a refusal: its message is shown.
        {.route = "user_modifypw_page", .load = "/college/api/auth/changepassword", .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "密码修改成功"},
         .content = "修改成功", .start = changePassword, .request = "submit"},
        {.route = "forget_pass_page", .load = "/college/api/auth/forgetpassword", .field = "/code",
         .texts = {kForgetFailed, kForgetFailed, kForgetFailed, kForgetFailed, kMailed},
         .content = kMailed, .start = askForPassword, .closesOnSuccess = true, .request = "submit"},
        // Signing out ends signed out whatever the service answers: the sign-in page takes the pane's
        // place without a word.
        {.route = "mine_page", .load = "/college/api/auth/logout", .field = "/code", .texts = {"", "", "", "", ""},
         .start = signOut, .leaves = "login_page", .request = "signOut"},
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
        {.route = "record_create2_page", .args = {{"id", 6}}, .load = "/college/api/auth/merit/", .field = "/code",
         .texts = {kRequest, kRequest, "提交失败", "提交失败", "提交失败"}, .content = "提交成功",
         .start = saveOnceShown("步行上下班"), .request = "save"},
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
         .start = [otherNoticeType, messagesTab](ui::test::Tester& t) {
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
        // The halls and their series. The catalogue's answers come as they are, so an array is an answer
        // of another shape, which ends the hall's and the results' load without a word and the player's
        // with its text for an unreadable answer; text that is not JSON fails the request.
        {.route = "lecture_index_page", .args = {{"type", 1}}, .load = "/catalogue/api/belrosa/v2/newcategory",
         .field = "/categories/0/categories", .texts = {kNetwork, kNetwork, kNetwork, "", ""}, .content = "经典讲座",
         .except = {{Fault::jsonArray, ""}}},
        {.route = "result_list_page", .args = {{"id", 111}, {"searchWord", std::string("9999")}, {"type", 1}},
         .load = "/catalogue/api/belrosa/v2/newcategory/{id}", .field = "/sutables/data/0/titlealt",
         .texts = {kRequest, kRequest, kRequest, "", ""}, .content = "净土大经科注（选讲）",
         .except = {{Fault::jsonArray, ""}}},
        {.route = "video_play_page",
         .args = {{"menuidparent", std::string("02")}, {"menuidchild", 37}, {"mp4", 1},
                  {"voice", std::string()}, {"numbers", 5001}},
         .load = "/catalogue/api/belrosa/v2/medias/{parent}/{key}/{flag}", .field = "/jiangtanginfo/mp4list",
         .texts = {kNetwork, kNetwork, kNetwork, kUnreadable, kUnreadable}, .content = "选集",
         .except = {{Fault::jsonArray, kUnreadable}}, .plays = true},
        // The forum: a failed request, a refusal and an unreadable reply each have their text.
        {.route = "discuss_index_page", .load = "/college/api/auth/discussion", .field = "/data/posts/data/0/title",
         .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""}, .content = "第三讲“持戒”的两点疑问",
         .method = "GET"},
        {.route = "discuss_mine_page", .load = "/college/api/auth/discussion_personal",
         .field = "/data/posts/data/0/title", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""},
         .content = "《弟子规》背诵打卡"},
        {.route = "discuss_view_page", .args = {{"id", 1}}, .load = "/college/api/auth/discussion/{id}",
         .field = "/data/post", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, kUnreadable},
         .loaded = [](ui::test::Tester& t) { return t.exists(ui::test::byKey("postCard1")); }},
        // Deleting one's own reply: a reply without its "code" counts as done, and the post is read again.
        {.route = "discuss_view_page", .args = {{"id", 1}}, .load = "/college/api/auth/replies/{id}",
         .field = "/code", .texts = {kForumFailed, kForumFailed, kUnreadable, "", ""}, .start = deleteOwnReply,
         .method = "DELETE",
         .loaded = [](ui::test::Tester& t) { return !t.exists(ui::test::byKey("replyCard2")); },
         .request = "deleteReply", .reply = R"({"code":200,"message":"删除成功","data":null})"},
        // The post editor: a new post sends on "送出"; a post to change is read first. A save whose reply
        // names no "code" is done.
        {.route = "discuss_create_page", .args = {{"id", 0}}, .load = "/college/api/auth/discussion",
         .field = "/code", .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "發帖成功了"},
         .content = "發帖成功了", .start = writePost, .method = "POST", .closesOnSuccess = true, .request = "send"},
        {.route = "discuss_create_page", .args = {{"id", 2}}, .load = "/college/api/auth/discussion/{id}",
         .field = "/data/post", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, kUnreadable},
         .method = "GET", .loaded = titleIs("《弟子规》背诵打卡")},
        // The reply editor: the same, a new reply and a stored one.
        {.route = "discuss_reply_page", .args = {{"id", 1}}, .load = "/college/api/auth/replies", .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "回复成功了"}, .content = "回复成功了",
         .start = [](ui::test::Tester& t) { t.tap(ui::test::byKey("send")); }, .closesOnSuccess = true,
         .request = "send"},
        {.route = "discuss_reply_page", .args = {{"replyId", 2}}, .load = "/college/api/auth/replies/{id}",
         .field = "/data/reply/content", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, kUnreadable},
         .method = "GET", .loaded = [](ui::test::Tester& t) { return t.exists(ui::test::byKind(ui::kinds::richTextEditor)); }},
        // Saving a changed post or reply: the same texts as a new one.
        {.route = "discuss_create_page", .args = {{"id", 2}}, .load = "/college/api/auth/discussion/{id}",
         .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "修改帖子成功了"},
         .content = "修改帖子成功了",
         .start = [](ui::test::Tester& t) {
             testing_support::waitUntil([&] {
                 t.settle();
                 return titleIs("《弟子规》背诵打卡")(t);
             }, 10s);
             t.tap(ui::test::byKey("send"));
         },
         .method = "POST", .closesOnSuccess = true, .request = "save"},
        {.route = "discuss_reply_page", .args = {{"replyId", 2}}, .load = "/college/api/auth/replies/{id}",
         .field = "/code", .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "修改成功了"},
         .content = "修改成功了",
         .start = [](ui::test::Tester& t) {
             waitFor(t, ui::test::byKind(ui::kinds::richTextEditor));
             t.tap(ui::test::byKey("send"));
         },
         .method = "POST", .closesOnSuccess = true, .request = "save"},
        // The forum's board toggle and search ask for a first page again.
        {.route = "discuss_index_page", .load = "/college/api/auth/discussion", .field = "/data/posts/data/0/title",
         .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""},
         .start = toggleAway("boards", "生活問題", "網站問題", "第三讲“持戒”的两点疑问"), .method = "GET",
         .loaded = eitherShown("如何安排早晚功课的时间", "客户端切换线路后无法播放"), .request = "board",
         .passing = 1},
        {.route = "discuss_index_page", .load = "/college/api/auth/discussion", .field = "/data/posts/data/0/title",
         .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""},
         .start =
             [](ui::test::Tester& t) {
                 // The first try waits for the board's first page, which goes first.
                 waitFor(t, ui::test::byKey("search"));
                 if (t.find(ui::test::byKey("search")).get<ui::TextFieldProps>().controller->text().empty())
                     waitFor(t, ui::test::byText("第三讲“持戒”的两点疑问"));
                 t.enterText(ui::test::byKey("search"), "早晚");
                 t.tap(ui::test::byKey("searchButton"));
             },
         .method = "GET",
         .loaded = [](ui::test::Tester& t) { return t.exists(ui::test::byText("如何安排早晚功课的时间")); },
         .request = "search", .passing = 1},
        // The score report is a document the viewer fetches itself and reports on in its place. A JSON
        // reply is no document; the viewer goes by the status code, not its text. The headless viewer
        // reads no document, so a document cut short or empty is told by the real viewer only.
        {.route = "score_pdf_page", .args = {{"link", std::string("college:/auth/score_report/all.pdf")}},
         .load = "/college/api/auth/score_report/{file}",
         .texts = {ui::pdf_texts::downloadFailed, ui::pdf_texts::downloadFailed, ui::pdf_texts::downloadFailed, "", ""},
         .except = {{Fault::oddReason, ""}},
         .loaded = pdfPhaseIs(ui::PdfViewerStatus::Phase::ready), .status = pdfFailure, .document = true},

        // The pages that send nothing, so there is nothing to sweep:
        // - main_page (the home pane): fixed tiles and banners; its taps open other pages or the browser;
        // - success_page: shows the reply it was opened with;
        // - report_edit_page: a fixed box;
        // - live_leader_page: its channels open in the browser;
        // - image_view_page: shows the picture bytes it was given;
        // - web_search_page and blog_view_page: the web view loads the address itself (a blog post
        //   given as content is shown as it is), and its load errors show no message.
    };
}

// How many overlay events and toasts there were: the messages of a later load come after it.
struct Mark {
    std::size_t events = 0;
    std::size_t toasts = 0;
};

struct Case {
    PageRow page;
    Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.page.route << (c.page.request.empty() ? "" : " " + c.page.request) << " / " << nameOf(c.fault);
}

// A body nested far deeper than any reply: a reader that recursed over it would overflow.
QByteArray deepBody() {
    return "{\"code\":200,\"data\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
}

class FaultSweep : public page_test::PageTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // Time-outs within the test's patience: the client waits this long for the reply.
        platform::http::setClientFactory([this](platform::http::Options options) {
            options.receiveTimeout = 400ms;
            return std::make_unique<services_test::CountingClient>(
                platform::http::makeQtHttpClient(std::move(options)), exchangesEnded, exchangesBegun);
        });
        service.emplace(sample_service::Options{.site = server.baseUrl()});
        service->install(sample);
        const sample_service::Roots& roots = service->roots();
        platform::Settings s = settingsFor(server.baseUrl());
        s.serviceBaseUrl = roots.college;
        s.meritRuleUrl = roots.college + "/auth/merit_rule";
        s.meritExplanationUrl = roots.college + "/auth/merit_explanation";
        s.catalogueRoot = roots.catalogue;
        s.fineBlogRoot = roots.fineBlog;
        s.cultureBlogRoot = roots.cultureBlog;
        platform::setSettings(s);
        WebApi::_resetForTests();
        server.setHandler([this](const Request& r) { return answer(r); });
        app::setMediaPlayers(&players);
        app::setWakeLock(&wake);
        signInToSample();
    }

    void TearDown() override {
        PageTest::TearDown();
        app::setMediaPlayers(nullptr);
        app::setWakeLock(nullptr);
    }

    // Signs the sample student in on the sample service, as the sign-in page stores the record.
    void signInToSample() {
        Request login;
        login.method = "POST";
        login.target = service->roots().college.mid(server.baseUrl().size()).toUtf8() + "/auth/login";
        login.version = "HTTP/1.1";
        login.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        login.body = QByteArray("account=") + sample_service::kStudent.account +
                     "&password=" + sample_service::kStudent.password;
        const Response answer = sample.respond(login);
        const Json reply = Json::parse(answer.body.toStdString());
        Json record = reply.at("user");
        record["access_token"] = reply.at("access_token");
        record["token_type"] = "bearer";
        record["expires_in"] = page_test::kStart + 3'600'000;
        record["code"] = 200;
        Json ordered = page_test::storedRecord(page_test::kStart + 3'600'000);
        for (auto& [key, value] : ordered.items())
            if (record.contains(key)) value = record[key];
        signIn(ordered);
    }

    // The sample service's reply, where the published version is the installed one (so the
    // start-up opens no update page).
    Response answer(const Request& r) {
        Request request = r;
        Response reply = sample.respond(request);
        if (request.path().endsWith("/auth/appupdate") && reply.code == 200) {
            Json body = Json::parse(reply.body.toStdString());
            body["data"]["windName"] = "2.0.1";
            body["data"]["name"] = "2.0.1";
            reply.body = QByteArray::fromStdString(body.dump());
        }
        return reply;
    }

    // The reply of the sample service to `request`, changed by `fault`.
    Response faulty(const Request& r, Fault fault, const PageRow& page) {
        switch (fault) {
            case Fault::timeOut:
                return Response::json(R"({"code":200})").withHeaderDelay(1500ms);
            case Fault::dropped:
                return Response::dropBeforeReply();
            case Fault::status500:
                return Response::json(R"({"code":500,"message":"Server Error"})", 500, "Internal Server Error");
            case Fault::jsonArray:
                return Response::json("[1,2,3]");
            case Fault::notJson:
                return Response::json("not json");
            case Fault::tooDeep:
                return Response::json(deepBody());
            case Fault::oddReason:
            case Fault::wrongType:
            case Fault::missingField:
                break;
        }
        Response good = page.reply.isEmpty() ? answer(r) : Response::json(page.reply);
        if (fault == Fault::oddReason) {
            good.reason = "Whatever";
            return good;
        }
        if (page.document) {
            good.body = fault == Fault::missingField ? QByteArray() : good.body.left(good.body.size() / 2);
            return good;
        }
        Json body = Json::parse(good.body.toStdString());
        const Json::json_pointer at(page.field);
        if (fault == Fault::missingField) {
            body.at(at.parent_pointer()).erase(at.back());
        } else {
            Json& value = body.at(at);
            value = value.is_string() ? Json(4711) : Json("4711");
        }
        good.body = QByteArray::fromStdString(body.dump());
        return good;
    }

    Mark mark() const { return {tester->overlay().events().size(), tester->toasts().shown().size()}; }

    // The messages shown since `from`: overlay messages other than busy texts, then toasts.
    std::vector<std::string> messagesSince(Mark from, bool withSuccess) {
        std::vector<std::string> out;
        const auto& events = tester->overlay().events();
        for (std::size_t i = from.events; i < events.size(); ++i) {
            const Overlay::Kind kind = events[i].kind;
            if (kind == Overlay::Kind::error || kind == Overlay::Kind::info ||
                (withSuccess && kind == Overlay::Kind::success))
                out.push_back(events[i].text);
        }
        const auto& toasts = tester->toasts().shown();
        for (std::size_t i = from.toasts; i < toasts.size(); ++i) out.push_back(toasts[i].text);
        return out;
    }

    // Every text the user was shown since `from`: overlay messages, toasts, and the page itself.
    bool shown(const PageRow& page, const std::string& text, Mark from = {}) {
        const auto texts = messagesSince(from, true);
        if (std::find(texts.begin(), texts.end(), text) != texts.end()) return true;
        if (page.status && page.status(*tester) == text) return true;
        return tester->exists(ui::test::byText(text));
    }

    std::vector<std::string> messages(const PageRow& page) {
        std::vector<std::string> out = messagesSince({}, false);
        if (page.status && !page.status(*tester).empty()) out.push_back(page.status(*tester));
        return out;
    }

    // Whether the page is still the one on top.
    bool onTop(const PageRow& page) {
        const auto& stack = tester->navigator().stack();
        return !stack.empty() && stack.back() == page.route;
    }

    // The row's arguments, with "college:" addresses resolved against the sample service.
    ui::Args argsOf(const PageRow& page) {
        ui::Args args = page.args;
        for (auto& [key, value] : args) {
            const std::string* text = value.get<std::string>();
            if (text && text->starts_with("college:"))
                value = service->roots().college.toStdString() + text->substr(std::string("college:").size());
        }
        return args;
    }

    bool loadingUp() {
        const auto current = tester->overlay().current();
        return current && current->kind == Overlay::Kind::loading;
    }

    void settleAfter(int requests) {
        ASSERT_TRUE(testing_support::waitUntil([&] {
            tester->settle();
            return server.requestCount() >= requests && *exchangesEnded >= requests;
        }, 15s));
        testing_support::waitUntil([&] {
            tester->settle();
            return !loadingUp();
        }, 5s);
        tester->settle();
    }

    loopback_http::Server sample;  // routes only: answers through `server`
    std::optional<sample_service::SampleService> service;
    platform::media::FakePlayerService players;
    platform::media::RecordingWakeLock wake;
};

std::string expectedText(const Texts& t, Fault f) {
    switch (f) {
        case Fault::timeOut:
        case Fault::dropped:
            return t.noReply;
        case Fault::status500:
        case Fault::oddReason:
            return t.refused;
        case Fault::jsonArray:
        case Fault::notJson:
        case Fault::tooDeep:
            return t.notAnObject;
        case Fault::wrongType:
            return t.wrongType;
        case Fault::missingField:
            return t.missing;
    }
    return {};
}

TEST_P(FaultSweep, PageSurvivesWithItsOwnMessage) {
    const Case& c = GetParam();
    const PageRow& page = c.page;
    const ui::Args args = argsOf(page);
    int arrived = 0;
    int faulted = 0;
    std::string scriptError;  // an exception must not leave the server's handler
    server.route(page.method, page.load, [&](const Request& r) {
        try {
            if (arrived++ == page.passing) {
                ++faulted;
                return faulty(r, c.fault, page);
            }
        } catch (const std::exception& e) {
            scriptError = e.what();
        }
        return answer(r);
    });

    openRoute(page.route, args);
    if (page.start) page.start(*tester);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return faulted > 0;
    }, 10s)) << "the page did not load " << page.load.toStdString();
    settleAfter(server.requestCount());

    ASSERT_EQ(scriptError, "") << "the fault could not be made at " << page.field;
    if (page.reveal && onTop(page)) {
        page.reveal(*tester);
        tester->settle();
    }
    const auto exception = page.except.find(c.fault);
    const std::string expected =
        exception != page.except.end() ? exception->second : expectedText(page.texts, c.fault);
    const std::vector<std::string> seen = messages(page);
    const bool onPage = !expected.empty() && tester->exists(ui::test::byText(expected));
    std::cout << "sweep: " << page.route << (page.request.empty() ? "" : " " + page.request) << " | "
              << nameOf(c.fault) << " | "
              << (!seen.empty() ? seen.back() : onPage ? expected + " (on the page)" : std::string("(nothing)"))
              << "\n";
    EXPECT_FALSE(loadingUp()) << "the loading overlay stayed up";
    if (!page.dialogStays) EXPECT_FALSE(tester->dialogs().isOpen());
    if (expected.empty()) {
        EXPECT_TRUE(seen.empty()) << "shown: " << seen.back();
    } else {
        EXPECT_TRUE(shown(page, expected)) << "not shown: " << expected
                                           << (seen.empty() ? std::string() : ", shown: " + seen.back());
    }
    if (!page.leaves.empty()) {
        // The request was the page's last: what stands now is the page that took its place.
        ASSERT_FALSE(tester->navigator().stack().empty());
        EXPECT_EQ(tester->navigator().stack().back(), page.leaves);
        return;
    }
    const bool succeeded = page.closesOnSuccess && expected == page.content;
    if (!succeeded) {
        ASSERT_TRUE(onTop(page)) << "the page is gone";
    }

    // Usable afterwards: the next load, without the fault, shows the content.
    const int before = server.requestCount();
    const std::size_t playersBefore = players.created.size();
    const Mark from = mark();
    if (!onTop(page)) {
        tester->navigator().pushNamed(page.route, args);
        tester->settle();
        if (page.start) page.start(*tester);
    } else if (page.start) {
        page.start(*tester);
    } else if (!page.list.empty()) {
        tester->pullDown(ui::test::byKey(page.list));
    } else {
        tester->navigator().pushNamed(page.route, args);
    }
    settleAfter(before + 1);
    if (page.reveal && onTop(page)) {
        page.reveal(*tester);
        tester->settle();
    }
    EXPECT_FALSE(loadingUp());
    if (page.loaded) {
        // What follows a send (a reload) may still be on its way.
        testing_support::waitUntil([&] {
            tester->settle();
            return page.loaded(*tester);
        }, 5s);
        EXPECT_TRUE(page.loaded(*tester)) << "the page shows nothing of its content after the fault:\n"
                                          << tester->dump();
    } else {
        EXPECT_TRUE(tester->exists(ui::test::byTextContaining(page.content)) || shown(page, page.content, from))
            << "the page shows nothing of its content after the fault:\n" << tester->dump();
    }
    if (page.plays) {
        ASSERT_GT(players.created.size(), playersBefore);
        EXPECT_FALSE(players.created.back()->opened().empty()) << "the next load plays nothing";
    }
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const PageRow& page : pages())
        for (const Fault fault : kFaults) cases.push_back({page, fault});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const PageRow& page = info.param.page;
    std::string name = page.route + (page.request.empty() ? "" : "_" + page.request) + "_" + nameOf(info.param.fault);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(PagesTimesFaults, FaultSweep, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
