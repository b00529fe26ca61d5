// The headless tester: finding, tapping, typing, choosing, rebuilding, and its recording fakes.

#include "ui/core/tester.h"
#include "sample_page.h"
#include "ui/core/ui.h"

#include <gtest/gtest.h>

using namespace ui::test;

namespace {

// Opens a fresh page with five rows for each test. `page` is a plain pointer to look at the state
// with; the tester takes over the ownership when the page is opened.
struct Fixture : ::testing::Test {
    Tester t;
    sample::SamplePage* page = nullptr;
    void SetUp() override {
        auto p = std::make_unique<sample::SamplePage>(5);
        page = p.get();
        t.open(std::move(p));
    }
};

TEST_F(Fixture, FindersLocateElementsByTextKeyKindIconAndHint) {
    // The table pins down what counts as an element's text. A text finder wants the whole text, so
    // a part of the title finds nothing. The first tab is also labelled "学院公告", yet only the five
    // rows are counted, because tab labels are properties. Row 3 has two texts, its notice and its
    // date; its icon is of another kind.
    struct Case {
        Finder finder;
        int count;
    } cases[] = {
        {byText("青岚网路学院"), 1},
        {byText("青岚网路"), 0},
        {byTextContaining("学院公告"), 5},  // the rows of the list
        {byKey("account"), 1},
        {byKind(ui::kinds::textField), 2},
        {byIcon(ui::icons::lock), 0},  // a field's leading icon is a property, not an element
        {byIcon(ui::icons::deleteIcon), 1},
        {byHint("密码"), 1},
        {inside(byKey("row3"), byKind(ui::kinds::text)), 2},
        {inside(byKind(ui::kinds::appBar), byKind(ui::kinds::text)), 1},
    };
    // The description is printed on failure, since a bare pair of counts would not tell which
    // entry of the table is meant.
    for (auto& c : cases) EXPECT_EQ(t.count(c.finder), c.count) << c.finder.description;
    // find wants exactly one match and throws for several as well as for none; count is the call
    // for other numbers.
    EXPECT_THROW(t.find(byKind(ui::kinds::textField)), std::runtime_error);  // two match
    EXPECT_THROW(t.find(byText("nope")), std::runtime_error);
    // Texts come in tree order. The key counts from 0 and the label from 1, hence the fourth
    // notice.
    EXPECT_EQ(t.textsIn(byKey("row3")), (std::vector<std::string>{"第4条 学院公告", "2026-12-15"}));
}

TEST_F(Fixture, PropertiesAreReadable) {
    // The type asked for has to fit the kind of element: field properties for a text field, a
    // style for a text, list properties for a list.
    const auto& field = t.find(byHint("密码")).get<ui::TextFieldProps>();
    EXPECT_TRUE(field.obscure);
    EXPECT_FALSE(field.border);
    EXPECT_EQ(field.leadingIcon, ui::icons::lock);
    EXPECT_EQ(t.find(byText("青岚网路学院")).get<ui::TextStyle>().size, 22);
    // This is the number of items the list was given, taken from state.rows.
    EXPECT_EQ(t.find(byKey("list")).get<ui::ListViewProps>().count, 5);
}

TEST_F(Fixture, TapReachesTheNearestHandlerAndDisabledControlsSwallowIt) {
    // The text has no handler of its own, so the tap climbs to the button around it. openDetail
    // runs up to its first wait within the tap, which is why the push can be read straight away.
    EXPECT_TRUE(t.tap(byText("登入")));  // the text inside the button
    ASSERT_TRUE(t.navigator().lastPush());
    EXPECT_EQ(t.navigator().lastPush()->route, "windtab_page");

    // False means that a control was reached but did nothing. The count of pushes stays at 1, so
    // the tap did not slip through to something behind the button either.
    EXPECT_FALSE(t.tap(byText("注册")));  // a button without a handler
    EXPECT_EQ(t.navigator().pushes().size(), 1u);

    // A target with no reacting element around it is an error in the test and throws, unlike a
    // disabled button.
    EXPECT_THROW(t.tap(byText("青岚网路学院")), std::runtime_error);  // nothing there reacts
}

// As on screen, a message takes the click it gets, a tap's or a choice's: it closes, and nothing
// beneath acts until the next click.
TEST_F(Fixture, AMessageOnScreenTakesTheClickOfATapOrAChoice) {
    // With automatic completion off, the message stays until something closes it, so the tap below
    // really meets one.
    t.overlay().autoComplete = false;
    t.overlay().showInfo("提交成功");
    EXPECT_FALSE(t.tap(byText("登入")));
    EXPECT_TRUE(t.navigator().pushes().empty());
    EXPECT_FALSE(t.overlay().current());

    t.overlay().showInfo("提交成功");
    // The choice is used up by closing the message: the selection stays at 0, and only the
    // repeated call moves it to index 2, the third label.
    EXPECT_FALSE(t.choose(byKey("tabs"), "课程公告"));
    EXPECT_EQ(t.find(byKey("tabs")).get<ui::ToggleTabsProps>().selected, 0);
    EXPECT_FALSE(t.overlay().current());
    EXPECT_TRUE(t.choose(byKey("tabs"), "课程公告"));
    EXPECT_EQ(t.find(byKey("tabs")).get<ui::ToggleTabsProps>().selected, 2);
}

TEST_F(Fixture, RebuildFollowsStateChanges) {
    t.enterText(byHint("学号"), "s2026");
    // Read after the typing, so that builds caused by entering text are not taken for the one the
    // tab change must cause.
    int builds = t.buildCount();
    t.choose(byKey("tabs"), "课程公告");
    EXPECT_GT(t.buildCount(), builds);
    EXPECT_EQ(t.find(byKey("tabs")).get<ui::ToggleTabsProps>().selected, 2);
    // A new tree, the same controller: the text is still there.
    EXPECT_EQ(t.find(byHint("学号")).get<ui::TextFieldProps>().controller->text(), "s2026");
}

TEST_F(Fixture, PagesAreBuiltAgainForAWindowOfAnotherSize) {
    EXPECT_EQ(t.windowMetrics(), (ui::WindowMetrics{.width = 1280, .height = 720}));
    // Asking for the tree carries out any build still due. Done before and after the resize, it
    // makes the difference exactly one.
    t.tree();
    const int builds = t.buildCount();
    t.resizeWindow(1920, 1080);
    EXPECT_EQ(t.windowMetrics(), (ui::WindowMetrics{.width = 1920, .height = 1080}));
    t.tree();
    EXPECT_EQ(t.buildCount(), builds + 1);
}

TEST_F(Fixture, SubmittingMovesTheFocusAsTheHandlersSay) {
    // Follows the page's own chain: the account field hands the focus to passwordFocus, and the
    // password field hands it to spareFocus, which no field uses.
    t.submit(byHint("学号"));
    EXPECT_TRUE(page->state.passwordFocus->hasFocus());
    t.submit(byHint("密码"));
    EXPECT_FALSE(page->state.passwordFocus->hasFocus());
    EXPECT_TRUE(page->state.spareFocus->hasFocus());
}

TEST_F(Fixture, CheckBoxFollowsItsValue) {
    // Checks both ends of the round trip: the handler wrote the state, and the rebuilt checkbox
    // shows the value from it.
    t.setChecked(byKey("agree"), true);
    EXPECT_TRUE(page->state.agreed);
    EXPECT_TRUE(t.find(byKey("agree")).get<ui::CheckboxProps>().value);
    // The box is on at this point, so a toggle has to turn it off; the label alone is enough to
    // find the checkbox.
    t.tap(byText("记住我"));  // a tap on the label toggles
    EXPECT_FALSE(page->state.agreed);
}

TEST_F(Fixture, PushWithArgumentsAndPopWithResultResumeTheOpener) {
    t.enterText(byHint("学号"), "s1");
    t.tap(byText("登入"));
    // No route is registered, so the push is only recorded. The opened page has the empty name in
    // the stack because it was handed over directly and not by route.
    auto push = t.navigator().lastPush();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->args, (ui::Args{{"account", "s1"}}));
    EXPECT_EQ(t.navigator().stack(), (std::vector<std::string>{"", "windtab_page"}));
    EXPECT_EQ(page->state.lastResult, "");  // still waiting

