#pragma once

#include <cstddef>

namespace engine::detail {

/// Memory for scene objects, components and their liveness records. A scene's objects are made
/// together and mostly go together. From size-classed slabs, reused first freed first, a scene
/// rebuilt after an unload lies where the last one did, each class in creation order, so tearing
/// it down walks memory in order; from the general heap its blocks scatter more with every reload
/// and a large scene then costs more per object than a small one. Main thread only, like the
/// objects; slabs are kept for the next scene rather than given back.
class ObjectPool
{
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
};

/// For what lives and goes with a pooled object (its liveness record).
template <class T>
struct PoolAllocator
{
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(ObjectPool::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { ObjectPool::Release(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace engine::detail
