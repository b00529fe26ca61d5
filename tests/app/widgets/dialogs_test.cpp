// The shared dialogs and toasts, answered through the headless tester.

#include "common/utilites/dialogs.h"
#include "global_store/store.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ui::test::byText;
using ui::test::inside;

// An unset result means the caller is still waiting; an empty string means the dialog closed
// without an answer. Tests rely on that difference.
struct Outcome {
    std::optional<std::string> result;  // set once the caller went on
    int proceeded = 0;                  // what a caller that tests for "yes" did
};

// A caller as the pages write them: go on only on "yes".
QCoro::Task<> confirmThenDelete(ui::Context* context, Outcome* outcome) {
    // Arguments are built before the co_await: GCC 12 mishandles temporaries inside one.
    auto dialog = Dialogs::showConfirmDialog(*context, "确定要删除吗？");
    // The caller stops here until the dialog closes. Any answer but "yes", the empty one included,
    // is recorded without counting as going on.
    const std::string answer = co_await std::move(dialog);
    outcome->result = answer;
    if (answer == "yes") ++outcome->proceeded;
}

// The content is taken by value and moved on, so the coroutine does not depend on an element owned
// by its caller.
QCoro::Task<> openContent(ui::Context* context, ui::Element content, Outcome* outcome) {
    auto dialog = Dialogs::showChidDialog(*context, "选集", std::move(content));
    outcome->result = co_await std::move(dialog);
}

QCoro::Task<> openForm(ui::Context* context, Outcome* outcome) {
    ui::Element form = ui::TextField({.hint = "名称"});
    // Each button copies close: the reference ends with this call, while the buttons are tapped
    // much later.
    DialogActions actions = [](const DialogClose& close) {
        return std::vector<ui::Element>{ui::TextButton("取消", [close] { close("cancel"); }),
                                        ui::TextButton("确定", [close] { close("ok"); })};
    };
    auto dialog = Dialogs::showFormChidDialog(*context, std::move(form), std::move(actions));
    outcome->result = co_await std::move(dialog);
}

class DialogsTest : public ::testing::Test {
  protected:
    // The store is shared by the whole program, so every test sets the default theme itself
    // instead of relying on what an earlier one left. The dialog buttons take their colour from
    // it.
    void SetUp() override {
        GlobalStore::store().getState()->currentTheme =
            std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
        t.show(ui::Text("page"));
    }
    // As fixture members the tester and the outcome outlive the caller task, a local of the test
    // body that works through pointers to them.
    ui::test::Tester t;
    Outcome outcome;
};

TEST_F(DialogsTest, ConfirmationGoesOnOnlyAfterOneOfItsTwoButtons) {
    struct Case {
        const char* button;
        const char* result;
        int proceeded;
    };
    for (const Case& c : {Case{"是", "yes", 1}, Case{"否", "no", 0}}) {
        SCOPED_TRACE(c.button);
        // Without this reset the second round would start with "yes" and a count of 1, failing
        // both the check that the caller waits and the expected count of 0.
        outcome = {};
        auto caller = confirmThenDelete(&t, &outcome);
        // The caller runs up to its first wait as soon as it is called, so the dialog is open
        // without settling.
        ASSERT_TRUE(t.dialogs().isOpen());
        EXPECT_FALSE(t.dialogs().top().request.barrierDismissible);
        // The order matters as well as the words: title, question, then the refusing button before
        // the accepting one.
        EXPECT_EQ(t.textsIn(ui::test::byKind(ui::kinds::column)),
                  (std::vector<std::string>{"提示", "确定要删除吗？", "否", "是"}));

        // A tap outside and a back request leave it open; the caller waits.
        t.dialogs().tapOutside();
        t.back();
        // Settling before the check gives a close that was only queued the chance to show.
        t.settle();
        EXPECT_TRUE(t.dialogs().isOpen());
        EXPECT_FALSE(outcome.result);

        t.tap(byText(c.button));
        t.settle();
        EXPECT_FALSE(t.dialogs().isOpen());
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.proceeded, c.proceeded);
    }
}

