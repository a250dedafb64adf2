/*
 * Tests the stream of basket events that makes up a card-game match, from choosing who shoots to
 * the ball's landing and the end of the quarter. A basket is added to the pending score at launch
 * and to the match score when its ball lands; the hoop effects count the balls between those two
 * moments and signal when none is left. Some tests let a seeded match run, others hold the stream
 * and call the manager or launch balls themselves. The last group of checks covers the spline, the
 * duels and flights with presentation on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "gamedata/athletes/PositionData.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameBallPathComponent.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/testing/MatchTestScene.h"

namespace {

using Kind = CardGameManager::PinballEventType;

// Gives short access to the manager and hoops of the loaded match; these are usable only after
// LoadMatch has filled the scene parts.
class CardGameEventsTest : public MatchTestScene
{
protected:
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    CardGameHoopEffects& Hoops() { return *CardGame().GetHoopEffects(); }
    // The lock outlasts the held-stream tests, so a locked card does not free itself halfway.
    void Lock(bool player, int slot) { CardGame().GetCardInstances(player)[static_cast<std::size_t>(slot)]->SetLockedTimer(100.0f); }
    /// Holds the event stream and lets the balls already flying land.
    void HoldStream()
    {
        // The pause stops new events while balls in the air go on flying. Without the wait, a late
        // landing would change the scores that a test has just read.
        CardGame().PauseGame(true);
        RunUntil([&] { return Hoops().GetNumBallsInFlight() == 0; }, 2.0f);
    }
};

// Reads the match score, which moves at landing, not the pending score, which moves at launch.
int Points(const CardGameManager& game, bool player) { return player ? game.GetPlayerScore() : game.GetOpponentScore(); }

// Watches a whole match frame by frame. The fixed seed makes the mix of baskets repeatable, and
// the forty-second cap ends the loop if the quarters stop advancing.
TEST_F(CardGameEventsTest, ASeededMatchPlaysFourQuartersOfBasketsThatLandOneSecondAfterLaunch)
{
    engine::Random::InitState(54);
    LoadMatch();
    std::map<const CardGameBallPathComponent*, float> launched;
    std::set<int> kinds;
    std::vector<float> flights;
    float time = 0.0f;
    bool pendingLevelAtTheEnd = false;
    while (CardGame().Quarter() < 5 && time < 40.0f) {
        Frames(1);
        time += FRAME;
        // Rebuilt each frame from the balls now in the air, keeping the time at which each was
        // first seen. A ball in the old map but not in the new one has landed, and the difference
        // is its flight time.
        std::map<const CardGameBallPathComponent*, float> still;
        int flying = 0;
        for (const CardGameBallPathComponent* path : Hoops().AllBallPaths()) {
            const auto it = launched.find(path);
            still[path] = it == launched.end() ? time : it->second;
            if (it == launched.end())
                kinds.insert(path->GetGoalValue());
            // With a two-pointer and a three-pointer in the air this is 5, and the pending scores
            // of both sides together must be ahead of the match scores by the same 5.
            flying += path->GetGoalValue();
        }
        for (const auto& [path, at] : launched)
            if (!still.contains(path))
                flights.push_back(time - at);
        launched = std::move(still);
        // A basket is pending at once and on the match score only once its ball is in.
        const int pendingAhead = CardGame().GetPendingPlayerScore() + CardGame().GetPendingOpponentScore() -
                                 CardGame().GetPlayerScore() - CardGame().GetOpponentScore();
        ASSERT_EQ(pendingAhead, flying) << "at " << time;
        // Read in the very frame the fourth quarter ends, since the scores may move on afterwards.
        if (CardGame().Quarter() == 5)
            pendingLevelAtTheEnd = CardGame().GetPendingPlayerScore() == CardGame().GetPendingOpponentScore();
    }
    ASSERT_EQ(CardGame().Quarter(), 5);
    EXPECT_FALSE(pendingLevelAtTheEnd);
    // All three basket values have to turn up, or the seed would leave a kind untested.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));
    ASSERT_FALSE(flights.empty());
    for (const float flight : flights)
        EXPECT_NEAR(flight, 1.0f, 1.5f * FRAME);
}

// Brings the fourth quarter to its end with level scores, shows that it goes on, then breaks the
// tie and shows that it ends.
TEST_F(CardGameEventsTest, AFourthQuarterThatRunsOutLevelGoesOnUntilThePendingScoresDiffer)
{
    LoadMatch();
    for (int quarter = 1; quarter <= 3; ++quarter)
        RunUntil([&] { return CardGame().Quarter() > quarter; }, 10.0f);
    // A remaining time of exactly -1 marks a clock that has run out, so the comparison needs no
    // tolerance.
    RunUntil([&] { return CardGame().GetMatchTimeRemaining() == -1.0f; }, 10.0f);
    // The clock ran out in this frame; the quarter ends with the next event.
    ASSERT_EQ(CardGame().Quarter(), 4);
    const int lead = CardGame().GetPendingPlayerScore() - CardGame().GetPendingOpponentScore();
    // The trailing side gets the difference: a lead of 3 gives the opponent 3, a lead of -2 gives
    // the player 2.
    if (lead != 0)
        CardGame().OnGoalScored(lead < 0, std::abs(lead), false, true, 0);
    CardGame().OnEventFinished();
    EXPECT_EQ(CardGame().Quarter(), 4);
    // A running timer shows that another event is on its way; without one a level match would
    // stall.
    EXPECT_TRUE(CardGame().GetNextEventTimer() > 0.0f);
    CardGame().OnGoalScored(true, 2, false, true, 0);
    CardGame().OnEventFinished();
    // Decided at the end of the frame, once every point of it is in.
    CardGame().PauseGame(true);
    Frames(1);
    EXPECT_EQ(CardGame().Quarter(), 5);
    EXPECT_TRUE(CardGame().IsEndGameEventPending() || CardGame().IsMatchOver() || CardGame().GetBuzzerShotPending());
}

// Two events finish in one frame, the first with the player ahead by one and the second with the
// scores level again. Deciding on the first call would end the quarter on a lead that no longer
// exists when the frame is over.
TEST_F(CardGameEventsTest, AnExtraPointThatLevelsTheScoresInTheFrameTheFourthQuarterEndsKeepsTheQuarterGoing)
{
    LoadMatch();
    for (int quarter = 1; quarter <= 3; ++quarter)
        RunUntil([&] { return CardGame().Quarter() > quarter; }, 10.0f);
    RunUntil([&] { return CardGame().GetMatchTimeRemaining() == -1.0f; }, 10.0f);
    HoldStream();
    ASSERT_EQ(CardGame().Quarter(), 4);
    const int lead = CardGame().GetPendingPlayerScore() - CardGame().GetPendingOpponentScore();
    if (lead != 0)
        CardGame().OnGoalScored(lead < 0, std::abs(lead), false, true, 0);
    // With level scores this call leaves the fourth quarter open, so the outcome depends on the
    // two baskets that follow.
    CardGame().OnEventFinished();
    // One frame: a free throw puts the player one ahead and ends its event; then the opponent's
    // ball lands with its extra point, which finishes its event too, level.
    CardGame().OnGoalScored(true, 1, false, true, 0);
    CardGame().OnEventFinished();
    CardGame().OnGoalScored(false, 1, false, false, 0);
    CardGame().OnEventFinished();
    Frames(1);
    ASSERT_EQ(CardGame().GetPendingPlayerScore(), CardGame().GetPendingOpponentScore());
    EXPECT_EQ(CardGame().Quarter(), 4) << "a level fourth quarter goes on";
    EXPECT_FALSE(CardGame().IsEndGameEventPending());

    // Once the stream runs again, the quarter ends as soon as an event leaves the pending scores
    // apart.
    CardGame().PauseGame(false);
    RunUntil([&] { return CardGame().Quarter() >= 5; }, 10.0f);
    ASSERT_EQ(CardGame().Quarter(), 5);
    EXPECT_NE(CardGame().GetPendingPlayerScore(), CardGame().GetPendingOpponentScore());
}

// Four hundred draws are enough for each of the three free cards to come up, so the set shows both
// that the locked ones are left out and that no free one is.
TEST_F(CardGameEventsTest, ALockedCardIsNeverChosenToHoldTheBall)
{
    LoadMatch();
    HoldStream();
    Lock(true, 0);
    Lock(true, 3);
    std::set<int> chosen;
    for (int draw = 0; draw < 400; ++draw)
        chosen.insert(CardGame().SelectAthleteIndex(CardGame().GetCardInstances(true), CardStat::StatAttack, false));
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 4}));

    for (int slot : {1, 2, 4})
        Lock(true, slot);
    // With every card locked the choice falls back to some slot in range and logs a warning, so
    // the caller still gets a usable index.
    const int any = CardGame().SelectAthleteIndex(CardGame().GetCardInstances(true), CardStat::StatAttack, true);
    EXPECT_GE(any, 0);
    EXPECT_LT(any, 5);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "All cards are locked, No cards to choose from"));
}

// The other two weights stay fixed at 1 and 0.15. A guard's three-pointer therefore has a share of
// 0.25 / 1.40, about 18 %, and a centre's 0.02 / 1.17, under 2 %.
TEST_F(CardGameEventsTest, TheBasketKindsWeighTheThreePointerByTheHoldersPosition)
{
    LoadMatch();
    using Position = PositionData::EAthletePosition;
    const struct
    {
        Position m_position;
        float m_threePointer;
    } cases[] = {{Position::AthletePositionCenter, 0.02f},
                 {Position::AthletePositionGuard, 0.25f},
                 {Position::AthletePositionForward, 0.1f},
                 {Position::AthletePositionNotSet, 0.0f}};
    for (const auto& row : cases) {
        // Works on a copy of the card's data, so changing the position does not touch the cards in
        // the match.
        auto data = std::make_shared<CardData>(CardGame().GetCardInstances(true)[0]->GetCardData());
        data->position = row.m_position;
        const CardInstance card(900, data, 1);
        const std::array<float, 3> weights = CardGame().GetPinballEventWeights(card);
        EXPECT_FLOAT_EQ(weights[0], 1.0f);
        EXPECT_FLOAT_EQ(weights[1], row.m_threePointer);
        EXPECT_FLOAT_EQ(weights[2], 0.15f);
        if (row.m_position == Position::AthletePositionCenter) {
            EXPECT_NEAR(weights[1] / (weights[0] + weights[1] + weights[2]), 0.02f / 1.17f, 1e-6f);
        }
    }
}

// Follows the chance of keeping the ball as locks are added on each side, then as the score gap
// grows. The locks build on one another, so the order of the steps matters.
TEST_F(CardGameEventsTest, PossessionLeansOnLockedCardsAndHelpsOnlyAFarBehindOpponent)
{
    LoadMatch();
    HoldStream();
    CardGameManager& game = CardGame();
    EXPECT_FLOAT_EQ(game.GetKeepBallChance(true), 0.25f);
    // Each locked card of the other side adds 0.15: 0.25 + 0.15 = 0.40.
    Lock(false, 0);
    EXPECT_NEAR(game.GetKeepBallChance(true), 0.40f, 1e-5f);
    // Each locked card of one's own takes 0.15 away: 0.40 - 0.30 = 0.10.
    Lock(true, 1);
    Lock(true, 2);
    EXPECT_NEAR(game.GetKeepBallChance(true), 0.10f, 1e-5f);
    // A fully locked opponent lifts the starting value to 1, but the player's own two locks still
    // cost 0.30.
    for (int slot = 0; slot < 5; ++slot)
        Lock(false, slot);
    EXPECT_NEAR(game.GetKeepBallChance(true), 1.0f - 0.30f, 1e-5f);
    // A side with all its cards locked cannot keep the ball, even when the other side is locked as
    // well.
    for (int slot = 0; slot < 5; ++slot)
        Lock(true, slot);
    EXPECT_FLOAT_EQ(game.GetKeepBallChance(true), 0.0f);
    EXPECT_FLOAT_EQ(game.GetKeepBallChance(false), 0.0f);
    // The locks are cleared so that the score gap is the sole influence on the chances below.
    for (const bool player : {true, false})
        for (const auto& card : game.GetCardInstances(player))
            card->SetLockedTimer(-1.0f);

    const int lead = game.GetPendingPlayerScore() - game.GetPendingOpponentScore();
    // Sets the pending lead to exactly 21 whatever came before: a lead of 4 gets 17 more points.
    game.OnGoalScored(true, 21 - lead, false, true, 0);
    EXPECT_FLOAT_EQ(game.GetKeepBallChance(false), 0.75f);
    // Forty-two points turn the lead of 21 into a deficit of 21. The player stays at the base of
    // 0.25, where the opponent was helped to 0.75.
    game.OnGoalScored(false, 42, false, true, 0);
    EXPECT_FLOAT_EQ(game.GetKeepBallChance(true), 0.25f);
}

// Checks a streak at its start, about halfway through and after its end.
TEST_F(CardGameEventsTest, AStreakLastsItsChemistryShareAndDecaysLinearlyBackToTheBase)
{
    LoadMatch();
    HoldStream();
    CardGameManager& game = CardGame();
    float chemistry = m_teams->GetTeamChemistry(true);
    for (const auto& card : game.GetCardInstances(true))
        chemistry += card->GetTeamChemistryBoost();
    game.BeginDomination(true, true, 0.35f);
    // The length is the chemistry total times the share passed in, with 0.01 seconds as the least.
    EXPECT_FLOAT_EQ(game.GetCurrentDominationLength(), std::max(chemistry * 0.35f, 0.01f));
    EXPECT_TRUE(game.PlayerHasBall());
    // The streak starts at a back-to-back chance of 2 and half the base interval, 0.425 instead of
    // 0.85.
    EXPECT_FLOAT_EQ(game.GetBackToBackChance(), 2.0f);
    EXPECT_FLOAT_EQ(game.GetEventIntervalMultiplier(), 0.425f);

    game.PauseGame(false);
    RunUntil([&] { return game.GetDominationTimer() <= 0.5f * game.GetCurrentDominationLength(); }, 5.0f);
    Frames(1);
    const float share = game.GetDominationTimer() / game.GetCurrentDominationLength();
    // A short streak may already be over after the extra frame, and then there is nothing to
    // compare. With half the time left the chance would be 0.25 + 0.875 = 1.125 and the multiplier
    // 0.85 - 0.2125 = 0.6375.
    if (game.IsDominationActive()) {
        EXPECT_NEAR(game.GetBackToBackChance(), 0.25f + 1.75f * share, 0.05f);
        EXPECT_NEAR(game.GetEventIntervalMultiplier(), 0.85f - 0.425f * share, 0.05f);
    }
    RunUntil([&] { return !game.IsDominationActive(); }, 5.0f);
    EXPECT_FALSE(game.IsPlayerDominating());
    EXPECT_FLOAT_EQ(game.GetBackToBackChance(), 0.25f);
    EXPECT_FLOAT_EQ(game.GetEventIntervalMultiplier(), 0.85f);
}

// Calls the landing handler directly, so no flights are needed and the held stream adds no other
// points. Two hundred three-pointers must make exactly 600.
TEST_F(CardGameEventsTest, AThreePointerNeverEarnsTheExtraPointAndAFoulSometimesDoes)
{
    LoadMatch();
    HoldStream();
    CardGameManager& game = CardGame();
    const int id = game.GetCardInstances(true)[0]->GetInstanceID();
    const int before = Points(game, true);
    for (int i = 0; i < 200; ++i)
        game.OnBallInHoop(3, true, Kind::PET3Pointer, id);
    EXPECT_EQ(Points(game, true) - before, 600);

    const int beforeFouls = Points(game, true);
    for (int i = 0; i < 200; ++i)
        game.OnBallInHoop(1, true, Kind::PETFoul, id);
    // Whatever exceeds one point a foul came from extra points. Above 0 and below 200 means that
    // the bonus is neither absent nor certain.
    const int extra = Points(game, true) - beforeFouls - 200;
    EXPECT_GT(extra, 0);
    EXPECT_LT(extra, 200);
}

// Anything that waits for the balls to land relies on this signal: it repeats in every idle frame,
// so a late listener still hears it.
TEST_F(CardGameEventsTest, TheHoopsSignalIsHeardOnceAFrameWhileNoBallFliesAndNeverWhileOneDoes)
{
    LoadMatch();
    HoldStream();
    int heard = 0;
    Hoops().OnAllBallEffectsCompleted.Add([&] { ++heard; }, this);
    Frames(3);
    EXPECT_EQ(heard, 3);

    Hoops().CreateShootEffect(nullptr, 2, true, -1, Kind::PET2Pointer);
    heard = 0;
    int framesIdle = 0;
    for (int i = 0; i < 120; ++i) {
        // Sampled before the frame runs, so the frame in which the ball lands still counts as
        // flying and must bring no signal; the first one comes a frame later.
        const bool flying = Hoops().GetNumBallsInFlight() > 0;
        const int before = heard;
        Frames(1);
        EXPECT_EQ(heard - before, flying ? 0 : 1) << "frame " << i;
        framesIdle += flying ? 0 : 1;
    }
    // The listener captures a local counter by reference, so it must go before the test returns.
    Hoops().OnAllBallEffectsCompleted.RemoveOwner(this);
    // Both kinds of frame have to occur, or the loop would have tested one half of the rule.
    EXPECT_GT(framesIdle, 0);
    EXPECT_LT(framesIdle, 120);
}

// Launches a second ball twelve frames after the first and checks that each keeps its own time,
// and that the signal stays silent until both are in.
TEST_F(CardGameEventsTest, TwoBasketsLandTheirOwnSecondAfterLaunchAndTheGateWaitsForTheSecond)
{
    LoadMatch();
    HoldStream();
    int gateRuns = 0;
    Hoops().OnAllBallEffectsCompleted.Add([&] { ++gateRuns; }, this);
    std::vector<float> landings;
    int score = Points(CardGame(), true);
    float time = 0.0f;
    const auto step = [&] {
        Frames(1);
        time += FRAME;
        // A change of score marks a landing. Clearing the signal count here makes later checks
        // cover just the time since that landing.
        if (Points(CardGame(), true) != score) {
            score = Points(CardGame(), true);
            landings.push_back(time);
            gateRuns = 0;
        }
    };
    Hoops().CreateShootEffect(nullptr, 2, true, -1, Kind::PET2Pointer);
    for (int i = 0; i < 12; ++i)
        step();
    Hoops().CreateShootEffect(nullptr, 2, true, -1, Kind::PET2Pointer);
    const float second = time;
    while (landings.size() < 2 && time < 3.0f) {
        const bool inFlight = Hoops().GetNumBallsInFlight() > 0;
        step();
        // The signal must not have run if a ball was in the air when the frame began and the
        // second has yet to land.
        if (inFlight && landings.size() < 2) {
            EXPECT_EQ(gateRuns, 0);
        }
    }
    Hoops().OnAllBallEffectsCompleted.RemoveOwner(this);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_NEAR(landings[1] - landings[0], second, 1.5f * FRAME);
    EXPECT_NEAR(landings[0], 1.0f, 1.5f * FRAME);
    EXPECT_EQ(Hoops().GetNumBallsInFlight(), 0);
}

// A ball without a template gets no path, yet it has to score on time, so the match runs the same
// with nothing on screen.
TEST_F(CardGameEventsTest, WithoutPresentationABallLandsInItsSecondWithoutAPathOrMoving)
{
    LoadMatch();
    HoldStream();
    const int before = Points(CardGame(), false);
    Hoops().CreateShootEffect(nullptr, 2, false, -1, Kind::PET2Pointer);
    ASSERT_EQ(Hoops().AllBallPaths().size(), 1u);
    const CardGameBallPathComponent* path = Hoops().AllBallPaths().front();
    EXPECT_TRUE(path->GetUnseen());
    EXPECT_TRUE(path->GetPathPoints().empty());
    const engine::Vector3 at = path->GetSceneObject()->GetTransform()->Position();
    int frames = 0;
    // The count is checked before the path is read again, because the landing takes the ball off
    // the count and destroys the object that the pointer refers to.
    while (Hoops().GetNumBallsInFlight() > 0 && frames < 120) {
        EXPECT_EQ(path->GetSceneObject()->GetTransform()->Position(), at) << frames;
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * FRAME, 1.0f, 1.5f * FRAME);
    // At least two points, as a landed two-pointer may bring an extra one.
    EXPECT_GE(Points(CardGame(), false), before + 2);
}

// The ball's own destruction has to take it off the count; otherwise queued events would wait for
// a landing that never comes.
TEST_F(CardGameEventsTest, ABallDestroyedBeforeItLandsLeavesTheCount)
{
    LoadMatch();
    HoldStream();
    Hoops().CreateShootEffect(nullptr, 2, false, -1, Kind::PET2Pointer);
    ASSERT_EQ(Hoops().GetNumBallsInFlight(), 1);
    engine::Object::Destroy(Hoops().AllBallPaths().front()->GetSceneObject());
    Frames(1);
    EXPECT_EQ(Hoops().GetNumBallsInFlight(), 0);
    // With no ball left in the air, the queued duel starts within one frame and is no longer
    // pending.
    CardGame().QueueOneOnOneEvent();
    Frames(1);
    EXPECT_FALSE(CardGame().IsOneOnOneEventPending());
}

TEST(CardGameBallPathTest, TheSplineThroughTwoPointsIsTheirSegmentAndTheLobPeaksNearTwoHundred)
{
    // There is no fixture here, so the test creates the engine itself before it makes any scene
    // object.
    engine::Engine engine;
    auto* path = engine::SceneObject::Create("Ball")->AddComponent<CardGameBallPathComponent>();
    const engine::Vector3 a{10.0f, 20.0f, 5.0f};
    const engine::Vector3 b{110.0f, -30.0f, 5.0f};
    // With two points, both outer control points are mirrored and the spline becomes a straight
    // line at even speed: t = 0.5 gives x = 60 and y = -5.
    path->SetPathPoints({a, b});
    EXPECT_NEAR(path->GetCurrentPathDistance(), (b - a).Magnitude(), 1e-3f);
    for (const float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        const engine::Vector3 at = path->GetPointOnCurve(t);
        EXPECT_NEAR(at.x, a.x + (b.x - a.x) * t, 1e-3f) << t;
        EXPECT_NEAR(at.y, a.y + (b.y - a.y) * t, 1e-3f) << t;
        EXPECT_FLOAT_EQ(at.z, 5.0f);
    }

    const engine::Vector3 start{0.0f, 0.0f, 3.0f};
    const engine::Vector3 board{300.0f, 150.0f, 9.0f};
    const std::vector<engine::Vector3> lob = CardGameHoopEffects::LobPoints(start, board);
    ASSERT_EQ(lob.size(), 15u);
    EXPECT_FLOAT_EQ(lob[0].y, 0.0f);
    // The two middle points lie symmetrically about the peak. At i = 7 the straight line is at 150
    // * 7 / 15 = 70, so the ball is at about 268.9; a half-sine arch 200 high gives the same 198.9
    // above the line. Depth stays at the start's 3 and does not move towards the board's 9.
    for (const std::size_t i : {7u, 8u}) {
        const float line = start.y + (board.y - start.y) * static_cast<float>(i) / 15.0f;
        EXPECT_NEAR(lob[i].y - line, 198.9f, 0.05f);
        EXPECT_FLOAT_EQ(lob[i].z, 3.0f);
    }
}

}  // namespace

namespace {

// Plays a whole match with duel rolls on and counts the duels by quarter.
TEST_F(CardGameEventsTest, DuelRollsComeAtMostTwiceAQuarterAndNeverInTheLastMomentsOfIt)
{
    // Set before LoadMatch, so that the rolls are on from the first event.
    m_oneOnOneRolls = true;
    engine::Random::InitState(7);
    LoadMatch();
    // Every successful roll becomes a duel, in which the player taps the first card offered.
    std::map<int, int> duelsPerQuarter;
    bool wasPending = false;
    RunUntil(
        [&] {
            // Renewed at every step, so that each successful roll turns into a duel and no clutch
            // takes its place.
            CardGame().ForceNextOneOnOneToBeOneOnOne();
            if (CardGameOneOnOneEvent* duel = CardGame().GetOneOnOneEvent(); duel->CanPlayerChoose())
                duel->OnCardClick(CardGame().GetOneOnOneOptions(true).front());
            const bool pending = CardGame().IsOneOnOneEventPending();
            // A duel can stay pending for several frames; counting only the change from not
            // pending to pending counts it once.
            if (pending && !wasPending) {
                ++duelsPerQuarter[CardGame().Quarter()];
                EXPECT_GT(CardGame().GetMatchTimeRemaining(), CardGameManager::END_QUARTER_NO_CLUTCH_TIME);
            }
            wasPending = pending;
            return CardGame().Quarter() >= 5;
        },
        150.0f);
    // An event that finishes after the fourth quarter has ended counts the quarter on past 5.
    ASSERT_GE(CardGame().Quarter(), 5);
    int total = 0;
    for (const auto& [quarter, duels] : duelsPerQuarter) {
        EXPECT_LE(duels, 2) << "quarter " << quarter;
        total += duels;
    }
    // Without this, a match that rolled no duel would pass the limit of two a quarter.
    EXPECT_GT(total, 0);
    EXPECT_FALSE(CardGame().IsClutchEventPending());
}

}  // namespace

namespace {

// The visible counterpart of the unseen flight: the ball gets a real path and a parent in the
// effects container.
TEST_F(CardGameEventsTest, WithPresentationABallFliesUnderItsContainerToTheHoopTarget)
{
    LoadMatch({true});
    HoldStream();
    CardGameEffectManager& effects = *CardGame().GetEffectManager();
    // Moving the target to a height of 300 before the launch makes the path's last point
    // recognisable.
    Hoops().HoopTarget->GetTransform()->SetPosition({40.0f, 300.0f, 0.0f});
    Hoops().CreateShootEffect(nullptr, 2, true, -1, Kind::PET2Pointer);
    ASSERT_EQ(Hoops().AllBallPaths().size(), 1u);
    const CardGameBallPathComponent* path = Hoops().AllBallPaths().front();
    EXPECT_EQ(path->GetSceneObject()->GetTransform()->Parent(), effects.BallsContainer->GetTransform());
    // The start, one lerp point or the fifteen lob points, the backboard and the hoop.
    const std::size_t points = path->GetPathPoints().size();
    // A short path has start, lerp point, backboard and hoop, 4 in all. A lob has 15 + 2 = 17,
    // because its first point is already the start.
    EXPECT_TRUE(points == 4u || points == 17u) << points;
    EXPECT_FLOAT_EQ(path->GetPathPoints().back().y, 300.0f);
    const int before = CardGame().GetPlayerScore();
    RunUntil([&] { return Hoops().GetNumBallsInFlight() == 0; }, 2.0f);
    EXPECT_GE(CardGame().GetPlayerScore(), before + 2);
}

}  // namespace
