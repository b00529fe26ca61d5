// Plays the roles around the Windows host program in its tests, one command per run, and prints what
// it sees as UTF-8 lines on standard output:
//   with-console <program> [arguments...]    starts the program from a process that has a console
//   under-debugger <program> [arguments...]  starts the program under a (minimal) debugger
//       both exit with the program's exit code
//   window <milliseconds>   waits for the program's main window with the view in it and describes it
//   resize <width> <height> resizes the main window, then describes it
//   dpi-change <left> <top> <width> <height>
//                           has the stand-in engine's view tell the main window that it moved to a
//                           monitor of another DPI with that rectangle suggested, then describes it
//   font-change             tells the main window that the system's fonts changed
//   close                   asks the main window to close, as its close button does
//   resources <file>        the icon group 101, the version block and the manifest of an executable
//   desktop                 whether a window can be made on wine's desktop now (exit code 0), which
//                           starts the desktop when it is not running yet

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* main_window_class = L"RUNNER_WIN32_WINDOW";
constexpr const wchar_t* view_class = L"UiEngineStandInView";

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

void print(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
}

int fail(const std::string& why) {
    print("error: " + why);
    return 2;
}

// One argument quoted so that CommandLineToArgvW gives it back unchanged.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

std::wstring commandLineOf(const std::vector<std::wstring>& arguments, std::size_t from) {
    std::wstring line;
    for (std::size_t i = from; i < arguments.size(); ++i)
        line += (line.empty() ? L"" : L" ") + quoted(arguments[i]);
    return line;
}

int withConsole(const std::wstring& commandLine) {
    if (!AllocConsole()) return fail("no console");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return fail("cannot start the program");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 2;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

int underDebugger(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                        nullptr, &startup, &process))
        return fail("cannot start the program");
    for (;;) {
        DEBUG_EVENT event;
        if (!WaitForDebugEvent(&event, INFINITE)) return fail("the debug loop failed");
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case CREATE_PROCESS_DEBUG_EVENT:
                if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
                break;
            case EXCEPTION_DEBUG_EVENT:
                // The loader's breakpoint is ours to pass; everything else is the program's own.
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                    status = DBG_EXCEPTION_NOT_HANDLED;
                break;
            case EXIT_PROCESS_DEBUG_EVENT: {
                const DWORD code = event.u.ExitProcess.dwExitCode;
                ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
                CloseHandle(process.hThread);
                CloseHandle(process.hProcess);
                return static_cast<int>(code);
            }
            default:
                break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
}

HWND mainWindow() {
    return FindWindowW(main_window_class, nullptr);
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) +
           "," + std::to_string(r.bottom - r.top);
}

std::string awarenessOf(HWND window) {
    const DPI_AWARENESS_CONTEXT context = GetWindowDpiAwarenessContext(window);
    if (AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        return "per-monitor-v2";
    switch (GetAwarenessFromDpiAwarenessContext(context)) {
        case DPI_AWARENESS_PER_MONITOR_AWARE:
            return "per-monitor";
        case DPI_AWARENESS_SYSTEM_AWARE:
            return "system";
        case DPI_AWARENESS_UNAWARE:
            return "unaware";
        default:
            return "unknown";
    }
}

HWND focusOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread.hwndFocus;
}

// The main window as its user sees it; the rectangles are physical pixels (this tool is per-monitor
// aware, so nothing is scaled on the way).
void describe(HWND window) {
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    print("title " + utf8(title));
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    print("window " + rectText(frame));
    print("client " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    print("style " + std::string((GetWindowLongW(window, GWL_STYLE) & (WS_OVERLAPPEDWINDOW | WS_VISIBLE)) ==
                                         (WS_OVERLAPPEDWINDOW | WS_VISIBLE)
                                     ? "overlapped visible"
                                     : "other"));
    print("awareness " + awarenessOf(window));

    const HWND view = FindWindowExW(window, nullptr, view_class, nullptr);
    int children = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++children;
    print("children " + std::to_string(children));
    if (view) {
        RECT area;
        GetWindowRect(view, &area);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&area), 2);
        print("view " + rectText(area));
    }
    print(std::string("focus ") + (view && focusOf(window) == view ? "view" : "elsewhere"));
}

