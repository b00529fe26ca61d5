// The two article lists against blogs that answer as a WordPress REST interface does: opening,
// pulling past the end for more, pulling past the top to start over, pictures, taps, failures.

#include "article_fixture.h"

namespace {

using namespace articles_test;

// Both lists are one design: every test runs for each.
class ArticleList : public ArticleTest, public ::testing::WithParamInterface<ListCase> {
  protected:
    void SetUp() override {
        ArticleTest::SetUp();
        list = GetParam();
    }
    // The server's handlers read this same object through a pointer, so a change made after open()
    // shows in the next reply.
    wp_blog::Blog& blog() { return blogOf(list); }
    void open() { openList(list); }
    QList<loopback_http::Request> pageRequests() const { return postRequests(list); }
    ListCase list;
};

// gtest wants each name unique and made of letters, digits and underscores; the first four letters
// of the routes give fine and cult.
INSTANTIATE_TEST_SUITE_P(BothBlogs, ArticleList, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.route).substr(0, 4); });

TEST_P(ArticleList, OpensOnTheFirstTenPostsOfTheBlogWithTheirDatesAndPictures) {
    fill(blog(), 25);
    // posts[1] is post 2. Its title holds a numeric and a named HTML entity, which the row has to
    // show decoded, as a dash and an ampersand.
    blog().posts[1].title = "念佛与生活 &#8211; 讲座摘录 &amp; 问答";
    open();
    EXPECT_TRUE(tester->exists(inside(byKind(ui::kinds::appBar), byText(list.title))));
    // texts() still lists overlays that have gone, while current() is the one up now: the loading
    // overlay was shown once and has been taken down.
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), std::vector<std::string>{"加载中..."});
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_EQ(shownIds(), ids(1, 10));
    EXPECT_EQ(tester->textsIn(byKey("post2")),
              (std::vector<std::string>{"念佛与生活 – 讲座摘录 & 问答", "2026/12/31"}));
    EXPECT_EQ(pictureOf(1), pictureAddress(1));

    ASSERT_EQ(pageRequests().size(), 1);
    EXPECT_EQ(pageRequests()[0].target, list.api + "/posts?per_page=10&page=1&orderby=date");
    EXPECT_EQ(mediaRequests(list).size(), 10);
    for (const auto& r : server.requests())
        EXPECT_FALSE(r.hasHeader("authorization")) << r.target.constData();
}

TEST_P(ArticleList, PullsPastTheEndAppendTheNextPagesUntilAShortOneEndsTheBlog) {
    fill(blog(), 25);
    open();
    // The clock starts at 09:05 local time, so three minutes later the footer reads 09:8, as
    // minutes get no leading zero. The opening's time would read 09:5, so the new value shows that
    // the load sets the time anew.
    clock.advance(std::chrono::minutes(3));
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    EXPECT_EQ(shownIds(), ids(1, 20));
    EXPECT_EQ(footer(), (Lines{"加载完成", "上次更新:09:8"}));

    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    EXPECT_EQ(shownIds(), ids(1, 25));
    // Five posts on the third page: the blog has no more, and no further page is asked for.
    EXPECT_FALSE(tester->pullUp(byKey("articles")));
    EXPECT_EQ(footer(), (Lines{"加载完成", "上次更新:09:8"}));
    const auto asked = pageRequests();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1].target, list.api + "/posts?per_page=10&page=2&orderby=date");
    EXPECT_EQ(asked[2].target, list.api + "/posts?per_page=10&page=3&orderby=date");
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::error).empty());
}

// Twenty posts fill two pages, so no short page marks the end. The list learns of it by asking for
// page 3, and that refusal has to count as the end, not as an error.
TEST_P(ArticleList, ABlogOfWholePagesEndsOnItsRefusalOfTheNextPage) {
    fill(blog(), 20);
    open();
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    EXPECT_EQ(pageRequests().back().target, list.api + "/posts?per_page=10&page=3&orderby=date");
    EXPECT_EQ(shownIds(), ids(1, 20));
    EXPECT_EQ(footer()[0], "加载完成");  // no more, said as a completed load
    EXPECT_FALSE(tester->pullUp(byKey("articles")));
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::error).empty());
}

