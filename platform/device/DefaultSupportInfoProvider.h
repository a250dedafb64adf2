#pragma once

#include "platform/device/ISupportInfoProvider.h"

/// Adds the device and the app to the customer-support link: "os", "osversion", "device",
/// "locale", "appname", "bundleversion" and "datetime" (local, "dd-MM-yyyy HH:mm"), in that order.
class DefaultSupportInfoProvider final : public ISupportInfoProvider
{
public:
    void AppendSupportArgs(SupportArgs& args) override;
};
