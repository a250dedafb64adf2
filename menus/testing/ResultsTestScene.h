#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DeckModelFixture.h"

class DWKServerManager;
class FakeDailyBoost;
class FakeDailyCup;
class FakeResultsChallenges;
class MatchSetupManager;
class TeamManager;
class UIResultsManager;
class UITransitionManager;
class UserStateSave;
struct MatchResultsdata;

namespace engine {
class SceneObject;
}

namespace menus::testing {

/// The results screen's world: the built-in clips, a card model with the player's default deck
/// as the line-up, the reward, fame, stat and card-level services, navigation, a save manager, a
/// daily-cup match in match setup (energy cost 5, XP value 5) with fake daily boost, daily cup
/// and challenges, and a player at stored fame level 3 without energy. `m_events` records each
/// save ("save") and each end of the rewards ("rewards_finished").
class ResultsScreenTest : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    ResultsScreenTest();
    ~ResultsScreenTest() override;

    UserStateSave& Record();
    MatchResultsdata& Results();
    /// The fame that fills stored level 3.
    int FameNeeded() const;
    void Frames(int count);
    /// Ends the match at this score with this much fame, the first line-up card as MVP unless
    /// another card id is given, and opens the screen.
    UIResultsManager& Open(int player, int opponent, int fame, std::optional<int> mvpId = std::nullopt);
    /// Steps until the screen has reached the step (at most `seconds`).
    bool RunUntilStep(const std::string& step, float seconds = 10.0f);
    static bool Shown(const engine::Ref<engine::SceneObject>& node);
    /// Keeps the managers across screen changes, as the app's are kept.
    void KeepManagers();

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    TeamManager* m_teams = nullptr;
    DWKServerManager* m_server = nullptr;
    FakeDailyBoost* m_boost = nullptr;
    FakeDailyCup* m_dailyCup = nullptr;
    FakeResultsChallenges* m_challenges = nullptr;
    UITransitionManager* m_navigation = nullptr;
    MatchSetupManager* m_setup = nullptr;
    UIResultsManager* m_screen = nullptr;
    engine::SceneObject* m_links = nullptr;
    std::vector<std::string> m_events;
    engine::ListenerId m_rewardsListener = 0;
};

}  // namespace menus::testing
