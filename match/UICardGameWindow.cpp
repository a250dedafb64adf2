/*
 * Brings the card-game window in and out of view by changing its local x, leaving the object
 * active.
 */
#include "match/UICardGameWindow.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/Transform.h"
#include "match/ZUNHUDUpdater.h"

UICardGameWindow& UICardGameWindow::SceneWindow()
{
    if (const ZUNHUDUpdater* hud = FindSingleton<ZUNHUDUpdater>())
        if (UICardGameWindow* window = hud->CardGameWindowUI())
            return *window;
    return *this;
}

void UICardGameWindow::MoveTo(float x)
{
    engine::Transform* transform = GetSceneObject()->GetTransform();
    engine::Vector3 position = transform->LocalPosition();
    position.x = x;
    transform->SetLocalPosition(position);
}

void UICardGameWindow::SetActive(bool active)
{
    UICardGameWindow& window = SceneWindow();
    // The flag belongs to the window that moves, so IsInView on another instance does not see this
    // change.
    window.m_inView = active;
    window.MoveTo(active ? 0.0f : OUT_OF_VIEW_X);
}

bool UICardGameWindow::IsInView() const { return m_inView; }