TEST_F(DialogsTest, ConfirmationButtonsAreInThePrimaryColourAtSixteenPoints) {
    auto caller = confirmThenDelete(&t, &outcome);
    for (const char* label : {"否", "是"}) {
        const auto& style = t.find(byText(label)).get<ui::TextStyle>();
        EXPECT_EQ(style.size, 16);
        // The literal pins the default theme's colour; the next check ties the button to the
        // store's value.
        EXPECT_EQ(style.color, 0xFF97D7B2u);
        EXPECT_EQ(style.color, GlobalStore::themePrimaryIcon());
    }
    // An empty value stands for a close without a button. The caller still resumes, with "" as its
    // answer, and must not go on.
    t.dialogs().answer(ui::Value());  // closed some other way
    t.settle();
    EXPECT_EQ(outcome.result, "");
    EXPECT_EQ(outcome.proceeded, 0);
}

TEST_F(DialogsTest, ContentDialogScrollsItsContentAndClosesWithYes) {
    std::vector<ui::Element> rows;
    for (int i = 1; i <= 60; ++i) rows.push_back(ui::Text("第" + std::to_string(i) + "集"));
    auto caller = openContent(&t, ui::Column(std::move(rows)), &outcome);

    ASSERT_TRUE(t.dialogs().isOpen());
    EXPECT_FALSE(t.dialogs().top().request.barrierDismissible);
    const auto& title = t.find(byText("选集")).get<ui::TextStyle>();
    EXPECT_EQ(title.size, 12);
    EXPECT_EQ(title.color, 0xFF1F1F1Fu);
    // The last of the sixty rows is looked for, inside the scroll view, so a long list is neither
    // cut short nor placed outside it.
    EXPECT_TRUE(t.exists(inside(ui::test::byKind(ui::kinds::scrollView), byText("第60集"))));
    t.dialogs().tapOutside();
    EXPECT_TRUE(t.dialogs().isOpen());

    t.tap(byText("关闭"));
    t.settle();
    // The close button answers "yes", the same word as a confirmation, though nothing was asked.
    EXPECT_EQ(outcome.result, "yes");
}

TEST_F(DialogsTest, FormDialogClosesWithWhatTheCallersButtonsChoose) {
    auto caller = openForm(&t, &outcome);
    ASSERT_TRUE(t.dialogs().isOpen());
    // The caller passes no title, so this one comes from the dialog itself.
    EXPECT_EQ(t.find(byText("填写名称")).get<ui::TextStyle>().size, 12);
    EXPECT_TRUE(t.exists(inside(ui::test::byKind(ui::kinds::scrollView), ui::test::byHint("名称"))));
    // The caller's own buttons replace the close button that the content dialog has.
    EXPECT_FALSE(t.exists(byText("关闭")));
    t.tap(byText("确定"));
    t.settle();
    EXPECT_EQ(outcome.result, "ok");
}

TEST(ToastsTest, ErrorAndInfoToastsAndTheirRemoval) {
    // Without the window's toasts (before start-up) nothing happens and nothing breaks.
    Toast::setToasts(nullptr);
    Dialogs::showErrorToast();
    Toast::cancelToast();

    ui::test::FakeToasts toasts;
    Toast::setToasts(&toasts);
    Dialogs::showErrorToast();
    Dialogs::showInfoToast("用户名或密码错误！", 0xFF2196F3);
    // Stops the test here on a wrong count, since the lines below index both entries. Two, not
    // three: the toast asked for while none were set is not delivered later.
    ASSERT_EQ(toasts.shown().size(), 2u);
    EXPECT_EQ(toasts.shown()[0].text, "初始化失败，退出重试！");
    // The error toast brings its own text, colour and place at the bottom; the info toast takes
    // text and colour from the caller and sits in the centre.
    EXPECT_EQ(toasts.shown()[0].background, ui::colors::red);
    EXPECT_EQ(toasts.shown()[0].place, ui::ToastPlace::bottom);
    EXPECT_EQ(toasts.shown()[1].text, "用户名或密码错误！");
    EXPECT_EQ(toasts.shown()[1].background, 0xFF2196F3u);
    EXPECT_EQ(toasts.shown()[1].place, ui::ToastPlace::center);
    EXPECT_EQ(toasts.visible().size(), 2u);

    Toast::cancelToast();
    EXPECT_TRUE(toasts.visible().empty());
    // The toasts are a local of this test, so the shared pointer to them is taken back before they
    // go.
    Toast::setToasts(nullptr);
}

}  // namespace
