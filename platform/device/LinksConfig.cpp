#include "platform/device/LinksConfig.h"

#include "platform/device/ConfigManager.h"

std::shared_ptr<const LinksConfig> LinksConfig::Current()
{
    if (std::shared_ptr<LinksConfig> registered = ConfigManager::Instance()->GetConfig<LinksConfig>())
        return registered;
    static const std::shared_ptr<const LinksConfig> s_defaults = std::make_shared<LinksConfig>();
    return s_defaults;
}
