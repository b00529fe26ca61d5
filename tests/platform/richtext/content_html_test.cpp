// The content text shown back as HTML: the editors' links, pictures and line ends read, HTML from
// other writers left as it is, addresses kept inside their attributes. What a student sees of it
// on screen is in content_shown_test.cpp.

#include "platform/richtext/content_html.h"
#include "platform/richtext/content_text.h"

#include <gtest/gtest.h>
#include <string>

using platform::richtext::contentFromDelta;
using platform::richtext::contentHtml;

namespace {

// One reading of a content text. The cases show two treatments: where the only tags are the
// editors' own, line ends and bracketed links are turned into HTML, and where any other tag
// appears, both stay as they are. The exact form of a tag decides: <b> belongs to the editors,
// while <B> or <b class="x"> makes the whole text foreign, and a span counts as theirs with a
// color but not with a font size.
struct HtmlCase {
    // Appears in the output of a failed case, since the instantiations below give no name
    // generator and the tests are merely numbered.
    const char* name;
    // The text as stored, with real line ends. An ampersand sequence in it is already escaped, so
    // "1&lt;2" has to come out unchanged and not as "1&amp;lt;2".
    const char* content;
    // The whole expected output. In the editors' text a line end becomes <br> only between lines:
    // "a\r\nb\r\n" gives "a<br>b\n", where the last one stays a plain line end. Two changes reach
    // foreign HTML as well: del and strike become s, and a less-than sign that opens no tag
    // becomes &lt;.
    const char* html;
};

// The test library picks this up to print the parameter, and the name is enough to find the case
// in the lists below.
std::ostream& operator<<(std::ostream& os, const HtmlCase& c) {
    return os << c.name;
}

// The three lists below share this one suite, so a case can move between them without a change to
// the test.
class ContentHtmlCase : public testing::TestWithParam<HtmlCase> {};

TEST_P(ContentHtmlCase, Reads) {
    EXPECT_EQ(contentHtml(GetParam().content), GetParam().html);
}

// What the editors write: text whose only tags are the editors' character styles.
INSTANTIATE_TEST_SUITE_P(
    TheEditorsMarkup, ContentHtmlCase,
    testing::Values(
        HtmlCase{"one_line", "abc\n", "abc\n"},
        HtmlCase{"line_ends_break_lines", "读感应篇的体会\n每日反省\n改过\n",
                 "读感应篇的体会<br>每日反省<br>改过\n"},
        HtmlCase{"a_blank_line_between_blocks", "intro\n\n> q\n", "intro<br><br>&gt; q\n"},
        HtmlCase{"line_ends_before_and_after_the_text", "\n\na\nb\n\n", "\n\na<br>b\n\n"},
        HtmlCase{"windows_line_ends", "a\r\nb\r\n", "a<br>b\n"},
        HtmlCase{"line_ends_between_styled_words", "<b>a</b>\n<em>b</em>\n", "<b>a</b><br><em>b</em>\n"},
        HtmlCase{"every_style_the_editors_write",
                 "<u>u</u>\n<del>d</del>\n<span style=\"color:#e53935\">红</span>\n",
                 "<u>u</u><br><s>d</s><br><span style=\"color:#e53935\">红</span>\n"},
        HtmlCase{"a_less_than_sign_is_text", "a < b\nc", "a &lt; b<br>c"},
        HtmlCase{"what_the_conversion_escaped_stays_escaped", "1&lt;2 &amp;lt; &gt;\n", "1&lt;2 &amp;lt; &gt;\n"},
        HtmlCase{"a_tag_left_open_is_text", "a\nb<p class=\"x", "a<br>b&lt;p class=\"x"},
        HtmlCase{"a_link", "see [the guide](https://example.org/guide).\n",
                 "see <a href=\"https://example.org/guide\">the guide</a>.\n"},
        HtmlCase{"a_link_around_styles", "[<b>bold</b> words](http://x.org/a)",
                 "<a href=\"http://x.org/a\"><b>bold</b> words</a>"},
        HtmlCase{"a_mail_link", "[mail](mailto:office@example.org)",
                 "<a href=\"mailto:office@example.org\">mail</a>"},
        HtmlCase{"a_link_inside_styles", "<b>x [a](https://x.org)</b>[b](https://x.org)",
                 "<b>x <a href=\"https://x.org\">a</a></b><a href=\"https://x.org\">b</a>"},
        HtmlCase{"a_picture", "![](https://x.org/p.png)\n", "<img src=\"https://x.org/p.png\">\n"},
        HtmlCase{"an_embedded_picture", "a ![](data:image/png;base64,iVBORw0=) b",
                 "a <img src=\"data:image/png;base64,iVBORw0=\"> b"},
        HtmlCase{"a_linked_picture", "[![](https://x.org/p.png)](https://x.org)",
                 "<a href=\"https://x.org\"><img src=\"https://x.org/p.png\"></a>"},
        HtmlCase{"brackets_that_are_text", "[note] and [a](https://x.org) [b]",
                 "[note] and <a href=\"https://x.org\">a</a> [b]"},
        HtmlCase{"the_nearest_bracket_opens_the_link", "[a [b](https://x.org)",
                 "[a <a href=\"https://x.org\">b</a>"},
        HtmlCase{"no_link_without_an_opening_bracket", "a](https://x.org)", "a](https://x.org)"},
        HtmlCase{"no_link_across_a_line_end", "[a\nb](https://x.org)\n", "[a<br>b](https://x.org)\n"},
        HtmlCase{"no_link_without_an_address", "[a]() [b](", "[a]() [b]("},
        HtmlCase{"no_picture_with_words_inside", "![x](https://x.org/p.png)",
                 "!<a href=\"https://x.org/p.png\">x</a>"},
        HtmlCase{"empty", "", ""}));

// What may not become a link or a picture, and addresses that try to leave their attribute.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ContentHtmlCase,
    testing::Values(
        HtmlCase{"a_script_address_stays_text", "[x](javascript:alert(1))", "[x](javascript:alert(1))"},
        HtmlCase{"a_file_address_stays_text", "[x](file:///etc/passwd)", "[x](file:///etc/passwd)"},
        HtmlCase{"a_file_picture_stays_text", "![](file:///home/p.png)", "![](file:///home/p.png)"},
        HtmlCase{"a_script_picture_stays_text", "![](javascript:x)", "![](javascript:x)"},
        HtmlCase{"an_address_with_a_blank_stays_text", "[x](https://a b)", "[x](https://a b)"},
        HtmlCase{"quotes_stay_in_the_link", "[x](https://x.org/a?b=1&c=\"onclick=\")",
                 "<a href=\"https://x.org/a?b=1&amp;c=&quot;onclick=&quot;\">x</a>"},
        HtmlCase{"quotes_stay_in_the_picture", "![](https://x.org/p.png?\"><\"=)",
                 "<img src=\"https://x.org/p.png?&quot;&gt;&lt;&quot;=\">"},
        HtmlCase{"an_escaped_address_is_not_escaped_twice", "[x](https://x.org/?a=1&amp;b=&lt;2&gt;)",
                 "<a href=\"https://x.org/?a=1&amp;b=&lt;2&gt;\">x</a>"},
        HtmlCase{"a_tag_ends_an_address", "[x](https://x.org/<b>y</b>)", "[x](https://x.org/<b>y</b>)"},
        HtmlCase{"nothing_is_read_inside_a_tag", "<span style=\"color:[a](https://y.org)\">x</span>\ny",
                 "<span style=\"color:[a](https://y.org)\">x</span><br>y"}));

