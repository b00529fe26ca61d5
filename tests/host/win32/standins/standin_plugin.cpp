// A stand-in plugin library: its registration function (named by REGISTER_FUNCTION at build time) tells
// the stand-in engine that it ran and with which registrar.

#include "standin_engine.h"

#define NAME_OF(function) #function
#define TEXT_OF(function) NAME_OF(function)

extern "C" __declspec(dllexport) void REGISTER_FUNCTION(engine::PluginRegistrar* registrar) {
    UiEngineStandInNoteRegistration(registrar, TEXT_OF(REGISTER_FUNCTION));
}
