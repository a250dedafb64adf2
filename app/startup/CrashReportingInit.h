#pragma once

#include <atomic>
#include <future>

#include "engine/Behaviour.h"
#include "engine/FrameTask.h"
#include "platform/crashreporting/NativeCrashReporting.h"

/// Starts crash reporting: the service's dependency check runs on a task thread, whose
/// continuation only sets the shared flag; a failed check is logged on the main thread, where the
/// console lives, in the frame after the check started. Nothing in the game waits for or reads
/// the flag.
class CrashReportingInit : public engine::Behaviour
{
public:
    static bool SafeToUseCrashReporting() { return s_safeToUseCrashReporting.load(); }
    static void SafeToUseCrashReporting(bool safe) { s_safeToUseCrashReporting = safe; }

    /// Waits for the check started by Start, if it is still running; for tests.
    void WaitForCheck();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { WaitForCheck(); }

private:
    // Written on the task thread.
    static std::atomic<bool> s_safeToUseCrashReporting;
    engine::FrameTask<CrashReportingDependencyStatus> m_check;
};
