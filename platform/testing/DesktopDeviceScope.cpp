/*
 * Hands NativeDevice a device it also keeps hold of; the destructor sets null, not the earlier
 * device, so nested scopes do not restore the outer one.
 */
#include "platform/testing/DesktopDeviceScope.h"

namespace platform::testing {

DesktopDeviceScope::DesktopDeviceScope() : m_device(std::make_shared<DesktopDevice>()) { NativeDevice::Set(m_device); }

DesktopDeviceScope::~DesktopDeviceScope() { NativeDevice::Set(nullptr); }

}  // namespace platform::testing
