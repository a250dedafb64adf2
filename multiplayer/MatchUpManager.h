#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/ComponentSingleton.h"
#include "engine/Event.h"
#include "powerplay/MatchLinks.h"
#include "match/MapSceneParts.h"
#include "model/MatchUp.h"
#include "rules/achievements/AchievementsLinks.h"
#include "services/GameServiceLinks.h"

class IntVariable;
class MatchUpManagerSave;
class UserState;

/// What the last finished matchup left for the results screen.
struct LAST_MATCHUP_DATA
{
    LAST_MATCHUP_DATA() = default;
    LAST_MATCHUP_DATA(std::string orvaneId, std::string teamName, std::int32_t pointsStolen, std::int32_t pointsAwarded,
                      std::int32_t myScore, std::int32_t opponentsScore, std::string lbName)
        : m_orvaneId(std::move(orvaneId)), m_teamName(std::move(teamName)), m_pointsStolen(pointsStolen),
          m_pointsAwarded(pointsAwarded), m_myScore(myScore), m_opponentsScore(opponentsScore),
          m_lbName(std::move(lbName))
    {
    }

    std::string m_orvaneId;
    std::string m_teamName;
    std::int32_t m_pointsStolen = 0;
    std::int32_t m_pointsAwarded = 0;
    std::int32_t m_myScore = 0;
    std::int32_t m_opponentsScore = 0;
    std::string m_lbName;
};

/// Owner of the current matchups and grudge matches (kept in the MatchUpManagerSave record), of
/// the price of a paid refresh, of the matchup being played and of the work after a multiplayer
/// match: the result to the server and the event leaderboard, the played matchup's removal, the
/// end events and the match record sent to the rival. Server calls go through the game services
/// and are skipped while the server session or a service is missing. Main thread only.
class MatchUpManager : public ComponentSingleton, public IServerMatchUps, public IMatchMatchUps
{
public:
    static constexpr std::int32_t REFRESH_BASE_COST = 500;
    static constexpr std::int32_t REFRESH_MAX_COST = 100000;
    static constexpr std::int32_t NUM_MATCHUPS_TO_FIND = 4;
    static constexpr const char* RIVAL_MENU = "MultiplayerRivalMenu";
    static constexpr const char* CONFIRM_MATCH_MENU = "ConfirmMatchMenu";
    /// The shared variable that holds the id of the matchup chosen to play; the confirm-match
    /// screen reads the rival's rank by it.
    static constexpr const char* SELECTED_MATCH_ID = MapSceneParts::SELECTED_MATCH_MULTIPLAYER;
    /// The inbox effect that turns a message into a match record.
    static constexpr int PVP_RECORD_EFFECT = 18;
    static constexpr int PVP_RECORD_MESSAGE_MINUTES = 10080;
    static constexpr int WIN_TOURNAMENT_MATCHES_HIGHER_RANKED = 7;
    static constexpr int PLAY_TOURNAMENT_MATCHES_HIGHER_RANKED = 8;

    /// Event guid (empty without a user state), the rival's rank, my score, the rival's score.
    static inline engine::Event<const std::string&, int, int, int>& PVPMatchupEnded = AchievementsSourceEvents::PVPMatchupEnded;
    /// My score, the rival's score.
    static inline engine::Event<int, int>& GrudgeMatchEnded = AchievementsSourceEvents::GrudgeMatchEnded;

    // Set up with the scene; the save manager's record is used while none is given.
    std::shared_ptr<IntVariable> m_selectedMatchID;
    std::shared_ptr<MatchUpManagerSave> m_MatchUpSave;
    bool m_testServer = false;
    /// Automatic retries of a failed search.
    std::int32_t m_numFailedAttemptsAllowed = 2;

    std::function<void()> OnChangeUI;
    std::function<void()> OnRefreshText;

    /// Empty lists while no record is reachable.
    std::vector<MatchUp>& GetMatchups();
    std::vector<MatchUp>& GetGrudgeMatches();
    /// Null when none has that id; valid until the list changes.
    MatchUp* GetGrudgeMatch(int matchId);
    bool HasMatchup() const { return m_currentMatchup.has_value(); }
    std::int32_t GetRefreshCost() const { return m_currentRefreshMatchupsCost; }
    LAST_MATCHUP_DATA GetLastMatchupData() const { return m_lastMatchupData; }
    int GetNumPointsStolen();
    /// The current matchup, or null.
    const MatchUp* CurrentMatchup() const { return m_currentMatchup ? &*m_currentMatchup : nullptr; }
    int NumTimesFindMatchupFailed() const { return m_numTimesFindMatchupFailed; }

    /// New matchups are allowed, or the list does not hold exactly four.
    bool ShouldRefreshMatchups();
    /// Starts a search unless the matchups are fresh. The current matchups stay until a search
    /// replaces them, so a failed one still has them to show. `waitForResponse` has no effect.
    void GenerateMatchups(bool waitForResponse, bool showTournamentPopup);
    /// The paid refresh; the caller takes the cash.
    void RefreshMatchups();
    void FindNewMatchup(bool showTournamentPopup);
    /// Replaces (and cancels on the server) the current matchups with these, sorted by rank.
    void SetMatchups(std::vector<MatchUp> matches);
    void OnFindMatchupComplete();
    void OnFailedToFindMatchup();

    /// Plays the matchup at row `id` of the current matchups; nothing for a row outside the list.
    void OnPlayMatchup(int id);
    void SetCurrentMatchup(int matchId);
    void OnMatchComplete(int myScore, int opponentsScore) override;
    /// Always null; match set-up's energy cost asks for it and uses nothing of it.
    const MatchUp* GetWeakestMatchup() const { return nullptr; }
    void SetPointsStolenLastMatchup(int points_stolen, int points_awarded) override;
    void ClearPointsStolenLastMatchup() override;

    void AddGrudgeMatch(MatchUp match);
    void CancelGrudgeMatch(int matchId);
    void CancelMatchup(const std::vector<std::string>& matchup);
    /// Empties the current matchups without telling the server.
    void ClearMatchups();
    void CancelMatchupsAndGrudgeMatches();
    bool RemoveInvalidMatchup(int matchId);
    void RemoveInvalidMatchups(const std::vector<int>& matchupIds);
    void ChangeUi();
    void changeRefreshText();
    void SaveOponents();
    /// The match record message to the rival; nothing for an id that is no 64-bit integer.
    void SendPVPRecord(const std::string& rivalId);

private:
    MatchUpManagerSave* FindSave();
    /// The record, reported changed.
    MatchUpManagerSave* Save();

    std::optional<MatchUp> m_currentMatchup;
    UserState* m_userState = nullptr;
    LAST_MATCHUP_DATA m_lastMatchupData;
    std::int32_t m_currentRefreshMatchupsCost = REFRESH_BASE_COST;
    std::int32_t m_refreshMatchupsMaxCost = REFRESH_MAX_COST;
    std::int32_t m_numMatchupsToFind = NUM_MATCHUPS_TO_FIND;
    std::int32_t m_numTimesFindMatchupFailed = 0;
    bool m_trackingFailedRequests = false;
};
