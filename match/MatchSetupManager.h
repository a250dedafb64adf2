#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/singletons/ComponentSingleton.h"
#include "engine/Ref.h"
#include "storage/playerstate/UserStateTypes.h"

class DeckData;
namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine
class IntVariable;
class OpponentManager;
class SinglePlayerMatchesDataResource;

/// Which match the player is about to play and on what terms, for every mode. Set up by the
/// menus and the confirm-match screen, read by the card game.
class MatchSetupManager : public ComponentSingleton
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

    /// Id of the first campaign match of the cup, 0 when none.
    int GetFirstMatchId(int id) const;
    /// The highest cup id of the map block, -1 when none.
    int HighestCupIdInMapBlock(int mapBlock) const;

    int GetCurrentMatchIndex() const { return m_currentMatchIndex; }
    int GetCurrentCupIndex() const { return m_currentCupIndex; }
    int GetCurrentCupFirstMatchIndex() const { return m_currentCupsFirstMatchIndex; }
    int GetCurrentMatchEnergyCost() const { return m_currentEnergyCost; }
    int GetOriginalEnergyCost() const { return m_originalEnergyCost; }
    bool GetEliteMode() const { return m_eliteMode; }
    MatchComplete GetEliteMatchPreviousCompleteStatus() const { return m_eliteMatchPreviousCompleteStatus; }
    bool GetOpponentBlocksCaptainSkills() const { return m_opponentBlocksCaptainSkills; }
    const std::string& GetMatchClutchCardDraftList() const { return m_currentMatchClutchCardDraftList; }
    int GetCurrentMatchXPCardValue() const { return m_currentMatchXpCardValue; }
    bool HasHalvedEnergyForRetry() const { return m_hasHalvedEnergyForRetry; }
    bool IsMultiplayerOrDailyCup() const { return m_currentCupIndex == MULTIPLAYER || m_currentCupIndex == DAILY_CUP; }

    /// Empties the result record of the match about to be played.
    void ClearMatchResultData() { ++m_resultClears; }
    int ResultClears() const { return m_resultClears; }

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
    /// The match result the picture shows, as the results half records it.
    int m_mvpIndex = 0;
    bool m_playerWon = false;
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
};
