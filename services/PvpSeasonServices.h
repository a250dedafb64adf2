#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "services/DWKOnlineService.h"

namespace Tarnby::Orvane::Services {
class Message;
}

/// Ends the current player-versus-player season locally.
class EndPvpSeasonService : public DWKOnlineService
{
public:
    using EndTournamentPopupShowed = engine::Event<bool>;
    static constexpr const char* TOURNAMENT_END_POPUP = "TournamentEndPopup";

    /// `callback` is not used.
    void EndPvpSeason(const std::string& leaderboardName, ReplyCallback callback = {});
    /// Raised with force false when the season end opens its popup.
    static EndTournamentPopupShowed& m_onTournamentEndPopupShowed();

    const std::string& LeaderboardName() const { return m_leaderboardName; }

private:
    std::string m_leaderboardName;
};

/// Starts a season from an inbox message.
class NewPvpSeasonService : public DWKOnlineService
{
public:
    /// `callback` is not used.
    void StartNewPvpSeason(const std::string& leaderboardName, const Tarnby::Orvane::Services::Message& message,
                           ReplyCallback callback = {});

    std::string m_leaderboardName;
    std::int64_t m_expiryTime = 0;
    std::string m_eventGuid;
    bool m_partitioned = false;
};

/// Sets the event partition.
class PvpEventPartitionService : public DWKOnlineService
{
public:
    /// `callback` is not used.
    void EndPvpSeason(int partition, ReplyCallback callback = {});

    int m_pvpPartition = 0;
};
