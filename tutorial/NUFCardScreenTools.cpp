/*
 * Helpers that put a pointing hand on a card screen's controls. A finger is created once under a
 * parent, then aimed at the rectangle that RectOf finds for a control and started as a tap or a
 * drag. Setup comes before the start call each time, and when a rectangle is missing neither runs,
 * so the finger keeps doing what it did before.
 */
#include "tutorial/NUFCardScreenTools.h"

#include "app/navigation/UIChangeSceneAnimated.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/NUFFinger.h"

namespace NUFCardScreenTools {

NUFFinger* InitFinger(engine::Transform* parent, engine::Camera* camera)
{
    if (!parent)
        return nullptr;
    NUFFinger* finger = NUFFinger::Create(parent, camera);
    // The card screens are overlay canvases: their points are screen points already.
    finger->UseNullCamera = camera == nullptr;
    return finger;
}

void TapOn(NUFFinger* finger, engine::SceneObject* control)
{
    engine::ui::RectTransform* rect = RectOf(control);
    if (!finger || !rect)
        return;
    finger->Setup(rect, HAND_ANCHOR);
    finger->StartFingerTap();
}

void DragFromTo(NUFFinger* finger, engine::SceneObject* from, engine::SceneObject* to)
{
    engine::ui::RectTransform* start = RectOf(from);
    engine::ui::RectTransform* end = RectOf(to);
    if (!finger || !start || !end)
        return;
    finger->Setup(start, end, HAND_ANCHOR, HAND_ANCHOR, DRAG_TIME);
    finger->StartFinger();
}

void DestroyFinger(NUFFinger* finger)
{
    // The finger is a component, so its whole scene object is destroyed, not the component alone.
    if (finger)
        engine::Object::Destroy(finger->GetSceneObject());
}

UIChangeSceneAnimated* FindWindow(engine::SceneObject* root)
{
    return root ? root->GetComponentInChildren<UIChangeSceneAnimated>(true) : nullptr;
}

void SetButtonInteractable(engine::ui::Button* button, bool interactable)
{
    if (button)
        button->SetInteractable(interactable);
}

}  // namespace NUFCardScreenTools
