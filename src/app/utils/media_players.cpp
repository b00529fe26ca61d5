#include "utils/media_players.h"

#include "plugins/media_player/media_player_service.h"

#include <QCoreApplication>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace app {

namespace {

platform::media::PlayerService* playerServiceReplacement = nullptr;

// The answer of the start-up check, and start-up waiting for it.
struct CheckAnswer {
    std::optional<bool> available;
    std::coroutine_handle<> waiter;
};
std::shared_ptr<CheckAnswer> check;

struct AnswerAwaiter {
    std::shared_ptr<CheckAnswer> answer;
    bool await_ready() const noexcept { return answer->available.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { answer->waiter = h; }
    bool await_resume() const noexcept { return answer->available.value_or(false); }
};

}  // namespace

platform::media::PlayerService* mediaPlayers() {
    if (playerServiceReplacement) return playerServiceReplacement;
    // The media player library beside the host program, opened by its full path; the host has
    // already loaded it, so this is the very service its plugin registered.
    static platform::media::PlayerService* const service =
        plugins::media_player::open(QCoreApplication::applicationDirPath().toStdString());
    return service;
}

void setMediaPlayers(platform::media::PlayerService* service) {
    playerServiceReplacement = service;
}

std::shared_ptr<platform::media::Player> createPlayer(int id) {
    platform::media::PlayerService* players = mediaPlayers();
    return players ? players->create(id, platform::media::VideoSize{640, 360}) : nullptr;
}

void checkMediaPlayers(platform::media::PlayerService& players) {
    auto answer = std::make_shared<CheckAnswer>();
    check = answer;
    players.checkAvailable([answer](bool available) {
        if (answer->available) return;
        answer->available = available;
        if (auto waiter = std::exchange(answer->waiter, nullptr)) waiter.resume();
    });
}

QCoro::Task<bool> mediaPlayersAvailable() {
    if (!check) co_return false;
    // A named awaiter: GCC 12 may destroy a temporary operand of co_await twice.
    AnswerAwaiter awaiter{check};
    const bool available = co_await awaiter;
    co_return available;
}

}  // namespace app
