/*
 * Routes a method call to the handler registered under the channel's name and delivers the outcome
 * as a MethodResult. invokeMethod looks the handler up at once and gives a copy to callHandler,
 * which awaits it and turns exceptions into error results.
 */
#include "engine/channels/messenger.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

Q_LOGGING_CATEGORY(lcChannels, "college.engine.channels")

namespace engine::channels {

MethodResult MethodResult::success(ui::Value value) {
    MethodResult r;
    r.kind = Kind::success;
    r.value = std::move(value);
    return r;
}

MethodResult MethodResult::error(std::string code, std::string message) {
    MethodResult r;
    r.kind = Kind::error;
    r.errorCode = std::move(code);
    r.errorMessage = std::move(message);
    return r;
}

MethodResult MethodResult::notImplemented() {
    // A default-constructed result already has the kind notImplemented.
    return MethodResult{};
}

void Messenger::setMethodHandler(std::string channel, MethodHandler handler) {
    if (handler) {
        handlers_.insert_or_assign(std::move(channel), std::move(handler));
    } else {
        handlers_.erase(channel);
    }
}

bool Messenger::hasHandler(std::string_view channel) const {
    return handlers_.find(channel) != handlers_.end();
}

namespace {

QCoro::Task<MethodResult> callHandler(MethodHandler handler, std::string channel, MethodCall call) {
    try {
        // Awaiting inside the try also catches what the handler throws after it has suspended and
        // resumed.
        co_return co_await handler(std::move(call));
    } catch (const std::exception& e) {
        qCWarning(lcChannels) << "handler of" << channel.c_str() << "threw:" << e.what();
        co_return MethodResult::error("exception", e.what());
    } catch (...) {
        qCWarning(lcChannels) << "handler of" << channel.c_str() << "threw";
        co_return MethodResult::error("exception");
    }
}

QCoro::Task<MethodResult> replyNotImplemented() {
    co_return MethodResult::notImplemented();
}

}  // namespace

QCoro::Task<MethodResult> Messenger::invokeMethod(std::string channel, std::string method,
                                                  ui::Value arguments) {
    const auto it = handlers_.find(channel);
    if (it == handlers_.end()) {
        qCDebug(lcChannels) << "no handler on" << channel.c_str() << "for" << method.c_str();
        return replyNotImplemented();
    }
    // The parameters of callHandler are values, so its coroutine frame owns the handler, channel
    // and call. Replacing or removing the handler meanwhile does not disturb this call. The lookup
    // is finished, so moving the channel name does not affect the iterator.
    return callHandler(it->second, std::move(channel), MethodCall{std::move(method), std::move(arguments)});
}

}  // namespace engine::channels
