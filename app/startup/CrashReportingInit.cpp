#include "app/startup/CrashReportingInit.h"

#include <chrono>
#include <string>

#include "engine/Console.h"
#include "platform/crashreporting/NativeCrashReporting.h"

std::atomic<bool> CrashReportingInit::s_safeToUseCrashReporting{false};

void CrashReportingInit::Start()
{
    // The service is taken on the main thread; the thread gets its own reference.
    std::shared_ptr<INativeCrashReporting> service = NativeCrashReporting::Get();
    m_check = engine::FrameTask(std::async(std::launch::async, [service = std::move(service)] {
        const CrashReportingDependencyStatus status = service->CheckAndFixDependencies();
        if (status != CrashReportingDependencyStatus::Available)
        {
            s_safeToUseCrashReporting = false;
            return status;
        }
        service->StartDefaultInstance();
        s_safeToUseCrashReporting = true;
        return status;
    }));
}

void CrashReportingInit::Update()
{
    // The check is taken once; after that the frame pass has nothing to ask.
    if (!m_check.Valid()) {
        SetNeedsUpdate(false);
        return;
    }
    if (!m_check.Due())
        return;
    const CrashReportingDependencyStatus status = m_check.Get();
    if (status != CrashReportingDependencyStatus::Available)
        engine::Console::Error("Could not resolve all crash reporting dependencies: " + std::string(ToString(status)));
}

void CrashReportingInit::WaitForCheck()
{
    m_check.Wait();
}
