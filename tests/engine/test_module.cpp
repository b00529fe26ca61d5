// A module for the engine's tests: reports what it was given over the channel "test/started" and
// hands framework errors to the channel "test/error".

#include "engine/channels/module.h"
#include "ui/core/runtime.h"

#include <stdexcept>

namespace {

void reportError(engine::channels::Messenger* messenger, std::exception_ptr error) {
    std::string what;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    }
    messenger->invokeMethod("test/error", "error", ui::Value(what));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int college_module_main(engine::ModuleHost* host) {
    host->runtime().setSystemBarColors(0xFFCFCBC6, 0xFFCFCBC6);
    engine::channels::Messenger* messenger = &host->messenger();
    host->setFrameworkErrorHandler([messenger](std::exception_ptr error) { reportError(messenger, error); });
    ui::ValueList arguments;
    for (const auto& a : host->entryArguments()) arguments.emplace_back(a);
    messenger->invokeMethod("test/started", "started",
                            ui::ValueMap{{"arguments", arguments}, {"assets", host->assetsDirectory()}});
    return 0;
}
