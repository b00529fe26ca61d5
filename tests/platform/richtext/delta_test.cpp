/*
 * Pins down how a delta, a JSON array of inserts, is read into a Document and written back in one
 * canonical form. Fixed cases cover merging, dropping and line ends, then refusals with their
 * reason, then the split into lines and runs. A seeded random test builds documents through
 * append, appendEmbed and endLine, and sends their JSON both to contentFromDelta and back through
 * Document::parse. The tests share no state and may run in any order.
 */
#include "platform/richtext/delta.h"
#include "platform/richtext/content_text.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform::richtext;

namespace {

Json parsed(const char* text) {
    return Json::parse(text);
}

// A failed parse is recorded with its reason and gives an empty string, so the caller's comparison
// still has a value. EXPECT is used because ASSERT cannot return from a function that gives back a
// string.
std::string canonical(const char* deltaJson) {
    std::string error;
    auto doc = Document::parse(deltaJson, &error);
    EXPECT_TRUE(doc) << error;
    return doc ? doc->toJsonText() : std::string();
}

TEST(Delta, StartingDocumentsAreOneInsert) {
    // Compared as parsed JSON, so layout would not matter here; the checks below compare exact
    // text, with Chinese left unescaped.
    EXPECT_EQ(Document::fromText("回复.\n").toJson(), parsed(R"([{"insert":"回复.\n"}])"));
    EXPECT_EQ(Document::fromText("请输入.\n").toJsonText(), R"([{"insert":"请输入.\n"}])");
    // Text without a final line end gains one, and an empty document is a single line end.
    EXPECT_EQ(Document::fromText("abc").toJsonText(), R"([{"insert":"abc\n"}])");
    EXPECT_EQ(Document().toJsonText(), R"([{"insert":"\n"}])");
}

struct CanonicalCase {
    const char* name;
    const char* in;
    const char* out;
};

// GoogleTest prints a parameter through this operator; without it a failing case would show as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const CanonicalCase& c) {
    return os << c.name;
}

class DeltaCanonical : public testing::TestWithParam<CanonicalCase> {};

