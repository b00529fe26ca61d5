#pragma once

// What the stand-in engine offers beyond the engine library's own functions (host/win32/ui_engine.h).

#include "host/win32/ui_engine.h"

// A stand-in plugin's registration function notes that it ran and with which registrar.
UI_ENGINE_API void UiEngineStandInNoteRegistration(engine::PluginRegistrar* registrar, const char* function);
