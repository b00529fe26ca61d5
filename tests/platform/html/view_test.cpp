// The HTML view on its own: a long text read in pieces is the text read at once, pictures from
// "data:" addresses, what is refused, and selection.
#include "platform/html/html_view.h"
#include "platform/html/image_data.h"

#include "pictures.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

using html_tests::dataAddress;
using html_tests::png;
using platform::html::HtmlView;
using testing_support::waitUntil;

// What a reader sees of each block: its text, its block look and the look of its first character.
QStringList blocksOf(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        // An empty block has no fragment to take a format from, so the character format of the
        // block itself is used for it.
        const QTextCharFormat c = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
        out << QStringLiteral("[%1] margins %2/%3/%4 heading %5 list %6 table %7 pre %8 weight %9 colour %10 href %11")
                   .arg(b.text())
                   .arg(f.topMargin())
                   .arg(f.bottomMargin())
                   .arg(f.leftMargin())
                   .arg(f.headingLevel())
                   .arg(b.textList() ? int(b.textList()->format().style()) : 0)
                   .arg(QTextCursor(b).currentTable() ? 1 : 0)
                   .arg(f.nonBreakableLines())
                   .arg(c.fontWeight())
                   .arg(c.foreground().color().name())
                   .arg(c.anchorHref());
    }
    return out;
}

class View : public testing::Test {
  protected:
    void SetUp() override {
        view.resize(600, 400);
        view.show();
    }
    // Waits for the last piece before sizing, because the height depends on the whole text. The
    // assertion leaves only this helper, not the test that called it, so later checks there still
    // run.
    void show(const QString& html) {
        view.setHtml(html);
        ASSERT_TRUE(waitUntil([&] { return !view.isLoading(); }));
        view.resize(600, view.heightForWidth(600));
    }
    HtmlView view;
};

TEST_F(View, ALongTextReadInPiecesIsTheTextReadAtOnce) {
    // Every kind of block, many times over: far more than one piece.
    const QString blocks = QStringLiteral(
        "<h2>标题 %1</h2><p>甲段 <b>粗</b> <a href=\"https://example.org/%1\">链接</a></p>"
        "<ul><li>一</li><li>二</li></ul><p style=\"color:#ff0000\">红</p><blockquote>引用</blockquote>"
        "<pre>code %1</pre><table border=1><tr><td>a</td><td>b</td></tr></table><ol><li>x</li></ol><hr>");
    QString html;
    // The same number goes into each place marker of the template, so the sixty rounds differ and
    // a lost, doubled or swapped piece shows as a difference.
    for (int i = 0; i < 60; ++i) html += blocks.arg(i);
    QTextDocument whole;
    whole.setHtml(html);

    view.setHtml(html);
    // This has to be asked before the event loop runs again. Without it, a view that read the text
    // at once would pass too, and the comparison would prove nothing about pieces.
    EXPECT_TRUE(view.isLoading()) << "a long text is read over several turns of the event loop";
    ASSERT_TRUE(waitUntil([&] { return !view.isLoading(); }));
    EXPECT_EQ(blocksOf(*view.document()), blocksOf(whole));
}

TEST_F(View, DataPicturesShowAndWidePicturesAreNarrowed) {
    show(QStringLiteral("<p><img src=\"%1\"></p><p><img src=\"%2\"></p>")
             .arg(dataAddress(png(120, 60)), dataAddress(png(1200, 300))));
    ASSERT_EQ(view.pictureCount(), 2);
    // 120 is narrower than the 600 of the view, so this picture keeps its size; the other is
    // halved from 1200 to 600, and its height goes from 300 to 150 with it.
    EXPECT_EQ(view.pictureRect(0).size(), QSize(120, 60));
    // As wide as the text, in proportion.
    EXPECT_NEAR(view.pictureRect(1).width(), 600, 1);
    EXPECT_NEAR(view.pictureRect(1).height(), 150, 1);

    // Narrower text narrows it again.
    view.resize(300, view.heightForWidth(300));
    view.heightForWidth(300);
    EXPECT_NEAR(view.pictureRect(1).width(), 300, 1);
}

TEST_F(View, PicturesThatCannotBeShownKeepThePlaceholder) {
    QTemporaryDir dir;
    const QString file = dir.filePath("local.png");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A genuine picture of 200 by 100, so that reading the file after all would give that size and
    // not the 48 by 48 of the placeholder.
    out.write(png(200, 100));
    out.close();
    const QByteArray overLimit = png(10, 10) + QByteArray(platform::html::kMaxImageBytes, '\0');
    const QStringList sources = {
        QUrl::fromLocalFile(file).toString(),    // a local file is never read
        file,                                    // nor a bare path
        QStringLiteral("qrc:/x.png"),            // nor a resource
        QStringLiteral("data:image/png;base64,@@@"),
        dataAddress(QByteArray("not a picture")),
        dataAddress(overLimit),
    };
    QString html;
    for (const QString& s : sources) html += QStringLiteral("<p><img src=\"%1\"></p>").arg(s);
    show(html);
    // Refused pictures count too, so index i in the view belongs to sources[i].
    ASSERT_EQ(view.pictureCount(), sources.size());
    for (int i = 0; i < sources.size(); ++i)
        EXPECT_EQ(view.pictureRect(i).size(), QSize(48, 48)) << sources[i].left(60).toStdString();
}

TEST_F(View, StyleSheetFilesAndScriptsDoNothing) {
    QTemporaryDir dir;
    const QString sheet = dir.filePath("red.css");
    QFile out(sheet);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The sheet is valid and sets two properties that are checked below, so loading it would show
    // in the colour as well as in the weight.
    out.write("p { color: #ff0000; font-weight: bold }");
    out.close();
    show(QStringLiteral("<style>@import url(%1);</style><p>正文</p><script>document.write('脚本')</script>")
             .arg(QUrl::fromLocalFile(sheet).toString()));
    // The exact match also shows that the script neither ran nor left its source in the text. It
    // is an assertion because the next step takes the first fragment without checking that there
    // is one.
    ASSERT_EQ(view.document()->toPlainText(), QStringLiteral("正文"));
    const QTextCharFormat format = view.document()->begin().begin().fragment().charFormat();
    EXPECT_NE(format.foreground().color(), QColor(Qt::red));
    EXPECT_NE(format.fontWeight(), QFont::Bold);
}

TEST_F(View, SelectableTextIsSelectedAndCopied) {
    show(QStringLiteral("<p>第一段文字</p><p>第二段文字</p>"));
    // The points lie just inside opposite corners, and the height has been fitted to the text, so
    // the drag runs across both paragraphs.
    const QPoint start(2, 5);
    const QPoint end(view.width() - 2, view.height() - 5);

    // Read-only: a drag selects nothing.
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    QTest::mouseMove(&view, end);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, end);
    EXPECT_EQ(view.selectedText(), QString());

    view.setSelectable(true);
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    QTest::mouseMove(&view, end);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, end);
    // Qt's own text cursor separates paragraphs with U+2029; the view is expected to give line
    // feeds instead, in the selection and on the clipboard.
    EXPECT_EQ(view.selectedText(), QStringLiteral("第一段文字\n第二段文字"));

    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("第一段文字\n第二段文字"));
}

}  // namespace