TEST_P(DeltaCanonical, WritesCanonically) {
    EXPECT_EQ(canonical(GetParam().in), GetParam().out);
    // The canonical form reads back to itself.
    EXPECT_EQ(canonical(GetParam().out), GetParam().out);
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. A worked case: "ab\n" in bold splits into a bold "ab" and a plain "\n", because
// bold belongs to text and not to line ends. A line end with header 1 and bold likewise keeps only
// the header.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeltaCanonical,
    testing::Values(
        CanonicalCase{"equal_runs_merged", R"([{"insert":"ab"},{"insert":"c"},{"insert":"\n"}])",
                      R"([{"insert":"abc\n"}])"},
        CanonicalCase{"equal_styled_runs_merged",
                      R"([{"insert":"a","attributes":{"bold":true,"italic":true}},
                          {"insert":"b","attributes":{"italic":true,"bold":true}},{"insert":"\n"}])",
                      R"([{"insert":"ab","attributes":{"bold":true,"italic":true}},{"insert":"\n"}])"},
        CanonicalCase{"line_end_keeps_only_line_attributes",
                      R"([{"insert":"ab\n","attributes":{"bold":true}}])",
                      R"([{"insert":"ab","attributes":{"bold":true}},{"insert":"\n"}])"},
        CanonicalCase{
            "styled_line_end_stands_alone",
            R"([{"insert":"a"},{"insert":"\n","attributes":{"header":1,"bold":true}},{"insert":"b\n"}])",
            R"([{"insert":"a"},{"insert":"\n","attributes":{"header":1}},{"insert":"b\n"}])"},
        CanonicalCase{
            "equal_styled_line_ends_merge",
            R"([{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"\n","attributes":{"list":"bullet"}}])",
            R"([{"insert":"\n\n","attributes":{"list":"bullet"}}])"},
        CanonicalCase{
            "nulls_and_empty_texts_dropped",
            R"([{"insert":""},{"insert":"a","attributes":{"bold":null}},{"insert":"b\n","attributes":{}}])",
            R"([{"insert":"ab\n"}])"},
        CanonicalCase{
            "embeds_never_merge",
            R"([{"insert":{"image":"p.png"}},{"insert":{"image":"p.png"}},{"insert":{"divider":"hr"}},
                          {"insert":"\n"}])",
            R"([{"insert":{"image":"p.png"}},{"insert":{"image":"p.png"}},{"insert":{"divider":"hr"}},{"insert":"\n"}])"},
        CanonicalCase{"unknown_text_attributes_kept_for_the_conversion_to_refuse",
                      R"([{"insert":"a","attributes":{"size":"large"}},{"insert":"\n"}])",
                      R"([{"insert":"a","attributes":{"size":"large"}},{"insert":"\n"}])"},
        CanonicalCase{"final_line_end_added", R"([{"insert":"a","attributes":{"bold":true}}])",
                      R"([{"insert":"a","attributes":{"bold":true}},{"insert":"\n"}])"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading a document's canonical text gives the same document and the same text again.
TEST(Delta, EdgeDocumentsAreStableThroughTheirCanonicalText) {
    // Some of these lack a final line end, which the canonical text adds, and one embed holds an
    // object instead of a string.
    for (const char* delta :
         {R"([])", R"([{"insert":"\n"}])", R"([{"insert":""}])", R"([{"insert":{"formula":"x^2"}}])",
          R"([{"insert":"a\n"},{"insert":{"formula":"x^2"}}])",
          R"([{"insert":{"formula":{"tex":"x"}}},{"insert":"\n"}])"}) {
        SCOPED_TRACE(delta);
        const auto first = Document::parse(delta);
        ASSERT_TRUE(first);
        const std::string text = first->toJsonText();
        const auto again = Document::parse(text);
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(*again, *first) << text;
        EXPECT_EQ(again->toJsonText(), text);
        EXPECT_EQ(again->plainText(), first->plainText());
        // And the content text of the delta is that of its canonical form.
        EXPECT_EQ(contentFromDelta(delta).text, contentFromDelta(text).text);
    }
}

TEST(Delta, RefusesWrongShapesWithAReason) {
    // Refused are text that is not JSON, a top level that is no array, elements that are no
    // objects, and an operation other than insert. An embed needs exactly one key: {} has none and
    // {"a":1,"b":2} has two.
    for (const char* bad :
         {"", "nope", "{}", "[1]", R"([{"retain":1}])", R"([{"insert":1}])", R"([{"insert":{}}])",
          R"([{"insert":{"a":1,"b":2}}])", R"([{"insert":"a","attributes":"bold"}])"}) {
        // Declared inside the loop, so a reason left by one case cannot satisfy the check of the
        // next.
        std::string error;
        EXPECT_FALSE(Document::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Delta, LinesCarryTheirRuns) {
    auto doc = Document::parse(
        R"([{"insert":"a"},{"insert":"b","attributes":{"bold":true}},{"insert":"\n","attributes":{"list":"ordered"}},
            {"insert":{"divider":"hr"}},{"insert":"\n"}])");
    ASSERT_TRUE(doc);
    // Line ends are not runs: their attributes move to the line they close. Two line ends give two
    // lines, with no empty third one after the last.
    const auto lines = doc->lines();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[1].text(), "b");
    EXPECT_EQ(lines[0].runs[1].attributes, (Attributes{{"bold", true}}));
    EXPECT_EQ(lines[0].attributes, (Attributes{{"list", "ordered"}}));
    EXPECT_EQ(lines[1].runs.at(0).embed(), (Embed{"divider", "hr"}));
    // An embed counts as one object replacement character, U+FFFC, here in its three UTF-8 bytes.
    EXPECT_EQ(doc->plainText(), "ab\n\xEF\xBF\xBC\n");
}

// Any document made of what the editor offers converts, and survives its JSON form unchanged.
TEST(DeltaProperty, EditorDocumentsConvertAndRoundTrip) {
    // The fixed seed gives the same 500 documents on each run, so a failure can be repeated.
    std::mt19937 rng(20261215);
    // Gives 0 to n - 1; n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    // Blanks, markup characters and a character of four UTF-8 bytes are included, as these need
    // care in the content text.
    const std::vector<std::string> pieces = {"a",  " ", "  ", "回复", "請", ".", "<b>", "&",
                                             "\"", ")", "*",  "#",    "`",  "]", "\t",  "\xF0\x9F\x99\x8F"};
    // The empty entry stands twice, so two lines in nine are plain on average.
    const std::vector<Attributes> lineStyles = {{},
                                                {},
                                                {{"blockquote", true}},
                                                {{"list", "bullet"}},
                                                {{"list", "ordered"}},
                                                {{"header", 1}},
                                                {{"header", 2}},
                                                {{"header", 3}},
                                                {{"code-block", true}}};
    const std::vector<std::string> colours = {"#FF0000", "#00AA00", "#0000FF"};
    const std::vector<std::string> addresses = {"https://x.org", "https://x.org/a b)", "mailto:a@b.c"};
    for (int round = 0; round < 500; ++round) {
        Document doc;
        const int lines = 1 + pick(6);
        for (int l = 0; l < lines; ++l) {
            const int runs = pick(5);
            for (int r = 0; r < runs; ++r) {
                Attributes a;
                for (const char* flag : {attr::kBold, attr::kItalic, attr::kUnderline, attr::kStrike}) {
                    if (pick(3) == 0) a[flag] = true;
                }
                if (pick(4) == 0) a[attr::kColor] = colours[pick(3)];
                if (pick(5) == 0) a[attr::kLink] = addresses[pick(3)];
                switch (pick(8)) {
                    case 0:
                        doc.appendEmbed(Embed{embed::kImage, "https://x.org/p (1).png"}, a);
                        break;
                    case 1:
                        // Unlike the picture above, a divider is appended without the attributes
                        // drawn for this run.
                        doc.appendEmbed(Embed{embed::kDivider, "hr"});
                        break;
                    default: {
                        std::string text;
                        // Counting down to and including 0 gives one to four pieces, so the text
                        // is never empty.
                        for (int p = pick(4); p >= 0; --p) text += pieces[pick(pieces.size())];
                        doc.append(text, a);
                    }
                }
            }
            // Closes lines that got no run as well, so the document ends in a line end and parsing
            // has none to add.
            doc.endLine(lineStyles[pick(lineStyles.size())]);
        }
        const std::string json = doc.toJsonText();
        const auto result = contentFromDelta(json);
        ASSERT_TRUE(result.ok()) << result.error << "\n" << json;
        const auto back = Document::parse(json);
        ASSERT_TRUE(back) << json;
        // Runs were appended one by one and may have equal neighbours; the document must still
        // equal the one parsed from its merged form.
        EXPECT_EQ(*back, doc) << json;
        EXPECT_EQ(back->toJsonText(), json);
    }
}

}  // namespace
