/*
 * Wraps the Windows and C runtime calls for the console, COM and the command line. Getting a
 * console does not by itself redirect the C streams, so reopenOnConsole follows
 * attachParentConsole or allocateConsole.
 */
#include "host/win32/win32_process.h"

#include <windows.h>

#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>

namespace host {

namespace {

FILE* fileOf(StandardStream stream) {
    return stream == StandardStream::output ? stdout : stderr;
}
int descriptorOf(StandardStream stream) {
    return stream == StandardStream::output ? 1 : 2;
}

}  // namespace

bool Win32Process::attachParentConsole() {
    // Fails when the parent has no console or this process already has one.
    return AttachConsole(ATTACH_PARENT_PROCESS) != 0;
}

bool Win32Process::debuggerPresent() {
    return IsDebuggerPresent() != 0;
}

bool Win32Process::allocateConsole() {
    return AllocConsole() != 0;
}

bool Win32Process::reopenOnConsole(StandardStream stream) {
    FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", fileOf(stream)) == 0;
}

void Win32Process::duplicateStandardOutput(StandardStream stream) {
    // The descriptor takes over stdout's target as it is now, so stdout must be reopened before
    // this call.
    _dup2(_fileno(stdout), descriptorOf(stream));
}

void Win32Process::initialiseApartment() {
    // COM counts this per thread: a successful call needs its CoUninitialize on the same thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void Win32Process::uninitialiseApartment() {
    CoUninitialize();
}

std::optional<std::vector<std::u16string>> Win32Process::commandLine() {
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!split) return std::nullopt;
    std::vector<std::u16string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    // wchar_t has 16 bits on Windows, hence the cast. The strings are copied before the single
    // block holding them all is freed.
    for (int i = 0; i < count; ++i) arguments.emplace_back(reinterpret_cast<const char16_t*>(split[i]));
    LocalFree(split);
    return arguments;
}

}  // namespace host
