// The steps several rows of the fault sweep take: waiting for what a press needs, the shell's
// messages pane, and a toggle moved to the list it does not show.

#include "fault_sweep.h"

#include "run_task.h"

#include <chrono>

namespace fault_sweep {

using namespace std::chrono_literals;

void waitFor(ui::test::Tester& t, const ui::test::Finder& finder) {
    testing_support::waitUntil(
        [&] {
            t.settle();
            return t.exists(finder);
        },
        10s);
}

void messagesTab(ui::test::Tester& t) {
    t.choose(ui::test::byKind(ui::kinds::navigationView), "消息");
}

std::function<void(ui::test::Tester&)> toggleAway(std::string key, std::string second, std::string third,
                                                  std::string loadedText) {
    return [=](ui::test::Tester& t) {
        waitFor(t, ui::test::byKey(key));
        const int shown = t.find(ui::test::byKey(key)).get<ui::ToggleTabsProps>().controller->index();
        if (shown == 0) waitFor(t, ui::test::byText(loadedText));
        t.choose(ui::test::byKey(key), shown == 1 ? third : second);
    };
}

std::function<bool(ui::test::Tester&)> eitherShown(std::string first, std::string second) {
    return [=](ui::test::Tester& t) {
        return t.exists(ui::test::byText(first)) || t.exists(ui::test::byText(second));
    };
}

}  // namespace fault_sweep
