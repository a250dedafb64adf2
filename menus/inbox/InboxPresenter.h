#pragma once

#include <string>

#include "engine/Behaviour.h"

/// The screen side of the inbox's rules: it listens to `InboxPresentationEvents` while enabled and
/// opens the popups, redraws the HUD and plays the store's opening that the inbox asks for. It
/// sits beside the inbox manager, so it lives as long as the inbox does. Main thread.
class InboxPresenter : public engine::Behaviour
{
public:
    static constexpr const char* STORE_POPUP = "StorePopupVip";
    static constexpr const char* STORE_SEQUENCE = "launching_store_popup";
    static constexpr const char* SUBSCRIPTION_TAB = "tab_sub_off";

    static void ShowPopup(const std::string& name);
    static void UpdateHudTexts();
    /// The store opens after five empty steps (the inbox's own closing clip plays meanwhile),
    /// then its subscription tab is clicked one step later. Nothing without a sequence manager.
    void OpenSubscriptionStore();
    /// Clicks the store popup's subscription tab.
    static void PressSubTab();
    /// The HUD takes the ad-campaign bundle's "BannerBG" and "MenuTopGradient" sprites (a sprite
    /// the bundle lacks stays as it was) and refreshes itself from them. Nothing without a HUD.
    static void ShowCampaignArt();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
