// What a student sees of a post, a reply, a report or a response in the HTML view: what was typed
// in the reply or report editor, through the conversion that stores it and the reader that shows
// it, and what was stored as written (posts, other writers' HTML), through the reader. Read off the view's
// document as its text and the look of every styled run of it.

#include "platform/html/html_view.h"
#include "platform/richtext/content_html.h"
#include "platform/richtext/content_text.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::html::HtmlView;
using testing_support::waitUntil;

// A run of characters of one look other than the plain one: its words among "bold", "italic",
// "underline", "struck" and "link=<address>".
struct Styled {
    std::string text;
    std::string look;
    bool operator==(const Styled&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Styled& s) {
    return os << "{\"" << s.text << "\" " << s.look << "}";
}

std::string lookOf(const QTextCharFormat& f) {
    std::string look;
    const auto add = [&look](bool on, const std::string& word) {
        if (on) look += (look.empty() ? "" : " ") + word;
    };
    add(f.fontWeight() >= QFont::Bold, "bold");
    add(f.fontItalic(), "italic");
    add(f.fontUnderline(), "underline");
    add(f.fontStrikeOut(), "struck");
    add(f.isAnchor(), "link=" + f.anchorHref().toStdString());
    return look;
}

struct Shown {
    std::string text;
    std::vector<Styled> styled;
};

struct Case {
    const char* name;
    const char* written;  // a delta, a post's typed text, or stored content, by the table
    const char* text;     // what the student reads, line ends and all
    std::vector<Styled> styled;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

class Shows : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        view.resize(600, 400);
        view.show();
    }

    // The stored content as the HTML view shows it.
    Shown shown(const std::string& content) {
        view.setHtml(QString::fromStdString(platform::richtext::contentHtml(content)));
        EXPECT_TRUE(waitUntil([&] { return !view.isLoading(); }));
        Shown out;
        const QTextDocument& doc = *view.document();
        // A line end after the last line lays out a blank, which nobody sees.
        out.text = doc.toPlainText().toStdString();
        out.text.erase(out.text.find_last_not_of(' ') + 1);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const std::string look = lookOf(it.fragment().charFormat());
                if (look.empty()) continue;
                QString text = it.fragment().text();
                text.replace(QChar::LineSeparator, QLatin1Char('\n'));
                out.styled.push_back({text.toStdString(), look});
            }
        }
        return out;
    }

    void expectShown(const std::string& content) {
        SCOPED_TRACE("stored: " + content);
        const Shown s = shown(content);
        EXPECT_EQ(s.text, GetParam().text);
        EXPECT_EQ(s.styled, GetParam().styled);
    }

    HtmlView view;
};

// Written in the reply or report editor: the delta, converted as it is sent.
using TypedInTheEditor = Shows;

