/*
 * Plays the editor's part with three lambdas over local variables and checks which side holds the
 * document at each stage. Unbound, the controller answers from its own copy; bound, it asks the
 * callbacks and sends them new documents. The lambdas capture by reference, so those locals must
 * live as long as the binding.
 */
#include "platform/richtext/content_text.h"
#include "ui/core/rich_text.h"

#include <gtest/gtest.h>

using platform::richtext::Document;

namespace {

TEST(RichTextController, HoldsTheDocumentUntilAnEditorShowsIt) {
    auto controller = ui::RichTextController::create(Document::fromText("回复.\n"));
    EXPECT_EQ(controller->deltaJson(), R"([{"insert":"回复.\n"}])");
    EXPECT_EQ(controller->selection(), (std::pair{0, 0}));

    int told = 0;
    controller->addListener([&] { ++told; });
    controller->setDocument(Document::fromText("请输入.\n"), 2);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(controller->deltaJson(), R"([{"insert":"请输入.\n"}])");
    // One offset sets both ends, which makes a caret and not a range.
    EXPECT_EQ(controller->selection(), (std::pair{2, 2}));
}

TEST(RichTextController, ReadsTheEditorWhileBoundAndKeepsItsDocumentAfter) {
    auto controller = ui::RichTextController::create(Document::fromText("回复.\n"));
    Document onScreen;
    std::pair<int, int> selection{0, 0};
    std::vector<std::string> shown;
    controller->bind({
        .document = [&] { return onScreen; },
        .selection = [&] { return selection; },
        .show =
            [&](const Document& doc, int start, int end) {
                onScreen = doc;
                selection = {start, end};
                shown.push_back(doc.toJsonText());
            },
    });
    // Binding alone shows the held document, once.
    ASSERT_EQ(shown, std::vector<std::string>{R"([{"insert":"回复.\n"}])"});

    // The user types: the controller reads what the editor holds.
    onScreen.append("abc", {{"bold", true}});
    selection = {1, 3};
    // The appended run has no line end; the conversion supplies it.
    EXPECT_EQ(*platform::richtext::contentFromDelta(controller->deltaJson()).text, "回复.\n<b>abc</b>\n");

    // A new document from the page goes to the editor.
    controller->setDocument(Document::fromText("x\n"));
    EXPECT_EQ(shown.back(), R"([{"insert":"x\n"}])");

    onScreen = Document::fromText("kept\n");
    selection = {2, 4};
    // Takes a last reading of document and selection, so the change to onScreen after it goes
    // unseen.
    controller->unbind();
    onScreen = Document::fromText("gone\n");
    EXPECT_EQ(controller->deltaJson(), R"([{"insert":"kept\n"}])");
    EXPECT_EQ(controller->selection(), (std::pair{2, 4}));
}

}  // namespace
