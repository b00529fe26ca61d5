#pragma once

#include "ui/core/value.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::channels {

// One call on a channel: the method's name and its arguments.
struct MethodCall {
    std::string method;
    ui::Value arguments;
};

// The reply to a call: a value, an error (code and message), or "not implemented" when nobody on
// the channel knows the method.
struct MethodResult {
    enum class Kind { success, error, notImplemented };

    Kind kind = Kind::notImplemented;
    ui::Value value;
    std::string errorCode;
    std::string errorMessage;

    static MethodResult success(ui::Value value = {});
    static MethodResult error(std::string code, std::string message = {});
    static MethodResult notImplemented();

    bool ok() const { return kind == Kind::success; }
};

// A handler answers the calls of one channel. Write it as a named coroutine that takes what it needs
// by value; the std::function only forwards to it.
using MethodHandler = std::function<QCoro::Task<MethodResult>(MethodCall call)>;

// The engine's message channels between the module and the plugins. One handler per channel name;
// everything runs on the event loop's thread.
class Messenger {
  public:
    // Sets the handler of `channel`, replacing any earlier one; an empty handler removes it.
    void setMethodHandler(std::string channel, MethodHandler handler);
    bool hasHandler(std::string_view channel) const;

    // Calls `method` on `channel` and resumes with the reply. A channel without a handler replies
    // "not implemented"; a handler that throws replies with the error code "exception". The reply
    // may outlive the messenger: a call in flight keeps its own copy of the handler.
    QCoro::Task<MethodResult> invokeMethod(std::string channel, std::string method, ui::Value arguments = {});

  private:
    std::map<std::string, MethodHandler, std::less<>> handlers_;
};

}  // namespace engine::channels
