#pragma once

#include <memory>
#include <string_view>

// The crash-reporting service as the game calls it. Without a phone the desktop stand-in plays it.

enum class CrashReportingDependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string_view ToString(CrashReportingDependencyStatus status);

/// Both calls may block and are made off the main thread; an implementation must allow that.
class INativeCrashReporting
{
public:
    virtual ~INativeCrashReporting() = default;
    /// Checks, and fixes where it can, what the service needs on the device.
    virtual CrashReportingDependencyStatus CheckAndFixDependencies() = 0;
    /// Takes the default app instance, which starts the service.
    virtual void StartDefaultInstance() = 0;
};

/// Which crash-reporting service the game talks to. Get and Set on the main thread.
class NativeCrashReporting
{
public:
    /// The installed service; a desktop stand-in until another is installed.
    static std::shared_ptr<INativeCrashReporting> Get();
    /// None installs a fresh desktop stand-in.
    static void Set(std::shared_ptr<INativeCrashReporting> service);
};
