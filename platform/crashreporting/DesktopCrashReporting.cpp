#include "platform/crashreporting/DesktopCrashReporting.h"

namespace {

std::shared_ptr<INativeCrashReporting>& Installed()
{
    static std::shared_ptr<INativeCrashReporting> s_service;
    return s_service;
}

}  // namespace

std::string_view ToString(CrashReportingDependencyStatus status)
{
    switch (status)
    {
    case CrashReportingDependencyStatus::Available: return "Available";
    case CrashReportingDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case CrashReportingDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case CrashReportingDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case CrashReportingDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case CrashReportingDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case CrashReportingDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case CrashReportingDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it reads
    // as the general failure.
    return "UnavailableOther";
}

std::shared_ptr<INativeCrashReporting> NativeCrashReporting::Get()
{
    // The check and the assignment are not locked, which is why Get and Set belong on one thread.
    if (!Installed())
        Installed() = std::make_shared<DesktopCrashReporting>();
    return Installed();
}

void NativeCrashReporting::Set(std::shared_ptr<INativeCrashReporting> service) { Installed() = std::move(service); }
