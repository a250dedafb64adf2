#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/RoutineRunner.h"

namespace engine {
class Behaviour;
class Component;
class SceneObject;
class Template;
}  // namespace engine

namespace engine::detail {

class World;

/// The engine's side of the hooks: when they run, in which order, and what an exception in
/// one of them does. Internal.
class Lifecycle
{
public:
    /// A component was just attached to its object.
    static void Created(Component& component);
    /// Awake (where the object is active) and the enable state, by execution order then creation.
    static void BringToLife(std::vector<Ref<Component>> batch);
    static void BringOneToLife(const Ref<Component>& component);
    /// Runs OnEnable or OnDisable when whether the behaviour should run has changed.
    static void Refresh(Behaviour& behaviour);
    /// `root` just became active (or inactive) in the hierarchy.
    static void ActiveChanged(SceneObject& root, bool nowActive);

    static void DestroyObjectNow(SceneObject& object);
    static bool IsDestroying(const SceneObject& object);
    static void DestroyComponentNow(Component& component);
    static void MarkForDestroy(Object& object, float delaySeconds);
    /// Takes the object out of its parent or scene; the caller owns it then.
    static std::unique_ptr<SceneObject> Detach(SceneObject& object);
    static void SetSceneHandle(SceneObject& root, int sceneHandle);
    static void SetTemplate(SceneObject& root, std::shared_ptr<const Template> source);

    static void RunStarts(World& world);
    static void RunFixedUpdates(World& world);
    static void RunUpdates(World& world);
    static void RunLateUpdates(World& world);
    static void DeliverPause(World& world, bool paused);
    static void DeliverFocus(World& world, bool focused);
    static void DeliverQuit(World& world);

    static std::uint64_t Sequence(const Component& component);
    /// Who a routine started on this behaviour belongs to, and whether it may take one now.
    static RoutineOwner RoutineOwnerOf(Behaviour& behaviour);
    /// After a behaviour took itself off a frame hook or back on (see Behaviour::SetNeedsUpdate).
    static void IdleHooksChanged(Behaviour& behaviour);

private:
    /// A cast without the run-time type walk: teardown asks it of every component.
    static Behaviour* AsBehaviour(Component* component);
    static void Gather(SceneObject& root, bool activeOnly, std::vector<SceneObject*>& out);
    /// OnDestroy (once, if awake), the routines stopped, then the destroyed notice (once).
    static void DeliverDestroy(Behaviour& behaviour);
    /// Puts the behaviour in or out of the frame hooks' running lists, as its state now says.
    static void SyncHooks(World& world, Behaviour& behaviour);
    /// Runs one hook, logging what it throws; false when the behaviour is gone afterwards.
    template <class F>
    static bool Call(Behaviour& behaviour, const char* hook, F&& call);
    /// One frame hook (0 fixed update, 1 update, 2 late update) over the frame list.
    template <class F>
    static void RunFrameHook(World& world, std::size_t hook, const char* name, std::ptrdiff_t tableOffset, F&& call);
    template <class F>
    static void ForEachAwake(World& world, const char* hook, F&& call);
};

}  // namespace engine::detail
