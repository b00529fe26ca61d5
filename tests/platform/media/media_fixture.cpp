/*
 * Provides the media tests with sample files and a local HTTP server to play them from.
 * SampleMedia::make has ffmpeg create the files; generate gives a test its own copies of a set
 * made beforehand and runs ffmpeg only if copying fails. MediaServer then serves a directory,
 * answers requests that start partway into a file, and lets a test read back what was asked for.
 */
#include "media_fixture.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace media_test {

namespace {
// Waits up to a minute. A program that can't be started, a timeout, a crash and a nonzero exit
// code all give false; errorString explains the first, ffmpeg's own error output the last.
bool runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    // The -y lets ffmpeg overwrite a file left in place instead of asking.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        qWarning() << "ffmpeg failed:" << ffmpeg.errorString() << ffmpeg.readAllStandardError();
        return false;
    }
    return true;
}

// Must match the names make writes: a name missing there makes every copy in generate fail, so
// ffmpeg would run each time.
const QStringList kSampleFiles = {"a0.mp3", "a1.mp3", "a2.mp3", "v.mp4", "long.mp4"};

}  // namespace

bool SampleMedia::make(const QString& dir) {
    const int tones[] = {440, 660, 880};
    for (int i = 0; i < 3; ++i) {
        if (!runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:duration=2").arg(tones[i]),
                        "-c:a", "libmp3lame", QDir(dir).filePath(QStringLiteral("a%1.mp3").arg(i))}))
            return false;
    }
    // Picture and sound come from two generated inputs of equal length. With faststart the index
    // is moved to the front of the file, so a player can begin before it has the end.
    const auto video = [&](int seconds, const QString& name) {
        const QString length = QString::number(seconds);
        return runFfmpeg(
            {"-f",        "lavfi",     "-i",         "testsrc=duration=" + length + ":size=640x360:rate=25",
             "-f",        "lavfi",     "-i",         "sine=frequency=550:duration=" + length,
             "-c:v",      "libx264",   "-preset",    "ultrafast",
             "-pix_fmt",  "yuv420p",   "-c:a",       "aac",
             "-shortest", "-movflags", "+faststart", QDir(dir).filePath(name)});
    };
    return video(3, "v.mp4") && video(20, "long.mp4");
}

std::unique_ptr<SampleMedia> SampleMedia::generate() {
    auto media = std::unique_ptr<SampleMedia>(new SampleMedia);
    if (!media->dir_.isValid()) return nullptr;
    // The run's files, copied: tests write beside them.
    const QDir made(QStringLiteral(COLLEGE_SAMPLE_MEDIA_DIR));
    bool copied = true;
    for (const QString& name : kSampleFiles)
        copied = copied && QFile::copy(made.filePath(name), media->path(name));
    if (copied) return media;
    // Copying stops at the first failure, so some files may already be there; they are cleared
    // before all are made anew.
    for (const QString& name : kSampleFiles) QFile::remove(media->path(name));
    return make(media->dir()) ? std::move(media) : nullptr;
}

MediaServer::MediaServer(QString root) : root_(std::move(root)) {
    server_.listen();
    // The handler keeps this, so the server object must stay at its address while requests arrive.
    server_.setHandler([this](const loopback_http::Request& request) {
        const QString name = QString::fromUtf8(request.path()).mid(1);
        QFile file(root_ + QLatin1Char('/') + name);
        if (name.contains(QStringLiteral("..")) || !file.open(QIODevice::ReadOnly))
            return loopback_http::Response::notFound();
        const QRegularExpressionMatch range = QRegularExpression(QStringLiteral("^bytes=(\\d+)-"))
                                                  .match(QString::fromLatin1(request.header("range")));
        const qint64 size = file.size();
        // Without a usable Range header the file is sent from its start with the default status.
        // For a file of 1000 bytes, bytes=200- gives 206 and Content-Range: bytes 200-999/1000.
        const qint64 from = range.hasMatch() ? qBound<qint64>(0, range.captured(1).toLongLong(), size) : 0;
        file.seek(from);
        auto response = loopback_http::Response::withContentType("application/octet-stream", file.readAll());
        response.withHeader("Accept-Ranges", "bytes");
        if (from > 0) {
            response.code = 206;
            response.reason = "Partial Content";
            response.withHeader("Content-Range", "bytes " + QByteArray::number(from) + '-' +
                                                     QByteArray::number(size - 1) + '/' +
                                                     QByteArray::number(size));
        }
        return response;
    });
}

std::string MediaServer::url(const QString& path) const {
    return server_.url("/" + path).toString().toStdString();
}

QStringList MediaServer::requests() const {
    QStringList targets;
    for (const loopback_http::Request& request : server_.requests())
        targets << QString::fromUtf8(request.target);
    return targets;
}

}  // namespace media_test
