#pragma once

#include <string>

namespace Tarnby::Localisation {

/// A tag of a localised text and what stands in for it.
struct Replacement
{
    std::string Tag;
    std::string Value;
    /// Value is itself a key, translated each time the text is localised.
    bool LocaliseValue = false;

    std::string GetValue() const;
};

}  // namespace Tarnby::Localisation
