#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/Ref.h"
#include "multiplayer/Leaderboard.h"
#include "multiplayer/screens/LeaderboardScreenRules.h"

class LocaliseText;
class UIAnimationComp;
class UICard;
namespace engine {
class SceneObject;
class Template;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine

/// What the leaderboard screens ask of pieces that land with other screens: the share sheet.
/// Without one live, a share completes at once.
class ILeaderboardScreenParts
{
public:
    virtual ~ILeaderboardScreenParts() = default;
    /// Captures the whole screen and offers it to share; `done` follows the capture.
    virtual void ShareScreenshot(std::function<void()> done) = 0;
};

/// One row of the general leaderboard, leader or peer; every widget may be absent.
struct LeaderBoardNodeGeneral
{
    engine::Ref<engine::SceneObject> EntryObj, DetailsObject;
    engine::Ref<engine::ui::Text> TeamNameText, RankText, ScoreText;
    engine::Ref<engine::SceneObject> CardHolderObject, CardHolder, Rings, NormalRing, BronzeRing, SilverRing, GoldRing,
        PlatinumRing, BackgroundPlayer, BackgroundOdd, GoldBanner, SilverBanner, BronzeBanner, PlacingBanner;
    engine::Ref<engine::ui::Text> TierNum;
    engine::Ref<UIAnimationComp> UiAnimComp;
    engine::Ref<LocaliseText> PointsWon, PointsWonTeam;
    engine::Ref<engine::SceneObject> BannerObject, PointsObject, BackgroundFirst;
    engine::Ref<engine::ui::Text> TeamNameNonPlayerText;
    engine::Ref<engine::SceneObject> DetailsFullObj;
    engine::Ref<engine::ui::Text> TeamNamePlayerFullText, TeamNameNonPlayerFullText;
    engine::Ref<engine::SceneObject> RingsNonPlayer, NormalRingNon, BronzeRingNon, SilverRingNon, GoldRingNon, PlatinumRingNon;
};

/// "LeaderboardMenu": the event's standings in a list sized to the screen: two leader rows, a
/// window of peer rows around the player, the player's prize tier, the coach's line, the time
/// left and the league. Opened from a menu, or after a tournament match (results mode), where
/// the player's row first shows the points of the last matchup. The rows are filled once when
/// the screen is created; the time label follows every frame. Main thread only.
class LeaderboardPopulatorGeneral : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "LeaderboardMenu";
    /// Card shown for the player when the row names none.
    static constexpr int PLAYER_FALLBACK_CARD = 2728;

    /// The screen's scene: the component over named widgets.
    static void Register();

    // Set up with the scene.
    engine::Ref<UIAnimationComp> m_animationComponent;
    std::vector<LeaderBoardNodeGeneral> m_leaderboardNodesLeader;
    std::vector<LeaderBoardNodeGeneral> m_leaderboardNodesPeers;
    engine::Ref<engine::SceneObject> m_leagueInfoBtn, m_btnShareNext, m_btnShareBack;
    /// The card widget template; its copies carry a UICard.
    std::shared_ptr<const engine::Template> m_cardInstance;
    engine::Ref<engine::SceneObject> m_coachNode;
    engine::Ref<LocaliseText> m_speechBubbleText;
    engine::Ref<engine::SceneObject> m_goldBanner, m_silverBanner, m_bronzeBanner, m_placingBanner;
    engine::Ref<engine::ui::Text> m_tierNum;
    engine::Ref<LocaliseText> m_tierRange;
    engine::Ref<engine::ui::Text> m_bannerTimeText, m_leagueText;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;
    engine::Ref<engine::ui::RectTransform> m_entriesSize, m_leadersRT, m_peersRT;
    engine::Ref<engine::ui::VerticalLayoutGroup> m_layoutGroup;
    float m_entrySizeLeader = 76.0f;
    float m_entrySizePeer = 80.0f;

    void Populate();
    void SetEntriesLayoutSize();
    void SetNodeTierDisplay(int tier);
    void SetNodeTierDisplayNode(int tier, const LeaderBoardNodeGeneral& row);
    void PopulateTemplateNode(const LeaderBoardNodeGeneral& row, const LeaderboardEntry& entry, bool peer);

    void BackOnClick();
    void OutroAnimationEnded();
    void GAShareScreenshotOnClick();
    void GALeaderboardNextOnClick() {}
    void ShowPlatformBadges();
    void HidePlatformBadges();
    void DoPointsAnimation();
    void ApplyAspectRatioCorrections();
    const std::vector<LeaderboardEntry>& GetDebugLeaderboardEntriesPeers(int playerRank);
    const std::vector<LeaderboardEntry>& GetDebugLeaderboardEntriesTop(int playerRank);

    bool CameFromMenu() const { return m_cameFromMenu; }
    int PlayerRank() const { return m_playerRank; }
    int PlayerTier() const { return m_playerTier; }
    int StartPeerIndex() const { return m_startPeerIndex; }
    int UserPeerIndex() const { return m_userPeerIndex; }
    const std::vector<TierRange>& Tiers() const { return m_tiers; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateTimeLeft();
    void LoadTierData();
    void WriteCoachSpeech(const std::vector<LeaderboardEntry>& leaders);
    void ShowPointsWon(const LeaderBoardNodeGeneral& row);
    void PlaceCard(const LeaderBoardNodeGeneral& row, const LeaderboardEntry& entry, int cardId);
    void OnScreenshotOn();
    void EndScreenshotAnimation();

    bool m_cameFromMenu = false;
    int m_playerRank = 1;
    int m_playerTier = 2;
    int m_playerScore = 0;
    int m_playerPointsStolen = 0;
    std::int32_t m_timeRemaining = 0;
    std::int64_t m_currentEpochTime = 0;
    bool m_energyBarState = false;
    bool m_navigationHUDState = false;
    bool m_topHUDState = false;
    std::vector<TierRange> m_tiers;
    std::string m_runnedOutroAnim;
    int m_relativePeerIndex = 0;
    int m_startPeerIndex = 0;
    int m_userPeerIndex = -1;
    std::vector<LeaderboardEntry> m_debugLeaderboardEntriesPeers;
    std::vector<LeaderboardEntry> m_debugLeaderboardEntriesTop;
};

/// The league information popup: every league's fame range, the player's league highlighted.
class LeagueInfoLuaFunctions : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "LeagueInfoPopup";
    static constexpr float NOT_SELECTED_ALPHA = 0.5f;

    static void Register();

    // Set up with the scene: one of each per league, in partition order.
    std::vector<engine::Ref<UIAnimationComp>> m_CurrentPartitionAnimComp;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> m_partitionsCanvasGroups;
    std::vector<engine::Ref<LocaliseText>> m_fameRangePartitions;

    void GAPopulateLeagueInfo();
    void ResetFameRoundel();

protected:
    void Start() override;
};
