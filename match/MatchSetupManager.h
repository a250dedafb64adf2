#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/AppStartLinks.h"
#include "core/singletons/ComponentSingleton.h"
#include "match/MatchResultsdata.h"
#include "services/GameServiceLinks.h"
#include "engine/Ref.h"
#include "storage/playerstate/UserStateTypes.h"

class CardInstance;
class DeckData;
class UserState;
class GameSettingsData;
namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine
class IntVariable;
class MapState;
class OpponentManager;
class SinglePlayerMatchesDataResource;
struct SinglePlayerMatch;
enum class SkillAffectedStat : int;

/// Which match the player is about to play and on what terms, for every mode. Set up by the
/// menus and the confirm-match screen, read by the card game.
class MatchSetupManager : public ComponentSingleton, public IMatchFinalScores, public IAnalyticsMatchCost
{
public:
    static constexpr int DAILY_CUP = -2;
    static constexpr int MULTIPLAYER = -1;
    static constexpr int ELITE_MATCH_ID_OFFSET = 125;
    static constexpr int MULTIPLAYER_ENERGY_COST = 10;
    static constexpr const char* MULTIPLAYER_DRAFT_LIST = "multiplayer_draft";
    static constexpr const char* MATCHUPS_LEADERBOARD = "DWK_MatchUps";

    /// The energy cost against a line-up of this meta difficulty; the out value is the cost before
    /// skills.
    using EnergyCostRule = std::function<std::int32_t(std::int32_t metaDifficulty, bool captainSkillsBlocked,
                                                      std::int32_t& costBeforeSkillsOut)>;

    MatchSetupManager();
    ~MatchSetupManager() override;

    void SetCup(int cupIndex);
    void SetSinglePlayerCupMatchIndex(int cupMatchIndex);
    void RefreshEnergyCost();
    /// Halves the cost once per set-up, rounding up.
    void SetEnergyToRetry();

    void EnterMatch() { m_isPlayingMatch = true; }
    void ExitingResultsMenu() { m_isPlayingMatch = false; }
    bool IsPlayingMatch() const { return m_isPlayingMatch; }

    void SetMatchIsTournament(bool value) { m_matchIsTournament = value; }
    bool GetMatchIsTournament() const { return m_matchIsTournament; }
    void SetMatchTournamentFinished(bool value) { m_isMatchTournamentFinished = value; }
    bool GetMatchIsTournamentFinished() const { return m_isMatchTournamentFinished; }
    /// A multiplayer match on an event's leaderboard counts for its tournament.
    void UpdateTournamentFlags(const std::string& leaderboardName);

    /// Keeps the campaign map as it is now (elite or normal), scrolled to the selected match, so
    /// the map can play the change this match makes.
    void CreatePreviousMapState(bool eliteMode);
    /// None until the first snapshot; valid until the next one.
    const MapState* GetPreMatchMapState() const { return m_preMatchState.get(); }

    /// Id of the first campaign match of the cup, 0 when none.
    int GetFirstMatchId(int id) const;
    /// The highest cup id of the map block, -1 when none.
    int HighestCupIdInMapBlock(int mapBlock) const;

    int GetCurrentMatchIndex() const { return m_currentMatchIndex; }
    int GetCurrentCupIndex() const { return m_currentCupIndex; }
    int GetCurrentCupFirstMatchIndex() const { return m_currentCupsFirstMatchIndex; }
    int GetCurrentMatchEnergyCost() const { return m_currentEnergyCost; }
    int NextMatchEnergyCost() const override { return m_currentEnergyCost; }
    int GetOriginalEnergyCost() const { return m_originalEnergyCost; }
    bool GetEliteMode() const { return m_eliteMode; }
    MatchComplete GetEliteMatchPreviousCompleteStatus() const { return m_eliteMatchPreviousCompleteStatus; }
    bool GetOpponentBlocksCaptainSkills() const { return m_opponentBlocksCaptainSkills; }
    const std::string& GetMatchClutchCardDraftList() const { return m_currentMatchClutchCardDraftList; }
    int GetCurrentMatchXPCardValue() const { return m_currentMatchXpCardValue; }
    bool HasHalvedEnergyForRetry() const { return m_hasHalvedEnergyForRetry; }
    bool IsMultiplayerOrDailyCup() const { return m_currentCupIndex == MULTIPLAYER || m_currentCupIndex == DAILY_CUP; }

