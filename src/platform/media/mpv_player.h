#pragma once

#include "platform/media/player.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct mpv_handle;

namespace platform::media {

// The outputs a player's mpv instance uses. Pictures are drawn only into video surfaces,
// through mpv's render API, while one is bound; without one mpv decodes into its null output.
struct MpvOutputs {
    std::string audio;  // empty: the system's audio output; "null" in tests
    // A CA file trusted for https media instead of the system's (a local run against a stand-in
    // service); empty: the system's authorities. Verification stays on either way.
    std::string caFile = {};
};

struct MpvCore;  // one mpv instance, shared by a player and the video outputs drawing it

// One player over its own mpv instance. The playlist is kept here, not in mpv: each entry is
// loaded alone when it is due, so the index is always ours and mpv never expands an address
// into further entries behind our back.
class MpvPlayer final : public Player {
  public:
    // `core` may be null (mpv refused to start): the player then refuses every request.
    MpvPlayer(int id, VideoSize size, std::shared_ptr<MpvCore> core);
    ~MpvPlayer() override;

    int id() const override { return id_; }
    VideoSize videoSize() const override { return size_; }
    bool open(const std::vector<std::string>& addresses) override;
    bool jump(int index) override;
    int currentIndex() const override { return index_; }
    int playlistSize() const override { return static_cast<int>(playlist_.size()); }
    double position() const override;
    void pause() override;
    void resume() override;
    bool isPaused() const override;
    void dispose() override;
    bool isDisposed() const override { return core_ == nullptr; }
    std::unique_ptr<VideoOutput> createVideoOutput(std::function<void()> frameReady) override;

  private:
    static void onWakeup(void* self);
    void drainEvents();
    bool onEntryFinished(bool failed, const std::string& message);
    bool load(int index, double start = 0, bool announce = true);
    void setPaused(bool paused);

    int id_;
    VideoSize size_;
    std::shared_ptr<MpvCore> core_;
    std::vector<std::string> playlist_;
    int index_ = -1;
    std::int64_t entryId_ = -1;  // mpv's playlist entry of the current index; -1 when none plays
    bool expanded_ = false;
    double resumeAt_ = -1;  // where the entry stood when its video output went            // mpv replaced the
                            // current entry by the playlist it held
    std::unique_ptr<QObject> events_;  // mpv's news is queued to it, and dies with it
    std::atomic<bool> drainQueued_{false};
};

class MpvPlayerService final : public PlayerService {
  public:
    explicit MpvPlayerService(MpvOutputs outputs = {});
    bool initialize() override;
    std::shared_ptr<Player> create(int id, VideoSize size = {}) override;

  private:
    MpvOutputs outputs_;
    bool initialized_ = false;
    bool ok_ = false;
};

}  // namespace platform::media
