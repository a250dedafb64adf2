#pragma once

#include <atomic>

#include "platform/crashreporting/NativeCrashReporting.h"

/// The desktop stand-in for crash reporting: its dependency check answers what a tester set
/// (available by default) and it only counts starts. Safe to call from any thread.
class DesktopCrashReporting final : public INativeCrashReporting
{
public:
    CrashReportingDependencyStatus CheckAndFixDependencies() override { return m_status.load(); }
    void StartDefaultInstance() override { ++m_starts; }

    void SetStatus(CrashReportingDependencyStatus status) { m_status = status; }
    int Starts() const { return m_starts.load(); }

private:
    std::atomic<CrashReportingDependencyStatus> m_status{CrashReportingDependencyStatus::Available};
    std::atomic<int> m_starts{0};
};
