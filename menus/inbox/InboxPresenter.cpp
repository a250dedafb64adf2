/*
 * Connects the inbox's events to the popups, the HUD and the store while the component is enabled.
 * `OnEnable` registers four listeners with `this` as their owner and `OnDisable` removes them by
 * that owner, so no listener ids are kept and both methods have to name the same events. The
 * managers are looked up on each call, and a missing one turns the request into nothing.
 */
#include "menus/inbox/InboxPresenter.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/content/ContentBundle.h"
#include "engine/ui/Button.h"
#include "rules/inbox/InboxLinks.h"

void InboxPresenter::OnEnable()
{
    InboxPresentationEvents::ShowPopup.Add([](const std::string& name) { ShowPopup(name); }, this);
    InboxPresentationEvents::HudTextsChanged.Add([] { UpdateHudTexts(); }, this);
    InboxPresentationEvents::SubscriptionStoreRequested.Add([this] { OpenSubscriptionStore(); }, this);
    InboxPresentationEvents::CampaignArtDownloaded.Add([] { ShowCampaignArt(); }, this);
}

void InboxPresenter::OnDisable()
{
    InboxPresentationEvents::ShowPopup.RemoveAllOf(this);
    InboxPresentationEvents::HudTextsChanged.RemoveAllOf(this);
    InboxPresentationEvents::SubscriptionStoreRequested.RemoveAllOf(this);
    InboxPresentationEvents::CampaignArtDownloaded.RemoveAllOf(this);
}

void InboxPresenter::ShowPopup(const std::string& name)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(name);
}

void InboxPresenter::UpdateHudTexts()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
}

void InboxPresenter::OpenSubscriptionStore()
{
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences)
        return;
    const std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, STORE_SEQUENCE);
    for (int i = 0; i < 5; ++i)
        sequence->AddDelayEvent(0.0f);
    sequence->AddCallbackEvent([] { ShowPopup(STORE_POPUP); });
    sequence->AddDelayEvent(0.0f);
    // The sequence may still run when the presenter is gone, so the step holds a reference it can
    // test and skips the click in that case.
    sequence->AddCallbackEvent([self = engine::Ref<InboxPresenter>(this)] {
        if (self.Get())
            PressSubTab();
    });
    sequence->StartSequence();
}

void InboxPresenter::PressSubTab()
{
    // Looked up by name at click time, because the tab belongs to a popup that was asked for only
    // one step before.
    engine::SceneObject* tab = engine::SceneObject::Find(SUBSCRIPTION_TAB);
    if (!tab)
        return;
    if (auto* button = tab->GetComponent<engine::ui::Button>())
        button->OnClick().Invoke();
}

void InboxPresenter::ShowCampaignArt()
{
    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    if (!hud)
        return;
    const auto bundle = DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::AD_CAMPAIGN_FILE);
    // Taking the sprites needs both the bundle and the HUD's swap data; without either, the HUD
    // still refreshes below with what it has.
    if (bundle && hud->m_uiSwapData) {
        if (auto sprite = bundle->LoadAsset<engine::Sprite>("BannerBG"))
            hud->m_uiSwapData->BannerBG = std::move(sprite);
        if (auto sprite = bundle->LoadAsset<engine::Sprite>("MenuTopGradient"))
            hud->m_uiSwapData->MenuTopGradient = std::move(sprite);
    }
    hud->UpdateUIFromPayload();
}