    t.navigator().pop(ui::Value("mypop"));
    // Lets openDetail resume with the popped value and write it to the state, before the result
    // and the rebuilt text are read.
    t.settle();
    EXPECT_EQ(page->state.lastResult, "mypop");
    EXPECT_EQ(t.find(byKey("result")).text, "结果: mypop");
}

TEST_F(Fixture, ReplacedPageLeavesTheOpenerWaitingForItsSuccessor) {
    t.tap(byKey("row2"));
    EXPECT_EQ(t.navigator().lastPush()->args, (ui::Args{{"id", 2}}));
    // Replacing a page must not answer whoever opened it. The empty result below shows that
    // openDetail still waits; had it resumed with nothing, "(none)" would be there.
    t.navigator().pushReplacementNamed("other_page");
    t.settle();
    EXPECT_EQ(page->state.lastResult, "");
    // Popping the successor answers the original opener, which never learns that the page it
    // pushed was replaced.
    t.navigator().pop(ui::Value("replypop"));
    t.settle();
    EXPECT_EQ(page->state.lastResult, "replypop");
}

TEST_F(Fixture, DialogResultReachesItsOpener) {
    struct Case {
        const char* tap;  // what the user presses in the dialog
        std::string result;
        bool success;
    } cases[] = {{"是", "yes", true}, {"否", "no", false}};
    for (auto& c : cases) {
        // Both rounds share one fixture and the recorded messages add up. The first round goes
        // from 0 to 1; in the second the count stays at 1, and 1 > 1 is false, as expected for
        // "no".
        size_t successesBefore = t.overlay().texts(FakeOverlay::Kind::success).size();
        // Automatic completion is left alone here: a success message still on screen after the
        // first round would swallow this tap in the second.
        t.tap(byIcon(ui::icons::deleteIcon));
        ASSERT_TRUE(t.dialogs().isOpen());
        t.dialogs().tapOutside();  // not dismissible
        ASSERT_TRUE(t.dialogs().isOpen());
        // The dialog's content is found by the same finders as the page, so its buttons can be
        // tapped by their labels.
        EXPECT_EQ(t.count(byText("确定要删除吗？")), 1);
        t.tap(byText(c.tap));
        EXPECT_FALSE(t.dialogs().isOpen());
        EXPECT_EQ(page->state.lastResult, c.result);
        auto successes = t.overlay().texts(FakeOverlay::Kind::success);
        EXPECT_EQ(successes.size() > successesBefore, c.success) << c.tap;
    }
}

