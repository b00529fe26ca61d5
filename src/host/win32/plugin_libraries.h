#pragma once

// The registration functions of the six plugin libraries, imported when the program loads; each
// library's file is named in the comment above its function.

namespace engine {
class PluginRegistrar;
}

#define PLUGIN_LIBRARY_API extern "C" __declspec(dllimport)

// media_player_plugin.dll
PLUGIN_LIBRARY_API void MediaPlayerPluginRegister(engine::PluginRegistrar* registrar);
// native_view_plugin.dll
PLUGIN_LIBRARY_API void NativeViewPluginRegister(engine::PluginRegistrar* registrar);
// screen_info_plugin.dll
PLUGIN_LIBRARY_API void ScreenInfoPluginRegister(engine::PluginRegistrar* registrar);
// url_opener_plugin.dll
PLUGIN_LIBRARY_API void UrlOpenerPluginRegister(engine::PluginRegistrar* registrar);
// web_view_plugin.dll
PLUGIN_LIBRARY_API void WebViewPluginRegister(engine::PluginRegistrar* registrar);
// window_control_plugin.dll
PLUGIN_LIBRARY_API void WindowControlPluginRegister(engine::PluginRegistrar* registrar);
