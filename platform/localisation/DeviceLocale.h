#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/SystemLanguage.h"

namespace Tarnby::Localisation {

/// What the localisation reads of the device to choose a language.
class IDeviceLocale
{
public:
    virtual ~IDeviceLocale() = default;
    /// The device's language code, such as "es"; none when the platform gives none.
    virtual std::optional<std::string> Language() const = 0;
    /// The device's region code, such as "MX"; none when the platform gives none.
    virtual std::optional<std::string> Locale() const = 0;
    /// The operating system's language as the engine reports it.
    virtual engine::SystemLanguage SystemLanguage() const = 0;
};

/// The device as the platform reports it: the device parameters' language and region codes
/// ("unknown" counts as none) and the engine's system language.
class ParametersDeviceLocale final : public IDeviceLocale
{
public:
    std::optional<std::string> Language() const override;
    std::optional<std::string> Locale() const override;
    engine::SystemLanguage SystemLanguage() const override;
};

/// A device source with values set by hand, for tests.
class FixedDeviceLocale final : public IDeviceLocale
{
public:
    FixedDeviceLocale() = default;
    FixedDeviceLocale(std::optional<std::string> language, std::optional<std::string> locale,
                      engine::SystemLanguage systemLanguage);

    std::optional<std::string> Language() const override { return m_language; }
    std::optional<std::string> Locale() const override { return m_locale; }
    engine::SystemLanguage SystemLanguage() const override { return m_systemLanguage; }

private:
    std::optional<std::string> m_language;
    std::optional<std::string> m_locale;
    engine::SystemLanguage m_systemLanguage = engine::SystemLanguage::Unknown;
};

/// The device source the localisation manager asks, and the rules that turn it into a language key.
class DeviceLocale
{
public:
    /// A ParametersDeviceLocale until Set says otherwise.
    static std::shared_ptr<const IDeviceLocale> Current();
    /// None restores the default.
    static void Set(std::shared_ptr<const IDeviceLocale> source);

    /// The language key that fits the device: a few language and region codes first, then the
    /// operating system's language; "english" for every language the table does not cover.
    static std::string LanguageKeyFor(const IDeviceLocale& device);
};

}  // namespace Tarnby::Localisation