TEST_F(Fixture, AnsweringADialogDirectly) {
    t.tap(byIcon(ui::icons::deleteIcon));
    // Answers without going through the buttons, which suits tests about what the opener does with
    // a value. The answer is also kept in results().
    t.dialogs().answer(ui::Value("yes"));
    t.settle();
    EXPECT_EQ(page->state.lastResult, "yes");
    EXPECT_EQ(t.dialogs().results(), (std::vector<ui::Value>{ui::Value("yes")}));
}

TEST_F(Fixture, MenuEntryIsChosenByLabel) {
    // The entry is picked by its visible label, but the handler gets the value behind it, so "帮助"
    // is stored as "help".
    t.choose(byKey("menu"), "帮助");
    EXPECT_EQ(page->state.lastResult, "help");
    // An unknown label throws and does not return false, so a misspelt entry cannot pass for a
    // swallowed click.
    EXPECT_THROW(t.choose(byKey("menu"), "无此项"), std::runtime_error);
}

TEST_F(Fixture, BackRequestIsOfferedToThePageFirst) {
    t.tap(byText("忘记密码?"));
    ASSERT_EQ(t.navigator().stack().size(), 2u);
    // This request goes to the recorded page on top and never reaches SamplePage, so it is missing
    // from backRequests later on. The pop carries no value, which openDetail stores as "(none)".
    t.back();  // the recorded page on top pops
    EXPECT_EQ(t.navigator().stack().size(), 1u);
    t.settle();
    EXPECT_EQ(page->state.lastResult, "(none)");

    // At the first page a request the page does not take does nothing; one it answers by leaving
    // is counted.
    t.back();
    page->backAnswer = ui::Back::taken;
    t.back();
    // The two requests are the one passed on and the one taken. Neither changes the stack or
    // leaves the application.
    EXPECT_EQ(page->backRequests, 2);
    EXPECT_EQ(t.navigator().stack().size(), 1u);
    EXPECT_EQ(t.applicationLeft(), 0);
    page->backAnswer = ui::Back::leave;
    t.back();
    // Leaving is only counted; the stack keeps its single page, so the test can go on inspecting
    // it.
    EXPECT_EQ(t.applicationLeft(), 1);
    EXPECT_EQ(t.navigator().stack().size(), 1u);
}

