#include "engine/detail/ObjectPool.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace engine::detail {
namespace {

// Under the address sanitizer every object keeps its own heap block, so a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
#define DWK_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DWK_POOL_BYPASSED 1
#endif
#endif
#if defined(DWK_POOL_BYPASSED)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

constexpr std::size_t GRANULE = 16;
constexpr std::size_t LARGEST = 1024;
constexpr std::size_t CLASSES = LARGEST / GRANULE;
constexpr std::size_t SLAB_BYTES = 64 * 1024;

struct FreeBlock
{
    FreeBlock* m_next;
};

struct SizeClass
{
    // First freed, first reused: a scene torn down root by root is rebuilt in the same places.
    FreeBlock* m_head = nullptr;
    FreeBlock* m_tail = nullptr;
    std::byte* m_cursor = nullptr;
    std::byte* m_end = nullptr;
};

// Slabs are cut from chunks the size of a huge page, which the kernel is asked to back with one:
// a large scene's objects then need a few address-translation entries rather than thousands, and
// tearing it down stops waiting on page walks once it outgrows the processor's translation cache.
constexpr std::size_t CHUNK_BYTES = 2 * 1024 * 1024;

struct Pools
{
    std::array<SizeClass, CLASSES> m_classes;
    std::vector<void*> m_slabs;  // the chunks
    std::byte* m_chunkCursor = nullptr;
    std::byte* m_chunkEnd = nullptr;
};

std::byte* NewSlab(Pools& pools)
{
    if (pools.m_chunkCursor == pools.m_chunkEnd) {
        void* chunk = std::aligned_alloc(CHUNK_BYTES, CHUNK_BYTES);
        if (!chunk)
            throw std::bad_alloc();
        // Only advice: where huge pages are off the chunk is ordinary memory.
        ::madvise(chunk, CHUNK_BYTES, MADV_HUGEPAGE);
        pools.m_slabs.push_back(chunk);
        pools.m_chunkCursor = static_cast<std::byte*>(chunk);
        pools.m_chunkEnd = pools.m_chunkCursor + CHUNK_BYTES;
    }
    std::byte* slab = pools.m_chunkCursor;
    pools.m_chunkCursor += SLAB_BYTES;
    return slab;
}

Pools& Shared()
{
    // Leaked on purpose: objects may still be released by other statics' destructors at exit.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE - 1; }

}  // namespace

void* ObjectPool::Allocate(std::size_t size)
{
    if (!POOLED || size == 0 || size > LARGEST)
        return ::operator new(size);
    Pools& pools = Shared();
    SizeClass& sizeClass = pools.m_classes[ClassOf(size)];
    if (FreeBlock* block = sizeClass.m_head) {
        sizeClass.m_head = block->m_next;
        if (!sizeClass.m_head)
            sizeClass.m_tail = nullptr;
        return block;
    }
    const std::size_t blockBytes = (ClassOf(size) + 1) * GRANULE;
    if (!sizeClass.m_cursor || static_cast<std::size_t>(sizeClass.m_end - sizeClass.m_cursor) < blockBytes) {
        std::byte* slab = NewSlab(pools);
        sizeClass.m_cursor = slab;
        sizeClass.m_end = slab + SLAB_BYTES;
    }
    void* memory = sizeClass.m_cursor;
    sizeClass.m_cursor += blockBytes;
    return memory;
}

void ObjectPool::Release(void* memory, std::size_t size) noexcept
{
    if (!memory)
        return;
    if (!POOLED || size == 0 || size > LARGEST) {
        ::operator delete(memory);
        return;
    }
    SizeClass& sizeClass = Shared().m_classes[ClassOf(size)];
    auto* block = static_cast<FreeBlock*>(memory);
    block->m_next = nullptr;
    if (sizeClass.m_tail)
        sizeClass.m_tail->m_next = block;
    else
        sizeClass.m_head = block;
    sizeClass.m_tail = block;
}

}  // namespace engine::detail
