#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one added listener; 0 is never used.
using ListenerId = std::uint64_t;

/// A multicast event. Listeners are called in the order they were added, over the list as it
/// stood when the event was raised: a listener added or removed during a raise takes effect
/// from the next raise. Raising an event with no listener does nothing.
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    /// `owner` identifies the listener for Remove(owner), as a delegate's target would.
    ListenerId Add(Handler handler, const void* owner = nullptr)
    {
        const ListenerId id = NextId();
        m_listeners.push_back(std::make_shared<Listener>(Listener{id, owner, std::move(handler)}));
        return id;
    }

    /// Adds `object->method` and identifies it by both, so the same pair can be removed later.
    template <class T>
    ListenerId Add(T* object, void (T::*method)(Args...))
    {
        const ListenerId id = Add([object, method](Args... args) { (object->*method)(args...); }, object);
        m_listeners.back()->m_method = MethodKey(method);
        return id;
    }

    bool Remove(ListenerId id)
    {
        for (auto it = m_listeners.end(); it != m_listeners.begin();) {
            --it;
            if ((*it)->m_id == id) {
                m_listeners.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Removes the last listener added with this owner, as removing a delegate does.
    bool RemoveOwner(const void* owner)
    {
        for (auto it = m_listeners.end(); it != m_listeners.begin();) {
            --it;
            if ((*it)->m_owner == owner && owner != nullptr) {
                m_listeners.erase(it);
                return true;
            }
        }
        return false;
    }

    template <class T>
    bool Remove(T* object, void (T::*method)(Args...))
    {
        const auto key = MethodKey(method);
        for (auto it = m_listeners.end(); it != m_listeners.begin();) {
            --it;
            if ((*it)->m_owner == object && (*it)->m_method == key) {
                m_listeners.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Removes every listener of this owner.
    void RemoveAllOf(const void* owner)
    {
        std::erase_if(m_listeners, [owner](const auto& listener) { return listener->m_owner == owner; });
    }

    void Raise(Args... args) const
    {
        // Listeners added or removed by a handler take effect from the next raise. Most events
        // have a few listeners: their snapshot stays on the stack.
        const std::size_t count = m_listeners.size();
        if (count == 0)
            return;
        if (count <= SMALL_SNAPSHOT) {
            std::array<std::shared_ptr<Listener>, SMALL_SNAPSHOT> snapshot;
            std::copy(m_listeners.begin(), m_listeners.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i)
                snapshot[i]->m_handler(args...);
            return;
        }
        const auto snapshot = m_listeners;
        for (const auto& listener : snapshot)
            listener->m_handler(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return m_listeners.size(); }
    bool Empty() const { return m_listeners.empty(); }
    void Clear() { m_listeners.clear(); }

private:
    using Key = std::vector<unsigned char>;
    static constexpr std::size_t SMALL_SNAPSHOT = 4;

    struct Listener
    {
        ListenerId m_id;
        const void* m_owner;
        Handler m_handler;
        Key m_method{};
    };

    template <class M>
    static Key MethodKey(M method)
    {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    static ListenerId NextId()
    {
        static ListenerId s_next = 0;
        return ++s_next;
    }

    std::vector<std::shared_ptr<Listener>> m_listeners;
};

}  // namespace engine
