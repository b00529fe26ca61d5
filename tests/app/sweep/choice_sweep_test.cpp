// Every choice that reloads what a page shows (a notice type, a board, a tab, a level, a line, an
// episode), made again before the reply to the first one came, against the sample service: the
// reply to the older choice is held back at the loopback server until the newer choice was made,
// and lands either after the newer one's reply or before it. Either way the page ends showing what
// the newer choice shows on its own; the older reply, answered or failed, never shows, says
// nothing and does not end the newer request's busy text.

#include "sample_pages.h"

#include "pages/lesson/index/state.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using page_test::Overlay;
using page_test::Request;
using page_test::Response;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::Tester;
using namespace std::chrono_literals;

class ChoiceSweep;

// One choice of a page, and two of its values whose pages differ.
struct ChoiceRow {
    std::string name;
    std::string route;
    QByteArray load;                        // the request a choice sends (a route pattern of the server)
    ui::test::Finder loaded;                // shown once the page's own first load has landed
    std::function<void(Tester&)> reveal;    // brings the chooser into view (a shell's pane)
    std::function<void(Tester&, const std::string&)> choose;
    std::string older;
    std::string newer;
    // What the page shows of a choice's reply: its texts unless the reply changes no text.
    std::function<std::vector<std::string>(ChoiceSweep&)> seen;
    ui::Args args = {};
};

enum class Order { olderAnswersLast, olderAnswersFirst };
enum class Older { answers, fails };

struct Case {
    ChoiceRow row;
    Order order;
    Older older;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.row.name;
}

std::function<void(Tester&, const std::string&)> chooseIn(std::string key) {
    return [key](Tester& t, const std::string& label) { t.choose(byKey(key), label); };
}

std::function<void(Tester&)> pane(ui::test::Finder bar, std::string label) {
    return [bar, label](Tester& t) { t.choose(bar, label); };
}

// The menu `key` once the page's first load has given it its entries.
ui::test::Finder menuOf(std::string key) {
    return {"the menu " + key + " with entries", [key](const ui::Node& node) {
                const auto* menu = node.propsIf<ui::PopupMenuProps>();
                return node.key == key && menu && menu->entries.size() > 1;
            }};
}

class ChoiceSweep : public sweep::SamplePagesTest, public ::testing::WithParamInterface<Case> {
  public:
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const ui::Node* node : tester->findAll(byKind(ui::kinds::text))) out.push_back(node->text);
        return out;
    }
    // The media line of each course card: a line changes where the cards play from, not their texts.
    std::vector<std::string> cardLines() {
        std::vector<std::string> out;
        const auto state = topState<LessonIndexState>();
        if (state && state->items)
            for (const auto& card : *state->items) out.push_back(card->title + " " + card->attr);
        return out;
    }
    // The episode the series player plays.
    std::vector<std::string> episodePlayed() {
        if (players.created.empty()) return {};
        return {std::to_string(players.created.back()->currentIndex())};
    }

  protected:
    void SetUp() override {
        SamplePagesTest::SetUp();
        const ChoiceRow& row = GetParam().row;
        // Routes come before the handler that answers the rest from the sample service.
        server.route("GET", row.load, [this](const Request& r) {
            if (plan.empty()) return answer(r);
            Response reply = plan.front()(r);
            plan.pop_front();
            return reply;
        });
    }

    std::vector<std::string> seen() {
        const ChoiceRow& row = GetParam().row;
        return row.seen ? row.seen(*this) : texts();
    }

    // Waits until every request sent so far has been answered and handled.
    void settleAll() {
        ASSERT_TRUE(testing_support::waitUntil([&] {
            tester->settle();
            return *exchangesEnded >= server.requestCount();
        }, 15s));
        tester->settle();
    }
    // Makes a choice and waits until its request has reached the server.
    void sendChoice(const std::string& value) {
        const int before = server.requestCount();
        GetParam().row.choose(*tester, value);
        ASSERT_TRUE(testing_support::waitUntil([&] {
            tester->settle();
            return server.requestCount() > before;
        }, 10s)) << "choosing " << value << " asked nothing";
    }
    void waitForAnswers(int count) {
        ASSERT_TRUE(testing_support::waitUntil([&] {
            tester->settle();
            return *exchangesEnded >= count;
        }, 15s));
        tester->settle();
    }
    // What one choice shows, made with nothing else on its way.
    std::vector<std::string> shownAlone(const std::string& value) {
        sendChoice(value);
        settleAll();
        return seen();
    }

    bool loadingUp() {
        const auto current = tester->overlay().current();
        return current && current->kind == Overlay::Kind::loading;
    }
    // The messages shown from overlay event `events` and toast `toasts` on.
    std::vector<std::string> messagesSince(std::size_t events, std::size_t toasts) {
        std::vector<std::string> out;
        const auto& all = tester->overlay().events();
        for (std::size_t i = events; i < all.size(); ++i)
            if (all[i].kind != Overlay::Kind::loading && all[i].kind != Overlay::Kind::dismissed)
                out.push_back(all[i].text);
        const auto& shown = tester->toasts().shown();
        for (std::size_t i = toasts; i < shown.size(); ++i) out.push_back(shown[i].text);
        return out;
    }

    // How the next requests of the choice are answered, in order; the sample service's answer
    // once none is left.
    std::deque<std::function<Response(const Request&)>> plan;
};

