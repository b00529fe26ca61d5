// The shared buttons and page wrappers of the account screens and the tab shell.

#include "common/utilites/dialogs.h"
#include "fake_clock.h"
#include "pages/widgets/button.h"
#include "pages/widgets/double_tap_back_exit_app.h"
#include "pages/widgets/keep_alive_wrapper.h"
#include "pages/widgets/screen_util.h"
#include "pages/widgets/submit_button.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

// The box a button draws inside `key`: its container with a fill (the tap area round it is bare).
const ui::ContainerProps& boxOf(ui::test::Tester& t, const char* key) {
    // propsIf gives null for a node of another kind, so the null test must come before the
    // decoration is read. Either a colour or a gradient counts as a fill, which lets the same
    // helper serve Button and SubmitButton.
    const ui::test::Finder drawn{"a filled container", [](const ui::Node& n) {
                                     const auto* box = n.propsIf<ui::ContainerProps>();
                                     return box && (box->decoration.color || box->decoration.gradient);
                                 }};
    // Returns a reference rather than a copy, so callers read the box while the tester that drew
    // it is still in scope.
    return t.find(inside(byKey(key), drawn)).get<ui::ContainerProps>();
}

TEST(ButtonTest, EnabledAndDisabledLooksAndPresses) {
    // Only the enabled button receives a handler that touches this counter; the other gets
    // nullptr, and a null handler is what makes a button disabled.
    int presses = 0;
    ui::test::Tester t;
    t.show(ui::Column({
        ui::Keyed("on", Button(
                            ui::Text("学员", {.size = 18}), 0xFF2196F3, [&] { ++presses; }, 0xFFFFFFFF)),
        ui::Keyed("off", Button(ui::Text("游客", {.size = 18}), 0xFF2196F3, nullptr, 0xFFFFFFFF)),
    }));

    // An enabled button keeps the fill and text colour it was given, while height 38 and radius 15
    // come from the button itself.
    const auto& on = boxOf(t, "on");
    EXPECT_EQ(on.height, 38);
    EXPECT_EQ(on.decoration.radius, 15);
    EXPECT_EQ(on.decoration.color, 0xFF2196F3u);
    const auto& onLabel = t.find(byText("学员")).get<ui::TextStyle>();
    EXPECT_EQ(onLabel.color, 0xFFFFFFFFu);
    EXPECT_EQ(onLabel.size, 18) << "the caller's text size stays";

    const auto& off = boxOf(t, "off");
    // The disabled button was passed the same blue fill and white text as the enabled one, yet
    // both are replaced: the fill by 0xFF96BBFA and the label by 0xFFD4E2FA.
    EXPECT_EQ(off.decoration.color, 0xFF96BBFAu);
    EXPECT_EQ(t.find(byText("游客")).get<ui::TextStyle>().color, 0xFFD4E2FAu);

    EXPECT_TRUE(t.tap(byText("学员")));
    EXPECT_EQ(presses, 1);
    // Tapping where nothing accepts the tap makes the tester throw, so the absence of a handler
    // shows up as an exception; the unchanged count below confirms that the other button did not
    // react either.
    EXPECT_ANY_THROW(t.tap(byText("游客"))) << "nothing on a disabled button reacts";
    EXPECT_EQ(presses, 1);
    // The shape is left out of the call, so this pins the default one.
    EXPECT_EQ(Button(ui::Text("x"), 0, nullptr, 0).shape(), ButtonShape::Fillet);
}

TEST(SubmitButtonTest, GradientBoxWithWhiteTextTappableAnywhere) {
    int taps = 0;
    ui::test::Tester t;
    t.show(ui::Keyed("submit", SubmitButton(
                                   "登录", [&] { ++taps; }, 0xFF97D7B2, 0xFF83C39E)));

    const auto& box = boxOf(t, "submit");
    EXPECT_EQ(box.width, 300);
    EXPECT_EQ(box.padding, (ui::EdgeInsets{100, 5, 100, 5}));
    EXPECT_EQ(box.decoration.radius, 30);
    // Stops the test here when there is no gradient, because the lines below dereference it.
    ASSERT_TRUE(box.decoration.gradient);
    EXPECT_EQ(box.decoration.gradient->colors, (std::vector<ui::Color>{0xFF97D7B2, 0xFF83C39E}));
    EXPECT_EQ(box.decoration.gradient->stops, (std::vector<double>{0.0, 1.0}));
    EXPECT_TRUE(box.decoration.gradient->vertical);
    const auto& label = t.find(byText("登录")).get<ui::TextStyle>();
    EXPECT_EQ(label.size, 20);
    EXPECT_EQ(label.color, ui::colors::white);

    // One tap is aimed at the box and one at the label; both must reach the same handler, which
    // gives the count of 2.
    t.tap(byKind(ui::kinds::container));
    t.tap(byText("登录"));
    EXPECT_EQ(taps, 2);
}

TEST(KeepAliveWrapperTest, WrapsThePaneUnchanged) {
    const ui::Element pane = ui::Text("首页");
    const ui::Element kept = keepAliveWrapper(pane);
    EXPECT_EQ(ui::kindOf(kept), ui::kinds::keepAlive);
    ASSERT_EQ(kept.node()->children.size(), 1u);
    // Compares node addresses, not contents: the wrapper has to hold the very node it was given,
    // and an equal copy would fail.
    EXPECT_EQ(kept.node()->children[0].node(), pane.node());
}