TEST_P(ArticleList, APullPastTheTopStartsOverWithoutGapsOrRepeats) {
    fill(blog(), 25);
    open();
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    ASSERT_EQ(shownIds(), ids(1, 25));

    // Two new posts went up meanwhile; the refresh shows the newest ten again and loading goes on.
    blog().posts.push_back(newPost(101, "2027-01-02T00:00:00"));
    // Both posts are added at the end of the blog's list, but their dates put them first in its
    // replies: 101 of 2 January before 102 of 1 January.
    blog().posts.push_back(newPost(102, "2027-01-01T00:00:00"));
    EXPECT_TRUE(tester->pullDown(byKey("articles")));
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading).size(), 2u);
    settle();
    EXPECT_EQ(header(), (Lines{"加载完成", "上次更新:09:5"}));
    EXPECT_EQ(pageRequests().back().target, list.api + "/posts?per_page=10&page=1&orderby=date");
    std::vector<std::int64_t> expected = {101, 102};
    for (std::int64_t id : ids(1, 8)) expected.push_back(id);
    EXPECT_EQ(shownIds(), expected);

    // The refresh has to set the paging back to page 1 and lift the end reached before. Page 2
    // then brings posts 9 to 18 and page 3 the last seven, 19 to 25; counting on from the old page
    // 3 would leave a gap.
    for (int more = 0; more < 2; ++more) {
        EXPECT_TRUE(tester->pullUp(byKey("articles")));
        settle();
    }
    for (std::int64_t id : ids(9, 25)) expected.push_back(id);
    EXPECT_EQ(shownIds(), expected);
}

TEST_P(ArticleList, PostsWithoutAPictureOrWhoseMediaFailsShowThePlaceholder) {
    fill(blog(), 6);
    blog().posts[0].featuredMedia = 0;    // no featured picture
    blog().posts[1].featuredMedia = 999;  // no such media item: the site refuses
    blog().media[2].address = "";         // a media item without an address
    blog().media[3].address = "/wp-content/uploads/relative.png";
    blog().posts[5].featuredMedia = 5;  // two posts, one picture
    open();
    EXPECT_EQ(shownIds(), ids(1, 6));  // every post shows
    // Post 1 has no picture, post 2's media request is refused, post 3's address is empty and post
    // 4's is relative, so none of them has an address that can be loaded as it stands.
    for (int id : {1, 2, 3, 4}) EXPECT_EQ(pictureOf(id), placeholder()) << id;
    EXPECT_EQ(pictureOf(5), pictureAddress(5));
    EXPECT_EQ(pictureOf(6), pictureAddress(5));
    // A picture that fails to load falls back to the placeholder too.
    EXPECT_EQ(placeholderOf(5), placeholder());
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::error).empty());
}

TEST_P(ArticleList, PictureAddressesKeepTheirChineseFileNames) {
    fill(blog(), 1);
    blog().media[0].address = server.baseUrl().toStdString() + "/uploads/2026/12/冬日-300x300.png";
    open();
    EXPECT_EQ(pictureOf(1), blog().media[0].address);
}

TEST_P(ArticleList, ATapOpensTheArticleInTheBrowserOnlyForWholeWebAddresses) {
    fill(blog(), 4);
    blog().posts[1].link = "";
    blog().posts[2].link = "javascript:alert(1)";
    blog().posts[3].link = "/fine/blog/?p=4";
    open();
    for (int id : {1, 2, 3, 4}) tester->tap(byKey("post" + std::to_string(id)));
    // Four taps but one launch: an empty link, a javascript link and a path without a host open
    // nothing. Post 1 keeps the link the blog gives it.
    EXPECT_EQ(launched,
              (std::vector<std::string>{(server.baseUrl() + list.sitePath).toStdString() + "/?p=1"}));
}

struct OpeningFailure {
    const char* what;
    std::function<Response()> reply;
    const char* error;
};

void PrintTo(const OpeningFailure& f, std::ostream* out) {
    *out << f.what;
}

class ArticleOpeningFailure : public ArticleTest, public ::testing::WithParamInterface<OpeningFailure> {};

