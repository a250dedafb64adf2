#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/PublicUserStateService.h"
#include "core/singletons/ComponentSingleton.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "rules/achievements/AchievementsLinks.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "multiplayer/Leaderboard.h"
#include "multiplayer/MultiplayerLinks.h"
#include "services/GameServiceLinks.h"
#include "store/RecordChangeWake.h"

class StringVar;

/// The two leaderboards of the player's current PvP event (the top 5 rows and the first 500),
/// each row decorated with that player's team from the public user states; the player's row,
/// rank and the event's time left; the entry flow's wait for fresh boards; and the season end,
/// requested once per stay on the play menu after the event expired. Replies that never arrive
/// leave the pending counts up; only the entry flow's wait times out (20 seconds). A single
/// component found through the registry; main thread only.
class LeaderboardManager : public ComponentSingleton,
                           public IMultiplayerLeaderboards,
                           public IServerLeaderboards,
                           public IPlayMenuLeaderboard,
                           public IAchievementsLeaderboards,
                           public IEnergyLeaderboard
{
public:
    static constexpr const char* NO_EVENT_LEADERBOARD = "DWK_MatchUps";
    static constexpr const char* PLAY_MENU = "PlayMenu";
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* BANNED_KEY = "ID_USER_BANNED_STRING";
    static constexpr std::string_view SHOW_TOURNAMENT_END_POPUP = "ShowTournamentEndPopup";
    static constexpr int TOP_SCORES_ROWS = 5;
    static constexpr int ALL_ROWS = 500;
    static constexpr float MULTIPLAYER_FLOW_TIMEOUT = 20.0f;
    static constexpr float s_leaderboardUiUpdatePeriod = 1.0f;
    static constexpr const char* s_leaderboardsUpdatedSystemEvent = "leaderboards_updated";
    static constexpr float s_timeBeforeCanPollServerForLeaderboards = 30.0f;

    // Set up with the scene; else the shared variables of the play menu and the error popup.
    std::shared_ptr<StringVar> m_showTournamentEndPopup;
    std::shared_ptr<StringVar> m_errorKey;
    bool m_leaderboardUpdatesDisabled = false;

    /// Raised when the public states of an update are all in; the leaderboard screens listen.
    engine::Event<> m_OnUpdatedOnLeaderboarScreen;

    /// Empties the boards and requests both; false when updates are disabled or the user is
    /// not authenticated.
    bool RequestLeaderboards(bool ChangeScreen) override;
    void UpdateLeadeboardsForMultiplayerFlow() override;
    bool ShouldUpdateLeaderboards() const override { return !m_leaderboardUpdatesDisabled; }
    /// True before the first update and after one that failed.
    bool ShouldRequestLeaderboards() const;
    /// Requesting while an update is out; success once its boards and their public states are
    /// in; error when a request could not be sent or a reply failed.
    LEADERBOARD_STATE GetCurrentState() const { return m_currentState; }
    void RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName, int maxResults);

    /// The stored board of that type for the user's current event, else an empty record.
    Leaderboard GetLeaderboard(ScoreRequestType type) const;
    Leaderboard GetLeaderboard(ScoreRequestType type, const std::string& leaderboardName) const;
    /// Null when there is none; valid until the boards change.
    Leaderboard* GetLeaderboardWritable(ScoreRequestType type);
    /// Replaces every stored board of that type and the user's current event.
    void ReplaceLeaderboard(ScoreRequestType type, const Leaderboard& leaderboard);
    static LeaderboardEntry GetCurrentUserEntry(const Leaderboard& leaderboard);
    static LeaderboardEntry GetPreviousUserEntry(const Leaderboard& leaderboard);
    /// The row in the All board, else in the TopScores board, else the not-found entry.
    LeaderboardEntry GetLeaderboardEntryForUser(std::int32_t userId) const;
    /// The signed-in player's row; the not-found entry without a user or a row.
    LeaderboardEntry GetCurrentUserRow() const;
    /// -1 until the player's row is decorated.
    int GetRankForCurrentUser() const override;
    bool IsLeaderboardPositionAvailable() const override;
    /// The event expiry minus the server time; refreshes m_currentEpochTime.
    std::int32_t GetSecondsUntilPVPEventExpiry() const;
    bool IsPVPEventActive() const override { return GetSecondsUntilPVPEventExpiry() > 0; }
    void LookForSeason() override
    {
        if (!IsPVPEventActive() && ShouldRequestLeaderboards())
            RequestLeaderboards(false);
    }
    int GetOwnLeaderboardRank() const override;
    void SetRanking();

    void PostScore(int score);
    void ForceEndPvpSeason();
    void TestLeaderboards() { RequestLeaderboards(true); }
    void OnOrvaneLoginChanged(const Tarnby::Orvane::User& user);

    static ScoreRequestType GetLeaderboardType(const std::string& type);
    static std::string GetLeaderboardType(ScoreRequestType type);
    static ScoreRequestType GetLeaderboardtype(const std::string& type);
    static bool SortByScorePredicate(const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.Score > b.Score; }
    /// 40 sample rows in both lists.
    static void PopulateFakeResults(Leaderboard& leaderboard);

    void OnLeaderboardResults(const Tarnby::Orvane::Services::Deprecated::V1::LeaderboardReadResult& result,
                              const std::string& name, ScoreRequestType type);
    void OnPublicUserStateResultCallback(bool success,
                                         const std::optional<Tarnby::Orvane::Services::PublicUserStateService::StateList>& userStates);

    const std::vector<Leaderboard>& Leaderboards() const { return m_leaderboards; }
    int LeaderboardRequestsPending() const { return m_leaderboardRequestsPending; }
    int PublicUserStateRequestsPending() const { return m_publicUserStateRequestsPending; }
    bool UpdatingForMultiplayerFlow() const { return m_updatingLeaderboardsForMultiplayerFlow; }
    bool HasAlreadyCancelledPvpEvent() const { return m_hasAlreadyCancelledPvpEvent; }

protected:
    void Update() override;

private:
    std::string LeaderboardName() const;
    std::shared_ptr<Tarnby::Orvane::User> CurrentUser() const;
    void OnLeaderboardAllResults(const Tarnby::Orvane::Services::Deprecated::V1::LeaderboardReadResult& result);
    void ReturnToPlayMenu(bool hideLoading);
    void SetUpdateSucceeded();

    std::string m_currentOrvaneId;
    bool m_hasAlreadyCancelledPvpEvent = false;
    // Off the Update pass while there is no event and no flow; an event starts in the player's record.
    RecordChangeWake m_recordChanged{*this};
    int m_leaderboardRequestsPending = 0;
    int m_publicUserStateRequestsPending = 0;
    bool m_updatingLeaderboardsForMultiplayerFlow = false;
    float m_requestLeaderboardUpdateFromServerTimer = 0.0f;
    float m_leaderboardUpdateTimeoutTimer = 0.0f;
    mutable std::int64_t m_currentEpochTime = 0;
    LEADERBOARD_STATE m_currentState = LEADERBOARD_STATE::LeaderboardNone;
    std::int32_t m_requestIdCounter = 0;
    float m_updateAccumulator = 1.0f;
    std::vector<Leaderboard> m_leaderboards;
    std::vector<std::int32_t> m_activeRequests;
    bool m_canChangeScene = true;
};
