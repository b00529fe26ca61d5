// Every page's load against the sample service with one fault injected into the reply the page
// loads: the service times out, drops the connection, refuses (500), answers "200 Whatever", sends
// a JSON array, text that is not JSON, a reply with a field of the wrong type or without a field,
// or JSON nested too deep. Whatever happens, nothing crashes, no loading overlay stays up, the
// page shows its own text for that kind of failure (or nothing where it has none), and the page is
// still usable: the next load, without the fault, shows the page's content.
//
// A page is one row of `pages()`.

#include "page_test.h"
#include "run_task.h"
#include "sample_service.h"
#include "utils/lesson_media.h"
#include "utils/media_players.h"

#include "platform/media/fake_player.h"
#include "platform/media/wake_lock.h"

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
};

const std::string kNetwork = "网路或数据服务器异常";
const std::string kRequest = "数据请求失败了...";
const std::string kUnreadable = "数据解析异常";

std::vector<PageRow> pages() {
    const std::string line1 = "//media.example/res1";
    const auto signInTap = [](ui::test::Tester& t) {
        t.enterText(ui::test::byHint("学号"), sample_service::kStudent.account);
        t.enterText(ui::test::byHint("密码"), sample_service::kStudent.password);
        t.tap(ui::test::byText("登入"));
    };
    const auto messagesTab = [](ui::test::Tester& t) { t.choose(ui::test::byKind(ui::kinds::navigationView), "消息"); };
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
    };
}

struct Case {
    PageRow page;
    Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.page.route << " / " << nameOf(c.fault);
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
    Response faulty(const Request& r, Fault fault, const std::string& field) {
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
        Response good = answer(r);
        if (fault == Fault::oddReason) {
            good.reason = "Whatever";
            return good;
        }
        Json body = Json::parse(good.body.toStdString());
        const Json::json_pointer at(field);
        if (fault == Fault::missingField) {
            body.at(at.parent_pointer()).erase(at.back());
        } else {
            Json& value = body.at(at);
            value = value.is_string() ? Json(4711) : Json("4711");
        }
        good.body = QByteArray::fromStdString(body.dump());
        return good;
    }

    // Every text the user was shown: overlay messages, toasts, and the page itself.
    bool shown(const std::string& text) {
        for (const auto kind : {Overlay::Kind::error, Overlay::Kind::info, Overlay::Kind::success}) {
            const auto texts = tester->overlay().texts(kind);
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) return true;
        }
        const auto toasts = toastTexts();
        if (std::find(toasts.begin(), toasts.end(), text) != toasts.end()) return true;
        return tester->exists(ui::test::byText(text));
    }

    std::vector<std::string> messages() {
        std::vector<std::string> out = tester->overlay().texts(Overlay::Kind::error);
        const auto info = tester->overlay().texts(Overlay::Kind::info);
        out.insert(out.end(), info.begin(), info.end());
        const auto toasts = toastTexts();
        out.insert(out.end(), toasts.begin(), toasts.end());
        return out;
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
    int faulted = 0;
    std::string scriptError;  // an exception must not leave the server's handler
    server.route("*", page.load, [&](const Request& r) {
        try {
            if (faulted++ == 0) return faulty(r, c.fault, page.field);
        } catch (const std::exception& e) {
            scriptError = e.what();
        }
        return answer(r);
    });

    openRoute(page.route, page.args);
    if (page.start) page.start(*tester);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return faulted > 0;
    }, 10s)) << "the page did not load " << page.load.toStdString();
    settleAfter(server.requestCount());

    ASSERT_EQ(scriptError, "") << "the fault could not be made at " << page.field;
    if (page.reveal) {
        page.reveal(*tester);
        tester->settle();
    }
    const auto exception = page.except.find(c.fault);
    const std::string expected =
        exception != page.except.end() ? exception->second : expectedText(page.texts, c.fault);
    const std::vector<std::string> seen = messages();
    const bool onPage = !expected.empty() && tester->exists(ui::test::byText(expected));
    std::cout << "sweep: " << page.route << " | " << nameOf(c.fault) << " | "
              << (!seen.empty() ? seen.back() : onPage ? expected + " (on the page)" : std::string("(nothing)"))
              << "\n";
    EXPECT_FALSE(loadingUp()) << "the loading overlay stayed up";
    EXPECT_FALSE(tester->dialogs().isOpen());
    if (expected.empty()) {
        EXPECT_TRUE(seen.empty()) << "shown: " << seen.back();
    } else {
        EXPECT_TRUE(shown(expected)) << "not shown: " << expected
                                     << (seen.empty() ? std::string() : ", shown: " + seen.back());
    }
    ASSERT_EQ(tester->navigator().stack().back(), page.route) << "the page is gone";

    // Usable afterwards: the next load, without the fault, shows the content.
    const int before = server.requestCount();
    const std::size_t playersBefore = players.created.size();
    if (page.start) {
        page.start(*tester);
    } else if (!page.list.empty()) {
        tester->pullDown(ui::test::byKey(page.list));
    } else {
        tester->navigator().pushNamed(page.route, page.args);
    }
    settleAfter(before + 1);
    if (page.reveal) {
        page.reveal(*tester);
        tester->settle();
    }
    EXPECT_FALSE(loadingUp());
    EXPECT_TRUE(tester->exists(ui::test::byTextContaining(page.content)) || shown(page.content))
        << "the page shows nothing of its content after the fault:\n" << tester->dump();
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
    std::string name = info.param.page.route + "_" + nameOf(info.param.fault);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(PagesTimesFaults, FaultSweep, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
