/*
 * Supplies the fixed table that pairs each plugin's registrar name with its registration function;
 * the host window walks it in order.
 */
#include "host/native_plugins.h"

#include "plugins/media_player/media_player_plugin.h"
#include "plugins/native_view/native_view_plugin.h"
#include "plugins/screen_info/screen_info_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/web_view/web_view_plugin.h"
#include "plugins/window_control/window_control_plugin.h"

#include <array>

namespace host {

std::span<const NativePlugin> native_plugins() {
    // Static because the returned span only points at this storage. A new plugin needs the array
    // size raised as well as a new row.
    static const std::array<NativePlugin, 6> plugins{{
        {"MediaPlayerPlugin", &MediaPlayerPluginRegister},
        {"NativeViewPlugin", &NativeViewPluginRegister},
        {"ScreenInfoPlugin", &ScreenInfoPluginRegister},
        {"UrlLauncherPlugin", &UrlLauncherPluginRegister},
        {"WebViewPlugin", &WebViewPluginRegister},
        {"WindowControlPlugin", &WindowControlPluginRegister},
    }};
    return plugins;
}

}  // namespace host
