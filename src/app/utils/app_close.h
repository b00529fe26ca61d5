#pragma once

// The request that the application close, which pages send over the host's window-control
// channel (the same request start-up sends when it fails).

#include <QCoro/QCoroTask>

namespace engine::channels {
class Messenger;
}

namespace app {

// The engine's channels to the host's plugins, as the module's entry point received them; tests
// set a messenger of their own. nullptr: no channels, so nothing is asked.
void setPluginMessenger(engine::channels::Messenger* messenger);

// Asks the host to close the application: true once the window control accepted the request;
// false without channels or when it was refused.
QCoro::Task<bool> requestAppClose();

}  // namespace app
