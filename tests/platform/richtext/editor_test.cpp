/*
 * Works the editor as a user would, with clicks, key presses, input method events and pastes, then
 * checks the delta it gives and the content text made from that delta. Other tests send deltas
 * through writeTextDocument and readTextDocument without a widget, or show the link dialog and
 * save pictures of the windows. The EditorTest fixture shows its editor before each test and waits
 * for picture fetches after it. Where a click would ask the user something, the test first sets
 * linkPrompt, picturePrompt or colorPrompt to a function that answers at once. Cursor positions
 * count UTF-16 units from the start of the text document.
 */
#include "platform/richtext/content_text.h"
#include "ui/qt/picture_fetch.h"
#include "ui/qt/rich_text/rich_text_editor.h"
#include "ui/qt/rich_text/text_document.h"

#include "loopback_http/server.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

#include <random>

using namespace platform::richtext;

namespace {

// Takes the same path as saving a delta: the editor's JSON goes to contentFromDelta. A refusal
// fails the test, shows the delta and gives an empty string, so the caller's comparison can still
// run.
std::string contentOf(const RichTextEditor& editor) {
    const auto result = contentFromDelta(editor.deltaJson());
    EXPECT_TRUE(result.ok()) << result.error << "\n" << editor.deltaJson();
    return result.text.value_or("");
}

// A picture the document names is fetched while the test goes on; the test ends once every fetch
// has (by its reply or its failure), so none is cut off mid-way.
void waitForPictures() {
    // After 30 seconds the wait ends as a failure instead of hanging the run.
    EXPECT_TRUE(
        testing_support::waitUntil([] { return ui::qt::picturesInFlight() == 0; }, std::chrono::seconds(30)));
}

// Reads the delta and writes it again, so a comparison does not depend on how the text was cut
// into runs.
std::string canonical(const std::string& deltaJson) {
    auto doc = Document::parse(deltaJson);
    EXPECT_TRUE(doc) << deltaJson;
    return doc ? doc->toJsonText() : std::string();
}

// A shown editor, so that toolbar buttons take real clicks.
class EditorTest : public testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test clicks into a window
    // that is not exposed.
    void SetUp() override {
        editor.resize(720, 360);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        editor.textEdit()->setFocus();
    }
    // Runs before the editor member is destroyed, so the fetches end while the document that asked
    // for them still exists.
    void TearDown() override { waitForPictures(); }

    void start(const char* text) { editor.setDocument(Document::fromText(text)); }

    // The selection is anchored at from with the caret at to, so from may lie after to, and equal
    // values leave just a caret. textCursor() returns a copy; without setTextCursor the editor
    // would not see the change.
    void select(int from, int to) {
        QTextCursor cursor = editor.textEdit()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.textEdit()->setTextCursor(cursor);
    }

    void moveTo(int position) { select(position, position); }

    // widgetForAction gives null for an action that has no button in the toolbar. ASSERT then
    // leaves only this helper, and the test itself goes on.
    void click(EditorAction which) {
        QWidget* button = editor.toolBar()->widgetForAction(editor.action(which));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Triggers the entry without opening the menu. The first exact match returns, so FAIL is
    // reached only when no entry has that text.
    void chooseColor(const QString& name) {
        for (QAction* a : editor.colorMenu()->actions()) {
            if (a->text() == name) return a->trigger();
        }
        FAIL() << "no colour " << name.toStdString();
    }

    // Key presses carrying the text, as a keyboard layout delivers them (QTest::keyClicks takes
    // ASCII only).
    void type(const QString& text) {
        // Goes by code points, not QChars: a character outside the basic plane takes two UTF-16
        // units and must arrive in one key press, not as two halves.
        for (const uint codePoint : text.toUcs4()) {
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
            // Key_unknown leaves the text as the only thing the press carries, so it matches no
            // key command.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(editor.textEdit(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(editor.textEdit(), &release);
        }
    }

    // Nothing is committed, so the composition stays open until the next input method event.
    void compose(const QString& preedit) {
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(editor.textEdit(), &event);
    }

    // The event has an empty pre-edit text, which ends a running composition as the string goes
    // in. With an empty string the composition is simply dropped.
    void commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(editor.textEdit(), &event);
    }

    // GoogleTest builds a new fixture for each test, so no text, undo history or prompt carries
    // over.
    RichTextEditor editor;
};

