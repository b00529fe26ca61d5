#pragma once

// The shell with its mine pane shown, and a window-control channel that records each close
// request together with the pages standing at that moment.

#include "engine/channels/messenger.h"
#include "engine/channels/window_control_channel.h"
#include "utils/app_close.h"

#include "../shell/shell_fixture.h"

#include <string>
#include <vector>

namespace mine_test {

using namespace shell_test;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

struct CloseRequest {
    std::string method;
    std::vector<std::string> stack;  // the navigator's routes when the request came
};

inline std::vector<CloseRequest>* closeRequests = nullptr;
inline ui::test::Tester* closingTester = nullptr;

inline QCoro::Task<engine::channels::MethodResult> recordClose(engine::channels::MethodCall call) {
    if (closeRequests) {
        closeRequests->push_back(
            {call.method, closingTester ? closingTester->navigator().stack() : std::vector<std::string>{}});
    }
    co_return engine::channels::MethodResult::success(true);
}

class MineTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        closeRequests = &closes;
        closingTester = tester.get();
        messenger.setMethodHandler(engine::channels::window_control::channel, &recordClose);
        app::setPluginMessenger(&messenger);
    }
    void TearDown() override {
        app::setPluginMessenger(nullptr);
        closeRequests = nullptr;
        closingTester = nullptr;
        ShellTest::TearDown();
    }

    // Starts the shell from a valid stored record and shows the mine pane.
    void openMinePane() {
        openSignedIn();
        choosePane("我的");
    }

    std::vector<CloseRequest> closes;
    engine::channels::Messenger messenger;
};

}  // namespace mine_test
