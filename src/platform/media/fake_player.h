#pragma once

#include "platform/media/player.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::media {

// A player that plays nothing but remembers every request, for page tests. It applies the
// same address rule as the real player; tests drive the events with finishCurrent/failCurrent.
class FakePlayer final : public Player {
  public:
    FakePlayer(int id, VideoSize size) : id_(id), size_(size) {}

    int id() const override { return id_; }
    VideoSize videoSize() const override { return size_; }
    bool open(const std::vector<std::string>& addresses) override;
    bool jump(int index) override;
    int currentIndex() const override { return index_; }
    int playlistSize() const override { return static_cast<int>(playlist_.size()); }
    double position() const override { return position_; }
    void pause() override { paused_ = true; }
    void resume() override { paused_ = false; }
    bool isPaused() const override { return paused_; }
    void dispose() override { disposed_ = true; }
    bool isDisposed() const override { return disposed_; }
    std::unique_ptr<VideoOutput> createVideoOutput(std::function<void()>) override { return nullptr; }

    // Test controls.
    const std::vector<std::string>& playlist() const { return playlist_; }
    // Every open (accepted or refused) in order, and every jump index.
    const std::vector<std::vector<std::string>>& opened() const { return opened_; }
    const std::vector<int>& jumps() const { return jumps_; }
    void setPosition(double seconds) { position_ = seconds; }
    // The current entry ends (itemEnded) and the next one starts, like the real player.
    void finishCurrent();
    // The current entry cannot be played (errorOccurred); like the real player, it stays current.
    void failCurrent(const std::string& message);

  private:
    void start(int index);

    int id_;
    VideoSize size_;
    std::vector<std::string> playlist_;
    std::vector<std::vector<std::string>> opened_;
    std::vector<int> jumps_;
    int index_ = -1;
    double position_ = 0;
    bool paused_ = false;
    bool disposed_ = false;
};

class FakePlayerService final : public PlayerService {
  public:
    bool initialize() override {
        ++initializeCalls;
        return initializeResult;
    }
    void checkAvailable(std::function<void(bool)> done) override {
        if (holdCheck) {
            heldCheck = std::move(done);
            return;
        }
        done(initialize());
    }
    std::shared_ptr<Player> create(int id, VideoSize size = {}) override;

    // The players created so far, by id (the newest one for an id that was created twice).
    std::shared_ptr<FakePlayer> player(int id) const;

    bool initializeResult = true;
    int initializeCalls = 0;
    // When set, checkAvailable keeps its answer back: the test gives it through heldCheck.
    bool holdCheck = false;
    std::function<void(bool)> heldCheck;
    std::vector<std::shared_ptr<FakePlayer>> created;
};

}  // namespace platform::media