TEST_P(ChoiceSweep, OnlyTheNewerChoicesReplyIsShown) {
    const auto& [row, order, older] = GetParam();
    openRoute(row.route, resolved(row.args));
    tester->settle();
    if (row.reveal) row.reveal(*tester);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return tester->exists(row.loaded);
    }, 10s)) << "the page did not load: " << row.loaded.description;
    settleAll();

    // What each choice shows on its own. The race starts from the one whose showing would betray the
    // older reply: the older choice's page when the newer reply lands first, the newer's otherwise.
    std::vector<std::string> olderShows, newerShows;
    if (order == Order::olderAnswersLast) {
        newerShows = shownAlone(row.newer);
        olderShows = shownAlone(row.older);
    } else {
        olderShows = shownAlone(row.older);
        newerShows = shownAlone(row.newer);
    }
    ASSERT_NE(olderShows, newerShows) << "the two choices must show different pages";

    const auto olderGate = std::make_shared<loopback_http::ReplyGate>();
    const auto newerGate = std::make_shared<loopback_http::ReplyGate>();
    plan.push_back([this, olderGate, fails = older == Older::fails](const Request& r) {
        Response reply = fails ? Response::status(500, "Internal Server Error") : answer(r);
        return reply.heldBy(olderGate);
    });
    plan.push_back([this, newerGate, held = order == Order::olderAnswersFirst](const Request& r) {
        Response reply = answer(r);
        return held ? reply.heldBy(newerGate) : reply;
    });
    const std::size_t events = tester->overlay().events().size();
    const std::size_t toasts = tester->toasts().shown().size();
    const int answered = *exchangesEnded;
    sendChoice(row.older);
    sendChoice(row.newer);

    if (order == Order::olderAnswersLast) {
        waitForAnswers(answered + 1);
        EXPECT_EQ(seen(), newerShows);
        EXPECT_FALSE(loadingUp()) << "the older request keeps no busy text up";
        olderGate->open();
    } else {
        olderGate->open();
        waitForAnswers(answered + 1);
        EXPECT_EQ(seen(), newerShows) << "the older reply changed the page";
        EXPECT_TRUE(loadingUp()) << "the older reply ended the newer request's busy text";
        newerGate->open();
    }
    waitForAnswers(answered + 2);
    EXPECT_EQ(seen(), newerShows);
    EXPECT_FALSE(loadingUp());
    EXPECT_EQ(messagesSince(events, toasts), std::vector<std::string>{});
}

std::vector<ChoiceRow> rows() {
    // The first of the notices the shells start with.
    const std::string kFirstNotice = "2027 年春季学期报名通知";
    const auto noticeTypes = chooseIn("noticeTypes");
    return {
        {.name = "WindowsShellNoticeTypes", .route = "windtab_page", .load = "/college/api/auth/news",
         .loaded = byText(kFirstNotice), .reveal = pane(byKind(ui::kinds::navigationView), "消息"),
         .choose = noticeTypes, .older = "活动公告", .newer = "课程公告"},
        {.name = "TabShellNoticeTypes", .route = "tabs_page", .load = "/college/api/auth/news",
         .loaded = byText(kFirstNotice), .reveal = pane(byKey("tabBar"), "消息"), .choose = noticeTypes,
         .older = "活动公告", .newer = "课程公告"},
        {.name = "ForumBoards", .route = "discuss_index_page", .load = "/college/api/auth/discussion",
         .loaded = byText("第三讲“持戒”的两点疑问"), .choose = chooseIn("boards"), .older = "生活問題",
         .newer = "網站問題"},
        {.name = "OwnPostsAndReplies", .route = "discuss_mine_page",
         .load = "/college/api/auth/discussion_personal", .loaded = byText("《弟子规》背诵打卡"),
         .choose = chooseIn("kinds"), .older = "回復", .newer = "帖子"},
        {.name = "GradesLevels", .route = "score_main_page", .load = "/college/api/auth/queryhistory",
         .loaded = menuOf("levels"), .choose = chooseIn("levels"), .older = "基础班二年级",
         .newer = "基础班一年级"},
        {.name = "DownloadsLevels", .route = "down_main_page", .load = "/college/api/auth/material_download",
         .loaded = byText("基础学科经本"), .choose = chooseIn("levels"), .older = "本科学科", .newer = "专科学科"},
        {.name = "ClassroomLines", .route = "lesson_index_page", .load = "/college/api/auth/classroom",
         .loaded = menuOf("lines"), .choose = chooseIn("lines"), .older = "线路二（备用）",
         .newer = "线路一（本地）", .seen = &ChoiceSweep::cardLines},
        {.name = "SeriesEpisodes", .route = "video_play_page",
         .load = "/catalogue/api/belrosa/v2/medias/{parent}/{key}/{flag}/{episode}",
         .loaded = byKey("chooseEpisode"),
         .choose =
             [](Tester& t, const std::string& title) {
                 t.tap(byKey("chooseEpisode"));
                 t.settle();
                 t.tap(byText(title));
             },
         .older = "第一集", .newer = "第二集", .seen = &ChoiceSweep::episodePlayed,
         .args = {{"menuidparent", std::string("02")}, {"menuidchild", 37}, {"mp4", 1},
                  {"voice", std::string()}, {"numbers", 5001}}},
    };
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const ChoiceRow& row : rows())
        for (const Order order : {Order::olderAnswersLast, Order::olderAnswersFirst})
            for (const Older older : {Older::answers, Older::fails}) cases.push_back({row, order, older});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return c.row.name + (c.order == Order::olderAnswersLast ? "_OlderAnswersLast" : "_OlderAnswersFirst") +
           (c.older == Older::answers ? "" : "_AndFails");
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceSweep, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
