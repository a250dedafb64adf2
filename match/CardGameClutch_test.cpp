/*
 * Tests the clutch moment of the card game: its odds, the automatic play with its retry offer, the
 * played version and the rules that decide when one comes up. Most tests load a match, pause the
 * event stream and let flying balls land, so that later score changes come from the clutch alone.
 * They then call the manager's click handlers or debug entry and read back scores, counters, the
 * retry cost and the currency. A lost automatic play is the shared starting point of the retry
 * tests. Listeners sit on static events, so they have to be removed before what they capture is
 * gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/LocaliseText.h"
#include "core/game/DWKConstants.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/CardModelFixture.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/MatchManager.h"
#include "match/UICardGameWindow.h"
#include "match/testing/MatchTestScene.h"
#include "services/DWKServerManager.h"
#include "services/ServiceRegistrations.h"
#include "services/transactions/CurrencyTransactions.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

class CardGameClutchTest : public MatchTestScene
{
protected:
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    GameFlowNode& Flow() { return *m_parts.m_flow; }
    CardInstance& Card(bool player, int slot) { return *CardGame().GetCardInstances(player)[static_cast<std::size_t>(slot)]; }

    /// A match with a card-game window that has the retry's two labels, the stream held.
    void LoadHeldMatch()
    {
        // The callback wires the window and its labels into the scene parts while the match is
        // being loaded, so they are in place for the code that writes the cost.
        LoadMatch({false}, [&](MatchSceneParts& parts) {
            auto* window = engine::ui::CreateUIObject("CardGameWindow")->AddComponent<UICardGameWindow>();
            m_retryCostLabel = engine::ui::CreateUIObject("RetryButtonText")->AddComponent<engine::ui::Text>();
            window->RetryButtonText = m_retryCostLabel;
            window->AutoRetryTime = engine::ui::CreateUIObject("AutoRetryTime")->AddComponent<engine::ui::Text>();
            parts.m_cardGame->m_cardGameWindow = window;
        });
        CardGame().PauseGame(true);
        // Pausing does not stop balls already in the air. Two seconds is longer than their
        // one-second flight, so their points are in before a test records a score.
        RunUntil([&] { return CardGame().GetHoopEffects()->GetNumBallsInFlight() == 0; }, 2.0f);
        m_finishedListener = CardGameManager::ClutchEventHasFinished.Add([this] { ++m_finishes; });
    }
    // The event is static and its listener captures this fixture, so a listener left behind would
    // write to a destroyed object in a later test.
    ~CardGameClutchTest() override { CardGameManager::ClutchEventHasFinished.Remove(m_finishedListener); }

    // Gives all five cards the same stats, so a team's raw power is 5 * (attack + defence).
    void SetTeam(bool player, int attack, int defence)
    {
        for (int slot = 0; slot < 5; ++slot) {
            SetStat(Card(player, slot), CardStat::StatAttack, attack);
            SetStat(Card(player, slot), CardStat::StatDefense, defence);
        }
    }
    // A hundred seconds outlasts the tests that use it; a timer of -1 unlocks a card again.
    void LockTeam(bool player)
    {
        for (int slot = 0; slot < 5; ++slot)
            Card(player, slot).SetLockedTimer(100.0f);
    }
    // Each call gives the card one charge, from the amount of 1 in the skill's first slot.
    static void GiveFreeRetry(CardInstance& card)
    {
        SkillData skill;
        skill.AffectedStat = SkillAffectedStat::FreeClutchRetry;
        skill.Amounts[0] = 1.0f;
        card.AddSkillEffect(skill, 0);
    }
    /// An automatic play lost against odds of 5 %.
    void LoseAutomaticPlay()
    {
        // A single row with odds of 0 applies to any power difference, and the first try adds
        // nothing, so the chance is raised to the floor of 5. The fixed seed then makes the draw a
        // loss on every run.
        m_odds = OddsTable({{0, 0}});
        CardGame().SetTeamOddsTable(m_odds.get());
        engine::Random::InitState(3);
        CardGame().GASimOnClick(true);
        Frames(1);
    }

    engine::ui::Text* m_retryCostLabel = nullptr;
    // Kept as a member because the manager is given a raw pointer and the tests go on using it
    // after LoseAutomaticPlay returns.
    std::unique_ptr<TeamOddsDataResource> m_odds;
    int m_finishes = 0;
    engine::ListenerId m_finishedListener = 0;
};

TEST(CardGameAutoChanceTest, TheChanceAddsTenATryWithinFiveAndNinetyFive)
{
    // The chance is odds + 10 * tries, held within 5 to 95: 50 with one try gives 60, 90 with two
    // tries would give 110 and is cut to 95, and 3 with none is raised to 5.
    const struct
    {
        int m_odds;
        int m_tries;
        int m_chance;
    } cases[] = {{3, 0, 5}, {90, 2, 95}, {50, 1, 60}, {0, 0, 5}, {100, 0, 95}, {40, 3, 70}};
    for (const auto& row : cases)
        EXPECT_EQ(CardGameManager::GetAutoWinChance(row.m_odds, row.m_tries), row.m_chance) << row.m_odds << " " << row.m_tries;
}

// The table is looked up by how far the opponent's power is ahead of the player's, so a larger
// difference means lower odds.
TEST_F(CardGameClutchTest, ThePowerDifferenceRoundsUpToAThousandAndClampsToTheTablesEnds)
{
    LoadHeldMatch();
    // Equal chemistry is a precondition: the differences below are meant to come from card stats
    // and locks alone.
    ASSERT_FLOAT_EQ(m_teams->GetTeamChemistry(true), m_teams->GetTeamChemistry(false));
    const auto table = OddsTable({{1000, 60}, {2000, 30}, {3000, 10}});
    CardGame().SetTeamOddsTable(table.get());
    LockTeam(true);
    // Each opposing card has 125 + 125 = 250, so the team has 1250. Against a fully locked player
    // team the difference rounds up to 2000 and picks the row with 30, not the nearer one at 1000.
    SetTeam(false, 125, 125);
    ASSERT_EQ(CardGameManager::GetTeamPower(CardGame().GetCardInstances(false)), 1250);
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 30);
    // Five cards of 1800 make 9000, beyond the last row, so the lookup stays at 3000 and gives 10.
    SetTeam(false, 900, 900);
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 10);
    for (int slot = 0; slot < 5; ++slot)
        Card(true, slot).SetLockedTimer(-1.0f);
    // Now the player is far ahead and the difference is negative, which lands on the first row and
    // gives 60.
    SetTeam(true, 900, 900);
    LockTeam(false);
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 60);
    // A table without rows has no end to clamp to; the odds are then 0.
    const auto empty = OddsTable({});
    CardGame().SetTeamOddsTable(empty.get());
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 0);
}

// Runs the same test at each game speed, to show that the offer's time does not scale with it.
class CardGameClutchSpeedTest : public CardGameClutchTest, public ::testing::WithParamInterface<int> {};

// Follows an unanswered offer to its end: the loss is held back while the offer stands, then
// applied once, with no charge to the player.
TEST_P(CardGameClutchSpeedTest, ALostAutomaticPlayOffersARetryForTwoRealSecondsThenTheLossStands)
{
    CardGameManager::Speed(GetParam());
    Record().PremiumCurrency = 5;
    LoadHeldMatch();
    const float clutchChance = CardGame().GetClutchChance();
    LoseAutomaticPlay();
    ASSERT_TRUE(CardGame().IsDoingRetry());
    EXPECT_EQ(CardGame().GetNumClutchMomentsPlayed(), 1);
    // One clutch cuts the chance of another to a fiftieth: a chance of 0.25 would drop to 0.005.
    EXPECT_FLOAT_EQ(CardGame().GetClutchChance(), clutchChance * 0.02f);
    EXPECT_EQ(CardGame().GetNumTimesSimulated(), 1);
    EXPECT_EQ(CardGame().GetRetryTimerState(), CardGameManager::RETRY_TIMING);
    EXPECT_EQ(m_retryCostLabel->GetText(), "1");
    // The finished event waits for the offer to lapse; a listener that heard it now would treat
    // the loss as final.
    EXPECT_EQ(m_finishes, 0);
    EXPECT_TRUE(CardGame().IsGamePaused());

    const int opponentScore = CardGame().GetOpponentScore();
    const float taken = RunUntil([&] { return !CardGame().IsDoingRetry(); }, 5.0f);
    // The frame run inside LoseAutomaticPlay already belongs to the offer's time, so it is added
    // back. The slack of one and a half frames covers the timer running out between two frames.
    EXPECT_NEAR(taken + FRAME, CardGameManager::AUTO_RETRY_TIME, 1.5f * FRAME);
    // The count of tries goes back to 0, so the next clutch starts without the bonus of ten a try.
    EXPECT_EQ(CardGame().GetNumTimesSimulated(), 0);
    EXPECT_EQ(m_finishes, 1);
    EXPECT_FALSE(CardGame().IsClutchEventActive());
    // A lost automatic clutch is worth two points to the opponent.
    EXPECT_EQ(CardGame().GetOpponentScore(), opponentScore + 2);
    // An automatic clutch counts in neither result counter.
    EXPECT_EQ(CardGame().GetClutchEventsLost() + CardGame().GetClutchEventsSucceeded(), 0);
    // Letting the offer lapse neither raises the cost nor spends currency.
    EXPECT_EQ(Flow().RetryCost(), 1);
    EXPECT_EQ(Record().PremiumCurrency, 5);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CardGameClutchSpeedTest,
                         ::testing::Values(DWKConstants::CARD_GAME_NORMAL_SPEED, DWKConstants::CARD_GAME_MID_SPEED,
                                           DWKConstants::CARD_GAME_HIGH_SPEED));

// With no premium currency the retry can only go through on a card's charge. Two cards hold one
// each, so a sum of 1 afterwards shows that a single charge went, whichever card paid.
TEST_F(CardGameClutchTest, AFreeRetryShowsNoCostAndUsesOneChargeOfOneCard)
{
    Record().PremiumCurrency = 0;
    LoadHeldMatch();
    GiveFreeRetry(Card(true, 1));
    GiveFreeRetry(Card(true, 3));
    LoseAutomaticPlay();
    ASSERT_TRUE(CardGame().IsDoingRetry());
    EXPECT_EQ(m_retryCostLabel->GetText(), "0");

    CardGame().GACardGameRetryOnClick();
    EXPECT_EQ(Card(true, 1).GetNumFreeClutchRetries() + Card(true, 3).GetNumFreeClutchRetries(), 1);
    // A free retry raises the cost of the next one just as a paid retry does.
    EXPECT_EQ(Flow().RetryCost(), 2);
    // The retry belongs to the same clutch moment: it adds to the tries but not to the clutches
    // played.
    EXPECT_EQ(CardGame().GetNumClutchMomentsPlayed(), 1);
    // A second tap on the same offer does nothing.
    CardGame().GACardGameRetryOnClick();
    EXPECT_EQ(Card(true, 1).GetNumFreeClutchRetries() + Card(true, 3).GetNumFreeClutchRetries(), 1);
    EXPECT_EQ(CardGame().GetNumTimesSimulated(), 2);
}

// A failed currency change counts as declining: the clutch finishes with its loss, the tries
// reset, and neither cost nor balance moves.
TEST_F(CardGameClutchTest, APaidRetryGoesAheadOnlyWhenThePremiumChangeSucceeds)
{
    Record().PremiumCurrency = 5;
    LoadHeldMatch();
    // No premium-currency service: the change reports failure.
    LoseAutomaticPlay();
    ASSERT_TRUE(CardGame().IsDoingRetry());
    CardGame().GACardGameRetryOnClick();
    EXPECT_FALSE(CardGame().IsDoingRetry());
    EXPECT_EQ(m_finishes, 1);
    EXPECT_EQ(Flow().RetryCost(), 1);
    EXPECT_EQ(CardGame().GetNumTimesSimulated(), 0);
    EXPECT_EQ(Record().PremiumCurrency, 5);
}

// The counterpart with a working service: a balance of 5 less a cost of 1 leaves 4, and the next
// retry costs 2.
TEST_F(CardGameClutchTest, APaidRetryTakesTheCostAndRaisesIt)
{
    // Static, so the table stays alive for as long as the server may refer to it.
    static const ServiceRegistration ROWS[] = {{"ModifyPremiumCurrencyTask", &MakeService<ModifyPremiumCurrencyTask>}};
    auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    server->SetServiceRegistrations(ROWS);
    // The service is set up before the match loads and well before the retry asks for it.
    server->Initialise();
    Record().PremiumCurrency = 5;
    LoadHeldMatch();
    LoseAutomaticPlay();
    ASSERT_TRUE(CardGame().IsDoingRetry());
    CardGame().GACardGameRetryOnClick();
    EXPECT_EQ(Record().PremiumCurrency, 4);
    EXPECT_EQ(Flow().RetryCost(), 2);
    // Without presentation the retried play is decided at once.
    EXPECT_EQ(CardGame().GetNumTimesSimulated(), 2);
}

// Forces the outcome in place of a random draw. Unlike a basket, which is pending until its ball
// lands, a clutch win adds to the score and the pending score together.
TEST_F(CardGameClutchTest, AWonAutomaticClutchScoresTwoForThePlayerAndCountsNoClutch)
{
    LoadHeldMatch();
    const int score = CardGame().GetPlayerScore();
    const int pending = CardGame().GetPendingPlayerScore();
    CardGame().DebugSetPowerPlayOutcome(true);
    EXPECT_EQ(CardGame().GetPlayerScore(), score + 2);
    EXPECT_EQ(CardGame().GetPendingPlayerScore(), pending + 2);
    EXPECT_EQ(CardGame().GetClutchEventsSucceeded(), 0);
    EXPECT_FALSE(CardGame().IsDoingRetry());
    EXPECT_FALSE(CardGame().GetChoseSimulate());
    EXPECT_EQ(m_finishes, 1);
    // Winning also starts a streak for the player, and a timer of 0 makes the next event due at
    // once.
    EXPECT_TRUE(CardGame().IsDominationActive());
    EXPECT_TRUE(CardGame().IsPlayerDominating());
    EXPECT_FLOAT_EQ(CardGame().GetNextEventTimer(), 0.0f);
}

// A played clutch leaves the card game for the match scene and comes back through
// ClutchEventFinished. It counts in the result counters, but the manager adds no two points of its
// own, as it does for an automatic win.
TEST_F(CardGameClutchTest, APlayedClutchHandsOverToTheSceneAndCountsItsResult)
{
    LoadHeldMatch();
    // The opportunity is set before the click, because the click hands over to the scene that
    // plays it.
    m_parts.m_matchManager->SetCurrentOpportunity("shot_01", "layout_a", false, 1);
    CardGame().GAClutchPlayOnClick();
    Frames(1);
    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateMatch);
    EXPECT_TRUE(CardGame().IsClutchEventActive());
    const int score = CardGame().GetPlayerScore();
    Flow().ClutchEventFinished(true);
    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateCardGame);
    EXPECT_EQ(CardGame().GetClutchEventsSucceeded(), 1);
    EXPECT_EQ(CardGame().GetPlayerScore(), score);
    EXPECT_EQ(m_finishes, 1);
    EXPECT_FALSE(CardGame().IsClutchEventActive());
}

// Checks the order of precedence: a forced clutch beats the limit of one a quarter, and a forced
// one-on-one beats the random chance.
TEST_F(CardGameClutchTest, TheClutchDecisionFollowsTheForcesThenTheQuarterLimitAndTheChance)
{
    LoadHeldMatch();
    CardGame().ForceNextOneOnOneToBeClutch();
    EXPECT_TRUE(CardGame().ShouldDoClutchEvent());
    // Queueing uses up the forced clutch and the new quarter clears the limit, so the draws below
    // depend on chance again.
    CardGame().QueueClutchEvent();
    CardGame().StartQuarter();
    // The chance of 0.25 comes up within a hundred draws; then the quarter has had its clutch.
    int draws = 0;
    // At 0.25 a draw, a hundred misses in a row have a probability of about 3e-13, so the cap
    // guards against an endless loop rather than bad luck.
    while (!CardGame().ShouldDoClutchEvent() && draws < 100)
        ++draws;
    EXPECT_LT(draws, 100);
    // Fifty more draws at 0.25 would almost certainly bring up another clutch, so a run of
    // refusals shows that the limit is at work.
    for (int draw = 0; draw < 50; ++draw)
        EXPECT_FALSE(CardGame().ShouldDoClutchEvent());
    // The same quarter has had its clutch, yet the force still gets through.
    CardGame().ForceNextOneOnOneToBeClutch();
    EXPECT_TRUE(CardGame().ShouldDoClutchEvent());
    CardGame().QueueClutchEvent();
    CardGame().StartQuarter();
    // The quarter is fresh, so the limit cannot explain the refusals; the forced one-on-one holds
    // for every draw.
    CardGame().ForceNextOneOnOneToBeOneOnOne();
    for (int draw = 0; draw < 50; ++draw)
        EXPECT_FALSE(CardGame().ShouldDoClutchEvent());
}

TEST_F(CardGameClutchTest, AChemistryTotalOfZeroMakesAStreakLastTheMinimum)
{
    LoadHeldMatch();
    // The total is the team's chemistry plus each card's boost. It has to be summed before the
    // drain is added, since the drain is exactly its negative.
    float chemistry = m_teams->GetTeamChemistry(true);
    for (const auto& card : CardGame().GetCardInstances(true))
        chemistry += card->GetTeamChemistryBoost();
    SkillData drain;
    drain.AffectedStat = SkillAffectedStat::TeamChemistry;
    drain.Amounts[0] = -chemistry;
    Card(true, 0).AddSkillEffect(drain, 0);
    CardGame().BeginDomination(true, true, 0.35f);
    EXPECT_FLOAT_EQ(CardGame().GetCurrentDominationLength(), 0.01f);
    EXPECT_FLOAT_EQ(CardGame().GetDominationTimer(), 0.01f);
}

// The match windows have no pointer layout yet, so the taps are the buttons' own presses, which
// like a tap do nothing on a button that is not interactable.
TEST_F(CardGameClutchTest, ADoubleTapOnTheAutomaticButtonDuringTheBannerClipPlaysOneClutch)
{
    // A VIP level that unlocks the automatic power play, past the first campaign matches.
    std::string table = CardModelFixture::VIP_PERKS_TEXT;
    const std::string locked = "auto_power_play_unlocked=\"0\"";
    // Searching from the end changes the last row that has the perk locked. If the text were not
    // found, replace would throw instead of leaving the table unchanged.
    table.replace(table.rfind(locked), locked.size(), "auto_power_play_unlocked=\"1\"");
    m_fixture->m_model.m_tables.AddResource(VIPPerksDataResource::TABLE_NAME, table);
    VIPPerksDataResource perks;
    ASSERT_TRUE(perks.Allocate());
    // The installed services are shared by the whole process, so the earlier set is kept and put
    // back at the end; the perks table here is a local that dies with the test.
    const CardModelServices previous = CardModelServices::Current();
    CardModelServices services = previous;
    services.m_vipPerksDataResource = &perks;
    CardModelServices::Install(services);
    Record().IapPoints = 20;
    Record().SinglePlayerNextMatchIndex = 5;
    LoadMatch({true});
    int offers = 0;
    int outcomes = 0;
    // Both listeners capture local counters by reference and the events are static, hence the
    // removal at the end of the test.
    const auto offered = CardGameManager::ClutchPending.Add([&] { ++offers; });
    const auto finished = CardGameManager::ClutchEventFinishedImmediate.Add([&] { ++outcomes; });
    CardGame().QueueClutchEvent();
    // Waits for the offer itself, since the buttons are pressed only once the clutch has been
    // announced.
    RunUntil([&] { return offers > 0; }, 30.0f);
    ASSERT_EQ(offers, 1);
    engine::ui::Button* automatic = CardGame().m_cardGameWindow->AutoButton.Get();
    engine::ui::Button* play = CardGame().m_cardGameWindow->PlayButton.Get();
    ASSERT_TRUE(automatic->GetSceneObject()->ActiveInHierarchy());
    ASSERT_TRUE(automatic->IsInteractable());
    automatic->Press();
    EXPECT_FALSE(automatic->IsInteractable()) << "the choice is made at the tap";
    Frames(1);
    // One frame into the launch, a second press on either button must be ignored, so that no
    // second clutch starts while the first is pending.
    automatic->Press();
    play->Press();
    // The handlers themselves take one launch at a time too, however they are reached.
    CardGame().GASimOnClick(true);
    CardGame().GAClutchPlayOnClick();
    RunUntil([&] { return outcomes > 0; }, 5.0f);
    // Sixty more frames give a second launch, had one slipped through, time to show up in the
    // counts.
    Frames(60);
    EXPECT_EQ(CardGame().GetNumClutchMomentsPlayed(), 1);
    EXPECT_EQ(outcomes, 1);
    CardGameManager::ClutchPending.Remove(offered);
    CardGameManager::ClutchEventFinishedImmediate.Remove(finished);
    CardModelServices::Install(previous);
}

// A win writes the title label and a loss the feedback label. Automatic and played clutches use
// different keys for each, which makes the four rows.
TEST_F(CardGameClutchTest, TheFinishedClutchNamesItsOutcomeByHowItWasPlayed)
{
    Record().PremiumCurrency = 0;
    LocaliseText* title = nullptr;
    LocaliseText* feedback = nullptr;
    LoadMatch({false}, [&](MatchSceneParts& parts) {
        auto* window = engine::ui::CreateUIObject("CardGameWindow")->AddComponent<UICardGameWindow>();
        title = engine::ui::CreateUIObject("ClutchSuccessTitle")->AddComponent<LocaliseText>();
        feedback = engine::ui::CreateUIObject("FeedbackTitle")->AddComponent<LocaliseText>();
        window->ClutchSuccessTitle = title;
        window->FeedbackTextTitles.emplace_back(feedback);
        parts.m_cardGame->m_cardGameWindow = window;
    });
    const struct
    {
        bool m_automatic;
        bool m_won;
        const char* m_title;
        const char* m_feedback;
    } cases[] = {{true, true, "FAST_FORWARD_POWER_PLAY_WON_TITLE", ""},
                 {false, true, "CLUTCH_SUCCESS_TITLE", ""},
                 {false, false, "", "CLUTCH_FAIL_TITLE"},
                 {true, false, "", "FAST_FORWARD_POWER_PLAY_LOST_TITLE"}};
    for (const auto& row : cases) {
        // Both labels are cleared for each row, so a key left by the row before cannot pass for a
        // new one, and the label that should stay empty is checked too.
        title->SetKey("");
        feedback->SetKey("");
        if (row.m_automatic)
            CardGame().DebugSetPowerPlayOutcome(row.m_won);
        else
            CardGame().ClutchEventFinished(row.m_won, false);
        EXPECT_EQ(title->Key(), row.m_title);
        EXPECT_EQ(feedback->Key(), row.m_feedback);
    }
    // Only the played clutches count.
    EXPECT_EQ(CardGame().GetClutchEventsSucceeded(), 1);
    EXPECT_EQ(CardGame().GetClutchEventsLost(), 1);
}

}  // namespace