    /// Empties the result record of the match about to be played.
    void ClearMatchResultData();
    int ResultClears() const { return m_resultClears; }

    // The results half: filled by the card game at the match end, completed when the results
    // screen opens, read by that screen and the campaign map.
    static constexpr const char* CASH_PER_ENERGY_FOR_WIN = "cash_per_energy_for_win";
    static constexpr const char* CASH_PER_ENERGY_FOR_LOSE = "cash_per_energy_for_lose";
    static constexpr const char* FP_REWARD_RESULTS_AUTHENTICATED = "fp_reward_results_authenticated";
    static constexpr const char* FP_REWARD_RESULTS_NOAUTH = "fp_reward_results_noauth";
    static constexpr int MIN_MATCH_XP_VALUE = 5;
    static constexpr int MAX_MATCH_XP_VALUE = 1000;

    void SetMatchFinalScore(int playerScore, int opponentScore);
    void SetPlayerAthleteScore(int athleteIndex, int score);
    void SetMVP(int cardTeamIndex, int cardId);
    void IncrementFameToAward(int increment) { m_fameToAward += increment; }
    void SetNumClutchCardsDrafted(int count) { m_numClutchCardsWon = count; }
    void SetNumClutchEventsPlayed(int count) { m_numClutchEventsPlayed = count; }
    void SetNumCardsFailedToWin(int count) { m_numCardsFailedToWin = count; }
    void SetEliteMatchComplete(MatchComplete status) { m_eliteMatchCompleteStatus = status; }
    /// Silver for the match and, in multiplayer, friend points; granted at once. A game setting
    /// that is missing or no whole number grants nothing (logged).
    void AwardResultsCurrency();
    /// The fame to show and award on the results screen, with skills, boost and the level caps.
    void ProcessResultsScreenFame();
    /// Reports the cards drafted since the last report and forgets them.
    void ProcessResultsScreenRewardCards();
    /// The clutch draft's cards; may arrive after the results have been processed.
    void AddMatchCardsDrafted(const std::vector<int>& athleteIds, const std::vector<int>& inventoryIds);
    /// The mode's bookkeeping when the results screen opens: statistics, the daily cup's gold,
    /// the leaderboard, campaign progress with its inbox rewards and elite prizes, analytics.
    void OnMatchCompleted();
    void AwardGold();
    /// What the match's rewards left for the results screen to show, taken as they were granted.
    struct ResultsGrant
    {
        bool m_granted = false;
        /// The fame already filled the level before this match's fame was added.
        bool m_fameLevelUpAtStart = false;
        /// This match's fame raised the stored level by one.
        bool m_fameLevelUp = false;
        int m_previousFameLevel = 0;
        int m_previousMaxEnergy = 0;
        int m_previousMaxTeamValue = 0;
        /// The MVP's experience; 0 after a loss, for a card at its maximum level or outside the line-up.
        int m_mvpXpAwarded = 0;
    };
    /// Grants what the results screen shows as one save, once per match (until the result data
    /// is cleared): the mode's bookkeeping, the gold, the fame and its level, the MVP's experience
    /// and the match's challenge counts. The screen's steps then only show it, so a kill during
    /// them can neither keep part of the reward nor grant it again.
    void GrantResultsScreenRewards();
    const ResultsGrant& GetResultsGrant() const { return m_resultsGrant; }
    /// False at stored level 149; else whether fame + extraFame reaches the next level's need.
    static bool FameFillsLevel(const UserState* user, int extraFame);
    static constexpr int MAX_LEVEL_UP_FAME_LEVEL = 149;
    /// The MVP card's level and experience after `total` experience: one level at most, the rest
    /// carried into it; a card at its maximum level gets nothing (awarded 0).
    struct MvpAward
    {
        int m_level = 0;
        int m_exp = 0;
        int m_awarded = 0;
    };
    static MvpAward ComputeMvpAward(const CardInstance& card, int total);

    /// Inbox prizes of the cup's levels above `previousCupStatus` up to `cupCompletePrizeLevel`.
    void AddEliteReward(int eliteCupFirstMatchIndex, int cupCompletePrizeLevel, int previousCupStatus);

