/*
 * Checks which addresses the desktop launcher hands to the system and how the module's launcher is
 * swapped. A lambda stands in for the system's opener, so nothing is really opened, and runTask
 * takes each coroutine to its result. The swap is global state, so the test that replaces the
 * launcher also restores it.
 */
#include "platform/launcher/launcher.h"
#include "run_task.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(DesktopLauncher, PassesOnlyWebAndMailAddressesToTheSystem) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // Blanks around an address are accepted but one inside the host is not, and the scheme may be
    // in capitals. A permitted scheme isn't enough: mailto needs an address and http a host.
    const Case cases[] = {
        {"https://college.example/a", true},
        {"http://127.0.0.1:8765/x", true},
        {"  https://college.example/  ", true},
        {"mailto:office@college.example?subject=hi", true},
        {"HTTP://COLLEGE.EXAMPLE", true},
        {"file:///home/user/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"tel:12345", false},
        {"mailto:", false},
        {"http:///path-only", false},
        {"", false},
        {"https://exa mple.org/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<QUrl> opened;
        platform::DesktopLauncher launcher([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        EXPECT_EQ(platform::isLaunchable(c.url), c.allowed);
        EXPECT_EQ(testing_support::runTask(launcher.canLaunch(c.url)), c.allowed);
        // Asking must have no effect; only launch may reach the opener, and just once.
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(testing_support::runTask(launcher.launch(c.url)), c.allowed);
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u);
    }
}

TEST(DesktopLauncher, ReportsWhenTheSystemCouldNotOpen) {
    platform::DesktopLauncher launcher([](const QUrl&) { return false; });
    EXPECT_FALSE(testing_support::runTask(launcher.launch("https://college.example/")));
}

class CountingLauncher final : public platform::Launcher {
  public:
    explicit CountingLauncher(int* count) : count_(count) {}
    QCoro::Task<bool> canLaunch(std::string) override { co_return true; }
    QCoro::Task<bool> launch(std::string) override {
        ++*count_;
        co_return true;
    }

  private:
    // Borrowed: the counter must outlive this launcher.
    int* count_;
};

TEST(Launcher, TheModulesLauncherCanBeReplacedAndRestored) {
    int launched = 0;
    platform::setLauncher(std::make_unique<CountingLauncher>(&launched));
    EXPECT_TRUE(testing_support::runTask(platform::launcher().launch("anything")));
    EXPECT_EQ(launched, 1);
    // Also destroys the counting launcher while launched, which it points to, still exists.
    platform::setLauncher(nullptr);
    // The desktop launcher is back: it refuses what it must not open.
    EXPECT_FALSE(testing_support::runTask(platform::launcher().canLaunch("file:///etc/passwd")));
}

}  // namespace
