#pragma once

#include "engine/channels/messenger.h"

#include <string>

// The channel through which the module asks the URL launcher plugin to open addresses.
//   "canLaunch" {"url": text} -> flag: whether the address would be opened
//   "launch"    {"url": text} -> flag: whether the system's handler was started for it
namespace engine::channels::url_launcher {

inline constexpr const char* channel = "college/url_launcher";
inline constexpr const char* canLaunchMethod = "canLaunch";
inline constexpr const char* launchMethod = "launch";
inline constexpr const char* urlKey = "url";

ui::Value arguments(std::string url);
// The address in a call's arguments; empty when there is none.
std::string urlOf(const ui::Value& arguments);

// The module's side: false when the plugin refused, failed or is not there. `messenger` is used
// only before the call suspends.
QCoro::Task<bool> canLaunch(Messenger* messenger, std::string url);
QCoro::Task<bool> launch(Messenger* messenger, std::string url);

}  // namespace engine::channels::url_launcher
