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
    void SetLastServerTimeRaw(std::int64_t seconds) { m_lastServerTimeRaw = seconds; }
    Reliability ServerTimeReliability() const { return m_serverTimeReliability; }
    void SetServerTimeReliability(Reliability reliability) { m_serverTimeReliability = reliability; }
    /// Server time minus device UTC time, whole seconds.
    std::int64_t LocalToServerOffsetRaw() const { return m_localToServerOffsetRaw; }
    void SetLocalToServerOffsetRaw(std::int64_t seconds) { m_localToServerOffsetRaw = seconds; }

    DateTime LastServerTime() const;
    /// Seconds since 1970 UTC of the device's clock plus the offset, truncated; at any grade.
    std::int64_t ComputedCurrentServerTimeRaw() const;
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
    // The last server time worked out, by the clock's ticks and the offset it was worked out at.
    struct Computed
    {
        std::int64_t m_ticks;
        std::int64_t m_offset;
        std::int64_t m_seconds;
    };
    mutable std::optional<Computed> m_computed;
    bool m_subscribed = false;
};

/// "NoTime", "TimeUnreliableDisconnected", "TimeUnreliableLostFocus" or "TimeReliable".
const char* ToString(TimeService::Reliability reliability);

}  // namespace Tarnby::Orvane::Services
