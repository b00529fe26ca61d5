#pragma once

#include "engine/channels/messenger.h"

// The channel through which the module controls the host's window.
//   "close" -> nothing: the window closes once the reply was delivered, which ends the program
//              the normal way (exit code 0)
namespace engine::channels::window_control {

inline constexpr const char* channel = "college/window_control";
inline constexpr const char* closeMethod = "close";

// The module's side: true once the plugin accepted the request. `messenger` is used only before the
// call suspends.
QCoro::Task<bool> close(Messenger* messenger);

}  // namespace engine::channels::window_control
