/*
 * Registers nothing: the registrar is ignored and no handler is set.
 */
#include "plugins/native_view/native_view_plugin.h"

void NativeViewPluginRegister(engine::PluginRegistrar*) {}
