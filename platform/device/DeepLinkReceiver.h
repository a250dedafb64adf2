#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/NativeMessages.h"

/// Base of a component that receives the URLs that open the app. At creation it gives the
/// device the name of its scene object, where the device then calls "OnOpenURL".
class DeepLinkReceiver : public engine::Behaviour, public engine::IMessageReceiver
{
public:
    static constexpr std::string_view OpenURLMessage = "OnOpenURL";

    /// Logs the attempt; a URL that is not empty goes to ProcessURL.
    void OnOpenURL(const std::string& url);

    bool ReceiveMessage(std::string_view handler, const std::string& argument) override;

protected:
    /// A derived class that overrides this calls it first.
    void Awake() override;
    virtual void ProcessURL(const std::string& url) = 0;
};
