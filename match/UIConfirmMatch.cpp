#include "match/UIConfirmMatch.h"

#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/MatchSetupManager.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"

UIConfirmMatch::PlayDecision UIConfirmMatch::DecidePlay(const PlayChecks& checks)
{
    PlayDecision decision;
    // The card game assumes five opponent cards: without them (an expired event clears the
    // opponent) the match is refused before the tutorial's free match is used up.
    if (checks.m_opponentCards < LINE_UP_SIZE) {
        engine::Console::Error("UIConfirmMatch: the opponent has " + std::to_string(checks.m_opponentCards) +
                               " cards, the match is not entered");
        decision.m_outcome = PlayOutcome::NoOpponentLineUp;
        return decision;
    }

    bool hasEnergy = checks.m_energy - checks.m_cost >= 0;
    bool costs = true;
    if (UseNUFOverrides) {
        hasEnergy = NUFHasEnoughEnergyOverride;
        costs = NUFCostsOverride;
        UseNUFOverrides = false;
        NUFCostsOverride = false;
        NUFHasEnoughEnergyOverride = true;
    }
    decision.m_isTeamValueValid = checks.m_teamValue <= checks.m_maxTeamValue;
    decision.m_isDeckSizeValid = checks.m_deckSize <= checks.m_maxDeckSize;

    if (decision.m_isTeamValueValid && decision.m_isDeckSizeValid && hasEnergy) {
        decision.m_outcome = PlayOutcome::EnterMatch;
        decision.m_energyToTake = costs ? checks.m_cost : 0;
        return decision;
    }
    if (!decision.m_isTeamValueValid || !decision.m_isDeckSizeValid) {
        decision.m_outcome = PlayOutcome::SalaryCapPopup;
        if (!decision.m_isTeamValueValid && !decision.m_isDeckSizeValid)
            decision.m_salaryCapMessage = std::string(TEAM_LIMIT_MESSAGE) + "\n\n" + TOO_MANY_CARDS_MESSAGE;
        else
            decision.m_salaryCapMessage = decision.m_isTeamValueValid ? TOO_MANY_CARDS_MESSAGE : TEAM_LIMIT_MESSAGE;
        return decision;
    }
    decision.m_outcome = checks.m_cost > checks.m_maxEnergy ? PlayOutcome::Nothing : PlayOutcome::EnergyUpsellPopup;
    return decision;
}

UIConfirmMatch::PlayDecision UIConfirmMatch::GAEnterGame(const std::string& levelName)
{
    UserState* user = FindSingleton<UserState>();
    TeamManager* teams = FindSingleton<TeamManager>();
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();

    if (user && teams && setup && setup->m_currentCupIndex == MatchSetupManager::MULTIPLAYER &&
        user->GetLeaderboardName() != MatchSetupManager::MATCHUPS_LEADERBOARD) {
        DWKServerManager* server = FindSingleton<DWKServerManager>();
        const std::int64_t now = server ? server->GetServerTime() : 0;
        if (user->GetPVPEventExpiryTime() - now <= 0)
            teams->SetOpponent(nullptr);
    }

    PlayChecks checks;
    checks.m_cost = setup ? setup->m_currentEnergyCost : 0;
    if (user) {
        checks.m_energy = user->GetEnergy();
        checks.m_maxEnergy = user->GetMaxEnergy();
        checks.m_maxTeamValue = user->GetMaxTeamValue();
        checks.m_maxDeckSize = user->GetMaxDeckSize();
    }
    checks.m_deckSize = GameDataUtils::GetDeckSize();
    checks.m_opponentCards = 0;
    if (teams) {
        checks.m_teamValue = teams->GetTeamTotalValue(true);
        // The deck, not the loaded line-up: clearing the opponent leaves the last line-up loaded.
        if (const DeckData* opponent = teams->GetOpponentsDeck()) {
            TeamManager::CardList cards;
            opponent->GetAllCardInstancesInTeam(cards);
            checks.m_opponentCards = static_cast<int>(cards.size());
        }
    }

    const PlayDecision decision = DecidePlay(checks);
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    switch (decision.m_outcome) {
    case PlayOutcome::EnterMatch:
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
            hud->ShowTopHUD(false);
            hud->ShowNavigationHUD(false);
            hud->ShowEnergyBar(false);
        }
        CardGameManager::EnergyCostToRemove = decision.m_energyToTake;
        GAActualGameEnter(levelName);
        break;
    case PlayOutcome::SalaryCapPopup:
        LastSalaryCapLaunch() = decision;
        if (transitions)
            transitions->ShowPopup("Salary Cap Reached Popup");
        break;
    case PlayOutcome::EnergyUpsellPopup:
        if (transitions)
            transitions->ShowPopup("EnergyUpsellPopup");
        break;
    case PlayOutcome::Nothing:
    case PlayOutcome::NoOpponentLineUp:
        break;
    }
    return decision;
}

void UIConfirmMatch::GAActualGameEnter(const std::string& /*levelName*/)
{
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (setup) {
        UserState* user = FindSingleton<UserState>();
        setup->UpdateTournamentFlags(user ? user->GetLeaderboardName() : std::string());
    }
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen("MatchPrototype", false, false);
    if (setup)
        setup->EnterMatch();
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(false);
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->OnGameStart();
}

UIConfirmMatch::PlayDecision& UIConfirmMatch::LastSalaryCapLaunch()
{
    static PlayDecision s_launch;
    return s_launch;
}

void UIConfirmMatch::ShowRings(int rings, engine::SceneObject* node, const std::array<engine::SceneObject*, 5>& levels)
{
    const int level = ProgressionCurves::GetRingLevel(rings);
    if (node)
        node->SetActive(level >= 0);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (levels[static_cast<std::size_t>(i)])
            levels[static_cast<std::size_t>(i)]->SetActive(i == level);
    }
}

void UIConfirmMatch::SetPlayerRings()
{
    UserState* user = FindSingleton<UserState>();
    ShowRings(user ? user->GetChampionshipRings() : 0, m_playerRingsNode,
              {m_playerNormalRing, m_playerBronzeRing, m_playerSilverRing, m_playerGoldRing, m_playerPlatinumRing});
}

void UIConfirmMatch::SetOpponentRings(const DeckData& deck)
{
    ShowRings(deck.GetChampionRings(), m_opponentRingsNode,
              {m_opponentNormalRing, m_opponentBronzeRing, m_opponentSilverRing, m_opponentGoldRing, m_opponentPlatinumRing});
}

bool UIConfirmMatch::GAHasEnoughEnergyToPlayMatch()
{
    UserState* user = FindSingleton<UserState>();
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    return (user ? user->GetEnergy() : 0) - (setup ? setup->m_currentEnergyCost : 0) >= 0;
}

void UIConfirmMatch::UpdateEnergyButton()
{
    const bool enough = GAHasEnoughEnergyToPlayMatch();
    for (auto [button, shown] : {std::pair{m_btnConfirmGold, enough}, std::pair{m_btnGetEnergyGray, enough},
                                 std::pair{m_btnConfirmGray, !enough}, std::pair{m_btnGetEnergyGold, !enough}}) {
        if (button)
            button->SetActive(shown);
    }
}
