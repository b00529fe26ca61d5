// Preloaded into the sanitized client by the journeys. Mesa unloads its software GL driver
// (dri/swrast_dri.so) when the last GL display closes, before the process ends; the driver's
// process-wide allocations then lose the module that holds them, and the leak check reports them
// under "<unknown module>", where no suppression can name them. Keeping the driver mapped until
// exit leaves them reachable from its globals, as they are while it runs. Every other library is
// unloaded as usual.

#include <dlfcn.h>
#include <link.h>

#include <cstring>

extern "C" int dlclose(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
        std::strstr(map->l_name, "/dri/") != nullptr)
        return 0;
    using Close = int (*)(void*);
    static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    return next(handle);
}
