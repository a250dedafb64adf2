#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class LocaliseText;
class UIAnimationComp;
namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

/// The VIP levels shown: as the store's VIP panel (the current level's perks, what the next level
/// adds, the points still needed) and, without an animation component, as the level-up popup
/// "VipNextLevelUnlockedPopup" that greens what the new level improved. Filled each time it is
/// enabled from the user state's VIP points and the VIP perks table. Main thread only.
class VIPPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view LEVEL_UP_SCENE = "VipNextLevelUnlockedPopup";
    static constexpr std::string_view POINTS_KEY = "VIP_POINTS_TILL_NEXT_LEVEL";
    static constexpr std::string_view ONE_POINT_KEY = "VIP_POINT_TO_NEXT_LEVEL";
    static constexpr std::string_view UNLOCKED_KEY = "VIP_UNLOCKED";
    static constexpr std::string_view ANIM_LEVEL_0_POSE = "store_popup_vip_level_0_set_pose";
    static constexpr std::string_view ANIM_LEVEL_0_LOOP = "store_popup_vip_level_0_loop";
    static constexpr std::string_view ANIM_LEVEL_POSE = "store_popup_vip_level_1_22_set_pose";
    static constexpr std::string_view ANIM_LEVEL_LOOP = "store_popup_vip_level_1_22_loop";
    /// From these points on the points to the next level are not shown.
    static constexpr int POINTS_SHOWN_BELOW = 10'000;

    /// One line of a perk list.
    struct VIPPerk
    {
        VIPPerk(std::string key, int perkValue) : msgTemplate(std::move(key)), value(perkValue) {}

        std::string msgTemplate;
        /// −1 for a perk without a number.
        int value = -1;
        /// New, or better than at the level below.
        bool upgraded = false;

        /// Key and value; `upgraded` takes no part.
        friend bool operator==(const VIPPerk& a, const VIPPerk& b) { return a.msgTemplate == b.msgTemplate && a.value == b.value; }
    };

    /// The perks of the table's row for that level, in the table's order; empty without a row.
    static std::vector<VIPPerk> GetListOfPerks(int level);
    /// The next level's perks less every one equal (key and value) to a current perk.
    static std::vector<VIPPerk> PruneDuplicatePerks(const std::vector<VIPPerk>& nextLevelPerks,
                                                    const std::vector<VIPPerk>& currentPerks);
    /// The level's perks; for the next level only what it adds to the level below.
    static void PopulatePerksListbox(const std::vector<engine::Ref<engine::SceneObject>>& rows, int level, bool isNextLevel);
    /// One perk per row while both last; each further row shows its "locked" look.
    static void PopulatePerksListbox(const std::vector<engine::Ref<engine::SceneObject>>& rows, const std::vector<VIPPerk>& perks);
    /// The points the player still needs for `level`; nothing without the text or the level's row.
    static void SetPointsToNextLevelStr(LocaliseText* text, int level);

    void PopulateVIPUpsellMode();
    void ToggleUIForMaxVIP(int currentLevel);

    engine::Ref<UIAnimationComp> m_uiAnim;
    engine::Ref<LocaliseText> m_upsellPointsToNextLevelText, m_nomalPointsToNextLevelText;
    engine::Ref<engine::ui::Text> m_currentVIPLevelText, m_NextVIPLevelText;
    /// Rows with the children "unlocked" (a label) and, optionally, "locked".
    std::vector<engine::Ref<engine::SceneObject>> m_currentLevelPerksListBox, m_nextLevelPerksListBox;
    engine::Ref<engine::SceneObject> m_maxVipLevelNode, m_NextVIPLevelNode;

protected:
    void OnEnable() override;

private:
    void PopulateNormalMode();
    void PopulateLevelUpMode();
    void Play(std::string_view pose, std::string_view loop);
};