// The two texts tell the kinds of failure apart: a refusal or a dropped connection gives the
// network text, while a reply that arrives but has the wrong shape gives the parsing text.
INSTANTIATE_TEST_SUITE_P(
    Replies, ArticleOpeningFailure,
    ::testing::Values(
        OpeningFailure{"refused", [] { return Response::text("down", 503, "Service Unavailable"); },
                       "网路或数据服务器异常"},
        OpeningFailure{"dropped", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
        OpeningFailure{"not a list", [] { return Response::json(R"({"code":"rest_no_route"})"); },
                       "数据解析异常"},
        OpeningFailure{
            "a post without its title",
            [] {
                return Response::json(
                    R"([{"id":1,"modified_gmt":"2026-12-01T00:00:00","content":{"rendered":""}}])");
            },
            "数据解析异常"}),
    [](const auto& info) {
        // Test names may not hold spaces: "a post without its title" becomes
        // a_post_without_its_title.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// What was shown stays, and the refresh still ends, so the next pull tries again.
TEST_P(ArticleOpeningFailure, ShowsItsErrorKeepsTheRowsAndLetsThePullTryAgain) {
    fill(blogOf(kLists[0]), 12);
    openList(kLists[0]);
    ASSERT_EQ(shownIds(), ids(1, 10));

    // Queued after the opening, so the failure meets the refresh. Queued replies are used in place
    // of the blog's own, up to two here.
    server.enqueue(GetParam().reply(), 2);
    EXPECT_TRUE(tester->pullDown(byKey("articles")));
    settle();
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::error), std::vector<std::string>{GetParam().error});
    EXPECT_EQ(shownIds(), ids(1, 10));
    // A failed refresh still reads as completed in the header, unlike a failed load of a further
    // page, which the footer calls failed.
    EXPECT_EQ(header()[0], "加载完成");
    // A queued reply left over would answer the next pull too and hide that the list has
    // recovered.
    server.clearQueue();
    EXPECT_TRUE(tester->pullDown(byKey("articles")));
    settle();
    EXPECT_EQ(shownIds(), ids(1, 10));
}

TEST_F(ArticleTest, AFailedFirstOpeningShowsNoRows) {
    server.enqueue(Response::text("down", 503, "Service Unavailable"));
    openList(kLists[1]);
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::error),
              std::vector<std::string>{"网路或数据服务器异常"});
    EXPECT_TRUE(shownIds().empty());
}

TEST_F(ArticleTest, AnEmptyBlogShowsAnEmptyListAndAnInformationLineWithoutATime) {
    openList(kLists[0]);
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::error).empty());
    EXPECT_TRUE(shownIds().empty());
    // The delay keeps the refresh running long enough to read the header midway. It is set after
    // the opening, which is therefore not slowed.
    delays = {{1, std::chrono::milliseconds(300)}};
    EXPECT_TRUE(tester->pullDown(byKey("articles")));
    EXPECT_EQ(header(), (Lines{"正在网络读取中...", "上次更新:"}));
    settle();
    // The time stays blank although the refresh succeeded: a page without posts does not count as
    // an update.
    EXPECT_EQ(header(), (Lines{"加载完成", "上次更新:"}));
    EXPECT_TRUE(shownIds().empty());
}

struct LoadFailure {
    const char* what;
    std::function<Response()> reply;
    const char* error;
};

void PrintTo(const LoadFailure& f, std::ostream* out) {
    *out << f.what;
}

class ArticleLoadFailure : public ArticleTest, public ::testing::WithParamInterface<LoadFailure> {};

