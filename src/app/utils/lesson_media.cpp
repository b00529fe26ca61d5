#include "utils/lesson_media.h"

#include "plugins/native_view/video_source.h"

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

}  // namespace app
