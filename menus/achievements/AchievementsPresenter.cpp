/*
 * Connects the achievements' rules to what is on screen. While the component is enabled, a
 * HudChanged event leads to UpdateHud, which refreshes the HUD if there is one.
 * SetNotificationsOnNode is separate from that event: the caller passes in the badge's objects and
 * they are set from the manager's current state.
 */
#include "menus/achievements/AchievementsPresenter.h"

#include <optional>

#include "app/hud/UIHUDManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "rules/achievements/AchievementsLinks.h"
#include "rules/achievements/AchievementsManager.h"

void AchievementsPresenter::OnEnable()
{
    // The handler does not use `this`; it is passed as the owner, which is what lets OnDisable
    // remove exactly this subscription. Without that removal, each new enable would add another
    // handler and repeat the refresh.
    AchievementsPresentationEvents::HudChanged.Add([](bool texts) { UpdateHud(texts); }, this);
}

void AchievementsPresenter::OnDisable() { AchievementsPresentationEvents::HudChanged.RemoveAllOf(this); }

void AchievementsPresenter::UpdateHud(bool texts)
{
    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    if (hud == nullptr)
        return;
    if (texts)
        hud->UpdateUITexts();
    hud->UpdateNotifications();
}

void AchievementsPresenter::SetNotificationsOnNode(engine::SceneObject* newBadge, engine::SceneObject* notification,
                                                   engine::ui::Text* notifText)
{
    const AchievementsManager* achievements = AchievementsManager::Find();
    const std::optional<AchievementsManager::NotificationBadge> badge =
        achievements ? achievements->GetNotificationBadge() : std::nullopt;
    // No badge is different from a badge with both flags off: here the objects keep their present
    // state, while below both are hidden.
    if (!badge)
        return;
    const auto show = [](engine::SceneObject* object, bool active) {
        if (object)
            object->SetActive(active);
    };
    // The label is written only when the count is to be shown; otherwise its old text stays behind
    // the hidden badge.
    if (badge->m_notification && notifText)
        notifText->SetText(badge->m_text);
    if (badge->m_newBadge || badge->m_notification) {
        show(newBadge, badge->m_newBadge);
        show(notification, badge->m_notification);
    } else {
        show(notification, false);
        show(newBadge, false);
    }
}
