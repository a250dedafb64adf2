#pragma once

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

/// The layouts of the store popup "StorePopupVip" (with its VIP panel), the level-up popup
/// "VipNextLevelUnlockedPopup", the thank-you popups "PurchaseConfirmationPopup" and
/// "StoreThanksPopupSubscription" and "RestorePopUp": every widget their components fill, by
/// name, with the clips of the built-in clip files "UIAnim/<scene>/<node>". Every label names a
/// key of the built-in string tables.
struct StoreScenes
{
    struct NodeClips
    {
        std::string_view m_scene;
        std::string_view m_node;
        std::vector<std::string_view> m_clips;
    };

    static constexpr std::string_view PURCHASE_THANKS_POPUP = "PurchaseConfirmationPopup";
    static constexpr std::string_view SUBSCRIPTION_THANKS_POPUP = "StoreThanksPopupSubscription";
    static constexpr std::string_view RESTORE_POPUP = "RestorePopUp";
    static constexpr int PACK_SLOTS = 4;
    static constexpr int TABS = 3;
    static constexpr int PERK_ROWS = 12;

    static void Register();
    /// The main menu's store button, which opens the store popup through the navigation.
    static void AddMainMenuStoreButton(engine::SceneObject& menu);
    static const std::vector<NodeClips>& RequiredClips();
    /// Logs an error for each clip file or clip of RequiredClips that is missing; true when none is.
    static bool CheckContent();
};
