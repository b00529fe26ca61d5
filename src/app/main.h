#pragma once

// The module's start-up: prepare the toolkit binding and the media player, create the app-wide
// store with the default theme and the placeholder user, wait three seconds, then show the
// application, or report the failure and ask the host to close the window.

#include "global_store/state.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>

namespace engine {
class ModuleHost;
}

namespace app {

// Called once by the engine through the module's entry point; reads none of the entry arguments.
// Returns 0 as soon as the start-up runs inside its guarded error scope; it does not wait for it.
int main(engine::ModuleHost& host);

// Yields false when the binding, the media player library or the store could not be set up
// (printed). Whether the media player starts is checked meanwhile; start-up awaits that answer
// when its wait is over.
QCoro::Task<bool> _initializeApp();
// Put the default theme and the placeholder user straight into `state`; each prints and swallows
// its own failure.
QCoro::Task<> _loadLocalTheme(std::shared_ptr<GlobalState> state);
QCoro::Task<> _userLogin(std::shared_ptr<GlobalState> state);

// The handler of the guarded error scope everything after main runs in: the error is dropped,
// leaving one line on the console that names it (never a token or a stored record).
void _dropError(std::exception_ptr error) noexcept;

}  // namespace app
