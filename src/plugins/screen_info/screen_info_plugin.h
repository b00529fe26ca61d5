#pragma once

#include "engine/channels/plugin_registrar.h"

// Screen information (registrar name "ScreenInfoPlugin"). Registered by the host; nothing calls it.
COLLEGE_PLUGIN_EXPORT void ScreenInfoPluginRegister(engine::PluginRegistrar* registrar);
