/*
 * Keeps one borrowed messenger pointer for the whole process and sends the close request through
 * it; whoever sets it must keep it alive while set.
 */
#include "utils/app_close.h"

#include "engine/channels/window_control_channel.h"

namespace app {

namespace {

engine::channels::Messenger* pluginMessenger = nullptr;

QCoro::Task<bool> _notDelivered() {
    co_return false;
}

}  // namespace

void setPluginMessenger(engine::channels::Messenger* messenger) {
    pluginMessenger = messenger;
}

QCoro::Task<bool> requestAppClose() {
    if (!pluginMessenger) return _notDelivered();
    return engine::channels::window_control::close(pluginMessenger);
}

}  // namespace app
