/*
 * Sets the terms of the next match: cup, match index, opponent, energy cost, XP value and draft
 * list. SetCup has to run first, because SetSinglePlayerCupMatchIndex checks the stored cup to
 * decide whether the campaign table applies. That method and RefreshEnergyCost both go through
 * ComputeEnergyCost, which also updates the XP value, the captain-skill flag and the retry mark.
 * The campaign lookups share Table() and cope with a null result. The map snapshot stands beside
 * this flow and reads the selected match, the table and the player's state.
 */
#include "match/MatchSetupManager.h"

#include <cmath>

#include "app/DWKUtils.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/content/DWKDataController.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "model/CampaignMapLinks.h"
#include "model/MapState.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// Turns a match id into a cup by integer division, so ids must run from 0 without gaps: 0 to 3 are
// cup 0, 4 to 7 cup 1.
constexpr int MATCHES_PER_CUP = 4;
// The daily cup is free but rewards as if it cost this much more.
constexpr float DAILY_CUP_REWARD_FACTOR = 1.15f;

int CeilScaled(int value, float factor) { return static_cast<int>(std::ceil(static_cast<float>(value) * factor)); }

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares MapState,
// and the unique_ptr to it needs the complete type.
MatchSetupManager::MatchSetupManager() = default;
MatchSetupManager::~MatchSetupManager() = default;

void MatchSetupManager::Start()
{
    if (m_selectedMatchID)
        m_selectedMatchID->SetValue(0);
}

const SinglePlayerMatchesDataResource* MatchSetupManager::Table() const
{
    // A table set in the scene wins over the data controller's. The fallback is looked up on each
    // call and not stored; the result is null when neither exists.
    if (m_matchesTable)
        return m_matchesTable;
    DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
}

int MatchSetupManager::SelectedMatchId() const { return m_selectedMatchID ? m_selectedMatchID->Value : 0; }

void MatchSetupManager::SetCup(int cupIndex)
{
    if (cupIndex != 0) {
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->PlaySoundEvent(AudioConstants::SFX_MENU_MODE_SELECT_CONFIRM);
    }
    // For a campaign cup this value is temporary: the end of the method replaces it with the cup
    // of the selected match.
    m_currentCupIndex = cupIndex;
    m_opponentBlocksCaptainSkills = false;

    // These two modes have no campaign match, so both indices become -1. The costs are flat
    // starting values, 0 or 10, until RefreshEnergyCost computes them from the opponent.
    if (cupIndex == DAILY_CUP || cupIndex == MULTIPLAYER) {
        m_currentMatchClutchCardDraftList = MULTIPLAYER_DRAFT_LIST;
        m_currentMatchIndex = -1;
        m_currentCupsFirstMatchIndex = -1;
        m_hasHalvedEnergyForRetry = false;
        const int cost = cupIndex == DAILY_CUP ? 0 : MULTIPLAYER_ENERGY_COST;
        m_currentEnergyCost = cost;
        m_originalEnergyCost = cost;
        m_currentMatchXpCardValue = cost;
        return;
    }

    // The cup comes from the selected match and not from the argument: with match 9 selected, 9 /
    // 4 gives cup 2. Match index, costs and draft list stay as they were until
    // SetSinglePlayerCupMatchIndex.
    m_currentCupIndex = SelectedMatchId() / MATCHES_PER_CUP;
    m_currentCupsFirstMatchIndex = GetFirstMatchId(m_currentCupIndex);
}

void MatchSetupManager::SetSinglePlayerCupMatchIndex(int cupMatchIndex)
{
    m_currentMatchIndex = cupMatchIndex;
    // Copies the map's mode, so a later switch on the map does not change this match until the
    // method runs again.
    m_eliteMode = CampaignMapMode::EliteModeStatic;
    UserState* user = FindSingleton<UserState>();
    // Elite indices are shifted by 125, so index 130 asks for elite match 5. In normal mode the
    // status of an earlier elite match stays in the field.
    if (m_eliteMode && user)
        m_eliteMatchPreviousCompleteStatus = user->GetEliteMatchCompleteStatus(cupMatchIndex - ELITE_MATCH_ID_OFFSET);

    // The shared pointer keeps the deck alive until the cost has been computed, even after
    // SetOpponent below.
    TeamManager* teams = FindSingleton<TeamManager>();
    std::shared_ptr<DeckData> opponent = teams ? teams->GetOpponentsDeckShared() : nullptr;
    if (IsMultiplayerOrDailyCup()) {
        m_currentMatchClutchCardDraftList = MULTIPLAYER_DRAFT_LIST;
    } else {
        // Normal and elite matches share one table row, which holds an opponent id for each mode.
        const int row = m_eliteMode ? cupMatchIndex - ELITE_MATCH_ID_OFFSET : cupMatchIndex;
        const SinglePlayerMatchesDataResource* table = Table();
        const SinglePlayerMatch* match = table ? table->GetSinglePlayerMatchData(row) : nullptr;
        if (match) {
            if (m_oponentManager)
                opponent = m_oponentManager->GetOpponentByIndex(m_eliteMode ? match->EliteOpponentId : match->OpponentId);
            if (teams)
                teams->SetOpponent(opponent);
            m_currentMatchClutchCardDraftList = match->ClutchRewardsDraftList;
        } else {
            // The team manager's opponent and the old draft list stay in place, and the cost below
            // is computed against that opponent.
            engine::Console::Error("MatchSetupManager: no campaign match at row " + std::to_string(row));
        }
    }

    int costBeforeSkills = 0;
    const int cost = ComputeEnergyCost(opponent.get(), costBeforeSkills);
    m_currentEnergyCost = cost;
    m_originalEnergyCost = cost;
}

