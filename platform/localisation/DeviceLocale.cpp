#include "platform/localisation/DeviceLocale.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/App.h"
#include "platform/device/Parameters.h"

namespace Tarnby::Localisation {

namespace {

std::shared_ptr<const IDeviceLocale>& Slot()
{
    static std::shared_ptr<const IDeviceLocale> s_source = std::make_shared<ParametersDeviceLocale>();
    return s_source;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view FromSystemLanguage(engine::SystemLanguage language)
{
    using engine::SystemLanguage;
    switch (language) {
    case SystemLanguage::Arabic: return "arabic";
    case SystemLanguage::Chinese: return "chinese_simplified";
    case SystemLanguage::Danish: return "danish";
    case SystemLanguage::Dutch: return "dutch";
    case SystemLanguage::Finnish: return "finnish";
    case SystemLanguage::French: return "french";
    case SystemLanguage::German: return "german";
    case SystemLanguage::Greek: return "greek";
    case SystemLanguage::Indonesian: return "indonesian";
    case SystemLanguage::Italian: return "italian";
    case SystemLanguage::Japanese: return "japanese";
    case SystemLanguage::Korean: return "korean";
    case SystemLanguage::Norwegian: return "norwegian";
    case SystemLanguage::Polish: return "polish";
    case SystemLanguage::Portuguese: return "portuguese";
    case SystemLanguage::Russian: return "russian";
    case SystemLanguage::Spanish: return "spanish";
    case SystemLanguage::Swedish: return "swedish";
    case SystemLanguage::Thai: return "thai";
    case SystemLanguage::Turkish: return "turkish";
    case SystemLanguage::Ukrainian: return "ukrainian";
    case SystemLanguage::Vietnamese: return "vietnamese";
    case SystemLanguage::ChineseSimplified: return "chinese_simplified";
    case SystemLanguage::ChineseTraditional: return "chinese_traditional";
    default: return "english";
    }
}

std::optional<std::string> Known(const std::string& value)
{
    if (value.empty() || value == Parameters::UnknownParamString)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> ParametersDeviceLocale::Language() const { return Known(Parameters::Language()); }

std::optional<std::string> ParametersDeviceLocale::Locale() const { return Known(Parameters::Locale()); }

engine::SystemLanguage ParametersDeviceLocale::SystemLanguage() const { return engine::App::GetSystemLanguage(); }

FixedDeviceLocale::FixedDeviceLocale(std::optional<std::string> language, std::optional<std::string> locale,
                                     engine::SystemLanguage systemLanguage)
    : m_language(std::move(language))
    , m_locale(std::move(locale))
    , m_systemLanguage(systemLanguage)
{
}

std::shared_ptr<const IDeviceLocale> DeviceLocale::Current() { return Slot(); }

void DeviceLocale::Set(std::shared_ptr<const IDeviceLocale> source)
{
    Slot() = source ? std::move(source) : std::make_shared<ParametersDeviceLocale>();
}

std::string DeviceLocale::LanguageKeyFor(const IDeviceLocale& device)
{
    const std::optional<std::string> languageCode = device.Language();
    const std::optional<std::string> regionCode = device.Locale();
    const std::string language = languageCode ? Lower(*languageCode) : std::string();
    const std::string region = regionCode ? Lower(*regionCode) : std::string();
    const bool hasLanguage = languageCode.has_value();
    const bool hasRegion = regionCode.has_value();

    if (hasLanguage && language.starts_with("ms"))
        return "malay";
    if (hasLanguage && hasRegion && language == "es" && (region == "mx" || region == "us"))
        return "spanish_mexican";
    if (hasLanguage && hasRegion && language == "zh" && (region == "tw" || region == "hk" || region == "mo"))
        return "chinese_traditional";
    if (hasLanguage && language == "fil")
        return "filipino";
    if (hasLanguage && (language.starts_with("id") || language.starts_with("in")))
        return "indonesian";
    return std::string(FromSystemLanguage(device.SystemLanguage()));
}

}  // namespace Tarnby::Localisation
