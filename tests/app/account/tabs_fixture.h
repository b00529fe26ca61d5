#pragma once

// The tab shell of the trial sign-in opened over the shell's fixture: its start-up, its state and
// the notices' tokens.

#include "pages/tabs/page.h"

#include "../shell/shell_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace tabs_test {

using namespace shell_test;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

class TabsTest : public ShellTest {
  protected:
    // Opens the tab shell and waits until its start-up has ended: at the sign-in page or once the
    // notices are shown.
    void openTabs() {
        openRoute("tabs_page");
        testing_support::waitUntil([this] {
            tester->settle();
            const auto stack = tester->navigator().stack();
            if (!stack.empty() && stack.front() == "login_page") return true;
            const auto state = tabsState();
            return state && state->newsList && !loadingShows();
        });
        tester->settle();
    }

    bool loadingShows() const {
        return tester->overlay().current() && tester->overlay().current()->kind == Overlay::Kind::loading;
    }

    std::shared_ptr<TabsState> tabsState() const {
        auto* page = dynamic_cast<fw::PageInstance*>(tester->navigator().topPage());
        if (!page || page->typeName() != "TabsPage") return nullptr;
        return page->state<TabsState>();
    }

    std::vector<QByteArray> newsTokens() const {
        std::vector<QByteArray> tokens;
        for (const Request& r : requestsTo("/api/auth/news")) tokens.push_back(r.header("Authorization"));
        return tokens;
    }

    void chooseTab(const char* label) { tester->choose(byKey("tabBar"), label); }
};

}  // namespace tabs_test