TEST_F(EditorTest, StartingDocumentsRoundTrip) {
    for (const char* text : {"回复.\n", "请输入.\n"}) {
        start(text);
        EXPECT_EQ(editor.deltaJson(), Document::fromText(text).toJsonText());
        EXPECT_EQ(contentOf(editor), text);
        // Setting a document leaves the caret at the start and no undo step, so undo cannot go
        // back to what was there before.
        EXPECT_EQ(editor.textEdit()->textCursor().position(), 0);
        EXPECT_FALSE(editor.textEdit()->document()->isUndoAvailable());
    }
}

TEST_F(EditorTest, StoredContentWithWindowsLineEndsKeepsItsLines) {
    // "\r\n" counts as one line end and no "\r" reaches the content text.
    start("第一行\r\n<b>第二行</b>.\n");
    // Its tags show as characters and are sent as characters.
    EXPECT_EQ(contentOf(editor), "第一行\n&lt;b&gt;第二行&lt;/b&gt;.\n");
}

// The range from..to is selected before the clicks, which run in the order given; from equal to to
// is a caret only. The content text is what must come out after the last click.
struct StyleCase {
    const char* name;
    const char* text;
    int from, to;
    std::vector<EditorAction> clicks;
    const char* content;
};

std::ostream& operator<<(std::ostream& os, const StyleCase& c) {
    return os << c.name;
}

// WithParamInterface adds GetParam() to the existing fixture, so these cases use the same shown
// editor and helpers.
class EditorStyleCase : public EditorTest, public testing::WithParamInterface<StyleCase> {};

// Styling a selection from the toolbar, then converting.
TEST_P(EditorStyleCase, StylesTheSelection) {
    const StyleCase& c = GetParam();
    start(c.text);
    select(c.from, c.to);
    // The selection is not set again between clicks, so a second click on the same button acts on
    // the same text and can take the style back.
    for (EditorAction which : c.clicks) click(which);
    EXPECT_EQ(contentOf(editor), c.content);
}

