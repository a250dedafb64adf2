#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"

/// Where the app's outbound links point: deployment settings, registered with the config manager.
class LinksConfig : public engine::Asset
{
public:
    static constexpr std::string_view DEFAULT_BACKEND_WEB_HOST = "https://web.example.invalid";
    static constexpr std::string_view DEFAULT_SUPPORT_SITE = "https://support.example.invalid";

    LinksConfig() : engine::Asset("LinksConfig") {}

    /// The backend service's public web host with its scheme, no trailing "/".
    std::string BackendWebHost{DEFAULT_BACKEND_WEB_HOST};
    /// The support page; its query follows a "?".
    std::string SupportSite{DEFAULT_SUPPORT_SITE};

    /// The one registered with the config manager, or the defaults. Valid for the run.
    static std::shared_ptr<const LinksConfig> Current();
};
