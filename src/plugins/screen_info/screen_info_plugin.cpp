#include "plugins/screen_info/screen_info_plugin.h"

// Nothing in the module asks for screen information, so the plugin serves no channel.
void ScreenInfoPluginRegister(engine::PluginRegistrar*) {}
