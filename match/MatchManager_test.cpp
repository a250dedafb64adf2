/*
 * Drives the match flow manager through a loaded match scene and checks the plays, ball holders,
 * ball end positions and scores it arrives at. A small table of plays feeds both the play data and
 * the layouts, and the fixture sets these on the manager so that the results don't depend on the
 * data controller. Some tests call the manager directly, while others raise the handler and ball
 * events it listens to and read its state afterwards. Random choices are made repeatable by
 * seeding the engine's generator, in one test by drawing the same stream by hand first. The last
 * test goes through the flow node from the first play back to the card game.
 */
#include "match/MatchManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/testing/MatchTestScene.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/OpportunityLayoutData.h"

namespace {

using engine::LogSeverity;
using engine::Vector3;
using Handlers = OpportunityHandlerBase;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;

// id, offensive, opponent scores on failure
struct PlayRow
{
    const char* m_id;
    bool m_offensive;
    bool m_opponentScores;
};
// The play data and the layouts are both built from these rows, so a play added here gets an entry
// in each. No row sets both flags, and "tip_off" is the one that sets neither.
constexpr PlayRow PLAYS[] = {
    {"pass", true, false},         {"shot", true, false},         {"pass_or_shot", true, false},
    {"steal", false, true},        {"intercept", false, true},    {"dunk", true, false},
    {"dunk_concede", false, true}, {"tip_off", false, false},     {"block_shot", false, true},
    {"sideline_restart", true, false}, {"buzzer_shot", true, false}, {"transition_event", true, false},
};

// Copies each row into a new table, so a change made by one test can't reach another.
std::shared_ptr<OpportunitiesDataResource> PlayTable()
{
    auto table = std::make_shared<OpportunitiesDataResource>();
    for (const PlayRow& row : PLAYS) {
        OpportunityData play;
        play.Id = row.m_id;
        play.Offensive = row.m_offensive;
        play.OpponentWillScoreOnFailure = row.m_opponentScores;
        table->m_opportunitiesData.push_back(play);
    }
    return table;
}

/// One layout of difficulty 1 per play, its ball at the centre, except the plays named.
std::shared_ptr<OpportunityLayoutData> Layouts(const std::set<std::string>& without = {})
{
    auto data = std::make_shared<OpportunityLayoutData>();
    for (const PlayRow& row : PLAYS) {
        // A play named here gets no container at all, rather than an empty one, so a lookup by its
        // type finds nothing.
        if (without.count(row.m_id))
            continue;
        OpportunityLayoutsByTypeContainer container;
        container.OpportunityLayoutType = row.m_id;
        OpportunityLayout layout;
        layout.LayoutName = std::string(row.m_id) + "_01_000";
        OpportunityLayoutItem ball;
        ball.ObjectId = "ball";
        layout.Items.push_back(ball);
        container.AddOpportunityLayout(layout.LayoutName, layout);
        data->m_opportunityTypes.push_back(std::move(container));
    }
    return data;
}

class MatchManagerTest : public MatchTestScene
{
protected:
    // Sets the layouts and the play table on the manager itself, because those take precedence
    // over the data controller's. The default argument is evaluated on each call, so every load
    // without an argument gets its own layouts.
    void Load(std::shared_ptr<OpportunityLayoutData> layouts = Layouts())
    {
        LoadMatch({false}, [layouts](MatchSceneParts& parts) {
            parts.m_matchManager->m_opportunityLayoutData = layouts;
            parts.m_matchManager->m_opportunitiesDataResource = PlayTable();
        });
    }
    MatchManager& Match() { return *m_parts.m_matchManager; }
    GameFlowNode& Flow() { return *m_parts.m_flow; }
    // The tests steer and observe plays through this first handler: its success flag is set before
    // the next play is selected, and its activation list is compared with the chain of chosen
    // plays.
    FakePlayHandler& Handler() { return *m_plays->m_handlers[0]; }
    std::vector<int> Ids(bool playersTeam) const { return m_teams->GetAllAthletesInTeam(playersTeam); }
    static bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

