/*
 * Supplies the parts a lesson page puts around its player: wake lock, video source, playback
 * listener and layout. The wake lock and the native-view function are each obtained on first use
 * and then kept for the process. A page would feed the flag reported by followPlayback into
 * withPlaybackMessage, and the sizes from playerSizes into playerBody.
 */
#include "utils/lesson_media.h"

#include "plugins/native_view/video_source.h"
#include "ui/core/ui.h"

#include <QCoreApplication>

namespace app {

namespace {
// Borrowed, never deleted here: it must outlive its use or be reset to nullptr first.
platform::media::WakeLock* wakeLockReplacement = nullptr;
}

// The default lock is deliberately left undeleted, so no destructor of it runs during static
// destruction, after the application object may have gone.
platform::media::WakeLock& wakeLock() {
    if (wakeLockReplacement) return *wakeLockReplacement;
    // Made on first use, once the application object and its event loop exist.
    static platform::media::ScreenSaverWakeLock* const lock = new platform::media::ScreenSaverWakeLock();
    return *lock;
}

void setWakeLock(platform::media::WakeLock* lock) {
    wakeLockReplacement = lock;
}

std::shared_ptr<ui::VideoSource> videoSourceOf(std::shared_ptr<platform::media::Player> player) {
    if (!player) return nullptr;
    // Opened once, at the first call with a player. A failed opening is remembered too, so later
    // calls return null without trying again.
    static const NativeViewPluginVideoSourceFunction source =
        plugins::native_view::open(QCoreApplication::applicationDirPath().toStdString());
    return source ? source(std::move(player)) : nullptr;
}

void followPlayback(platform::media::Player* player, std::function<void(bool unplayable)> changed) {
    if (!player) return;
    // Each handler holds its own copy of `changed`, so whatever it captures lives as long as the
    // listener does.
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
    // A window 1000 high gives a video of 700 and text starting at 800.
    const double video = window.height * 0.7;
    return {.videoHeight = video, .textTop = video + 100};
}

ui::Element playerBody(const PlayerSizes& sizes, std::string scrollKey, ui::Element text,
                       std::vector<ui::Element> player) {
    // Later children are drawn on top, so the scroll view must come first: its text then passes
    // behind the white player block. Only textTop is read here; the pieces in `player` must bring
    // their own heights.
    return ui::Stack(
        {
            ui::ScrollView({
                .key = std::move(scrollKey),
                .child = ui::Column({ui::SizedBox({}, sizes.textTop), std::move(text)},
                                    {.crossAxis = ui::CrossAxisAlignment::stretch}),
                .padding = {.left = 16, .right = 16},
            }),
            ui::Positioned({
                .left = 0,
                .top = 0,
                .right = 0,
                .child = ui::Container({
                    .child = ui::Column(std::move(player), {.crossAxis = ui::CrossAxisAlignment::stretch}),
                    .color = ui::colors::white,
                }),
            }),
        },
        {.fill = true});
}

}  // namespace app
