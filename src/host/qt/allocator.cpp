#include "host/qt/allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

void tuneAllocator() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc otherwise raises it to the largest block freed so far, after which
    // picture-sized blocks stay in the heaps (and in the resident memory) once freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // The raster painter's thread pool has a thread per core; each would get its own heap.
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace host