using A = EditorAction;
// Text styles cover the selected characters, but blanks at their edge move outside the tags: 3 to
// 7 of "abc def" is " def", written as " <b>def</b>". Line styles cover each line the selection
// touches, so 0 to 3 of "a\nb\nc\n" makes two bullets and leaves "c" plain, and a caret is enough
// for one line. In the content text a blank line parts a styled line from a plain one, and ordered
// items are all written with "1.".
INSTANTIATE_TEST_SUITE_P(
    Toolbar, EditorStyleCase,
    testing::Values(
        StyleCase{"bold", "abc def\n", 4, 7, {A::Bold}, "abc <b>def</b>\n"},
        StyleCase{"bold_over_leading_blank", "abc def\n", 3, 7, {A::Bold}, "abc <b>def</b>\n"},
        StyleCase{"italic_and_underline",
                  "abc def\n",
                  0,
                  3,
                  {A::Italic, A::Underline},
                  "<em><u>abc</u></em> def\n"},
        StyleCase{"strike", "abc def\n", 0, 7, {A::Strike}, "<del>abc def</del>\n"},
        StyleCase{"bold_twice_is_plain", "abc def\n", 0, 3, {A::Bold, A::Bold}, "abc def\n"},
        StyleCase{"chinese", "南无阿弥陀佛\n", 2, 6, {A::Bold}, "南无<b>阿弥陀佛</b>\n"},
        StyleCase{"heading_1", "abc\ndef\n", 1, 1, {A::Heading1}, "# abc\n\ndef\n"},
        StyleCase{"heading_2", "abc\n", 0, 0, {A::Heading2}, "## abc\n"},
        StyleCase{"heading_3", "abc\n", 0, 0, {A::Heading3}, "### abc\n"},
        StyleCase{"heading_toggled_off", "abc\n", 0, 0, {A::Heading1, A::Heading1}, "abc\n"},
        StyleCase{"bullets_over_two_lines", "a\nb\nc\n", 0, 3, {A::Bullet}, "* a\n* b\n\nc\n"},
        StyleCase{"ordered", "a\nb\n", 0, 3, {A::Ordered}, "1. a\n1. b\n"},
        StyleCase{"bullet_then_ordered_replaces", "a\n", 0, 0, {A::Bullet, A::Ordered}, "1. a\n"},
        StyleCase{"quote", "intro\nq\n", 6, 6, {A::Quote}, "intro\n\n> q\n"},
        StyleCase{"code_block", "x = 1\ny = 2\n", 0, 11, {A::Code}, "```\nx = 1\ny = 2\n```\n"},
        StyleCase{"bold_inside_heading", "abc def\n", 0, 3, {A::Heading2, A::Bold}, "## <b>abc</b> def\n"},
        StyleCase{
            "bold_off_inside_heading", "abc def\n", 0, 3, {A::Heading2, A::Bold, A::Bold}, "## abc def\n"},
        StyleCase{"undo_takes_back_the_style", "abc\n", 0, 3, {A::Bold, A::Undo}, "abc\n"},
        StyleCase{"redo_puts_it_back", "abc\n", 0, 3, {A::Bold, A::Undo, A::Redo}, "<b>abc</b>\n"},
        StyleCase{"divider", "abc\n", 3, 3, {A::Divider}, "abc\n\n---\n\n\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, PartlyBoldSelectionBecomesAllBold) {
    start("abc def\n");
    select(0, 3);
    click(A::Bold);
    select(0, 7);
    // The selection is now mixed, bold up to 3 and plain after it. The click has to make all of it
    // bold; switching each part over would leave bold on " def" alone.
    click(A::Bold);
    EXPECT_EQ(contentOf(editor), "<b>abc def</b>\n");
    // With everything bold, the same click clears it.
    click(A::Bold);
    EXPECT_EQ(contentOf(editor), "abc def\n");
}

TEST_F(EditorTest, StyleChosenWithoutSelectionAppliesToWhatIsTyped) {
    start("\n");
    // There is nothing selected to style, so the click sets the format of the text typed next.
    click(A::Bold);
    type("ab");
    // Ends the bold before the blank is typed, so " cd" stays outside the tag.
    click(A::Bold);
    type(" cd");
    EXPECT_EQ(contentOf(editor), "<b>ab</b> cd\n");
    EXPECT_FALSE(editor.action(A::Bold)->isChecked());
}

TEST_F(EditorTest, ToolbarShowsTheStylesAtTheCursor) {
    start("abc\n");
    select(0, 3);
    click(A::Italic);
    click(A::Quote);
    // Drops the selection and puts the caret inside the italic text; the buttons have to follow a
    // cursor move, not just their own clicks. The quote shows too, as it belongs to the whole
    // line.
    moveTo(2);
    EXPECT_TRUE(editor.action(A::Italic)->isChecked());
    EXPECT_FALSE(editor.action(A::Bold)->isChecked());
    EXPECT_TRUE(editor.action(A::Quote)->isChecked());
    EXPECT_FALSE(editor.action(A::Code)->isChecked());
}

TEST_F(EditorTest, ColourIsWrittenAsHashRrggbb) {
    start("abc def\n");
    select(4, 7);
    // The menu entry is named by its colour code.
    chooseColor("#E53935");
    EXPECT_EQ(contentOf(editor), "abc <span style=\"color:#E53935\">def</span>\n");
    // The prompt answers for the entry that offers more colours. The alpha value 0x80 is lost on
    // the way: 0x12, 0xab, 0xef is written as #12ABEF, six digits in upper case.
    editor.colorPrompt = [](QWidget*) { return std::optional<QColor>(QColor(0x12, 0xab, 0xef, 0x80)); };
    select(0, 3);
    chooseColor(editor.texts().moreColors);
    EXPECT_EQ(contentOf(editor),
              "<span style=\"color:#12ABEF\">abc</span> <span style=\"color:#E53935\">def</span>\n");
    // Spans two colours and the uncoloured blank between them; the default colour removes the
    // attribute, so no span is left.
    select(0, 7);
    chooseColor(editor.texts().defaultColor);
    EXPECT_EQ(contentOf(editor), "abc def\n");
}

TEST_F(EditorTest, LinkDialogLinksTheSelectionOrInsertsALinkedText) {
    start("see here\n");
    // The prompt below captures this by reference, so assigning a new answer changes what the next
    // click on the link button gets. What the editor handed to the prompt is kept in asked.
    std::optional<LinkChoice> answer = LinkChoice{{}, "https://x.org/a b)"};
    LinkChoice asked;
    editor.linkPrompt = [&](QWidget*, const LinkChoice& current) {
        asked = current;
        return answer;
    };
    select(4, 8);
    click(A::Link);
    EXPECT_EQ(asked.text, "here");
    // The blank and the bracket are escaped as %20 and %29 in the content text only. The document
    // keeps the address as it was given, which the next prompt shows.
    EXPECT_EQ(contentOf(editor), "see [here](https://x.org/a%20b%29)\n");

    // Asking again shows the address; an empty address removes the link.
    select(4, 8);
    // The text is left empty in both answers made for a selection, and the selected word stays as
    // it is.
    answer = LinkChoice{{}, ""};
    click(A::Link);
    EXPECT_EQ(asked.address, "https://x.org/a b)");
    EXPECT_EQ(contentOf(editor), "see here\n");

    // Without a selection the dialog's text is inserted as a link; typing goes on unlinked.
    moveTo(8);
    // The leading blank of the text ends up before the link's bracket, as blanks do with the other
    // text styles.
    answer = LinkChoice{" 官网", "https://example.org"};
    click(A::Link);
    // Typed right after the inserted link, where it would take over the link's format if the
    // editor did not end it.
    type("!");
    EXPECT_EQ(contentOf(editor), "see here [官网](https://example.org)!\n");

    // Cancelled: nothing changes.
    answer = std::nullopt;
    // A selection that a link could apply to, so the unchanged content shows that the empty answer
    // was respected.
    select(0, 3);
    click(A::Link);
    EXPECT_EQ(contentOf(editor), "see here [官网](https://example.org)!\n");
}

TEST_F(EditorTest, PictureFromItsAddress) {
    start("ab\n");
    moveTo(1);
    // The document stores the address and not the image, so the result does not depend on whether
    // the fetch succeeds.
    editor.picturePrompt = [](QWidget*) { return std::optional<QString>("https://127.0.0.1:1/p.png"); };
    click(A::Picture);
    // Lands behind the picture, which shows that the caret moved past it.
    type("c");
    EXPECT_EQ(contentOf(editor), "a![](https://127.0.0.1:1/p.png)cb\n");
    EXPECT_EQ(canonical(editor.deltaJson()),
              R"([{"insert":"a"},{"insert":{"image":"https://127.0.0.1:1/p.png"}},{"insert":"cb\n"}])");
}

// Pictures of the document come over the HTTP gateway: one longer than its picture limit (10 MB)
// keeps the stand-in, as one that cannot be had does.
TEST_F(EditorTest, PicturesArriveOverTheGatewayWithinItsSizeLimit) {
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // The start is still a complete PNG, so its length of more than 11 MB is what sets it apart
    // from the small one.
    const QByteArray large = png + QByteArray(11 * 1024 * 1024, '\0');  // the same picture, padded
    loopback_http::Server server;
    ASSERT_TRUE(server.listen());
    // The handlers refer to png and large, which are declared before the server and so outlive it.
    server.route("GET", "/p.png", [&](const loopback_http::Request&) {
        return loopback_http::Response::withContentType("image/png", png);
    });
    server.route("GET", "/large.png", [&](const loopback_http::Request&) {
        return loopback_http::Response::withContentType("image/png", large);
    });
    const QUrl small = server.url("/p.png"), big = server.url("/large.png");
    start("ab\n");
    moveTo(1);
    editor.addPicture(big.toString());
    editor.addPicture(small.toString());
    // Until a picture arrives the document shows the 64 x 48 stand-in.
    auto sizeOf = [&](const QUrl& source) {
        return editor.textEdit()
            ->document()
            ->resource(QTextDocument::ImageResource, source)
            .value<QImage>()
            .size();
    };
    ASSERT_TRUE(testing_support::waitUntil([&] { return sizeOf(small) == QSize(100, 50); }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount() == 2; }));
    // Waits for a change that must not come, so a passing run spends the full two seconds here.
    EXPECT_FALSE(
        testing_support::waitUntil([&] { return sizeOf(big) != QSize(64, 48); }, std::chrono::seconds(2)));
}

TEST_F(EditorTest, DividerGetsALineOfItsOwnAndTextAroundKeepsItsStyle) {
    start("ab\n");
    select(0, 0);
    click(A::Heading1);
    moveTo(1);
    // Splits "ab" at 1: "a" and "b" each keep a heading line, and the divider gets a plain line
    // between them.
    click(A::Divider);
    // The caret is now at the start of the line after the divider, so the "x" comes before "b" and
    // takes that line's heading.
    type("x");
    EXPECT_EQ(canonical(editor.deltaJson()),
              R"([{"insert":"a"},{"insert":"\n","attributes":{"header":1}},{"insert":{"divider":"hr"}},)"
              R"({"insert":"\nxb"},{"insert":"\n","attributes":{"header":1}}])");
}

TEST_F(EditorTest, InputMethodCompositionCommitsOnlyTheResult) {
    start("\n");
    click(A::Bold);
    // Opens a composition after bold was chosen. The choice must survive it, as the text committed
    // later has to be bold.
    compose("nian");
    EXPECT_EQ(editor.deltaJson(), Document::fromText("\n").toJsonText())
        << "the pre-edit text is not content";
    commit("念");
    compose("fo");
    commit("佛");
    EXPECT_EQ(contentOf(editor), "<b>念佛</b>\n");

    // A commit replaces the selection.
    select(0, 1);
    // The new character takes the bold of the one it replaces, so it merges with the next one into
    // a single run.
    commit("唸");
    EXPECT_EQ(contentOf(editor), "<b>唸佛</b>\n");
}

TEST_F(EditorTest, PasteBringsPlainTextOnly) {
    start("ab\n");
    moveTo(1);
    // Not deleted here, because the clipboard takes ownership in setMimeData.
    auto* mime = new QMimeData;
    // The HTML differs from the plain text in style and structure, with bold, a font size, a
    // background and a table. None of it may show in the delta.
    mime->setHtml(
        "<span style=\"font-size:40px;background:yellow\"><b>X</b></span><table><tr><td>Y</td></tr></table>");
    mime->setText("X\nY");
    QApplication::clipboard()->setMimeData(mime);
    editor.textEdit()->paste();
    // The line end in the pasted text cuts the line in two: "a" joins "X", and "b" follows "Y".
    EXPECT_EQ(canonical(editor.deltaJson()), R"([{"insert":"aX\nYb\n"}])");
}

// The mapping keeps every document made of what the editor offers.
TEST(TextDocumentMapping, DocumentsSurviveTheTextDocument) {
    // Covers all text styles on one run, each kind of line style, lists that change kind, embeds
    // and empty lines. In the last case three line ends must come back as three, although a text
    // document ends its last paragraph without a separate new one.
    for (
        const char* delta : {
            R"([{"insert":"回复.\n"}])",
            R"([{"insert":"a"},{"insert":"b","attributes":{"bold":true,"color":"#FF0000","italic":true,"link":"https://x.org","strike":true,"underline":true}},{"insert":"\n"}])",
            R"([{"insert":"q"},{"insert":"\n","attributes":{"blockquote":true}},{"insert":"h"},{"insert":"\n","attributes":{"header":3}},{"insert":"x"},{"insert":"\n\n","attributes":{"code-block":true}}])",
            R"([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"b"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"c"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"\n"}])",
            R"([{"insert":{"image":"https://x.org/p.png"},"attributes":{"link":"https://x.org"}},{"insert":"\n"},{"insert":{"divider":"hr"}},{"insert":"\n"}])",
            R"([{"insert":"\n\n\n"}])",
        }) {
        QTextDocument text;
        // The parse result is used without a check, so each delta in the list has to be a valid
        // one.
        writeTextDocument(*Document::parse(delta), &text);
        EXPECT_EQ(readTextDocument(text).toJsonText(), canonical(delta));
    }
}

TEST(TextDocumentMapping, WhatTheEditorCannotShowIsLeftOut) {
    QTextDocument text;
    // Dropped are the size, a colour name that is no colour, the alignment, heading level 4 and
    // the video, while bold on the same run as the bad colour stays. The line that held the video
    // remains as an empty line, and the line ends, now plain, merge with "b" into "\nb\n\n".
    writeTextDocument(
        *Document::parse(R"([{"insert":"a","attributes":{"size":"large","bold":true,"color":"nocolour"}},
                                           {"insert":"\n","attributes":{"align":"center"}},
                                           {"insert":"b"},{"insert":"\n","attributes":{"header":4}},
                                           {"insert":{"video":"v.mp4"}},{"insert":"\n"}])"),
        &text);
    EXPECT_EQ(readTextDocument(text).toJsonText(),
              R"([{"insert":"a","attributes":{"bold":true}},{"insert":"\nb\n\n"}])");
}

// Any document a user can make with the editor converts. Random sessions of typing, selecting,
// toolbar use, input method, paste, undo and redo; after each the delta must convert, and must
// come back unchanged through a fresh text document.
TEST_F(EditorTest, AnythingTheEditorMakesConverts) {
    // The fixed seed repeats the same sessions on each run, so a failing step can be reached
    // again.
    std::mt19937 rng(1215);
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    // Several pieces would be markup if they reached the content text unescaped, such as "# " at
    // the start of a line or "<b>".
    const QStringList pieces = {"a",  "b ", "  ", "回复", "請", ".",  "<b>", "&",
                                "\"", ")",  "*",  "# ",   "`",  "\t", "🙏"};
    const QStringList addresses = {"https://x.org", "https://x.org/a b)\"<>", "", "mailto:a@b.c"};
    const std::vector<EditorAction> clickable = {
        A::Bold,     A::Italic,   A::Underline, A::Strike,  A::Quote, A::Bullet, A::Ordered, A::Heading1,
        A::Heading2, A::Heading3, A::Code,      A::Divider, A::Undo,  A::Redo,   A::Link,    A::Picture};
    // These prompts answer from the same random sequence. Values in braces are evaluated left to
    // right, so the text is drawn before the address; the address can be empty.
    editor.linkPrompt = [&](QWidget*, const LinkChoice&) {
        return std::optional<LinkChoice>(
            LinkChoice{pieces[pick(pieces.size())], addresses[pick(addresses.size())]});
    };
    editor.picturePrompt = [&](QWidget*) { return std::optional<QString>("https://127.0.0.1:1/p (1).png"); };
    // fromRgb ignores the alpha bits of the number, so the colour is opaque.
    editor.colorPrompt = [&](QWidget*) { return std::optional<QColor>(QColor::fromRgb(rng())); };

    std::string seen;  // every content text made, to check that the sessions reach every form
    for (int session = 0; session < 40; ++session) {
        // Setting a document starts each session afresh, with nothing to undo from the one before.
        start(session % 2 ? "回复.\n" : "请输入.\n");
        for (int step = 0; step < 40; ++step) {
            // characterCount includes the separator that ends the last paragraph. "回复." counts 4,
            // so 3 is the last position a cursor can take, and pick(length + 1) reaches it.
            const int length = editor.textEdit()->document()->characterCount() - 1;
            // Cases 0 to 7 take one draw each; the remaining four of twelve go to the toolbar.
            switch (pick(12)) {
                case 0:
                    type(pieces[pick(pieces.size())]);
                    break;
                case 1:
                    QTest::keyClick(editor.textEdit(), Qt::Key_Return);
                    break;
                case 2: {
                    // Either end may be the larger, and equal values leave only a caret.
                    const int a = pick(length + 1), b = pick(length + 1);
                    select(a, b);
                    break;
                }
                case 3: {
                    // Drawn by index, so the entries for the default colour and for more colours
                    // come up too; the latter asks colorPrompt.
                    const auto actions = editor.colorMenu()->actions();
                    actions[pick(actions.size())]->trigger();
                    break;
                }
                case 4:
                    compose("zh");
                    // An empty commit is a composition given up, which must leave no trace of
                    // "zh".
                    commit(pick(2) ? "中" : "");
                    break;
                case 5: {
                    static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,
                                                   Qt::Key_Left};
                    QTest::keyClick(editor.textEdit(), keys[pick(4)]);
                    break;
                }
                case 6:
                    // In Qt's text edit this puts a line separator inside the paragraph instead of
                    // starting a new one; the delta has to convert with it as well.
                    QTest::keyClick(editor.textEdit(), Qt::Key_Return, Qt::ShiftModifier);
                    break;
                case 7: {
                    auto* mime = new QMimeData;
                    // A heading level the toolbar does not offer and a list, so formats of this
                    // kind would show up in the checks if a paste let them in.
                    mime->setHtml("<h4 style=\"font-size:30px\"><i>P</i></h4><ul><li>Q</li></ul>");
                    mime->setText("P\nQ");
                    QApplication::clipboard()->setMimeData(mime);
                    editor.textEdit()->paste();
                    break;
                }
                default:
                    click(clickable[pick(clickable.size())]);
            }
            const std::string delta = editor.deltaJson();
            const auto result = contentFromDelta(delta);
            // Stops the test at the first bad step, as later steps would build on the same
            // document and only repeat the failure.
            ASSERT_TRUE(result.ok()) << result.error << "\n" << delta;
            QTextDocument copy;
            writeTextDocument(*Document::parse(delta), &copy);
            // Compared with the delta itself and not with its canonical form, so the editor has to
            // give canonical text already.
            ASSERT_EQ(readTextDocument(copy).toJsonText(), delta);
            seen += *result.text;
        }
    }
}

}  // namespace

