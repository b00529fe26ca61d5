/*
 * Registers nothing: the registrar is ignored and no handler is set.
 */
#include "plugins/media_player/media_player_plugin.h"

void MediaPlayerPluginRegister(engine::PluginRegistrar*) {}
