#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CardInstance;
class DeckData;
class LocaliseText;
class StripColors;
class FlexibleUIData;
class UIAnimationComp;

/// The "TeamMenu" screen, the team hub: the five line-up cards on the team's colours, the entries
/// to the card screens with their badges, the gallery progress, the card limit, the trade-up lock
/// and the team screenshot for sharing. Everything is rebuilt each time the hub is entered.
class TeamMenu : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "TeamMenu";
    static constexpr const char* CARD_FULL_SCREEN = "CardFullScreen";
    static constexpr const char* FEED_LOOP = "feed_loop_anim";
    static constexpr const char* FUSE_LOOP = "fuse_loop_anim";
    static constexpr const char* TRADE_LOOP = "trade_loop_anim";
    static constexpr const char* SHARE_FLASH = "team_menu_share_flash";
    static constexpr const char* SHARE_ON = "team_menu_share_on_nocode";
    static constexpr const char* SHARE_OFF = "team_menu_share_off";
    static constexpr const char* UNLOCK_RULES_KEY = "MODES_UNLOCK_RULES";
    /// The trade-up opens when the fame level plus one is above this.
    static constexpr int TRADE_UNLOCK_LEVEL = 18;
    static constexpr int XP_BOOST_EFFECT = 5;
    static constexpr int RARITIES = 6;

    void GAShareScreenshotOnClick();
    void CheckNotifications();
    void ShowLargeCard(const std::shared_ptr<CardInstance>& instance);
    int GetNumPossibleSeenCardsTotal();
    void OnScreenshotOn();
    void ShowPlatformBadges();
    void EndScreenshotAnimation();
    /// Whether the trade-up entry is open at this fame level.
    static bool TradeUnlocked(int fameLevel) { return fameLevel + 1 > TRADE_UNLOCK_LEVEL; }

    const std::vector<std::shared_ptr<CardInstance>>& PlayerTeam() const { return m_playerTeam; }

    // Set by the scene.
    engine::Ref<UIAnimationComp> m_animComponent, m_cardLimitAnimComponent;
    std::array<engine::Ref<engine::SceneObject>, 5> m_teamCardNodes;
    std::shared_ptr<const engine::Template> m_CardMed;
    std::shared_ptr<IntVariable> m_largeCardId, m_largeCardlvl;
    std::shared_ptr<StripColors> m_teamColors;
    /// The shared team-colour skin (the shared one when unset).
    std::shared_ptr<FlexibleUIData> m_skinData;
    engine::Ref<engine::SceneObject> m_evoPushNode, m_evoPushBackground;
    engine::Ref<engine::ui::Text> m_evoPushText;
    engine::Ref<engine::SceneObject> m_newPushNode, m_newPushBackground;
    engine::Ref<engine::ui::Text> m_newPushText;
    engine::Ref<engine::SceneObject> m_sellPushNode, m_sellPushBackground;
    engine::Ref<engine::ui::Text> m_sellPushText;
    engine::Ref<engine::SceneObject> m_tradePushNode;
    engine::Ref<engine::ui::Text> m_tradePushText;
    engine::Ref<engine::SceneObject> m_tradeLock;
    engine::Ref<LocaliseText> m_tradeLockTextLocalise;
    engine::Ref<engine::ui::Button> m_tradeButton;
    engine::Ref<engine::ui::Text> m_numGalleryCards, m_numCardLimit;
    engine::Ref<engine::SceneObject> m_cardLimitIcon;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;
    engine::Ref<engine::SceneObject> m_dailyBoost;
    engine::Ref<UIAnimationComp> m_MenuAnimation;
    /// The picture the share shows while the screenshot is taken (UIShareScreenshotTeamMenu).
    engine::Ref<engine::SceneObject> m_sharePicture;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SkinMenu();
    void PopulateTeam();
    static void ShowBadge(int count, const engine::Ref<engine::SceneObject>& node, const engine::Ref<engine::SceneObject>& background,
                          const engine::Ref<engine::ui::Text>& label);

    std::vector<std::shared_ptr<CardInstance>> m_playerTeam;
    DeckData* m_playerDeck = nullptr;
    std::array<std::vector<int>, RARITIES> m_cardIdsForRarity;
};
