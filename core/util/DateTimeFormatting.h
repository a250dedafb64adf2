#pragma once

#include <string>
#include <string_view>

class CultureInfo;
class DateTime;

/// Date and time text in the platform's standard ("d", "D", "f", "F", "g", "G", "M", "O", "R", "s",
/// "t", "T", "u", "U", "Y") and custom ("HH:mm:ss.fff", "yyyy-MM-dd", "dddd, d MMMM", "h:mm tt",
/// "zzz", "K", quoted literals, '\' escapes, '%' single specifiers) format strings.
/// ':' and '/' stand for the culture's time and date separators.
/// Throws FormatException for an unknown one-letter format or a malformed pattern.
class DateTimeFormatting
{
public:
    static void Append(std::string& out, const DateTime& value, std::string_view format, const CultureInfo& culture);
};
