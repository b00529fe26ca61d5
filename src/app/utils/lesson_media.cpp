#include "utils/lesson_media.h"

#include "plugins/native_view/video_source.h"
#include "ui/core/ui.h"

#include <QCoreApplication>

namespace app {

namespace {
platform::media::WakeLock* replacement = nullptr;
}

platform::media::WakeLock& wakeLock() {
    if (replacement) return *replacement;
    // Made on first use, once the application object and its event loop exist.
    static platform::media::ScreenSaverWakeLock* const lock = new platform::media::ScreenSaverWakeLock();
    return *lock;
}

void setWakeLock(platform::media::WakeLock* lock) {
    replacement = lock;
}

std::shared_ptr<ui::VideoSource> videoSourceOf(std::shared_ptr<platform::media::Player> player) {
    if (!player) return nullptr;
    static const NativeViewPluginVideoSourceFunction source =
        plugins::native_view::open(QCoreApplication::applicationDirPath().toStdString());
    return source ? source(std::move(player)) : nullptr;
}

void followPlayback(platform::media::Player* player, std::function<void(bool unplayable)> changed) {
    if (!player) return;
    player->addListener({
        .errorOccurred = [changed](int, const std::string&) { changed(true); },
        .currentIndexChanged = [changed](int) { changed(false); },
    });
}

ui::Element withPlaybackMessage(ui::Element video, bool unplayable) {
    // The message has a place of its own beside the video even while hidden, so that showing it
    // never remounts the video's surface.
    ui::Element message = unplayable ? ui::Container({
                                           .key = "unplayable",
                                           .child = ui::Text(kUnplayable, {.size = 16, .color = ui::colors::white}),
                                           .padding = ui::EdgeInsets::symmetric(20, 10),
                                           .decoration = {.color = 0xB3000000, .radius = 4},
                                       })
                                     : ui::SizedBox({}, 0);
    return ui::Stack({std::move(video), std::move(message)}, {.alignment = ui::Alignment::center});
}

PlayerSizes playerSizes(const ui::WindowMetrics& window) {
    const double video = window.height * 0.7;
    return {.videoHeight = video, .textTop = video + 100};
}

}  // namespace app
