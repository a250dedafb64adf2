#include "platform/device/DeepLinkReceiver.h"

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "platform/device/NativeDevice.h"

void DeepLinkReceiver::Awake() { NativeDevice::Get().SetMessageObject(GetSceneObject()->Name()); }

void DeepLinkReceiver::OnOpenURL(const std::string& url)
{
    Log::Info(LogID::PLATFORM, "Attempted to open URL: '{0}'", url);
    if (!url.empty())
        ProcessURL(url);
}

bool DeepLinkReceiver::ReceiveMessage(std::string_view handler, const std::string& argument)
{
    if (handler != OpenURLMessage)
        return false;
    OnOpenURL(argument);
    return true;
}
