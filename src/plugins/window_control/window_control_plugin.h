#pragma once

#include "engine/channels/plugin_registrar.h"

// Window control over the channel of engine/channels/window_control_channel.h (registrar name
// "WindowControlPlugin").
COLLEGE_PLUGIN_EXPORT void WindowControlPluginRegister(engine::PluginRegistrar* registrar);
