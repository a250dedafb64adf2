#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "core/util/Exceptions.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "menus/NUFPathIndex.h"
#include "tutorial/NUFSinglePlayerPathContext.h"

class NUFInteractablesInfo;
namespace engine {
class SceneObject;
}

/// The class name of a mangled type name.
std::string DemangledName(const char* mangled);
/// The name of the active scene.
std::string ActiveSceneName();

/// What every new-user-flow scene script shares, whatever its slot type: the saved path progress,
/// the app-wide sub-step, story launches, the draw-order lift and the next-match overrides, and
/// the common steps of a script (stand aside, lock, lift, give back). Main thread only.
class NUFControllerBase : public engine::Behaviour
{
public:
    using SinglePlayerProgress = NUFSinglePlayerPathContext::SinglePlayerProgress;

    /// The highlighted control's sorting order, and the finger's above it.
    static constexpr int HIGHLIGHT_SORTING_ORDER = 4;
    static constexpr int FINGER_SORTING_ORDER = 5;

    /// Set by a script once it has subscribed; its clean-up on destruction runs only then.
    bool Initialized() const { return m_initialized; }
    void Initialized(bool value) { m_initialized = value; }

    /// The live ten slots of the player's record; none without a player state. Writing changes
    /// the record in memory only. Valid while the record lives.
    static std::array<std::int32_t, 10>* NUFPathProgress();
    /// Slot 0; EditTeam without a player state.
    static SinglePlayerProgress CurrentSinglePlayerProgress();
    /// The app manager's context (a context of this module's own stands in without one).
    static int NUFStepState();
    static void NUFStepState(int state);
    static NUFSinglePlayerPathContext& SPPContext();

    /// Stores the value, saves the whole save tree and resets the sub-step, also when the value
    /// does not change. Indices outside the ten slots are ignored.
    static void SetNUFPathProgress(NUFPathIndex pathIndex, int pathValue);
    /// 1,000,000 × (path + 1) + slot value × 1000 + sub-step; a sub-step of −1 is the current one.
    /// Wraps as the original's integers did.
    static int StoryId(NUFPathIndex pathIndex, int stepState);
    static void LaunchStoryScreen(NUFPathIndex pathIndex, int stepState);

    /// Gives the target its own canvas (reused when it has one) sorting above its parents at
    /// that order; a clickable one also gets a click receiver.
    static void ChangeDrawOrder(engine::SceneObject* target, int sortingOrder, bool isClickable);
    /// Removes the click receiver, then the canvas.
    static void ResetDrawOrder(engine::SceneObject* target);
    /// The next confirm-match entry skips the energy check (its cost is still taken).
    static void MakeNextMatchFree();
    static void ResetNextMatchCosts();

    // The scene-script pattern's shared steps.
    /// The main path takes part when slot 0 holds that step; a side path while its slot is 0.
    static bool TakesPart(NUFPathIndex pathIndex, int step = 0);
    /// The HUD and the script's own groups locked (false) or given back (true).
    static void SetScreenInteractable(NUFInteractablesInfo* groups, bool interactable);
    static void LogAnalyticsStep(int step);
    /// The target lifted and clickable, the finger above it.
    static void LiftTarget(engine::SceneObject* target, engine::SceneObject* finger);

    /// Fills the slot; scripts created by another component call it.
    virtual void Initialise() = 0;

protected:
    void OnDestroy() override;
    /// Listens to the story popup's events through the three hooks below; removed on destruction
    /// once Initialized is set.
    void ListenToStoryEvents();
    virtual void OnStoryWindowClosed() {}
    virtual void OnStoryPanelAnimsFinished() {}
    virtual void OnStoryContinueOnClick() {}
    /// Removes every listener the script added; the base removes its story listeners.
    virtual void RemoveListeners();

private:
    bool m_initialized = false;
};

/// The base of the scene scripts that share T's single-instance slot. A script whose class is not
/// T never fills it. The slot holds a Ref, so a destroyed script reads as empty and the next
/// script of class T (or a search) fills it again.
template <class T>
class NUFController : public NUFControllerBase
{
public:
    /// The slot's component; else the first active T of the loaded scenes, kept in the slot.
    /// Throws InvalidOperationException when there is none.
    static T* Instance()
    {
        if (!s_instance)
            if (T* found = engine::Object::FindObjectOfType<T>())
                s_instance = engine::Ref<T>(found);
        if (T* live = s_instance.Get())
            return live;
        throw InvalidOperationException("You need to manually add one " + TypeName() + " component to the scene " + ActiveSceneName() +
                                        " which seems to have scripts that use this NUFController.");
    }
    /// The slot as it stands, without a search.
    static T* Slot() { return s_instance.Get(); }

    void Initialise() override { FillSlot(); }

protected:
    void Awake() override { FillSlot(); }

private:
    void FillSlot()
    {
        if (!s_instance)
            s_instance = engine::Ref<T>(dynamic_cast<T*>(this));
    }
    static std::string TypeName() { return DemangledName(typeid(T).name()); }

    static inline engine::Ref<T> s_instance;
};

