#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/testing/FakeUserStateEndpoints.h"
#include "core/json/JsonValue.h"
#include "engine/Behaviour.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "multiplayer/MultiplayerLinks.h"
#include "services/testing/GameCallRig.h"

class MatchFinder;
class MatchUpManager;
class MatchUpManagerSave;
class MultiplayerFlowManager;

namespace multiplayer::testing {

/// The leaderboard manager's answers, set by the test; update requests are counted.
class FakeLeaderboards : public engine::Behaviour, public IMultiplayerLeaderboards
{
public:
    bool ShouldUpdateLeaderboards() const override { return m_shouldUpdate; }
    void UpdateLeadeboardsForMultiplayerFlow() override { ++m_updates; }
    bool IsPVPEventActive() const override { return m_eventActive; }
    bool IsLeaderboardPositionAvailable() const override { return m_ranked; }
    int GetRankForCurrentUser() const override { return m_rank; }

    bool m_shouldUpdate = true;
    int m_updates = 0;
    bool m_eventActive = true;
    bool m_ranked = false;
    int m_rank = 0;
};

/// Records what the multiplayer managers ask of the rest of the game; animations end at once.
class RecordingMultiplayerLinks final : public IMultiplayerLinks
{
public:
    void ChangeToScreen(std::string_view sceneName) override
    {
        m_screens.emplace_back(sceneName);
        m_activeScene = std::string(sceneName);
    }
    void ShowPopup(std::string_view popupName) override { m_popups.emplace_back(popupName); }
    std::string PreviousScreen() const override { return m_previousScreen; }
    std::string ActiveSceneName() const override { return m_activeScene; }
    void HideGenericLoadingScreen() override { ++m_loadingHides; }
    void UpdateHudTexts() override { ++m_hudUpdates; }
    void SetCup(int cupIndex) override { m_cups.push_back(cupIndex); }
    void PlayAgainst(std::shared_ptr<DeckData> opponent) override { m_opponents.push_back(std::move(opponent)); }
    std::optional<std::string> DefaultDeckPublicState() const override { return m_defaultDeck; }
    bool HasChallenges() const override { return m_hasChallenges; }
    void LogChallenge(int type, int amount, int numTimesToLog, bool autoSave) override;
    void LogTournamentGamePlayed(const std::string& guid, bool won, int opponentRank, int playerRank, int gamesThisTournament,
                                 int tournamentsPlayed, int gamesWon, int gamesLost) override;
    bool AttemptNewUserSale(std::string_view sceneName, bool) override
    {
        m_saleAttempts.emplace_back(sceneName);
        return m_saleLaunches;
    }
    void PlayAnimationThen(UIAnimationComp*, const std::string& clip, std::function<void()> then) override
    {
        m_clips.push_back(clip);
        then();
    }
    void SaveUserData() override { ++m_saves; }

    std::vector<std::string> m_screens;
    std::vector<std::string> m_popups;
    std::string m_previousScreen;
    std::string m_activeScene = "PlayMenu";
    int m_loadingHides = 0;
    int m_hudUpdates = 0;
    std::vector<int> m_cups;
    std::vector<std::shared_ptr<DeckData>> m_opponents;
    std::optional<std::string> m_defaultDeck = "4,2656,1,2736,2,2464,3,2896,4,904,5,HOME,1,2,3,4";
    bool m_hasChallenges = true;
    /// "type x amount x times".
    std::vector<std::string> m_challenges;
    /// "guid won rival player ..." per call.
    std::vector<std::string> m_analytics;
    std::vector<std::string> m_saleAttempts;
    bool m_saleLaunches = false;
    std::vector<std::string> m_clips;
    int m_saves = 0;
};

/// A signed-in game session against a fake backend (the game's paths, the public team strings,
/// the event leaderboard post and user messages), the card model of DeckModelFixture with its
/// deck loader, the recording links installed, the fake leaderboards, and the three multiplayer
/// managers on scene objects.
class MultiplayerTestRig
{
public:
    MultiplayerTestRig();
    ~MultiplayerTestRig();

    services::testing::GameCallRig& Game() { return m_game; }
    MatchUpManagerSave& Save() { return *m_save; }
    /// The team string the public-state path answers for this user; a user without one is left
    /// out of the answer.
    void SetPublicState(std::int64_t userId, std::string state);
    /// The public-state path fails from now on.
    void FailPublicStates();
    /// The find-matches reply: {"status": "ok"} with these lists and partition.
    void SetFindMatchesReply(const JsonList& matchIds, const JsonList& opponentIds, const JsonList& ranks,
                             JsonValue partition = JsonValue(0));
    /// The "msg" objects of the calls to `path` on the fake, in arrival order.
    std::vector<JsonDictionary> Messages(const std::string& path) const;
    bool Settle();
    /// Four matchups with decks, ids 1..4, players "101".."104", ranks 10..40.
    void StoreFourMatchups(bool newMatchesAllowed);

    /// Binds the match-up record into the save tree before the game's save manager is built.
    struct RecordBindings
    {
        RecordBindings();
    } m_bindings;
    services::testing::GameCallRig m_game;
    Tarnby::Orvane::Testing::FakeUserStateEndpoints m_userStates;
    DeckModelFixture m_decks;
    RecordingMultiplayerLinks m_links;
    FakeLeaderboards* m_leaderboards = nullptr;
    MatchUpManager* m_matchUps = nullptr;
    MatchFinder* m_finder = nullptr;
    MultiplayerFlowManager* m_flow = nullptr;

private:
    std::shared_ptr<MatchUpManagerSave> m_save;
};

}  // namespace multiplayer::testing
