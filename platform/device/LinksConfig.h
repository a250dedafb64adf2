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
    // The settings screen's terms-of-use and subscription-management links.
    static constexpr std::string_view DEFAULT_MAKER_WEB_SITE = "https://www.example.invalid";
    static constexpr std::string_view DEFAULT_SHORT_LINK_HOST = "https://go.example.invalid";

    LinksConfig() : engine::Asset("LinksConfig") {}

    /// The backend service's public web host with its scheme, no trailing "/".
    std::string BackendWebHost{DEFAULT_BACKEND_WEB_HOST};
    /// The support page; its query follows a "?".
    std::string SupportSite{DEFAULT_SUPPORT_SITE};
    /// The maker's web site and short-link host, with their schemes, no trailing "/".
    std::string MakerWebSite{DEFAULT_MAKER_WEB_SITE};
    std::string ShortLinkHost{DEFAULT_SHORT_LINK_HOST};
    /// The download link offered in the screenshot share's text; empty leaves the line bare.
    std::string ShareDownloadLink;

    /// The one registered with the config manager, or the defaults. Valid for the run.
    static std::shared_ptr<const LinksConfig> Current();
};
