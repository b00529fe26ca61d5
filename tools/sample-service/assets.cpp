/*
 * Makes sample documents, pictures and media clips from nothing but code, Qt and the ffmpeg
 * program. Documents and pictures are built in memory and returned as bytes, while clips are
 * written to a directory and kept there, so later runs encode only what is absent or empty. The
 * PDF is put together by hand: object numbers are worked out first because objects refer ahead to
 * each other, and byte offsets are taken last, once the text of all objects is final. For clips, a
 * table gives the ffmpeg arguments and the preparing step adds the output name and runs them.
 */
#include "assets.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <functional>

namespace sample_service {

namespace {

QByteArray pdfText(const QString& text) {
    // UTF-16BE with a byte-order mark, written as a hex string: any language in the outline.
    QByteArray hex = "<FEFF";
    // The loop goes by UTF-16 units, so a character outside the basic plane becomes two groups of
    // four digits, as the encoding wants. The padding matters: "A" has to be 0041, giving
    // <FEFF0041>.
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

// For page text, which is set in a font without a wide character set: anything beyond ASCII
// becomes a question mark. Brackets and backslashes are escaped because they have a meaning inside
// a PDF string, so a(b is written as (a\(b).
QByteArray pdfAscii(const QString& text) {
    QByteArray out = "(";
    for (const QChar c : text) {
        const char ch = c.unicode() < 128 ? char(c.unicode()) : '?';
        if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + ")";
}

}  // namespace

QByteArray makePdf(const QList<PdfPage>& pages, const QList<PdfBookmark>& bookmarks) {
    // Object numbers: 1 catalog, 2 pages, 3 outline root, 4 font, then two per page (page and
    // its content), then one per bookmark.
    const int firstPage = 5;
    // With two pages, the pages are objects 5 and 7, their contents 6 and 8, and bookmarks start
    // at 9. The appends below must keep to this order.
    const int firstMark = firstPage + 2 * int(pages.size());
    QList<QByteArray> objects;  // index n-1 holds object n
    // Takes a page index counted from zero: index 1 gives "7 0 R".
    auto pageRef = [&](int page) { return QByteArray::number(firstPage + 2 * page) + " 0 R"; };

    QByteArray kids;
    for (int i = 0; i < pages.size(); ++i) kids += pageRef(i) + " ";
    objects.append("<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R /PageMode /UseOutlines >>");
    objects.append("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                   QByteArray::number(pages.size()) + " >>");
    objects.append(QByteArray());  // outline root, filled below
    objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages.size(); ++i) {
        // PDF coordinates start at the bottom left, so 780 is near the top of a page 842 points
        // high.
        QByteArray stream = "BT /F1 20 Tf 60 780 Td 26 TL";
        bool first = true;
        for (const QString& line : pages[i].lines) {
            stream += (first ? " " : " T* ") + pdfAscii(line) + " Tj";
            // T* moves down by the leading in force, and this comes right after the first line.
            // The second line therefore stands at 780 - 18 = 762, already in 12 point.
            if (first) stream += " /F1 12 Tf 18 TL";
            first = false;
        }
        stream += " ET";
        objects.append(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> "
            ">> /Contents " +
            QByteArray::number(firstPage + 2 * i + 1) + " 0 R >>");
        // The length covers the stream's bytes alone, without the line breaks around them.
        objects.append("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
                       "\nendstream");
    }

    // Bookmarks, numbered depth first.
    int next = firstMark;
    // A std::function, because the lambda has to call itself. It writes one level of bookmarks
    // with all that is below it and returns that level's numbers, from which the caller makes its
    // First and Last.
    std::function<QList<int>(const QList<PdfBookmark>&, int)> place = [&](const QList<PdfBookmark>& marks,
                                                                          int parent) {
        QList<int> numbers;
        // A whole level takes its numbers before any children do, so Next can name a sibling not
        // yet written. From 9 on, A with a child C, followed by B, gives A 9, B 10 and C 11.
        for (int i = 0; i < marks.size(); ++i) numbers.append(next++);
        for (int i = 0; i < marks.size(); ++i) {
            const PdfBookmark& m = marks[i];
            QByteArray obj =
                "<< /Title " + pdfText(m.title) + " /Parent " + QByteArray::number(parent) + " 0 R";
            if (i > 0) obj += " /Prev " + QByteArray::number(numbers[i - 1]) + " 0 R";
            if (i + 1 < marks.size()) obj += " /Next " + QByteArray::number(numbers[i + 1]) + " 0 R";
            // A page index outside the document is moved to the nearest page: 7 in a document of
            // three becomes 2. The destination is the page's top left corner, and the final zero
            // keeps the reader's zoom.
            obj += " /Dest [" + pageRef(std::clamp(m.page, 0, int(pages.size()) - 1)) + " /XYZ 0 842 0]";
            const QList<int> kidsOf = place(m.children, numbers[i]);
            if (!kidsOf.isEmpty())
                obj += " /First " + QByteArray::number(kidsOf.first()) + " 0 R /Last " +
                       QByteArray::number(kidsOf.last()) + " 0 R /Count " + QByteArray::number(kidsOf.size());
            obj += " >>";
            while (objects.size() < numbers[i]) objects.append(QByteArray());
            // Stored by number and not appended, because children are written before their parent.
            // In the example C fills place 11 first, with empty places made for A and B, which are
            // filled afterwards.
            objects[numbers[i] - 1] = obj;
        }
        return numbers;
    };
    const QList<int> top = place(bookmarks, 3);
    // Place 2 holds object 3, the parent given to the top level. It can be filled only now that
    // the first and last numbers are known.
    objects[2] = top.isEmpty() ? QByteArray("<< /Type /Outlines /Count 0 >>")
                               : "<< /Type /Outlines /First " + QByteArray::number(top.first()) +
                                     " 0 R /Last " + QByteArray::number(top.last()) + " 0 R /Count " +
                                     QByteArray::number(top.size()) + " >>";

    // The bytes above 127 in the second line are the usual sign to programs moving the file that
    // it is binary.
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken just before the object is added, so it points at the object's number.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // One more than the objects, for entry 0, the head of the free list. Entries are exactly 20
    // bytes long, which is why the offsets are padded to ten digits and a space precedes the line
    // break.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray makePicture(const QColor& colour, int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.lighter(140));
        // All measures are shares of the size: at 320x240 the centre is (160, 108) and the radii
        // are 89.6 and 67.2, an oval unless the picture is square.
        painter.drawEllipse(QPointF(width * 0.5, height * 0.45), width * 0.28, height * 0.28);
        painter.setBrush(colour.darker(130));
        painter.drawRect(QRectF(0, height * 0.78, width, height * 0.22));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // With a format that Qt cannot write, nothing is stored and the result is empty.
    image.save(&buffer, format);
    return bytes;
}

// The arguments stop short of the output file, which prepareMedia adds. The inputs are ffmpeg's
// own generators, so no source media is needed; faststart puts the video's index in front, so that
// playing can begin before all of it has arrived.
QList<MediaClip> mediaClips() {
    const QStringList audio = {"-c:a", "libmp3lame", "-b:a", "64k"};
    return {
        {"audio1.mp3", QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=4"} + audio},
        {"audio2.mp3", QStringList{"-f", "lavfi", "-i", "sine=frequency=554:duration=4"} + audio},
        {"audio3.mp3", QStringList{"-f", "lavfi", "-i", "sine=frequency=659:duration=4"} + audio},
        {"video1.mp4",
         {"-f", "lavfi", "-i", "testsrc=duration=4:size=320x240:rate=25", "-f", "lavfi", "-i",
          "sine=frequency=330:duration=4", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
          "-shortest", "-movflags", "+faststart"}},
    };
}

// Returns true when every clip is in the directory at the end. One that fails is reported and the
// rest are still tried; without ffmpeg it returns false at once.
bool prepareMedia(const QString& directory) {
    QDir().mkpath(directory);
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
        std::printf("ffmpeg not found: serving no audio or video (install ffmpeg for playable lessons)\n");
        return false;
    }
    bool ok = true;
    for (const MediaClip& clip : mediaClips()) {
        const QString target = QDir(directory).filePath(clip.file);
        // The size of a file that does not exist is 0, so missing and empty files are both made.
        if (QFileInfo(target).size() > 0) continue;
        // Unique per process, so that several services (or test runs) may fill one cache at once.
        const QString partial = QString("%1.part%2.%3")
                                    .arg(target)
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QFileInfo(target).suffix());
        QProcess ffmpeg;
        // Errors come on the other channel; merged, they can be read for the message below.
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
        auto run = [&](QStringList arguments) {
            // With -y a second attempt may overwrite what the first left behind.
            ffmpeg.start("ffmpeg",
                         QStringList{"-y", "-loglevel", "error"} + arguments + QStringList{partial});
            return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
                   ffmpeg.exitCode() == 0;
        };
        bool done = run(clip.ffmpeg);
        if (!done && clip.ffmpeg.contains("libx264")) {
            // Builds without the H.264 encoder still have MPEG-4 part 2.
            QStringList fallback = clip.ffmpeg;
            fallback.replace(fallback.indexOf("libx264"), "mpeg4");
            done = run(fallback);
        }
        // The clip gets its real name only after ffmpeg has succeeded, so a half-written file is
        // not taken for a finished one by the size test above.
        if (!done || !QFile::rename(partial, target)) {
            QFile::remove(partial);
            std::printf("ffmpeg could not make %s: %s\n", qPrintable(clip.file),
                        ffmpeg.readAll().trimmed().constData());
            ok = false;
        }
    }
    return ok;
}

}  // namespace sample_service
