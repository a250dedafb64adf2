#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

/// A weak handle to an engine object. It tests false once the object is destroyed (not merely
/// marked for destruction), also while it sits in a container, and never dangles.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
    {
        if (!object)
            return;
        const Object* base = nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            base = object;
        else
            base = dynamic_cast<const Object*>(object);
        if (base) {
            m_control = base->Control();
            m_pointer = object;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_control(other.m_control), m_pointer(other.m_pointer)
    {
    }

    /// The object, or null once it is gone.
    T* Get() const { return m_control && m_control->m_object.load(std::memory_order_acquire) ? m_pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset()
    {
        m_control.reset();
        m_pointer = nullptr;
    }

    /// A destroyed object compares equal to none, as it does in the engine's scripting rules.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<detail::ObjectControl> m_control;
    T* m_pointer = nullptr;
};

}  // namespace engine