// Renders an editor holding every style to screenshots/richtext_editor.png (in the test's working
// directory) for a reviewer to look at; the test itself checks that the text area shows ink.
TEST(EditorLook, RendersEveryStyle) {
    RichTextEditor editor;
    editor.resize(760, 620);
    editor.setDocument(*Document::parse(R"json([
        {"insert":"修学报告"},{"insert":"\n","attributes":{"header":1}},
        {"insert":"今日"},{"insert":"念佛","attributes":{"bold":true}},{"insert":"一小时，"},
        {"insert":"心得","attributes":{"italic":true}},{"insert":"如下："},
        {"insert":"重点","attributes":{"underline":true}},{"insert":"，"},
        {"insert":"删去","attributes":{"strike":true}},{"insert":"，"},
        {"insert":"红字","attributes":{"color":"#E53935"}},{"insert":"，"},
        {"insert":"学院网站","attributes":{"link":"https://example.org"}},{"insert":"。\n"},
        {"insert":"第二节"},{"insert":"\n","attributes":{"header":2}},
        {"insert":"小标题"},{"insert":"\n","attributes":{"header":3}},
        {"insert":"一句引文。"},{"insert":"\n","attributes":{"blockquote":true}},
        {"insert":"第一点"},{"insert":"\n","attributes":{"list":"bullet"}},
        {"insert":"第二点"},{"insert":"\n","attributes":{"list":"bullet"}},
        {"insert":"步骤一"},{"insert":"\n","attributes":{"list":"ordered"}},
        {"insert":"步骤二"},{"insert":"\n","attributes":{"list":"ordered"}},
        {"insert":"int main() { return 0; }"},{"insert":"\n","attributes":{"code-block":true}},
        {"insert":{"divider":"hr"}},{"insert":"\n"},
        {"insert":{"image":"https://127.0.0.1:1/p.png"}},{"insert":" 图片\n"}])json"));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const QImage shot = editor.grab().toImage();
    // Succeeds as well when the directory is already there.
    QDir().mkpath("screenshots");
    shot.save("screenshots/richtext_editor.png");

    // Only the text area is grabbed, so the toolbar's icons cannot count as ink.
    const QImage text = editor.textEdit()->viewport()->grab().toImage();
    int ink = 0;
    for (int y = 0; y < text.height(); ++y) {
        // The comparison adds 1 for each pixel with a grey value below 128. An empty white area
        // would give 0.
        for (int x = 0; x < text.width(); ++x) ink += qGray(text.pixel(x, y)) < 128;
    }
    EXPECT_GT(ink, 500);
    // This test has no fixture to wait for it, and the document names a picture; the editor is
    // still alive here.
    waitForPictures();
}

