#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class SubscriptionManagement;

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarnby::Localisation {
class LocaliseTextBase;
}

/// The store's subscription panel: the offer while none runs, else the running subscription with
/// the time to the next daily reward. Refreshes when enabled, every frame and after a purchase.
class SubscriptionPopup : public engine::Behaviour
{
public:
    static constexpr const char* SUBSCRIPTION_PRODUCT_ID = "com.tarnby.dwk.play.subscription";

    void UpdateTimes() { Refresh(); }
    void PopulateHeader();
    /// Shows nothing of its own.
    void UpdateDaysRemaining() {}
    void Refresh();

    std::shared_ptr<SubscriptionManagement> m_subManagement;
    engine::Ref<engine::SceneObject> m_offlineNode;
    engine::Ref<engine::SceneObject> m_subActiveNode;
    engine::Ref<engine::SceneObject> m_noSubNode;
    engine::Ref<engine::SceneObject> m_bonusObject;
    engine::Ref<Tarnby::Localisation::LocaliseTextBase> m_nextRewardTimerLocalise;
    engine::Ref<engine::ui::Text> m_nextRewardTimerText;
    std::vector<engine::Ref<engine::ui::Text>> m_dailyGoldTexts;
    std::vector<engine::Ref<engine::ui::Text>> m_bonusGoldTexts;
    std::vector<engine::Ref<Tarnby::Localisation::LocaliseTextBase>> m_vipLocaliseTexts;
    engine::Ref<engine::ui::Button> SubscriptionButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

private:
    void UpdateNextDeliveryTimer();

    engine::ListenerId m_purchaseListener = 0;
};
