#pragma once

#include "host/interfaces.h"

namespace host {

class QtProcess final : public Process {
  public:
    // On Linux the program writes to the terminal it was started from: there is no console to
    // attach, allocate or reopen.
    bool attachParentConsole() override { return true; }
    bool debuggerPresent() override { return false; }
    bool allocateConsole() override { return false; }
    bool reopenOnConsole(StandardStream) override { return true; }
    void duplicateStandardOutput(StandardStream) override {}
    // Linux has no COM apartments to initialise.
    void initialiseApartment() override {}
    void uninitialiseApartment() override {}
    // The program's arguments as Qt decoded them from the locale's encoding.
    std::optional<std::vector<std::u16string>> commandLine() override;
};

}  // namespace host
