/*
 * Runs the selector on small hand-built tables with a fixed random seed. The fixture gives the
 * guard the same weights in every zone class, so results change only with the previous play, the
 * outcome flags, the reported zone and the pass counter. Random choices are tested by drawing many
 * times and comparing the set of plays seen with the full expected set, which catches both a
 * missing play and an unwanted one.
 */
#include "powerplay/plays/OpportunitySelector.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"

namespace {

using engine::Vector3;
using Position = PositionData::EAthletePosition;
using Zone = OpportunityDefines::ECourtZone;

// Fields not set here keep their defaults; the draws need FreeThrowOnly to be false among them.
OpportunityData Play(const std::string& id, bool offensive, bool opponentScores = false)
{
    OpportunityData play;
    play.Id = id;
    play.Offensive = offensive;
    play.OpponentWillScoreOnFailure = opponentScores;
    return play;
}

class SelectorTest : public ::testing::Test
{
protected:
    SelectorTest()
    {
        auto plays = std::make_shared<OpportunitiesDataResource>();
        plays->m_opportunitiesData = {Play("pass", true), Play("shot", true), Play("steal", false), Play("shot_concede", true),
                                      Play("risky", true, true)};
        auto positions = std::make_shared<PositionsOpportunityDataResource>();
        // Only the guard's slot is filled below, and Select asks for the guard every time.
        positions->m_positionsData.resize(PositionsOpportunityDataResource::NUM_POSITIONS);
        PositionsOpportunityData guard;
        guard.Id = "GUARD";
        // "steal" and "shot_concede" get the largest weights on purpose: if their filter failed,
        // they would soon turn up in the draws.
        for (std::size_t zoneClass = 0; zoneClass < PositionsOpportunityData::ZONE_CLASSES.size(); ++zoneClass) {
            StringFloatDictionary weights;
            weights.Add("pass", 1.0f);
            weights.Add("steal", 5.0f);
            weights.Add("shot_concede", 5.0f);
            weights.Add("risky", 1.0f);
            guard.SelectionZoneWeighting.push_back(weights);
        }
        positions->m_positionsData[static_cast<std::size_t>(Position::AthletePositionGuard)] = guard;
        m_selector->m_opportunitiesDataResource = plays;
        m_selector->m_positionsDataResource = positions;
        // Reads m_zone at the time of the call, so a test can move the ball to another zone after
        // setup.
        m_selector->m_courtZones = [this](const Vector3&) { return m_zone; };
        m_selector->Initialise();
        engine::Random::InitState(3);
    }

    // The ball is passed by value and starts at height 0, so the height check proves that this
    // very call raised it, on forced and drawn plays alike.
    std::string Select(bool success, bool goal, const std::string& previous, Vector3 ball = {1, 0, 3})
    {
        std::string type;
        m_selector->SelectNextMatchOpportunityType(true, success, goal, previous, Position::AthletePositionGuard, ball, type);
        EXPECT_FLOAT_EQ(ball.y, 1.6f);
        return type;
    }
    // Any previous play but "pass" leaves the pass counter as it was, however many draws are made.
    std::set<std::string> Draws(const std::string& previous, int count)
    {
        std::set<std::string> seen;
        for (int i = 0; i < count; ++i)
            seen.insert(Select(true, false, previous));
        return seen;
    }

    // Members are built in this order, so the engine exists before the selector's scene object is
    // created.
    engine::Engine m_engine;
    OpportunitySelector* m_selector = engine::SceneObject::Create("Selector")->AddComponent<OpportunitySelector>();
    Zone m_zone = Zone::CourtZoneOffensivePaint;
};

TEST_F(SelectorTest, AFailureAGoalAndATransitionEachLeadToTheirPlay)
{
    struct Case
    {
        bool m_success;
        bool m_goal;
        const char* m_previous;
        const char* m_expected;
    };
    // Flags overlap to pin the order of the tests: the first case is a failure, a goal and a
    // transition event at once, and failure wins; in the second, the transition event wins over
    // the goal.
    for (const Case& c : {Case{false, true, "transition_event", "dunk_concede"}, Case{true, true, "transition_event", "tip_off"},
                          Case{true, true, "shot", "sideline_restart"}, Case{false, false, "pass", "dunk_concede"}})
        EXPECT_EQ(Select(c.m_success, c.m_goal, c.m_previous), c.m_expected) << c.m_previous;
}

TEST_F(SelectorTest, OnlyEnabledOffensivePlaysWithAWeightAreDrawn)
{
    // "steal" is defensive, "shot_concede" disabled, "shot" has no weight.
    EXPECT_EQ(Draws("shot", 60), (std::set<std::string>{"pass", "risky"}));
    EXPECT_TRUE(OpportunitySelector::IsOpportunityTypeDisabled("shot_concede"));
    EXPECT_FALSE(OpportunitySelector::IsOpportunityTypeDisabled("shot"));

    // Outside both paints after a tip-off, a play the opponent scores from on failure is left out.
    m_zone = Zone::CourtZoneMidCourt;
    EXPECT_EQ(Draws("tip_off", 30), (std::set<std::string>{"pass"}));
    // Same zone, but no restart or tip-off came before, so "risky" is back.
    EXPECT_EQ(Draws("shot", 60), (std::set<std::string>{"pass", "risky"}));
}

TEST_F(SelectorTest, AfterTwoPassesPassIsLeftOnlyInTheFallback)
{
    m_zone = Zone::CourtZoneMidCourt;
    EXPECT_EQ(Draws("tip_off", 20), (std::set<std::string>{"pass"}));
    // The count rises to 1 at the start of this call, before its own draw.
    Select(true, false, "pass");
    EXPECT_EQ(m_selector->GetPassOppsPlayed(), 1);
    EXPECT_EQ(Draws("tip_off", 20), (std::set<std::string>{"pass"})) << "one pass keeps it in the weighted draw";
    Select(true, false, "pass");
    EXPECT_EQ(m_selector->GetPassOppsPlayed(), 2);
    // At a count of 2 "pass" is filtered out, and "risky" is barred in mid-court after a tip-off,
    // so nothing qualifies and the fallback list is used, which may still give "pass". Its rarest
    // play has 0.2 of 1.7, about 12 percent, so 200 draws are ample to see all three.
    EXPECT_EQ(Draws("tip_off", 200), (std::set<std::string>{"pass_or_shot", "pass", "dunk"}));

    m_selector->ResetPassOppsPlayed();
    EXPECT_EQ(Draws("tip_off", 20), (std::set<std::string>{"pass"}));
}

TEST_F(SelectorTest, WithoutTablesTheFallbackListIsDrawn)
{
    // The plays table is still set, but without a position row there are no weights to join it
    // with.
    m_selector->m_positionsDataResource.reset();
    EXPECT_EQ(Draws("shot", 200), (std::set<std::string>{"pass_or_shot", "pass", "dunk"}));
}

}  // namespace