// An inner page that counts the calls the wrapper passes on to it, so a test can tell that it was
// attached exactly once.
class CountingPage final : public ui::Page {
  public:
    ui::Element build() override { return ui::Text("首页"); }
    void attach(ui::Context&, std::function<void()>) override { ++attached; }
    void dispose() override { ++disposed; }
    int attached = 0;
    int disposed = 0;
};

TEST(DoubleTapBackExitAppTest, LeavesOnlyOnASecondPressWithinTwoAndAHalfSeconds) {
    // One back press: how far the clock moves before it, and whether it is expected to leave the
    // app.
    struct Press {
        std::chrono::milliseconds after;  // since the previous press
        bool leaves;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
    };
    // The limit is inclusive and is measured from the last refused press. In the third case the
    // press at 2600 ms is too late and becomes the new start, so the one at 5100 ms is exactly
    // 2500 ms after it and leaves. In the last case the presses at 1000 ms and 2000 ms both fall
    // within 2500 ms of the refusal at 0 and both leave.
    const Case cases[] = {
        {"first press is refused", {{0ms, false}}},
        {"exactly 2.5 s later leaves", {{0ms, false}, {2500ms, true}}},
        {"2.6 s later is refused and restarts the window", {{0ms, false}, {2600ms, false}, {2500ms, true}}},
        {"a quick second press leaves", {{0ms, false}, {300ms, true}}},
        {"the refused time is never cleared", {{0ms, false}, {1000ms, true}, {1000ms, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clock, tester and page are made anew for each case, so a refused press from one case
        // cannot open the window for the next.
        testing_support::FakeClock clock;
        ui::test::Tester t;
        Toast::setToasts(&t.toasts());
        auto inner = std::make_unique<CountingPage>();
        // The raw pointers are taken before the moves, since the unique_ptrs are empty afterwards;
        // the wrapper then owns the inner page and the tester receives the wrapper.
        CountingPage* innerPage = inner.get();
        auto wrapper = std::make_unique<DoubleTapBackExitApp>(std::move(inner), 2500ms);
        DoubleTapBackExitApp* page = wrapper.get();
        t.open(std::move(wrapper));
        EXPECT_EQ(innerPage->attached, 1);
        EXPECT_TRUE(t.exists(byText("首页")));

        // A refused press must show one hint and a leaving press must cancel the toasts once, so
        // the expected totals are built up from the table while the presses are played.
        int hints = 0;
        int cancels = 0;
        for (const Press& p : c.presses) {
            clock.advance(p.after);
            EXPECT_EQ(page->handleBack(), p.leaves ? ui::Back::leave : ui::Back::taken);
            if (p.leaves)
                ++cancels;
            else
                ++hints;
        }
        EXPECT_EQ(t.overlay().texts(ui::test::FakeOverlay::Kind::info),
                  std::vector<std::string>(hints, "再次点击退出应用"));
        EXPECT_EQ(t.toasts().cancelCount(), cancels);
        // The tester owns these toasts and dies at the end of this loop body, so the global
        // pointer is cleared first. The checks above are EXPECTs, which do not return early and
        // skip this line.
        Toast::setToasts(nullptr);
    }
}

TEST(DoubleTapBackExitAppTest, AWallClockThatMovesDoesNotMatter) {
    testing_support::FakeClock clock;
    ui::test::Tester t;
    auto wrapper = std::make_unique<DoubleTapBackExitApp>(std::make_unique<CountingPage>(), 2500ms);
    DoubleTapBackExitApp* page = wrapper.get();
    t.open(std::move(wrapper));

    EXPECT_EQ(page->handleBack(), ui::Back::taken);
    clock.advance(1000ms);
    // Changes only the epoch reading. A window measured with it would see the second press come
    // before the first; the monotonic time says 1000 ms, so the press leaves.
    clock.setEpochMs(clock.epochMs() - 3'600'000);  // the system time was set back an hour
    EXPECT_EQ(page->handleBack(), ui::Back::leave);

    clock.setEpochMs(clock.epochMs() + 7'200'000);  // and two hours forward, at once
    // The leaving press did not restart the window, so the time since the refusal is 1000 + 2000 =
    // 3000 ms, which is over 2500.
    clock.advance(2000ms);
    EXPECT_EQ(page->handleBack(), ui::Back::taken)
        << "3 s of monotonic time since the refused press, whatever the wall clock says";
}

TEST(ScreenUtilTest, InitRecordsTheWindowMetrics) {
    ui::test::Tester t;
    // Every call must return the same object, because the metrics stored by initScreenUtil are
    // read back below through a separate getInstance call.
    EXPECT_EQ(&ScreenUtil::getInstance(), &ScreenUtil::getInstance());
    initScreenUtil(t);
    const auto& data = ScreenUtil::getInstance().mediaQueryData();
    // The metrics are optional, so their presence is asserted before they are dereferenced.
    ASSERT_TRUE(data);
    EXPECT_GT(data->width, 0);
    EXPECT_GT(data->height, 0);
    EXPECT_GT(data->devicePixelRatio, 0);
}

}  // namespace
