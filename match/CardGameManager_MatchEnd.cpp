/*
 * Ends a card match: settles the final score, passes the results to match setup, pays the rewards
 * and starts the closing sequence that raises m_onMatchEnd. The rules for the elite result, the
 * MVP and the clutch rewards are static functions of their arguments, so they work without a
 * running match. OnMatchEnd depends on its order: the score is corrected before anything reads it,
 * the cards' points are read before they are reset, and the sequence starts after the rewards. The
 * clutch draft reports back through DraftService::OnCardDraftFinished, which may outlive the
 * manager.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/DWKUtils.h"
#include "app/audio/AudioConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "powerplay/MatchLinks.h"
#include "match/MatchManager.h"
#include "match/MatchSequence.h"
#include "match/MatchSetupManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/DraftService.h"
#include "storage/SaveManager.h"

namespace {

// Added to the player's score on a draw, so 30 to 30 ends as 32 to 30.
constexpr int DRAW_BONUS = 2;
// A forced win lifts the player this far above the opponent: 20 to 31 becomes 33 to 31.
constexpr int FORCED_WIN_LEAD = 2;

/// Hands the drafted athletes and one XP-card item per XP card won to match setup.
void HandOverDraftedCards(int numXpCardsWon, const std::vector<int>& athleteCardIds)
{
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (!setup)
        return;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into an
    // enormous vector size.
    const std::vector<int> xpCards(static_cast<std::size_t>(std::max(numXpCardsWon, 0)), DWKUtils::VARIABLE_XP_CARD_INV_ID);
    setup->AddMatchCardsDrafted(athleteCardIds, xpCards);
}

}  // namespace

int CardGameManager::GetMatchComplete(int playerScore, int opponentScore, int numLost)
{
    // The score decides first, so a defeat without any lost clutch is still not complete. A win at
    // 60 to 50 is gold with no losses, silver with one and bronze from two on. Level scores pass
    // as a win.
    if (playerScore < opponentScore)
        return static_cast<int>(MatchComplete::MatchNotComplete);
    if (numLost <= 0)
        return static_cast<int>(MatchComplete::MatchGoldComplete);
    return static_cast<int>(numLost == 1 ? MatchComplete::MatchSilverComplete : MatchComplete::MatchBronzeComplete);
}

int CardGameManager::GetMatchComplete() const
{
    return GetMatchComplete(m_playerScore, m_opponentScore, m_clutchEventsLost + m_rivalClashesLost);
}

// max_element returns the first of equal maxima, so the lower slot wins a tie: {4, 12, 12, 0, 6}
// gives 1. An empty list gives -1, which callers must check before indexing.
int CardGameManager::GetMVPSlot(const std::vector<int>& points)
{
    if (points.empty())
        return -1;
    return static_cast<int>(std::max_element(points.begin(), points.end()) - points.begin());
}

// Splits the won clutches into XP cards and cards to draft. The roll is passed in, so a caller can
// replace the random source with fixed numbers.
CardGameManager::ClutchRewards CardGameManager::GetClutchRewards(int clutchesWon, int xpCardValue, const std::string& draftList,
                                                                 const std::function<float()>& roll)
{
    ClutchRewards rewards;
    const int value = std::clamp(xpCardValue, MatchSetupManager::MIN_MATCH_XP_VALUE, MatchSetupManager::MAX_MATCH_XP_VALUE);
    const float chance = draftList.empty() || draftList == NUF_CLUTCH_DRAFT_LIST ? 1.0f : CLUTCH_XP_CARD_CHANCE;
    // Each won clutch takes one roll, and a roll equal to the chance still counts. At a chance of
    // 0.9, rolls of 0.5 and 0.95 give one XP card and leave one card to draft.
    for (int i = 0; i < clutchesWon; ++i)
        if (roll() <= chance)
            rewards.m_xpCardValues.push_back(value);
    rewards.m_numToDraft = std::max(clutchesWon - static_cast<int>(rewards.m_xpCardValues.size()), 0);
    return rewards;
}

void CardGameManager::OnMatchEnd()
{
    // Lives until the function returns, so the saving done by the reward steps below falls inside
    // one scope.
    SaveManager::SaveScope saveScope;
    if (GameFlowNode* flow = FlowNode())
        flow->SetPlaySpeed(1.0f);
    engine::Time::SetTimeScale(1.0f);

    if (m_playerScore == m_opponentScore) {
        engine::Console::Warning("Draws should be impossible!");
        m_playerScore += DRAW_BONUS;
    }
    // Runs after the draw rule, so it applies only to a player who is really behind.
    if (m_forcePlayerWin && m_playerScore < m_opponentScore)
        m_playerScore = m_opponentScore + FORCED_WIN_LEAD;
    m_nextEventTimer = -1.0f;
    m_matchComplete = true;
    // Must follow both corrections, because the window, the points, the fame and the closing clip
    // all depend on it.
    const bool playerWon = m_playerScore > m_opponentScore;

    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (setup) {
        setup->SetNumClutchCardsDrafted(m_clutchEventsSucceeded);
        setup->SetMatchFinalScore(m_playerScore, m_opponentScore);
        setup->SetNumClutchEventsPlayed(m_numClutchMomentsPlayed);
        setup->SetEliteMatchComplete(static_cast<MatchComplete>(GetMatchComplete()));
    }

    View().ShowMatchEnd(playerWon);

    // Without a scene controller or a campaign manager only this report is skipped.
    const IMatchAdCampaign* campaign = FindSingleton<IMatchAdCampaign>();
    if (FlowNode() && campaign && campaign->IsCampaignRunning())
        if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogPowerPlayerTime(m_matchManager ? m_matchManager.Get()->PowerPlayTime() : 0.0f);

    if (playerWon) {
        std::vector<int> points;
        // A missing card still adds a 0, which keeps the index in points equal to the slot.
        for (const auto& card : m_playerCardInstances)
            points.push_back(card ? card->GetNumPointsScoredThisMatch() : 0);
        if (setup)
            for (std::size_t slot = 0; slot < points.size(); ++slot)
                setup->SetPlayerAthleteScore(static_cast<int>(slot), points[slot]);
        const int mvp = GetMVPSlot(points);
        if (mvp >= 0 && setup)
            setup->SetMVP(mvp, m_playerCardInstances[static_cast<std::size_t>(mvp)]->GetInstanceID());
        // Slot 0 also counts when it merely ties for the most points, since GetMVPSlot prefers the
        // lower slot.
        if (mvp == 0)
            if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
                challenges->LogEvent(static_cast<int>(ChallengeType::winMvpAwardWithCaptainInXMatches), 1, 1, false);
    }

    // Only built here; it starts near the end of the function, once the rewards have been handled.
    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create(END_GAME_SEQUENCE_NAME);
    if (sequence) {
        sequence->AddDelayEvent(END_GAME_SEQUENCE_DELAY);
        MatchSequence::AddSound(*sequence, AudioConstants::SFX_MENU_RESULTS_MATCH_END_THUNDER);
        MatchSequence::AddAnimation(*sequence, View().Animations(CardGameView::Clips::Window),
                                    playerWon ? "card_game_window_win" : "card_game_window_lose",
                                    UIAnimSequence::ADVANCE_IMMEDIATELY);
    }

    if (setup) {
        setup->SetNumCardsFailedToWin(0);
        if (playerWon)
            setup->IncrementFameToAward(m_maxFameAwardable);
    }

    // Only clutches won in a 3D play earn cards; automatic wins do not count.
    if (m_clutchEventsSucceeded >= 1) {
        const std::string draftList = setup ? setup->GetMatchClutchCardDraftList() : std::string();
        const ClutchRewards rewards =
            GetClutchRewards(m_clutchEventsSucceeded, setup ? setup->GetCurrentMatchXPCardValue() : 0, draftList,
                             [] { return engine::Random::Range(0.0f, 1.0f); });
        DWKUtils::AddVariableXPCards(rewards.m_xpCardValues);
        m_numXpCardsWon = static_cast<int>(rewards.m_xpCardValues.size());
        // The draft may finish after the scene has gone; the hand-over does not need the manager.
        const engine::Ref<CardGameManager> self(this);
        // Copied for the case where the manager has gone when the draft ends; otherwise
        // OnCardDraftFinished reads the member.
        const int numXpCards = m_numXpCardsWon;
        // The handler has to remove itself, but its id exists only after Add returns. The shared
        // value is filled in then, before the draft is requested, so even a draft that finishes at
        // once finds the right id.
        const auto listener = std::make_shared<engine::ListenerId>(0);
        const auto finished = [self, numXpCards, listener](const std::vector<int>& athletes, const std::vector<int>& inventory) {
            DraftService::OnCardDraftFinished.Remove(*listener);
            if (CardGameManager* manager = self.Get())
                manager->OnCardDraftFinished(athletes, inventory);
            else
                HandOverDraftedCards(numXpCards, athletes);
        };
        *listener = DraftService::OnCardDraftFinished.Add(finished);
        if (DraftService* draft = FindGameService<DraftService>()) {
            // Requested even when there is nothing to draft, because the XP cards reach match
            // setup only through the finished handler.
            draft->DraftCards(rewards.m_numToDraft, 0, 0, 0, draftList);
        } else {
            engine::Console::Warning("CardGameManager: no draft service; the clutch rewards are not drafted");
            // Calling the handler directly still hands over the XP cards and removes the listener.
            finished({}, {});
        }
    }

    if (setup) {
        setup->AwardResultsCurrency();
        setup->ProcessResultsScreenFame();
        setup->ProcessResultsScreenRewardCards();
        if (setup->GetCurrentCupIndex() == MatchSetupManager::MULTIPLAYER)
            if (IMatchMatchUps* matchUps = FindSingleton<IMatchMatchUps>())
                matchUps->OnMatchComplete(m_playerScore, m_opponentScore);
        // The results screen's rewards join this save, so a kill leaves the whole reward or none.
        setup->GrantResultsScreenRewards();
    }

    // The points were copied for the scores and the MVP above; resetting any earlier would leave
    // only zeros to read.
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        for (const auto& card : teams->GetAllCardInstancesInTeam(true))
            if (card)
                card->ResetMatchValues();

    const engine::Ref<CardGameManager> self(this);
    const auto handOver = [self] {
        if (CardGameManager* manager = self.Get())
            manager->m_onMatchEnd.Raise();
    };
    // Without a sequence the event is raised immediately, so listeners hear of the end either way,
    // and in both cases after the rewards.
    if (sequence) {
        sequence->AddCallbackEvent(handOver);
        sequence->StartSequence();
    } else {
        handOver();
    }

    if (GameFlowNode* flow = FlowNode())
        View().CleanUpAnimations(*flow);
}

// The drafted inventory ids are not used: the XP cards are rebuilt from the count that OnMatchEnd
// stored.
void CardGameManager::OnCardDraftFinished(const std::vector<int>& athleteCardIds, const std::vector<int>& /*inventoryIdsDrafted*/)
{
    HandOverDraftedCards(m_numXpCardsWon, athleteCardIds);
}
