#pragma once

#include <memory>

#include "platform/device/DesktopDevice.h"

namespace platform::testing {

/// Installs a fresh desktop device for the scope's life, then a fresh default one again, so no
/// test sees another's native side.
class DesktopDeviceScope
{
public:
    DesktopDeviceScope();
    ~DesktopDeviceScope();
    DesktopDeviceScope(const DesktopDeviceScope&) = delete;
    DesktopDeviceScope& operator=(const DesktopDeviceScope&) = delete;

    DesktopDevice& Device() { return *m_device; }
    DesktopDevice* operator->() { return m_device.get(); }

private:
    std::shared_ptr<DesktopDevice> m_device;
};

}  // namespace platform::testing
