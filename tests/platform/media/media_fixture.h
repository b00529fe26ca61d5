#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>
#include <string>

class QTcpSocket;

namespace media_test {

// Short media files made by ffmpeg when the tests start: three tones of 2 s ("a0.mp3",
// "a1.mp3", "a2.mp3", 440, 660 and 880 Hz) and a 3 s test picture with sound ("v.mp4").
class SampleMedia {
  public:
    // Null when ffmpeg is missing or fails (the reason goes to the log).
    static std::unique_ptr<SampleMedia> generate();
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString dir() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

// Serves files of one directory over HTTP/1.1 on loopback, with byte ranges, and records the
// path of every request and how many connections are open.
class MediaServer : public QObject {
    Q_OBJECT
  public:
    explicit MediaServer(QString root);
    std::string url(const QString& path) const;
    quint16 port() const { return server_.serverPort(); }
    QStringList requests() const { return requests_; }
    bool requested(const QString& path) const { return requests_.contains(path); }
    int openConnections() const { return open_; }

  private:
    void serve(QTcpSocket* socket);

    QString root_;
    QTcpServer server_;
    QStringList requests_;
    int open_ = 0;
};

}  // namespace media_test
