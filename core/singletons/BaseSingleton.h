#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singletons/CreationFlags.h"
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace Tarnby::Core {

namespace detail {

[[noreturn]] void ThrowMissingFlags(const std::string& shortName);
[[noreturn]] void ThrowMultipleFound(const std::string& shortName, const std::vector<engine::Component*>& found);
[[noreturn]] void ThrowNotInScene(const std::string& shortName);
[[noreturn]] void ThrowDuplicate(const std::string& shortName);
/// Detaches the component's object to the scene root (keeping its world placement) and keeps it
/// across scene loads.
void KeepAcrossLoads(engine::Component& component);

}  // namespace detail

/// A component class with one instance of its own, kept in a static slot: `T::Instance()` finds
/// or creates it as T's creation flags allow (see SingletonBehaviour, Singleton, SceneSingleton).
/// T is the concrete class (`class Foo : public SingletonBehaviour<Foo>`); a class that overrides
/// Awake or OnDestroy calls the base's first. Not entered in the singleton registry.
///
/// Failures are programming errors and throw std::runtime_error with a fixed message: a class
/// without a flags declaration, several active instances where one may be found, a class that may
/// not be created and is neither stored nor found, and a second component created while an
/// instance is stored (that one is destroyed first; the error comes out of its Awake, where the
/// engine logs it).
template <class T>
class BaseSingleton : public engine::Behaviour
{
public:
    /// Ahead of ordinary components (0), behind the frame-time budget and the log initialiser.
    static constexpr int EXECUTION_ORDER = -31998;

    /// The live instance, found or created as the flags allow; none while no engine is running.
    /// Valid until the instance is destroyed.
    static T* Instance()
    {
        if (T* live = s_instance.Get())
            return live;
        if (!engine::App::IsPlaying())
            return nullptr;
        const CreationFlags flags = Attributes().CreationProperties();
        if (HasFlag(flags, CreationFlags::AllowFindObjects)) {
            const std::vector<T*> found = engine::Object::FindObjectsOfType<T>();
            if (found.size() == 1) {
                s_instance = found.front();
                return found.front();
            }
            if (found.size() > 1)
                detail::ThrowMultipleFound(ShortName(), std::vector<engine::Component*>(found.begin(), found.end()));
        }
        if (!HasFlag(flags, CreationFlags::AllowAutomaticCreation))
            detail::ThrowNotInScene(ShortName());
        T* created = engine::SceneObject::Create(ShortName())->template AddComponent<T>();
        s_instance = created;
        return created;
    }

    /// Whether a live instance is stored; never searches or creates.
    static bool Exists() { return static_cast<bool>(s_instance); }

protected:
    BaseSingleton() = default;

    void Awake() override
    {
        // Instance() may have stored this one before its Awake ran (inside a builder).
        if (s_instance && s_instance.Get() != this) {
            engine::Object::Destroy(this);
            detail::ThrowDuplicate(ShortName());
        }
        s_instance = static_cast<T*>(this);
        if (HasFlag(Attributes().CreationProperties(), CreationFlags::DontDestroyOnLoad))
            detail::KeepAcrossLoads(*this);
    }

    void OnDestroy() override
    {
        // Only the stored instance empties the slot: a destroyed duplicate leaves it alone.
        if (s_instance.Get() == this)
            s_instance.Reset();
    }

private:
    static const std::string& ShortName() { return engine::TypeRegistry::Of<T>().ShortName(); }

    static const SingletonFlagsAttribute& Attributes()
    {
        if (!s_cachedAttributes) {
            if constexpr (requires { T::SINGLETON_FLAGS; })
                s_cachedAttributes = SingletonFlagsAttribute(T::SINGLETON_FLAGS);
            else
                detail::ThrowMissingFlags(ShortName());
        }
        return *s_cachedAttributes;
    }

    static inline engine::Ref<T> s_instance;
    static inline std::optional<SingletonFlagsAttribute> s_cachedAttributes;
};

/// A service that creates itself on first use and lives for the whole run.
template <class T>
class SingletonBehaviour : public BaseSingleton<T>
{
public:
    static constexpr SingletonFlagsAttribute SINGLETON_FLAGS{CreationFlags::AllowAutomaticCreation |
                                                             CreationFlags::DontDestroyOnLoad};
};

/// A service that may be placed in a scene (and is then found) or else creates itself; it lives
/// for the whole run.
template <class T>
class Singleton : public BaseSingleton<T>
{
public:
    static constexpr SingletonFlagsAttribute SINGLETON_FLAGS{
        CreationFlags::AllowAutomaticCreation | CreationFlags::AllowFindObjects | CreationFlags::DontDestroyOnLoad};
};

/// A controller placed in the scene that uses it; it lives and dies with that scene. Reading its
/// Instance before its component was created, or while its scene is not loaded, is an error.
template <class T>
class SceneSingleton : public BaseSingleton<T>
{
public:
    static constexpr SingletonFlagsAttribute SINGLETON_FLAGS{CreationFlags::None};
};

}  // namespace Tarnby::Core
