#pragma once

#include "engine/Behaviour.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// The screen side of the achievements' rules: while enabled it redraws the HUD when a claim asks
/// (`AchievementsPresentationEvents`), and it sets the play menu's badge from the achievements'
/// state. It sits beside the achievements' event hub. Main thread.
class AchievementsPresenter : public engine::Behaviour
{
public:
    static void UpdateHud(bool texts);
    /// Sets the play menu's achievements badge: its "new" marker, its count badge and the count's
    /// label, from `AchievementsManager::GetNotificationBadge`; nothing changes without the record
    /// or the challenge manager. Any of the three may be none.
    static void SetNotificationsOnNode(engine::SceneObject* newBadge, engine::SceneObject* notification,
                                       engine::ui::Text* notifText);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
