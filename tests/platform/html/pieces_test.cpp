// Cutting HTML into pieces that are read one after the other.
#include "platform/html/pieces.h"

#include <gtest/gtest.h>

namespace {

using platform::html::splitIntoPieces;

struct PiecesCase {
    const char* name;
    const char* html;
    std::vector<const char*> pieces;  // with a piece size of 1: cut wherever a cut may lie
};

class Pieces : public testing::TestWithParam<PiecesCase> {};

TEST_P(Pieces, CutOnlyBetweenTopLevelBlocks) {
    const PiecesCase& c = GetParam();
    // A block of one character or more already fills a piece of size 1, so nothing is gathered and
    // the result shows each place where a cut is accepted.
    const QStringList pieces = splitIntoPieces(QString::fromUtf8(c.html), 1);
    QStringList expected;
    for (const char* p : c.pieces) expected.append(QString::fromUtf8(p));
    EXPECT_EQ(pieces, expected);
    // This also checks the table: a row whose expected pieces lost or doubled a character could
    // match a splitter with the same mistake above, but not the source text here.
    EXPECT_EQ(pieces.join(QString()), QString::fromUtf8(c.html)) << "joined back";
}

// Empty input gives one empty piece, not an empty list. The rows with a style element, a linked
// sheet or a script expect the whole text as one piece, although it holds paragraphs that are cut
// apart elsewhere in the table.
INSTANTIATE_TEST_SUITE_P(
    Table, Pieces,
    testing::Values(
        PiecesCase{"Paragraphs", "<p>甲</p>\n<p>乙</p><h2>丙</h2>", {"<p>甲</p>\n", "<p>乙</p>", "<h2>丙</h2>"}},
        PiecesCase{"ListsTablesQuotesRules",
                   "<ul><li>一<p>x</p></li></ul><table><tr><td><p>a</p></td></tr></table><hr><blockquote>q</blockquote>",
                   {"<ul><li>一<p>x</p></li></ul>", "<table><tr><td><p>a</p></td></tr></table>", "<hr>",
                    "<blockquote>q</blockquote>"}},
        // Inline content after a block belongs with it: no cut before the next block.
        PiecesCase{"InlineBetweenBlocks", "<p>a</p>tail <b>b</b><p>c</p>", {"<p>a</p>tail <b>b</b><p>c</p>"}},
        PiecesCase{"InlineAtTopLevel", "甲 <b>乙</b> 丙", {"甲 <b>乙</b> 丙"}},
        // A block starting closes an open paragraph, as the parser does.
        PiecesCase{"ImpliedParagraphEnd", "<p>a<p>b<div>c</div>", {"<p>a", "<p>b", "<div>c</div>"}},
        PiecesCase{"DocumentWrappers", "<html><body><p>a</p><p>b</p></body></html>",
                   {"<html><body><p>a</p>", "<p>b</p></body></html>"}},
        PiecesCase{"QuotedGreaterThanAndComments", "<p title=\"a>b\">x</p><!-- <p> --><p>y</p>",
                   {"<p title=\"a>b\">x</p><!-- <p> -->", "<p>y</p>"}},
        PiecesCase{"ScriptTextIsNotMarkup", "<p>a</p><script>if (a<b) document.write('<p>')</script><p>b</p>",
                   {"<p>a</p><script>if (a<b) document.write('<p>')</script><p>b</p>"}},
        PiecesCase{"UnclosedElementKeepsTheRest", "<p>a</p><div><p>b</p><p>c</p>", {"<p>a</p>", "<div><p>b</p><p>c</p>"}},
        PiecesCase{"StyleSheetsStayWhole", "<style>p{color:red}</style><p>a</p><p>b</p>",
                   {"<style>p{color:red}</style><p>a</p><p>b</p>"}},
        PiecesCase{"LinkedSheetsStayWhole", "<link rel=stylesheet href=x.css><p>a</p><p>b</p>",
                   {"<link rel=stylesheet href=x.css><p>a</p><p>b</p>"}},
        PiecesCase{"PlainText", "no markup at all", {"no markup at all"}},
        PiecesCase{"Empty", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PiecesSize, BlocksAreGatheredUpToThePieceSize) {
    QString html;
    // The number is padded to three digits, so every block is 15 characters long, tags included,
    // and the piece sizes below can be worked out.
    for (int i = 0; i < 100; ++i) html += QStringLiteral("<p>%1 一段文字</p>").arg(i, 3, 10, QChar(u'0'));
    const QStringList pieces = splitIntoPieces(html, 200);
    ASSERT_GT(pieces.size(), 5);
    // The last piece is left out because it takes whatever remains: blocks of 15 characters pass
    // 200 at the fourteenth, so seven pieces of 210 use 98 blocks and the last two make a piece of
    // 30.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_GE(pieces[i].size(), 200) << i;
        // Gathering stops with the block that reaches the size, so the excess stays below one
        // block.
        EXPECT_LT(pieces[i].size(), 200 + 20) << i;
        EXPECT_TRUE(pieces[i + 1].startsWith(QLatin1String("<p>"))) << i;
    }
    EXPECT_EQ(pieces.join(QString()), html);
}

}  // namespace
