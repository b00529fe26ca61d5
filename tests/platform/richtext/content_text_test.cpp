/*
 * Passes lists of JSON insert operations to contentFromDelta and compares the stored text byte for
 * byte, or expects the conversion to fail with a message. Two parameterized bodies do this: one
 * takes rows with the whole expected text, the other puts a single address or colour into a small
 * valid delta and asks whether it is accepted. The last two tests go the other way, through
 * typedText, and check that escaped text comes back as typed and that a second conversion stores
 * the same text. The tests share no state, so their order does not matter.
 */
#include "platform/richtext/content_text.h"
#include "platform/richtext/delta.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using platform::richtext::contentFromDelta;
using platform::richtext::typedText;

namespace {

// One conversion. A line's style sits on the insert that holds its line end, not on its words: "q"
// followed by a "\n" with blockquote gives "> q\n", while a header set on the text "a\n" itself is
// a failure. Rows for new line styles need the words and the line end as two inserts.
struct Case {
    // Becomes the last part of the test's name through the lambda that closes each table.
    // GoogleTest accepts only letters, digits and underscores there, and a name may occur once
    // within a table. Different tables may reuse one, since the table's own prefix tells them
    // apart.
    const char* name;
    const char* delta;
    // An ordinary literal, where \n is already a real line end. The final line end is part of the
    // expected text even when the delta has none: "abc" gives "abc\n" and an empty list gives
    // "\n". An empty string here would not mean failure, but a conversion that succeeds and writes
    // nothing.
    const char* content;  // nullptr: the conversion must fail
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be reported as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// Adds nothing to the base class but a suite name and the parameter type. The tables Blocks,
// Styles, LinksAndEmbeds, Chinese and Failures all instantiate it, so a change to the body below
// affects every one of them.
class ContentTextCase : public testing::TestWithParam<Case> {};

// A block example is code_block_after_text. The "\n" with code-block ends only the line "x",
// because "a" was already ended by the line end inside "a\nx". So "a" is plain, "x" is fenced, "b"
// is plain again, and one blank line stands between neighbouring blocks:
// "a\n\n```\nx\n```\n\nb\n". Lines of the same block, such as two bullets, get no blank line
// between them.
TEST_P(ContentTextCase, Converts) {
    const Case& c = GetParam();
    // The result holds an optional text and an error string. The text may be dereferenced only
    // once ok() is known to be true; elsewhere it is read through value_or.
    const auto result = contentFromDelta(c.delta);
    // This test has to come before the comparison with c.content, since comparing a std::string
    // with a null character pointer is undefined behaviour.
    if (c.content == nullptr) {
        // PrintToString quotes the text and escapes its line ends, so an unexpected success shows
        // on one line exactly what was written.
        EXPECT_FALSE(result.ok()) << "gave " << testing::PrintToString(result.text.value_or(""));
        // A refusal must also say why: a failed result with an empty message does not pass.
        EXPECT_FALSE(result.error.empty());
    } else {
        // ASSERT rather than EXPECT, because the next line dereferences the text, which is
        // undefined on an empty optional. The error is printed as the reason.
        ASSERT_TRUE(result.ok()) << result.error;
        // The order and place of tags count as much as the words. In
        // outer_style_ends_and_inner_reopens, bold ends after "ab" while italic goes on. Italic
        // was opened inside bold, so it has to close first and open again for "cd", giving
        // <b><em>ab</em></b><em>cd</em>. Blanks at the edge of a styled run stay outside its tags,
        // so a bold "abc " followed by "def" gives <b>abc</b> def. The full-width blank in the
        // Chinese table is not treated that way and stays inside.
        EXPECT_EQ(*result.text, c.content);
    }
}

// Lines and blocks.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ContentTextCase,
    testing::Values(
        Case{"one_plain_line", R"json([{"insert":"abc\n"}])json", "abc\n"},
        Case{"plain_lines_joined", R"json([{"insert":"abc\ndef\n"}])json", "abc\ndef\n"},
        Case{"empty_lines_kept_inside_plain_block", R"json([{"insert":"a\n\nb\n"}])json", "a\n\nb\n"},
        Case{"empty_document", R"json([{"insert":"\n"}])json", "\n"},
        Case{"no_operations_is_one_empty_line", R"json([])json", "\n"},
        Case{"only_an_empty_text_is_one_empty_line", R"json([{"insert":""}])json", "\n"},
        Case{"a_last_line_of_a_left_out_embed_is_a_line",
             R"json([{"insert":"a\n"},{"insert":{"formula":"x"}}])json", "a\n\n"},
        Case{"text_after_last_line_end_is_a_line", R"json([{"insert":"abc"}])json", "abc\n"},
        Case{"quote", R"json([{"insert":"q"},{"insert":"\n","attributes":{"blockquote":true}}])json",
             "> q\n"},
        Case{"bullet", R"json([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}}])json", "* a\n"},
        Case{"ordered_same_prefix_on_every_line",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"list":"ordered"}},
                     {"insert":"b"},{"insert":"\n","attributes":{"list":"ordered"}}])json",
             "1. a\n1. b\n"},
        Case{"heading_1", R"json([{"insert":"t"},{"insert":"\n","attributes":{"header":1}}])json", "# t\n"},
        Case{"heading_2", R"json([{"insert":"t"},{"insert":"\n","attributes":{"header":2}}])json", "## t\n"},
        Case{"heading_3", R"json([{"insert":"t"},{"insert":"\n","attributes":{"header":3}}])json", "### t\n"},
        Case{"no_blank_line_inside_a_block",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}},
                     {"insert":"b"},{"insert":"\n","attributes":{"list":"bullet"}}])json",
             "* a\n* b\n"},
        Case{
            "blank_line_before_a_styled_block",
            R"json([{"insert":"intro\n"},{"insert":"q"},{"insert":"\n","attributes":{"blockquote":true}}])json",
            "intro\n\n> q\n"},
        Case{
            "blank_line_before_a_plain_block",
            R"json([{"insert":"q"},{"insert":"\n","attributes":{"blockquote":true}},{"insert":"after\n"}])json",
            "> q\n\nafter\n"},
        Case{"headings_of_two_levels_are_two_blocks",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"header":1}},
                     {"insert":"b"},{"insert":"\n","attributes":{"header":2}}])json",
             "# a\n\n## b\n"},
        Case{"bullet_then_ordered_are_two_blocks",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}},
                     {"insert":"b"},{"insert":"\n","attributes":{"list":"ordered"}}])json",
             "* a\n\n1. b\n"},
        Case{"empty_first_line_counts_as_output",
             R"json([{"insert":"\n"},{"insert":"q"},{"insert":"\n","attributes":{"blockquote":true}}])json",
             "\n\n> q\n"},
        Case{"code_block_fenced",
             R"json([{"insert":"int x;"},{"insert":"\n","attributes":{"code-block":true}},
                     {"insert":"return x;"},{"insert":"\n","attributes":{"code-block":true}}])json",
             "```\nint x;\nreturn x;\n```\n"},
        Case{
            "code_block_after_text",
            R"json([{"insert":"a\nx"},{"insert":"\n","attributes":{"code-block":true}},{"insert":"b\n"}])json",
            "a\n\n```\nx\n```\n\nb\n"},
        Case{"several_line_attributes_mean_no_style",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"header":1,"blockquote":true}}])json",
             "a\n"},
        Case{"character_attributes_on_a_line_end_style_nothing",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"bold":true,"size":"large"}}])json", "a\n"},
        Case{"false_and_null_line_attributes_are_unset",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"blockquote":false,"header":null}}])json",
             "a\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Character styles.