    const MatchResultsdata& GetMatchResultsData() const { return *m_matchResultsData; }
    int GetPlayerScore() const { return m_playerScore; }
    int GetOpponentScore() const { return m_opponentScore; }
    bool GetPlayerWon() const { return m_playerWon; }
    const std::array<int, 5>& GetPlayerAthleteScores() const { return m_playerAthleteScores; }
    int GetMVPIndex() const { return m_mvpIndex; }
    int GetFameToAward() const { return m_fameToAward; }
    int GetGoldAwarded() const { return m_goldAwarded; }
    int GetNumClutchCardsWon() const { return m_numClutchCardsWon; }
    int GetNumClutchEventsPlayed() const { return m_numClutchEventsPlayed; }
    int GetNumCardsFailedToWin() const { return m_numCardsFailedToWin; }
    MatchComplete GetEliteMatchCompleteStatus() const { return m_eliteMatchCompleteStatus; }
    MatchComplete GetEliteCompletionPrizeLevel() const { return m_eliteCompletionPrizeLevel; }
    MatchComplete GetElitePreviousPrizeLevel() const { return m_elitePreviousPrizeLevel; }
    const std::vector<int>& GetAthleteCardsDrafted() const { return m_athleteCardsDrafted; }
    const std::vector<int>& GetInventoryItemsDrafted() const { return m_inventoryItemsDrafted; }
    bool GetShowCupComplete() const { return m_showCupComplete; }
    bool GetZoneComplete() const { return m_zoneComplete; }
    bool GetShowMatchComplete() const { return m_matchComplete; }
    bool GetEliteShowMatchComplete() const { return m_eliteMatchComplete; }
    bool GetEliteShowCupComplete() const { return m_eliteShowCupComplete; }
    bool GetShowCupCompleteStory() const { return m_showCupCompleteStory; }
    bool ShowEliteBronzePrize() const;
    bool ShowEliteSilverPrize() const;
    bool ShowEliteGoldPrize() const;
    bool GetShowedLostTip() const { return m_showedLostTip; }
    void SetShowedLostLip(bool shown) { m_showedLostTip = shown; }
    /// Clears the cup-complete, elite cup-complete and zone-complete flags.
    void ResetShowCupComplete();
    void ResetShowMatchComplete() { ResetShowCupComplete(); }
    /// Clears the match-complete and elite match-complete flags.
    void ResetMatchComplete();
    void ResetShowCupCompleteStory() { m_showCupCompleteStory = false; }
    /// What a cup's deciding match leaves for the cup-complete popups, as OnMatchCompleted sets it;
    /// for opening the popups without playing the match.
    void SetCupCompleteFlags(bool cupComplete, bool zoneComplete, bool eliteCupComplete, MatchComplete eliteLevel,
                             MatchComplete elitePreviousLevel)
    {
        m_showCupComplete = cupComplete;
        m_zoneComplete = zoneComplete;
        m_eliteShowCupComplete = eliteCupComplete;
        m_eliteCompletionPrizeLevel = eliteLevel;
        m_elitePreviousPrizeLevel = elitePreviousLevel;
    }

    /// Shared with the results screen.
    std::shared_ptr<MatchResultsdata> m_matchResultsData = std::make_shared<MatchResultsdata>();

    int FinalPlayerScore() const override { return m_matchResultsData ? m_matchResultsData->PlayerScore : 0; }
    int FinalOpponentScore() const override { return m_matchResultsData ? m_matchResultsData->OpponentScore : 0; }
    /// The data controller's settings and the team manager's player line-up when not set.
    const GameSettingsData* m_gameSettings = nullptr;
    const std::vector<std::shared_ptr<CardInstance>>* m_playerLineUp = nullptr;
    /// The platform leaderboard of multiplayer wins.
    std::string m_multiplayerWinsLeaderboardId = "DWK_MultiplayerWins";

    // Set up in the scene; the table and the cost rule default to the data controller's and the
    // game's own when not set.
    std::shared_ptr<IntVariable> m_selectedMatchID;
    OpponentManager* m_oponentManager = nullptr;
    const SinglePlayerMatchesDataResource* m_matchesTable = nullptr;
    EnergyCostRule m_energyCostRule;

