/*
 * Plays one-on-one duels inside a match scene and checks their winner, score, timing, skill
 * updates, statistics and card widgets. PlayDuel drives most tests: it queues a duel, taps a card
 * once the player may choose, waits for the duel to end and returns the change in scores along
 * with the frames spent in each state. Tests that need to look inside a duel queue it themselves
 * and step it with RunUntil. Stats, locks and skill effects are set up after LoadMatch, since they
 * act on the card instances of the loaded match.
 */
#include "match/CardGameOneOnOneEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/cards/UICard.h"
#include "core/game/DWKConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/Random.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/UICardGameWindow.h"
#include "services/DWKServerManager.h"
#include "services/ServiceRegistrations.h"
#include "services/transactions/CardTransactions.h"
#include "gamedata/teams/TeamManager.h"
#include "match/testing/MatchTestScene.h"

namespace {

using State = CardGameOneOnOneEvent::OneOnOneState;

class CardGameDuelTest : public MatchTestScene
{
protected:
    // The flag is static, so a test that fails before a duel consumes it would otherwise leave it
    // set and hold a duel of the next test.
    ~CardGameDuelTest() override { CardGameOneOnOneEvent::StopAfterScoringForNUF = false; }
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    CardGameOneOnOneEvent& Duel() { return *CardGame().GetOneOnOneEvent(); }
    // Slots count from 0 and the index is unchecked: a negative slot would turn into a huge
    // unsigned index.
    CardInstance& Card(bool player, int slot) { return *CardGame().GetCardInstances(player)[static_cast<std::size_t>(slot)]; }

    /// Holds the event stream and lets the balls already flying land.
    void Hold()
    {
        // Pausing comes first, so that the wait below only has to drain the balls already in the
        // air and no new event adds to them.
        CardGame().PauseGame(true);
        RunUntil([&] { return CardGame().GetHoopEffects()->GetNumBallsInFlight() == 0; }, 2.0f);
    }
    // Gives the five cards of one team the same two stats, so the outcome of a duel does not
    // depend on which slot either side picks.
    void SetAll(bool player, int attack, int defence)
    {
        for (int slot = 0; slot < 5; ++slot) {
            SetStat(Card(player, slot), CardStat::StatAttack, attack);
            SetStat(Card(player, slot), CardStat::StatDefense, defence);
        }
    }

    // What one duel changed. Points and pending points are differences against the values before
    // the duel, not totals, so duels can be checked one after another in the same match.
    struct Played
    {
        // Mutable so that a const Played can still be read with operator[], which inserts a zero
        // for a state that never occurred. Presence checks with count() therefore have to come
        // before such reads.
        mutable std::map<State, int> m_frames;
        bool m_playerAttacked = false;
        bool m_playerWon = false;
        int m_playerPoints = 0;
        int m_opponentPoints = 0;
        int m_playerPending = 0;
        int m_opponentPending = 0;
    };

