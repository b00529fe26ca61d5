// The Qt renderer: reconciliation, virtual lists, page views, navigator, back requests, dialogs,
// overlay, toasts, icons and fonts.

#include "find_text.h"
#include "run_task.h"
#include "sample_page.h"
#include "screenshots.h"
#include "ui/core/ui.h"
#include "ui/qt/element_view.h"
#include "ui/qt/icons.h"
#include "ui/qt/layers.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/virtual_list.h"
#include "ui/qt/widgets.h"

#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QDateEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QOpenGLContext>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>

using testing_support::waitUntil;

namespace {

using ui_tests::findText;

// The nearest enclosing widget that reacts to clicks (the button around a label).
QWidget* tappable(QWidget* w) {
    while (w && !qobject_cast<ui::qt::TapArea*>(w)) w = w->parentWidget();
    // Null when w was null or when no TapArea encloses it. The search starts at w itself, so a
    // TapArea passed in comes straight back.
    return w;
}

// QTest hands the event straight to the TapArea, at its centre, so this helper works even when
// something covers the button; clickRootWindowAt is the one that respects what lies on top. A
// failed ASSERT leaves this helper alone, which is also why it must return void: the calling test
// goes on, and one that needs the click's effect has to assert it itself.
void click(QWidget* root, const QString& text) {
    auto* t = findText(root, text);
    ASSERT_NE(t, nullptr) << text.toStdString();
    QTest::mouseClick(tappable(t), Qt::LeftButton);
}

// Looks through the whole subtree, hidden fields included, and gives the first match or null.
// Tests compare the pointers of two calls to tell a field updated in place from one that was built
// again.
QLineEdit* field(QWidget* root, const QString& hint) {
    for (auto* e : root->findChildren<QLineEdit*>()) {
        if (e->placeholderText() == hint) return e;
    }
    return nullptr;
}

// The root owns the pages; home and opened are plain pointers into it. An entry of opened stays in
// the vector after its page has been popped or replaced and must not be followed then, which is
// why tests copy the page's shared disposed flag while the page is still there.
struct RootFixture : ::testing::Test {
    ui::qt::RootView root;
    sample::SamplePage* home = nullptr;
    std::vector<sample::SamplePage*> opened;

    void SetUp() override {
        // Tests rely on this size: the centre of the window is (400, 300), and (5, 5) lies outside
        // a dialog placed in the middle.
        root.resize(800, 600);
        root.runApp(
            {.title = "test",
             .home =
                 [this] {
                     // The pointer is taken before ownership passes to the root; moving the
                     // unique_ptr leaves the page at the same address.
                     auto p = std::make_unique<sample::SamplePage>(50);
                     home = p.get();
                     return p;
                 },
             .routes = [this](const std::string& route, const ui::Args& args) -> std::unique_ptr<ui::Page> {
                 // A null page is how the routes function says that it does not know a route.
                 // Nothing is added to opened in that case, so opened.back() stays the last page
                 // really made.
                 if (route == "missing_page") return nullptr;
                 auto p = std::make_unique<sample::SamplePage>(2, args);
                 opened.push_back(p.get());
                 return p;
             }});
        root.show();
        // Long enough that no toast leaves on its own timer in the middle of a test.
        root.toastLayer().duration = 60000;
        // Delivers the show and layout events, so that positions and visibility are real before
        // the test body starts.
        QApplication::processEvents();
    }
    // Handling one event may post others (a rebuild, then the layout it asks for, then a resumed
    // coroutine), hence several turns, and one more after the flush for what the flush itself
    // posts. processEvents does not wait for timers that are still running, so anything timed
    // needs waitUntil or qWait instead.
    void settle() {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        root.flush();
        QApplication::processEvents();
    }
    // Asks the root afresh at each call: after a push or a pop it gives another view, so a test
    // that wants to keep watching a covered page has to store the pointer beforehand.
    QWidget* page() { return root.topPageView(); }
};

// Widget state (typed text, caret, focus, scroll offset) lives in the Qt widgets, not in the
// page's state, so it survives a rebuild only if the renderer updates the existing widgets instead
// of making new ones. The test compares widget pointers as well as the values.
TEST_F(RootFixture, TypedTextFocusCaretAndScrollPositionSurviveARebuildOfANewState) {
    QLineEdit* account = field(page(), "学号");
    ASSERT_NE(account, nullptr);
    account->setFocus();
    QTest::keyClicks(account, "s2026");
    // In the middle of the five characters on purpose: QLineEdit::setText puts the caret at the
    // end, so a rebuild that merely wrote the same text again would move it from 2 to 5 and be
    // noticed.
    account->setCursorPosition(2);
    EXPECT_EQ(home->state.account->text(), "s2026");
    // The controller is moved first and the scroll bar checked after settling; the 300 must have
    // reached the widget before the rebuild, or its survival would prove nothing.
    home->state.scroll->jumpTo(300);
    settle();
    auto* list = page()->findChild<ui::qt::VirtualList*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->verticalScrollBar()->value(), 300);

    home->setState([](sample::State& s) { s.selectedTab = 2; });  // a new state, a new tree
    settle();

    EXPECT_EQ(field(page(), "学号"), account);  // the same widget, updated in place
    EXPECT_EQ(account->text(), "s2026");
    EXPECT_TRUE(account->hasFocus());
    EXPECT_EQ(account->cursorPosition(), 2);
    EXPECT_EQ(page()->findChild<ui::qt::VirtualList*>(), list);
    EXPECT_EQ(list->verticalScrollBar()->value(), 300);
    EXPECT_EQ(home->state.scroll->offset(), 300);
}

// Focus is checked from both sides, on the widget and on the node in the page's state, because
// either can be the one that changes first and the other has to follow.
TEST_F(RootFixture, FocusNodesMoveTheKeyboardFocus) {
    QLineEdit* account = field(page(), "学号");
    QLineEdit* password = field(page(), "密码");
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Return);  // its handler asks for the password field
    EXPECT_TRUE(password->hasFocus());
    EXPECT_TRUE(home->state.passwordFocus->hasFocus());
    QTest::keyClick(password, Qt::Key_Return);  // the spare node: nobody keeps the focus
    EXPECT_FALSE(password->hasFocus());
    EXPECT_FALSE(home->state.passwordFocus->hasFocus());
    // And from the widget side: clicking into the field gives its node the focus.
    password->setFocus();
    EXPECT_TRUE(home->state.passwordFocus->hasFocus());
}

// The typed text travels from the field through its controller into the route's arguments, and the
// popped value travels back to the coroutine that pushed the page. Both directions are checked at
// their far end.
TEST_F(RootFixture, PushedRouteGetsItsArgumentsAndPopResumesTheOpenerWithTheResult) {
    QTest::keyClicks(field(page(), "学号"), "s7");
    click(page(), "登入");
    ASSERT_EQ(root.pageCount(), 2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->args, (ui::Args{{"account", "s7"}}));
    // A copy of the shared flag outlives the page. After the pop, opened[0] points to a destroyed
    // object and could no longer be asked.
    std::shared_ptr<bool> disposed = opened[0]->disposed;
    // Routes are listed from the bottom of the stack to the top, with the first page under the
    // name "/".
    EXPECT_EQ(root.routes(), (std::vector<std::string>{"/", "windtab_page"}));

    root.navigator().pop(ui::Value("mypop"));
    // The opener is a suspended coroutine: it has to resume, store the result and have its page
    // rebuilt before the text below can be found.
    settle();
    EXPECT_EQ(root.pageCount(), 1);
    EXPECT_TRUE(*disposed);
    EXPECT_EQ(home->state.lastResult, "mypop");
    EXPECT_NE(findText(page(), "结果: mypop"), nullptr);
}

// Nobody sees a page under another: its changes wait until it is on top again.
TEST_F(RootFixture, APageUnderAnotherIsRebuiltOnlyOnceItIsOnTopAgain) {
    // Stored before the push, since page() gives the detail page afterwards.
    QWidget* homeView = page();
    // The coroutine runs as far as its wait when it is called, which is what pushes the page. The
    // task is held only because a name keeps the result from being discarded; nobody reads its
    // value.
    [[maybe_unused]] auto detail = root.navigator().pushNamed("detail_page");
    settle();
    ASSERT_EQ(root.pageCount(), 2);
    // Two changes in a row while covered: the covered view must show neither, and on return it
    // must show the second without the first having been needed.
    home->setState([](sample::State& s) { s.rows[0] = "改了一次"; });
    home->setState([](sample::State& s) { s.rows[0] = "改了两次"; });
    settle();
    EXPECT_NE(findText(homeView, "第1条 学院公告"), nullptr) << "the covered page keeps its screen";
    EXPECT_EQ(findText(homeView, "改了两次"), nullptr);

    // No settle() between the pop and the checks: the pop itself has to bring the view up to date,
    // or the user would see the old rows for a moment.
    root.navigator().pop();
    EXPECT_EQ(page(), homeView);
    EXPECT_NE(findText(page(), "改了两次"), nullptr) << "rebuilt as soon as it is on top, with the last state";

    // On top, a change is shown at the next turn of the event loop as before.
    home->setState([](sample::State& s) { s.rows[0] = "改了三次"; });
    settle();
    EXPECT_NE(findText(page(), "改了三次"), nullptr);
}

// The value of a push belongs to the place in the stack, not to the page first opened there:
// replacing that page leaves the opener suspended, and the replacement's pop is what resumes it.
TEST_F(RootFixture, ReplacementKeepsTheOpenerWaitingAndUnknownRoutesAnswerNothing) {
    click(page(), "忘记密码?");
    root.navigator().pushReplacementNamed("other_page");
    settle();
    EXPECT_EQ(root.routes(), (std::vector<std::string>{"/", "other_page"}));
    // Still empty: had the replacement counted as a pop, the home would already have stored some
    // result here.
    EXPECT_EQ(home->state.lastResult, "");
    root.navigator().pop(ui::Value("replypop"));
    settle();
    EXPECT_EQ(home->state.lastResult, "replypop");

    // The routes function gives null for this name, so the push must complete at once with a null
    // value. A push that waited for a page that does not exist would leave its opener suspended.
    ui::Value v = testing_support::runTask(root.navigator().pushNamed("missing_page"));
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(root.pageCount(), 1);
}

