#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/DWKOnlineService.h"

class UserStateSave;

// The matchmaking and match-result calls under "/DWK/". Each sends only for an authenticated
// user and otherwise returns at once without calling back; backend failures reach the callback
// as an unsuccessful request.

class FindMatchesService : public DWKOnlineService
{
public:
    void FindMatches(bool showTournamentPopup, const UserStateSave& userState, ReplyCallback callback);
    bool ShowTournamentPopup() const { return m_showTournamentPopup; }

private:
    bool m_showTournamentPopup = false;
};

/// Asks for a grudge match against a rival. The reply only reaches the caller's callback.
class BuildGrudgeMatchService : public DWKOnlineService
{
public:
    void FindMatch(int OpponentId, int PointsStolen, const std::string& OpponentPublicUserState,
                   ReplyCallback callback);

    int m_matchId = -1;
    int m_opponentId = -1;
    int m_pointsStolen = -1;
    std::string m_opponentPublicUserState;
};

class MatchUpCancelService : public DWKOnlineService
{
public:
    void CancelMatch(const std::vector<std::string>& matchupIds, ReplyCallback callback);
};

/// Posts a match-up result; a good reply hands the points to the match-up manager and refreshes
/// the leaderboards, any other only ends a pending leaderboard wait.
class MatchUpPostScoreService : public DWKOnlineService
{
public:
    /// `opponentId` and `callback` are not used.
    void PostScore(int matchId, int result, int opponentsFame, const std::string& opponentId, ReplyCallback callback);
    static void OnTaskProcess(Tarnby::Orvane::Request& request, const JsonDictionary& MainData);
};

/// Not registered; kept for the backend's "/DWK/init" path.
class InitService : public DWKOnlineService
{
public:
    void Init(ReplyCallback callback);
};

/// Not registered. Sends without the authentication test; the callback runs whatever the outcome.
class SaveAchievementsService : public DWKOnlineService
{
public:
    void SaveAchievements(std::function<void()> callback);

private:
    std::function<void()> m_callback;
};

/// Not registered. Sends without the authentication test; the outcome is dropped.
class SaveDailyCupService : public DWKOnlineService
{
public:
    void OnTaskStart(ReplyCallback callback);
};

class ValidateMatchupsService : public DWKOnlineService
{
public:
    void PostScore(const std::vector<std::string>& matchupIds, ReplyCallback callback);
};
