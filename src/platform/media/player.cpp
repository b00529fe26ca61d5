/*
 * Checks which addresses may be played and delivers a player's news to its listeners. The three
 * notify functions wrap an event in a call that skips empty callbacks, then hand it to one shared
 * loop. That loop works on a copy of the list and a shared alive flag, so a callback may change
 * the list or destroy the player.
 */
#include "platform/media/player.h"

#include "platform/media/log.h"

#include <QUrl>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMedia, "college.platform.media")

namespace platform::media {

bool isPlayableAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme();  // QUrl lower-cases the scheme
    return scheme == u"http" || scheme == u"https";
}

Player::~Player() {
    *alive_ = false;
}

// Handles count up from 1 and are not reused, so a stale handle cannot remove a later listener.
int Player::addListener(PlayerListener listener) {
    listeners_.emplace_back(nextHandle_, std::move(listener));
    return nextHandle_++;
}

void Player::removeListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

template <typename Call>
bool Player::notify(Call call) {
    // This copy of the pointer outlives the player, so the flag can still be read after a listener
    // destroyed it.
    const std::shared_ptr<bool> alive = alive_;
    const auto listeners = listeners_;  // listeners may add or remove listeners
    for (const auto& [handle, listener] : listeners) {
        // Must come before listeners_ is touched, which is gone once the player is.
        if (!*alive) return false;
        // If listener 1 removes 2 and adds 4 while 1, 2 and 3 are being told, 2 is skipped and 4
        // waits for the next event.
        const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                                [h = handle](const auto& e) { return e.first == h; });
        if (stillListening) call(listener);
    }
    return *alive;
}

bool Player::notifyItemEnded(int index) {
    return notify([index](const PlayerListener& l) {
        if (l.itemEnded) l.itemEnded(index);
    });
}

bool Player::notifyError(int index, const std::string& message) {
    return notify([index, &message](const PlayerListener& l) {
        if (l.errorOccurred) l.errorOccurred(index, message);
    });
}

bool Player::notifyCurrentIndex(int index) {
    return notify([index](const PlayerListener& l) {
        if (l.currentIndexChanged) l.currentIndexChanged(index);
    });
}

}  // namespace platform::media
