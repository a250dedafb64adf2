/*
 * Answers the tours' two time questions, the current second and how reliable it is, from an
 * installed source first, then from the running services, then with a fallback. Each function of
 * the source is tested on its own, so a test can replace one and leave the other live.
 */
#include "progression/tours/TourClock.h"

#include "backend/OrvaneManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Clock.h"
#include "services/DWKServerManager.h"

namespace {

TourClock::Source& Installed()
{
    // Created on first use, so a call during static initialisation still finds a constructed
    // source.
    static TourClock::Source s_source;
    return s_source;
}

}  // namespace

std::int64_t TourClock::Now()
{
    if (Installed().m_now)
        return Installed().m_now();
    if (const DWKServerManager* server = FindSingleton<DWKServerManager>())
        return server->GetServerTime();
    return engine::Clock::UtcNowUnixSeconds();
}

TourClock::Reliability TourClock::CurrentReliability()
{
    if (Installed().m_reliability)
        return Installed().m_reliability();
    const auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>();
    const auto time = backend ? backend->GetServiceShared<Tarnby::Orvane::Services::TimeService>() : nullptr;
    return time ? time->ServerTimeReliability() : Reliability::NoTime;
}

void TourClock::SetSource(Source source) { Installed() = std::move(source); }
