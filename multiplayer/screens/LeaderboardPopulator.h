#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "multiplayer/Leaderboard.h"
#include "multiplayer/screens/LeaderboardScreenRules.h"

class UIAnimationComp;
class UserState;
namespace engine {
class SceneObject;
class Template;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

/// One peer row of the tournament leaderboard; every widget may be absent.
struct LeaderBoardNode
{
    /// The row's root, hidden while the row would only repeat another.
    engine::Ref<engine::SceneObject> EntryObj;
    engine::Ref<engine::ui::Text> TeamNameText, RankText, ScoreText, PointsWon, PointsWonTeam;
    engine::Ref<engine::SceneObject> CardHolderObject, CardHolder, Rings, NormalRing, BronzeRing, SilverRing, GoldRing,
        PlatinumRing, BackgroundPlayer, BackgroundOdd, BackgroundFirst, PointsObject, DetailsObject, BannerObject,
        GoldBanner, SilverBanner, BronzeBanner, PlacingBanner;
    engine::Ref<engine::ui::Text> TierNum;
    engine::Ref<UIAnimationComp> UiAnimComp;
};

/// One leader row of the tournament leaderboard; every widget may be absent.
struct LeaderBoardNodeLeader
{
    engine::Ref<engine::SceneObject> EntryObj, DetailsObj;
    engine::Ref<engine::ui::Text> TeamNamePlayerText, TeamNameNonPlayerText;
    engine::Ref<engine::SceneObject> DetailsFullObj;
    engine::Ref<engine::ui::Text> TeamNamePlayerFullText, TeamNameNonPlayerFullText, ScoreFull;
    engine::Ref<engine::SceneObject> RingsPlayer, RingsNonPlayer, NormalRing, BronzeRing, SilverRing, GoldRing,
        PlatinumRing, NormalRingNon, BronzeRingNon, SilverRingNon, GoldRingNon, PlatinumRingNon;
    engine::Ref<engine::ui::Text> RankText;
    engine::Ref<engine::SceneObject> CardHolderObject, CardHolder, BackgroundPlayer, BackgroundOdd, GoldBanner,
        SilverBanner, BronzeBanner, PlacingBanner;
    engine::Ref<engine::ui::Text> TierNum;
    engine::Ref<UIAnimationComp> UiAnimComp;
};

/// "TournamentLeaderboardMenu": the current PvP event's standings for the player's league: the
/// leader rows, five peer rows around the player, the prize tier the player stands in or is
/// closest to, the coach's line, the time left (written once) and the league. Browsing when
/// opened from a menu, results mode after a tournament match, where the player's row also shows
/// the points of the last matchup. Every leaderboard update while the screen lives fills it
/// again. Main thread only.
class LeaderboardPopulator : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "TournamentLeaderboardMenu";
    /// Card shown for a row that names card 0.
    static constexpr int FALLBACK_CARD = 2456;

    /// The screen's scene: the component over named widgets.
    static void Register();
    /// The mode select's ways to the standings: this screen and the general leaderboard.
    static void AddModeSelectButtons(engine::SceneObject& modeSelect);

    // Set up with the scene.
    std::vector<LeaderBoardNode> m_leaderboardNodesPeers;
    std::vector<LeaderBoardNodeLeader> m_leaderboardNodesLeaders;
    engine::Ref<engine::SceneObject> m_nextBtn, m_backBtn, m_rigthShareBtn, m_middleShareBtn;
    /// The card widget template; its copies carry a UICard.
    std::shared_ptr<const engine::Template> m_cardInstance;
    engine::Ref<engine::SceneObject> m_coachNode;
    engine::Ref<engine::ui::Text> m_speechBubbleText;
    engine::Ref<engine::SceneObject> m_goldBanner, m_silverBanner, m_bronzeBanner, m_placingBanner;
    engine::Ref<engine::ui::Text> m_tierNum, m_tierRange, m_BannerTimeText, m_leagueText;
    engine::Ref<UIAnimationComp> m_animComponent;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;
    std::int32_t m_numEntriesExpectedAboveUser = 3;
    std::int32_t m_numEntriesExpectedBelowUser = 2;

    void PopulateAndRefresh();
    void Populate();
    void Refresh();
    void LoadTierData();
    void SetNodeTierDisplay(int tier);
    void PopulateTemplateNodeLeader(const LeaderBoardNodeLeader& row, const LeaderboardEntry& entry);
    void PopulateTemplateNode(const LeaderBoardNode& row, const LeaderboardEntry& entry);

    void BackOnClick();
    void OutroAnimationEnded();
    void GAShareScreenshotOnClick();
    void GALeaderboardNextOnClick() {}
    void ShowPlatformBadges();
    void HidePlatformBadges();

    bool CameFromMenu() const { return m_cameFromMenu; }
    int PlayerRank() const { return m_playerRank; }
    int PlayerTier() const { return m_playerTier; }
    const std::vector<TierRange>& Tiers() const { return tiers; }
    /// The peer row that showed the player at the last fill.
    const std::optional<LeaderBoardNode>& PlayerRow() const { return m_playerLeaderboardNodes; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void WriteCoachSpeech(const std::vector<LeaderboardEntry>& leaders);
    void PlaceCard(const engine::Ref<engine::SceneObject>& holder, int cardId);
    void OnScreenshotOn();
    void EndScreenshotAnimation();

    std::optional<LeaderBoardNode> m_playerLeaderboardNodes;
    engine::Ref<engine::ui::Text> m_pointsWonText, m_pointsWonFromTeamText;
    std::vector<TierRange> tiers;
    LeaderboardEntry m_cachedPlayerEntry;
    int m_playerTier = 0;
    int m_playerRank = 0;
    int m_playerScore = 0;
    std::string m_runnedOutroAnim;
    bool m_AlreadyPopulated = false;
    std::int32_t m_timeRemaining = 0;
    std::int64_t m_currentEpochTime = 0;
    bool m_cameFromMenu = false;
    bool m_listening = false;
};
