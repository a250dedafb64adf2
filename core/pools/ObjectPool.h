#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/util/Exceptions.h"

/// A pool of plain objects, reused instead of made anew. The pool owns every element it made:
/// an element stays valid (taken or idle) for as long as the pool lives. Main thread only.
template <class T>
class ObjectPool
{
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease))
    {
        m_Stack.reserve(4);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The last released element, or a new default-made one; the get action runs on it.
    T* Get()
    {
        T* element = nullptr;
        if (m_Stack.empty()) {
            auto made = std::make_unique<T>();
            element = made.get();
            m_slots.emplace(element, Slot{std::move(made), false});
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
            m_slots.at(element).m_free = false;
        }
        if (m_ActionOnGet)
            m_ActionOnGet(*element);
        return element;
    }

    /// Runs the release action and makes the element idle. An element that is idle already is
    /// logged as an internal error and left as it is, so no element is ever handed out twice.
    /// An element that this pool did not make throws ArgumentException; null does nothing.
    void Release(T* element)
    {
        if (!element)
            return;
        const auto found = m_slots.find(element);
        if (found == m_slots.end())
            throw ArgumentException("The element was not taken from this pool.");
        if ((!m_Stack.empty() && m_Stack.back() == element) || found->second.m_free) {
            Log::Error(LogID::CORE, "Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease)
            m_ActionOnRelease(*element);
        found->second.m_free = true;
        m_Stack.push_back(element);
    }

    /// Elements ever made.
    int countAll() const { return static_cast<int>(m_slots.size()); }
    int countActive() const { return countAll() - countInactive(); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }

private:
    struct Slot
    {
        std::unique_ptr<T> m_element;
        bool m_free = false;
    };

    std::vector<T*> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    std::unordered_map<const T*, Slot> m_slots;
};
