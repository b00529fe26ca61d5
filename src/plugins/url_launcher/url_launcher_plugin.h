#pragma once

#include "engine/channels/plugin_registrar.h"

// Opens addresses with the system's handler over the channel of engine/channels/url_launcher_channel.h
// (registrar name "UrlLauncherPlugin").
COLLEGE_PLUGIN_EXPORT void UrlLauncherPluginRegister(engine::PluginRegistrar* registrar);
