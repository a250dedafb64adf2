/*
 * Looks up the registered settings at each call, so a config registered later replaces the
 * defaults, which are built once and shared.
 */
#include "services/AccountConfig.h"

#include "platform/device/ConfigManager.h"

std::shared_ptr<const AccountConfig> AccountConfig::Current()
{
    if (std::shared_ptr<AccountConfig> registered = ConfigManager::Instance()->GetConfig<AccountConfig>())
        return registered;
    static const std::shared_ptr<const AccountConfig> s_defaults = std::make_shared<AccountConfig>();
    return s_defaults;
}