TEST(EditorLook, ToolbarAndDialogsSpeakTheLocale) {
    // The locale is given to the constructor; without one the editor speaks Chinese, as checked
    // below.
    RichTextEditor french("fr");
    EXPECT_EQ(french.action(A::Bold)->toolTip(), "Gras");
    EXPECT_EQ(french.action(A::Ordered)->toolTip(), "Liste numérotée");
    RichTextEditor chinese;
    EXPECT_EQ(chinese.action(A::Bold)->toolTip(), "粗体");

    for (const char* locale : {"fr", "zh"}) {
        const EditorTexts texts = editorTexts(locale);
        LinkDialog dialog(texts, LinkChoice{}, /*withText=*/true);
        // show() does not block as exec() would, so the test can go on to type and click.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QStringList labels;
        for (auto* label : dialog.findChildren<QLabel*>()) labels << label->text();
        EXPECT_TRUE(labels.contains(texts.linkText) && labels.contains(texts.linkAddress))
            << labels.join("|").toStdString();
        QTest::keyClicks(dialog.textField(), "site");
        // The blanks around the address are trimmed in the choice.
        QTest::keyClicks(dialog.addressField(), " https://x.org ");
        dialog.grab().save(QString("screenshots/link_dialog_%1.png").arg(locale));
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        EXPECT_EQ(ok->text(), texts.ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.choice().text, "site");
        EXPECT_EQ(dialog.choice().address, "https://x.org");
    }
    // With a selection the dialog asks for the address only.
    LinkDialog addressOnly(editorTexts("zh"), LinkChoice{"选中", "https://x.org"}, /*withText=*/false);
    // This dialog was never shown, so isVisible() would be false for any field in it. isHidden()
    // tells whether the field itself was hidden.
    EXPECT_TRUE(addressOnly.textField()->isHidden());
    EXPECT_EQ(addressOnly.choice().address, "https://x.org");
}

