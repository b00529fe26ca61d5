#include "plugins/web_view/web_view_plugin.h"

// The module's web view pages use the platform's web view service in-process; nothing calls this
// plugin, so it serves no channel.
void WebViewPluginRegister(engine::PluginRegistrar*) {}
