// Listener bookkeeping shared by every player, exercised through the test double.
#include "platform/media/fake_player.h"

#include <gmock/gmock.h>

using platform::media::FakePlayer;
using platform::media::FakePlayerService;
using platform::media::PlayerListener;

namespace {

// Sets the one callback these tests need and leaves the others as they are by default.
PlayerListener onEnded(std::function<void(int)> f) {
    PlayerListener listener;
    listener.itemEnded = std::move(f);
    return listener;
}

TEST(PlayerListeners, ARemovedListenerHearsNothingEvenWithinTheSameNotification) {
    FakePlayerService service;
    auto player = std::static_pointer_cast<FakePlayer>(service.create(0));
    ASSERT_TRUE(player->open({"https://media.example/a.mp3", "https://media.example/b.mp3"}));
    std::vector<std::string> heard;
    // Captured by reference because the first listener is added before the second one's number is
    // known; it is read only when an item ends.
    int second = 0;
    player->addListener(onEnded([&](int) {
        heard.push_back("first");
        player->removeListener(second);
    }));
    second = player->addListener(onEnded([&](int) { heard.push_back("second"); }));
    // The second call makes the first listener remove a number that is already gone, which must do
    // no harm. It also ends the last item, so the index stays at 1.
    player->finishCurrent();
    player->finishCurrent();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(player->currentIndex(), 1);
}

TEST(PlayerListeners, AListenerMayDropTheLastReferenceToThePlayer) {
    FakePlayerService service;
    std::shared_ptr<platform::media::Player> owner = service.create(1);
    std::weak_ptr<platform::media::Player> watch = owner;
    // Otherwise the service's list could keep the player alive, and owner wouldn't be the last
    // reference.
    service.created.clear();
    // A plain pointer, since a shared one would keep the player alive through the reset.
    auto* player = static_cast<FakePlayer*>(owner.get());
    ASSERT_TRUE(player->open({"https://media.example/a.mp3", "https://media.example/b.mp3"}));
    int later = 0;
    player->addListener(onEnded([&](int) { owner.reset(); }));
    player->addListener(onEnded([&](int) { ++later; }));
    player->finishCurrent();  // must neither notify the second listener nor move on
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(later, 0);
}

}  // namespace
