#pragma once

#include <cstdint>
#include <vector>

#include "core/singletons/ComponentSingleton.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "rules/inbox/InboxLinks.h"
#include "multiplayer/screens/TournamentRewardPopUp.h"

class LocaliseText;
class UIAnimationComp;
namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// "TournamentNew", shown when a new event starts for the player: the league (with fanfare and
/// confetti after a promotion), its fame range, the player's fame progress and a share.
class TournamentNewPopupPopulator : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "TournamentNew";

    static void Register();

    // Set up with the scene.
    engine::Ref<UIAnimationComp> m_animComponent;
    /// Icon i is league i + 1's.
    std::vector<engine::Ref<engine::SceneObject>> m_LeagueIcons;
    engine::Ref<engine::SceneObject> m_promoted, m_newTorunament;
    engine::Ref<LocaliseText> m_leagueNameText, m_rankText;
    engine::Ref<engine::ui::Text> m_fameLevel;
    engine::Ref<engine::ui::Image> m_radialCurrentFame, m_radialSilverFame;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge, m_tarnbyHash, m_buttonsNode, m_confettiEffect;

    void GAPopulateNewTournamentPopup();
    void RemoveAddScenesHistory();
    void GAShareScreenshotOnClick();
    void OnScreenshotOn();
    void EndScreenshotAnimation();
    void ShowPlatformBadges();
    void HidePlatformBadges();

protected:
    void Start() override;
};

/// The championship rings popup ("RingsInfoPopup"): the player's rings and badge, and how many
/// rings the top badge needs. Opening it clears the rings button's badge.
class RingsInfoPopupLuaFunctions : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "RingsInfoPopup";

    static void Register();

    // Set up with the scene.
    engine::Ref<engine::ui::Text> m_CurrentRings;
    engine::Ref<LocaliseText> m_ringsAward;
    engine::Ref<engine::SceneObject> m_CurrentAmountBronce, m_CurrentAmountSilver, m_CurrentAmountGold,
        m_CurrentAmountPlatinum, m_CurrentAmountDiamond;
    engine::Ref<UIAnimationComp> m_animComponent;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;
    int M_currentRings = 0;

    void GAPopulateRingsInfoPopup();
    void GAShareScreenshotOnClick();
    void OnScreenshotOn();
    void EndScreenshotAnimation();
    void ShowPlatformBadges();
    void HidePlatformBadges();
    void ResetFameRoundel();

protected:
    void Start() override;
};

/// Keeps the tournament reward popup's record for the whole run (with the data controller) and
/// takes the claimed prize from the inbox.
class TournamentRewardPopUpKeeper : public ComponentSingleton, public IInboxTournamentPrizePopup
{
public:
    TournamentRewardPopUp& Popup() { return m_popup; }

    void SetFinalTournamentRank(int rank) override { m_popup.SetFinalTournamentRank(rank); }
    void SetFinalTournamentTier(int tier) override { m_popup.SetFinalTournamentTier(tier); }
    void SetFinalTournamentPartition(int partition) override { m_popup.SetFinalTournamentPartition(partition); }
    void SetCardReward(const std::vector<int>& cards) override { m_popup.SetCardReward(cards); }
    void SetPremiumCurrencyReward(int amount) override { m_popup.SetPremiumCurrencyReward(amount); }
    void SetFriendPointsReward(int amount) override { m_popup.SetFriendPointsReward(amount); }
    void SetInventoryItemsReward(const std::vector<int>& items) override { m_popup.SetInventoryItemsReward(items); }
    void SetDraftTokensReward(const std::vector<int>& tokens) override { m_popup.SetDraftTokensReward(tokens); }

private:
    TournamentRewardPopUp m_popup;
};

/// "TournamentResultsPopup": fills itself from the kept reward when it starts; shares a screenshot.
class TournamentRewardPopupLuaFunctions : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "TournamentResultsPopup";

    static void Register();

    // Set up with the scene.
    RewardPopupNode m_rewardPopupNode;
    engine::Ref<UIAnimationComp> m_animComponent;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;

    void OnRewardPopupExit();
    void GAShareScreenshotOnClick();
    void OnScreenshotOn();
    void EndScreenshotAnimation();

protected:
    void Start() override;
};
