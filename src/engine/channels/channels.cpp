/*
 * Turns calls on the URL launcher and window control channels into yes-or-no tasks. Each wrapper
 * invokes its method through the messenger and hands the pending reply to replyIsTrue. An address
 * travels in a one-entry map that arguments builds and urlOf reads back.
 */
#include "engine/channels/url_launcher_channel.h"
#include "engine/channels/window_control_channel.h"

#include <utility>

namespace engine::channels {

namespace {

QCoro::Task<bool> replyIsTrue(QCoro::Task<MethodResult> pending) {
    const MethodResult result = co_await std::move(pending);
    const bool* flag = result.value.get<bool>();
    // An error, an unanswered channel or a value that is not a bool gives false; only a successful
    // reply holding true gives true.
    co_return result.ok() && flag&&* flag;
}

}  // namespace

namespace url_launcher {

ui::Value arguments(std::string url) {
    return ui::ValueMap{{urlKey, ui::Value(std::move(url))}};
}

std::string urlOf(const ui::Value& args) {
    const auto* map = args.get<ui::ValueMap>();
    if (!map) return {};
    const auto it = map->find(urlKey);
    if (it == map->end()) return {};
    const auto* text = it->second.get<std::string>();
    return text ? *text : std::string{};
}

QCoro::Task<bool> canLaunch(Messenger* messenger, std::string url) {
    return replyIsTrue(messenger->invokeMethod(channel, canLaunchMethod, arguments(std::move(url))));
}

QCoro::Task<bool> launch(Messenger* messenger, std::string url) {
    return replyIsTrue(messenger->invokeMethod(channel, launchMethod, arguments(std::move(url))));
}

}  // namespace url_launcher

namespace window_control {

QCoro::Task<bool> close(Messenger* messenger) {
    return replyIsTrue(messenger->invokeMethod(channel, closeMethod));
}

}  // namespace window_control

}  // namespace engine::channels
