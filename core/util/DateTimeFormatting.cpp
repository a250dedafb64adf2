/*
 * Writes a DateTime as text by walking a pattern and appending to the caller's string. Append maps
 * a one-letter standard format to one or two patterns, taken from the culture or fixed here, and
 * passes a longer format on as it is. FormatCustom then handles one token at a time: each case
 * appends its text and sets how many pattern characters it used. A malformed pattern is noticed
 * only when the walk reaches it, so the output may already hold part of the text when
 * FormatException is thrown.
 */
#include "core/util/DateTimeFormatting.h"

#include <cstdint>

#include "core/util/CultureInfo.h"
#include "core/util/DateTime.h"
#include "core/util/Exceptions.h"

namespace {

// Writes at least minDigits digits and never cuts a longer number: 5 with two digits gives "05",
// 2024 with two still gives "2024". The value must not be negative, as the digits are taken from
// the remainder.
void AppendPadded(std::string& out, std::int64_t value, int minDigits)
{
    char buffer[24];
    int count = 0;
    // Runs at least once so that zero yields a digit. The digits come out last first and are read
    // back in reverse below.
    do {
        buffer[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i)
        out.push_back('0');
    while (count > 0)
        out.push_back(buffer[--count]);
}

// Counts the character at pos itself, so the result is at least 1 and a caller that advances by it
// always moves on.
int RepeatCount(std::string_view format, std::size_t pos, char ch)
{
    std::size_t end = pos + 1;
    while (end < format.size() && format[end] == ch)
        ++end;
    return static_cast<int>(end - pos);
}

// Copies the quoted literal starting at `pos` (the quote) and returns its length with both quotes.
std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos)
{
    const char quote = format[pos];
    std::size_t i = pos + 1;
    while (i < format.size()) {
        const char ch = format[i++];
        if (ch == quote)
            return i - pos;
        // A backslash inside the quotes copies the next character as it is, which lets the quote
        // character itself appear in the literal.
        if (ch == '\\') {
            if (i >= format.size())
                throw FormatException();
            out.push_back(format[i++]);
        } else {
            out.push_back(ch);
        }
    }
    throw FormatException();  // no closing quote
}

// Whether a day number ("d" or "dd") stands in the pattern, which selects the genitive month names.
bool HasDayNumber(std::string_view format)
{
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (ch == '\'' || ch == '"') {
            const char quote = ch;
            while (++i < format.size() && format[i] != quote) {
            }
        } else if (ch == '\\') {
            ++i;
        } else if (ch == 'd') {
            const int count = RepeatCount(format, i, 'd');
            if (count <= 2)
                return true;
            // Skips a day name such as "dddd" as a whole; the loop's own increment adds the last
            // step. In "dddd, d MMMM" the four are passed over and the single d then gives true.
            i += static_cast<std::size_t>(count - 1);
        }
    }
    return false;
}

void AppendOffset(std::string& out, std::int64_t offsetTicks, int tokenLength)
{
    // The sign is written first and the rest works on the absolute value, since AppendPadded takes
    // no negative numbers. An offset of -3:30 gives "-3" for a length of 1, "-03" for 2 and
    // "-03:30" for 3 or more.
    out.push_back(offsetTicks >= 0 ? '+' : '-');
    if (offsetTicks < 0)
        offsetTicks = -offsetTicks;
    const std::int64_t hours = offsetTicks / DateTime::TICKS_PER_HOUR;
    const std::int64_t minutes = offsetTicks % DateTime::TICKS_PER_HOUR / DateTime::TICKS_PER_MINUTE;
    if (tokenLength <= 1) {
        AppendPadded(out, hours, 1);
    } else {
        AppendPadded(out, hours, 2);
        if (tokenLength >= 3) {
            out.push_back(':');
            AppendPadded(out, minutes, 2);
        }
    }
}

std::int64_t OffsetFor(const DateTime& value)
{
    // An unspecified value is treated as local time here, so its offset depends on the machine's
    // zone.
    return value.Kind() == DateTimeKind::Utc ? 0 : value.LocalUtcOffsetTicks();
}

