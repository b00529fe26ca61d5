#pragma once

#include "engine/channels/plugin_registrar.h"

// The media player plugin (registrar name "MediaPlayerPlugin").
COLLEGE_PLUGIN_EXPORT void MediaPlayerPluginRegister(engine::PluginRegistrar* registrar);
