/*
 * Tests the end of a match at three levels. The static rules are checked with plain numbers, then
 * OnMatchEnd runs on a loaded test match with fakes for the systems it reports to, and finally the
 * same ending is killed around its disk writes to show that the rewards are saved as a whole.
 * Tests that need a match call LoadMatch before they use CardGame(), and mostly set the tallies
 * and card points first and then finish through EndAt.
 */
#include "match/CardGameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/DWKUtils.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardInstance.h"
#include "match/MatchSetupManager.h"
#include "match/UICardGameWindow.h"
#include "match/testing/FakeResultsLinks.h"
#include "match/testing/MatchTestScene.h"
#include "powerplay/MatchLinks.h"
#include "rules/challenges/ChallengeTypes.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/ServiceRegistrations.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "platform/device/Parameters.h"
#include "services/RewardService.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/DraftService.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/records/NextInventoryIdSave.h"
#include "storage/testing/KillHarness.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

// The expected numbers are the MatchComplete values as integers: 3 for gold, 2 for silver, 1 for
// bronze and 0 for not complete. Five losses still give bronze, and the defeat at 40 to 50 gives 0
// although nothing was lost.
TEST(MatchEndRulesTest, TheEliteResultCountsLostClutchesAndDuelsOfAWin)
{
    struct Case
    {
        int m_player;
        int m_opponent;
        int m_lost;
        int m_expected;
    };
    for (const Case c : {Case{60, 50, 0, 3}, Case{60, 50, 1, 2}, Case{60, 50, 2, 1}, Case{60, 50, 5, 1}, Case{40, 50, 0, 0}})
        EXPECT_EQ(CardGameManager::GetMatchComplete(c.m_player, c.m_opponent, c.m_lost), c.m_expected) << c.m_lost;
}