// HTML from other writers (the college's web editor, the teachers): left as it is, line ends,
// brackets and all, for the renderer to lay out as HTML.
INSTANTIATE_TEST_SUITE_P(
    OtherWritersHtml, ContentHtmlCase,
    testing::Values(
        HtmlCase{"paragraphs", "<p>我的理解是先从不妄语做起。</p><p>二</p>",
                 "<p>我的理解是先从不妄语做起。</p><p>二</p>"},
        HtmlCase{"a_line_end_inside_a_paragraph", "<p>甲\n乙</p>", "<p>甲\n乙</p>"},
        HtmlCase{"line_ends_that_lay_out_blocks", "<ol>\n  <li>a</li>\n  <li>b</li>\n</ol>\n<p>c</p>\n",
                 "<ol>\n  <li>a</li>\n  <li>b</li>\n</ol>\n<p>c</p>\n"},
        HtmlCase{"line_ends_beside_a_break", "a<br>\nb\n<br>c", "a<br>\nb\n<br>c"},
        HtmlCase{"a_rewritten_reply_after_a_paragraph", "<p>旧的</p>.\nmore\n", "<p>旧的</p>.\nmore\n"},
        HtmlCase{"brackets_beside_the_html", "<p>见 [讲义](https://x.org/a)\n</p>",
                 "<p>见 [讲义](https://x.org/a)\n</p>"},
        HtmlCase{"a_link_of_the_html", "<a href=\"https://x.org\">[a](https://y.org)</a>\nb",
                 "<a href=\"https://x.org\">[a](https://y.org)</a>\nb"},
        HtmlCase{"a_picture_of_the_html", "<img src=\"https://x.org/p.png\">\n![](https://x.org/q.png)",
                 "<img src=\"https://x.org/p.png\">\n![](https://x.org/q.png)"},
        HtmlCase{"preformatted_lines", "<pre>a\nb [x](https://x.org)</pre>",
                 "<pre>a\nb [x](https://x.org)</pre>"},
        HtmlCase{"a_comment", "<!-- [a](https://y.org)\n -->x\ny", "<!-- [a](https://y.org)\n -->x\ny"},
        HtmlCase{"a_style_sheet", "<style>p{}\n[a](https://y.org)</STYLE>x\ny",
                 "<style>p{}\n[a](https://y.org)</STYLE>x\ny"},
        HtmlCase{"a_style_tag_with_attributes", "<b class=\"x\">a\nb</b>", "<b class=\"x\">a\nb</b>"},
        HtmlCase{"a_style_tag_in_capitals", "<B>a\nb</B>", "<B>a\nb</B>"},
        HtmlCase{"struck_words", "<p><del datetime=\"2024\">a</del> <STRIKE>b</STRIKE> <s>c</s></p>",
                 "<p><s datetime=\"2024\">a</s> <s>b</s> <s>c</s></p>"},
        HtmlCase{"a_less_than_sign_that_opens_nothing", "<p>1<2 且 3>2, a < b</p>",
                 "<p>1&lt;2 且 3>2, a &lt; b</p>"},
        HtmlCase{"a_document_type", "<!DOCTYPE html>\na\nb", "<!DOCTYPE html>\na\nb"},
        HtmlCase{"a_span_of_another_style", "<span style=\"font-size:20px\">a\nb</span>",
                 "<span style=\"font-size:20px\">a\nb</span>"}));

