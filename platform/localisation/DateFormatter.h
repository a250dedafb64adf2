#pragma once

#include <string>

#include "core/util/DateTime.h"
#include "platform/localisation/LanguageDetails.h"

namespace Tarnby::Localisation {

/// Dates and clock times as a language writes them.
class DateFormatter
{
public:
    /// A date, a time, or the date and the time joined by one space. Without a row: the current
    /// language's when the localisation manager exists (it is not created), else "english".
    static std::string ToFormatedDate(const DateTime& dateTime, FormatStyle style, bool shortMonth = false,
                                      const LanguageDetails* languageDetails = nullptr);
    /// Day, month and year without leading zeros; the month by name where the row says so.
    static std::string FormatDate(const DateTime& dateTime, const LanguageDetails& languageDetails, bool shortMonth);
    /// On a 12-hour clock midnight reads 12 with the AM marker and noon 12 with the PM marker.
    static std::string FormatTime(const DateTime& dateTime, const LanguageDetails& languageDetails);
};

}  // namespace Tarnby::Localisation