INSTANTIATE_TEST_SUITE_P(
    Styles, ContentTextCase,
    testing::Values(
        Case{"bold", R"json([{"insert":"abc","attributes":{"bold":true}},{"insert":"\n"}])json",
             "<b>abc</b>\n"},
        Case{"italic", R"json([{"insert":"abc","attributes":{"italic":true}},{"insert":"\n"}])json",
             "<em>abc</em>\n"},
        Case{"underline", R"json([{"insert":"abc","attributes":{"underline":true}},{"insert":"\n"}])json",
             "<u>abc</u>\n"},
        Case{"strike", R"json([{"insert":"abc","attributes":{"strike":true}},{"insert":"\n"}])json",
             "<del>abc</del>\n"},
        Case{"colour", R"json([{"insert":"red","attributes":{"color":"#FF0000"}},{"insert":"\n"}])json",
             "<span style=\"color:#FF0000\">red</span>\n"},
        Case{"tags_inside_leading_and_trailing_blanks",
             R"json([{"insert":"  abc  ","attributes":{"bold":true}},{"insert":"\n"}])json",
             "  <b>abc</b>  \n"},
        Case{"closing_tag_before_blanks_already_written",
             R"json([{"insert":"abc ","attributes":{"bold":true}},{"insert":"def\n"}])json",
             "<b>abc</b> def\n"},
        Case{"blanks_alone_get_no_tags",
             R"json([{"insert":"a"},{"insert":"   ","attributes":{"underline":true}},{"insert":"b\n"}])json",
             "a   b\n"},
        Case{"opening_waits_for_text_of_next_run",
             R"json([{"insert":"  ","attributes":{"bold":true}},{"insert":"ab","attributes":{"bold":true}},
                     {"insert":"\n"}])json",
             "  <b>ab</b>\n"},
        Case{"several_styles_open_in_fixed_order",
             R"json([{"insert":"t","attributes":{"strike":true,"underline":true,"italic":true,"bold":true,
                                                  "color":"#FF0000","link":"https://x.org"}},
                     {"insert":"\n"}])json",
             "[<span style=\"color:#FF0000\"><b><em><u><del>t</del></u></em></b></span>](https://x.org)\n"},
        Case{
            "style_going_on_stays_open",
            R"json([{"insert":"ab","attributes":{"bold":true}},{"insert":"cd","attributes":{"bold":true,"italic":true}},
                     {"insert":"\n"}])json",
            "<b>ab<em>cd</em></b>\n"},
        Case{
            "inner_style_ends",
            R"json([{"insert":"ab","attributes":{"bold":true,"italic":true}},{"insert":"cd","attributes":{"bold":true}},
                     {"insert":"\n"}])json",
            "<b><em>ab</em>cd</b>\n"},
        Case{
            "outer_style_ends_and_inner_reopens",
            R"json([{"insert":"ab","attributes":{"bold":true,"italic":true}},{"insert":"cd","attributes":{"italic":true}},
                     {"insert":"\n"}])json",
            "<b><em>ab</em></b><em>cd</em>\n"},
        Case{
            "colour_change_closes_and_opens",
            R"json([{"insert":"a","attributes":{"color":"#FF0000"}},{"insert":"b","attributes":{"color":"#0000FF"}},
                     {"insert":"\n"}])json",
            "<span style=\"color:#FF0000\">a</span><span style=\"color:#0000FF\">b</span>\n"},
        Case{"styles_closed_at_each_line_end",
             R"json([{"insert":"ab\ncd","attributes":{"bold":true}},{"insert":"\n"}])json",
             "<b>ab</b>\n<b>cd</b>\n"},
        Case{
            "styles_inside_a_prefixed_line",
            R"json([{"insert":"a","attributes":{"bold":true}},{"insert":"\n","attributes":{"list":"bullet"}}])json",
            "* <b>a</b>\n"},
        Case{
            "styles_inside_a_code_block",
            R"json([{"insert":"x","attributes":{"bold":true}},{"insert":"\n","attributes":{"code-block":true}}])json",
            "```\n<b>x</b>\n```\n"},
        Case{"false_and_null_styles_are_unset",
             R"json([{"insert":"a","attributes":{"bold":false,"color":null}},{"insert":"\n"}])json", "a\n"},
        // Typed markup stays text for every reader of HTML; the rest is written as typed.
        Case{"typed_markup_is_escaped", R"json([{"insert":"<b>&\"x\" *y* [z](w) 1<2 且 3>2\n"}])json",
             "&lt;b&gt;&amp;\"x\" *y* [z](w) 1&lt;2 且 3&gt;2\n"},
        Case{"typed_references_are_escaped_again", R"json([{"insert":"&lt; &amp;\n"}])json",
             "&amp;lt; &amp;amp;\n"},
        Case{"styled_text_is_escaped_inside_its_tags",
             R"json([{"insert":"a<b","attributes":{"bold":true,"strike":true}},{"insert":"\n"}])json",
             "<b><del>a&lt;b</del></b>\n"},
        Case{"escaped_inside_a_code_block",
             R"json([{"insert":"if (a<b && c>d)"},{"insert":"\n","attributes":{"code-block":true}}])json",
             "```\nif (a&lt;b &amp;&amp; c&gt;d)\n```\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Links, pictures, dividers.
INSTANTIATE_TEST_SUITE_P(
    LinksAndEmbeds, ContentTextCase,
    testing::Values(
        Case{
            "link",
            R"json([{"insert":"site","attributes":{"link":"https://example.org/a?b=1"}},{"insert":"\n"}])json",
            "[site](https://example.org/a?b=1)\n"},
        Case{"link_closes_before_trailing_blank",
             R"json([{"insert":"see ","attributes":{"link":"https://x.org"}},{"insert":"more\n"}])json",
             "[see](https://x.org) more\n"},
        Case{"link_address_cannot_leave_its_bracket",
             R"json([{"insert":"x","attributes":{"link":"https://x.org/a b)c\td"}},{"insert":"\n"}])json",
             "[x](https://x.org/a%20b%29c%09d)\n"},
        Case{"link_address_is_escaped_like_text",
             R"json([{"insert":"x","attributes":{"link":"https://x.org/?a=1&b=<2>"}},{"insert":"\n"}])json",
             "[x](https://x.org/?a=1&amp;b=&lt;2&gt;)\n"},
        Case{"link_keeps_across_styled_runs",
             R"json([{"insert":"ab","attributes":{"link":"https://x.org","bold":true}},
                     {"insert":"cd","attributes":{"link":"https://x.org"}},{"insert":"\n"}])json",
             "[<b>ab</b>cd](https://x.org)\n"},
        Case{"picture", R"json([{"insert":{"image":"https://x.org/p.png"}},{"insert":"\n"}])json",
             "![](https://x.org/p.png)\n"},
        Case{"picture_in_text",
             R"json([{"insert":"a"},{"insert":{"image":"https://x.org/p.png"}},{"insert":"b\n"}])json",
             "a![](https://x.org/p.png)b\n"},
        Case{"picture_source_cannot_leave_its_bracket",
             R"json([{"insert":{"image":"https://x.org/a b).png"}},{"insert":"\n"}])json",
             "![](https://x.org/a%20b%29.png)\n"},
        Case{"picture_source_is_escaped_like_text",
             R"json([{"insert":{"image":"https://x.org/p.png?a=1&b=2"}},{"insert":"\n"}])json",
             "![](https://x.org/p.png?a=1&amp;b=2)\n"},
        Case{"linked_picture",
             R"json([{"insert":{"image":"https://x.org/p.png"},"attributes":{"link":"https://x.org"}},
                    {"insert":"\n"}])json",
             "[![](https://x.org/p.png)](https://x.org)\n"},
        Case{"divider", R"json([{"insert":"a\n"},{"insert":{"divider":"hr"}},{"insert":"\nb\n"}])json",
             "a\n\n---\n\n\nb\n"},
        Case{
            "other_embeds_left_out",
            R"json([{"insert":"a"},{"insert":{"video":"v.mp4"},"attributes":{"width":"10"}},{"insert":"b\n"}])json",
            "ab\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Addresses and colours reach every reader of the text: only those that cannot run or fetch
// anything there are written.
struct ValueCase {
    // Used as the JSON key itself, so it must be spelled as in a delta. Only "image" changes the
    // shape of the insert; another word goes in as an attribute of a text.
    const char* attribute;  // "link", "image" or "color"
    // For an accepted row this must be a value the conversion writes unchanged, because the test
    // searches for it as it stands here. An address with an ampersand would be stored with &amp;
    // and not be found, and a blank or closing bracket in an address becomes %20 or %29. Such
    // addresses belong in the Case tables, where the stored form is spelled out.
    const char* value;
    // False means that the whole conversion fails, not that the text is stored without the link,
    // picture or colour.
    bool written;
};

// The quotes from PrintToString make an empty value and the leading blank of "
// javascript:alert(1)" visible in a report. The std::string is there because a plain character
// pointer would be printed with its memory address as well.
std::ostream& operator<<(std::ostream& os, const ValueCase& c) {
    return os << c.attribute << " " << testing::PrintToString(std::string(c.value));
}

// Separate from ContentTextCase because a GoogleTest fixture has one parameter type, and these
// rows are ValueCase.
class ContentValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ContentValue, IsWrittenOnlyWhenSafe) {
    const ValueCase& c = GetParam();
    // The attribute is wrapped in a std::string because == on two character pointers compares
    // addresses, not letters. nlohmann reads a braced list of pairs that start with a string as an
    // object, so the two shapes are {"insert":{"image":value}} and
    // {"insert":"t","attributes":{attribute:value}}.
    nlohmann::json insert = std::string(c.attribute) == "image"
                                ? nlohmann::json{{"insert", {{"image", c.value}}}}
                                : nlohmann::json{{"insert", "t"}, {"attributes", {{c.attribute, c.value}}}};
    // A second insert ends the line without a style, so only the tested value can decide the
    // outcome. Building the JSON and dumping it quotes the value properly: the colour row that
    // contains a double quote reaches the conversion intact, where pasting it into JSON text would
    // make a syntax error and a failure for the wrong reason.
    const auto result = contentFromDelta(nlohmann::json::array({insert, {{"insert", "\n"}}}).dump());
    // Prints the stored text if there was one, otherwise the reason for the refusal.
    EXPECT_EQ(result.ok(), c.written) << result.text.value_or(result.error);
    // The EXPECT above does not end the test, so this guards the dereference when the conversion
    // failed.
    if (result.ok()) {
        EXPECT_NE(result.text->find(c.value), std::string::npos) << *result.text;
    }
}

