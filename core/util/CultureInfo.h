#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// Number symbols and patterns of a culture. Pattern numbers are those of the platform's
/// number format data (for example a negative number pattern of 1 is "-n").
struct NumberFormatInfo
{
    std::string m_negativeSign = "-";
    std::string m_positiveSign = "+";
    std::string m_nanSymbol = "NaN";
    std::string m_positiveInfinitySymbol = "Infinity";
    std::string m_negativeInfinitySymbol = "-Infinity";

    std::string m_numberDecimalSeparator = ".";
    std::string m_numberGroupSeparator = ",";
    std::vector<int> m_numberGroupSizes{3};
    int m_numberDecimalDigits = 2;
    int m_numberNegativePattern = 1;

    std::string m_percentSymbol = "%";
    std::string m_perMilleSymbol = "\xE2\x80\xB0";
    std::string m_percentDecimalSeparator = ".";
    std::string m_percentGroupSeparator = ",";
    std::vector<int> m_percentGroupSizes{3};
    int m_percentDecimalDigits = 2;
    int m_percentPositivePattern = 0;
    int m_percentNegativePattern = 0;

    std::string m_currencySymbol = "\xC2\xA4";
    std::string m_currencyDecimalSeparator = ".";
    std::string m_currencyGroupSeparator = ",";
    std::vector<int> m_currencyGroupSizes{3};
    int m_currencyDecimalDigits = 2;
    int m_currencyPositivePattern = 0;
    int m_currencyNegativePattern = 0;
};

/// Date and time names and patterns of a culture, in the platform's custom pattern syntax.
struct DateTimeFormatInfo
{
    std::string m_amDesignator = "AM";
    std::string m_pmDesignator = "PM";
    std::string m_dateSeparator = "/";
    std::string m_timeSeparator = ":";
    std::string m_eraName = "A.D.";
    std::array<std::string, 7> m_dayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> m_abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 12> m_monthNames{"January", "February", "March", "April", "May", "June", "July",
                                             "August", "September", "October", "November", "December"};
    std::array<std::string, 12> m_abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    /// Month names used when a day number stands in the same pattern; empty means m_monthNames.
    std::array<std::string, 12> m_monthGenitiveNames{};
    std::string m_shortDatePattern = "MM/dd/yyyy";
    std::string m_longDatePattern = "dddd, dd MMMM yyyy";
    std::string m_shortTimePattern = "HH:mm";
    std::string m_longTimePattern = "HH:mm:ss";
    std::string m_fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
    std::string m_monthDayPattern = "MMMM dd";
    std::string m_yearMonthPattern = "yyyy MMMM";
};

/// A named culture: the symbols and patterns that culture-aware formatting uses.
/// Cultures handed to SetCurrentCulture live for the whole process (the built-in ones and every
/// registered one do), so a reference to the current culture never dangles.
class CultureInfo
{
public:
    CultureInfo() = default;
    CultureInfo(std::string name, NumberFormatInfo numberFormat, DateTimeFormatInfo dateTimeFormat);

    const std::string& Name() const { return m_name; }
    const NumberFormatInfo& NumberFormat() const { return m_numberFormat; }
    const DateTimeFormatInfo& DateTimeFormat() const { return m_dateTimeFormat; }

    /// The culture-independent culture (empty name): the default for stored and logged text.
    static const CultureInfo& InvariantCulture();
    /// The culture for text shown to the player; "en-US" until changed. Safe from any thread.
    static const CultureInfo& CurrentCulture();
    /// `culture` must be InvariantCulture() or one returned by Register or Find.
    static void SetCurrentCulture(const CultureInfo& culture);

    /// Stores a culture for the rest of the process and returns the stored copy. A later
    /// registration under the same name replaces it for Find; earlier references stay valid.
    static const CultureInfo& Register(CultureInfo culture);
    /// A registered culture by exact name ("en-US"), or nullptr. The invariant culture is "".
    static const CultureInfo* Find(std::string_view name);

private:
    std::string m_name;
    NumberFormatInfo m_numberFormat;
    DateTimeFormatInfo m_dateTimeFormat;
};
