/*
 * Provides the table of plugin names and registration functions for Windows.
 */
#include "host/native_plugins.h"

#include "host/win32/plugin_libraries.h"

#include <array>

namespace host {

std::span<const NativePlugin> native_plugins() {
    // Static, because the returned span only refers to the array. The size must match the list, as
    // a larger one would leave empty entries.
    static const std::array<NativePlugin, 6> plugins{{
        {"MediaPlayerPlugin", &MediaPlayerPluginRegister},
        {"NativeViewPlugin", &NativeViewPluginRegister},
        {"ScreenInfoPlugin", &ScreenInfoPluginRegister},
        {"UrlOpenerPlugin", &UrlOpenerPluginRegister},
        {"WebViewPlugin", &WebViewPluginRegister},
        {"WindowControlPlugin", &WindowControlPluginRegister},
    }};
    return plugins;
}

}  // namespace host
