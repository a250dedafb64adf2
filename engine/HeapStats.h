#pragma once

#include <cstddef>

namespace engine {

/// The process's heap as its allocator counts it, in bytes: what is handed out, what it holds
/// without handing out, and all it holds.
struct HeapStats
{
    std::size_t m_inUse = 0;
    std::size_t m_free = 0;
    std::size_t m_total = 0;
};

HeapStats ReadHeapStats();

}  // namespace engine
