#pragma once

#include <cstdint>
#include <functional>

#include "backend/TimeService.h"

/// The tours' clock: the server time (DWKServerManager::GetServerTime, the device clock without a
/// server manager) and the time service's reliability (NoTime without one). Tests install a
/// source; it stays until replaced or reset. Main thread only.
class TourClock
{
public:
    using Reliability = Tarnby::Orvane::Services::TimeService::Reliability;
    struct Source
    {
        std::function<std::int64_t()> m_now;
        std::function<Reliability()> m_reliability;
    };

    static std::int64_t Now();
    static Reliability CurrentReliability();
    /// At least semi-reliable: disconnected or reliable, as the bonus gold asks.
    static bool IsSemiReliable(Reliability reliability)
    {
        return reliability == Reliability::TimeUnreliableDisconnected || reliability == Reliability::TimeReliable;
    }

    static void SetSource(Source source);
    static void ResetSource() { SetSource({}); }
};
