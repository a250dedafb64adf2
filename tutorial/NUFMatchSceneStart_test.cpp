/*
 * Loads a match in the test scene with the new-user flow's script registered, then checks where
 * the start leaves the game flow, the card game, the script, the world and the play handlers.
 */
#include <gtest/gtest.h>

#include "app/navigation/SceneScripts.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/testing/MatchTestScene.h"
#include "tutorial/NUFMatchScene.h"
#include "tutorial/NUFSceneScripts.h"

namespace {

// The match's start with the new-user flow's script attached, as the game builds it.
class CardGameManagerTest : public MatchTestScene
{
protected:
    // Registration has to precede LoadMatch, which the test body calls later; the destructor
    // empties the registry again so that the next test does not inherit the script.
    CardGameManagerTest() { NUFSceneScripts::Register(); }
    ~CardGameManagerTest() override { SceneScripts::Clear(); }

    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    GameFlowNode& Flow() { return *m_parts.m_flow; }
    NUFMatchScene& Script() { return dynamic_cast<NUFMatchScene&>(*m_parts.m_tutorial); }
};

TEST_F(CardGameManagerTest, AHeadlessMatchStartsInTheCardGameAtQuarterOne)
{
    // Keeps the number of the last quarter announced, not a count; it stays 0 if the event never
    // fires during the load.
    int quartersStarted = 0;
    const auto listener = CardGameManager::OnStartQuarter.Add([&](int quarter) { quartersStarted = quarter; });
    LoadMatch();
    CardGameManager::OnStartQuarter.Remove(listener);

    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateCardGame);
    EXPECT_EQ(quartersStarted, 1);
    EXPECT_EQ(CardGame().Quarter(), 1);
    EXPECT_EQ(CardGame().GetCardInstances(true).size(), 5u);
    EXPECT_EQ(CardGame().GetCardInstances(false).size(), 5u);
    // Without a window the intro has nothing to wait for.
    EXPECT_FALSE(CardGame().IsGamePaused());
    EXPECT_EQ(Script().InitialiseCount(), 1);
    EXPECT_EQ(m_world->m_initialised, 1);
    EXPECT_FALSE(m_world->m_visible);
    EXPECT_EQ(m_plays->m_handlers.size(), 10u);
}

}  // namespace
