#include "platform/device/Links.h"

#include <string_view>

#include "core/util/StringUtils.h"
#include "engine/AsciiText.h"
#include "platform/device/DefaultSupportInfoProvider.h"
#include "platform/device/LinksConfig.h"
#include "platform/device/Parameters.h"
#include "platform/device/ProjectConfig.h"
#include "platform/device/UrlEscaping.h"

namespace {

std::vector<std::shared_ptr<ISupportInfoProvider>>& Providers()
{
    static std::vector<std::shared_ptr<ISupportInfoProvider>> s_supportInfoProviders{
        std::make_shared<DefaultSupportInfoProvider>()};
    return s_supportInfoProviders;
}

SupportArgs& CachedSupportDictionary()
{
    static SupportArgs s_cachedSupportDictionary;
    return s_cachedSupportDictionary;
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = engine::ToLowerAscii(c);
    return lower;
}

}  // namespace

void Links::RegisterSupportInfoProvider(std::shared_ptr<ISupportInfoProvider> provider)
{
    Providers().push_back(std::move(provider));
}

const std::vector<std::shared_ptr<ISupportInfoProvider>>& Links::SupportInfoProviders() { return Providers(); }

const SupportArgs& Links::CollectSupportArgs()
{
    SupportArgs& args = CachedSupportDictionary();
    args.Clear();
    // A provider may register another while it is asked: walk a copy.
    const auto providers = Providers();
    for (const auto& provider : providers)
        if (provider != nullptr)
            provider->AppendSupportArgs(args);
    return args;
}

std::string Links::MoreGames()
{
    return LinksConfig::Current()->BackendWebHost +
           StringUtils::Format("/services/xpromo/moregames/{0}?games={1}", "play", ToLower(Parameters::AppShortName()));
}

std::string Links::RateGame()
{
    return LinksConfig::Current()->BackendWebHost +
           StringUtils::Format("/services/links/play/{0}", ToLower(ProjectConfig::Instance()->AppShortName()));
}

std::string Links::CustomerSupport()
{
    std::string query;
    for (const auto& [key, value] : CollectSupportArgs()) {
        if (!query.empty())
            query += '&';
        query += StringUtils::Format("{0}={1}", key, UrlEscaping::EscapeDataString(value));
    }
    return LinksConfig::Current()->SupportSite + "?" + query;
}
