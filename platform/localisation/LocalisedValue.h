#pragma once

#include <optional>
#include <string>

#include "platform/localisation/FormatParameter.h"

namespace Tarnby::Localisation {

/// A key and, optionally, its format arguments: a text that is translated each time it is read.
class LocalisedValue
{
public:
    LocalisedValue() = default;
    LocalisedValue(std::string key) : m_key(std::move(key)) {}
    LocalisedValue(const char* key) : m_key(key ? key : "") {}
    LocalisedValue(std::string key, FormatParameters values) : m_key(std::move(key)), m_values(std::move(values)) {}

    const std::string& Key() const { return m_key; }
    const std::optional<FormatParameters>& Params() const { return m_values; }
    bool IsValid() const { return !m_key.empty(); }

    /// The translation in the current language, formatted with the arguments when there are
    /// any; empty text while no localisation manager can be had.
    std::string ToString() const;
    operator std::string() const { return ToString(); }

private:
    std::string m_key;
    std::optional<FormatParameters> m_values;
};

}  // namespace Tarnby::Localisation
