#include "backend/TimeService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "backend/Helpers.h"
#include "backend/IRequestManager.h"
#include "backend/Request.h"
#include "core/async/Application.h"
#include "engine/App.h"
#include "engine/Clock.h"

namespace Tarnby::Orvane::Services {

namespace {

constexpr std::int64_t LOWEST_DEVICE_TICKS = -DateTime::UNIX_EPOCH_TICKS;
constexpr std::int64_t HIGHEST_DEVICE_TICKS = DateTime::MAX_TICKS - DateTime::UNIX_EPOCH_TICKS;

/// Ticks since 1970 of the device's UTC clock, within the calendar's range. Server time is read
/// every frame in whole seconds: the coarse clock serves.
std::int64_t DeviceUtcTicks()
{
    return std::clamp(engine::Clock::UtcNowTicksCoarse(), LOWEST_DEVICE_TICKS, HIGHEST_DEVICE_TICKS);
}

}  // namespace

TimeService::~TimeService()
{
    if (!m_subscribed)
        return;
    // Either singleton may have gone first at shut-down; its listeners went with it.
    if (Core::Application::Exists())
        Core::Application::ApplicationPaused().RemoveAllOf(this);
    if (NetworkState::Exists())
        NetworkState::NetworkStateChanged().RemoveAllOf(this);
}

void TimeService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_lastServerTimeRaw = 0;
    m_localToServerOffsetRaw = 0;
    NoteSourceChanged();
    // The app's events exist only while an engine runs.
    if (m_subscribed || !engine::App::IsPlaying())
        return;
    Core::Application::ApplicationPaused().Add([this](bool paused) { OnApplicationPaused(paused); }, this);
    NetworkState::NetworkStateChanged().Add([this](NetworkState::Status status) { OnNetworkStateChanged(status); },
                                            this);
    m_subscribed = true;
}

DateTime TimeService::LastServerTime() const { return Helpers::EpochTimeToUTCTime(m_lastServerTimeRaw); }

std::int64_t TimeService::ComputedCurrentServerTimeRaw() const
{
    TickSpan holds;
    return ComputedCurrentServerTimeRaw(holds);
}

std::int64_t TimeService::ComputedCurrentServerTimeRaw(TickSpan& holds) const
{
    // Asked many times a frame, while the answer moves once a second: the last one stands while
    // the clock is within its span and the offset is as it was.
    const std::int64_t ticks = DeviceUtcTicks();
    if (!m_computed || !m_computed->m_ticks.Holds(ticks) || m_computed->m_offset != m_localToServerOffsetRaw) {
        const std::int64_t seconds = ServerSecondsAt(ticks);
        // The answer never falls as the ticks grow, so it holds up to any later tick that gives
        // it too: the last tick of the device's second, or one a little before it where rounding
        // of a large clock value reaches the next second early.
        std::int64_t last = ticks;
        const std::int64_t intoSecond = ((ticks % DateTime::TICKS_PER_SECOND) + DateTime::TICKS_PER_SECOND) %
                                        DateTime::TICKS_PER_SECOND;
        const std::int64_t secondEnd =
            ticks + std::min(DateTime::TICKS_PER_SECOND - 1 - intoSecond, HIGHEST_DEVICE_TICKS - ticks);
        constexpr std::int64_t ROUNDING_MARGIN = 1000;
        for (const std::int64_t candidate : {secondEnd, secondEnd - ROUNDING_MARGIN})
            if (candidate >= ticks && ServerSecondsAt(candidate) == seconds) {
                last = candidate;
                break;
            }
        m_computed = Computed{TickSpan{ticks, last}, m_localToServerOffsetRaw, seconds};
    }
    holds = m_computed->m_ticks;
    return m_computed->m_seconds;
}

std::int64_t TimeService::ServerSecondsAt(std::int64_t ticks) const
{
    const double seconds = static_cast<double>(ticks) / static_cast<double>(DateTime::TICKS_PER_SECOND) +
                           static_cast<double>(m_localToServerOffsetRaw);
    // An offset set from outside may be anything: keep the conversion defined.
    constexpr double LIMIT = 9.2e18;
    if (!(seconds > -LIMIT))
        return -static_cast<std::int64_t>(LIMIT);
    if (!(seconds < LIMIT))
        return static_cast<std::int64_t>(LIMIT);
    return static_cast<std::int64_t>(std::trunc(seconds));
}

DateTime TimeService::ComputedCurrentServerTime() const
{
    return Helpers::EpochTimeToUTCTime(ComputedCurrentServerTimeRaw());
}

TimeSpan TimeService::LocalToServerOffset() const
{
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / TimeSpan::TICKS_PER_SECOND;
    if (m_localToServerOffsetRaw > LIMIT)
        return TimeSpan::MaxValue();
    if (m_localToServerOffsetRaw < -LIMIT)
        return TimeSpan::MinValue();
    return TimeSpan(m_localToServerOffsetRaw * TimeSpan::TICKS_PER_SECOND);
}

void TimeService::Synchronise(bool force)
{
    if (!force && m_serverTimeReliability == Reliability::TimeReliable)
        return;
    auto request = std::make_shared<Request>(TimeURL, [this](Request& r) { OnSynchronised(r); });
    request->SetRequiresSession(false);
    if (m_requestManager != nullptr)
        m_requestManager->SendRequest(request);
    else
        request->Complete(RequestStatus(Error::ServiceUnavailable, "SERVER NOT READY!", -1), std::nullopt, false);
}

void TimeService::OnSynchronised(Request& request)
{
    std::int64_t utc = 0;
    if (!request.IsSuccessful() || !request.ResponseData() ||
        !Helpers::TryGetTypedValue(*request.ResponseData(), "utc", utc))
    {
        Downgrade(Reliability::TimeUnreliableDisconnected);
        Synchronised.Raise(false, 0);
        return;
    }
    m_lastServerTimeRaw = utc;
    // The request's travel time is not allowed for. Integer division truncates toward zero.
    const std::int64_t differenceTicks = LastServerTime().Ticks() - DateTime::UtcNow().Ticks();
    m_localToServerOffsetRaw = differenceTicks / DateTime::TICKS_PER_SECOND;
    NoteSourceChanged();
    m_serverTimeReliability = Reliability::TimeReliable;
    Synchronised.Raise(true, m_lastServerTimeRaw);
}

void TimeService::OnApplicationPaused(bool paused)
{
    // Both the pause and the resume lower a reliable time.
    Downgrade(Reliability::TimeUnreliableLostFocus);
    if (!paused)
        Synchronise(false);
}

void TimeService::OnNetworkStateChanged(NetworkState::Status status)
{
    if (status == NetworkState::Status::Offline)
        Downgrade(Reliability::TimeUnreliableDisconnected);
    else
        Synchronise(false);
}

void TimeService::Downgrade(Reliability grade)
{
    if (m_serverTimeReliability > grade)
        m_serverTimeReliability = grade;
}

const char* ToString(TimeService::Reliability reliability)
{
    switch (reliability)
    {
    case TimeService::Reliability::NoTime: return "NoTime";
    case TimeService::Reliability::TimeUnreliableDisconnected: return "TimeUnreliableDisconnected";
    case TimeService::Reliability::TimeUnreliableLostFocus: return "TimeUnreliableLostFocus";
    case TimeService::Reliability::TimeReliable: return "TimeReliable";
    }
    return "Unknown";
}

}  // namespace Tarnby::Orvane::Services