// The stack is "/", the page the home opened, and a detail page above. replace() finds its target
// by the page object, not by the route name, and has to work on the middle entry without touching
// the view on top.
TEST_F(RootFixture, APageReplacedBelowTheTopLeavesTheTopShownAndItsOpenerWaiting) {
    click(page(), "登入");  // the home waits for the page it opened
    ASSERT_EQ(root.pageCount(), 2);
    sample::SamplePage* middle = opened.back();
    [[maybe_unused]] QCoro::Task<ui::Value> above = root.navigator().pushNamed("detail_page");
    ASSERT_EQ(root.pageCount(), 3);
    QWidget* top = root.topPageView();
    // Copied now, because the replacement destroys the middle page and leaves the pointer middle
    // dangling.
    std::shared_ptr<bool> middleDisposed = middle->disposed;

    root.navigator().replace(*middle, "other_page", {{"from", "middle"}});
    settle();
    EXPECT_EQ(root.routes(), (std::vector<std::string>{"/", "other_page", "detail_page"}));
    EXPECT_TRUE(*middleDisposed);
    EXPECT_EQ(root.topPageView(), top);
    EXPECT_TRUE(top->isVisible());
    // The routes function was called for the opened page, the detail page and then the
    // replacement, so the last entry is the replacement.
    sample::SamplePage* replacement = opened.back();
    EXPECT_EQ(replacement->args, (ui::Args{{"from", "middle"}}));
    // The replacement has not been on top yet, so attaching must not be left until a page is first
    // shown.
    EXPECT_NE(replacement->context, nullptr) << "the replacement was not attached";

    root.navigator().pop();
    settle();
    EXPECT_EQ(root.routes(), (std::vector<std::string>{"/", "other_page"}));
    EXPECT_TRUE(root.topPageView()->isVisible());
    // The home pushed the original middle page; its value now comes from the page that took that
    // place.
    root.navigator().pop(ui::Value("fromreplacement"));
    settle();
    EXPECT_EQ(home->state.lastResult, "fromreplacement") << "the home's push waits for the replacement";

    // A page the navigator does not show is not replaced.
    const sample::SamplePage stranger;
    // With a single page left, a replace() that fell back to the top or to the first page would
    // show up in the list of routes.
    root.navigator().replace(stranger, "other_page");
    settle();
    EXPECT_EQ(root.routes(), std::vector<std::string>{"/"});
}

// Each way of asking to go back is run through the same rounds: the page takes the request and
// stays, then passes it on and is popped, then the first page is asked. A third answer, leave,
// turns the request into exitRequested and is tried at the end.
TEST_F(RootFixture, BackRequestsPopAPageAboveTheFirstUnlessItTakesThem) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> press;
    } cases[] = {
        {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Alt+Left", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); }},
        {"mouse back", [](QWidget* w) { QTest::mouseClick(w, Qt::BackButton); }},
    };
    // Counts the signal over the whole test, so the zero after the loop covers all three kinds of
    // request.
    QSignalSpy exit(&root, &ui::qt::RootView::exitRequested);
    for (auto& c : cases) {
        click(page(), "忘记密码?");
        ASSERT_EQ(root.pageCount(), 2) << c.name;
        opened.back()->backAnswer = ui::Back::taken;
        c.press(page());
        settle();
        EXPECT_EQ(root.pageCount(), 2) << c.name;
        // Exactly one request for one press: a key or click that were handled both by a child and
        // by its parents would be counted twice.
        EXPECT_EQ(opened.back()->backRequests, 1) << c.name;
        opened.back()->backAnswer = ui::Back::pass;
        c.press(field(page(), "学号"));  // also while a field has the focus
        settle();
        EXPECT_EQ(root.pageCount(), 1) << c.name;
        // The home stores this text for a page closed without a value, so the opener did resume
        // although the back request carries no result.
        EXPECT_EQ(home->state.lastResult, "(none)") << c.name;

        // At the first page (a shell, the sign-in page) the request does nothing: the application
        // stays, however often it comes.
        const int asked = home->backRequests;
        // Once on the page itself and once on a focused field, which sees the key or the click
        // first and has to let it through; that makes the two further requests expected below.
        c.press(page());
        c.press(field(page(), "学号"));
        settle();
        EXPECT_EQ(home->backRequests, asked + 2) << c.name;
        EXPECT_EQ(root.pageCount(), 1) << c.name;
        EXPECT_TRUE(root.topPageView()->isVisible()) << c.name;
    }
    EXPECT_EQ(exit.count(), 0);

    // Only a page that answers by leaving ends the application, above the first page or at it.
    click(page(), "忘记密码?");
    opened.back()->backAnswer = ui::Back::leave;
    QTest::keyClick(page(), Qt::Key_Escape);
    // No settle() before this check: the signal is emitted while the key press is being handled.
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(root.pageCount(), 2) << "leaving pops nothing";
    // Leaving only tells the application and keeps the stack as it is, so the test pops the page
    // itself to reach the first one.
    root.navigator().pop();
    settle();
    home->backAnswer = ui::Back::leave;
    QTest::mouseClick(page(), Qt::BackButton);
    EXPECT_EQ(exit.count(), 2);
}

// The lambda calls page() each time, so the second check looks at the newly opened page and not at
// the home.
TEST_F(RootFixture, AppBarShowsABackButtonOnlyAboveAnotherPage) {
    auto backShown = [this] {
        for (auto* t : page()->findChildren<ui::qt::TapArea*>()) {
            // isVisibleTo asks whether the button would show if the page did. A button that exists
            // but is hidden therefore does not count, and the answer does not depend on the window
            // being on screen.
            if (t->toolTip() == "返回" && t->isVisibleTo(page())) return true;
        }
        return false;
    };
    EXPECT_FALSE(backShown());
    click(page(), "忘记密码?");
    EXPECT_TRUE(backShown());
}

// The delete button is known by its tool tip alone, since it carries no text findText could use.
// The test then follows the dialog from opening to its answer, and checks on the way that neither
// the barrier nor the keyboard can close it.
TEST_F(RootFixture, ConfirmationDialogIsModalAndItsResultReachesTheOpener) {
    ui::qt::TapArea* deleteButton = nullptr;
    for (auto* t : page()->findChildren<ui::qt::TapArea*>()) {
        if (t->toolTip() == "删除") deleteButton = t;
    }
    ASSERT_NE(deleteButton, nullptr);
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    ASSERT_EQ(root.dialogCount(), 1);
    QWidget* dialog = root.dialogView(0);
    EXPECT_NE(findText(dialog, "确定要删除吗？"), nullptr);

    // The topmost widget in the corner is the barrier. The point is given explicitly, because
    // without one QTest clicks the middle of the widget, where the dialog lies.
    QTest::mouseClick(root.childAt(QPoint(5, 5)), Qt::LeftButton, {}, QPoint(5, 5));  // on the barrier
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    EXPECT_EQ(root.dialogCount(), 1);  // neither a tap outside nor Esc closes it
    EXPECT_EQ(home->state.lastResult, "");
    // The page beneath takes no clicks while the dialog is open.
    QPoint login = findText(page(), "登入")->mapTo(&root, QPoint(2, 2));
    // childAt gives the widget a real click would reach at the button's place. It must not belong
    // to the page, which means that something of the dialog layer lies above it.
    EXPECT_FALSE(page()->isAncestorOf(root.childAt(login)));

    click(dialog, "是");
    settle();
    EXPECT_EQ(root.dialogCount(), 0);
    EXPECT_EQ(home->state.lastResult, "yes");
    // The success message is shown by the opener after its wait, so it proves that the coroutine
    // went on past the dialog and did not merely store the answer.
    EXPECT_EQ(root.overlayLayer().kind(), ui::qt::OverlayLayer::Kind::success);
    EXPECT_EQ(root.overlayLayer().text(), "提交成功");
}

// The builder ignores the close function it is given, so nothing inside this dialog can end it. A
// tap on the barrier is the one way out the test leaves open, and the task then yields what the
// barrier answers.
QCoro::Task<ui::Value> openDismissible(ui::Context* context) {
    co_return co_await context->dialogs().show(
        {.builder = [](std::function<void(ui::Value)>) { return ui::Text("内容"); },
         .barrierDismissible = true});
}

TEST_F(RootFixture, DismissibleDialogClosesOnATapOutsideWithNoResult) {
    // The dialog opens while the coroutine runs to its first wait, so the count can be checked
    // right after the call. The task is kept because its value is read further down.
    auto task = openDismissible(&root);
    ASSERT_EQ(root.dialogCount(), 1);
    QWidget* barrier = root.childAt(QPoint(5, 5));
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
    // The dialog was already closed by the click; this lets the waiting coroutine finish and takes
    // its value. Null tells a dismissal from an answer.
    ui::Value v = testing_support::runTask(std::move(task));
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(root.dialogCount(), 0);
}

// A dialog of a title, content that scrolls and a button, as the app's content dialogs are built.
QCoro::Task<ui::Value> openScrollingDialog(ui::Context* context, ui::Element content) {
    // Named, not a temporary of the awaited expression (which GCC 12 destroys twice).
    ui::DialogRequest request{.builder = [content = std::move(content)](std::function<void(ui::Value)>) {
        // Expanded gives the scroll view the room between title and button, and shrinkWrap lets it
        // be lower than that room when its content is short. The captured content is copied into
        // the tree, not moved, so the builder can run more than once.
        return ui::Column({ui::Text("报告"), ui::Expanded(ui::ScrollView({.child = content, .shrinkWrap = true})),
                           ui::Text("关闭")},
                          {.crossAxis = ui::CrossAxisAlignment::stretch});
    }};
    // Moving is fine because the request is not used again, while the named object itself lives in
    // the coroutine frame until the wait is over.
    co_return co_await context->dialogs().show(std::move(request));
}

