#pragma once

#include <string>
#include <string_view>

#include "core/util/DateTime.h"

/// Time formatting and the date-part readers of "year-month-day ..." texts.
class UtilString
{
public:
    /// `seconds` as text in one of the named formats ("ss", "#0:00", "hh:mm:ss", ...);
    /// "error" for a format it does not know.
    static std::string FloatToTime(float seconds, std::string_view format);

    /// "year-month-day hours:minutes:seconds", every part with at least two digits.
    static std::string TimeTarnbyFormat(const DateTime& utcTime);

    /// The date parts of a text whose first word is "year-month-day". A missing part or one
    /// that is not an integer fails (std::out_of_range, std::invalid_argument); only the day
    /// falls back, to 1, when there are fewer than three parts.
    static int GetDayFromFormatedDate(std::string_view text);
    static int GetMonthFromFormatedDate(std::string_view text);
    static int GetYearFromFormatedDate(std::string_view text);
};