int MatchSetupManager::ComputeEnergyCost(const DeckData* opponent, int& costBeforeSkillsOut)
{
    // RefreshEnergyCost passes null to mean the team manager's current opponent. If there is none
    // either, the cost is worked out for difficulty 1 with captain skills not blocked.
    if (!opponent) {
        if (TeamManager* teams = FindSingleton<TeamManager>())
            opponent = teams->GetOpponentsDeck();
    }
    int metaDifficulty = 1;
    m_opponentBlocksCaptainSkills = false;
    if (opponent) {
        DWKUtils::CardList cards;
        opponent->GetAllCardInstancesInTeam(cards);
        m_opponentBlocksCaptainSkills = DWKUtils::DoesTeamBlockCaptainSkills(cards);
        metaDifficulty = opponent->GetTeamMetaDifficulty();
    }
    std::int32_t beforeSkills = 0;
    const int cost = m_energyCostRule ? m_energyCostRule(metaDifficulty, m_opponentBlocksCaptainSkills, beforeSkills)
                                      : DWKUtils::GetEnergyCostForTeam(metaDifficulty, m_opponentBlocksCaptainSkills, beforeSkills);
    costBeforeSkillsOut = beforeSkills;
    m_currentMatchXpCardValue = beforeSkills;
    // A freshly computed cost has not been halved, so SetEnergyToRetry may act on it once more.
    m_hasHalvedEnergyForRetry = false;
    return cost;
}

void MatchSetupManager::RefreshEnergyCost()
{
    int costBeforeSkills = 0;
    const int cost = ComputeEnergyCost(nullptr, costBeforeSkills);
    // With a computed cost of 10 the player pays 0, while the original cost becomes 11.5 rounded
    // up, 12. The scaled XP value must be written after ComputeEnergyCost, which has just stored
    // the unscaled one.
    if (m_currentCupIndex == DAILY_CUP) {
        m_currentEnergyCost = 0;
        m_originalEnergyCost = CeilScaled(cost, DAILY_CUP_REWARD_FACTOR);
        m_currentMatchXpCardValue = CeilScaled(costBeforeSkills, DAILY_CUP_REWARD_FACTOR);
        return;
    }
    m_currentEnergyCost = cost;
    m_originalEnergyCost = cost;
}

void MatchSetupManager::SetEnergyToRetry()
{
    if (m_hasHalvedEnergyForRetry)
        return;
    // A cost of 7 becomes 4 and 0 stays 0. The original cost is left alone.
    m_currentEnergyCost = (m_currentEnergyCost + 1) / 2;
    m_hasHalvedEnergyForRetry = true;
}

void MatchSetupManager::UpdateTournamentFlags(const std::string& leaderboardName)
{
    if (m_currentCupIndex == MULTIPLAYER && leaderboardName != MATCHUPS_LEADERBOARD) {
        m_matchIsTournament = true;
        m_isMatchTournamentFinished = false;
    } else {
        // The finished flag keeps its value here; only the tournament branch resets it.
        m_matchIsTournament = false;
    }
}

void MatchSetupManager::CreatePreviousMapState(bool eliteMode)
{
    if (!m_preMatchState)
        m_preMatchState = std::make_unique<MapState>();
    // Without the campaign table or a player an older snapshot must not stand in for this one.
    m_preMatchState->Clear();
    const SinglePlayerMatchesDataResource* table = Table();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // If either is absent the snapshot stays empty, but it still gets its scroll index below.
    if (table && user) {
        if (eliteMode) {
            const VIPPerksDataResource* vip = CardModelServices::Current().m_vipPerksDataResource;
            const VIPPerksData* perks = vip ? vip->GetVIPPerksData(vip->GetVIPLevelForPoints(user->GetNumVIPPoints())) : nullptr;
            m_preMatchState->CreateCurrentEliteState(*table, *user, perks);
        } else {
            m_preMatchState->CreateCurrentNormalState(-1, *table, *user, FindSingleton<ICampaignMapScreen>());
        }
    }
    m_preMatchState->SetScrollIndex(SelectedMatchId());
}

int MatchSetupManager::GetFirstMatchId(int id) const
{
    const SinglePlayerMatchesDataResource* table = Table();
    const int count = table ? table->NumSinglePlayerMatches() : 0;
    for (int i = 0; i < count; ++i) {
        const SinglePlayerMatch* match = table->GetSinglePlayerMatchData(i);
        // Returns the row's Id field, not its position; the first row in table order wins, and
        // null rows are skipped.
        if (match && match->CupId == id)
            return match->Id;
    }
    return 0;
}

int MatchSetupManager::HighestCupIdInMapBlock(int mapBlock) const
{
    const SinglePlayerMatchesDataResource* table = Table();
    const int count = table ? table->NumSinglePlayerMatches() : 0;
    // Starting at -1 lets cup 0 count. The whole table is scanned, so the rows need no particular
    // order.
    int highest = -1;
    for (int i = 0; i < count; ++i) {
        const SinglePlayerMatch* match = table->GetSinglePlayerMatchData(i);
        if (match && match->MapBlock == mapBlock && match->CupId > highest)
            highest = match->CupId;
    }
    return highest;
}