// No name function is given, so GoogleTest numbers these tests by position, and a row put in the
// middle renumbers those after it. Accepted rows stand near refused ones to mark the limits:
// "#F00", "#FF00", "#FF0000" and "#ff000080" pass, but five digits or a non-hexadecimal letter do
// not; a data address passes as a PNG picture but not as a link or as HTML; an address without a
// scheme is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentValue,
    testing::Values(
        ValueCase{"link", "http://x.org/a", true}, ValueCase{"link", "HTTPS://X.ORG/a?b=1", true},
        ValueCase{"link", "mailto:a@b.org", true}, ValueCase{"link", "javascript:alert(1)", false},
        ValueCase{"link", "JavaScript:alert(1)", false}, ValueCase{"link", " javascript:alert(1)", false},
        ValueCase{"link", "data:text/html,<script>alert(1)</script>", false},
        ValueCase{"link", "vbscript:msgbox(1)", false}, ValueCase{"link", "file:///etc/passwd", false},
        ValueCase{"link", "x.org/page", false}, ValueCase{"link", "//evil.example/x", false},
        ValueCase{"link", "", false}, ValueCase{"image", "https://x.org/p.png", true},
        ValueCase{"image", "http://x.org/p.png", true},
        ValueCase{"image", "data:image/png;base64,iVBORw0KGgo=", true},
        ValueCase{"image", "javascript:alert(1)", false}, ValueCase{"image", "p.png", false},
        ValueCase{"image", "file:///home/student/p.png", false},
        ValueCase{"image", "data:text/html;base64,PHNjcmlwdD4=", false}, ValueCase{"color", "#F00", true},
        ValueCase{"color", "#FF0000", true}, ValueCase{"color", "#ff000080", true},
        ValueCase{"color", "red", true}, ValueCase{"color", "rgb(255, 0, 0)", true},
        ValueCase{"color", "rgba(0,0,0,0.5)", true}, ValueCase{"color", "hsl(120, 50%, 50%)", true},
        ValueCase{"color", "red;background-image:url(https://evil.example/t)", false},
        ValueCase{"color", "red\"><script>&", false}, ValueCase{"color", "expression(alert(1))", false},
        ValueCase{"color", "rgb(1,2,3);x:y", false}, ValueCase{"color", "url(https://evil.example/t)", false},
        ValueCase{"color", "#GGG", false}, ValueCase{"color", "#FF00", true},
        ValueCase{"color", "#F0000", false}, ValueCase{"color", "", false}));

