/*
 * Lets a video surface draw a media player's pictures through two thin adapters: the source shares
 * ownership of the player and makes drawers, and each drawer owns one video output. The exported
 * function remembers sources through weak references, so the table keeps neither players nor
 * sources alive.
 */
#include "plugins/native_view/video_source.h"

#include <map>

namespace {

class PlayerDrawer final : public ui::VideoDrawer {
  public:
    explicit PlayerDrawer(std::unique_ptr<platform::media::VideoOutput> output)
        : output_(std::move(output)) {}
    bool initialize(GetProcAddress getProcAddress, void* context) override {
        return output_->initialize(getProcAddress, context);
    }
    void render(int fbo, int width, int height) override { output_->render(fbo, width, height); }
    void release() override { output_->release(); }

  private:
    std::unique_ptr<platform::media::VideoOutput> output_;
};

class PlayerVideoSource final : public ui::VideoSource {
  public:
    explicit PlayerVideoSource(std::shared_ptr<platform::media::Player> player)
        : player_(std::move(player)) {}
    std::unique_ptr<ui::VideoDrawer> createDrawer(std::function<void()> frameReady) override {
        auto output = player_->createVideoOutput(std::move(frameReady));
        if (!output) return nullptr;  // a disposed player shows an empty surface
        return std::make_unique<PlayerDrawer>(std::move(output));
    }

  private:
    std::shared_ptr<platform::media::Player> player_;
};

}  // namespace

std::shared_ptr<ui::VideoSource> NativeViewPluginVideoSource(
    std::shared_ptr<platform::media::Player> player) {
    if (!player) return nullptr;
    // The same player gives the same source while it is in use, so that a rebuilt view keeps
    // its surface instead of making a new one.
    struct Entry {
        std::weak_ptr<platform::media::Player> player;
        std::weak_ptr<ui::VideoSource> source;
    };
    static std::map<const platform::media::Player*, Entry> sources;
    // Clearing dead entries on each call keeps the table from growing with every player shown.
    std::erase_if(sources, [](const auto& item) {
        return item.second.source.expired() || item.second.player.expired();
    });
    Entry& entry = sources[player.get()];
    // The key is only an address, which a later player may reuse, so the stored player must be
    // this very one. A new entry has both references empty and falls through to making a source.
    if (auto source = entry.source.lock(); source && entry.player.lock() == player) return source;
    auto source = std::make_shared<PlayerVideoSource>(player);
    entry = {player, source};
    return source;
}
