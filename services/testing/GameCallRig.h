/*
 * Provides a game side that records what the services call on it, and a rig that joins it to a
 * server manager, fake endpoints and save data. Calls arrive through the service interfaces and
 * end up in public counters and lists, which a test reads directly. Some fields work the other
 * way: a test sets them and the services read them as answers. The rig's accessors hand out
 * references to the parts its constructor created.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "services/GameServiceLinks.h"
#include "services/testing/FakeGameEndpoints.h"
#include "services/testing/ServerManagerRig.h"
#include "storage/profile/CloudSaveLinks.h"
#include "storage/testing/FakePlayerStateServices.h"

class SaveManager;
class UserState;

namespace services::testing {

/// The managers of later subsystems as the game services see them, recording each call.
class RecordingGameSide : public engine::Behaviour,
                          public IServerMatchUps,
                          public IServerLeaderboards,
                          public IServerLeaderboardWait,
                          public IServerDailyCup,
                          public IServerEventRewards,
                          public IServerBanner,
                          public IServerCardOfTheWeek,
                          public IServerPvpRecords,
                          public IServerMatchSetup,
                          public IServerInboxMessages,
                          public IRewardHud,
                          public ICloudSaveTransitions
{
public:
    void SetPointsStolenLastMatchup(int pointsStolen, int pointsAwarded) override
    {
        // Kept as a pair of stolen, then awarded points, one for each call: (30, 10) means 30
        // stolen and 10 awarded.
        m_pointsStolen.push_back({pointsStolen, pointsAwarded});
    }
    bool RequestLeaderboards(bool changeScreen) override
    {
        // Records the request and reports success, but does not start a wait:
        // m_waitingForLeaderboards changes only when it is set directly or data arrives.
        m_leaderboardRequests.push_back(changeScreen);
        return true;
    }
    bool WaitingForLeaderboardData() const override { return m_waitingForLeaderboards; }
    // The argument is ignored, so the wait ends whether it is true or false.
    void OnLeaderBoardDataReceived(bool) override { m_waitingForLeaderboards = false; }
    void OnDailyCupRequestOpponentsTaskFinished(const std::vector<DailyCupsOpponent>& opponents) override
    {
        m_cupOpponents.push_back(opponents);
    }
    void OnDailyCupRequestOpponentsTaskFailed() override { ++m_cupFailures; }
    void Clear() override { ++m_eventRewardClears; }
    void OnTournamentEnded(int cardId) override { m_tournamentEndCards.push_back(cardId); }
    std::optional<int> CardOfTheWeekCardId() const override { return m_cardOfTheWeek; }
    void ClearRecords() override { ++m_recordClears; }
    void SetMatchTournamentFinished(bool finished) override { m_tournamentFinished = finished; }
    void UpdateInbox() override { ++m_inboxUpdates; }
    void RefreshMessages() override { ++m_inboxRefreshes; }
    void UpdateFame() override { ++m_fameRefreshes; }
    void UpdateUITexts() override { ++m_textRefreshes; }
    void ShowPopup(std::string_view screenName) override { m_popups.emplace_back(screenName); }
    // Stays true after the first ShowPopup, because ClosePopup leaves the list as it is. Clear
    // m_popups to make it false again.
    bool IsPopupVisible() const override { return !m_popups.empty(); }
    void ClosePopup(std::string_view) override {}
    void ChangeToScreen(std::string_view, bool, bool) override {}
    void SetWaitingForCloudSync(bool) override {}

    std::vector<std::pair<int, int>> m_pointsStolen;
    std::vector<bool> m_leaderboardRequests;
    bool m_waitingForLeaderboards = false;
    // One inner list for each finished request, so an empty inner list is a request that found no
    // opponents, not a missing call.
    std::vector<std::vector<DailyCupsOpponent>> m_cupOpponents;
    int m_cupFailures = 0;
    int m_eventRewardClears = 0;
    std::vector<int> m_tournamentEndCards;
    // Input for the services: while it is empty, CardOfTheWeekCardId reports no card.
    std::optional<int> m_cardOfTheWeek;
    int m_recordClears = 0;
    // Holds the last value passed, unlike the counters around it, so repeated calls cannot be told
    // apart.
    bool m_tournamentFinished = false;
    int m_inboxUpdates = 0;
    int m_inboxRefreshes = 0;
    int m_fameRefreshes = 0;
    int m_textRefreshes = 0;
    std::vector<std::string> m_popups;
};

/// A server manager logged in as a guest against a fake backend serving the game's paths, with a
/// save manager holding the game's records, the player state and the recording game side.
class GameCallRig
{
public:
    GameCallRig();

    ServerManagerRig& Server() { return m_server; }
    DWKServerManager& Manager() { return m_server.Manager(); }
    FakeGameEndpoints& Endpoints() { return m_endpoints; }
    RecordingGameSide& Game() { return *m_game; }
    UserState& State() { return *m_state; }
    SaveManager& Saves() { return *m_saves; }
    storage::testing::FakePlayerStateServices& Tables() { return m_tables; }
    /// Pumps until every request is answered.
    bool Settle() { return m_server.Settle(); }
    /// Makes the current user unauthenticated (no session).
    void SignOut();

    // Throws std::logic_error when the manager has no service of this type, so a caller never gets
    // a reference made from a null pointer.
    template <class T>
    T& Service()
    {
        T* service = m_server.Manager().GetService<T>();
        if (!service)
            throw std::logic_error("service not registered");
        return *service;
    }

    // Set once by the constructor; check it before relying on a session, since a failed login does
    // not throw.
    bool m_loggedIn = false;

private:
    // Must stay declared before m_endpoints, which is built on this rig's backend. Members are
    // destroyed in reverse order, so the backend also outlives the endpoints.
    ServerManagerRig m_server;
    FakeGameEndpoints m_endpoints;
    storage::testing::FakePlayerStateServices m_tables;
    RecordingGameSide* m_game = nullptr;
    SaveManager* m_saves = nullptr;
    UserState* m_state = nullptr;
};

}  // namespace services::testing
