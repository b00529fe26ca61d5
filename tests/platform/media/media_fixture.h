#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "loopback_http/server.h"
#include "platform/media/player.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace media_test {

// Short media files: three tones of 2 s ("a0.mp3", "a1.mp3", "a2.mp3", 440, 660 and 880 Hz),
// a 3 s test picture with sound ("v.mp4") and the same picture for 20 s ("long.mp4", for tests
// whose entry must not reach its end however slow the machine). ffmpeg makes them once per
// test run (the "media_samples" test fixture); a test binary run on its own makes its own.
class SampleMedia {
  public:
    // The files in a directory of this test's own (tests may add files beside them). Null when
    // ffmpeg is missing or fails (the reason goes to the log).
    static std::unique_ptr<SampleMedia> generate();
    // Makes the files in `dir` with ffmpeg.
    static bool make(const QString& dir);
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString dir() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

// Serves the files of one directory, with byte ranges, from the shared loopback test server,
// which records every request and counts the open connections.
class MediaServer {
  public:
    explicit MediaServer(QString root);
    std::string url(const QString& path) const;
    QStringList requests() const;
    bool requested(const QString& path) const { return requests().contains(path); }
    int openConnections() const { return server_.openConnections(); }

  private:
    QString root_;
    loopback_http::Server server_;
};

// Records what a player tells its listeners, for as long as it lives.
class PlayerEvents {
  public:
    explicit PlayerEvents(std::shared_ptr<platform::media::Player> player) : player_(std::move(player)) {
        platform::media::PlayerListener listener;
        listener.itemEnded = [this](int index) { ended.push_back(index); };
        listener.errorOccurred = [this](int index, const std::string& message) {
            errors.emplace_back(index, message);
        };
        listener.currentIndexChanged = [this](int index) { indexes.push_back(index); };
        handle_ = player_->addListener(std::move(listener));
    }
    ~PlayerEvents() { player_->removeListener(handle_); }

    std::vector<int> ended;
    std::vector<std::pair<int, std::string>> errors;
    std::vector<int> indexes;

  private:
    std::shared_ptr<platform::media::Player> player_;
    int handle_;
};

}  // namespace media_test
