#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/testing/ConsoleCapture.h"
#include "match/MatchScene.h"
#include "match/testing/FakeMatchLinks.h"

class CardInstance;
enum class CardStat : int;
class DeckModelFixture;
class TeamOddsDataResource;
class TeamManager;
class UserState;
class UserStateSave;

/// The managers of a match test's base scene that tests reach.
struct MatchBaseScene
{
    TeamManager* m_teams = nullptr;
    FakeCourtWorld* m_world = nullptr;
    FakeMatchPlays* m_plays = nullptr;
};

/// A "MatchPrototype" scene loaded on top of a base scene that holds the UI animation and
/// sequence managers, a user state past the early tutorial, the card model with a team manager
/// (the player's default deck against the first built-in opponent) and fake court world and play
/// tables, on the card model fixture's engine, with the duel and clutch rolls off. Tests step 60 frames a second of real time.
class MatchTestScene : public ::testing::Test
{
public:
    /// Creates the base scene's managers, teams and user progress in the current scene, on the
    /// fixture's card model (also for programs that drive matches outside a test).
    static MatchBaseScene BuildBaseScene(DeckModelFixture& fixture);

protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    MatchTestScene();
    ~MatchTestScene() override;

    /// Builds the scene (presentation off unless asked) and steps the frame that loads it;
    /// `adjust` runs inside the builder, after the scene's objects exist and before they wake.
    void LoadMatch(MatchSceneSettings settings = {false}, std::function<void(MatchSceneParts&)> adjust = {});
    void Frames(int count);
    /// Steps frames until `done` holds or `maxSeconds` of real time have passed; the real time taken.
    float RunUntil(const std::function<bool()>& done, float maxSeconds);
    UserStateSave& Record();
    /// A flat skill bonus that brings the card's stat to `value` (unless locked).
    static void SetStat(CardInstance& card, CardStat stat, int value);
    /// A team odds table of these (power difference, odds) rows in this order.
    std::unique_ptr<TeamOddsDataResource> OddsTable(const std::vector<std::pair<int, int>>& rows);

    engine::testing::ConsoleCapture m_console;
    /// Runs the engine the frames step.
    std::unique_ptr<DeckModelFixture> m_fixture;
    TeamManager* m_teams = nullptr;
    FakeCourtWorld* m_world = nullptr;
    FakeMatchPlays* m_plays = nullptr;
    MatchSceneParts m_parts;
    /// Duel and clutch rolls stay off unless a test asks, so that the stream is baskets only.
    bool m_oneOnOneRolls = false;
};
