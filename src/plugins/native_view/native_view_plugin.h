#pragma once

#include "engine/channels/plugin_registrar.h"

// Places native surfaces (the player's video) over the engine's view (registrar name "NativeViewPlugin").
COLLEGE_PLUGIN_EXPORT void NativeViewPluginRegister(engine::PluginRegistrar* registrar);
