// The live channels: five cards whose buttons open their channel's web page through the URL
// launcher, with the sites' roots taken from the settings.

#include "page_test.h"

namespace {

using ui::test::byText;

class LiveChannelsTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        platform::Settings settings = platform::settings();
        settings.liveMainSite = "https://main.example";
        settings.liveStreamingSite = "https://stream.example/site/";  // a root with a path of its own
        settings.liveSiblingSite = "https://sibling.example/";
        platform::setSettings(settings);
    }
};

TEST_F(LiveChannelsTest, EachCardOpensItsChannel) {
    openRoute("live_leader_page");
    const std::vector<std::pair<std::string, std::string>> cards = {
        {"清岩老法师直播台", "https://main.example/#/livetv"},
        {"远山法师直播台", "https://sibling.example/education/live/ysmaster"},
        {"多元文化台", "https://stream.example/site/livestreaming"},
        {"网路三时系念", "https://sibling.example/education/live/sanshi"},
        {"网路念佛堂", "https://sibling.example/education/live/tarvo"},
    };
    std::vector<std::string> expected;
    for (const auto& [label, address] : cards) {
        tester->tap(byText(label));
        tester->settle();
        expected.push_back(address);
        EXPECT_EQ(launched, expected) << label;
    }
    EXPECT_TRUE(launchTested.empty()) << "the launcher is not asked first";
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(tester->overlay().current());
}

TEST_F(LiveChannelsTest, TheSameCardTwiceOpensTwice) {
    openRoute("live_leader_page");
    tester->tap(byText("多元文化台"));
    tester->tap(byText("多元文化台"));
    tester->settle();
    EXPECT_EQ(launched, (std::vector<std::string>(2, "https://stream.example/site/livestreaming")));
}

// A site whose setting was refused (left empty) or is not a web address opens nothing and shows
// nothing.
TEST_F(LiveChannelsTest, AChannelWithoutAWebAddressOpensNothing) {
    platform::Settings settings = platform::settings();
    settings.liveMainSite = "";
    settings.liveSiblingSite = "file:///etc";
    platform::setSettings(settings);
    openRoute("live_leader_page");
    tester->tap(byText("清岩老法师直播台"));
    tester->tap(byText("网路念佛堂"));
    tester->settle();
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_TRUE(toastTexts().empty());
    tester->tap(byText("多元文化台"));
    tester->settle();
    EXPECT_EQ(launched, (std::vector<std::string>{"https://stream.example/site/livestreaming"}));
}

}  // namespace
