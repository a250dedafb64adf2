/*
 * Builds the address that asks the promotion service what to show, out of device parameters, the
 * component's stored state and a language. GetUrl takes the device's language through SetLanguage
 * when none is set, so both routes store it in lower case.
 */
#include "platform/device/CrossPromoConfig.h"

#include "core/logging/Log.h"
#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"
#include "engine/App.h"
#include "engine/AsciiText.h"
#include "engine/Screen.h"
#include "platform/device/CrossPromo.h"
#include "platform/device/Parameters.h"
#include "platform/device/SystemLanguageHeaderMappings.h"
#include "platform/device/UrlEscaping.h"

namespace {

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = engine::ToLowerAscii(c);
    return lower;
}

void ReplaceAll(std::string& text, char from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that contained `from` would not
    // be replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, 1, to);
}

}  // namespace

std::string CrossPromoConfig::GetUrl(const CrossPromo& crosspromo)
{
    if (m_currentLanguage.empty())
        SetLanguage(SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(engine::App::GetSystemLanguage()));

    const std::string format = UrlBase + Parameters::AppShortName() + UrlOptions;
    // Arguments fill the placeholders by position, so their order must match UrlOptions: {5} and
    // {6} are width and height, {7} the seconds since the last close.
    std::string url = StringUtils::Format(
        CultureInfo::InvariantCulture(), format, Parameters::SessionCount(), crosspromo.PreviousPromo(),
        UrlEscaping::EscapeDataString(Parameters::OS()), UrlEscaping::EscapeDataString(Parameters::DeviceName()),
        UrlEscaping::EscapeDataString(Parameters::AppVersion()), engine::Screen::Width(), engine::Screen::Height(),
        crosspromo.DiffTime(), UrlEscaping::EscapeDataString(Parameters::OsVersion()), Parameters::Locale(),
        m_currentLanguage);
    Log::Info(CrossPromo::LogID::CROSS_PROMO, "CrossPromo: url={0}", url);
    // Runs after the log line, which therefore shows "games[]=" while the request carries
    // "games%5b%5d=".
    ReplaceAll(url, '[', "%5b");
    ReplaceAll(url, ']', "%5d");
    return url;
}

void CrossPromoConfig::SetLanguage(std::string_view language) { m_currentLanguage = ToLower(language); }