    /// What a handler raises over one play.
    void Play(bool success, bool goal = false, bool playerScored = true)
    {
        // Copied, not held by reference: the events below can make the manager choose another
        // play, and the later events must still carry the type of the play that started.
        const std::string type = Match().GetCurrentOpportunityType();
        Handler().m_success = success;
        Handlers::InvokeOpportunityStarted(type);
        // Raised between the start and the outcome, so the score is already known when the play
        // ends. The goal is worth 2 points, which the scripted clutch test counts on.
        if (goal)
            Handlers::InvokeGoalScored(playerScored, 2, false, true, 0);
        // The goal flag is true only for the player's own goal; an opponent's goal reaches the
        // listeners through the goal event alone.
        if (success)
            Handlers::InvokeOpportunitySuccess(type, Quality::SuccessOk, goal && playerScored);
        else
            Handlers::InvokeOpportunityFailure(type, 0);
        Handlers::InvokeOpportunityEnded(type);
    }
};

TEST(MatchManagerChanceTest, ThePossessionChanceFallsFromPointEightToPointOne)
{
    // From difficulty 1 to 5 the chance drops by 0.7 in four equal steps of 0.175, so difficulty 3
    // gives 0.8 - 2 * 0.175 = 0.45. The entries for 0 and 9 check that values outside that range
    // are held at its ends.
    const std::pair<int, float> cases[] = {{0, 0.8f}, {1, 0.8f}, {2, 0.625f}, {3, 0.45f}, {4, 0.275f}, {5, 0.1f}, {9, 0.1f}};
    for (const auto& [difficulty, chance] : cases)
        EXPECT_FLOAT_EQ(MatchManager::GetPossessionChance(difficulty), chance) << difficulty;
}

TEST_F(MatchManagerTest, TheFlowStartsFromATransitionAndTheClutchTimerCountsOnlyWhenRunning)
{
    Load();
    EXPECT_EQ(Match().GetCurrentOpportunityType(), "transition_event");
    EXPECT_EQ(Match().GetPreviousOpportunityType(), "transition_event");
    EXPECT_EQ(Match().GetCurrentOpportunityLayoutFilename(), "transition_event_01_000");
    EXPECT_EQ(Match().PlayerScore(), m_parts.m_cardGame->GetPlayerScore());

    int setups = 0;
    int selections = 0;
    // Both events are static and outlive the test, while the lambdas refer to local counters. They
    // share one owner key, the address of the first counter, and must be removed before the
    // function returns.
    MatchManager::ClutchEventSetup.Add([&setups] { ++setups; }, &setups);
    MatchManager::NextOpportunitySelected.Add([&selections] { ++selections; }, &setups);
    Flow().StartClutchEvent(false);
    Frames(30);
    EXPECT_EQ(Match().PowerPlayTime(), 0.0f);
    Match().BeginTimingClutch();
    Frames(30);
    Match().EndTimingClutch();
    Frames(30);
    // Only the middle 30 of the 90 frames count, which at 60 frames a second is 0.5 s. The
    // tolerance leaves room for about one frame more or less.
    EXPECT_NEAR(Match().PowerPlayTime(), 0.5f, 0.02f);
    Match().SelectNextOpportunity();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(selections, 1);
    MatchManager::ClutchEventSetup.RemoveAllOf(&setups);
    MatchManager::NextOpportunitySelected.RemoveAllOf(&setups);

    // Gives the reset something to clear: an opponent score, the scored flag and the clutch time
    // left from above.
    Match().OnGoalScored(false, 3);
    Match().Reset();
    EXPECT_EQ(Match().OpponentScore(), 0);
    EXPECT_FALSE(Match().m_prevOppScored);
    EXPECT_EQ(Match().PowerPlayTime(), 0.0f);
}

TEST_F(MatchManagerTest, SeededClutchRollsDrawInOrderAndTheFirstHolderIsAnOpponent)
{
    Load();
    // The order of this list matters: positions are collected in order of first appearance and
    // indexed by a random draw, so the manager must go through the same cards in the same order.
    const TeamManager::CardList opponents = m_teams->GetAllCardInstancesInTeam(false);
    for (const int difficulty : {1, 5}) {
        int kept = 0;
        constexpr int ROLLS = 200;
        for (int seed = 0; seed < ROLLS; ++seed) {
            // The same stream, drawn by hand: the roll, the four ball draws, the holder, the replacement.
            engine::Random::InitState(seed);
            const bool keeps = engine::Random::Range(0.0f, 1.0f) <= MatchManager::GetPossessionChance(difficulty);
            const float across = engine::Random::Range(0.0f, 7.6f);
            const float side = engine::Random::Range(0.0f, 1.0f);
            const float along = engine::Random::Range(0.0f, 14.35f);
            const float half = engine::Random::Range(0.0f, 1.0f);
            std::vector<PositionData::EAthletePosition> positions;
            for (const auto& card : opponents)
                if (std::find(positions.begin(), positions.end(), card->GetCardData().GetAthletePosition()) == positions.end())
                    positions.push_back(card->GetCardData().GetAthletePosition());
            const std::vector<float> weights(positions.size(), 1.0f);
            // The dereference and the indexing need at least one position, so the opposing team
            // can't be empty.
            const auto position = positions[static_cast<std::size_t>(*ZUNUtilities::SelectRandomWeightedIndex(weights))];
            std::vector<int> ofPosition;
            for (const auto& card : opponents)
                if (card->GetCardData().GetAthletePosition() == position)
                    ofPosition.push_back(card->GetInstanceID());
            const int holder = ofPosition[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ofPosition.size())))];
            // Drawn for every seed but compared only when the possession roll is lost. As the last
            // draw it can't shift the earlier ones.
            const std::string lostPlay = engine::Random::Range(0.0f, 1.0f) < 0.5f ? "intercept" : "steal";

