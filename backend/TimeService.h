#pragma once

#include <cstdint>
#include <optional>

#include "backend/OnlineService.h"
#include "core/types/TimeSpan.h"
#include "core/util/DateTime.h"
#include "engine/Event.h"
#include "platform/device/NetworkState.h"

namespace Tarnby::Orvane {
class Request;
}

namespace Tarnby::Orvane::Services {

/// The backend's clock: the device's UTC clock plus the offset measured at the last
/// synchronisation, with a grade of how far it can be trusted. Losing focus or the network lowers
/// the grade; only a successful synchronisation raises it again.
class TimeService : public OnlineService
{
public:
    /// In increasing trust.
    enum class Reliability
    {
        NoTime = 0,
        TimeUnreliableDisconnected = 1,
        TimeUnreliableLostFocus = 2,
        TimeReliable = 3,
    };

    static constexpr const char* TimeURL = "/time";

    TimeService() = default;
    ~TimeService() override;
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    /// Resets the time and listens to the app's pause and the network's changes; sends nothing.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    std::int64_t LastServerTimeRaw() const { return m_lastServerTimeRaw; }
    void SetLastServerTimeRaw(std::int64_t seconds)
    {
        m_lastServerTimeRaw = seconds;
        NoteSourceChanged();
    }
    Reliability ServerTimeReliability() const { return m_serverTimeReliability; }
    void SetServerTimeReliability(Reliability reliability) { m_serverTimeReliability = reliability; }
    /// Server time minus device UTC time, whole seconds.
    std::int64_t LocalToServerOffsetRaw() const { return m_localToServerOffsetRaw; }
    void SetLocalToServerOffsetRaw(std::int64_t seconds)
    {
        m_localToServerOffsetRaw = seconds;
        NoteSourceChanged();
    }

    /// Moves on whenever any time service's last server time or offset is set, and whenever the
    /// owner of a server time reports that something else it works the time out from changed
    /// (NoteSourceChanged): a time kept from those holds while it stands still.
    static std::uint64_t SourceVersion() { return s_sourceVersion; }
    static void NoteSourceChanged() { ++s_sourceVersion; }

    DateTime LastServerTime() const;
    /// Seconds since 1970 UTC of the device's clock plus the offset, truncated; at any grade.
    std::int64_t ComputedCurrentServerTimeRaw() const;
    /// The device clock's ticks (UTC, since 1970) between which, both included, an answer stays
    /// what it was while the offset does.
    struct TickSpan
    {
        std::int64_t m_from = 0;
        std::int64_t m_to = -1;
        bool Holds(std::int64_t ticks) const { return m_from <= ticks && ticks <= m_to; }
    };
    /// As above, with the span of the clock's ticks the answer holds for.
    std::int64_t ComputedCurrentServerTimeRaw(TickSpan& holds) const;
    DateTime ComputedCurrentServerTime() const;
    TimeSpan LocalToServerOffset() const;

    /// Asks the backend for its time unless the time is reliable already and `force` is false.
    /// Every call that goes ahead sends a request of its own.
    void Synchronise(bool force);

    /// Raised after every synchronisation reply: (success, server time), (false, 0) on failure.
    engine::Event<bool, std::int64_t> Synchronised;

private:
    void OnSynchronised(Request& request);
    void OnApplicationPaused(bool paused);
    void OnNetworkStateChanged(NetworkState::Status status);
    /// Lowers the grade to `grade` when it is above it.
    void Downgrade(Reliability grade);
    /// Server seconds at the device clock's `ticks`, truncated, kept within 64 bits.
    std::int64_t ServerSecondsAt(std::int64_t ticks) const;

    std::int64_t m_lastServerTimeRaw = 0;
    Reliability m_serverTimeReliability = Reliability::NoTime;
    std::int64_t m_localToServerOffsetRaw = 0;
    // The last server time worked out, the clock's ticks it holds for and the offset it was
    // worked out at.
    struct Computed
    {
        TickSpan m_ticks;
        std::int64_t m_offset;
        std::int64_t m_seconds;
    };
    mutable std::optional<Computed> m_computed;
    bool m_subscribed = false;
    static inline std::uint64_t s_sourceVersion = 0;
};

/// "NoTime", "TimeUnreliableDisconnected", "TimeUnreliableLostFocus" or "TimeReliable".
const char* ToString(TimeService::Reliability reliability);

}  // namespace Tarnby::Orvane::Services
