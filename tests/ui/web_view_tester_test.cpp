// The tester's web view: what page tests rely on when they drive a page's web view headless.

#include "ui/core/web_view_tester.h"
#include "ui/core/buttons.h"
#include "ui/core/icons.h"
#include "ui/core/layout.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeWebView, KeepsAHistoryAndPutsNavigationsThroughTheRuleAndThePage) {
    std::shared_ptr<ui::WebViewController> controller;
    std::vector<std::string> asked;
    ui::test::Tester t;
    t.show(ui::Column({
        ui::Expanded(ui::WebView({
            .initialUrl = "https://college.example/a",
            .settings = {.useNavigationCallback = true},
            .onCreated = [&](std::shared_ptr<ui::WebViewController> c) { controller = std::move(c); },
            .onNavigation =
                [&](const std::string& url) {
                    // Logged before the answer is chosen, so refused addresses are in the list
                    // too.
                    asked.push_back(url);
                    return url.ends_with("/blocked") ? ui::NavigationAction::cancel
                                                     : ui::NavigationAction::allow;
                },
        })),
        ui::IconButton({.icon = ui::icons::arrowBack, .onPressed = [&] { controller->goBack(); }}),
    }));
    ui::test::FakeWebView web(t);
    // Showing the page does not hand out a controller; create() does, and it also loads the
    // initial address.
    EXPECT_EQ(controller, nullptr);
    web.create();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(web.url(), "https://college.example/a");

    EXPECT_TRUE(web.navigate("https://college.example/b"));
    EXPECT_FALSE(web.navigate("https://college.example/blocked"));
    // The page's callback answers allow here, since the address does not end in "/blocked". The
    // refusal therefore comes from the rule on schemes, which has the last word.
    EXPECT_FALSE(web.navigate("mailto:office@college.example"));  // asked, never loaded
    EXPECT_FALSE(web.navigate("file:///etc/passwd"));             // not even asked
    // The first entry is the initial address, asked about during create().
    EXPECT_EQ(asked,
              (std::vector<std::string>{"https://college.example/a", "https://college.example/b",
                                        "https://college.example/blocked", "mailto:office@college.example"}));

    // Goes the way a user does, through the page's own button to the controller.
    t.tap(ui::test::byIcon(ui::icons::arrowBack));
    EXPECT_EQ(web.url(), "https://college.example/a");
    controller->goBack();  // nothing before the first page
    EXPECT_EQ(web.url(), "https://college.example/a");
    controller->goForward();
    EXPECT_EQ(web.url(), "https://college.example/b");
    controller->goBack();
    // The history is a, b with a current. Going to c replaces b, so the goForward below has
    // nowhere to go.
    EXPECT_TRUE(web.navigate("https://college.example/c"));  // the forward entry is gone
    controller->goForward();
    controller->reload();
    // Traced: create a, navigate b, back a, forward b, back a, navigate c, reload c. Steps along
    // the history count as loads; refused addresses and moves past either end do not.
    EXPECT_EQ(web.loads(), (std::vector<std::string>{"https://college.example/a", "https://college.example/b",
                                                     "https://college.example/a", "https://college.example/b",
                                                     "https://college.example/a", "https://college.example/c",
                                                     "https://college.example/c"}));
}

TEST(FakeWebView, WithoutTheNavigationCallbackAsksNothingAndStillRefuses) {
    bool asked = false;
    ui::test::Tester t;
    // The setting is left off while a callback is given. It would cancel whatever it was asked
    // about, so the successful navigation below shows that it is not consulted.
    t.show(ui::WebView({.initialUrl = "https://college.example/a", .onNavigation = [&](const std::string&) {
                            asked = true;
                            return ui::NavigationAction::cancel;
                        }}));
    auto web = std::make_unique<ui::test::FakeWebView>(t);
    web->create();
    EXPECT_TRUE(web->navigate("https://college.example/b"));
    // The rule on schemes holds without the callback as well.
    EXPECT_FALSE(web->navigate("mailto:office@college.example"));
    EXPECT_FALSE(web->navigate("javascript:alert(1)"));
    EXPECT_FALSE(asked);
}

}  // namespace