// A document the editor made, converted for the service and read back: its link (an address
// with blanks and a bracket, which the conversion escapes), its picture and its lines.
TEST(ContentHtml, ReadsWhatTheConversionWrites) {
    // The raw string needs its own delimiter, because the link address ends in a bracket followed
    // by a quote, which would close a plain raw string in the middle of the JSON.
    const auto content = contentFromDelta(R"json([
        {"insert":"第一行 "},{"insert":"学院","attributes":{"link":"https://x.org/a b)","bold":true}},
        {"insert":"\n第二行\n"},{"insert":{"image":"https://x.org/p.png"}},{"insert":"\n"}])json");
    // The test has to stop here on a failure, as the text is dereferenced in the lines that
    // follow.
    ASSERT_TRUE(content.ok()) << content.error;
    // The blank in the address becomes %20 and the bracket %29, since a bare closing bracket is
    // what ends an address in this notation. The bold style goes inside the link's square
    // brackets, and the picture becomes a link form with nothing between its brackets.
    EXPECT_EQ(*content.text,
              "第一行 [<b>学院</b>](https://x.org/a%20b%29)\n第二行\n![](https://x.org/p.png)\n");
    // Reading back does not undo the percent escapes: the address goes into href just as the
    // conversion wrote it. Of the three line ends the first two separate content and become <br>,
    // while the one after the picture closes the text and stays.
    EXPECT_EQ(contentHtml(*content.text),
              "第一行 <a href=\"https://x.org/a%20b%29\"><b>学院</b></a><br>第二行<br>"
              "<img src=\"https://x.org/p.png\">\n");
}

}  // namespace