TEST_P(TypedInTheEditor, ShowsAsTyped) {
    const auto content = platform::richtext::contentFromDelta(GetParam().written);
    ASSERT_TRUE(content.ok()) << content.error;
    expectShown(*content.text);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TypedInTheEditor,
    testing::Values(
        Case{"a_less_than_sign", R"json([{"insert":"<\n"}])json", "<", {}},
        Case{"a_greater_than_sign", R"json([{"insert":">\n"}])json", ">", {}},
        Case{"ampersands_and_what_look_like_references",
             R"json([{"insert":"A & B, &amp; &lt; &#60; &nbsp;\n"}])json",
             "A & B, &amp; &lt; &#60; &nbsp;",
             {}},
        Case{"a_comparison", R"json([{"insert":"1<2 且 3>2\n"}])json", "1<2 且 3>2", {}},
        Case{"brackets_that_look_like_a_tag_keep_the_lines",
             R"json([{"insert":"a<b 与 c>d\n第二行\nx<y and y>z\n"}])json",
             "a<b 与 c>d\n第二行\nx<y and y>z",
             {}},
        Case{"the_editors_own_tags_typed",
             R"json([{"insert":"<b>粗</b> <del>删</del> <span style=\"color:red\">红</span>\n"}])json",
             "<b>粗</b> <del>删</del> <span style=\"color:red\">红</span>",
             {}},
        Case{"html_typed",
             R"json([{"insert":"<p>段</p><br><!-- 注 --> <a href=\"https://x.org\">x</a>\n"}])json",
             "<p>段</p><br><!-- 注 --> <a href=\"https://x.org\">x</a>",
             {}},
        Case{"strike_through",
             R"json([{"insert":"删去","attributes":{"strike":true}},{"insert":"的字\n"}])json",
             "删去的字",
             {{"删去", "struck"}}},
        Case{"styles_around_brackets",
             R"json([{"insert":"a<b","attributes":{"bold":true}},{"insert":" 与 "},
                     {"insert":"c>d","attributes":{"italic":true,"strike":true}},{"insert":"\n"}])json",
             "a<b 与 c>d",
             {{"a<b", "bold"}, {"c>d", "italic struck"}}},
        Case{
            "a_link_whose_address_holds_an_ampersand",
            R"json([{"insert":"讲记 & 注","attributes":{"link":"https://x.org/?a=1&b=2"}},{"insert":"\n"}])json",
            "讲记 & 注",
            {{"讲记 & 注", "underline link=https://x.org/?a=1&b=2"}}},
        Case{"a_quote_and_code",
             R"json([{"insert":"1<2"},{"insert":"\n","attributes":{"blockquote":true}},
                     {"insert":"if (a<b && c>d)"},{"insert":"\n","attributes":{"code-block":true}}])json",
             "> 1<2\n\n```\nif (a<b && c>d)\n```",
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stored as it was written: by other writers (the college's web editor, the teachers), by the
// post editor, which sends what was typed into its field, and by the reply editor before its
// typed text was escaped.
using StoredAlready = Shows;

TEST_P(StoredAlready, ShowsAsWritten) {
    expectShown(GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    OtherWriters, StoredAlready,
    testing::Values(Case{"paragraphs", "<p>一\n行</p>\n<p>二</p>", "一 行\n二", {}},
                    Case{"references", "<p>1 &lt; 2 &amp; 3 &gt; 2&nbsp;止</p>", "1 < 2 & 3 > 2 止", {}},
                    Case{"struck_words",
                         "<p><del>甲</del> <strike>乙</strike> <s>丙</s> <DEL class=\"x\">丁</DEL></p>",
                         "甲 乙 丙 丁",
                         {{"甲", "struck"}, {"乙", "struck"}, {"丙", "struck"}, {"丁", "struck"}}},
                    Case{"a_less_than_sign_that_opens_nothing", "<p>1<2 且 3>2</p>", "1<2 且 3>2", {}},
                    Case{"styles_of_their_own",
                         "<p><b class=\"k\">粗</b><strong>重</strong> <a href=\"https://x.org\">链</a></p>",
                         "粗重 链",
                         {{"粗重", "bold"}, {"链", "underline link=https://x.org"}}},
                    Case{"a_break_and_a_bracket_of_their_own",
                         "甲<br/>乙 [讲记](https://x.org)",
                         "甲\n乙 [讲记](https://x.org)",
                         {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A post's text as typed: its lines and its brackets, and the markup a student wrote on purpose.
INSTANTIATE_TEST_SUITE_P(
    Posts, StoredAlready,
    testing::Values(
        Case{"a_comparison", "1<2 且 3>2 & 4", "1<2 且 3>2 & 4", {}},
        Case{"brackets_that_look_like_a_tag_keep_the_lines",
             "a<b 与 c>d\n第二行\n读<金刚经>有感",
             "a<b 与 c>d\n第二行\n读<金刚经>有感",
             {}},
        Case{"the_editors_styles_written_by_hand",
             "<b>粗</b> 与 <del>删</del>\n二",
             "粗 与 删\n二",
             {{"粗", "bold"}, {"删", "struck"}}},
        Case{"html_written_by_hand",
             "<p>Read <b>this part</b> and <a href=\"https://example.org/notes\">the notes</a>.</p>",
             "Read this part and the notes.",
             {{"this part", "bold"}, {"the notes", "underline link=https://example.org/notes"}}},
        Case{"a_link",
             "见 [讲记](https://x.org/?a=1&b=2)",
             "见 讲记",
             {{"讲记", "underline link=https://x.org/?a=1&b=2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EarlierReplies, StoredAlready,
    testing::Values(Case{"a_comparison", "1<2 且 3>2\n", "1<2 且 3>2", {}},
                    Case{"brackets_that_look_like_a_tag_keep_the_lines",
                         "a<b 与 c>d\n第二行\nif a<b or c>d\n",
                         "a<b 与 c>d\n第二行\nif a<b or c>d",
                         {}},
                    Case{"a_title_in_brackets", "读<金刚经>有感\n", "读<金刚经>有感", {}},
                    Case{"the_editors_styles",
                         "<b>粗</b>\n<del>删</del> 1<2\n<span style=\"color:#e53935\">红</span>\n",
                         "粗\n删 1<2\n红",
                         {{"粗", "bold"}, {"删", "struck"}}},
                    Case{"a_bare_ampersand", "A & B &nbsp; AT&T\n", "A & B &nbsp; AT&T", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