// Routes build real pages when given: the pushed page gets its arguments and is what the tester
// shows; popping it shows the opener again.
TEST(TesterRoutes, PushedPagesAreBuiltAndShown) {
    Tester t;
    sample::SamplePage* detail = nullptr;
    // A copy of the page's shared flag, because `detail` must not be followed once the pop has
    // deleted the page.
    std::shared_ptr<bool> detailDisposed;
    t.openRoute(
        [&](const std::string& route, const ui::Args& args) -> std::unique_ptr<ui::Page> {
            // The route arguments go only to the detail page, which is how the test can compare
            // them on the real object.
            if (route == "home") return std::make_unique<sample::SamplePage>(3);
            if (route == "newsdetail_page") {
                auto p = std::make_unique<sample::SamplePage>(1, args);
                detail = p.get();
                detailDisposed = p->disposed;
                return p;
            }
            return nullptr;
        },
        "home");
    t.tap(byKey("row1"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->args, (ui::Args{{"id", 1}}));
    // Only the page on top is searched: its one row is found, not the four that both pages hold
    // together.
    EXPECT_EQ(t.count(byTextContaining("学院公告")), 1);  // the detail page's single row
    t.navigator().pop(ui::Value("done"));
    t.settle();
    EXPECT_TRUE(*detailDisposed);
    // The opener's three rows are back, and its result text shows that its waiting coroutine got
    // the popped value.
    EXPECT_EQ(t.count(byTextContaining("学院公告")), 3);
    EXPECT_EQ(t.find(byKey("result")).text, "结果: done");
}

TEST(FakeOverlay, RecordsTheFourKindsAndRunsCallBacksWhenMessagesEnd) {
    FakeOverlay o;
    // Keeps messages open until the test ends them, so each replacement and ending below happens
    // at a known step.
    o.autoComplete = false;
    int shown = 0;
    const ui::Overlay::Loading loading = o.showLoading("加载中...");
    EXPECT_EQ(o.current()->kind, FakeOverlay::Kind::loading);
    o.showError("网路或数据服务器异常", [&] { ++shown; });
    o.showInfo("再次点击退出应用", [&] { ++shown; });  // replaces the error: its call-back is dropped
    // Ends the info message, the only one showing, and runs its call-back. The replaced error's
    // call-back is gone, so `shown` is 1 and not 2.
    o.completeMessage();
    EXPECT_EQ(shown, 1);
    // The loading text lies under the messages: they cover it for a while, but only dismiss ends
    // it.
    EXPECT_EQ(o.current(), (FakeOverlay::Event{FakeOverlay::Kind::loading, "加载中..."}))
        << "the busy text not yet dismissed shows again";
    o.dismiss(loading);
    EXPECT_FALSE(o.current());
    // The handle stands for one particular loading text, so using it twice is harmless and the
    // event list below has a single dismissed entry.
    o.dismiss(loading);  // ended already: nothing more is recorded

    // A message ended (its page closed) goes without its call-back; ending one that another took
    // the place of leaves the newer one.
    const ui::Overlay::Showing older = o.showMessage(ui::Overlay::Message::info, "删除成功", {}, [&] { ++shown; });
    const ui::Overlay::Showing newer = o.showMessage(ui::Overlay::Message::error, "提交失败", {}, [&] { ++shown; });
    // The handle of a replaced message matches nothing on screen any more, so the newer error
    // stays.
    o.endMessage(older);
    EXPECT_EQ(o.current(), (FakeOverlay::Event{FakeOverlay::Kind::error, "提交失败"}));
    o.endMessage(newer);
    EXPECT_FALSE(o.current());
    // Still 1 from the completed info message: endMessage closes without running a call-back.
    EXPECT_EQ(shown, 1);
    const ui::MessageLook longer{.duration = std::chrono::seconds(3), .darkMask = true};
    o.showMessage(ui::Overlay::Message::success, "提交成功", longer, {});
    using K = FakeOverlay::Kind;
    // Events record what was shown or dismissed, in call order. Completing or ending a message
    // adds no entry, so the list has none between "删除成功" and "提交失败". The last entry also carries
    // the look it was shown with.
    EXPECT_EQ(o.events(), (std::vector<FakeOverlay::Event>{{K::loading, "加载中..."},
                                                           {K::error, "网路或数据服务器异常"},
                                                           {K::info, "再次点击退出应用"},
                                                           {K::dismissed, ""},
                                                           {K::info, "删除成功"},
                                                           {K::error, "提交失败"},
                                                           {K::success, "提交成功", longer}}));
}

TEST(Form, ValidationStoresErrorsInTheFields) {
    Tester t;
    auto form = ui::FormController::create();
    // One field starts empty and the other filled, so a single validation shows both a failing and
    // a passing field.
    auto name = ui::TextController::create();
    auto mail = ui::TextController::create("a@b");
    // An empty string from a validator means that the value is accepted; other text becomes the
    // field's error.
    auto required = [](const std::string& v) { return v.empty() ? std::string("必填") : std::string(); };
    t.show(ui::Form(
        {.controller = form,
         .child = ui::Column({ui::TextField({.controller = name, .hint = "姓名", .validator = required}),
                              ui::TextField({.controller = mail, .validator = required})})}));
    t.tree();
    t.findAll(byKind(ui::kinds::form));  // builds the snapshot, which registers the form
    // The overall answer is false as soon as one field fails, while each controller keeps its own
    // error text.
    EXPECT_FALSE(form->validate());
    EXPECT_EQ(name->errorText(), "必填");
    EXPECT_EQ(mail->errorText(), "");
    t.enterText(byHint("姓名"), "张三");
    EXPECT_TRUE(form->validate());
    // The second validation has to clear the old error as well as return true.
    EXPECT_EQ(name->errorText(), "");
}

TEST(Controllers, OneFocusAtATime) {
    auto a = ui::FocusNode::create(), b = ui::FocusNode::create();
    int bound = 0;
    // Each gain adds one and each loss takes one away, so after a takes the focus and b takes it
    // over the sum is 1 - 1 = 0.
    a->bind([&](bool focus) { bound += focus ? 1 : -1; });
    a->requestFocus();
    EXPECT_TRUE(a->hasFocus());
    b->requestFocus();
    EXPECT_FALSE(a->hasFocus());
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(bound, 0);  // told to take the focus, then to give it up
    // b holds the focus when its last owner lets go. The record of the primary focus must then be
    // empty; it does not fall back to a.
    b.reset();
    EXPECT_EQ(ui::FocusNode::primaryFocus(), nullptr);
}

TEST(Controllers, ScrollAndPageControllersFollowTheirViews) {
    auto scroll = ui::ScrollController::create();
    // No jump in this test asks for a negative offset, so -1 would show that the bound call-back
    // never ran.
    double moved = -1;
    scroll->bind([&](double offset, int) { moved = offset; });
    // A jump only asks the view to move. The controller's own offset stays at 0 until the view
    // reports back through scrolled().
    scroll->jumpTo(120);
    EXPECT_EQ(moved, 120);
    EXPECT_EQ(scroll->offset(), 0);  // only the view reports where it is
    scroll->scrolled(120, 400);
    EXPECT_EQ(scroll->offset(), 120);
    EXPECT_FALSE(scroll->atEnd());

    auto pages = ui::PageController::create({.initialPage = 2});
    EXPECT_EQ(pages->page(), 2);
    // With no view bound there is nobody to report a move, so the controller has to change its
    // page itself.
    pages->jumpToPage(0);  // unbound: it moves itself
    EXPECT_EQ(pages->page(), 0);
}

TEST(Elements, KeyedCopiesAndEmptyElements) {
    ui::Element e = ui::Text("a");
    // Keyed gives back a keyed copy and leaves its argument alone, so one element can be used
    // again under several keys.
    ui::Element k = ui::Keyed("k", e);
    EXPECT_EQ(k.node()->key, "k");
    EXPECT_EQ(e.node()->key, "");
    EXPECT_EQ(k.node()->text, "a");
    EXPECT_TRUE(ui::Element().isEmpty());
    EXPECT_EQ(ui::kindOf(ui::Empty()), ui::kinds::empty);
}

// The shared pointers are taken by value: the frame then keeps the flag and the list alive however
// long the coroutine stays suspended.
QCoro::Task<> waitForPageAndDialog(ui::Context* context, std::shared_ptr<bool> openerDisposed,
                                   std::shared_ptr<std::vector<std::string>> seen) {
    ui::Value page = co_await context->navigator().pushNamed("detail_page");
    // The flag is read on resuming, not on starting, so the entry tells whether the opener was
    // already disposed when the answer came.
    seen->push_back(std::string("page ") + (page.isNull() ? "null" : "value") +
                    (*openerDisposed ? ", opener closed" : ", opener open"));
    // The builder ignores its close function, so this dialog cannot answer itself. During the
    // tear-down this call is made after the pages are gone and must still return.
    ui::Value dialog = co_await context->dialogs().show(
        {.builder = [](std::function<void(ui::Value)>) { return ui::Text("内容"); }});
    seen->push_back(std::string("dialog ") + (dialog.isNull() ? "null" : "value"));
}

QCoro::Task<> waitForDialog(ui::Context* context, std::shared_ptr<std::vector<std::string>> seen) {
    ui::Value dialog = co_await context->dialogs().show(
        {.builder = [](std::function<void(ui::Value)>) { return ui::Text("内容"); }});
    seen->push_back(std::string("open dialog ") + (dialog.isNull() ? "null" : "value"));
}

// A test that ends while its page waits must not leave the waiting coroutines suspended forever.
TEST(TesterTeardown, WaitingOpenersResumeWithNothingAfterEveryPageIsDisposed) {
    // Declared outside the block so that the list can be read after the tester is destroyed.
    auto seen = std::make_shared<std::vector<std::string>>();
    {
        // The end of this block destroys the tester while two coroutines wait. The expected order
        // is: the open dialog is answered with null, then the page's opener resumes with null
        // after its page is disposed, and last the dialog it then asks for gets null too.
        Tester t;
        auto p = std::make_unique<sample::SamplePage>(1);
        std::shared_ptr<bool> disposed = p->disposed;
        t.open(std::move(p));
        // The tester itself serves as the context, so the coroutine can wait on it without a page
        // handler in between.
        waitForPageAndDialog(&t, disposed, seen);
        waitForDialog(&t, seen);
        t.settle();
        ASSERT_EQ(t.navigator().stack().size(), 2u);
        ASSERT_EQ(t.dialogs().openCount(), 1);
        // Proves that both are really suspended; entries made before the tear-down would make the
        // final comparison meaningless.
        ASSERT_TRUE(seen->empty());
    }
    // The dialog opened during the tear-down is answered at once instead of waiting.
    EXPECT_EQ(*seen,
              (std::vector<std::string>{"open dialog null", "page null, opener closed", "dialog null"}));
}

}  // namespace