// Covers a tie between slots 1 and 2, a match where nobody scored, a maximum in the last slot, and
// the empty list.
TEST(MatchEndRulesTest, TheMVPHasTheMostPointsAndTheLowerSlotWinsATie)
{
    EXPECT_EQ(CardGameManager::GetMVPSlot({4, 12, 12, 0, 6}), 1);
    EXPECT_EQ(CardGameManager::GetMVPSlot({0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(CardGameManager::GetMVPSlot({1, 2, 3, 4, 9}), 4);
    EXPECT_EQ(CardGameManager::GetMVPSlot({}), -1);
}

TEST(MatchEndRulesTest, EachWonClutchIsAnXPCardByChanceElseACardToDraft)
{
    struct Case
    {
        const char* m_list;
        int m_value;
        // One roll for each won clutch; the length of the list is also passed as the number of
        // clutches won.
        std::vector<float> m_rolls;
        std::vector<int> m_xpCards;
        int m_draft;
    };
    // The rows test both sides of the limit: a roll of exactly 0.9 still earns an XP card, while
    // 0.91 leaves the clutch to the draft. The values 3000 and 2 lie outside the allowed range and
    // come back as 1000 and 5.
    const Case cases[] = {
        // A campaign cup: 0.9 per clutch, the value clamped to 1000.
        {"clutch_cup_1", 3000, {0.5f, 0.95f}, {1000}, 1},
        {"clutch_cup_1", 3000, {0.9f, 0.2f}, {1000, 1000}, 0},
        {"clutch_cup_1", 3000, {0.91f, 0.99f}, {}, 2},
        // The guided tutorial and a missing list always give XP cards.
        {"Singleplayer_NUF", 3000, {0.95f, 1.0f}, {1000, 1000}, 0},
        {"", 2, {1.0f}, {5}, 0},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        // The lambda deals out the prepared rolls in order, so the rule must ask only once per
        // clutch; a further call would read past the end of m_rolls.
        const CardGameManager::ClutchRewards rewards = CardGameManager::GetClutchRewards(
            static_cast<int>(c.m_rolls.size()), c.m_value, c.m_list, [&] { return c.m_rolls[next++]; });
        EXPECT_EQ(rewards.m_xpCardValues, c.m_xpCards) << c.m_list;
        EXPECT_EQ(rewards.m_numToDraft, c.m_draft) << c.m_list;
    }
}

// Adds match setup and fakes for the match-ups and the challenges to the test scene, so that the
// optional steps in OnMatchEnd have something to talk to and the tests can read what arrived.
class CardGameMatchEndTest : public MatchTestScene
{
protected:
    CardGameMatchEndTest()
    {
        m_setup = engine::SceneObject::Create("MatchSetup")->AddComponent<MatchSetupManager>();
        engine::SceneObject* links = engine::SceneObject::Create("Links");
        m_matchUps = links->AddComponent<FakeMatchUps>();
        m_challenges = links->AddComponent<FakeResultsChallenges>();
        // Low enough that the match's fame never fills two levels.
        Record().FameLevel = 100;
    }

    // Dereferences the loaded scene's manager, so LoadMatch has to come first.
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    /// Ends the match at this score and steps past the end-of-match sequence.
    void EndAt(int player, int opponent)
    {
        // The points are added to the score already on the board. Scorer -1 credits no card, so
        // the points that a test gave to its cards stay as they were. A side with 0 is skipped.
        if (player > 0)
            CardGame().OnGoalScored(true, player, false, true, -1);
        if (opponent > 0)
            CardGame().OnGoalScored(false, opponent, false, true, -1);
        // Ends the match directly, without playing the quarters.
        CardGame().OnMatchEnd();
    }

    // Plain pointers to components that the scene objects created; the fixture does not delete
    // them.
    MatchSetupManager* m_setup = nullptr;
    FakeMatchUps* m_matchUps = nullptr;
    FakeResultsChallenges* m_challenges = nullptr;
};

TEST_F(CardGameMatchEndTest, AHeadlessMatchThatEndsReportsTheFinalScoreAndStaysWithoutAResultsScreen)
{
    LoadMatch();
    std::vector<std::pair<int, int>> reported;
    // Each raise stores the score at that moment, so the list shows both what was reported and how
    // often.
    CardGame().m_onMatchEnd.Add([&] { reported.emplace_back(CardGame().GetPlayerScore(), CardGame().GetOpponentScore()); });
    // A lead this large settles the winner in advance, whatever the quarters still add. The score
    // is therefore checked below as at least 300, not as an exact number.
    CardGame().OnGoalScored(true, 300, false, true, 0);
    for (int quarter = 1; quarter <= 4; ++quarter)
        RunUntil([&] { return CardGame().Quarter() > quarter; }, 10.0f);
    RunUntil([&] { return !reported.empty(); }, 5.0f);
    // Further frames after the first report give a second one the chance to appear, which the size
    // check would catch.
    Frames(30);

    ASSERT_EQ(reported.size(), 1u);
    EXPECT_GE(reported[0].first, 300);
    EXPECT_EQ(m_setup->GetPlayerScore(), reported[0].first);
    EXPECT_EQ(m_setup->GetOpponentScore(), reported[0].second);
    // OnMatchEnd leaves -1 in the timer, and it must still be there after the extra frames.
    EXPECT_EQ(CardGame().GetNextEventTimer(), -1.0f);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "\"ResultMenu\" is not registered"));
}

// Stands in for the campaign manager; a test switches m_running between two endings of the same
// match.
class FakeAdCampaign : public engine::Behaviour, public IMatchAdCampaign
{
public:
    bool IsCampaignRunning() const override { return m_running; }
    bool m_running = true;
};

TEST_F(CardGameMatchEndTest, ARunningBrandCampaignHearsThePowerPlayTime)
{
    auto recorder = std::make_shared<platform::testing::RecordingAnalyticsProvider>();
    engine::SceneObject::Create("Analytics")->AddComponent<Analytics>()->m_providers = {recorder};
    engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
    auto* campaign = engine::SceneObject::Create("Campaign")->AddComponent<FakeAdCampaign>();
    LoadMatch();
    // Picks out the power play report by its Screen attribute, so other events sent at the match
    // end do not disturb the count.
    const auto powerPlayReports = [&recorder] {
        return std::count_if(recorder->m_sent.begin(), recorder->m_sent.end(), [](const AnalyticEvent& e) {
            return platform::testing::AttributeOf<std::string>(e, "Screen") == "Power Play";
        });
    };
    // The ending with the campaign off comes first and must send nothing. The second call to
    // OnMatchEnd differs only in the switch, so the single report must come from it.
    campaign->m_running = false;
    EndAt(10, 4);
    EXPECT_EQ(powerPlayReports(), 0);
    campaign->m_running = true;
    CardGame().OnMatchEnd();
    EXPECT_EQ(powerPlayReports(), 1);
}

// Both sides get 30, so the draw bonus decides: the player ends on 32, and the results count as a
// win.
TEST_F(CardGameMatchEndTest, LevelScoresAreADrawThatThePlayerWinsByTwo)
{
    LoadMatch();
    EndAt(30, 30);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Draws should be impossible!"));
    EXPECT_EQ(m_setup->GetPlayerScore(), 32);
    EXPECT_EQ(m_setup->GetOpponentScore(), 30);
    EXPECT_TRUE(m_setup->GetPlayerWon());
}

TEST_F(CardGameMatchEndTest, TheForcedWinOvertakesTheOpponentByTwo)
{
    LoadMatch();
    CardGame().SetForcePlayerWin(true);
    EndAt(20, 31);
    // The opponent's 31 plus the lead of 2 replaces the player's 20. With no losses in the
    // tallies, the forced win also earns gold.
    EXPECT_EQ(m_setup->GetPlayerScore(), 33);
    EXPECT_EQ(m_setup->GetEliteMatchCompleteStatus(), MatchComplete::MatchGoldComplete);
}

TEST_F(CardGameMatchEndTest, AWinRecordsTheAthletesPointsTheMVPAndTheFameAndTheEliteResult)
{
    LoadMatch();
    // The points add up to the 34 passed to EndAt, and slots 1 and 2 tie at 12 so that the rule
    // for ties is tested in a full match too.
    const int points[] = {4, 12, 12, 0, 6};
    const CardGameManager::CardList& cards = CardGame().GetCardInstances(true);
    for (int slot = 0; slot < 5; ++slot)
        cards[static_cast<std::size_t>(slot)]->IncrementPointsScoredThisMatch(points[slot]);
    // The arguments are clutches won, clutches lost and duels lost, as the silver result and the
    // other tests show.
    CardGame().SetMatchEndTallies(0, 0, 1);
    const int mvpInstance = cards[1]->GetInstanceID();
    EndAt(34, 20);

    EXPECT_EQ(m_setup->GetPlayerAthleteScores(), (std::array<int, 5>{4, 12, 12, 0, 6}));
    EXPECT_EQ(m_setup->GetMVPIndex(), 1);
    EXPECT_EQ(m_setup->GetMatchResultsData().mvpId, mvpInstance);
    // The MVP is in slot 1, so the captain's challenge must not advance.
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::winMvpAwardWithCaptainInXMatches)), 0);
    EXPECT_EQ(m_setup->GetMatchResultsData().FameToAward, CardGame().GetMaxFameAwardable());
    EXPECT_GT(CardGame().GetMaxFameAwardable(), 0);
    // One lost duel and no lost clutch.
    EXPECT_EQ(m_setup->GetEliteMatchCompleteStatus(), MatchComplete::MatchSilverComplete);
    // The cards' match values start again.
    EXPECT_EQ(cards[1]->GetNumPointsScoredThisMatch(), 0);
}

