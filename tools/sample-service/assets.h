#pragma once

// Files the sample service makes itself: small PDF documents with bookmarks, pictures, and the
// short audio and video clips (made with ffmpeg, cached between runs).

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace sample_service {

struct PdfBookmark {
    QString title;                // any text; stored as UTF-16 in the outline
    int page = 0;                 // 0-based page the bookmark opens
    QList<PdfBookmark> children;  // one further level is enough for our documents
};

struct PdfPage {
    QStringList lines;  // printable ASCII; the standard fonts carry no Chinese glyphs
};

// A complete PDF file: the pages, and an outline that the reader shows as bookmarks.
QByteArray makePdf(const QList<PdfPage>& pages, const QList<PdfBookmark>& bookmarks);

// A picture of the given colour with a simple pattern, as PNG or (format "JPG") JPEG.
QByteArray makePicture(const QColor& colour, int width, int height, const char* format = "PNG");

struct MediaClip {
    QString file;        // "audio1.mp3"
    QStringList ffmpeg;  // arguments after "ffmpeg -y -loglevel error"
};
// The three audio clips and the one video clip that the courses and the catalogue play.
QList<MediaClip> mediaClips();

// Makes every missing clip in `directory` with ffmpeg. Returns false (after one console line)
// when ffmpeg is missing or fails; clips already present are kept.
bool prepareMedia(const QString& directory);

}  // namespace sample_service
