// A stand-in of the engine library "ui_engine" for running the Windows host without the real engine
// (which needs Qt for Windows). It runs no application module. Instead it
// - appends a line for everything the host hands it or asks of it to the UTF-8 file named by the
//   environment variable UI_ENGINE_STANDIN_REPORT (nothing is written without it);
// - refuses to create the engine or the view controller when UI_ENGINE_STANDIN_REFUSE is "engine"
//   or "view";
// - shows a view that lists what it was given, so a screenshot shows the host's window filled;
// - on request, tells the host's window that its DPI changed (see dpiChangeRequest).

#include "standin_engine.h"

#include <objbase.h>
#include <shellscalingapi.h>

#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace engine {
class PluginRegistrar {
  public:
    explicit PluginRegistrar(std::string name) : name(std::move(name)) {}
    std::string name;
};
}  // namespace engine

struct UiEngine {
    std::vector<std::string> description;  // what the view shows
    std::vector<engine::PluginRegistrar*> registrars;

    ~UiEngine() {
        for (auto* registrar : registrars) delete registrar;
    }
};

struct UiEngineView {
    HWND window = nullptr;
};

struct UiEngineViewController {
    UiEngine* engine = nullptr;
    UiEngineView view;
};

namespace {

std::wstring environment(const wchar_t* name) {
    wchar_t value[1024];
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

std::string utf8(const wchar_t* text) {
    if (!text) return "(null)";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1) return {};
    std::wstring out(static_cast<std::size_t>(size - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
    return out;
}

void note(const std::string& line) {
    const std::wstring path = environment(L"UI_ENGINE_STANDIN_REPORT");
    if (path.empty()) return;
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

bool refuses(const wchar_t* what) {
    return environment(L"UI_ENGINE_STANDIN_REFUSE") == what;
}

// Whose console the process is on: none, its own (the only process on it) or one it shares with
// the process that started it.
std::string consoleState() {
    DWORD processes[8];
    const DWORD count = GetConsoleProcessList(processes, 8);
    if (count == 0) return "none";
    return count == 1 ? "own" : "shared";
}

std::string apartmentState() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
    switch (type) {
        case APTTYPE_STA:
        case APTTYPE_MAINSTA:
            return "single-threaded";
        case APTTYPE_MTA:
            return "multi-threaded";
        default:
            return "other";
    }
}

std::string handleKind(FILE* stream) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return "none";
    switch (GetFileType(handle)) {
        case FILE_TYPE_CHAR: {
            // A stream reopened on "CONOUT$" may only be written: writing is the test that works.
            DWORD written = 0;
            return WriteConsoleW(handle, L"", 0, &written, nullptr) ? "console" : "device";
        }
        case FILE_TYPE_PIPE:
            return "pipe";
        case FILE_TYPE_DISK:
            return "file";
        default:
            return "other";
    }
}

constexpr const wchar_t* view_class = L"UiEngineStandInView";

// A test asks the view (with this registered message: wparam the left and top edges, lparam the
// width and height) to tell the main window that it moved to a monitor of another DPI with that
// rectangle suggested, as the system does; only the process itself can send the rectangle along.
UINT dpiChangeRequest() {
    static const UINT message = RegisterWindowMessageW(L"UiEngineStandInDpiChange");
    return message;
}

void sendDpiChange(HWND view, WPARAM origin, LPARAM size) {
    RECT suggested{LOWORD(origin), HIWORD(origin), LOWORD(origin) + LOWORD(size),
                   HIWORD(origin) + HIWORD(size)};
    SendMessageW(GetAncestor(view, GA_ROOT), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
}

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == dpiChangeRequest()) {
        sendDpiChange(window, wparam, lparam);
        return 0;
    }
    if (message != WM_PAINT) return DefWindowProcW(window, message, wparam, lparam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    const HBRUSH background = CreateSolidBrush(RGB(0xF4, 0xF7, 0xF6));
    FillRect(dc, &area, background);
    DeleteObject(background);

    const UINT dpi = GetDpiForWindow(window);
    const HFONT font = CreateFontW(-MulDiv(12, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Noto Sans CJK SC");
    const HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0x1F, 0x3B, 0x4D));

    std::wstring text = L"Stand-in engine\n";
    wchar_t size[64];
    swprintf(size, 64, L"view %ld × %ld at %u DPI\n", area.right, area.bottom, dpi);
    text += size;
    if (auto* engine = reinterpret_cast<UiEngine*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        for (const std::string& line : engine->description) text += wide(line) + L"\n";
    }
    RECT margin = area;
    InflateRect(&margin, -MulDiv(16, static_cast<int>(dpi), 96), -MulDiv(16, static_cast<int>(dpi), 96));
    DrawTextW(dc, text.c_str(), -1, &margin, DT_LEFT | DT_TOP | DT_NOPREFIX);

    SelectObject(dc, previous);
    DeleteObject(font);
    EndPaint(window, &paint);
    return 0;
}

// The view exists before the host adopts it; until then it is the child of a hidden window of ours.
HWND parkingWindow() {
    static HWND parking = nullptr;
    if (parking) return parking;
    const HINSTANCE instance = GetModuleHandleW(L"ui_engine.dll");
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = &viewProcedure;
    viewClass.hInstance = instance;
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = view_class;
    RegisterClassW(&viewClass);
    parking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    return parking;
}

}  // namespace

UI_ENGINE_API UiEngine* UiEngineCreate(const UiEngineProject* project) {
    note("console " + consoleState());
    note("apartment " + apartmentState());
    note("assets " + utf8(project->assetsPath));
    note("icu " + utf8(project->icuDataPath));
    note("library " + utf8(project->applicationLibraryPath));
    note("arguments " + std::to_string(project->entryArgumentCount) +
         (project->entryArguments ? "" : " (no array)"));
    auto* engine = new UiEngine;
    for (int i = 0; i < project->entryArgumentCount; ++i) {
        note("argument " + std::string(project->entryArguments[i]));
        engine->description.push_back("argument " + std::to_string(i + 1) + ": " +
                                      project->entryArguments[i]);
    }
    if (refuses(L"engine")) {
        note("refused the engine");
        delete engine;
        return nullptr;
    }
    return engine;
}

UI_ENGINE_API UiEngineViewController* UiEngineViewControllerCreate(int width, int height, UiEngine* engine) {
    note("view controller " + std::to_string(width) + "x" + std::to_string(height));
    if (refuses(L"view")) {
        note("refused the view controller");
        return nullptr;
    }
    auto* controller = new UiEngineViewController{engine, {}};
    controller->view.window =
        CreateWindowExW(0, view_class, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parkingWindow(),
                        nullptr, GetModuleHandleW(L"ui_engine.dll"), nullptr);
    SetWindowLongPtrW(controller->view.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine));
    return controller;
}

