#pragma once

#include <cstdint>
#include <optional>

/// What the system segmentation asks of the backend client, which sits above platform/: the
/// backend id of its current user. The backend installs its side together with its service
/// manager (backend/CoreObjectManager); while none is installed there is no id.
class IAnalyticsUserLinks
{
public:
    virtual ~IAnalyticsUserLinks() = default;
    /// Empty while the backend has no current user.
    virtual std::optional<std::int64_t> CurrentOrvaneID() const = 0;
};

class AnalyticsLinks
{
public:
    static IAnalyticsUserLinks* User() { return s_user; }
    static void SetUser(IAnalyticsUserLinks* user) { s_user = user; }

private:
    static inline IAnalyticsUserLinks* s_user = nullptr;
};
