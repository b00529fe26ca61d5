#pragma once

// The engine library "ui_engine" as the host program calls it. Every function is called on the thread
// that runs the message loop. Handles are the library's own objects: the host only passes them back.

#include <windows.h>

#ifdef UI_ENGINE_IMPLEMENTATION
#define UI_ENGINE_API extern "C" __declspec(dllexport)
#else
#define UI_ENGINE_API extern "C" __declspec(dllimport)
#endif

namespace engine {
class PluginRegistrar;
}

struct UiEngine;
struct UiEngineViewController;
struct UiEngineView;

// What an engine is created from. The paths are relative to the executable's directory.
struct UiEngineProject {
    const wchar_t* assetsPath;
    const wchar_t* icuDataPath;
    const wchar_t* applicationLibraryPath;
    int entryArgumentCount;
    const char** entryArguments;  // UTF-8; null when there are none
};

// Null when the engine cannot be created from the project.
UI_ENGINE_API UiEngine* UiEngineCreate(const UiEngineProject* project);
// A view of width × height physical pixels running the engine's application module. The controller
// takes the engine over; null when refused (the engine then stays the caller's).
UI_ENGINE_API UiEngineViewController* UiEngineViewControllerCreate(int width, int height, UiEngine* engine);
UI_ENGINE_API UiEngine* UiEngineViewControllerGetEngine(UiEngineViewController* controller);
UI_ENGINE_API UiEngineView* UiEngineViewControllerGetView(UiEngineViewController* controller);
UI_ENGINE_API HWND UiEngineViewGetWindow(UiEngineView* view);
// Offers a message of the host's top-level window to the engine and its plugins first. True when
// one of them handled it; `result` is then what the window procedure returns.
UI_ENGINE_API BOOL UiEngineViewControllerHandleTopLevelMessage(UiEngineViewController* controller,
                                                               HWND window, UINT message, WPARAM wparam,
                                                               LPARAM lparam, LRESULT* result);
UI_ENGINE_API void UiEngineReloadSystemFonts(UiEngine* engine);
UI_ENGINE_API UINT UiEngineGetMonitorDpi(HMONITOR monitor);
UI_ENGINE_API engine::PluginRegistrar* UiEngineGetPluginRegistrar(UiEngine* engine, const char* name);
// Makes the library's own output streams write to the process's standard handles again.
UI_ENGINE_API void UiEngineResyncOutputStreams();
// Destroys the view and the engine the controller took over.
UI_ENGINE_API void UiEngineViewControllerDestroy(UiEngineViewController* controller);
// Only for an engine that no controller took over.
UI_ENGINE_API void UiEngineDestroy(UiEngine* engine);
