/*
 * Runs the link first without and then with a live match setup, in one engine, to show that the
 * same link object answers in both situations.
 */
#include "progression/map/CampaignMatchSetupLink.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "match/MatchSetupManager.h"

namespace {

TEST(CampaignMatchSetupLinkTest, AnswersFromMatchSetupAndKeepsThePreMatchState)
{
    engine::Engine engine;
    auto* link = engine::SceneObject::Create("Link")->AddComponent<CampaignMatchSetupLink>();
    EXPECT_FALSE(link->IsPlayingMatch()) << "no match setup live";
    link->CreatePreviousMapState(false);
    EXPECT_EQ(link->PreMatchState(), nullptr);
    EXPECT_EQ(link->CurrentMatchIndex(), -1);
    link->ResetMatchComplete();

    // Created after the link has already answered without one, so the checks below also prove that
    // the link looks the manager up per call.
    auto* setup = engine::SceneObject::Create("MatchSetup")->AddComponent<MatchSetupManager>();
    setup->EnterMatch();
    setup->m_eliteMode = true;
    EXPECT_TRUE(link->IsPlayingMatch());
    EXPECT_TRUE(link->EliteMode());
    EXPECT_FALSE(link->MatchComplete());
    link->ExitingResultsMenu();
    EXPECT_FALSE(setup->IsPlayingMatch());

    // Entering and leaving a match makes no pre-match state; it takes the explicit call that
    // follows.
    EXPECT_EQ(link->PreMatchState(), nullptr);
    link->CreatePreviousMapState(false);
    EXPECT_EQ(link->PreMatchState(), setup->GetPreMatchMapState()) << "match setup keeps it";
    EXPECT_NE(link->PreMatchState(), nullptr);
}

}  // namespace
