/*
 * Fills one set of heap figures from whichever allocator the build uses, tcmalloc's named
 * properties or the C library's mallinfo2.
 */
#include "engine/HeapStats.h"

#if DWK_TCMALLOC
#include <gperftools/malloc_extension_c.h>
#else
#include <malloc.h>
#endif

namespace engine {

HeapStats ReadHeapStats()
{
    HeapStats stats;
#if DWK_TCMALLOC
    // A property the allocator does not know leaves its figure at 0.
    MallocExtension_GetNumericProperty("generic.current_allocated_bytes", &stats.m_inUse);
    MallocExtension_GetNumericProperty("tcmalloc.pageheap_free_bytes", &stats.m_free);
    MallocExtension_GetNumericProperty("generic.heap_size", &stats.m_total);
#else
    const struct mallinfo2 heap = mallinfo2();
    stats.m_inUse = heap.uordblks;
    stats.m_free = heap.fordblks;
    // The arena figure leaves out blocks mapped on their own, so hblkhd adds them to the total.
    stats.m_total = heap.arena + heap.hblkhd;
#endif
    return stats;
}

}  // namespace engine