TEST_F(CardGameMatchEndTest, TheMatchEndGrantsTheResultsScreensRewardsAndTheScreenGrantsNothingMore)
{
    LoadMatch();
    EndAt(34, 20);
    EXPECT_TRUE(m_setup->GetResultsGrant().m_granted);
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::scoreXPoints)), 34);
    // A second grant must change nothing: the challenge stays at 34 points where a repeated one
    // would reach 68.
    m_setup->GrantResultsScreenRewards();
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::scoreXPoints)), 34);
    // Clearing the results also clears the mark that they were granted.
    m_setup->ClearMatchResultData();
    EXPECT_FALSE(m_setup->GetResultsGrant().m_granted);
}

TEST_F(CardGameMatchEndTest, ACaptainMVPCountsForItsChallengeAndTwoLossesGiveBronze)
{
    LoadMatch();
    // Only slot 0 has points, so the captain is the MVP. One lost clutch and one lost duel then
    // add up to the two losses that mean bronze.
    CardGame().GetCardInstances(true)[0]->IncrementPointsScoredThisMatch(5);
    CardGame().SetMatchEndTallies(0, 1, 1);
    EndAt(40, 20);
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::winMvpAwardWithCaptainInXMatches)), 1);
    EXPECT_EQ(m_setup->GetEliteMatchCompleteStatus(), MatchComplete::MatchBronzeComplete);
}

