// Every page's load against the sample service with one fault injected into the reply the page
// loads: the service times out, drops the connection, refuses (500), answers "200 Whatever", sends
// a JSON array, text that is not JSON, a reply with a field of the wrong type or without a field,
// or JSON nested too deep. Whatever happens, nothing crashes, no loading overlay stays up, the
// page shows its own text for that kind of failure (or nothing where it has none), and the page is
// still usable: the next load, without the fault, shows the page's content. A page that loads
// nothing when it opens is swept over the request it sends (a submit, a save, a delete), and so
// are the sends of some pages that load too; the next try, without the fault, goes through.
//
// A page is one row of `pages()`, a request of a page one row (the rows are in fault_sweep.h and
// the units it names); the pages that send nothing are named at the end of the table.

#include "fault_sweep.h"

#include "run_task.h"
#include "sample_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace fault_sweep;
using page_test::Json;
using page_test::Overlay;
using page_test::Request;
using page_test::Response;
using namespace std::chrono_literals;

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

std::vector<PageRow> pages() {
    std::vector<PageRow> rows = firstLoads();
    for (auto part : {collegeRequests, catalogueForumAndDocumentRequests}) {
        std::vector<PageRow> more = part();
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // The pages that send nothing, so there is nothing to sweep:
    // - main_page (the home pane): fixed tiles and banners; its taps open other pages or the browser;
    // - success_page: shows the reply it was opened with;
    // - report_edit_page: a fixed box;
    // - live_leader_page: its channels open in the browser;
    // - image_view_page: shows the picture bytes it was given;
    // - web_search_page and blog_view_page: the web view loads the address itself (a blog post
    //   given as content is shown as it is), and its load errors show no message.
    return rows;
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

class FaultSweep : public sweep::SamplePagesTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        SamplePagesTest::SetUp();
        // Time-outs within the test's patience: the client waits this long for the reply.
        platform::http::setClientFactory([this](platform::http::Options options) {
            options.receiveTimeout = 400ms;
            return std::make_unique<services_test::CountingClient>(
                platform::http::makeQtHttpClient(std::move(options)), exchangesEnded, exchangesBegun);
        });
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

    ui::Args argsOf(const PageRow& page) const { return resolved(page.args); }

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
    const bool wentThrough = std::find(page.unread.begin(), page.unread.end(), c.fault) != page.unread.end();
    if (!page.leaves.empty() && wentThrough) {
        // The request was the page's last: what stands now is the page that took its place.
        ASSERT_FALSE(tester->navigator().stack().empty());
        EXPECT_EQ(tester->navigator().stack().back(), page.leaves);
        return;
    }
    const bool succeeded = (page.closesOnSuccess && expected == page.content) || wentThrough;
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
    if (!page.leaves.empty()) {
        // Without the fault the request goes through.
        ASSERT_FALSE(tester->navigator().stack().empty());
        EXPECT_EQ(tester->navigator().stack().back(), page.leaves);
    } else if (page.loaded) {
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