            // Set again for each seed, since starting a clutch also chooses a difficulty and would
            // otherwise change the chance for the next roll.
            Match().SetCurrentOpportunityDifficulty(difficulty);
            // Rewinds the stream that the hand-made draws have used up, so the manager starts from
            // the same first number.
            engine::Random::InitState(seed);
            Match().StartClutchEvent(false);
            ASSERT_EQ(Match().m_prevOppSuccessful, keeps) << seed;
            kept += keeps ? 1 : 0;
            // With across 3 and along 10, a kept ball with side 0.7 ends at (3, 0, -10). A lost
            // one with side 0.2 and half 0.6 ends at (-3, 0, 10). The half draw is made even when
            // the ball is kept, though it then has no effect.
            const Vector3 end{side >= 0.5f ? across : -across, 0, keeps ? -along : (half >= 0.5f ? along : -along)};
            EXPECT_EQ(Match().GetBallEndOppPos(), end) << seed;
            EXPECT_EQ(Match().GetNextBallHolderId(), holder) << seed;
            EXPECT_EQ(Match().GetCurrentOpportunityType(), keeps ? std::string("pass") : lostPlay) << seed;
        }
        const float share = static_cast<float>(kept) / ROLLS;
        // The seeds are fixed, so the share is the same on each run. For difficulty 1, 0.07 of 200
        // rolls allows roughly 146 to 174 kept balls around the expected 160.
        EXPECT_NEAR(share, MatchManager::GetPossessionChance(difficulty), 0.07f) << difficulty;
    }
}

