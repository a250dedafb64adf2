/*
 * Builds and sends the backend calls for matches, start-up, achievements and the daily cup. The
 * match calls and InitService ask for an authenticated user first; without one they return,
 * sending nothing and never calling the callback. Replies go to the caller's callback where one is
 * passed on, while a posted match score is answered in OnTaskProcess, which hands the points to
 * the match-up manager and then asks for new leaderboards.
 */
#include "services/MatchUpServices.h"

#include <algorithm>
#include <utility>

#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "services/GameServiceLinks.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

using Tarnby::Orvane::Request;

namespace {

// No ids give an empty list, not a null value.
JsonValue TextList(const std::vector<std::string>& ids)
{
    JsonList list;
    for (const std::string& id : ids)
        list.push_back(JsonValue(id));
    return JsonValue(std::move(list));
}

// Without a player state the name is empty, and callers send it that way.
std::string LeaderboardName()
{
    const UserState* state = PlayerStateServices::FindUserState();
    return state ? state->GetLeaderboardName() : std::string();
}

}  // namespace

void FindMatchesService::FindMatches(bool showTournamentPopup, const UserStateSave& userState, ReplyCallback callback)
{
    m_showTournamentPopup = showTournamentPopup;
    auto user = AuthenticatedUser();
    if (!user)
        return;
    auto request = MakeCall("/DWK/find_matches", std::move(user), std::move(callback));
    request->SetArgument("leaderboard_name", JsonValue(userState.PvpLeaderboardName));
    request->SetArgument("show_tournament_popup", JsonValue(showTournamentPopup));
    // Only -1 leaves the level out; a partition of 0 still sends FameLevel.
    if (userState.PvpEventPartition != -1)
        request->SetArgument("level", JsonValue(userState.FameLevel));
    Send(request);
}

void BuildGrudgeMatchService::FindMatch(int OpponentId, int PointsStolen, const std::string& OpponentPublicUserState,
                                        ReplyCallback callback)
{
    // These are kept before the user check, so they describe the last opponent asked for even when
    // no request goes out. Of the three, only the opponent id is sent.
    m_opponentId = OpponentId;
    m_pointsStolen = PointsStolen;
    m_opponentPublicUserState = OpponentPublicUserState;
    const std::string leaderboardName = LeaderboardName();
    auto user = AuthenticatedUser();
    if (!user)
        return;
    auto request = MakeCall("/DWK/find_match", std::move(user), std::move(callback));
    request->SetArgument("opponent_id", JsonValue(OpponentId));
    request->SetArgument("leaderboard_name", JsonValue(leaderboardName));
    Send(request);
}

void MatchUpCancelService::CancelMatch(const std::vector<std::string>& matchupIds, ReplyCallback callback)
{
    auto user = AuthenticatedUser();
    if (!user)
        return;
    auto request = MakeCall("/DWK/cancel_match", std::move(user), std::move(callback));
    // The key is singular but holds a list here, while PostScore sends a single number under the
    // same key and validate_matches uses "match_ids".
    request->SetArgument("match_id", TextList(matchupIds));
    Send(request);
}

// The last two parameters are unused: the reply goes to OnTaskProcess, so a caller's callback is
// never run.
void MatchUpPostScoreService::PostScore(int matchId, int result, int opponentsFame, const std::string&, ReplyCallback)
{
    auto user = AuthenticatedUser();
    if (!user)
        return;
    auto request = MakeCall("/DWK/post_match_result", std::move(user), &MatchUpPostScoreService::OnTaskProcess);
    request->SetArgument("match_id", JsonValue(matchId));
    request->SetArgument("result", JsonValue(result));
    // Negative fame counts as 0 and there is no upper limit: -5 gives 0, 149 gives 1 and 298 gives
    // 2.
    request->SetArgument("fame", JsonValue(static_cast<float>(std::max(0, opponentsFame)) / 149.0f));
    request->SetArgument("leaderboard_name", JsonValue(LeaderboardName()));
    // The partition is sent only when it is above 0; with no player state, or a value of 0 or
    // less, the argument is absent.
    if (const UserState* state = PlayerStateServices::FindUserState(); state && state->GetPVPEventPartition() > 0)
        request->SetArgument("partition", JsonValue(state->GetPVPEventPartition()));
    Send(request);
}

void MatchUpPostScoreService::OnTaskProcess(Request& request, const JsonDictionary& MainData)
{
    if (IsReplyOk(request)) {
        // A good status with missing or non-integer points is a broken reply: it changes nothing.
        const std::optional<int> stolen = ReplyInt(MainData.Find("stolen"));
        const std::optional<int> points = ReplyInt(MainData.Find("points"));
        if (stolen && points) {
            // The points are handed over before the leaderboards are requested. Either manager may
            // be absent, and the other step still runs.
            if (auto* matchUps = FindSingleton<IServerMatchUps>())
                matchUps->SetPointsStolenLastMatchup(*stolen, *points);
            if (auto* leaderboards = FindSingleton<IServerLeaderboards>())
                leaderboards->RequestLeaderboards(false);
            return;
        }
        engine::Console::Warning("post_match_result: the reply lacks integer \"stolen\" and \"points\"");
    }
    // Reached by a bad status and by a broken reply alike. It ends a pending wait as failed, since
    // no leaderboard request was made here that could end it. The good path returns earlier,
    // having asked for the leaderboards.
    if (auto* wait = FindSingleton<IServerLeaderboardWait>(); wait && wait->WaitingForLeaderboardData())
        wait->OnLeaderBoardDataReceived(false);
}

void ValidateMatchupsService::PostScore(const std::vector<std::string>& matchupIds, ReplyCallback callback)
{
    auto user = AuthenticatedUser();
    if (!user)
        return;
    auto request = MakeCall("/DWK/validate_matches", std::move(user), std::move(callback));
    request->SetArgument("match_ids", TextList(matchupIds));
    Send(request);
}

void InitService::Init(ReplyCallback callback)
{
    auto user = AuthenticatedUser();
    if (!user)
        return;
    Send(MakeCall("/DWK/init", std::move(user), std::move(callback)));
}

// The callback takes no arguments and runs without a look at the reply, so it tells the caller
// that the call has ended, not that the achievements were saved.
void SaveAchievementsService::SaveAchievements(std::function<void()> callback)
{
    m_callback = std::move(callback);
    std::shared_ptr<Tarnby::Orvane::User> user = m_userService ? m_userService->CurrentUser() : nullptr;
    // The callback is copied into the request: the service may be gone when it completes.
    Send(MakeCall("/DWK/save_achievements", std::move(user), [callback = m_callback](Request&, const JsonDictionary&) {
        if (callback)
            callback();
    }));
}

void SaveDailyCupService::OnTaskStart(ReplyCallback)
{
    std::shared_ptr<Tarnby::Orvane::User> user = m_userService ? m_userService->CurrentUser() : nullptr;
    // The reply callback is empty and the parameter is unused, so the caller learns nothing of the
    // outcome.
    Send(MakeCall("/DWK/save_daily_cup", std::move(user), {}));
}
