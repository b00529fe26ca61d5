#pragma once

#include "engine/channels/plugin_registrar.h"

// The web view plugin (registrar name "WebViewPlugin"). Registered by the host; nothing calls it: the web
// view pages use the platform's web view service directly.
COLLEGE_PLUGIN_EXPORT void WebViewPluginRegister(engine::PluginRegistrar* registrar);