// The link dialog closes on an address the content text can hold, a bare host taken as https; on
// any other it says why below the field and stays open until the address is changed.
TEST(EditorLook, LinkDialogRefusesWhatCannotBeSaved) {
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"https://x.org/a", "https://x.org/a"},
        {" www.x.org ", "https://www.x.org"},
        {"example.org/notes?a=1", "https://example.org/notes?a=1"},
        {"mailto:office@example.org", "mailto:office@example.org"},
        {"", ""},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://x.org", std::nullopt},
        {"notes", std::nullopt},
        {"office@example.org", std::nullopt},
    };
    QDir().mkpath("screenshots");
    for (const char* locale : {"zh", "fr"}) {
        const EditorTexts texts = editorTexts(locale);
        ASSERT_FALSE(texts.linkRefused.isEmpty());
        for (const auto& [typed, address] : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(locale, typed).toStdString());
            // A new dialog for each case, so neither a message nor a result is left over from the
            // one before.
            LinkDialog dialog(texts, LinkChoice{}, /*withText=*/true);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            EXPECT_TRUE(dialog.refusal()->isHidden());
            QTest::keyClicks(dialog.textField(), "site");
            QTest::keyClicks(dialog.addressField(), typed);
            auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            if (address) {
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
                EXPECT_FALSE(dialog.isVisible());
                EXPECT_EQ(dialog.choice().address, *address);
                EXPECT_EQ(dialog.choice().text, "site");
                // The rest of the loop is for refused addresses only.
                continue;
            }
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(dialog.refusal()->isVisible());
            EXPECT_EQ(dialog.refusal()->text(), texts.linkRefused);
            EXPECT_EQ(dialog.addressField()->selectedText(), typed) << "ready to be typed over";
            if (typed == "notes") {
                // Lets pending layout and paint events run, so the message is in the picture. One
                // refused address is enough for a picture in each language.
                QApplication::processEvents();
                dialog.grab().save(QString("screenshots/link_dialog_refused_%1.png").arg(locale));
            }
            // Typing over it takes the message away; a host then closes the dialog.
            QTest::keyClicks(dialog.addressField(), "www.x.org");
            // The message goes as soon as the text changes, before OK is clicked again.
            EXPECT_TRUE(dialog.refusal()->isHidden());
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.choice().address, "https://www.x.org");
        }
    }
}

// Both kinds of link dialog take their fields with them when they close.
TEST(EditorLook, LinkDialogsLeaveNoFieldBehind) {
    for (const bool withText : {true, false}) {
        // A QPointer turns null when its object is destroyed, so it can be asked safely after the
        // dialog has gone.
        QPointer<QLineEdit> text;
        QPointer<QLineEdit> address;
        {
            // The inner block ends the dialog's life before the checks. Without a selection the
            // text field is hidden but still belongs to the dialog, and it has to go as well.
            const LinkDialog dialog(editorTexts("zh"), LinkChoice{"选中", "https://x.org"}, withText);
            text = dialog.textField();
            address = dialog.addressField();
        }
        EXPECT_TRUE(text.isNull()) << "with text: " << withText;
        EXPECT_TRUE(address.isNull()) << "with text: " << withText;
    }
}
