#pragma once

// The shell's start-up tests: the shell's state once the start-up has ended.

#include "pages/wintabs/page.h"

#include "shell_fixture.h"

#include <gmock/gmock.h>

#include <memory>

namespace shell_test {

// The state of the shell on top; null when another page is on top.
inline std::shared_ptr<WinTabsState> shellState(ui::test::Tester& tester) {
    auto* page = dynamic_cast<fw::PageInstance*>(tester.navigator().topPage());
    if (page && page->typeName() != "WinTabsPage") page = nullptr;
    return page ? page->state<WinTabsState>() : nullptr;
}

}  // namespace shell_test
