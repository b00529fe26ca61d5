#pragma once

namespace host {

// Sets how the C allocator serves the client, before anything allocates much (the first thing in
// main): large blocks (decoded pictures and the decoders' scratch) come from their own mappings
// and go back to the system when freed, and the painter's many helper threads share a few heaps
// instead of keeping one each.
void tuneAllocator();


}  // namespace host
