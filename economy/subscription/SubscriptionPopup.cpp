/*
 * Drives the subscription panel from the subscription manager's state, with Refresh as the single
 * path that decides what is visible. Refresh picks the running or the offer branch, fills the gold
 * amounts in both, and in the running branch goes on to the delivery countdown. Nothing about the
 * subscription is stored here, so repeated calls are harmless and the purchase listener can call
 * Refresh directly.
 */
#include "economy/subscription/SubscriptionPopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/DWKUtils.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StoreProduct.h"
#include "economy/subscription/SubscriptionManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocaliseTextBase.h"
#include "services/DWKServerManager.h"

using Tarnby::Localisation::LocaliseTextBase;

namespace {

void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    // An unset reference is passed over, so a layout may leave out a node.
    if (engine::SceneObject* object = node.Get())
        object->SetActive(shown);
}

void Write(const std::vector<engine::Ref<engine::ui::Text>>& texts, const std::string& value)
{
    for (const auto& ref : texts)
        if (engine::ui::Text* text = ref.Get())
            text->SetText(value);
}

}  // namespace

void SubscriptionPopup::OnEnable()
{
    Refresh();
    // The id is kept because OnDisable needs it to remove this listener from the static event,
    // which outlives the panel.
    m_purchaseListener = StoreManager::OnSubscriptionPurchased.Add(this, &SubscriptionPopup::Refresh);
}

void SubscriptionPopup::OnDisable() { StoreManager::OnSubscriptionPurchased.Remove(m_purchaseListener); }

void SubscriptionPopup::PopulateHeader()
{
    const SubscriptionManager* manager = FindSingleton<SubscriptionManager>();
    // The constants stand in when no manager exists, which can happen when this is called
    // directly; Refresh has already returned by then.
    Write(m_dailyGoldTexts, std::to_string(manager ? manager->m_subscriptionRecurringGoldReward
                                                   : SubscriptionManager::RECURRING_GOLD_REWARD));
    Write(m_bonusGoldTexts, std::to_string(manager ? manager->m_subscriptionInitialGoldReward
                                                   : SubscriptionManager::INITIAL_GOLD_REWARD));
}

void SubscriptionPopup::Refresh()
{
    if (const DWKServerManager* server = FindSingleton<DWKServerManager>())
        Show(m_offlineNode, !server->IsOnline());
    SubscriptionManager* manager = FindSingleton<SubscriptionManager>();
    // Without a manager the active and offer nodes keep their last state; the offline node above
    // is already up to date.
    if (!manager)
        return;
    if (manager->IsSubscriptionActive()) {
        Show(m_subActiveNode, true);
        Show(m_noSubNode, false);
        PopulateHeader();
        UpdateNextDeliveryTimer();
        if (engine::ui::Button* button = SubscriptionButton.Get())
            button->SetInteractable(false);
        return;
    }
    Show(m_subActiveNode, false);
    Show(m_noSubNode, true);
    PopulateHeader();
    const StoreManager* store = FindSingleton<StoreManager>();
    // The VIP label and the bonus node change only once the store knows the product; until then
    // they stay as they were.
    if (store && store->GetProduct(SUBSCRIPTION_PRODUCT_ID)) {
        for (const auto& ref : m_vipLocaliseTexts)
            if (LocaliseTextBase* label = ref.Get())
                label->SetKey("SUBSCRIPTION_DAILY_VIP");
        Show(m_bonusObject, !manager->HasPurchasedSubscriptionOnce());
    }
}

void SubscriptionPopup::UpdateNextDeliveryTimer()
{
    SubscriptionManager* manager = FindSingleton<SubscriptionManager>();
    const std::int64_t remaining = manager ? manager->GetTimeToNextReward() : 0;
    LocaliseTextBase* label = m_nextRewardTimerLocalise.Get();
    if (label)
        label->GetSceneObject()->SetActive(remaining > 0);
    if (remaining == 0)
        return;
    // Refresh runs each frame, so the key check limits this setup to the first time. The
    // placeholder is blanked because the time goes into its own text.
    if (label && label->Key() != "NEXT_DELIVERY_TIMER") {
        label->AddReplacement("%s", "", false);
        label->SetKey("NEXT_DELIVERY_TIMER");
    }
    // The formatter gets 32 bits, so a larger value is capped instead of wrapping: 5,000,000,000
    // becomes 2,147,483,647.
    const auto clamped = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(remaining, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    if (engine::ui::Text* text = m_nextRewardTimerText.Get())
        text->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(clamped, false));
}
