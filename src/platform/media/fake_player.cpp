/*
 * Imitates playback by moving an index through a list of addresses and raising the events of a
 * player. Opening sets the list; jumps and finished entries then move through one shared start
 * step. The service keeps the players it creates, so tests can find them by id.
 */
#include "platform/media/fake_player.h"

namespace platform::media {

bool FakePlayer::open(const std::vector<std::string>& addresses) {
    opened_.push_back(addresses);
    if (disposed_) return false;
    bool playable = !addresses.empty();
    // One bad address refuses the whole list; the former playlist and position stay.
    for (const std::string& address : addresses) playable = playable && isPlayableAddress(address);
    if (!playable) {
        notifyError(-1, "only http and https addresses are played");
        return false;
    }
    playlist_ = addresses;
    paused_ = false;
    position_ = 0;
    index_ = 0;
    notifyCurrentIndex(0);
    return true;
}

bool FakePlayer::jump(int index) {
    jumps_.push_back(index);
    if (disposed_ || index < 0 || index >= playlistSize()) return false;
    start(index);
    return true;
}

void FakePlayer::start(int index) {
    index_ = index;
    paused_ = false;
    position_ = 0;
    notifyCurrentIndex(index);
}

void FakePlayer::finishCurrent() {
    const int index = index_;
    if (!notifyItemEnded(index)) return;
    // A listener may have jumped meanwhile: from entry 0 to 2, index_ no longer matches and entry
    // 1 is not started.
    if (index_ == index && index + 1 < playlistSize()) start(index + 1);
}

void FakePlayer::failCurrent(const std::string& message) {
    notifyError(index_, message);
}

std::shared_ptr<Player> FakePlayerService::create(int id, VideoSize size) {
    auto player = std::make_shared<FakePlayer>(id, size);
    // Shared ownership keeps a player inspectable after its user drops it.
    created.push_back(player);
    return player;
}

std::shared_ptr<FakePlayer> FakePlayerService::player(int id) const {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if ((*it)->id() == id) return *it;
    return nullptr;
}

}  // namespace platform::media