// `start` is where this value's text begins in `out`.
void FormatCustom(std::string& out, std::size_t start, const DateTime& value, std::string_view format, const DateTimeFormatInfo& info)
{
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        int length = 1;
        switch (ch) {
        case 'g':
            length = RepeatCount(format, i, ch);
            out.append(info.m_eraName);
            break;
        case 'h': {
            length = RepeatCount(format, i, ch);
            // The 12-hour clock has no zero: hours 0 and 12 both give 12, and 14 gives 2.
            int hour = value.Hour() % 12;
            if (hour == 0)
                hour = 12;
            AppendPadded(out, hour, length >= 2 ? 2 : 1);
            break;
        }
        case 'H':
            length = RepeatCount(format, i, ch);
            AppendPadded(out, value.Hour(), length >= 2 ? 2 : 1);
            break;
        case 'm':
            length = RepeatCount(format, i, ch);
            AppendPadded(out, value.Minute(), length >= 2 ? 2 : 1);
            break;
        case 's':
            length = RepeatCount(format, i, ch);
            AppendPadded(out, value.Second(), length >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F': {
            length = RepeatCount(format, i, ch);
            // A second has ten million ticks, so there are no more than seven fraction digits to
            // show.
            if (length > 7)
                throw FormatException();
            std::int64_t fraction = value.Ticks() % DateTime::TICKS_PER_SECOND;
            // Cuts the fraction to the wanted digits without rounding. For .512 s it starts at
            // 5,120,000, and "fff" divides four times to leave 512.
            for (int k = length; k < 7; ++k)
                fraction /= 10;
            if (ch == 'f') {
                AppendPadded(out, fraction, length);
            } else {
                int digits = length;
                // Each trailing zero dropped also lowers the width, which keeps leading zeros
                // right: 050 becomes 5 with two digits and prints as "05".
                while (digits > 0 && fraction % 10 == 0) {
                    fraction /= 10;
                    --digits;
                }
                // The comparison with start protects text that was in the output before this
                // value: a point standing there is not removed.
                if (digits > 0)
                    AppendPadded(out, fraction, digits);
                else if (out.size() > start && out.back() == '.')
                    out.pop_back();  // "ss.FFF" of a whole second drops the point as well
            }
            break;
        }
        case 't': {
            length = RepeatCount(format, i, ch);
            const std::string& designator = value.Hour() < 12 ? info.m_amDesignator : info.m_pmDesignator;
            if (length == 1) {
                if (!designator.empty())
                    out.push_back(designator[0]);
            } else {
                out.append(designator);
            }
            break;
        }
        case 'd':
            length = RepeatCount(format, i, ch);
            if (length <= 2)
                AppendPadded(out, value.Day(), length);
            else if (length == 3)
                out.append(info.m_abbreviatedDayNames[static_cast<std::size_t>(value.DayOfWeek())]);
            else
                out.append(info.m_dayNames[static_cast<std::size_t>(value.DayOfWeek())]);
            break;
        case 'M': {
            length = RepeatCount(format, i, ch);
            const int month = value.Month();
            if (length <= 2) {
                AppendPadded(out, month, length);
            } else if (length == 3) {
                out.append(info.m_abbreviatedMonthNames[static_cast<std::size_t>(month - 1)]);
            } else {
                // The genitive name needs both a non-empty entry and a day number somewhere in the
                // whole pattern, before or after the month.
                const std::string& genitive = info.m_monthGenitiveNames[static_cast<std::size_t>(month - 1)];
                out.append(!genitive.empty() && HasDayNumber(format) ? genitive : info.m_monthNames[static_cast<std::size_t>(month - 1)]);
            }
            break;
        }
        case 'y': {
            length = RepeatCount(format, i, ch);
            const int year = value.Year();
            // One or two letters give the year within the century, so 2005 is "5" or "05". Three
            // or more give the full year, padded with zeros: "yyyyy" turns 2024 into "02024".
            if (length <= 2)
                AppendPadded(out, year % 100, length);
            else
                AppendPadded(out, year, length);
            break;
        }
        case 'z':
            length = RepeatCount(format, i, ch);
            AppendOffset(out, OffsetFor(value), length);
            break;
        case 'K':
            // An unspecified value writes nothing, so the text doesn't claim a zone that isn't
            // known.
            if (value.Kind() == DateTimeKind::Utc)
                out.push_back('Z');
            else if (value.Kind() == DateTimeKind::Local)
                AppendOffset(out, value.LocalUtcOffsetTicks(), 3);
            break;
        case ':':
            out.append(info.m_timeSeparator);
            break;
        case '/':
            out.append(info.m_dateSeparator);
            break;
        case '\'':
        case '"':
            length = static_cast<int>(AppendQuoted(out, format, i));
            break;
        case '%':
            // "%d" is the one-letter custom specifier d, not the standard format "d".
            if (i + 1 >= format.size() || format[i + 1] == '%')
                throw FormatException();
            // The nested call sees a single character, so a quote or backslash after the percent
            // sign throws for want of what must follow it.
            FormatCustom(out, start, value, format.substr(i + 1, 1), info);
            length = 2;
            break;
        case '\\':
            if (i + 1 >= format.size())
                throw FormatException();
            out.push_back(format[i + 1]);
            length = 2;
            break;
        default:
            out.push_back(ch);
            break;
        }
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

void DateTimeFormatting::Append(std::string& out, const DateTime& value, std::string_view format, const CultureInfo& culture)
{
    const DateTimeFormatInfo& info = culture.DateTimeFormat();
    // Remembered before anything is written, and shared by both halves of the two-part formats
    // below.
    const std::size_t start = out.size();
    if (format.empty())
        format = "G";
    // Length alone decides: one character is a standard format, anything longer is a custom
    // pattern. "d" is the short date, while "dd" is the day number.
    if (format.size() != 1) {
        FormatCustom(out, start, value, format, info);
        return;
    }
    // The fixed formats use these names, so their text is the same in every culture. Their
    // separators are quoted for the same reason, as a bare ':' would be replaced.
    const DateTimeFormatInfo& invariant = CultureInfo::InvariantCulture().DateTimeFormat();
    switch (format[0]) {
    case 'd': FormatCustom(out, start, value, info.m_shortDatePattern, info); return;
    case 'D': FormatCustom(out, start, value, info.m_longDatePattern, info); return;
    case 'f':
        FormatCustom(out, start, value, info.m_longDatePattern, info);
        out.push_back(' ');
        FormatCustom(out, start, value, info.m_shortTimePattern, info);
        return;
    case 'F': FormatCustom(out, start, value, info.m_fullDateTimePattern, info); return;
    case 'g':
        FormatCustom(out, start, value, info.m_shortDatePattern, info);
        out.push_back(' ');
        FormatCustom(out, start, value, info.m_shortTimePattern, info);
        return;
    case 'G':
        FormatCustom(out, start, value, info.m_shortDatePattern, info);
        out.push_back(' ');
        FormatCustom(out, start, value, info.m_longTimePattern, info);
        return;
    case 'm':
    case 'M': FormatCustom(out, start, value, info.m_monthDayPattern, info); return;
    case 'o':
    // Seven fraction digits keep every tick, and K records whether the value is UTC, local or
    // unspecified.
    case 'O': FormatCustom(out, start, value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", invariant); return;
    case 'r':
    // The "GMT" here and the 'Z' of "u" are plain literals and the value isn't converted. A caller
    // with a local time must convert it first for the suffix to be true.
    case 'R': FormatCustom(out, start, value, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", invariant); return;
    case 's': FormatCustom(out, start, value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", invariant); return;
    case 't': FormatCustom(out, start, value, info.m_shortTimePattern, info); return;
    case 'T': FormatCustom(out, start, value, info.m_longTimePattern, info); return;
    case 'u': FormatCustom(out, start, value, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", invariant); return;
    // Unlike "u", this converts before formatting, so an unspecified value is shifted as local
    // time.
    case 'U': FormatCustom(out, start, value.ToUniversalTime(), info.m_fullDateTimePattern, info); return;
    case 'y':
    case 'Y': FormatCustom(out, start, value, info.m_yearMonthPattern, info); return;
    default: throw FormatException();
    }
}
