#pragma once

#include <functional>
#include <vector>

#include "app/hud/UIHUDManager.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFFinger.h"
#include "tutorial/NUFInteractablesInfo.h"

class UIChangeSceneAnimated;
namespace engine {
class Camera;
class Transform;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// What the menu screens' tutorial scripts share: the HUD's tabs and rectangle, the screen's
/// window, the dimmer moved under the HUD, and the tap finger. Main thread only.
namespace NUFScreenTools {

UIHUDManager* Hud();
/// The HUD's own rectangle, the finger parent of the steps that point at a tab; none without a HUD.
engine::Transform* HudRect();
engine::ui::Button* TabButton(HUDForeground tab);
engine::SceneObject* TabObject(HUDForeground tab);
/// Where the finger taps on a tab.
inline constexpr engine::Vector3 TAB_ANCHOR{0.75f, 0.5f, 0.0f};
/// Each of the four bottom tabs' buttons on or off.
void SetTabsInteractable(bool office, bool team, bool draft, bool play);
void SetTopTrayInteractable(bool interactable);
/// The window transition on the screen's root, if it has one.
UIChangeSceneAnimated* FindWindow(engine::SceneObject* root);
/// The dimmer moved under the HUD (drawn below its trays, above the screen) and shown.
void ShowDimmerUnderHud(engine::SceneObject* dimmer);
bool IsUnderHud(engine::SceneObject* dimmer);
/// A full-screen dimmer under the screen's root, hidden; for screens without one.
engine::SceneObject* CreateDimmer(engine::SceneObject& root);
/// The rectangle of the object, if it has one.
engine::ui::RectTransform* RectOf(engine::SceneObject* object);
/// The player's shown fame level (stored + 1) and the next campaign match; 0 without a player.
int ShownFameLevel();
int NextCampaignMatchIndex();
/// The server manager's answer (offline without one), unless OnlineOverride is set.
bool IsOnline();
inline std::function<bool()> OnlineOverride;
/// Logs the new-user flow's analytics step and keeps it in LoggedSteps (diagnostics and tests).
void LogStep(int step);
std::vector<int>& LoggedSteps();
/// A premium draft token with id 0 unless the player holds one already (the first premium token
/// may have another id, which must not grant one on every visit).
void GrantPremiumDraftTokenIfMissing();

}  // namespace NUFScreenTools

/// A menu screen's tutorial script: its finger, the finger's parent and camera, and the screen's
/// intro. Without a window on the screen the intro counts as finished one frame after the script
/// starts, when every component of the screen has started.
template <class T>
class NUFScreenScript : public NUFController<T>
{
public:
    // Set up with the screen.
    engine::Ref<engine::Transform> m_fingerCanvasParent;
    engine::Ref<engine::Camera> m_fingerCamera;
    engine::Ref<UIChangeSceneAnimated> m_windowTransitions;
    engine::Ref<engine::SceneObject> m_screenRoot;

    NUFFinger* Finger() const { return m_finger.Get(); }

    /// A new finger under the parent (the screen's finger parent when none); replaces the old one.
    void InitFinger(engine::Transform* parent = nullptr)
    {
        DestroyFinger();
        engine::Transform* under = parent ? parent : m_fingerCanvasParent.Get();
        if (!under)
            return;
        NUFFinger* finger = NUFFinger::Create(under, m_fingerCamera.Get());
        finger->UseNullCamera = !m_fingerCamera;
        m_finger = engine::Ref<NUFFinger>(finger);
    }
    void DestroyFinger()
    {
        if (NUFFinger* finger = m_finger.Get()) {
            NUFControllerBase::ResetDrawOrder(finger->GetSceneObject());
            engine::Object::Destroy(finger->GetSceneObject());
        }
        m_finger = {};
    }
    /// The finger tapping on the rectangle at the anchor.
    void PointAt(engine::ui::RectTransform* target, const engine::Vector3& anchor)
    {
        if (NUFFinger* finger = m_finger.Get()) {
            if (target)
                finger->Setup(target, anchor);
            finger->StartFingerTap();
        }
    }
    engine::SceneObject* FingerObject() const { return m_finger ? m_finger.Get()->GetSceneObject() : nullptr; }
    /// The finger tapping on one of the HUD's tabs, with the tab drawn above the dimmer beside it.
    void PointAtTab(HUDForeground tab)
    {
        PointAt(NUFScreenTools::RectOf(NUFScreenTools::TabObject(tab)), NUFScreenTools::TAB_ANCHOR);
        NUFControllerBase::LiftTarget(NUFScreenTools::TabObject(tab), FingerObject());
    }

protected:
    virtual void OnWindowIntroAnimFinished() {}

    /// Listens to the screen's intro; call from the set-up when the script takes part.
    void ListenToIntro()
    {
        m_listensToIntro = true;
        if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
            AddIntroListener(*window);
    }
    void StopListeningToIntro()
    {
        if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
            RemoveIntroListener(*window);
        m_listensToIntro = false;
    }
    /// A finger under the HUD outlives the screen, so it goes with the script.
    void OnDestroy() override
    {
        if (NUFFinger* finger = m_finger.Get())
            engine::Object::Destroy(finger->GetSceneObject());
        m_finger = {};
        NUFController<T>::OnDestroy();
    }
    void Start() override
    {
        if (m_listensToIntro && !m_windowTransitions)
            this->StartCoroutine(IntroWithoutWindow());
    }

private:
    void AddIntroListener(UIChangeSceneAnimated& window);
    void RemoveIntroListener(UIChangeSceneAnimated& window);
    engine::Routine IntroWithoutWindow()
    {
        co_yield engine::NextFrame;
        if (m_listensToIntro)
            OnWindowIntroAnimFinished();
    }

    engine::Ref<NUFFinger> m_finger;
    bool m_listensToIntro = false;
};

#include "app/navigation/UIChangeSceneAnimated.h"

template <class T>
void NUFScreenScript<T>::AddIntroListener(UIChangeSceneAnimated& window)
{
    window.OnWindowIntroAnimFinished.AddListener([this] { OnWindowIntroAnimFinished(); }, this);
}

template <class T>
void NUFScreenScript<T>::RemoveIntroListener(UIChangeSceneAnimated& window)
{
    window.OnWindowIntroAnimFinished.RemoveListener(static_cast<const void*>(this));
}