TEST_F(MatchManagerTest, ACatchMakesTheCatcherTheNextHolderAndThePreviousHolderIsNeverDrawnAgain)
{
    Load();
    engine::Random::InitState(21);
    Match().StartClutchEvent(false);
    EXPECT_TRUE(Contains(Ids(false), Match().GetNextBallHolderId()));
    for (int play = 0; play < 40; ++play) {
        // Plays 0, 3, 6 and so on fail and the others succeed, so the holder is drawn after both
        // outcomes.
        Handler().m_success = play % 3 != 0;
        const int previous = Match().GetNextBallHolderId();
        Match().SelectNextOpportunity();
        EXPECT_EQ(Match().GetPrevBallHolderId(), previous);
        // Only the holder just before is ruled out; an athlete from further back may hold the ball
        // again.
        EXPECT_NE(Match().GetNextBallHolderId(), previous) << play;
        EXPECT_NE(Match().GetNextBallHolderId(), -1) << play;
    }

    // A catch by a team-mate wins over whatever side the outcome would pick.
    const std::shared_ptr<CardInstance> catcher = m_parts.m_cardGame->GetCardInstances(true)[3];
    engine::SceneObject* athlete = engine::SceneObject::Create("Catcher");
    athlete->AddComponent<AthleteDataComponent>()->Initialise(catcher);
    Handler().m_success = false;
    Handlers::InvokeAthleteCaughtBall(athlete);
    Match().SelectNextOpportunity();
    EXPECT_EQ(Match().GetNextBallHolderId(), catcher->GetInstanceID());
    EXPECT_EQ(Match().GetNextBallHolderPosition(), catcher->GetCardData().GetAthletePosition());
    Match().SelectNextOpportunity();
    // Either team will do here; the point is that the holder is a real athlete of this match.
    EXPECT_TRUE(Contains(Ids(true), Match().GetNextBallHolderId()) || Contains(Ids(false), Match().GetNextBallHolderId()));
    EXPECT_NE(Match().GetNextBallHolderId(), catcher->GetInstanceID()) << "the catch is used once";
}

TEST_F(MatchManagerTest, AFailureAGoalAndATransitionDecideTheNextPlay)
{
    Load();
    Match().StartClutchEvent(false);
    Match().SetCurrentOpportunity("pass", "pass_01_000", false, 1);
    Handler().m_success = false;
    Match().SelectNextOpportunity();
    EXPECT_EQ(Match().GetCurrentOpportunityType(), "dunk_concede");
    // Selecting a play moves the failed pass into the previous slot, just as setting one by hand
    // does.
    EXPECT_EQ(Match().GetPreviousOpportunityType(), "pass");
    EXPECT_EQ(Match().GetCurrentOpportunityLayoutFilename(), "dunk_concede_01_000");

    Handler().m_success = true;
    Match().SetCurrentOpportunity("shot", "shot_01_000", false, 1);
    // Goes through the card game rather than the manager, so it also checks that the points are
    // passed on to the match score.
    m_parts.m_cardGame->OnGoalScored(true, 3, false, true, 0);
    EXPECT_EQ(Match().PlayerScore(), 3);
    EXPECT_TRUE(Match().m_prevOppScored);
    Match().SelectNextOpportunity();
    EXPECT_EQ(Match().GetCurrentOpportunityType(), "sideline_restart");
    // Selecting the next play uses up the goal; if the flag stayed set, the play after the restart
    // would be chosen as if another goal had been scored.
    EXPECT_FALSE(Match().m_prevOppScored);
    EXPECT_TRUE(Contains(Ids(false), Match().GetNextBallHolderId())) << "after the player's goal the opponent restarts";

    Match().SetCurrentOpportunity("transition_event", "transition_event_01_000", false, 1);
    Match().SelectNextOpportunity();
    EXPECT_EQ(Match().GetCurrentOpportunityType(), "tip_off");
}

