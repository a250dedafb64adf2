#pragma once

#include <memory>
#include <string>

#include "backend/OnlineService.h"

namespace Tarnby::Orvane {
class User;
}

namespace Tarnby::Orvane::Services {

class UserService;

/// Registers the device with the backend each time a user with a session logs in. It runs by
/// itself once started; its outcome is left to the backend client's error handlers.
class DeviceService : public OnlineService
{
public:
    static constexpr const char* SetURL = "/device/set";

    DeviceService() = default;
    ~DeviceService() override;
    DeviceService(const DeviceService&) = delete;
    DeviceService& operator=(const DeviceService&) = delete;

    /// Looks up the user service and listens to its logins.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The kind of device identifier sent.
    static std::string DeviceIDType() { return "odin1_id"; }

    /// Sends the device parameters for the current user; nothing when the device has no
    /// identifier. The reply is not read.
    void RegisterDeviceInformation();

private:
    void OnLoginChanged(const std::shared_ptr<User>& user);

    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services
