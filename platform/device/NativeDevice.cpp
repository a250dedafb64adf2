#include "platform/device/NativeDevice.h"

#include "platform/device/DesktopDevice.h"

namespace {

std::shared_ptr<INativeDevice>& Installed()
{
    static std::shared_ptr<INativeDevice> s_device;
    return s_device;
}

}  // namespace

INativeDevice& NativeDevice::Get()
{
    auto& device = Installed();
    if (!device)
        device = std::make_shared<DesktopDevice>();
    return *device;
}

void NativeDevice::Set(std::shared_ptr<INativeDevice> device) { Installed() = std::move(device); }