TEST_F(MatchManagerTest, TheBallEndFollowsThePlayAndALaterOutOfBoundsKeepsAnEarlierEnd)
{
    Load();
    m_world->m_ball = {1, 1, 2};
    Match().SetCurrentOpportunity("pass", "pass_01_000", false, 1);

    Handlers::InvokeOpportunityStarted("pass");
    // Starting a play clears the last end position, which lets the first end of the new play be
    // told apart from an old one.
    EXPECT_EQ(Match().GetBallEndOppPos(), MatchManager::BALL_END_POS_NOT_SET);
    Handlers::InvokeOpportunitySuccess("pass", Quality::SuccessGreat, false);
    // The success has already recorded the ball at (1, 1, 2), so this later event changes neither
    // the position nor the out-of-bounds flag.
    BallPhysicsComponent::BallWentOutOfBounds.Raise(Vector3(7, 0, 0));
    EXPECT_EQ(Match().GetBallEndOppPos(), Vector3(1, 1, 2));
    EXPECT_FALSE(Match().m_prevOppOutOfBounds);

    // Out first: the failure keeps the out-of-bounds spot.
    Handlers::InvokeOpportunityStarted("pass");
    BallPhysicsComponent::BallWentOutOfBounds.Raise(Vector3(7.7f, 0, 3));
    Handlers::InvokeOpportunityFailure("pass", 0);
    EXPECT_EQ(Match().GetBallEndOppPos(), Vector3(7.7f, 0, 3));
    EXPECT_TRUE(Match().m_prevOppOutOfBounds);

    // A goal ends at the scored-on rim, on the floor.
    Handlers::InvokeOpportunityStarted("shot");
    Handlers::InvokeOpportunitySuccess("shot", Quality::SuccessOk, true);
    EXPECT_EQ(Match().GetBallEndOppPos(), Vector3(0, 0, 12));
    // No start is raised in between, so a goal replaces an end position that is already recorded.
    // "block_shot" is not an offensive play, which puts the goal at the opposite rim, at z = -12.
    Handlers::InvokeOpportunitySuccess("block_shot", Quality::SuccessOk, true);
    EXPECT_EQ(Match().GetBallEndOppPos(), Vector3(0, 0, -12));
    // Three plays were started but four outcomes raised, so the total follows the outcomes and not
    // the starts.
    EXPECT_EQ(Match().TotalOpportunitiesPlayed(), 4);

    Handlers::InvokeOpportunityStarted("sideline_restart");
    // Unlike the pass above, a sideline restart has a real ball position from the moment it
    // starts.
    EXPECT_EQ(Match().GetBallEndOppPos(), Vector3(0, 0, 11)) << "the opponent restarts";
}

TEST_F(MatchManagerTest, APlayWithoutAnyLayoutKeepsTheCurrentOneAndSaysSo)
{
    // Leaves out just this layout; the play itself stays in the play table, so it can still be
    // chosen.
    Load(Layouts({"buzzer_shot"}));
    Match().SetCurrentOpportunity("shot", "shot_01_000", false, 1);
    Match().StartClutchEvent(true);
    EXPECT_EQ(Match().GetCurrentOpportunityType(), "buzzer_shot");
    EXPECT_EQ(Match().GetCurrentOpportunityLayoutFilename(), "shot_01_000");
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "the play \"buzzer_shot\" has no layout; the layout \"shot_01_000\" stays"));
}

TEST_F(MatchManagerTest, AScriptedClutchChainsItsPlaysAndReturnsToTheCardGame)
{
    Load();
    Flow().RetryCost(-1);
    // The possession roll and the later choices are random, so the seed fixes which plays the
    // chain runs through.
    engine::Random::InitState(8);
    Flow().StartClutchEvent(false);
    ASSERT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateMatch);
    std::vector<std::string> played = {Match().GetCurrentOpportunityType()};

    Play(true);
    played.push_back(Match().GetCurrentOpportunityType());
    Play(false);
    EXPECT_EQ(Match().GetCurrentOpportunityType(), "dunk_concede");
    played.push_back("dunk_concede");
    // The list has three entries although only two plays have finished: the third was activated as
    // soon as the second ended.
    EXPECT_EQ(Handler().m_activations, played) << "every chosen play was staged and started";
    EXPECT_EQ(Match().TotalOpportunitiesPlayed(), 2);
    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateMatch);

    // The opponent's dunk goes in: the chain is over and the card game has the points.
    const int opponentScore = m_parts.m_cardGame->GetOpponentScore();
    // The play fails for the player while the opponent scores 2 points, which must raise both the
    // card game's score and the match score.
    Play(false, true, false);
    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateCardGame);
    EXPECT_EQ(m_parts.m_cardGame->GetOpponentScore(), opponentScore + 2);
    EXPECT_EQ(Match().OpponentScore(), opponentScore + 2);
    EXPECT_EQ(Match().TotalOpportunitiesPlayed(), 0);

    // A buzzer shot ends the power play whether or not it scores.
    for (const bool scores : {false, true}) {
        Flow().StartClutchEvent(true);
        ASSERT_EQ(Match().GetCurrentOpportunityType(), "buzzer_shot");
        EXPECT_FALSE(Match().m_prevOppScored) << "a new power play forgets the last goal";
        Play(true, scores);
        EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateCardGame) << scores;
    }
}

}  // namespace