// The scroll view of a dialog is as tall as its content laid out at its width (no band left over,
// no line cut off), up to the room the window gives, past which it scrolls; its content is as wide
// as the dialog (a form's field too) and takes the dialog's white, not the page's background.
TEST_F(RootFixture, ADialogsScrollViewIsAsTallAsItsWrappedContentUpToTheRoomItHas) {
    // Twelve sentences of 20 characters make 240 characters, far more than one line of an
    // 800-pixel window holds, so the height depends on the width the text is laid out at.
    std::string paragraph;
    for (int i = 0; i < 12; ++i) paragraph += "通过本课程的学习，我体会到真诚心的重要。";
    const auto repeated = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    // Chips in a wrap are content whose height follows from its width without being text: the
    // narrower the dialog, the more lines of chips.
    const auto chips = [](int count) {
        std::vector<ui::Element> children;
        for (int i = 1; i <= count; ++i) {
            children.push_back(ui::TextButton({
                .child = ui::Row({ui::Text("第" + std::to_string(i) + "集"), ui::Container({.width = 14, .height = 14})},
                                 {.spacing = 4}),
                .onPressed = [] {},
            }));
        }
        return ui::Wrap(std::move(children), {.spacing = 8, .runSpacing = 8});
    };
    // fits says whether the content is lower than the room in the 600-pixel window: if so the
    // scroll view must match it exactly, if not it must stay lower and show its bar.
    struct Case {
        std::string name;
        ui::Element content;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"a paragraph of text", ui::Text(paragraph), true},
        {"thirty paragraphs of text", ui::Text(repeated(paragraph, 30)), false},
        {"a paragraph of HTML", ui::Html("<p>" + paragraph + "</p>"), true},
        {"thirty paragraphs of HTML", ui::Html(repeated("<p>" + paragraph + "</p>", 30)), false},
        {"four chips", chips(4), true},
        {"three hundred chips", chips(300), false},
        {"a text field", ui::TextField({.hint = "功课名称"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The content sits alone in a stretched column, as a form's would, so that even the text
        // field is asked to take the dialog's full width.
        auto task = openScrollingDialog(&root, ui::Column({c.content}, {.crossAxis = ui::CrossAxisAlignment::stretch}));
        // The dialog takes its height once each level has laid out what it holds.
        for (int i = 0; i < 5; ++i) settle();
        ASSERT_EQ(root.dialogCount(), 1);
        auto* area = root.dialogView(0)->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        QWidget* content = area->widget();
        // Wrapping content has a height only for a given width, so it is asked at the width it
        // really got; its size hint would describe some other width. Content that does not wrap
        // answers with the hint.
        const int needed = content->hasHeightForWidth() ? content->heightForWidth(content->width())
                                                        : content->sizeHint().height();
        EXPECT_EQ(content->height(), needed) << "the content is laid out at its whole height";
        EXPECT_LE(content->width(), area->viewport()->width()) << "nothing is cut off at the right";
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        // The content may be narrower than the viewport by one scroll bar at most. Together with
        // the check above, its width lies between viewport minus bar and viewport.
        EXPECT_GE(content->width(), area->viewport()->width() - bar) << "nor is it narrower than the dialog";
        if (c.fits) {
            // Equality catches both faults at once: a larger viewport leaves an empty band, a
            // smaller one cuts a line.
            EXPECT_EQ(area->viewport()->height(), needed) << "as tall as its content";
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        } else {
            EXPECT_LT(area->viewport()->height(), needed);
            EXPECT_LE(root.dialogView(0)->parentWidget()->height(), root.height());
            EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "what does not fit scrolls";
        }
        EXPECT_EQ(content->palette().color(QPalette::Window), QColor(Qt::white));
        QTest::mouseClick(root.childAt(QPoint(5, 5)), Qt::LeftButton, {}, QPoint(5, 5));  // on the barrier
        // Each case must be over before the next one opens, since dialogView(0) would otherwise
        // still be the old dialog.
        testing_support::runTask(std::move(task));
        ASSERT_EQ(root.dialogCount(), 0);
    }
}

// What an opener sees when the window's pages go away while it waits for a page or a dialog.
struct Waiting {
    // Set right after the first wait returns, so it tells a resumed opener from one that is still
    // suspended.
    bool resumed = false;
    bool openerDisposed = false;
    // Starts as a text and not as null, because null is the expected answer: only a value that was
    // really assigned can then pass the isNull check. The same holds for secondPush.
    ui::Value result = ui::Value("unset");
    ui::Value secondPush = ui::Value("unset");
    // Set as the last step, after the second push has answered, so it shows that the coroutine ran
    // to its end and its frame can be freed.
    bool finished = false;
};

// The shared pointers are taken by value and so live in the coroutine frame, valid even after the
// page and the caller's variables are gone. The context is a plain pointer that is used again
// after the first wait: the root must therefore resume its openers while its navigator can still
// be called, also during its own destruction.
QCoro::Task<> waitThenPushAgain(ui::Context* context, bool dialog, std::shared_ptr<bool> openerDisposed,
                                std::shared_ptr<Waiting> seen) {
    ui::Value result;
    if (dialog) {
        result = co_await context->dialogs().show(
            {.builder = [](std::function<void(ui::Value)>) { return ui::Text("内容"); }});
    } else {
        result = co_await context->navigator().pushNamed("detail_page");
    }
    seen->resumed = true;
    // Read through the shared flag at the moment of resuming, because the page object itself may
    // no longer exist.
    seen->openerDisposed = *openerDisposed;
    seen->result = std::move(result);
    // An opener that does not look whether its page is still open goes on navigating.
    seen->secondPush = co_await context->navigator().pushNamed("detail_page");
    seen->finished = true;
}

// Left suspended, such an opener would keep its coroutine frames (and what they hold) forever.
TEST(RootTeardown, OpenersStillWaitingResumeWithNothingOnceTheirPagesAreClosed) {
    // Four combinations: waiting for a page or for a dialog, and ended by a second runApp or by
    // the root's destruction. Each has a root of its own, as half of them destroy it.
    for (bool dialog : {false, true}) {
        for (bool replacedApp : {false, true}) {
            SCOPED_TRACE(std::string(dialog ? "dialog" : "page") +
                         (replacedApp ? ", runApp" : ", destroyed"));
            auto root = std::make_unique<ui::qt::RootView>();
            root->resize(400, 300);
            std::shared_ptr<bool> homeDisposed;
            // Builds the application description anew for each runApp. Each new home overwrites
            // homeDisposed with its own flag, so the flag of the first home has to be copied
            // before the second call.
            auto app = [&homeDisposed] {
                return ui::Application{
                    .title = "test",
                    .home =
                        [&homeDisposed] {
                            auto p = std::make_unique<sample::SamplePage>(1);
                            homeDisposed = p->disposed;
                            return p;
                        },
                    .routes = [](const std::string&, const ui::Args& args) -> std::unique_ptr<ui::Page> {
                        return std::make_unique<sample::SamplePage>(1, args);
                    }};
            };
            root->runApp(app());
            auto seen = std::make_shared<Waiting>();
            // Must come after runApp, since homeDisposed is empty until the home has been built.
            // The returned task is dropped at once; a QCoro coroutine goes on without it and stays
            // suspended at its wait.
            waitThenPushAgain(root.get(), dialog, homeDisposed, seen);
            QApplication::processEvents();
            // Either two pages, or the home and one dialog.
            ASSERT_EQ(root->pageCount() + root->dialogCount(), 2);
            ASSERT_FALSE(seen->resumed);

            if (replacedApp) {
                std::shared_ptr<bool> oldHome = homeDisposed;
                root->runApp(app());
                EXPECT_TRUE(*oldHome);
                EXPECT_EQ(root->routes(), (std::vector<std::string>{"/"}));  // the second push opened nothing
                EXPECT_EQ(root->dialogCount(), 0);
            } else {
                // The checks below follow with no turn of the event loop in between, so the opener
                // has to resume, push again, get its null and finish while the root is being
                // destroyed.
                root.reset();
            }
            EXPECT_TRUE(seen->resumed);
            EXPECT_TRUE(seen->openerDisposed);
            EXPECT_TRUE(seen->result.isNull());
            EXPECT_TRUE(seen->secondPush.isNull());
            EXPECT_TRUE(seen->finished);
            // Does nothing where the root is already gone; after a second runApp it destroys the
            // new application too, before the next combination starts.
            root.reset();
            QApplication::processEvents();
        }
    }
}

// Messages and busy texts share one layer but end differently: a message by its own time, after
// which it calls back, a busy text by dismiss() with the handle that showLoading gave.
TEST_F(RootFixture, OverlayShowsFourKindsAndCallsBackWhenAMessageHasBeenShown) {
    using K = ui::qt::OverlayLayer::Kind;
    using M = ui::Overlay::Message;
    const ui::MessageLook quick{.duration = std::chrono::milliseconds(30)};
    for (const auto& [message, kind] : {std::pair{M::info, K::info}, {M::success, K::success}, {M::error, K::error}}) {
        int shown = 0;
        root.overlay().showMessage(message, "网路或数据服务器异常", quick, [&] { ++shown; });
        EXPECT_EQ(root.overlayLayer().kind(), kind);
        EXPECT_TRUE(root.overlayLayer().isVisible());
        // The callback must wait for the message's time and not run from within showMessage.
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(waitUntil([&] { return shown == 1; }));
        // By the time the caller hears of it the message is already hidden, so a callback may show
        // something else without it being taken away again.
        EXPECT_FALSE(root.overlayLayer().isVisible());
    }
    const ui::Overlay::Loading loading = root.overlay().showLoading("加载中...");
    EXPECT_EQ(root.overlayLayer().kind(), K::loading);
    EXPECT_EQ(root.overlayLayer().text(), "加载中...");
    QTest::qWait(80);  // busy text stays until dismissed
    EXPECT_TRUE(root.overlayLayer().isVisible());
    root.overlay().dismiss(loading);
    EXPECT_FALSE(root.overlayLayer().isVisible());
}

// The first error is still running when the second one is shown, so the test also tells whether
// the 2-second timer of the first is stopped: left running, it would take the second message away
// too early.
TEST_F(RootFixture, AMessageStaysTheTimeItsCallerNamesAndATwoSecondOneByDefault) {
    root.overlay().showError("资料验证失败");
    EXPECT_EQ(root.overlayLayer().messageTime(), std::chrono::milliseconds(2000));
    root.overlay().showMessage(ui::Overlay::Message::error, "资料验证失败", {.duration = std::chrono::seconds(3)}, {});
    EXPECT_EQ(root.overlayLayer().messageTime(), std::chrono::milliseconds(3000));
    // 2.2 s is past the default time and short of the 3 s asked for. The wait below adds up to 1.5
    // s, so the message has to go before about 3.7 s.
    QTest::qWait(2200);
    EXPECT_EQ(root.overlayLayer().kind(), ui::qt::OverlayLayer::Kind::error) << "still there after 2 s";
    EXPECT_TRUE(waitUntil([&] { return !root.overlayLayer().isVisible(); }, std::chrono::milliseconds(1500)));
}

// Clicks as a user makes them: at a point of the window, reaching whatever is shown there.
void clickRootWindowAt(ui::qt::RootView& root, QPoint at) {
    // Sent to the native window instead of to a widget, so Qt itself picks the receiver from what
    // lies on top at that point. The window handle exists once the root has been shown, and the
    // root being a window of its own, its coordinates are the window's.
    QTest::mouseClick(root.windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// The counterpart of the message test below: a busy text lies above the page but must not take the
// mouse, so the click on the link opens its page.
TEST_F(RootFixture, BusyTextLetsClicksThroughToThePageBeneath) {
    root.overlay().showLoading("加载中...");
    settle();
    auto* label = findText(page(), "忘记密码?");
    clickRootWindowAt(root, label->mapTo(&root, label->rect().center()));
    EXPECT_EQ(root.pageCount(), 2);
}

// Four runs: a click on the link beside the box and one on the box itself, each with and without
// the dark mask. A message takes the click wherever it lands, even where the page beneath would
// react.
TEST_F(RootFixture, AClickClosesAMessageAndReachesNothingBeneathIt) {
    auto* label = findText(page(), "忘记密码?");
    const QPoint onTheLink = label->mapTo(&root, label->rect().center());
    const QPoint onTheBox = root.rect().center();
    for (const QPoint at : {onTheLink, onTheBox}) {
        for (const bool masked : {false, true}) {
            // A fresh counter per run; the callback must come although the click ended the message
            // before its time.
            int shown = 0;
            root.overlay().showMessage(ui::Overlay::Message::error, "資料驗證失敗", {.darkMask = masked},
                                       [&] { ++shown; });
            settle();
            clickRootWindowAt(root, at);
            EXPECT_EQ(root.pageCount(), 1) << "the click went no further";
            EXPECT_FALSE(root.overlayLayer().isVisible());
            EXPECT_TRUE(waitUntil([&] { return shown == 1; })) << "the caller goes on as after its time";
        }
    }
    // Once it has gone, the next click reaches the page again.
    clickRootWindowAt(root, onTheLink);
    // The same point as in the runs above now opens the page, which shows that those clicks were
    // stopped by the message and did not simply miss the link.
    EXPECT_EQ(root.pageCount(), 2);
}

TEST_F(RootFixture, ADarkMaskCoversThePagesBeneathItsMessage) {
    // A point in the corner, well away from the box in the centre, so what changes here is the
    // mask and not the box. The whole window is painted again at each call.
    const auto cornerOf = [this] { return root.renderImage().pixelColor(3, 3); };
    const QColor bare = cornerOf();
    root.overlay().showError("標題不能為空！");
    EXPECT_FALSE(root.overlayLayer().masked());
    EXPECT_EQ(cornerOf(), bare) << "a plain message covers only its box";
    root.overlay().showMessage(ui::Overlay::Message::error, "標題不能為空！", {.darkMask = true}, {});
    EXPECT_TRUE(root.overlayLayer().masked());
    const QColor masked = cornerOf();
    // Compared with the bare page instead of a fixed colour, so the check holds for any theme: a
    // corner of lightness 210 would have to fall below 140.
    EXPECT_LT(masked.lightness(), bare.lightness() * 2 / 3);
}

// The box is the same over the page and over the dark mask: nothing beneath shows through it.
TEST_F(RootFixture, AMessageBoxIsOpaque) {
    // Two window sizes, because the margin point is reckoned from the centre: (350, 300) in the
    // first and (590, 360) in the second.
    for (const QSize size : {QSize(800, 600), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        root.resize(size);
        settle();
        // A point of the box's margin, left of its mark and text.
        const QPoint margin(root.width() / 2 - 50, root.height() / 2);
        root.overlay().showInfo("提交成功");
        const QImage overThePage = root.renderImage();
        // The same text again, so the box has the same size and the point falls on the same part
        // of it; only what lies behind has become darker.
        root.overlay().showMessage(ui::Overlay::Message::info, "提交成功", {.darkMask = true}, {});
        const QColor overTheMask = root.renderImage().pixelColor(margin);
        const QString name = QString("ui_message_over_page_%1.png").arg(size.width());
        ASSERT_TRUE(overThePage.save(testing_support::screenshotPath(name)));
        // A box that let even a little through would give two different colours here, the page
        // being light and the mask dark.
        EXPECT_EQ(overThePage.pixelColor(margin), overTheMask);
        EXPECT_LT(overTheMask.lightness(), 80) << "a dark box";
    }
}

// What a page shows on the overlay ends with it: the busy text beneath shows again, and the next
// click reaches the page beneath instead of closing a message nobody can place.
TEST_F(RootFixture, APagesMessageEndsWithThePageAndTheNextClickReachesThePageBeneath) {
    using K = ui::qt::OverlayLayer::Kind;
    // The link's place is measured at the start, since the later clicks go to a point of the
    // window and not to a widget.
    auto* label = findText(page(), "忘记密码?");
    const QPoint onTheLink = label->mapTo(&root, label->rect().center());
    // A busy text of the root itself, shown first, so that the page's message has something to
    // give way to when it ends.
    const ui::Overlay::Loading beneath = root.overlay().showLoading("加载中...");
    int shown = 0;
    {
        // Stands for one page: it reaches the same overlay layer as the root, but what is shown
        // through it belongs to it and is ended by its end().
        ui::PageContext left(root);
        // A minute, so the message cannot run out by itself and its disappearing can only come
        // from end().
        left.overlay().showMessage(ui::Overlay::Message::info, "提交成功", {.duration = std::chrono::seconds(60)},
                                   [&] { ++shown; });
        settle();
        EXPECT_EQ(root.overlayLayer().kind(), K::info);
        left.overlay().end();
        EXPECT_EQ(root.overlayLayer().kind(), K::loading);
        EXPECT_EQ(root.overlayLayer().text(), "加载中...");
        left.overlay().showInfo("删除成功");
        EXPECT_EQ(root.overlayLayer().kind(), K::loading) << "a closed page says nothing more";
    }
    // The layer is hidden once the last thing on it is gone, or the click below would still meet
    // the overlay.
    root.overlay().dismiss(beneath);
    EXPECT_FALSE(root.overlayLayer().isVisible());
    clickRootWindowAt(root, onTheLink);
    EXPECT_EQ(root.pageCount(), 2) << "the first click acts";
    QApplication::processEvents();
    EXPECT_EQ(shown, 0) << "an ended message's caller is not told it was seen";

    // A page's end leaves a message that another page showed after its own.
    ui::PageContext first(root);
    // The second message takes the place of the first, so ending the first context finds its
    // message no longer shown and must not clear the layer.
    ui::PageContext second(root);
    first.overlay().showError("提交失败");
    second.overlay().showError("数据请求失败了...");
    first.overlay().end();
    EXPECT_EQ(root.overlayLayer().text(), "数据请求失败了...");
    second.overlay().end();
    EXPECT_FALSE(root.overlayLayer().isVisible());
}

// Busy texts form a set of running showings of which the newest is shown, and each is ended by its
// own handle, in whatever order the work behind them finishes.
TEST_F(RootFixture, EachBusyTextEndsOnlyItsOwnShowing) {
    using K = ui::qt::OverlayLayer::Kind;
    ui::Overlay& overlay = root.overlay();
    const ui::Overlay::Loading below = overlay.showLoading("删除中...");
    const ui::Overlay::Loading above = overlay.showLoading("加载中...");
    overlay.dismiss(below);
    EXPECT_EQ(root.overlayLayer().text(), "加载中...") << "the newer one stays";
    // The second text ended nothing but gave way, so it is the one to return; the first was
    // dismissed while covered and must not come back.
    const ui::Overlay::Loading third = overlay.showLoading("提交中...");
    overlay.dismiss(third);
    EXPECT_EQ(root.overlayLayer().text(), "加载中...") << "the one still running shows again";

    // A message over a running one: ending the busy text leaves the message; after the message the
    // busy texts still running show again.
    int shown = 0;
    // Running now are the second text and this one. The message covers both, the second is
    // dismissed beneath it, and so this one alone is left to show when the message's 30 ms are
    // over.
    const ui::Overlay::Loading waiting = overlay.showLoading("网路请求中...");
    overlay.showMessage(ui::Overlay::Message::success, "提交成功", {.duration = std::chrono::milliseconds(30)},
                        [&] { ++shown; });
    overlay.dismiss(above);
    EXPECT_EQ(root.overlayLayer().kind(), K::success);
    EXPECT_TRUE(waitUntil([&] { return shown == 1; }));
    EXPECT_EQ(root.overlayLayer().kind(), K::loading);
    EXPECT_EQ(root.overlayLayer().text(), "网路请求中...");
    overlay.dismiss(waiting);
    overlay.dismiss(waiting);  // a second end of the same showing changes nothing
    EXPECT_FALSE(root.overlayLayer().isVisible());
}

TEST(Title, TheApplicationTitleNamesAWindowOfItsOwnButNotAHostsFrame) {
    ui::qt::RootView standalone;
    // An application with a title and no home: the title is set without any page and before the
    // root is shown.
    standalone.runApp({.title = "青岚网络学院"});
    EXPECT_EQ(standalone.windowTitle(), "青岚网络学院");

    QWidget frame;
    frame.setWindowTitle("host frame");
    // The frame is the root's parent and deletes it, so there is nothing to free here. Because the
    // root is then no window of its own, the title of the window around it is the host's to
    // choose.
    auto* embedded = new ui::qt::RootView(&frame);
    embedded->runApp({.title = "青岚网络学院"});
    EXPECT_EQ(frame.windowTitle(), "host frame");
}

TEST(Toasts, ShowAtTheBottomAndInTheCentreInWhiteOnTheirColourAndCancelTogether) {
    ui::qt::RootView root;  // no application yet: toasts work before any page
    root.resize(600, 400);
    root.show();
    root.toastLayer().duration = 60000;
    root.toasts().show(
        {.text = "初始化失败，退出重试！", .background = 0xFFF44336, .place = ui::ToastPlace::bottom});
    root.toasts().show({.text = "已保存", .background = 0xFF2196F3, .place = ui::ToastPlace::center});
    // Both at once: a second toast joins the first and does not replace it.
    ASSERT_EQ(root.toastLayer().visible().size(), 2u);
    QImage image = root.renderImage();
    // The centre toast's colour at the centre, the bottom one's below it, white text in each.
    auto colourNear = [&](int y, QColor c) {
        // Searches the middle third of the 600-pixel width for an exact match, so pixels of
        // letters and smoothed edges are passed over and one plain pixel of the background is
        // enough.
        for (int x = 200; x < 400; ++x) {
            if (image.pixelColor(x, y) == c) return true;
        }
        return false;
    };
    // Row 200 is the middle of the 400-pixel height.
    EXPECT_TRUE(colourNear(200, QColor(0x21, 0x96, 0xF3)));
    bool bottomSeen = false;
    // The exact height of the bottom toast is left open; any row between 260 and 339 will do.
    for (int y = 260; y < 340 && !bottomSeen; ++y) bottomSeen = colourNear(y, QColor(0xF4, 0x43, 0x36));
    EXPECT_TRUE(bottomSeen);
    bool white = false;
    for (int x = 250; x < 350 && !white; ++x) white = image.pixelColor(x, 200) == QColor(Qt::white);
    EXPECT_TRUE(white);

    root.toasts().cancelAll();
    // Checked with no turn of the event loop between: cancelling empties the layer at once, long
    // before the 60 seconds are over.
    EXPECT_TRUE(root.toastLayer().visible().empty());
}

// A toast tells when it has left the screen: after its time, or when cancelled; not before.
TEST(Toasts, DisappearByThemselvesAndTellWhenTheyHaveGone) {
    ui::qt::RootView root;
    root.toastLayer().duration = 200;
    int gone = 0;
    root.toasts().show({.text = "a", .gone = [&] { ++gone; }});
    // Half of the toast's 200 ms, so it must be there still and must not have reported.
    QTest::qWait(100);
    EXPECT_EQ(gone, 0) << "still on screen";
    EXPECT_EQ(root.toastLayer().visible().size(), 1u);
    EXPECT_TRUE(waitUntil([&] { return root.toastLayer().visible().empty(); }));
    // Reported once, and by the time the toast has left the list.
    EXPECT_EQ(gone, 1);

    root.toastLayer().duration = 60000;
    root.toasts().show({.text = "b", .gone = [&] { ++gone; }});
    root.toasts().cancelAll();
    // One from the toast that ran out and one from the cancelled one, which reports within
    // cancelAll itself.
    EXPECT_EQ(gone, 2);
}

// ---- trees without pages ----

struct ViewFixture : ::testing::Test {
    // Takes a tree directly, with no navigator, page or state around it: each setElement is one
    // reconciliation against the tree before.
    ui::qt::ElementView view;
    void SetUp() override {
        // Several tests reckon with these 400 pixels, both for wrapping and for the number of rows
        // in view.
        view.resize(400, 400);
        view.show();
    }
};

TEST_F(ViewFixture, ChildrenAreMatchedByKeyThenByPositionAndKind) {
    // Each text is its own key, so a widget can be found by its text and its identity shows
    // whether the key was followed.
    auto row = [](std::vector<std::string> keys) {
        std::vector<ui::Element> children;
        for (auto& k : keys) children.push_back(ui::Keyed(k, ui::Text(k)));
        return ui::Column(children);
    };
    view.setElement(row({"a", "b", "c"}));
    auto* a = findText(&view, "a");
    auto* c = findText(&view, "c");
    view.setElement(row({"c", "a"}));  // reordered, one gone
    // The new order shows in the positions only after the layout has run.
    QApplication::processEvents();
    EXPECT_EQ(findText(&view, "a"), a);
    EXPECT_EQ(findText(&view, "c"), c);
    EXPECT_EQ(findText(&view, "b"), nullptr);
    EXPECT_LT(c->y(), a->y());

    // Same position, another kind: replaced.
    view.setElement(ui::Column({ui::Text("x"), ui::Icon(ui::icons::home)}));
    // A QPointer turns null when its widget is deleted. A plain pointer would prove nothing, since
    // a new widget may be given the same address.
    QPointer<QWidget> x = findText(&view, "x");
    view.setElement(ui::Column({ui::Icon(ui::icons::home), ui::Text("x")}));
    EXPECT_TRUE(x.isNull());  // the old text widget is gone
    EXPECT_NE(findText(&view, "x"), nullptr);

    // An unchanged subtree (the same element) is skipped without a look inside.
    ui::Element shared = ui::Column({ui::Text("1"), ui::Text("2")});
    view.setElement(ui::Column({shared}));
    // A copy of the counters, to be compared with those after the next rebuild.
    auto before = view.reconciler().stats();
    view.setElement(ui::Column({shared}));
    // Exactly one more: the outer columns are two different elements and are compared, the shared
    // one is skipped as a whole, and its two texts are not visited.
    EXPECT_EQ(view.reconciler().stats().skipped, before.skipped + 1);
    EXPECT_EQ(view.reconciler().stats().created, before.created);
}

// A wrap is mounted with its children in lines, and keeps them in order when they change.
TEST_F(ViewFixture, WrapLaysItsChildrenOutInLinesAndFollowsChanges) {
    auto wrap = [](std::vector<std::string> labels) {
        std::vector<ui::Element> children;
        for (auto& l : labels) children.push_back(ui::Keyed(l, ui::SizedBox(150, 30, ui::Text(l))));
        return ui::Wrap(children, {.spacing = 8, .runSpacing = 8});
    };
    // Each child is 150 wide with 8 between: two take 308 pixels, a third would need 466.
    view.setElement(wrap({"第1集", "第2集", "第3集"}));
    QApplication::processEvents();
    ASSERT_NE(findText(&view, "第3集"), nullptr);
    // 400 pixels hold two of them in a line: the third starts the next one.
    EXPECT_EQ(findText(&view, "第1集")->mapTo(&view, QPoint()).y(), findText(&view, "第2集")->mapTo(&view, QPoint()).y());
    EXPECT_GT(findText(&view, "第3集")->mapTo(&view, QPoint()).y(), findText(&view, "第1集")->mapTo(&view, QPoint()).y());

    view.setElement(wrap({"第2集", "第4集"}));
    QApplication::processEvents();
    EXPECT_EQ(findText(&view, "第1集"), nullptr);
    ASSERT_NE(findText(&view, "第4集"), nullptr);
    // The kept child comes first and the new one to its right on the same line. Positions are
    // mapped to the view because each text sits in a box of its own.
    EXPECT_LT(findText(&view, "第2集")->mapTo(&view, QPoint()).x(), findText(&view, "第4集")->mapTo(&view, QPoint()).x());
}

// A scroll view lays its content out at its smallest height: a radio group in a row beside a small
// box (a form's marker) or an icon keeps its circles whole all the same.
TEST_F(ViewFixture, RadioMarksKeepTheirHeightInAScrolledRowBesideSmallerNeighbours) {
    for (const double beside : {14.0, 22.0}) {
        SCOPED_TRACE(beside);
        // The 2000-pixel box below makes the content far taller than the 400-pixel view, so the
        // column is squeezed to its smallest height, where the marks could lose theirs.
        view.setElement(ui::ScrollView({.child = ui::Column({
                                            ui::Row({ui::SizedBox(beside, beside),
                                                     ui::Expanded(ui::RadioGroup({
                                                         .key = "gender",
                                                         .options = {{1, "男"}, {2, "女"}},
                                                         .selected = ui::Value(1),
                                                         .onChanged = [](const ui::Value&) {},
                                                     }))}),
                                            ui::SizedBox({}, 2000),
                                        })}));
        QApplication::processEvents();
        // The key of an element becomes the object name of its widget, which is what findChild
        // looks for.
        auto* group = view.findChild<QWidget*>("gender");
        ASSERT_NE(group, nullptr);
        const auto marks = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(marks.size(), 2);
        // 20 pixels leave the 18-pixel circle one pixel above and one below.
        for (QWidget* mark : marks) EXPECT_GE(mark->height(), 20) << "the 18-pixel circle is cut";
    }
}

TEST_F(ViewFixture, FieldWithoutControllerKeepsItsTextAcrossRebuilds) {
    // The text above the field changes with each tree, so the second setElement is a real update
    // and not a skipped one.
    auto tree = [](std::string hint) {
        return ui::Column({ui::Text(hint), ui::TextField({.hint = "名称"})});
    };
    view.setElement(tree("一"));
    // Without a controller the typed text exists in the widget alone; it is lost if the widget is
    // built again or its text is reset by the update.
    QLineEdit* e = field(&view, "名称");
    QTest::keyClicks(e, "zhang");
    view.setElement(tree("二"));
    EXPECT_EQ(field(&view, "名称"), e);
    EXPECT_EQ(e->text(), "zhang");
    EXPECT_NE(findText(&view, "二"), nullptr);
}

// 400 pixels hold ten rows of 40, and one more may be mounted at the edge. The limit stays 11 from
// a thousand rows to a hundred thousand, so the cost follows the view and not the list.
TEST_F(ViewFixture, VirtualListBuildsOnlyTheRowsInView) {
    struct Case {
        int rows;
        int maxMounted;
    } cases[] = {{10, 10}, {1000, 11}, {100000, 11}};
    for (auto& c : cases) {
        int built = 0;
        auto controller = ui::ScrollController::create();
        auto list = [&](std::string prefix) {
            // The list keeps the builder and calls it again while scrolling, after this lambda has
            // returned; so the prefix is captured by value, and the counter, which lives longer,
            // by reference.
            return ui::ListView(c.rows,
                                [&built, prefix](int i) {
                                    ++built;
                                    return ui::Text(prefix + std::to_string(i));
                                },
                                {.controller = controller, .itemExtent = 40});
        };
        view.setElement(list("row "));
        QApplication::processEvents();
        auto* v = view.findChild<ui::qt::VirtualList*>();
        ASSERT_NE(v, nullptr);
        EXPECT_LE(v->mountedRows(), c.maxMounted) << c.rows;
        EXPECT_NE(findText(&view, "row 0"), nullptr);

        // Counts from here only what the rebuild asks for, not the rows made at mounting.
        built = 0;
        view.setElement(list("行 "));  // a rebuild runs the builder for the visible rows only
        EXPECT_LE(built, c.maxMounted) << c.rows;
        EXPECT_NE(findText(&view, "行 0"), nullptr);

        if (c.rows > 100) {
            // 50 rows of 40 pixels give an offset of 2000, which puts row 50 at the top edge and
            // row 0 far out of view.
            controller->jumpTo(40 * 50);
            QApplication::processEvents();
            EXPECT_NE(findText(&view, "行 50"), nullptr);
            EXPECT_EQ(findText(&view, "行 0"), nullptr);
            EXPECT_LE(v->mountedRows(), c.maxMounted);
            EXPECT_EQ(controller->offset(), 2000);
        }
        // The list's builder refers to the counter of this round, so the list must be gone before
        // the round ends; the next one also starts with a new widget and not with an updated one.
        view.setElement({});
    }
}

// A scaffold's floating button floats over the lower right of its body: scrolled to its end, a body
// that scrolls shows its last row above the button (its corner was under it), and without a button
// it ends at its own padding.
TEST_F(ViewFixture, TheLastRowOfAScrollingBodyComesOutFromUnderTheFloatingButton) {
    enum class Body { list, scrollView };
    struct Case {
        const char* name;
        Body body;
        bool button;
        QSize window;
    };
    const Case cases[] = {
        {"a list under a button, smallest window", Body::list, true, {960, 600}},
        {"a list under a button", Body::list, true, {1280, 720}},
        {"a scroll view under a button", Body::scrollView, true, {960, 600}},
        {"a list without a button", Body::list, false, {960, 600}},
        {"a scroll view without a button", Body::scrollView, false, {1280, 720}},
    };
    // Twelve rows of 140 pixels come to 1680, more than the tallest window here, so the body
    // scrolls in each case.
    constexpr int kRows = 12, kPadding = 8;
    // Used both as the list's builder and to fill the scroll view's column, so the two kinds of
    // body hold the same rows. The key makes the last row findable by name.
    const auto row = [](int i) {
        return ui::Container({.key = "row" + std::to_string(i),
                              .child = ui::Text("第" + std::to_string(i + 1) + "楼"),
                              .height = 140,
                              .color = ui::colors::white});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.resize(c.window);
        std::vector<ui::Element> rows;
        for (int i = 0; i < kRows; ++i) rows.push_back(row(i));
        ui::Element body =
            c.body == Body::list
                ? ui::ListView(kRows, row, {.padding = ui::EdgeInsets::all(kPadding)})
                : ui::ScrollView({.child = ui::Column(rows, {.crossAxis = ui::CrossAxisAlignment::stretch}),
                                  .padding = ui::EdgeInsets::all(kPadding)});
        view.setElement(ui::Scaffold({
            .appBar = ui::AppBar({.title = ui::Text("帖子")}),
            .body = std::move(body),
            .floatingActionButton = c.button ? ui::FloatingActionButton({.key = "reply",
                                                                         .child = ui::Text("回复"),
                                                                         .onPressed = [] {}})
                                             : ui::Element(),
        }));
        QApplication::processEvents();
        auto* area = view.findChild<QAbstractScrollArea*>();
        ASSERT_NE(area, nullptr);
        // Rows not yet built count with an estimated height: the end moves as they are measured.
        QScrollBar* bar = area->verticalScrollBar();
        // Goes to the end again until the end no longer moves after a layout, at most five times;
        // a single jump would stop short by the difference between the estimated and the measured
        // heights.
        for (int i = 0; i < 5 && (i == 0 || bar->value() != bar->maximum()); ++i) {
            bar->setValue(bar->maximum());
            QApplication::processEvents();
        }

        auto* last = view.findChild<QWidget*>(QString("row%1").arg(kRows - 1));
        ASSERT_NE(last, nullptr);
        ASSERT_TRUE(last->isVisible());
        // Both rectangles, and the button's below, are put in the view's coordinates, as the
        // widgets have different parents and could not be compared otherwise.
        const QRect lastRect(last->mapTo(&view, QPoint()), last->size());
        const QRect areaRect(area->viewport()->mapTo(&view, QPoint()), area->viewport()->size());
        EXPECT_TRUE(areaRect.contains(lastRect));
        if (c.button) {
            auto* button = view.findChild<QWidget*>("reply");
            ASSERT_NE(button, nullptr);
            const QRect buttonRect(button->mapTo(&view, QPoint()), button->size());
            EXPECT_TRUE(areaRect.contains(buttonRect));
            EXPECT_FALSE(lastRect.intersects(buttonRect))
                << "the last row ends at " << lastRect.bottom() << ", the button begins at " << buttonRect.top();
        } else {
            // QRect::bottom() is the last row of pixels inside for both rectangles, so the
            // difference is exactly the gap of 8 pixels, with no room added for a button that is
            // not there.
            EXPECT_EQ(areaRect.bottom() - lastRect.bottom(), kPadding);
        }
        view.setElement({});
    }
}

// A grid's cell is as tall as its aspect ratio makes it, or as its child needs where that is more:
// tiles of a 70-high icon box over a label, three to a row at 3.4, had their labels pressed into
// their icons in a narrow window.
TEST_F(ViewFixture, AGridCellIsNeverLowerThanItsChildNeeds) {
    // Rectangles in the coordinates of the view, so that tile, icon and label can be compared
    // although they are nested.
    const auto place = [&](const QWidget* w) { return QRect(w->mapTo(&view, QPoint()), w->size()); };
    // With three columns and a ratio of 3.4, a width of 760 gives cells of about 253 by 74 pixels,
    // too low for a 70-pixel icon box with a label below it, so the child decides. At 1080 the
    // ratio gives about 106 and at 1720 about 169.
    for (const int width : {760, 1080, 1720}) {
        SCOPED_TRACE(width);
        view.resize(width, 400);
        std::vector<ui::Element> tiles;
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(i);
            tiles.push_back(ui::Container({
                .key = "tile" + n,
                .child = ui::Column({ui::Container({.key = "icon" + n,
                                                    .child = ui::Icon(ui::icons::edit, 30),
                                                    .width = 70,
                                                    .height = 70,
                                                    .alignment = ui::Alignment::center}),
                                     ui::Text("功过格" + n)},
                                    {.mainAxis = ui::MainAxisAlignment::center}),
            }));
        }
        view.setElement(ui::ScrollView(
            {.child = ui::GridView({.columns = 3, .children = std::move(tiles), .childAspectRatio = 3.4})}));
        QApplication::processEvents();
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const QString n = QString::number(i);
            auto* tile = view.findChild<QWidget*>("tile" + n);
            auto* icon = view.findChild<QWidget*>("icon" + n);
            auto* label = findText(&view, "功过格" + n);
            ASSERT_TRUE(tile && icon && label);
            const QRect tileRect = place(tile), iconRect = place(icon), labelRect = place(label);
            EXPECT_TRUE(tileRect.contains(iconRect));
            EXPECT_TRUE(tileRect.contains(labelRect));
            EXPECT_LE(iconRect.bottom(), labelRect.top()) << "the label lies in the icon's box";
            // Where the ratio gives room enough, it decides.
            EXPECT_GE(tileRect.height(), tileRect.width() / 3.4 - 1);
        }
        view.setElement({});
    }
}

// Three pages behind one controller, of which the first is kept alive. Both fields lack a
// controller, so what was typed shows whether the widget itself lived on.
TEST_F(ViewFixture, KeptAlivePagesKeepTheirStateOthersAreBuiltAgain) {
    auto pages = ui::PageController::create();
    auto tree = [&] {
        return ui::PageView({.controller = pages,
                             .pages = {ui::KeepAlive(ui::TextField({.hint = "kept"})),
                                       ui::TextField({.hint = "plain"}), ui::Text("third")}});
    };
    view.setElement(tree());
    QTest::keyClicks(field(&view, "kept"), "one");
    pages->jumpToPage(1);
    // The rebuild happens while the first page is off screen: being kept alive has to survive a
    // new tree, not just the change of page.
    view.setElement(tree());
    ASSERT_NE(field(&view, "kept"), nullptr);  // alive while off screen
    EXPECT_FALSE(field(&view, "kept")->isVisible());
    QTest::keyClicks(field(&view, "plain"), "two");
    pages->jumpToPage(0);
    view.setElement(tree());
    EXPECT_EQ(field(&view, "kept")->text(), "one");
    EXPECT_EQ(field(&view, "plain"), nullptr);  // dropped off screen
    pages->jumpToPage(1);
    // An empty field: it was made anew when the page came back, by the jump alone and without a
    // new tree.
    EXPECT_EQ(field(&view, "plain")->text(), "");
    EXPECT_EQ(pages->page(), 1);
}

// A drag across a page view moves it one page, a sideways wheel too; a view the user may not move
// stays where its controller holds it.
TEST_F(ViewFixture, PageViewsFollowSwipesOnlyWhenTheUserMayMoveThem) {
    struct Case {
        const char* name;
        bool scrollable;
        int dragX;  // the drag's horizontal distance; 0: a sideways wheel notch to the right
        int expectedPage;
    };
    const Case cases[] = {
        {"drag to the left shows the next page", true, -150, 2},
        {"drag to the right shows the previous page", true, 150, 0},
        {"a short drag is no swipe", true, -30, 1},
        {"a wheel notch moves one page", true, 0, 2},
        {"a fixed view ignores drags", false, -150, 1},
    };
    // Starts on the middle one of three pages, so there is a neighbour on both sides and a wrong
    // direction gives a wrong page, not a stop at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pages = ui::PageController::create({.initialPage = 1});
        std::vector<int> reported;
        view.setElement(ui::PageView({.controller = pages,
                                      .pages = {ui::Text("一"), ui::Text("二"), ui::Text("三")},
                                      .scrollable = c.scrollable,
                                      .onPageChanged = [&](int page) { reported.push_back(page); }}));
        QApplication::processEvents();
        ASSERT_NE(findText(&view, "二"), nullptr);
        // Climbs from the label to the first ancestor that has a layout, and sends the events
        // there directly.
        QWidget* target = findText(&view, "二")->parentWidget();
        while (target && !target->layout()) target = target->parentWidget();
        ASSERT_NE(target, nullptr);
        // The drags end at x = 50 and x = 350, inside the 400-pixel view; the 5 pixels downwards
        // make the movement slightly slanted, as a hand's is.
        const QPoint from(200, 100);
        if (c.dragX != 0) {
            QTest::mousePress(target, Qt::LeftButton, {}, from);
            // A move carries no button of its own, only the left one as held, which is what marks
            // it as part of a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(c.dragX, 5)), target->mapToGlobal(QPointF(from + QPoint(c.dragX, 5))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(c.dragX, 5));
        } else {
            // An angle of -120 on the horizontal axis is one notch to the right; the pixel
            // distance is left empty, as with an ordinary wheel.
            QWheelEvent wheel(QPointF(from), target->mapToGlobal(QPointF(from)), QPoint(), QPoint(-120, 0),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
        QApplication::processEvents();
        EXPECT_EQ(pages->page(), c.expectedPage);
        if (c.expectedPage != 1) {
            // One report for one swipe, although press, move and release all reached the view.
            EXPECT_EQ(reported, std::vector<int>{c.expectedPage});
        } else {
            // Neither showing the initial page nor a refused drag counts as a change.
            EXPECT_TRUE(reported.empty());
        }
        // The page view refers to the reported vector of this round and has to go before it does.
        view.setElement({});
    }
}

TEST_F(ViewFixture, ADateFieldShowsItsDayReportsAChosenOneAndShowsTheValidatorsError) {
    // Captured by reference, so changing it and calling tree() again is how the test plays an
    // application that stores a new day.
    std::optional<ui::CalendarDate> value = ui::CalendarDate{1990, 5, 17};
    std::vector<std::string> chosen;
    auto tree = [&] {
        return ui::DateField({.value = value,
                              .hint = "出生年月",
                              .validator = [](const std::optional<ui::CalendarDate>& d) {
                                  return d && !d->isReal() ? std::string("请输入正确日期") : std::string();
                              },
                              .onChanged = [&](const ui::CalendarDate& d) { chosen.push_back(d.text()); }});
    };
    view.setElement(tree());
    QApplication::processEvents();
    auto* edit = view.findChild<QDateEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "1990-05-17");
    EXPECT_EQ(findText(&view, "请输入正确日期"), nullptr);
    EXPECT_TRUE(chosen.empty()) << "showing a day is no choice";

    edit->setDate(QDate(2001, 2, 28));  // as the calendar does when a day is picked
    EXPECT_EQ(chosen, std::vector<std::string>{"2001-02-28"});

    // 30 February can be written as a CalendarDate but is no real day, so the validator gives its
    // message; the field has to cope with a value that a QDate cannot hold.
    value = ui::CalendarDate{2001, 2, 30};
    view.setElement(tree());
    QApplication::processEvents();
    EXPECT_NE(findText(&view, "请输入正确日期"), nullptr);

    // Without a value the validator returns an empty text, and the message of the step before must
    // disappear.
    value.reset();
    view.setElement(tree());
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "出生年月") << "the hint stands in for a missing day";
    EXPECT_EQ(findText(&view, "请输入正确日期"), nullptr);
    // Still the one choice made through the edit: neither the impossible day nor the empty value
    // was reported back as if the user had picked it.
    EXPECT_EQ(chosen.size(), 1u);
}

// The calendar's arrow stands at the end of the day or of the hint, however wide the field (it stood
// at the far end of a full-width row, away from the field it opens), and the day is whole beside it.
TEST_F(ViewFixture, ADateFieldsArrowStandsBesideItsWholeDay) {
    struct Case {
        std::optional<ui::CalendarDate> value;
        int width;
    };
    // The same day and the same hint appear at 400 and at 1200 pixels, so a field that simply
    // fills its row passes at no width by chance.
    for (const Case& c : std::vector<Case>{{ui::CalendarDate{1990, 5, 18}, 400},
                                           {ui::CalendarDate{1990, 5, 18}, 1200},
                                           {ui::CalendarDate{2088, 8, 8}, 400},
                                           {std::nullopt, 400},
                                           {std::nullopt, 1200}}) {
        SCOPED_TRACE(testing::Message() << c.width << " " << (c.value ? c.value->text() : "hint"));
        view.resize(c.width, 300);
        view.setElement(ui::Column({ui::DateField({.value = c.value,
                                                   .hint = "出生年月",
                                                   .leadingIcon = ui::icons::dateRange,
                                                   .style = {.size = 16}})},
                                   {.crossAxis = ui::CrossAxisAlignment::stretch}));
        QApplication::processEvents();
        auto* edit = view.findChild<QDateEdit*>();
        ASSERT_NE(edit, nullptr);
        // The edit's inner line, which holds the text without the arrow; its width decides whether
        // the day is cut.
        auto* line = edit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // The measured text bounds the field from both sides: the line must be at least this wide,
        // and the whole edit may exceed it by five font heights at most, for example 120 pixels
        // with a font 24 high. The second bound does not grow with the view.
        const int textWidth = line->fontMetrics().horizontalAdvance(line->text());
        // Qt's line draws its text 2 pixels in from its ends.
        EXPECT_GE(line->contentsRect().width() - 4, textWidth)
            << "the day is cut: " << line->text().toStdString();
        // The text, the arrow and the margins between: a few characters' widths at most.
        EXPECT_LE(edit->width() - textWidth, 5 * edit->fontMetrics().height()) << "the arrow stands apart";
        view.setElement({});
    }
}

TEST_F(ViewFixture, ChecksRadiosAndMenusReportChoices) {
    ui::Value chosen;
    bool checked = false;
    // Reads checked when it is called, and the handlers write into the two variables above; the
    // tree is mounted once, and what the clicks do is read from those variables.
    auto tree = [&] {
        return ui::Column({
            ui::Checkbox({.value = checked, .label = "记住我", .onChanged = [&](bool v) { checked = v; }}),
            ui::RadioGroup({.options = {{1, "男"}, {2, "女"}},
                            .selected = 1,
                            .onChanged = [&](const ui::Value& v) { chosen = v; }}),
            ui::PopupMenuButton({.entries = {{"a", "关于"}, {"h", "帮助"}},
                                 .onSelected = [&](const ui::Value& v) { chosen = v; }}),
        });
    };
    view.setElement(tree());
    QApplication::processEvents();
    auto marks = view.findChildren<QWidget*>();
    std::vector<QWidget*> clickable;
    // The marks have no text of their own to search for, so they are recognised by the hand cursor
    // together with the keyboard focus they accept.
    for (auto* w : marks) {
        if (w->cursor().shape() == Qt::PointingHandCursor && w->focusPolicy() == Qt::StrongFocus)
            clickable.push_back(w);
    }
    // In reading order, from top to bottom and then from left to right, since the order of
    // findChildren is that of creation and not of position. Index 0 is then the check box, 1 and 2
    // the radios.
    std::sort(clickable.begin(), clickable.end(), [&](QWidget* a, QWidget* b) {
        QPoint pa = a->mapTo(&view, QPoint()), pb = b->mapTo(&view, QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    ASSERT_GE(clickable.size(), 3u);  // the check box and two radios (menus take no focus)
    QTest::mouseClick(clickable[0], Qt::LeftButton);
    EXPECT_TRUE(checked);
    // The second radio; the first is already selected, so clicking it could not show a change.
    QTest::mouseClick(clickable[2], Qt::LeftButton);
    EXPECT_EQ(chosen, ui::Value(2));

    ui::qt::TapArea* menuButton = nullptr;
    // Keeps the last TapArea of the tree, which is the menu button at the column's end.
    for (auto* t : view.findChildren<ui::qt::TapArea*>()) menuButton = t;
    ASSERT_NE(menuButton, nullptr);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    // The click has returned, so the menu must open without blocking; it hangs below its button
    // and is found there.
    auto* menu = menuButton->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "帮助");
    // Triggering the action stands in for the user's choice in the open menu.
    menu->actions()[1]->trigger();
    EXPECT_EQ(chosen, ui::Value("h"));
}

// The guidelines' contrast of two opaque colours.
double contrastOf(QColor a, QColor b) {
    // Turns each channel from its encoded value into linear light before weighting, since equal
    // steps of the stored numbers are not equal steps of light.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The order of the arguments does not matter. The result runs from 1 for equal colours to 21
    // for black on white, where it is 1.05 / 0.05.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A chosen radio or check box stands out from its page by 3:1 in its active colour's hue, darker or
// lighter only where that colour alone does not: the theme's pale mint on the grey page was fainter
// than a disabled mark's grey, and a chosen gender looked disabled. A disabled mark stays grey.
TEST_F(ViewFixture, AChosenMarkStandsOutFromItsGroundInItsActiveColoursHue) {
    struct Case {
        QRgb ground, active;
    };
    const QRgb grey = 0xFFCFCBC6, white = 0xFFFFFFFF, dark = 0xFF303030;
    const QRgb mint = 0xFF97D7B2, blue = 0xFF1565C0, deepGreen = 0xFF1B5E20;
    for (const Case& c : std::vector<Case>{
             {grey, mint}, {white, mint}, {grey, blue}, {white, blue}, {dark, deepGreen}, {dark, mint}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ground << " " << c.active);
        // The ground comes from the theme's background, against which a mark has to judge its own
        // colour.
        ui::Theme theme;
        theme.background = c.ground;
        view.setTheme(theme);
        view.setElement(ui::Column({
            ui::Checkbox({.key = "box",
                          .value = true,
                          .label = "记住我",
                          .activeColor = c.active,
                          .onChanged = [](bool) {}}),
            ui::RadioGroup({.key = "radios",
                            .options = {{1, "男"}, {2, "女"}},
                            .selected = 1,
                            .activeColor = c.active,
                            .onChanged = [](const ui::Value&) {}}),
            ui::RadioGroup({.key = "off", .options = {{1, "男"}}, .selected = 1, .activeColor = c.active}),
        }));
        QApplication::processEvents();
        const QImage image = view.grab().toImage();
        // Takes a point as x from the mark's left edge and y from its vertical middle, so {14, 0}
        // lies halfway down the mark, 14 pixels in. An unknown key gives an invalid colour, which
        // the caller asserts against.
        const auto pixelOf = [&](const char* key, QPoint at) {
            auto* w = view.findChild<QWidget*>(key);
            if (!w) return QColor();
            const QList<QWidget*> marks = w->findChildren<QWidget*>();  // a group's; a check box is one
            const QWidget* mark = marks.isEmpty() ? w : marks.front();
            return QColor(image.pixel(mark->mapTo(&view, QPoint(at.x(), mark->height() / 2 + at.y()))));
        };
        // The middle of the radio's dot, and the check box's fill left of its tick.
        for (const QColor drawn : {pixelOf("radios", {14, 0}), pixelOf("box", {6, 0})}) {
            ASSERT_TRUE(drawn.isValid());
            // Slightly under 3, because the drawn colour is rounded to 8 bits a channel and may
            // fall a little short of the ratio aimed at.
            EXPECT_GE(contrastOf(drawn, QColor(c.ground)), 2.95) << drawn.name().toStdString();
            // A few degrees of play for the same rounding; lightness is free to change, the hue is
            // not.
            EXPECT_NEAR(drawn.hsvHue(), QColor(c.active).hsvHue(), 3) << drawn.name().toStdString();
            if (contrastOf(QColor(c.active), QColor(c.ground)) >= 3)
                EXPECT_EQ(drawn.rgb(), c.active) << "a colour that stands out is kept";
        }
        // The group named off has no onChanged, which is what disables it. Its grey is the same on
        // each of the grounds, whatever active colour it was given.
        EXPECT_EQ(pixelOf("off", {14, 0}).rgb(), 0xFFBDBDBD) << "a disabled mark is grey";
        view.setElement({});
    }
}

TEST(Icons, EveryIconIsAGlyphOfTheIconFontAndDrawsItsOwnShape) {
    const QFont font = ui::qt::iconFont(24);
    // QFontInfo tells the family really in use, whereas the QFont would merely repeat the one
    // asked for.
    EXPECT_EQ(QFontInfo(font).family(), "Material Icons") << "the icon font itself, not a stand-in";
    const QFontMetrics metrics(font);
    std::map<QByteArray, std::string> drawn;  // picture -> icon: no two icons look the same
    for (const std::string& name : ui::icons::all()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ui::qt::hasIcon(name));
        const QString glyph = ui::qt::iconGlyph(name);
        // A single UTF-16 unit, so front() below is the whole character and not half of a pair.
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(metrics.inFont(glyph.front()));
        // One fixed pixel format for all icons, so that equal pictures have equal bytes.
        QImage img = ui::qt::iconPixmap(name, 24, Qt::black).toImage().convertToFormat(QImage::Format_ARGB32);
        // Counts the pixels that are more than half opaque, out of 24 by 24.
        int inked = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) inked += qAlpha(img.pixel(x, y)) > 128;
        }
        EXPECT_GT(inked, 20);  // more than a dot
        // A copy of the pixel bytes, which can stay in the map as a key after the image is gone.
        const QByteArray pixels(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        // emplace leaves an entry that is already there untouched, so for a repeated picture it
        // still names the icon that drew it first.
        const auto [it, fresh] = drawn.emplace(pixels, name);
        // The set draws its "navigate_next" exactly as its "chevron_right".
        if (name != "navigate_next") EXPECT_TRUE(fresh) << "draws like " << it->second;
    }
    EXPECT_FALSE(ui::qt::hasIcon("no_such_icon"));
}

TEST(Fonts, ChineseTextUsesTheSimplifiedOrTraditionalNotoFace) {
    struct Case {
        bool traditional;
        const char* family;
    } cases[] = {{false, "Noto Sans CJK SC"}, {true, "Noto Sans CJK TC"}};
    for (auto& c : cases) {
        ui::qt::ElementView view;
        view.setElement(ui::Text("功課研討", {.size = 16, .traditional = c.traditional}));
        auto* t = view.findChild<ui::qt::TextWidget*>();
        ASSERT_NE(t, nullptr);
        // The family is looked up through QFontInfo once more, so a missing face that Qt replaces
        // by another fails here instead of passing under the requested name.
        QFont f = ui::qt::uiFont(t->font(), 16, ui::FontWeight::normal, c.traditional);
        EXPECT_EQ(QFontInfo(f).family(), c.family);
    }
}

TEST(Text, LongTextIsCutAfterMaxLinesWithAnEllipsis) {
    ui::qt::ElementView view;
    // 200 letters with no place to break, then 240 Chinese characters, which may break anywhere:
    // both kinds have to be fitted into the narrow width.
    std::string longTitle(200, 'x');
    for (int i = 0; i < 60; ++i) longTitle += "学院公告";
    view.setElement(ui::Text(longTitle, {.size = 14, .maxLines = 2}));
    auto* t = view.findChild<ui::qt::TextWidget*>();
    // At most 440 characters of 14 pixels, about 6200 pixels, so a width of 10000 holds the whole
    // text in one line and gives the height of a single one.
    int oneLine = t->heightForWidth(10000);
    EXPECT_NEAR(t->heightForWidth(200), 2 * oneLine, 1);
    view.setElement(ui::Text(longTitle, {.size = 14}));
    // t is still valid, the text being updated in its place. The 240 Chinese characters alone are
    // some 3360 pixels long and need about 17 lines of 200, so five is a modest bound for a text
    // with no limit.
    EXPECT_GT(t->heightForWidth(200), 5 * oneLine);
}

// A text widget keeps its layouts while its text stays; any change of what it lays out must
// lay it out again, and every width it is asked about keeps its own answer.
TEST(Text, LayoutsAreKeptUntilTheTextOrItsStyleChanges) {
    std::string longText;
    for (int i = 0; i < 20; ++i) longText += "学院公告";
    // The reference answer comes from a widget that has shown nothing else and so cannot hold an
    // older layout. minimumOf does the same for the smallest size.
    const auto heightOf = [](const std::string& text, const ui::TextStyle& style, int width) {
        ui::qt::ElementView fresh;
        fresh.setElement(ui::Text(text, style));
        return fresh.findChild<ui::qt::TextWidget*>()->heightForWidth(width);
    };
    const auto minimumOf = [](const std::string& text, const ui::TextStyle& style) {
        ui::qt::ElementView fresh;
        fresh.setElement(ui::Text(text, style));
        return fresh.findChild<ui::qt::TextWidget*>()->minimumSizeHint();
    };
    struct Case {
        const char* what;
        std::string text;
        ui::TextStyle style;
    };
    const Case cases[] = {
        {"a shorter text", "学院公告", {.size = 14, .maxLines = 3}},
        {"a larger size", longText, {.size = 30, .maxLines = 3}},
        {"fewer lines", longText, {.size = 14, .maxLines = 1}},
        {"no limit", longText, {.size = 14}},
        {"no text", "", {.size = 14, .maxLines = 3}},
        {"two characters", "公告", {.size = 14, .maxLines = 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::qt::ElementView view;
        view.setElement(ui::Text(longText, {.size = 14, .maxLines = 3}));
        auto* t = view.findChild<ui::qt::TextWidget*>();
        // Asking for the sizes first makes the widget lay out its old text; otherwise there would
        // be nothing stale to give back later.
        const int before = t->heightForWidth(100);
        const QSize minimumBefore = t->minimumSizeHint();
        // A case in which neither size changes could pass with the old layout still in use, so
        // such a case counts as a mistake in the table.
        ASSERT_TRUE(heightOf(c.text, c.style, 100) != before || minimumOf(c.text, c.style) != minimumBefore)
            << "a change the sizes show";
        view.setElement(ui::Text(c.text, c.style));
        ASSERT_EQ(view.findChild<ui::qt::TextWidget*>(), t) << "the same widget, given a new text";
        // Back to 100 after 60: the answer for one width must not be given for another, nor lost
        // when another was asked in between.
        for (int width : {100, 60, 100}) EXPECT_EQ(t->heightForWidth(width), heightOf(c.text, c.style, width));
        EXPECT_EQ(t->minimumSizeHint(), minimumOf(c.text, c.style));
    }
}

TEST(Text, ARebuildWithTheSameTextsLaysNothingOutAgain) {
    // One of the four texts varies with the argument, the others are equal in each tree.
    auto page = [](const std::string& changing) {
        return ui::Column({ui::Text("课程安排与考试须知", {.size = 20}), ui::Text("第3周 周三 14:00"),
                           ui::Text(changing), ui::Text(std::string(300, 'x'), {.maxLines = 2})});
    };
    ui::qt::ElementView view;
    view.resize(400, 300);
    view.show();
    view.setElement(page("更新于 1"));
    QApplication::processEvents();
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    // The first painting may lay texts out as well, so it has to happen before the counter is
    // read.
    view.render(&canvas);

    // The counter covers all text widgets together, so the test uses differences and never its
    // absolute value.
    long before = ui::qt::textLayoutsMade();
    // An equal tree, but built anew: it is not the same element as before, so the skipping of
    // shared subtrees does not help, and the text widgets have to notice for themselves that
    // nothing changed.
    view.setElement(page("更新于 1"));
    QApplication::processEvents();
    view.render(&canvas);
    EXPECT_EQ(ui::qt::textLayoutsMade(), before);

    view.setElement(page("更新于 2"));
    QApplication::processEvents();
    view.render(&canvas);
    EXPECT_GT(ui::qt::textLayoutsMade(), before) << "the changed text is laid out";
    EXPECT_NE(findText(&view, "更新于 2"), nullptr);
}

// Where a line's ink lies, by its alignment, and the cut line of a text too long for its lines.
TEST(Text, LinesAreDrawnWhereTheirAlignmentPutsThem) {
    struct Case {
        ui::TextAlign align;
        int inkLeft, inkRight;  // the range the ink's centre must lie in, of a 300 px width
    };
    const Case cases[] = {
        {ui::TextAlign::start, 0, 60},
        {ui::TextAlign::center, 120, 180},
        {ui::TextAlign::end, 240, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        ui::qt::ElementView view;
        view.resize(300, 40);
        // The box gives the text the full 300 pixels, so there is room for the alignment to show.
        view.setElement(ui::SizedBox(300, 40, ui::Text("公告", {.size = 16, .color = 0xFF000000, .align = c.align})));
        view.show();
        QApplication::processEvents();
        QImage image(view.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view.render(&image);
        // An empty range to begin with: the first dark pixel sets both ends, and right stays -1 if
        // none is found.
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(right, 0) << "nothing drawn";
        // Two characters of 16 pixels make about 32 of ink, so its centre should lie near 16, 150
        // or 284 by alignment, each well inside its range.
        EXPECT_GE((left + right) / 2, c.inkLeft);
        EXPECT_LE((left + right) / 2, c.inkRight);
    }
}

// The OpenGL context that web views and videos share is made only when the first of them is shown:
// made at start, it would map the whole OpenGL stack into every client.
TEST(SharedOpenGl, IsMadeWhenTheFirstVideoIsShownAndNotBefore) {
    ui::qt::ElementView view;
    view.resize(200, 100);
    view.setElement(ui::Column({ui::Text("课程"), ui::Text("公告")}));
    view.show();  // a window without video or web view
    QApplication::processEvents();
    // The shared context belongs to the whole process, so this holds only while nothing run
    // earlier in the same process has made it.
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);

    // Mounting is enough, and the view stays hidden: the test platform may have no OpenGL to draw.
    ui::qt::ElementView videos;
    videos.setElement(ui::Column({ui::Text("课程"), ui::Video(nullptr, {.width = 160, .height = 90})}));
    // Read straight after mounting, with no turn of the event loop and nothing shown.
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    EXPECT_NE(shared, nullptr);
    // The new tree mounts further videos; they must find the context already made, as two widgets
    // can share graphics resources only through the same one.
    videos.setElement(ui::Row({ui::Video(nullptr, {.width = 100, .height = 50}),
                               ui::Video(nullptr, {.width = 100, .height = 50})}));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), shared) << "made once";
}

}  // namespace
