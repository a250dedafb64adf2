#pragma once

#include <array>
#include <optional>
#include <string>

namespace Tarnby::Localisation {

/// Composite formats of the four parts of a time span, each with "{0}" for the number.
struct TimeSpanFormat
{
    std::string Days;
    std::string Hours;
    std::string Minutes;
    std::string Seconds;
};

using MonthNames = std::array<std::string, 12>;

/// How a language writes dates and clock times.
struct DateTimeFormat
{
    /// {0} the day of the month, {1} the month (a name or a number, see UseMonthNames), {2} the year.
    std::string DateFormat;
    /// January first; none for a language that writes month numbers.
    std::optional<MonthNames> LongMonths;
    std::optional<MonthNames> ShortMonths;
    /// {0} the hour, {1} the minute, {2} the AM or PM marker.
    std::string TimeFormat;
    bool Is24Hour = false;
    std::optional<std::string> AM;
    std::optional<std::string> PM;
    bool UseMonthNames = false;
};

enum class FormatStyle { DateAndTime = 0, DateOnly = 1, TimeOnly = 2 };

/// One row of the language table. Rows of the table are shared and never change once built.
struct LanguageDetails
{
    /// The language key in upper case, such as "ENGLISH".
    std::string Title;
    /// The HTTP Accept-Language value for this language.
    std::string AcceptHeader;
    /// A culture name such as "en-US".
    std::string CultureCode;
    std::string TimeSpanDelimeter;
    TimeSpanFormat TimeSpanFormatLong;
    TimeSpanFormat TimeSpanFormatShort;
    DateTimeFormat DateFormat;
};

}  // namespace Tarnby::Localisation
