/*
 * Answers calls on the launcher channel by asking a desktop launcher whether it can open an
 * address, or to open it. Registration makes one launcher, which the handler shares with each
 * call.
 */
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "engine/channels/url_launcher_channel.h"
#include "platform/launcher/launcher.h"

#include <memory>
#include <utility>

namespace {

using engine::channels::MethodCall;
using engine::channels::MethodResult;
namespace channel = engine::channels::url_launcher;

// Both parameters are taken by value because the coroutine may still be suspended in co_await
// after the handler has returned.
QCoro::Task<MethodResult> answer(std::shared_ptr<platform::Launcher> launcher, MethodCall call) {
    const std::string url = channel::urlOf(call.arguments);
    // Tested before the address, so an unknown method is reported as not implemented even when it
    // carries no address.
    if (call.method != channel::canLaunchMethod && call.method != channel::launchMethod) {
        co_return MethodResult::notImplemented();
    }
    if (url.empty()) co_return MethodResult::error("argument_error", "no address given");
    if (call.method == channel::canLaunchMethod)
        co_return MethodResult::success(co_await launcher->canLaunch(url));
    co_return MethodResult::success(co_await launcher->launch(url));
}

}  // namespace

void UrlLauncherPluginRegister(engine::PluginRegistrar* registrar) {
    // Its own launcher, not the module's: the module's launcher may be the one that calls this channel.
    auto launcher = std::make_shared<platform::DesktopLauncher>();
    registrar->messenger().setMethodHandler(
        channel::channel, [launcher](MethodCall call) { return answer(launcher, std::move(call)); });
}