// Chinese passes byte for byte, whether written raw or escaped in the JSON.
INSTANTIATE_TEST_SUITE_P(
    Chinese, ContentTextCase,
    testing::Values(Case{"reply_start", R"json([{"insert":"回复.\n"}])json", "回复.\n"},
                    Case{"report_start", R"json([{"insert":"请输入.\n"}])json", "请输入.\n"},
                    Case{"escaped_in_json", R"json([{"insert":"\u56de\u590d\n"}])json", "回复\n"},
                    Case{"styled_with_full_width_blank",
                         R"json([{"insert":"　念佛","attributes":{"bold":true}},{"insert":"迴向"},
                                 {"insert":"\n","attributes":{"header":2}}])json",
                         "## <b>　念佛</b>迴向\n"},
                    Case{
                        "traditional_quote",
                        R"json([{"insert":"心得分享"},{"insert":"\n","attributes":{"blockquote":true}}])json",
                        "> 心得分享\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Everything the conversion has no form for fails instead of being dropped.
INSTANTIATE_TEST_SUITE_P(
    Failures, ContentTextCase,
    testing::Values(
        Case{"font_size", R"json([{"insert":"a","attributes":{"size":"large"}},{"insert":"\n"}])json",
             nullptr},
        Case{"background",
             R"json([{"insert":"a","attributes":{"background":"#FFFF00"}},{"insert":"\n"}])json", nullptr},
        Case{"line_attribute_on_text", R"json([{"insert":"a\n","attributes":{"header":1}}])json", nullptr},
        Case{"alignment", R"json([{"insert":"a"},{"insert":"\n","attributes":{"align":"center"}}])json",
             nullptr},
        Case{"heading_4", R"json([{"insert":"a"},{"insert":"\n","attributes":{"header":4}}])json", nullptr},
        // Levels beyond int range, which a narrowing read would take for 1.
        Case{"heading_beyond_int",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"header":4294967297}}])json", nullptr},
        Case{"heading_below_int",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"header":-4294967295}}])json", nullptr},
        Case{"heading_beyond_64_bits",
             R"json([{"insert":"a"},{"insert":"\n","attributes":{"header":18446744073709551617}}])json",
             nullptr},
        Case{"heading_as_real", R"json([{"insert":"a"},{"insert":"\n","attributes":{"header":1.0}}])json",
             nullptr},
        Case{"check_list", R"json([{"insert":"a"},{"insert":"\n","attributes":{"list":"checked"}}])json",
             nullptr},
        Case{"bold_not_a_flag", R"json([{"insert":"a","attributes":{"bold":"yes"}},{"insert":"\n"}])json",
             nullptr},
        Case{"colour_not_a_text",
             R"json([{"insert":"a","attributes":{"color":16711680}},{"insert":"\n"}])json", nullptr},
        Case{"picture_source_not_a_text", R"json([{"insert":{"image":1}},{"insert":"\n"}])json", nullptr},
        Case{"attributes_not_an_object", R"json([{"insert":"a\n","attributes":[1]}])json", nullptr},
        Case{"not_json", "回复.\n", nullptr}, Case{"truncated_json", R"json([{"insert":"a\n"})json", nullptr},
        Case{"object_not_list", R"json({"ops":[{"insert":"a\n"}]})json", nullptr},
        Case{"list_of_numbers", R"json([1,2])json", nullptr},
        Case{"retain_operation", R"json([{"retain":3}])json", nullptr},
        Case{"insert_of_a_number", R"json([{"insert":5}])json", nullptr}, Case{"empty_text", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// What the reply editor opens again is what was typed: sent unchanged, it stores the same text,
// and a '<' typed once is not escaped twice.
TEST(TypedText, ComesBackAsTyped) {
    // None of these samples ends in a line end, so each must come back with exactly one added; the
    // empty text becomes "\n". The loop variable is a std::string because "\n" is appended to it
    // below.
    for (const std::string typed : {"1<2 且 3>2", "a<b 与 c>d\n第二行", "A & B", "&lt; &amp;", "<b>x</b>", ""}) {
        // All samples run inside one test, so this names the one that failed.
        SCOPED_TRACE(typed);
        const auto reply = contentFromDelta(platform::richtext::Document::fromText(typed).toJsonText());
        // A failure here leaves the whole test, so the samples after it do not run.
        ASSERT_TRUE(reply.ok()) << reply.error;
        // find_first_of looks for either character, not for the pair. The check holds because the
        // samples carry no styles, whose tags would bring brackets of their own: "1<2 且 3>2" is
        // stored as "1&lt;2 且 3&gt;2\n".
        EXPECT_EQ(reply.text->find_first_of("<>"), std::string::npos) << *reply.text;
        // The sample "&lt; &amp;" guards the order of unescaping. It is stored as "&amp;lt;
        // &amp;amp;\n". If typedText turned &amp; back first and then looked for &lt; in the
        // outcome, the first word would end up as "<" instead of "&lt;".
        EXPECT_EQ(typedText(*reply.text), typed + "\n");
        // This round starts from a text that already ends in a line end, unlike the first one, and
        // must not gain another.
        const auto again = contentFromDelta(platform::richtext::Document::fromText(typedText(*reply.text)).toJsonText());
        // Compares the two optionals themselves. The first is known to hold a text, so a failed
        // second conversion is caught here without a check of its own.
        EXPECT_EQ(again.text, reply.text);
    }
}

// Content stored by other writers, or before typed text was escaped, keeps all but the three
// references: its tags and its other references show as the characters they are.
TEST(TypedText, LeavesEverythingElseAsStored) {
    // Only &lt; changes in this sample. &#60; stands for the same character but stays, and the
    // last &amp stays because it has no semicolon, so a general HTML decoder would not pass. No
    // line end is added after "1<2" either.
    EXPECT_EQ(typedText("<p>1 &lt; 2 &nbsp;&quot;&#60;&amp</p>\n<b>粗</b> 1<2"),
              "<p>1 < 2 &nbsp;&quot;&#60;&amp</p>\n<b>粗</b> 1<2");
}

}  // namespace