namespace {

TEST(CalendarDateTest, ReadsTheDayAtTheStartOfATextAndTellsRealDays) {
    // Parsing and checking are separate steps: `day` is what parse() returns and `real` what
    // isReal() says of it. Without a day, `real` is not looked at.
    struct Case {
        const char* text;
        std::optional<ui::CalendarDate> day;
        bool real;
    };
    // parse() checks only the shape, four, two and two digits with hyphens, so month 13 and day 0
    // are parsed and then found not to be real. A space or a T may follow the day, but another
    // digit may not: "1990-05-170" gives nothing and is not cut to the 17th.
    const Case cases[] = {
        {"1990-05-17", ui::CalendarDate{1990, 5, 17}, true},
        {"1990-05-17 00:00:00.000", ui::CalendarDate{1990, 5, 17}, true},
        {"1990-05-17T08:30:00", ui::CalendarDate{1990, 5, 17}, true},
        {"2000-02-29", ui::CalendarDate{2000, 2, 29}, true},  // a leap year by 400
        {"1900-02-29", ui::CalendarDate{1900, 2, 29}, false},  // no leap year by 100
        {"2023-02-29", ui::CalendarDate{2023, 2, 29}, false},
        {"2024-04-31", ui::CalendarDate{2024, 4, 31}, false},
        {"2024-13-01", ui::CalendarDate{2024, 13, 1}, false},
        {"2024-00-10", ui::CalendarDate{2024, 0, 10}, false},
        {"2024-01-00", ui::CalendarDate{2024, 1, 0}, false},
        {"1900-01-01", ui::CalendarDate{1900, 1, 1}, true},  // a first of the month is a day like any
        {"1990-5-17", std::nullopt, false},
        {"1990/05/17", std::nullopt, false},
        {"1990-05-170", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Names the text in failure messages, as the comparisons in the loop look the same for
        // each case.
        SCOPED_TRACE(c.text);
        const auto day = ui::CalendarDate::parse(c.text);
        EXPECT_EQ(day, c.day);
        if (day) EXPECT_EQ(day->isReal(), c.real);
    }
    // The parts are padded with zeros to four, two and two digits, which is the shape parse() asks
    // for.
    EXPECT_EQ((ui::CalendarDate{7, 3, 4}.text()), "0007-03-04");
}

TEST(DateFieldTest, ShowsTheValidatorsErrorAndReportsPickedDays) {
    std::vector<std::string> picked;
    std::optional<ui::CalendarDate> value;
    // Makes a new field from the current `value` on each call. The element holds a copy, so a
    // picked day appears only after show(field()) is called again.
    auto field = [&] {
        return ui::DateField({.key = "day",
                              .value = value,
                              .hint = "出生年月",
                              .validator =
                                  [](const std::optional<ui::CalendarDate>& d) {
                                      // A missing day gives no error; only a day that is set and
                                      // not in the calendar does.
                                      return d && !d->isReal() ? std::string("错") : std::string();
                                  },
                              .onChanged = [&](const ui::CalendarDate& d) {
                                  picked.push_back(d.text());
                                  value = d;
                              }});
    };
    ui::test::Tester t;
    t.show(field());
    EXPECT_FALSE(t.exists(ui::test::byText("错")));
    // The 30th of February has the right shape, so it is reported through onChanged although it is
    // no real day; judging it is left to the validator.
    t.pickDate(ui::test::byHint("出生年月"), "2023-02-30");
    t.pickDate(ui::test::byHint("出生年月"), "not a day");  // no pattern of a day: nothing
    EXPECT_EQ(picked, std::vector<std::string>{"2023-02-30"});
    // Shows the field again with the stored day: the validator now has something to reject, and
    // the text of the rejected day stays visible beside the error.
    t.show(field());
    EXPECT_TRUE(t.exists(ui::test::byText("错")));
    EXPECT_EQ(t.find(ui::test::byKey("day")).text, "2023-02-30");
}

}  // namespace
