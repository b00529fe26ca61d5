#include "media_fixture.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

namespace media_test {

namespace {
bool runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        qWarning() << "ffmpeg failed:" << ffmpeg.errorString() << ffmpeg.readAllStandardError();
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<SampleMedia> SampleMedia::generate() {
    auto media = std::unique_ptr<SampleMedia>(new SampleMedia);
    if (!media->dir_.isValid()) return nullptr;
    const int tones[] = {440, 660, 880};
    for (int i = 0; i < 3; ++i) {
        if (!runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:duration=2").arg(tones[i]),
                        "-c:a", "libmp3lame", media->path(QStringLiteral("a%1.mp3").arg(i))}))
            return nullptr;
    }
    if (!runFfmpeg({"-f",        "lavfi",     "-i",         "testsrc=duration=3:size=640x360:rate=25",
                    "-f",        "lavfi",     "-i",         "sine=frequency=550:duration=3",
                    "-c:v",      "libx264",   "-preset",    "ultrafast",
                    "-pix_fmt",  "yuv420p",   "-c:a",       "aac",
                    "-shortest", "-movflags", "+faststart", media->path("v.mp4")}))
        return nullptr;
    return media;
}

MediaServer::MediaServer(QString root) : root_(std::move(root)) {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++open_;
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --open_;
                socket->deleteLater();
            });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

std::string MediaServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(path).toStdString();
}

void MediaServer::serve(QTcpSocket* socket) {
    // Requests are small; wait until the whole head is here.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("head", head);
        return;
    }
    socket->setProperty("head", head.mid(end + 4));
    head.truncate(end);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QString target = QString::fromUtf8(requestLine.value(1));
    requests_.append(target);

    qint64 from = 0;
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch range = QRegularExpression(QStringLiteral("^range:\\s*bytes=(\\d+)-"),
                                                                 QRegularExpression::CaseInsensitiveOption)
                                                  .match(QString::fromLatin1(line.trimmed()));
        if (range.hasMatch()) from = range.captured(1).toLongLong();
    }
    QFile file(root_ + QLatin1Char('/') + target.section(QLatin1Char('?'), 0, 0).mid(1));
    if (target.contains(QStringLiteral("..")) || !file.open(QIODevice::ReadOnly)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    const qint64 size = file.size();
    from = qBound<qint64>(0, from, size);
    file.seek(from);
    const QByteArray body = file.readAll();
    QByteArray reply = from > 0 ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    reply += "Accept-Ranges: bytes\r\nContent-Type: application/octet-stream\r\n";
    reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (from > 0)
        reply += "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(size - 1) +
                 '/' + QByteArray::number(size) + "\r\n";
    socket->write(reply + "\r\n" + body);
}

}  // namespace media_test
