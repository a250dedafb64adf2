#pragma once

#include <cstddef>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/singletons/SingletonData.h"
#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace singletons_detail {

std::size_t NextTypeSlot();

/// A small number of its own for each type asked for, so that a repeated lookup indexes a
/// vector instead of hashing the type's name.
template <class T>
std::size_t TypeSlot()
{
    static const std::size_t slot = NextTypeSlot();
    return slot;
}

}  // namespace singletons_detail

/// The registry through which the game reaches its managers by type:
/// `SingletonsManager::p_instance()->GetSingleton<T>()`.
///
/// It maps a component type to one component, filled from the rows configured on its template
/// (m_singletonsData) and from registrations at run time, answers misses with a search of the
/// loaded scenes, and drops entries whose component has been destroyed after every scene unload.
/// The registry is a component on a scene object of its own that survives scene loads, as do the
/// objects under it (configured copies and permanent registrations). It does not own the
/// components it maps; an entry answers as a Ref that tests false once its component is gone,
/// until the next cleaning removes it. Main thread only.
class SingletonsManager : public engine::Behaviour
{
public:
    /// Keys are exact types: a run-time registration goes under the component's own class, a
    /// configured row under the class it names.
    using SingletonMap = std::unordered_map<std::type_index, engine::Ref<engine::Component>>;

    /// The resource template the registry is instantiated from when none is in the scenes.
    static constexpr std::string_view TEMPLATE_NAME = "Singletons Manager";

    /// The registry: the live one, else one found in the loaded scenes, else a copy of the
    /// "Singletons Manager" template, else a bare one on a new object of that name. Never none
    /// while an engine runs (without one, throws std::logic_error).
    static SingletonsManager* p_instance();
    /// Offers a registry (every registry's Awake offers itself): the first live one is kept,
    /// any other is destroyed with its whole scene object.
    static void p_instance(SingletonsManager* offered);

    const SingletonMap& p_singletons() const { return m_singletons; }
    void p_singletons(SingletonMap singletons)
    {
        m_singletons = std::move(singletons);
        m_lookups.clear();
    }

    /// The component registered for T, returned as it is (a Ref that tests false when that
    /// component has been destroyed since). On a miss, the first active component of T (or
    /// derived) in the loaded scenes, registered under its own class (not permanent); else none.
    /// Never creates a component. A request by a base class or interface that no row names
    /// misses the map every time and is answered by a fresh search.
    template <class T>
    engine::Ref<T> GetSingleton()
    {
        return engine::Ref<T>(Find<T>());
    }

    /// GetSingleton<T>() as a plain pointer, without making a Ref.
    template <class T>
    T* Find()
    {
        const std::size_t slot = singletons_detail::TypeSlot<T>();
        if (slot >= m_lookups.size())
            m_lookups.resize(slot + 1);
        Lookup& lookup = m_lookups[slot];
        if (!lookup.m_known) {
            const auto it = m_singletons.find(std::type_index(typeid(T)));
            lookup.m_entry = it != m_singletons.end() ? &it->second : nullptr;
            engine::Component* live = lookup.m_entry ? lookup.m_entry->Get() : nullptr;
            lookup.m_component = live;
            lookup.m_typed = live ? const_cast<void*>(static_cast<const void*>(dynamic_cast<T*>(live))) : nullptr;
            lookup.m_known = true;
        }
        if (lookup.m_entry) {
            engine::Component* live = lookup.m_entry->Get();
            return live && live == lookup.m_component ? static_cast<T*>(lookup.m_typed) : nullptr;
        }
        T* found = engine::Object::FindObjectOfType<T>();
        if (found)
            RegisterComponentAsSingleton(dynamic_cast<engine::Component*>(found), false);
        return found;
    }

    /// Registers a live component under its own exact class unless that class is registered
    /// already (then nothing happens). A permanent one's object is put under the registry's
    /// object, so it survives scene loads with it; otherwise it dies with its scene.
    void RegisterComponentAsSingleton(engine::Component* component, bool permanent);

    bool Contains(std::type_index type) const { return m_singletons.contains(type); }
    template <class T>
    bool Contains() const
    {
        return Contains(std::type_index(typeid(T)));
    }

    /// Removes every entry whose component has been destroyed, with its row. Runs after each
    /// scene unload while the registry is enabled; the scene is not used.
    void Clean(engine::Scene scene);

    /// The registration pass over m_singletonsData: starts a new map, then walks the rows in
    /// order (rows appended meanwhile too). A row whose object is outside the registry's scene
    /// (a template, or an object of another scene) is replaced by a copy under the registry,
    /// shared with the later rows of the same source. The first row of a class wins.
    void RegisterComponents();

    /// Rows configured on the registry's template; run-time registrations append to it.
    std::vector<SingletonData> m_singletonsData;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Ref<SingletonsManager> m_instance;

    void KeepAcrossLoads();
    bool InOwnScene(const SingletonData& row) const;

    SingletonMap m_singletons;

    /// What a lookup of one type found in m_singletons, by TypeSlot; cleared whenever the map
    /// changes. An entry's component is cast to the type asked for once.
    struct Lookup
    {
        bool m_known = false;
        const engine::Ref<engine::Component>* m_entry = nullptr;
        engine::Component* m_component = nullptr;
        void* m_typed = nullptr;
    };
    std::vector<Lookup> m_lookups;
};

/// The registered instance of T, or null while none is live; valid for the current frame.
template <class T>
T* FindSingleton()
{
    return SingletonsManager::p_instance()->Find<T>();
}
