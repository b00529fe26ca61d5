#include "plugins/window_control/window_control_plugin.h"

#include "engine/channels/window_control_channel.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

using engine::channels::MethodCall;
using engine::channels::MethodResult;
namespace channel = engine::channels::window_control;

QCoro::Task<MethodResult> answer(QPointer<QWidget> view, MethodCall call) {
    if (call.method != channel::closeMethod) co_return MethodResult::notImplemented();
    QWidget* window = view ? view->window() : nullptr;
    if (!window) co_return MethodResult::error("no_window", "the engine has no window");
    // Closing destroys the engine that carries this reply, so the window closes only after the
    // reply was delivered; the host then ends its message loop with exit code 0.
    QMetaObject::invokeMethod(
        window, [window] { window->close(); }, Qt::QueuedConnection);
    co_return MethodResult::success(true);
}

}  // namespace

void WindowControlPluginRegister(engine::PluginRegistrar* registrar) {
    engine::PluginRegistrar* r = registrar;
    registrar->messenger().setMethodHandler(channel::channel, [r](MethodCall call) {
        return answer(QPointer<QWidget>(r->view()), std::move(call));
    });
}
