#pragma once

#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "platform/device/LinksConfig.h"

class CrossPromo;

/// Where cross-promotion asks which promotion to show; registered with the config manager.
class CrossPromoConfig : public engine::Asset
{
public:
    CrossPromoConfig() : engine::Asset("CrossPromoConfig") {}

    /// The service's address up to the games key; the app's short name follows it.
    std::string UrlBase = std::string(LinksConfig::DEFAULT_BACKEND_WEB_HOST) + "/services/xpromo/xpromo/?games[]=";
    std::string UrlOptions =
        "&sessions={0}&last_id={1}&platform={2}&hardware={3}&version={4}&resolution={5}x{6}&seconds_since_last={7}"
        "&os_version={8}&locale={9}&xpromo_version=2&language={10}";
    bool BackButtonCloses = true;

    /// The request address for the component's last promotion and time since; "[" and "]" are
    /// sent as "%5b" and "%5d". Takes the device's language first when none is set.
    std::string GetUrl(const CrossPromo& crosspromo);
    /// The language sent from now on, in lower case.
    void SetLanguage(std::string_view language);
    const std::string& CurrentLanguage() const { return m_currentLanguage; }

private:
    std::string m_currentLanguage;
};