// Waits for the main window with the view in it, and a little for the focus to reach the view (the
// program gives it right after adopting the view), then describes the window.
int waitForWindow(int milliseconds) {
    HWND window = nullptr, view = nullptr;
    for (int waited = 0; waited <= milliseconds && !view; waited += 50) {
        window = mainWindow();
        view = window ? FindWindowExW(window, nullptr, view_class, nullptr) : nullptr;
        if (!view) Sleep(50);
    }
    if (!view) return fail("no main window with a view");
    // A window that never became active (another process's console in front) does not get it.
    for (int waited = 0; waited < 5000 && focusOf(window) != view; waited += 50) Sleep(50);
    describe(window);
    return 0;
}

// A process whose first window found no desktop keeps that answer: each try is a process of its own.
int desktopReady() {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) return fail("no window can be made on the desktop yet");
    DestroyWindow(window);
    print("desktop ready");
    return 0;
}

std::string versionString(const std::vector<char>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return "(missing)";
    return utf8(std::wstring(static_cast<const wchar_t*>(value), length - 1));
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

int describeResources(const std::wstring& file) {
    const HMODULE module =
        LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return fail("cannot open the executable");

    if (const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON)) {
        const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
        const WORD count = *reinterpret_cast<const WORD*>(data + 4);
        const auto* entries = reinterpret_cast<const GroupIconEntry*>(data + 6);
        for (WORD i = 0; i < count; ++i) {
            const int width = entries[i].width ? entries[i].width : 256;
            const int height = entries[i].height ? entries[i].height : 256;
            print("icon " + std::to_string(width) + "x" + std::to_string(height) + " " +
                  std::to_string(entries[i].bits) + " bits");
        }
    }

    if (const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
        std::string all(text, SizeofResource(module, manifest));
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            std::string line = all.substr(start, end - start);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            const std::size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos) print("manifest " + line.substr(first));
            start = end + 1;
        }
    }
    FreeLibrary(module);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return fail("no version block");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "fixed file %u.%u.%u.%u product %u.%u.%u.%u mask 0x%lX flags 0x%lX os 0x%lX type %lu",
                      HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                      HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS),
                      HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                      HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS),
                      fixed->dwFileFlagsMask, fixed->dwFileFlags, fixed->dwFileOS, fixed->dwFileType);
        print(line);
    }
    const WORD* translation = nullptr;
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(const_cast<WORD**>(&translation)), &length) &&
        length >= 4) {
        char line[64];
        std::snprintf(line, sizeof line, "translation 0x%04X 0x%04X", translation[0], translation[1]);
        print(line);
    }
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                                L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"})
        print(utf8(name) + " " + versionString(block, name));
    return 0;
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Physical pixels in and out, like the program itself (systems without the second version of
    // per-monitor awareness have the first).
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(split, split + count);
    LocalFree(split);
    if (arguments.size() < 2) return fail("no command");
    const std::wstring& command = arguments[1];

    if (command == L"with-console" && arguments.size() > 2) return withConsole(commandLineOf(arguments, 2));
    if (command == L"under-debugger" && arguments.size() > 2)
        return underDebugger(commandLineOf(arguments, 2));
    if (command == L"desktop") return desktopReady();
    if (command == L"window" && arguments.size() == 3) return waitForWindow(_wtoi(arguments[2].c_str()));
    if (command == L"resources" && arguments.size() == 3) return describeResources(arguments[2]);

    const HWND window = mainWindow();
    if (!window) return fail("no main window");
    if (command == L"resize" && arguments.size() == 4) {
        SetWindowPos(window, nullptr, 0, 0, _wtoi(arguments[2].c_str()), _wtoi(arguments[3].c_str()),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        describe(window);
        return 0;
    }
    if (command == L"dpi-change" && arguments.size() == 6) {
        const HWND view = FindWindowExW(window, nullptr, view_class, nullptr);
        if (!view) return fail("no view");
        const auto number = [&](std::size_t i) { return static_cast<WORD>(_wtoi(arguments[i].c_str())); };
        SendMessageW(view, RegisterWindowMessageW(L"UiEngineStandInDpiChange"),
                     MAKEWPARAM(number(2), number(3)), MAKELPARAM(number(4), number(5)));
        describe(window);
        return 0;
    }
    if (command == L"font-change") {
        SendMessageW(window, WM_FONTCHANGE, 0, 0);
        return 0;
    }
    if (command == L"close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    return fail("unknown command");
}
