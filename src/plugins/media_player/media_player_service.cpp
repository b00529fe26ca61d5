/*
 * Offers a player service without mapping the player library until it is needed. The exported
 * function hands out one static service; its initialize and create go through loaded(), which
 * opens the library once and keeps the result, while checkAvailable leaves that state alone and
 * runs a separate program. If the library cannot be loaded, initialize answers false and create
 * returns a player that refuses to open anything, not null.
 */
#include "plugins/media_player/media_player_service.h"

#include "platform/media/log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

#include <string>

namespace {

using platform::media::Player;
using platform::media::PlayerService;
using platform::media::VideoSize;

// Used only for its address, which lies inside this library and so tells directoryOf which library
// is meant.
void anchor() {}

// The directory this library was loaded from: the player library and the check program lie
// beside it.
std::string ownDirectory() {
    const std::string directory = shared::library::directoryOf(reinterpret_cast<const void*>(&anchor));
    // With an empty directory, the paths built by adding "/" and a file name would start at the
    // filesystem root.
    return directory.empty() ? "." : directory;
}

// What `create` gives when the player library cannot be loaded: a player that refuses all.
class UnavailablePlayer final : public Player {
  public:
    UnavailablePlayer(int id, VideoSize size) : id_(id), size_(size) {}
    int id() const override { return id_; }
    VideoSize videoSize() const override { return size_; }
    bool open(const std::vector<std::string>&) override {
        notifyError(-1, "the player is not available");
        return false;
    }
    bool jump(int) override { return false; }
    int currentIndex() const override { return -1; }
    int playlistSize() const override { return 0; }
    double position() const override { return 0; }
    void pause() override {}
    void resume() override {}
    bool isPaused() const override { return false; }
    void dispose() override {}
    bool isDisposed() const override { return true; }
    std::unique_ptr<platform::media::VideoOutput> createVideoOutput(std::function<void()>) override {
        return nullptr;
    }

  private:
    int id_;
    VideoSize size_;
};

class DeferredPlayerService final : public PlayerService {
  public:
    explicit DeferredPlayerService(std::string directory) : directory_(std::move(directory)) {}

    bool initialize() override {
        PlayerService* players = loaded();
        return players && players->initialize();
    }

    std::shared_ptr<Player> create(int id, VideoSize size) override {
        if (PlayerService* players = loaded()) return players->create(id, size);
        return std::make_shared<UnavailablePlayer>(id, size);
    }

    // The check program opens the player library and starts mpv once, then ends: its mappings
    // and its time stay out of this process.
    void checkAvailable(std::function<void(bool)> done) override {
        auto* check = new QProcess(QCoreApplication::instance());
        check->setProgram(QString::fromStdString(directory_ + "/" + plugins::media_player::kCheckProgramFile));
        check->setArguments({QString::fromStdString(directory_ + "/" +
                                                    plugins::media_player::kPlayerLibraryFile)});
        check->setStandardInputFile(QProcess::nullDevice());
        check->setProcessChannelMode(QProcess::ForwardedChannels);  // its reason reaches our console
        // Both signal handlers below hold copies of reply, so the callback sits behind one shared
        // pointer that they empty together.
        auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
        auto reply = [check, answer](bool ok) {
            // Deleted later, not at once, because reply runs inside a signal of this same object.
            check->deleteLater();
            // The exchange empties the shared callback before calling it, so a second signal finds
            // nothing to call and done runs at most once. An unset done is skipped.
            if (*answer) std::exchange(*answer, nullptr)(ok);
        };
        QObject::connect(check, &QProcess::finished, check, [reply](int code, QProcess::ExitStatus status) {
            // A crash has no meaningful exit code, so the exit status must be normal as well as
            // the code 0.
            reply(status == QProcess::NormalExit && code == 0);
        });
        QObject::connect(check, &QProcess::errorOccurred, check, [check, reply](QProcess::ProcessError error) {
            // A process that failed to start never emits finished, so the answer has to come from
            // here. A crash also raises this signal but is followed by finished, which answers for
            // it.
            if (error != QProcess::FailedToStart) return;
            qCWarning(lcMedia) << "the media player check did not start:" << check->errorString();
            reply(false);
        });
        check->start();
    }

  private:
    // The player library's service, loaded on first use; null when it cannot be loaded.
    PlayerService* loaded() {
        if (!opened_) {
            // Marked before the attempt, so a failed load is logged once and later calls get null
            // straight away.
            opened_ = true;
            std::string problem;
            auto service = plugins::openPluginFunction<MediaPlayerMpvServiceFunction>(
                directory_, plugins::media_player::kPlayerLibraryFile,
                plugins::media_player::kPlayerServiceSymbol, &problem);
            if (!service) qCWarning(lcMedia) << "the media player library cannot be loaded:" << problem.c_str();
            players_ = service ? service() : nullptr;
        }
        return players_;
    }

    std::string directory_;
    bool opened_ = false;
    PlayerService* players_ = nullptr;
};

}  // namespace

PlayerService* MediaPlayerPluginService() {
    static DeferredPlayerService service(ownDirectory());
    return &service;
}
