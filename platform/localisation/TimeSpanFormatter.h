#pragma once

#include <cstdint>
#include <string>

#include "core/types/TimeSpan.h"
#include "platform/localisation/LanguageDetails.h"

namespace Tarnby::Localisation {

/// Time spans as text: at most the two most significant parts, such as "2 days 5 hours" or "2d 5h".
/// Without a row: the current language's when the localisation manager exists (it is not
/// created), else "english".
class TimeSpanFormatter
{
public:
    /// `time` in seconds.
    static std::string UnixTimeSpanToFormattedString(std::int64_t time, bool useShort = false, bool keepZeros = false,
                                                     const LanguageDetails* languageDetails = nullptr);
    static std::string ToFormattedString(const TimeSpan& timeSpan, bool useShort = false, bool keepZeros = false,
                                         const LanguageDetails* languageDetails = nullptr);
    /// The first non-zero part and the one after it; that second part, or the seconds alone, only
    /// when it is not 0 or `keepZeros` is set. All zero without `keepZeros` gives empty text.
    static std::string ToString(int days, int hours, int minutes, int seconds, bool useShort, bool keepZeros,
                                const LanguageDetails* languageDetails = nullptr);
};

}  // namespace Tarnby::Localisation
