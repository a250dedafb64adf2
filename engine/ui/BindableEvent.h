#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine::ui {

/// An ordered list of callbacks that a builder wires to a component (the events a screen's
/// layout configures: a button's click, a clip's end) and code adds to at run time. Invoke calls
/// them in the order they were added, over the list as it stood when it was invoked. A callback
/// added with a target object is skipped once that object is destroyed.
template <class... Args>
class BindableEvent
{
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    /// `owner` identifies the listener for RemoveListener(owner).
    Id AddListener(Callback callback, const void* owner = nullptr)
    {
        return Push(std::move(callback), owner, {}, {});
    }
    /// Adds `object->method`; the call is skipped once the object is destroyed.
    template <class T>
    Id AddListener(T* object, void (T::*method)(Args...))
    {
        std::weak_ptr<detail::ObjectControl> control;
        if constexpr (std::is_base_of_v<Object, T>)
            control = object->Control();
        return Push([object, method](Args... args) { (object->*method)(args...); }, object, MethodKey(method),
                    std::move(control));
    }

    bool RemoveListener(Id id)
    {
        return EraseLast([id](const Entry& entry) { return entry.m_id == id; });
    }
    /// Removes the last listener added with this owner.
    bool RemoveListener(const void* owner)
    {
        return owner && EraseLast([owner](const Entry& entry) { return entry.m_owner == owner; });
    }
    template <class T>
    bool RemoveListener(T* object, void (T::*method)(Args...))
    {
        const Key key = MethodKey(method);
        return EraseLast([object, &key](const Entry& entry) { return entry.m_owner == object && entry.m_key == key; });
    }
    void RemoveAllListeners() { m_entries.clear(); }

    void Invoke(Args... args) const
    {
        if (m_entries.empty())
            return;
        const auto snapshot = m_entries;
        for (const auto& entry : snapshot) {
            if (entry->m_tracked && entry->m_control.expired())
                continue;
            if (entry->m_tracked) {
                const auto control = entry->m_control.lock();
                if (!control || !control->m_object.load(std::memory_order_acquire))
                    continue;
            }
            entry->m_callback(args...);
        }
    }

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

private:
    using Key = std::vector<unsigned char>;

    struct Entry
    {
        Id m_id;
        const void* m_owner;
        Key m_key;
        bool m_tracked;
        std::weak_ptr<detail::ObjectControl> m_control;
        Callback m_callback;
    };

    template <class M>
    static Key MethodKey(M method)
    {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    Id Push(Callback callback, const void* owner, Key key, std::weak_ptr<detail::ObjectControl> control)
    {
        static Id s_next = 0;
        const bool tracked = !control.expired();
        m_entries.push_back(std::make_shared<Entry>(
            Entry{++s_next, owner, std::move(key), tracked, std::move(control), std::move(callback)}));
        return m_entries.back()->m_id;
    }

    template <class Match>
    bool EraseLast(Match match)
    {
        for (auto it = m_entries.end(); it != m_entries.begin();) {
            --it;
            if (match(**it)) {
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
};

using BindableAction = BindableEvent<>;

}  // namespace engine::ui