TEST_F(CardGameMatchEndTest, ALossRecordsNoAthletePointsNoMVPAndNoFame)
{
    LoadMatch();
    // Nine points on a card of the losing side prove that the scores and the MVP are left out
    // because of the defeat, not for lack of points.
    CardGame().GetCardInstances(true)[2]->IncrementPointsScoredThisMatch(9);
    EndAt(10, 20);
    EXPECT_EQ(m_setup->GetPlayerAthleteScores(), (std::array<int, 5>{}));
    EXPECT_EQ(m_setup->GetMatchResultsData().mvpId, 0);
    EXPECT_EQ(m_setup->GetMatchResultsData().FameToAward, 0);
    EXPECT_EQ(m_setup->GetEliteMatchCompleteStatus(), MatchComplete::MatchNotComplete);
    EXPECT_FALSE(m_setup->GetPlayerWon());
}

TEST_F(CardGameMatchEndTest, WonClutchesInTheTutorialBecomeXPCardsHandedToMatchSetup)
{
    LoadMatch();
    // This list sets the XP card chance to 1, so the real random rolls cannot change the outcome:
    // two won clutches give two XP cards and nothing to draft.
    m_setup->m_currentMatchClutchCardDraftList = CardGameManager::NUF_CLUTCH_DRAFT_LIST;
    m_setup->m_currentMatchXpCardValue = 3000;
    CardGame().SetMatchEndTallies(2, 0, 0);
    EndAt(30, 20);
    EXPECT_EQ(CardGame().GetNumXpCardsWon(), 2);
    EXPECT_EQ(m_setup->GetNumClutchCardsWon(), 2);
    EXPECT_EQ(m_setup->GetMatchResultsData().InventoryCardsWon,
              (std::vector<int>{DWKUtils::VARIABLE_XP_CARD_INV_ID, DWKUtils::VARIABLE_XP_CARD_INV_ID}));
    EXPECT_TRUE(m_setup->GetMatchResultsData().AthleteCardsWon.empty());
}

// One won clutch on the tutorial list becomes an XP card, so DraftCards is asked for zero cards.
// The test shows that this request still finishes and that its handler delivers the XP card.
TEST_F(CardGameMatchEndTest, TheClutchDraftIsRequestedEvenForNoCardsAndItsEndStillReportsTheXPCards)
{
    // Static, so the rows exist for as long as the server could refer to them.
    static const ServiceRegistration ROWS[] = {{"DraftService", &MakeService<DraftService>}};
    auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    server->SetServiceRegistrations(ROWS);
    server->Initialise();
    int drafts = 0;
    const auto listener = DraftService::PreOnCardDraftFinished.Add([&] { ++drafts; });
    LoadMatch();
    m_setup->m_currentMatchClutchCardDraftList = CardGameManager::NUF_CLUTCH_DRAFT_LIST;
    CardGame().SetMatchEndTallies(1, 0, 0);
    EndAt(30, 20);
    // The listener refers to a local variable and has to be removed before that variable goes out
    // of scope.
    DraftService::PreOnCardDraftFinished.Remove(listener);

    EXPECT_EQ(drafts, 1);
    // The warning would mean that the fallback without a service had run in place of the draft.
    EXPECT_FALSE(m_console.Contains("no draft service"));
    EXPECT_EQ(m_setup->GetMatchResultsData().InventoryCardsWon, (std::vector<int>{DWKUtils::VARIABLE_XP_CARD_INV_ID}));
    // No listener may remain, which shows that the handler from OnMatchEnd removed itself.
    EXPECT_EQ(DraftService::OnCardDraftFinished.Count(), 0u);
}

TEST_F(CardGameMatchEndTest, AMultiplayerMatchUpGetsTheScoreAndTheWindowShowsTheEndBanner)
{
    // Chosen before the match is loaded; OnMatchEnd passes the score to the match-ups only for
    // this cup index.
    m_setup->m_currentCupIndex = MatchSetupManager::MULTIPLAYER;
    std::vector<LocaliseText*> titles;
    std::vector<LocaliseText*> bodies;
    // The callback adds the text components to the window while the scene is being put together,
    // so the end banner has texts to fill.
    LoadMatch({true}, [&](MatchSceneParts& parts) {
        for (int i = 0; i < 2; ++i) {
            titles.push_back(engine::ui::CreateUIObject("Title")->AddComponent<LocaliseText>());
            parts.m_cardGameWindow->FeedbackTextTitles.emplace_back(titles.back());
        }
        for (int i = 0; i < 3; ++i) {
            bodies.push_back(engine::ui::CreateUIObject("Body")->AddComponent<LocaliseText>());
            parts.m_cardGameWindow->FeedbackTextBodys.emplace_back(bodies.back());
        }
    });
    // A defeat is used on purpose: the match-up must receive the score of a lost match as well.
    EndAt(20, 44);
    EXPECT_EQ(m_matchUps->m_results, (std::vector<std::pair<int, int>>{{20, 44}}));
    for (const LocaliseText* title : titles)
        EXPECT_EQ(title->Key(), "MATCH_END_TITLE");
    EXPECT_EQ(bodies[0]->Key(), "MATCH_LOST_BODY");
    EXPECT_EQ(bodies[1]->Key(), "MATCH_LOST_BODY");
    EXPECT_EQ(bodies[2]->Key(), "");
}