UI_ENGINE_API UiEngine* UiEngineViewControllerGetEngine(UiEngineViewController* controller) {
    return controller ? controller->engine : nullptr;
}

UI_ENGINE_API UiEngineView* UiEngineViewControllerGetView(UiEngineViewController* controller) {
    return controller ? &controller->view : nullptr;
}

UI_ENGINE_API HWND UiEngineViewGetWindow(UiEngineView* view) {
    return view ? view->window : nullptr;
}

UI_ENGINE_API BOOL UiEngineViewControllerHandleTopLevelMessage(UiEngineViewController*, HWND, UINT, WPARAM,
                                                               LPARAM, LRESULT*) {
    return FALSE;
}

UI_ENGINE_API void UiEngineReloadSystemFonts(UiEngine*) {
    note("fonts reloaded");
}

UI_ENGINE_API UINT UiEngineGetMonitorDpi(HMONITOR monitor) {
    UINT x = 96, y = 96;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))) x = 96;
    note("monitor dpi " + std::to_string(x));
    return x;
}

UI_ENGINE_API engine::PluginRegistrar* UiEngineGetPluginRegistrar(UiEngine* engine, const char* name) {
    note("registrar " + std::string(name));
    auto* registrar = new engine::PluginRegistrar(name);
    engine->registrars.push_back(registrar);
    return registrar;
}

UI_ENGINE_API void UiEngineResyncOutputStreams() {
    // This library's C++ streams are its own (the C++ runtime is linked into each binary).
    std::ios::sync_with_stdio(true);
    note("output streams resynchronised: standard output " + handleKind(stdout) + ", standard error " +
         handleKind(stderr));
}

UI_ENGINE_API void UiEngineViewControllerDestroy(UiEngineViewController* controller) {
    // The host releases the view while COM is still initialised.
    note("view controller destroyed in the " + apartmentState() + " apartment");
    DestroyWindow(controller->view.window);
    delete controller->engine;
    delete controller;
}

UI_ENGINE_API void UiEngineDestroy(UiEngine* engine) {
    note("engine destroyed");
    delete engine;
}

UI_ENGINE_API void UiEngineStandInNoteRegistration(engine::PluginRegistrar* registrar, const char* function) {
    note("plugin " + std::string(function) + " with " + (registrar ? registrar->name : "no registrar"));
}