    int m_currentCupIndex = 0;
    int m_originalEnergyCost = 3;
    int m_currentMatchXpCardValue = 1;
    std::string m_currentMatchClutchCardDraftList;
    bool m_eliteMode = false;
    MatchComplete m_eliteMatchPreviousCompleteStatus = MatchComplete::MatchNotComplete;
    bool m_opponentBlocksCaptainSkills = false;
    int m_currentMatchIndex = -1;
    int m_currentEnergyCost = 0;
    bool m_hasHalvedEnergyForRetry = false;
    int m_currentCupsFirstMatchIndex = -1;
    bool m_matchIsTournament = false;
    bool m_isMatchTournamentFinished = false;
    bool m_isPlayingMatch = false;

    // The line-up picture of the results screen (MatchSetupManager_LineUp.cpp).
    static constexpr int LOW_API_LEVEL = 27;
    static constexpr float LOW_API_TEXTURE_SCALE = 0.75f;
    /// Renders the MVP between two other athletes of the player's line-up, posed for the result,
    /// once into m_teamScreenShot, and removes the three athletes again; for the match result.
    void SetUp3dTeam();
    void SetUp3dTeam(bool playerWon, int mvpIndex);
    /// The picture's athletes and pose, drawn from the random stream as SetUp3dTeam draws them,
    /// after the factory's models are cleared; RenderTeamPicture then draws it, on later frames
    /// where the caller wants the render kept out of a heavy one.
    static constexpr std::size_t TEAM_PICTURE_SLOTS = 3;
    struct TeamPicture
    {
        bool m_playerWon = false;
        std::vector<std::shared_ptr<CardInstance>> m_athletes;  // left, MVP, right; empty where none
        int m_pose = 1;
    };
    TeamPicture PrepareTeamPicture(bool playerWon, int mvpIndex);
    TeamPicture PrepareTeamPicture();
    /// Draws the athletes of slots [firstSlot, endSlot); a range after the first slot draws over
    /// the picture as it is, so the picture may be drawn a slot a frame.
    void RenderTeamPicture(const TeamPicture& picture, std::size_t firstSlot = 0, std::size_t endSlot = TEAM_PICTURE_SLOTS);
    engine::Ref<engine::Camera> m_camWin;
    engine::Ref<engine::Camera> m_camLoose;
    std::shared_ptr<engine::RenderTexture> m_teamScreenShot;
    int m_renderTextureW = 1152;
    int m_renderTextureH = 704;
    float m_camFOV = 30.0f;

protected:
    void Start() override;

private:
    const SinglePlayerMatchesDataResource* Table() const;
    int SelectedMatchId() const;
    /// Cost and XP value against the deck (the team manager's opponent when none); clears the
    /// retry mark. The cost before skills is returned through the out value.
    int ComputeEnergyCost(const DeckData* opponent, int& costBeforeSkillsOut);

    int m_resultClears = 0;
    std::unique_ptr<MapState> m_preMatchState;

    // The results half.
    /// The bonus of the line-up's skills on this stat, over a base for percentage skills.
    int LineUpSkillBonus(SkillAffectedStat stat, int base) const;
    void NormalCampaignPostMatch();
    void EliteCampaignPostMatch();
    void AddCupRewards(const SinglePlayerMatch& row);
    void SendMatchStat(bool multiplayer, bool won) const;
    void GrantMvpExperience();

    int m_playerScore = 0;
    int m_opponentScore = 0;
    bool m_playerWon = false;
    MatchComplete m_eliteMatchCompleteStatus = MatchComplete::MatchNotComplete;
    MatchComplete m_eliteCompletionPrizeLevel = MatchComplete::MatchNotComplete;
    MatchComplete m_elitePreviousPrizeLevel = MatchComplete::MatchNotComplete;
    bool m_zoneComplete = false;
    bool m_eliteShowCupComplete = false;
    bool m_showCupCompleteStory = false;
    bool m_eliteMatchComplete = false;
    int m_fameToAward = 0;
    int m_fpAwarded = 0;
    int m_goldAwarded = 0;
    float m_previousFameProgress = 0.0f;
    int m_numClutchCardsWon = 0;
    int m_numCardsFailedToWin = 0;
    int m_numClutchEventsPlayed = 0;
    bool m_showedLostTip = false;
    std::vector<int> m_athleteCardsDrafted;
    std::vector<int> m_inventoryItemsDrafted;
    int m_mvpIndex = 0;
    std::array<int, 5> m_playerAthleteScores{};
    bool m_showCupComplete = false;
    bool m_matchComplete = false;
    ResultsGrant m_resultsGrant;
};