    /// Queues a duel, taps `slot` as soon as the player may choose, and runs it until the
    /// winner's streak hands back to the card game; frames spent in each state are counted.
    Played PlayDuel(int slot, bool forcePlayerAttack = false)
    {
        Hold();
        Played played;
        // The snapshots are taken after Hold, when the balls in flight have landed; a ball landing
        // later would be credited to the duel.
        const int playerBefore = CardGame().GetPlayerScore();
        const int opponentBefore = CardGame().GetOpponentScore();
        const int playerPendingBefore = CardGame().GetPendingPlayerScore();
        const int opponentPendingBefore = CardGame().GetPendingOpponentScore();
        // Forcing makes the player the attacker in the next duel. Without it either side may
        // attack, and the caller has to read m_playerAttacked.
        if (forcePlayerAttack)
            CardGame().ForceNextOneOnOneToBeOneOnOne();
        CardGame().QueueOneOnOneEvent();
        bool tapped = false;
        RunUntil(
            [&] {
                // Counts one frame per call of the condition, and only while the duel is active,
                // so the wait for the queued event to start is not charged to any state.
                if (Duel().IsActive())
                    ++played.m_frames[Duel().GetState()];
                if (!tapped && Duel().CanPlayerChoose()) {
                    Duel().OnCardClick(slot);
                    tapped = true;
                }
                // The tap is part of the condition because the queued duel may not be active yet
                // on the first calls; testing only for inactivity could end the wait before the
                // duel had begun.
                return tapped && !CardGame().IsOneOnOneActive();
            },
            20.0f);
        // These are EXPECT checks because the ASSERT macros return without a value and cannot be
        // used in a function that returns Played.
        EXPECT_TRUE(tapped);
        EXPECT_FALSE(CardGame().IsOneOnOneActive());
        // The duel keeps its roles and result after it has finished, so they can still be read
        // here, until another duel replaces them.
        played.m_playerAttacked = Duel().PlayerHasBall();
        played.m_playerWon = Duel().PlayerWon();
        played.m_playerPoints = CardGame().GetPlayerScore() - playerBefore;
        played.m_opponentPoints = CardGame().GetOpponentScore() - opponentBefore;
        played.m_playerPending = CardGame().GetPendingPlayerScore() - playerPendingBefore;
        played.m_opponentPending = CardGame().GetPendingOpponentScore() - opponentPendingBefore;
        // Holds the match again so that the caller's checks, and the snapshots of a following
        // duel, start from a still scene.
        Hold();
        return played;
    }
};

// Runs the same duel test once for each game speed; the parameter is the value handed to
// CardGameManager::Speed.
class CardGameDuelSpeedTest : public CardGameDuelTest, public ::testing::WithParamInterface<int> {};

TEST_P(CardGameDuelSpeedTest, TiedStatsGoToThePlayersSideAsAttackerAndAsDefender)
{
    CardGameManager::Speed(GetParam());
    // A fixed seed makes the draw of roles repeatable. The test needs the player to attack in one
    // duel and defend in another before the five cards run out.
    engine::Random::InitState(56);
    LoadMatch();
    Hold();
    SetAll(true, 500, 500);
    SetAll(false, 500, 500);
    int ends = 0;
    // A win adds 1 and a loss 100, so the sum equals the number of duels only if each one ended
    // once and was won. Two duels with one loss would give 101 instead of 2.
    const auto listener = CardGameOneOnOneEvent::OneOnOneEnd.Add([&](bool playerWon, bool) { ends += playerWon ? 1 : 100; });
    int beforeScoring = 0;
    const auto before = CardGameOneOnOneEvent::OneOnOneBeforeScoringStart.Add([&] { ++beforeScoring; });
    std::set<bool> roles;
    int duels = 0;
    // Stops as soon as both roles have been seen. Each pass uses a new slot because a card that
    // has dueled is no longer an option, and duels is raised in the loop header so that it counts
    // completed passes.
    for (int slot = 0; slot < 5 && roles.size() < 2; ++slot, ++duels) {
        const Played played = PlayDuel(slot);
        roles.insert(played.m_playerAttacked);
        EXPECT_TRUE(played.m_playerWon);
        EXPECT_EQ(played.m_opponentPoints, 0);
        EXPECT_EQ(played.m_opponentPending, 0);
        // Only a winning attacker scores; the points count at once, pending and on the board.
        const int expected = played.m_playerAttacked ? 2 : 0;
        EXPECT_EQ(played.m_playerPoints, expected);
        EXPECT_EQ(played.m_playerPending, expected);
        // The winner's streak has just begun.
        float chemistry = m_teams->GetTeamChemistry(true);
        for (const auto& card : CardGame().GetCardInstances(true))
            chemistry += card->GetTeamChemistryBoost();
        EXPECT_TRUE(CardGame().IsPlayerDominating());
        EXPECT_FLOAT_EQ(CardGame().GetCurrentDominationLength(), std::max(chemistry * 0.7f, 0.01f));

        // Without presentation the stats comparison and the attacker's selection pass within a step.
        const std::vector<State> animated{State::AnimatingInOptions, State::AnimatingRejectedAthletes, State::PlayerAnimatingIn,
                                          State::OpponentAnimatingIn, State::LoserAnimatingOut, State::WinnerAnimatingOut};
        for (const State state : {State::SetupOptions, State::SelectingDefender, State::Scoring})
            EXPECT_GT(played.m_frames.count(state), 0u) << static_cast<int>(state);
        // The two 3D states must not be entered at all; adding both counts checks them in one go.
        EXPECT_EQ(played.m_frames.count(State::Present3DAthletes) + played.m_frames.count(State::Hide3DAthletes), 0u);
        EXPECT_EQ(Duel().GetState(), State::Finished);
        const float speed = m_parts.m_flow->PlaySpeed();
        // Turns frames into game time: the frame length is multiplied by the play speed, so the
        // expected durations below are in game time and not in real time.
        const float scoring = static_cast<float>(played.m_frames[State::Scoring]) * FRAME * speed;
        // At high speed each animation state may take one frame at most, and scoring is shortened
        // to 0.35. The tolerance is two scaled frames, since a state can only change on a frame
        // boundary.
        if (GetParam() == DWKConstants::CARD_GAME_HIGH_SPEED) {
            for (const State state : animated)
                EXPECT_LE(played.m_frames[state], 1) << static_cast<int>(state);
            EXPECT_NEAR(scoring, 0.35f, 2.0f * FRAME * speed);
        } else {
            for (const State state : animated)
                EXPECT_GT(played.m_frames[state], 1) << static_cast<int>(state);
            // Scoring lasts 1.1 at mid speed and 0.95 at normal speed, so the slower setting does
            // not have the longer scoring time here.
            EXPECT_NEAR(scoring, GetParam() == DWKConstants::CARD_GAME_MID_SPEED ? 1.1f : 0.95f, 2.0f * FRAME * speed);
            EXPECT_NEAR(static_cast<float>(played.m_frames[State::AnimatingInOptions]) * FRAME * speed, 0.4f, 2.0f * FRAME * speed);
        }
    }
    // The events are static and the listeners capture local variables by reference, so they must
    // be removed before the test returns.
    CardGameOneOnOneEvent::OneOnOneEnd.Remove(listener);
    CardGameOneOnOneEvent::OneOnOneBeforeScoringStart.Remove(before);
    EXPECT_EQ(roles, (std::set<bool>{false, true}));
    EXPECT_EQ(ends, duels);
    EXPECT_EQ(beforeScoring, duels);
    EXPECT_EQ(CardGame().GetRivalClashesLost(), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CardGameDuelSpeedTest,
                         ::testing::Values(DWKConstants::CARD_GAME_NORMAL_SPEED, DWKConstants::CARD_GAME_MID_SPEED,
                                           DWKConstants::CARD_GAME_HIGH_SPEED));

TEST_F(CardGameDuelTest, ALockedAttackerLosesAndTheLossIsCounted)
{
    LoadMatch();
    Hold();
    // The timer is far longer than the duel, so the card is still locked when the winner is
    // decided.
    Card(true, 0).SetLockedTimer(100.0f);
    const Played played = PlayDuel(0, true);
    EXPECT_TRUE(played.m_playerAttacked);
    EXPECT_FALSE(played.m_playerWon);
    // Checked next to PlayerWon because the two answer different questions: one follows the
    // player, the other the role. With the player attacking, both must be false.
    EXPECT_FALSE(Duel().AttackerWon());
    // The opponent wins as the defender, and a defender's win brings no points, so both sides stay
    // at zero.
    EXPECT_EQ(played.m_playerPoints + played.m_opponentPoints, 0);
    EXPECT_EQ(CardGame().GetRivalClashesLost(), 1);
}

TEST_F(CardGameDuelTest, TapsCountOnlyOnTheRemainingOptionsWhileThePlayerChooses)
{
    LoadMatch();
    // Uses up card 0, which gives the loop below an already spent card to tap.
    PlayDuel(0, true);
    EXPECT_EQ(CardGame().GetOneOnOneOptions(true), (std::vector<int>{1, 2, 3, 4}));

    CardGame().ForceNextOneOnOneToBeOneOnOne();
    CardGame().QueueOneOnOneEvent();
    RunUntil([&] { return Duel().IsActive(); }, 2.0f);
    ASSERT_TRUE(Duel().IsActive());
    // Before the options may be chosen, on a used card, outside the line-up.
    for (const int slot : {1, 0, -1, 7}) {
        Duel().OnCardClick(slot);
        EXPECT_EQ(Duel().GetAttackerIndex(), -1) << slot;
        // The wait after each tap splits the list: slot 1 is valid but tapped too early, while 0,
        // -1 and 7 are tapped once choosing is open and must be refused for being spent or out of
        // range.
        RunUntil([&] { return Duel().CanPlayerChoose(); }, 3.0f);
    }
    Duel().OnCardClick(3);
    EXPECT_EQ(Duel().GetAttackerIndex(), 3);
    EXPECT_FALSE(Duel().CanPlayerChoose());
    // Slot 4 is still an unspent option, so only the choice already made can be the reason this
    // tap is ignored.
    Duel().OnCardClick(4);
    EXPECT_EQ(Duel().GetAttackerIndex(), 3);
    RunUntil([&] { return !CardGame().IsOneOnOneActive(); }, 20.0f);
    EXPECT_EQ(CardGame().GetOneOnOneOptions(true), (std::vector<int>{1, 2, 4}));
    // Outside a duel a tap changes nothing.
    Duel().OnCardClick(1);
    EXPECT_EQ(CardGame().GetOneOnOneOptions(true), (std::vector<int>{1, 2, 4}));
}

TEST_F(CardGameDuelTest, AfterEveryCardHasDueledAllFiveAreOfferedAgain)
{
    LoadMatch();
    for (int slot = 0; slot < 5; ++slot) {
        PlayDuel(slot);
        // Each duel spends one card on both sides, whichever one the opponent picks: four are left
        // after slot 0 and none after slot 4.
        EXPECT_EQ(CardGame().GetOneOnOneOptions(true).size(), static_cast<std::size_t>(4 - slot));
        EXPECT_EQ(CardGame().GetOneOnOneOptions(false).size(), static_cast<std::size_t>(4 - slot));
    }
    CardGame().QueueOneOnOneEvent();
    // The lists were empty after the fifth duel and are full by the time the player may choose, so
    // the refill belongs to the start of the next duel and not to the end of the last one.
    RunUntil([&] { return Duel().CanPlayerChoose(); }, 5.0f);
    EXPECT_EQ(CardGame().GetOneOnOneOptions(true), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(CardGame().GetOneOnOneOptions(false), (std::vector<int>{0, 1, 2, 3, 4}));
    Duel().OnCardClick(4);
    RunUntil([&] { return !CardGame().IsOneOnOneActive(); }, 20.0f);
    EXPECT_EQ(CardGame().GetOneOnOneOptions(true), (std::vector<int>{0, 1, 2, 3}));
    // Five duels played: every further roll is a clutch.
    EXPECT_TRUE(CardGame().ShouldDoClutchEvent());
}

TEST_F(CardGameDuelTest, TheOpponentPicksItsStrongestInTheLastQuarterAndWeighsItsChoiceBefore)
{
    LoadMatch();
    Hold();
    // A defence of 950 is above each attack value set below, which is the condition for the
    // weighted draw.
    SetAll(true, 400, 950);
    const int attacks[] = {300, 600, 900, 200, 500};
    for (int slot = 0; slot < 5; ++slot)
        SetStat(Card(false, slot), CardStat::StatAttack, attacks[slot]);
    const auto& own = CardGame().GetCardInstances(false);
    const auto& theirs = CardGame().GetCardInstances(true);
    // Within these options the attacks are 300, 900 and 500. Slots 1 and 3 are left out, so a
    // result of 1 or 3 would mean the options were ignored.
    const std::vector<int> options{0, 2, 4};
    const std::vector<int> theirOptions{1, 3};

    // Quarter 1 with an option weaker than their defence: a weighted draw among the options.
    std::set<int> early;
    // Repeats the draw often enough for each of the three options to be expected at least once,
    // even the weakest with its attack of 300.
    for (int draw = 0; draw < 200; ++draw)
        early.insert(Duel().SelectBestOption(own, options, theirs, theirOptions, CardStat::StatAttack));
    EXPECT_EQ(early, (std::set<int>{0, 2, 4}));
    // No option weaker than theirs: the strongest, first of equals.
    SetAll(true, 400, 100);
    EXPECT_EQ(Duel().SelectBestOption(own, options, theirs, theirOptions, CardStat::StatAttack), 2);
    // Slot 4 now ties with slot 2 at 900, and the earlier entry in the list must win.
    SetStat(Card(false, 4), CardStat::StatAttack, 900);
    EXPECT_EQ(Duel().SelectBestOption(own, options, theirs, theirOptions, CardStat::StatAttack), 2);

    // Brings back the defence that led to a weighted draw in quarter 1, so that only the quarter
    // can explain the fixed choice below.
    SetAll(true, 400, 950);
    // StartQuarter moves the match on by one quarter, and the loop variable keeps step with it;
    // the assertion afterwards confirms that quarter 4 was reached.
    for (int quarter = CardGame().Quarter(); quarter < 4; ++quarter)
        CardGame().StartQuarter();
    ASSERT_EQ(CardGame().Quarter(), 4);
    // Slot 4 has 900 against 300 for slot 0, so a single draw of 0 would show that weighting is
    // still in use.
    for (int draw = 0; draw < 50; ++draw)
        ASSERT_EQ(Duel().SelectBestOption(own, {0, 4}, theirs, theirOptions, CardStat::StatAttack), 4);
    // With no options the result is 0, which cannot be told apart from a real choice of slot 0.
    EXPECT_EQ(Duel().SelectBestOption(own, {}, theirs, theirOptions, CardStat::StatAttack), 0);
}

TEST_F(CardGameDuelTest, TheSkillOccasionsTouchEachTeamsOwnOptionSlots)
{
    LoadMatch();
    Hold();
    // Every opponent option outdoes the player's, so it always takes its strongest: 1, then 3.
    SetAll(true, 300, 300);
    const int attacks[] = {600, 900, 600, 800, 600};
    for (int slot = 0; slot < 5; ++slot)
        SetStat(Card(false, slot), CardStat::StatAttack, attacks[slot]);
    // The player spends slots 0 and 2 while the opponent spends 1 with 900 and then 3 with 800.
    // The two teams are left with different options, so a mix-up of their lists would show.
    PlayDuel(0);
    PlayDuel(2);
    ASSERT_EQ(CardGame().GetOneOnOneOptions(true), (std::vector<int>{1, 3, 4}));
    ASSERT_EQ(CardGame().GetOneOnOneOptions(false), (std::vector<int>{0, 2, 4}));

    std::map<SkillActivation, std::set<std::pair<bool, int>>> touched;
    // Skill updates are recorded as team and slot for each occasion. The slot is found by
    // comparing addresses, and repeated updates of one card collapse into one entry because a set
    // is used.
    CardGame().SetSkillUpdateObserver([&](const CardInstance& card, bool playersTeam, SkillActivation occasion) {
        const auto& cards = CardGame().GetCardInstances(playersTeam);
        for (int slot = 0; slot < 5; ++slot)
            if (cards[static_cast<std::size_t>(slot)].get() == &card)
                touched[occasion].insert({playersTeam, slot});
    });
    const Played played = PlayDuel(4);
    // The observer captures the local map by reference, so it is cleared before the map goes out
    // of scope.
    CardGame().SetSkillUpdateObserver({});
    // The opponent's card is the defender if the player attacked and the attacker otherwise. Its
    // options 0, 2 and 4 all have an attack of 600, so the first one is expected.
    const int opponentChoice = played.m_playerAttacked ? Duel().GetDefenderIndex() : Duel().GetAttackerIndex();
    EXPECT_EQ(opponentChoice, 0);
    // All options of both teams are touched during the duel, the two chosen cards included.
    // Afterwards the cards split: those not chosen get None, and the two duelists get
    // AfterOneOnOne.
    EXPECT_EQ(touched[SkillActivation::DuringOneOnOne],
              (std::set<std::pair<bool, int>>{{true, 1}, {true, 3}, {true, 4}, {false, 0}, {false, 2}, {false, 4}}));
    EXPECT_EQ(touched[SkillActivation::None], (std::set<std::pair<bool, int>>{{true, 1}, {true, 3}, {false, 2}, {false, 4}}));
    EXPECT_EQ(touched[SkillActivation::AfterOneOnOne], (std::set<std::pair<bool, int>>{{true, 4}, {false, 0}}));
    // The two occasions together cover five cards on each side; which team gets which depends on
    // the winner, so only the sum is checked.
    EXPECT_EQ(touched[SkillActivation::WinOneOnOneTeam].size() + touched[SkillActivation::LoseOneOnOneTeam].size(), 10u);
}

TEST_F(CardGameDuelTest, TheTutorialHoldsTheDuelAfterItsScoringUntilItContinues)
{
    LoadMatch();
    Hold();
    // Set before the duel is queued, so that it is already in place when scoring is reached.
    CardGameOneOnOneEvent::StopAfterScoringForNUF = true;
    CardGame().ForceNextOneOnOneToBeOneOnOne();
    CardGame().QueueOneOnOneEvent();
    RunUntil([&] {
        // Can be evaluated on each frame without harm: the first accepted tap closes the choice,
        // so later calls skip the tap.
        if (Duel().CanPlayerChoose())
            Duel().OnCardClick(0);
        return Duel().GetState() == State::Scoring;
    }, 10.0f);
    // Lets three seconds' worth of frames pass to show that scoring does not run out by itself
    // while the duel is held.
    Frames(static_cast<int>(3.0f / FRAME));
    EXPECT_EQ(Duel().GetState(), State::Scoring);
    // The duel has already cleared the flag while it is being held, so one setting holds one duel
    // and the next runs through.
    EXPECT_FALSE(CardGameOneOnOneEvent::StopAfterScoringForNUF);
    int finished = 0;
    const auto listener = CardGameOneOnOneEvent::OneOnOneScoringFinished.Add([&] { ++finished; });
    CardGame().ForceOneOnOneScoringToContinue();
    RunUntil([&] { return !CardGame().IsOneOnOneActive(); }, 10.0f);
    CardGameOneOnOneEvent::OneOnOneScoringFinished.Remove(listener);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Duel().GetState(), State::Finished);
}

TEST_F(CardGameDuelTest, EveryCardWithAShowChoiceChargeUsesOneWhenTheOpponentChooses)
{
    LoadMatch();
    Hold();
    SkillData reveal;
    // This effect hands out charges: the amount becomes the number of opponent choices the card
    // can still reveal, two for card 1 and one for card 3.
    reveal.AffectedStat = SkillAffectedStat::ShowOneOnOneChoice;
    reveal.Amounts[0] = 2.0f;
    Card(true, 1).AddSkillEffect(reveal, 0);
    reveal.Amounts[0] = 1.0f;
    Card(true, 3).AddSkillEffect(reveal, 0);
    PlayDuel(0);
    // One duel takes a charge from both cards, although neither of them is dueling: 2 becomes 1
    // and 1 becomes 0.
    EXPECT_EQ(Card(true, 1).GetNumShowAIOneOnOneChoice(), 1);
    EXPECT_EQ(Card(true, 3).GetNumShowAIOneOnOneChoice(), 0);
    PlayDuel(1);
    EXPECT_EQ(Card(true, 1).GetNumShowAIOneOnOneChoice(), 0);
    // A card without charges stays at 0 and does not go negative in a further duel.
    EXPECT_EQ(Card(true, 3).GetNumShowAIOneOnOneChoice(), 0);
}

TEST_F(CardGameDuelTest, ThePlayersCardRecordsItsDuelsInItsLifetimeStatistics)
{
    static const ServiceRegistration ROWS[] = {{"ChangeCardStatService", &MakeService<ChangeCardStatService>}};
    auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    server->SetServiceRegistrations(ROWS);
    // The server is running before the match loads, so the card statistic service is available
    // when the duels report their results.
    server->Initialise();
    LoadMatch();
    Hold();
    SetAll(true, 500, 500);
    SetAll(false, 500, 500);
    // These are copies, not references, so they keep the counts from before the duels while the
    // cards' own statistics move on.
    const PlayStats winner = *Card(true, 2).GetPlayStats();
    const PlayStats loser = *Card(true, 3).GetPlayStats();
    // With equal stats the player's side wins, so the forced attack with card 2 is a certain win;
    // the lock on card 3 makes the second duel a certain loss.
    PlayDuel(2, true);
    EXPECT_EQ(Card(true, 2).GetPlayStats()->OneOnOneWon, winner.OneOnOneWon + 1);
    EXPECT_EQ(Card(true, 2).GetPlayStats()->OneOnOneLost, winner.OneOnOneLost);
    Card(true, 3).SetLockedTimer(100.0f);
    PlayDuel(3, true);
    EXPECT_EQ(Card(true, 3).GetPlayStats()->OneOnOneLost, loser.OneOnOneLost + 1);
    EXPECT_EQ(Card(true, 3).GetPlayStats()->OneOnOneWon, loser.OneOnOneWon);
}

/// Card widgets on holders in the window's containers, target nodes and an overlay.
class CardGameDuelWidgetsTest : public CardGameDuelTest
{
protected:
    static engine::ui::RectTransform* Rect(engine::SceneObject* object)
    {
        // Gives null for an object whose transform is not a RectTransform, and the callers
        // dereference the result unchecked, so it is meant for UI objects.
        return dynamic_cast<engine::ui::RectTransform*>(object->GetTransform());
    }
    static engine::SceneObject* Node(const char* name, engine::SceneObject* parent, engine::Vector2 anchor)
    {
        engine::SceneObject* node = engine::ui::CreateUIObject(name, parent ? parent->GetTransform() : nullptr);
        // Both anchors get the same value, which makes the node a point in its parent. The tests
        // can then read its position from AnchorMin alone. A null parent creates a root node.
        Rect(node)->SetAnchorMin(anchor);
        Rect(node)->SetAnchorMax(anchor);
        return node;
    }
    void LoadWithWidgets()
    {
        // The widgets are built in the callback because it receives the parts of the scene, among
        // them the card game that the window and the duel's overlay are attached to.
        LoadMatch({false}, [&](MatchSceneParts& parts) {
            engine::SceneObject* root = Node("CardGameWindow", nullptr, {0.5f, 0.5f});
            m_window = root->AddComponent<UICardGameWindow>();
            m_window->TeamContainer = Node("TeamContainer", root, {0.5f, 0.2f});
            m_window->OpponentContainer = Node("OpponentContainer", root, {0.5f, 0.8f});
            // Above and below the cards' row: a card that slid there comes back down or up.
            m_window->PlayerOneOnOneTargetNode = Node("PlayerTarget", root, {0.3f, 0.9f});
            m_window->OpponentOneOnOneTargetNode = Node("OpponentTarget", root, {0.7f, 0.1f});
            for (const bool player : {true, false})
                for (int slot = 0; slot < 5; ++slot) {
                    engine::SceneObject* holder =
                        Node("Holder", (player ? m_window->TeamContainer : m_window->OpponentContainer).Get(), {0.5f, 0.5f});
                    auto* holderAnims = holder->AddComponent<UIAnimationComp>();
                    // The five cards stand at x = 0.1, 0.3, 0.5, 0.7 and 0.9; the test uses the
                    // same formula to check that a card has returned home.
                    engine::SceneObject* cardObject = Node("Card", holder, {0.1f + 0.2f * static_cast<float>(slot), 0.5f});
                    auto* card = cardObject->AddComponent<UICard>();
                    card->HolderAnimations = holderAnims;
                    card->Button = cardObject->AddComponent<engine::ui::Button>();
                    // Buttons start disabled, so one found interactable later was enabled by the
                    // duel.
                    card->Button->SetInteractable(false);
                    (player ? m_window->PlayerCardNodes : m_window->OpponentCardNodes).emplace_back(card);
                    (player ? m_window->PlayerCardHolderAnimations : m_window->OpponentCardHolderAnimations).emplace_back(holderAnims);
                }
            engine::SceneObject* overlay = Node("Overlay", nullptr, {0.5f, 0.5f});
            m_overlay = overlay->AddComponent<engine::ui::Canvas>();
            auto* duel = parts.m_cardGame->GetSceneObject()->GetComponent<CardGameOneOnOneEvent>();
            duel->m_overlayCanvas = m_overlay;
            duel->m_overlayTeamContainer = Node("OverlayTeam", overlay, {0.5f, 0.5f});
            duel->m_overlayOpponentContainer = Node("OverlayOpponent", overlay, {0.5f, 0.5f});
            parts.m_cardGame->m_cardGameWindow = m_window;
        });
        Hold();
    }
    UICard& Widget(bool player, int slot) { return *(player ? m_window->PlayerCardNodes : m_window->OpponentCardNodes)[static_cast<std::size_t>(slot)]; }
    // Looks at the parent of the card's holder, not of the card, because the holder is what moves
    // between the window's containers and the overlay.
    engine::Transform* HolderParent(bool player, int slot) { return Widget(player, slot).HolderAnimations->GetSceneObject()->GetTransform()->Parent(); }

    UICardGameWindow* m_window = nullptr;
    engine::ui::Canvas* m_overlay = nullptr;
};

TEST_F(CardGameDuelWidgetsTest, TheChosenCardsRiseSlideAndDrawOnTheOverlayUntilTheyReturnHome)
{
    LoadWithWidgets();
    CardGame().ForceNextOneOnOneToBeOneOnOne();
    CardGame().QueueOneOnOneEvent();
    RunUntil([&] { return Duel().GetState() == State::SelectingDefender; }, 3.0f);
    ASSERT_EQ(Duel().GetState(), State::SelectingDefender);
    // Risen by 0.035, not yet tappable.
    EXPECT_NEAR(Rect(Widget(true, 2).GetSceneObject())->AnchorMin().y, 0.535f, 1e-4f);
    EXPECT_FALSE(Widget(true, 2).Button->IsInteractable());
    // Pressing a button that is not interactable must not reach the duel, so there is still no
    // attacker.
    Widget(true, 2).Button->Press();
    EXPECT_EQ(Duel().GetAttackerIndex(), -1);
    RunUntil([&] { return Duel().CanPlayerChoose(); }, 1.0f);
    EXPECT_TRUE(Widget(true, 2).Button->IsInteractable());
    EXPECT_FALSE(Widget(false, 2).Button->IsInteractable());

    // The opponent has chosen its defender before the player taps. The index is asserted because
    // it selects a widget below, where -1 would read out of range.
    const int opponentSlot = Duel().GetDefenderIndex();
    ASSERT_GE(opponentSlot, 0);
    Widget(true, 2).Button->Press();
    EXPECT_EQ(Duel().GetAttackerIndex(), 2);
    EXPECT_FALSE(Widget(true, 3).Button->IsInteractable());
    // The holders move to the overlay as soon as the card is pressed, with no frame in between,
    // and the overlay's sorting order goes from 0 to 1.
    EXPECT_EQ(HolderParent(true, 2), Duel().m_overlayTeamContainer->GetTransform());
    EXPECT_EQ(HolderParent(false, opponentSlot), Duel().m_overlayOpponentContainer->GetTransform());
    EXPECT_EQ(m_overlay->SortingOrder(), 1);

    RunUntil([&] { return Duel().GetState() == State::Scoring; }, 5.0f);
    // By the time of scoring the card's anchor equals that of its target node, 0.3 and 0.9,
    // although card and node have different parents.
    const engine::Vector2 slid = Rect(Widget(true, 2).GetSceneObject())->AnchorMin();
    EXPECT_NEAR(slid.x, 0.3f, 1e-4f);
    EXPECT_NEAR(slid.y, 0.9f, 1e-4f);
    EXPECT_NEAR(Rect(Widget(false, opponentSlot).GetSceneObject())->AnchorMin().x, 0.7f, 1e-4f);
    EXPECT_NEAR(Rect(Widget(false, opponentSlot).GetSceneObject())->AnchorMin().y, 0.1f, 1e-4f);
    // The options not chosen sank back.
    EXPECT_NEAR(Rect(Widget(true, 3).GetSceneObject())->AnchorMin().y, 0.5f, 1e-4f);

    RunUntil([&] { return !CardGame().IsOneOnOneActive(); }, 10.0f);
    EXPECT_EQ(HolderParent(true, 2), m_window->TeamContainer->GetTransform());
    EXPECT_EQ(HolderParent(false, opponentSlot), m_window->OpponentContainer->GetTransform());
    EXPECT_EQ(m_overlay->SortingOrder(), 0);
    const engine::Vector2 home = Rect(Widget(true, 2).GetSceneObject())->AnchorMin();
    // Slot 2 belongs at 0.1 + 0.2 * 2 = 0.5, so the card is back in its place in the row and not
    // merely back in its container.
    EXPECT_NEAR(home.x, 0.5f, 1e-4f);
    EXPECT_NEAR(home.y, 0.5f, 1e-4f);
    EXPECT_NEAR(Rect(Widget(false, opponentSlot).GetSceneObject())->AnchorMin().x, 0.1f + 0.2f * static_cast<float>(opponentSlot), 1e-4f);
    EXPECT_NEAR(Rect(Widget(false, opponentSlot).GetSceneObject())->AnchorMin().y, 0.5f, 1e-4f);
}

}  // namespace