TEST_F(CardGameMatchEndTest, TheEndOfMatchSequenceChangesToTheResultsScreenWhenItIsRegistered)
{
    int built = 0;
    // Registering the scene is what makes the change possible; the headless test above finds it
    // unregistered and stays in the match. The counter shows that the screen is built once.
    engine::SceneManager::RegisterScene(CardGameManager::RESULTS_SCREEN, [&](engine::Scene) { ++built; });
    auto* transitions = engine::SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
    LoadMatch();
    EndAt(30, 20);
    // Steps frames until the closing sequence, with its delay, has raised the event that leads to
    // the change of screen.
    RunUntil([&] { return built > 0; }, 2.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(transitions->CurrentScreenName(), CardGameManager::RESULTS_SCREEN);
}

// The match's store in a folder of its own, with the player's records bound into the save tree and
// the services the rewards go through.
class CardGameMatchEndKillTest : public CardGameMatchEndTest
{
protected:
    CardGameMatchEndKillTest()
    {
        // The reward steps of the match end go through these services, so that their changes reach
        // the saved records.
        static const ServiceRegistration ROWS[] = {{"RewardService", &MakeService<RewardService>},
                                                   {"ChangeStatService", &MakeService<ChangeStatService>},
                                                   {"FameLevelUpService", &MakeService<FameLevelUpService>},
                                                   {"SetCardLevelService", &MakeService<SetCardLevelService>},
                                                   {"DraftService", &MakeService<DraftService>}};
        auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
        server->SetServiceRegistrations(ROWS);
        server->Initialise();
        m_saves = engine::SceneObject::Create("Save")->AddComponent<SaveManager>();
    }

    // Members are constructed before the constructor's body runs, so the temporary store is
    // already in place when the body creates the SaveManager.
    storage::testing::ScopedTempStore m_tempStore;
    SaveManager* m_saves = nullptr;
};

TEST_F(CardGameMatchEndKillTest, AWonMatchsRewardsKilledAtAnyWriteAreOnDiskWholeOrNotAtAll)
{
    // Ties each record key to the live object that holds its data, so that a save writes what the
    // match has changed.
    storage::testing::BindSaveTree(*m_saves, {{"DWK:nii", m_fixture->m_inventoryIdSave},
                                              {"DWK:us", SingletonsManager::p_instance()->GetSingleton<UserState>().Get()->GetUserStateSave()},
                                              {"DWK:cc", m_fixture->m_collectionSave},
                                              {"DWK:dm", m_fixture->m_deckSave}});
    m_teams->ReloadTeams(false);
    LoadMatch();
    // Gives slot 1 the most points, so the ending has an MVP to record.
    CardGame().GetCardInstances(true)[1]->IncrementPointsScoredThisMatch(12);
    const int fameBefore = Record().Fame;
    // The game counts its session at start; here the first use would count it inside the operation.
    Parameters::SessionCount();
    // Puts a complete starting state on disk, which the killed runs can then be compared with.
    m_saves->SaveDataTree();

    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [this] {
            EndAt(34, 20);
            // These frames belong to the operation, so writes that come shortly after the match
            // end are covered too.
            Frames(30);
        },
        12, 19, storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:dm"}));
    // Without any write there would be no point to kill at, and the checks below would prove
    // nothing.
    EXPECT_GT(outcome.m_writes, 0);
    // The collection and the user state must both change, since a whole-or-nothing result means
    // little with a single record. The deck record may change but need not.
    EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf({"DWK:cc", "DWK:us"}));
    // A mixed outcome would be a run that left some records old and others new.
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    EXPECT_GT(outcome.m_before, 0);
    // Old and new outcomes together must account for all the runs: the number of writes plus the
    // 12 passed to KillOperation.
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
    // Only the children ran it: this process's player is as before.
    EXPECT_EQ(Record().Fame, fameBefore);
}

}  // namespace
