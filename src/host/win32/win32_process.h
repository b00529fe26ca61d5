#pragma once

#include "host/interfaces.h"

namespace host {

// The process on Windows: its console, its COM apartment and its command line.
class Win32Process final : public Process {
  public:
    bool attachParentConsole() override;
    bool debuggerPresent() override;
    bool allocateConsole() override;
    bool reopenOnConsole(StandardStream stream) override;
    void duplicateStandardOutput(StandardStream stream) override;
    void initialiseApartment() override;
    void uninitialiseApartment() override;
    // GetCommandLineW split by the shell's rules (CommandLineToArgvW).
    std::optional<std::vector<std::u16string>> commandLine() override;
};

}  // namespace host
