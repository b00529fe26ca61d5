#pragma once

#include "engine/channels/messenger.h"
#include "engine/channels/window_message.h"

#include <string>

class QWidget;

namespace engine {

// What a plugin gets from the engine when it registers: the engine's message channels and the view
// the module draws in (its window() is the host's top-level window). Obtained from the engine by
// the plugin's registrar name; lives as long as the engine.
class PluginRegistrar {
  public:
    virtual ~PluginRegistrar() = default;
    virtual const std::string& name() const = 0;
    virtual channels::Messenger& messenger() = 0;
    // Null until the engine runs in a view.
    virtual QWidget* view() const = 0;
    // Lets the plugin see the host's top-level window messages before the host handles them.
    virtual void addWindowMessageDelegate(WindowMessageDelegate delegate) = 0;
};

// Every plugin library exports one registration function of this type under the name
// "<RegistrarName>Register", e.g. MediaPlayerPluginRegister.
using PluginRegisterFunction = void (*)(PluginRegistrar* registrar);

}  // namespace engine

#define COLLEGE_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