INSTANTIATE_TEST_SUITE_P(
    Replies, ArticleLoadFailure,
    ::testing::Values(
        LoadFailure{"refused", [] { return Response::text("down", 503, "Service Unavailable"); },
                    "网路或数据服务器异常"},
        LoadFailure{"another refusal of the page",
                    [] {
                        // Status 400 alone does not mean the end of the blog. With this code it is
                        // a failure, whereas the refusal of the page after the last one ends the
                        // list quietly.
                        return Response::json(R"({"code":"rest_invalid_param","data":{"status":400}})", 400,
                                              "Bad Request");
                    },
                    "网路或数据服务器异常"},
        LoadFailure{"a post with a date that is none",
                    [] {
                        return Response::json(R"([{"id":11,"modified_gmt":"soon","content":{"rendered":""},)"
                                              R"("title":{"rendered":"x"}}])");
                    },
                    "数据解析异常"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The rows and the page count stay: the next pull asks for the same page again.
TEST_P(ArticleLoadFailure, EndsTheLoadAsFailedAndKeepsThePaging) {
    fill(blogOf(kLists[0]), 25);
    openList(kLists[0]);
    server.enqueue(GetParam().reply(), 2);
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    EXPECT_EQ(footer()[0], "加载失败了");
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::error), std::vector<std::string>{GetParam().error});
    EXPECT_EQ(shownIds(), ids(1, 10));
    server.clearQueue();
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    settle();
    // Page 2 again: had the failed load moved the count on, page 3 would be asked for and posts 11
    // to 20 would be missing.
    EXPECT_EQ(postRequests(kLists[0]).back().target,
              kLists[0].api + "/posts?per_page=10&page=2&orderby=date");
    EXPECT_EQ(shownIds(), ids(1, 20));
}

TEST_F(ArticleTest, WhileLoadingTheIndicatorsSayWhatRuns) {
    fill(blogOf(kLists[0]), 25);
    openList(kLists[0]);
    delays = {{1, std::chrono::milliseconds(300)}, {2, std::chrono::milliseconds(300)}};
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    EXPECT_EQ(footer(), (Lines{"加载中...", "上次更新:09:5"}));
    EXPECT_FALSE(tester->pullDown(byKey("articles")));  // one of them at a time
    settle();
    EXPECT_EQ(footer()[0], "加载完成");

    EXPECT_TRUE(tester->pullDown(byKey("articles")));
    EXPECT_EQ(header(), (Lines{"正在网络读取中...", "上次更新:09:5"}));
    settle();
    EXPECT_EQ(header()[0], "加载完成");
}

// Leaving the list while its posts are on their way: nothing is left on screen and no picture is
// asked for.
TEST_F(ArticleTest, LeavingTheListWhileItsPostsAreOnTheirWayLeavesNoOverlay) {
    fill(blogOf(kLists[0]), 25);
    auto waitForTheLateReply = [&] {
        // The condition is never true, so this keeps settling for the full 700 ms, longer than the
        // 300 ms delay, and the late reply arrives within it.
        testing_support::waitUntil([&] { tester->settle(); return false; }, std::chrono::milliseconds(700));
    };

    // Opened from another page, as the discover pane opens it, so that going back closes it.
    auto openOverAnotherPage = [&] {
        openRoute("plan_list_page");
        [[maybe_unused]] QCoro::Task<ui::Value> opened = tester->navigator().pushNamed(kLists[0].route);
        tester->settle();
    };

    delays = {{1, std::chrono::milliseconds(300)}};
    openOverAnotherPage();
    ASSERT_TRUE(tester->overlay().current());
    tester->back();
    ASSERT_FALSE(tester->exists(byKey("articles")));
    waitForTheLateReply();
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_TRUE(mediaRequests(kLists[0]).empty());

    delays.clear();
    openOverAnotherPage();
    settle();
    // The opening has been answered without delay; from here page 2 alone is late, so the page
    // closes during a load of more posts, not during its opening load.
    delays = {{2, std::chrono::milliseconds(300)}};
    EXPECT_TRUE(tester->pullUp(byKey("articles")));
    tester->back();
    ASSERT_FALSE(tester->exists(byKey("articles")));
    waitForTheLateReply();
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::error).empty());
    // Ten from the second opening and none from page 2, whose posts came after the page had
    // closed; the first round added none either.
    EXPECT_EQ(mediaRequests(kLists[0]).size(), 10);
}

// The opening load is not a refresh of the list, so a pull past the end can run beside it;
// whichever answer comes first, the pages end up in order, once each.
TEST_F(ArticleTest, APullPastTheEndDuringTheOpeningLoadLeavesNoGapOrRepeat) {
    for (bool firstPageLast : {true, false}) {
        SCOPED_TRACE(firstPageLast ? "the first page comes last" : "the first page comes first");
        fill(blogOf(kLists[0]), 25);
        delays = {{1, std::chrono::milliseconds(firstPageLast ? 400 : 50)},
                  {2, std::chrono::milliseconds(firstPageLast ? 50 : 400)}};
        // openList() would wait for the opening load to end. Opening the route directly lets the
        // pull start while page 1 is still on its way.
        tester->openRoute(routeGenerator(), kLists[0].route);
        EXPECT_TRUE(tester->pullUp(byKey("articles")));
        settle();  // both pages and their pictures
        delays.clear();
        // A page that came before the first is dropped once the first arrives.
        EXPECT_EQ(shownIds(), firstPageLast ? ids(1, 10) : ids(1, 20));
        EXPECT_TRUE(tester->pullUp(byKey("articles")));
        settle();
        // If the first page came last, page 2 was dropped and is asked for again, giving 20 posts;
        // otherwise pages 1 and 2 are there already and this pull brings the five posts of page 3.
        EXPECT_EQ(shownIds(), firstPageLast ? ids(1, 20) : ids(1, 25));
        resetTester();
    }
}

}  // namespace
