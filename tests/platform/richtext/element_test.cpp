// The rich-text editor through the toolkit: an element tree with the editor kind, mounted by the
// Qt renderer, driven like a user would, read back through the page's controller.
#include "platform/richtext/content_text.h"
#include "ui/core/buttons.h"
#include "ui/core/content.h"
#include "ui/core/layout.h"
#include "ui/core/pages.h"
#include "ui/core/rich_text.h"
#include "ui/qt/element_view.h"
#include "ui/qt/rich_text/rich_text_editor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>

using platform::richtext::Document;
using platform::richtext::EditorAction;
using EditorWidget = platform::richtext::RichTextEditor;

namespace {

std::string contentOf(const ui::RichTextController& controller) {
    const auto result = platform::richtext::contentFromDelta(controller.deltaJson());
    EXPECT_TRUE(result.ok()) << result.error;
    return result.text.value_or("");
}

class EditorElement : public testing::Test {
  protected:
    void SetUp() override {
        view.resize(720, 480);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // The reply editor's screen: an app bar with its send button above the editor.
    ui::Element page(std::shared_ptr<ui::RichTextController> c, std::shared_ptr<ui::FocusNode> f = nullptr) {
        return ui::Scaffold({
            .appBar = ui::AppBar({.title = ui::Text("回复"), .actions = {ui::TextButton("送出", [] {})}}),
            .body = ui::Column({ui::Expanded(ui::RichTextEditor(
                {.key = "editor", .controller = std::move(c), .focusNode = std::move(f), .locale = "fr"}))}),
        });
    }

    EditorWidget* editor() { return view.findChild<EditorWidget*>(); }

    void select(int from, int to) {
        QTextCursor cursor = editor()->textEdit()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor()->textEdit()->setTextCursor(cursor);
    }

    void click(EditorAction which) {
        QTest::mouseClick(editor()->toolBar()->widgetForAction(editor()->action(which)), Qt::LeftButton);
    }

    ui::qt::ElementView view;
};

TEST_F(EditorElement, StartingDocumentsRoundTrip) {
    for (const char* text : {"回复.\n", "请输入.\n"}) {
        auto controller = ui::RichTextController::create(Document::fromText(text));
        view.setElement(page(controller));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->textEdit()->toPlainText().toStdString() + "\n", text);
        EXPECT_EQ(controller->deltaJson(), Document::fromText(text).toJsonText());
        EXPECT_EQ(contentOf(*controller), text);
        EXPECT_EQ(controller->selection(), (std::pair{0, 0}));
    }
}

TEST_F(EditorElement, StylingASelectionThenConverting) {
    auto controller = ui::RichTextController::create(Document::fromText("回复.\n"));
    int edits = 0;
    controller->addListener([&] { ++edits; });
    view.setElement(page(controller));
    select(0, 2);
    click(EditorAction::Bold);
    click(EditorAction::Italic);
    EXPECT_GT(edits, 0);
    EXPECT_EQ(contentOf(*controller), "<b><em>回复</em></b>.\n");
    select(0, 0);
    click(EditorAction::Quote);
    EXPECT_EQ(contentOf(*controller), "> <b><em>回复</em></b>.\n");
}

TEST_F(EditorElement, RebuildsKeepTheEditorAndWhatWasTyped) {
    auto controller = ui::RichTextController::create(Document::fromText("回复.\n"));
    view.setElement(page(controller));
    EditorWidget* first = editor();
    select(0, 2);
    click(EditorAction::Strike);
    view.setElement(page(controller));
    EXPECT_EQ(editor(), first);
    EXPECT_EQ(contentOf(*controller), "<del>回复</del>.\n");
    EXPECT_EQ(controller->selection(), (std::pair{0, 2}));

    // A document set by the page replaces the one on screen.
    controller->setDocument(Document::fromText("改过.\n"));
    EXPECT_EQ(editor()->textEdit()->toPlainText(), "改过.");

    // Once the editor is gone, the controller keeps the last document.
    select(0, 2);
    click(EditorAction::Bold);
    view.setElement(ui::Text("空"));
    EXPECT_FALSE(controller->isBound());
    EXPECT_EQ(contentOf(*controller), "<b>改过</b>.\n");
}

TEST_F(EditorElement, FocusNodeTakesAndReleasesTheFocus) {
    auto controller = ui::RichTextController::create(Document::fromText("回复.\n"));
    auto focus = ui::FocusNode::create();
    view.setElement(page(controller, focus));
    view.activateWindow();
    focus->requestFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->textEdit()->hasFocus(); }));
    EXPECT_TRUE(focus->hasFocus());
    focus->unfocus();
    EXPECT_FALSE(editor()->textEdit()->hasFocus());
    EXPECT_FALSE(focus->hasFocus());
}

TEST_F(EditorElement, RendersTheReplyEditor) {
    auto controller = ui::RichTextController::create(Document::fromText("回复.\n"));
    view.setElement(page(controller));
    select(0, 2);
    click(EditorAction::Bold);
    QDir().mkpath("screenshots");
    const QImage shot = view.grab().toImage();
    shot.save("screenshots/reply_editor_element.png");
    EXPECT_EQ(editor()->action(EditorAction::Bold)->toolTip(), "Gras");
    EXPECT_GT(editor()->height(), 300) << "the editor fills the page below the app bar";
}

}  // namespace
