// The web search page and the blog view, headless: their web views through the tester's web view,
// which applies the view's own navigation rule, so a test sees where the view ends up and what
// reaches the system's handlers.

#include "pages/webview/page.h"
#include "ui/core/web_view_tester.h"

#include "page_test.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace page_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::test::byIcon;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::FakeWebView;

// Doubles as the search address in the settings and as the blog link in the navigation cases, so
// both routes start from the same page there.
constexpr const char* kSite = "https://search.college.example/site/webSearch";

// The system's handlers: only the schemes given have one.
class HandlerLauncher : public platform::Launcher {
  public:
    // Both lists are borrowed through raw pointers and must outlive the launcher; a test can still
    // read them after the launcher has been handed to the platform.
    HandlerLauncher(std::set<std::string> schemes, std::vector<std::string>* tested,
                    std::vector<std::string>* opened)
        : schemes_(std::move(schemes)), tested_(tested), opened_(opened) {}
    QCoro::Task<bool> canLaunch(std::string url) override {
        tested_->push_back(url);
        co_return schemes_.contains(url.substr(0, url.find(':')));
    }
    // Succeeds whatever the scheme and does not consult schemes_, so an address opened without
    // asking, or after a refusal, still turns up in the list.
    QCoro::Task<bool> launch(std::string url) override {
        opened_->push_back(url);
        co_return true;
    }

  private:
    std::set<std::string> schemes_;
    std::vector<std::string>* tested_;
    std::vector<std::string>* opened_;
};

// Each test starts with a known search address and a launcher whose two lists tell being asked
// about an address from being told to open it.
class WebPagesTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // Settings are read, changed in two fields and put back, which keeps the rest as it was.
        // The two addresses differ so that a page starting from the wrong one is noticed.
        platform::Settings settings = platform::settings();
        settings.webSearchUrl = kSite;
        settings.searchEngineUrl = "https://engine.example/";
        platform::setSettings(settings);
        handleSchemes({"http", "https", "mailto"});
    }
    // Installs a fresh launcher on the same two lists. Entries already in them stay, so a test
    // that needs empty lists clears them itself.
    void handleSchemes(std::set<std::string> schemes) {
        platform::setLauncher(
            std::make_unique<HandlerLauncher>(std::move(schemes), &launchTested, &launched));
    }
    // Looks the view up anew on every call, so the properties belong to the page open at that
    // moment.
    const ui::WebViewProps& webView() {
        return tester->find(byKind(ui::kinds::webView)).get<ui::WebViewProps>();
    }
    void tap(const ui::test::Finder& finder) {
        tester->tap(finder);
        tester->settle();
    }
};

TEST_F(WebPagesTest, SearchPageShowsTheRetrievalSiteWithItsButtons) {
    // An argument the page has no use for must not disturb it: the address still comes from the
    // settings.
    openRoute("web_search_page", {{"ignored", "x"}});
    EXPECT_TRUE(tester->exists(byText("图文检索")));
    EXPECT_EQ(webView().initialUrl, kSite);
    // Compares the whole settings value, so a field not named here has to keep its default too.
    EXPECT_EQ(webView().settings, (ui::WebViewSettings{.useNavigationCallback = true,
                                                       .mediaPlaybackRequiresUserGesture = false}));
    for (const char* icon : {ui::icons::arrowBack, ui::icons::arrowForward, ui::icons::refresh})
        EXPECT_TRUE(tester->exists(byIcon(icon))) << icon;
    EXPECT_TRUE(tester->exists(byIcon(ui::icons::openInNew)));
    EXPECT_EQ(topState<WebSearchState>()->progress, 0.0);
}

TEST_F(WebPagesTest, SearchPageButtonsMoveTheViewOnceItHasReportedItsCreation) {
    openRoute("web_search_page");
    FakeWebView web(*tester);
    // Before the view reports its creation the buttons do nothing.
    for (const char* key : {"back", "forward", "reload"}) tap(byKey(key));

    // Creation loads the start address. Had one of the early taps been kept for later, the list of
    // loads below would hold an extra entry.
    web.create();
    EXPECT_EQ(web.url(), kSite);
    tap(byKey("back"));  // nothing before the first page
    EXPECT_EQ(web.url(), kSite);
    ASSERT_TRUE(web.navigate("https://search.college.example/site/webSearch/text/1"));
    tap(byKey("back"));
    EXPECT_EQ(web.url(), kSite);
    tap(byKey("forward"));
    EXPECT_EQ(web.url(), "https://search.college.example/site/webSearch/text/1");
    tap(byKey("reload"));
    // Five loads in order: creation, the navigation, back, forward, reload. The back tap on the
    // first page adds none.
    EXPECT_THAT(web.loads(), ElementsAre(kSite, "https://search.college.example/site/webSearch/text/1", kSite,
                                         "https://search.college.example/site/webSearch/text/1",
                                         "https://search.college.example/site/webSearch/text/1"));
    EXPECT_THAT(launched, IsEmpty());
}

// An address shown in the view is neither asked about nor opened; one kept out is opened only if
// the launcher was asked and said yes.
struct NavigationCase {
    const char* url;
    bool inView;  // the view shows it
    bool asked;   // the launcher was asked whether it can open it
    bool opened;  // the system's handler got it
    // GoogleTest finds this by argument lookup and names a failing case by its address instead of
    // dumping its bytes.
    friend void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.url; }
};

// WebPagesTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring a second copy of that base.
class NavigationRuleTest : public WebPagesTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationRuleTest, WebPagesStayInTheViewOtherAddressesGoToTheirHandlerOrNowhere) {
    handleSchemes({"http", "https", "mailto"});  // a mail program, no telephone
    for (const char* route : {"web_search_page", "blog_view_page"}) {
        SCOPED_TRACE(route);
        // Both routes run in one test body, so what the first left in the lists would be counted
        // against the second.
        launched.clear();
        launchTested.clear();
        // Only the blog view needs the link; the search page has the same address from the
        // settings, so one expectation about the start page fits both.
        openRoute(route, {{"link", std::string(kSite)}});
        FakeWebView web(*tester);
        web.create();
        EXPECT_EQ(web.navigate(GetParam().url), GetParam().inView);
        // A refused navigation must leave the view on its start page, not on a blank or
        // half-loaded one.
        EXPECT_EQ(web.url(), GetParam().inView ? GetParam().url : kSite);
        // Whole lists are compared, so asking twice fails as well. For "tel:" this list holds the
        // address while the launched list stays empty; for "file:" both are empty.
        EXPECT_EQ(launchTested,
                  GetParam().asked ? std::vector<std::string>{GetParam().url} : std::vector<std::string>{});
        EXPECT_EQ(launched,
                  GetParam().opened ? std::vector<std::string>{GetParam().url} : std::vector<std::string>{});
    }
}

// The launcher has handlers for http and https too, yet those cases expect no question: the view
// keeps them for itself. The last four are refused without asking at all.
INSTANTIATE_TEST_SUITE_P(
    Addresses, NavigationRuleTest,
    ::testing::Values(NavigationCase{"https://search.college.example/site/webSearch/text/2", true, false,
                                     false},
                      NavigationCase{"http://127.0.0.1:8765/fine/blog/", true, false, false},
                      NavigationCase{"about:blank", true, false, false},
                      NavigationCase{"mailto:office@college.example", false, true, true},
                      // Without a handler the address goes nowhere; the view does not try it.
                      NavigationCase{"tel:+861012345678", false, true, false},
                      NavigationCase{"weixin://dl/chat", false, true, false},
                      NavigationCase{"file:///etc/passwd", false, false, false},
                      NavigationCase{"javascript:alert(document.cookie)", false, false, false},
                      NavigationCase{"data:text/html,%3Cb%3Ehi%3C%2Fb%3E", false, false, false},
                      NavigationCase{"chrome://settings", false, false, false}));

TEST_F(WebPagesTest, SearchPageBrowserButtonOpensTheStartAddress) {
    openRoute("web_search_page");
    FakeWebView web(*tester);
    web.create();
    // Moves away from the start page first; otherwise opening the current address and opening the
    // start address would look the same.
    ASSERT_TRUE(web.navigate("https://search.college.example/site/webSearch/text/3"));
    tap(byKey("openInBrowser"));
    EXPECT_THAT(launched, ElementsAre(kSite));
    EXPECT_THAT(launchTested, IsEmpty());  // opened without asking first
}

TEST_F(WebPagesTest, ThePagesConsoleReachesTheApplicationsConsole) {
    openRoute("web_search_page");
    FakeWebView web(*tester);
    web.create();
    web.consoleMessage("retrieval site ready");
    EXPECT_TRUE(console.contains("retrieval site ready"));
}

TEST_F(WebPagesTest, BlogViewShowsTheLinkOnlyAndOpensItInTheBrowser) {
    openRoute("blog_view_page", {{"link", std::string("https://blog.example/fine/blog/?p=12")},
                                 {"title", std::string("标题不显示")},
                                 {"content", std::string("内容不显示")}});
    EXPECT_EQ(webView().initialUrl, "https://blog.example/fine/blog/?p=12");
    EXPECT_TRUE(webView().settings.useNavigationCallback);
    // The title and the content both end in these characters, so one search catches either of
    // them.
    EXPECT_FALSE(tester->exists(ui::test::byTextContaining("不显示")));
    EXPECT_FALSE(tester->exists(byIcon(ui::icons::arrowBack)));
    EXPECT_FALSE(tester->exists(byIcon(ui::icons::refresh)));

    FakeWebView web(*tester);
    web.create();
    ASSERT_TRUE(web.navigate("https://blog.example/fine/blog/?p=13"));
    tap(byKey("openInBrowser"));
    // The button opens the link the page was given, ?p=12, although the view has moved on to
    // ?p=13.
    EXPECT_THAT(launched, ElementsAre("https://blog.example/fine/blog/?p=12"));
}

TEST_F(WebPagesTest, BlogViewWithoutALinkShowsAnEmptyPage) {
    // No arguments, a link that is a number instead of text, and a title alone: each must count as
    // an empty link.
    for (const ui::Args& args : {ui::Args{}, ui::Args{{"link", 12}}, ui::Args{{"title", std::string("t")}}}) {
        openRoute("blog_view_page", args);
        EXPECT_EQ(webView().initialUrl, "");  // not the fresh state's search engine
        FakeWebView web(*tester);
        web.create();
        EXPECT_EQ(web.url(), "");
        // With an empty address even creation loads nothing, so the view has no history either.
        EXPECT_THAT(web.loads(), IsEmpty());
        tap(byKey("openInBrowser"));
        // The list is not cleared between rounds because it has to stay empty through all three.
        EXPECT_THAT(launched, IsEmpty());
    }
}

}  // namespace
