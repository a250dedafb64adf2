#pragma once

#include <memory>
#include <string>

#include "core/util/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace Tarnby::Core {

/// A plain (non-component) class with one instance, made by T's default constructor on the first
/// Instance() read. The pointer stays valid until Destroy().
template <class T>
class SimpleSingleton
{
public:
    virtual ~SimpleSingleton() = default;
    SimpleSingleton(const SimpleSingleton&) = delete;
    SimpleSingleton& operator=(const SimpleSingleton&) = delete;

    static T* Instance()
    {
        if (!s_instance)
            s_instance.reset(new T());
        return s_instance.get();
    }

    static bool Exists() { return s_instance != nullptr; }

    /// Disposes of the instance and empties the slot; the next Instance() read makes a new one.
    static void Destroy()
    {
        if (!s_instance)
            return;
        s_instance->Dispose();
        s_instance.reset();
    }

    virtual void Dispose() {}

protected:
    /// Throws InvalidOperationException when an instance is stored already.
    SimpleSingleton()
    {
        if (s_instance)
            throw InvalidOperationException("Singleton " + engine::TypeRegistry::Demangle(typeid(T).name()) +
                                            " already exist! Are you trying to instantiate it manually?");
    }

private:
    static inline std::unique_ptr<T> s_instance;
};

}  // namespace Tarnby::Core
