#pragma once

// What the native-view library offers the application module: the video surface of a player,
// as the source of a ui::Video element.

#include "platform/media/player.h"
#include "plugins/plugin_library.h"
#include "shared/video/video_source.h"

#include <memory>

namespace plugins::native_view {
inline constexpr const char* kLibraryFile = "libplugin_native_view.so";
inline constexpr const char* kVideoSourceSymbol = "NativeViewPluginVideoSource";
}  // namespace plugins::native_view

// The pictures of `player` for ui::Video; null for a null player.
COLLEGE_DIRECT_EXPORT std::shared_ptr<ui::VideoSource> NativeViewPluginVideoSource(
    std::shared_ptr<platform::media::Player> player);
using NativeViewPluginVideoSourceFunction =
    std::shared_ptr<ui::VideoSource> (*)(std::shared_ptr<platform::media::Player> player);

namespace plugins::native_view {
// The function of the library in `directory`; null when the library or its function is missing.
inline NativeViewPluginVideoSourceFunction open(const std::string& directory) {
    return openPluginFunction<NativeViewPluginVideoSourceFunction>(directory, kLibraryFile,
                                                                   kVideoSourceSymbol);
}
}  // namespace plugins::native_view
