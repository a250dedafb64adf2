/*
 * Turns integers and floating-point values into text and appends it to the caller's string. The
 * format is parsed first: a letter with an optional precision is a standard specifier, and
 * anything else is a custom pattern. Hexadecimal and plain decimal integers are written directly,
 * while other finite values are reduced to a NumberBuffer holding sign, digits and decimal scale.
 * Apart from "R", which prints its shortest digits as they are, the buffer is then rounded in
 * place and laid out with the symbols, separators and patterns of the NumberFormatInfo. Rounding
 * has to come before layout, because it can raise the scale or clear the sign and the layout
 * helpers only copy or pad digits.
 */
#include "core/util/NumberFormatting.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include <double-conversion/double-to-string.h>

#include "core/util/CultureInfo.h"
#include "core/util/Exceptions.h"

namespace {

// The plain value of each pair is the digit count normally produced. The _MAX value is used when a
// format asks for more, 17 and 9 digits being enough to identify a double or a float exactly.
constexpr int DOUBLE_PRECISION = 15;
constexpr int DOUBLE_PRECISION_MAX = 17;
constexpr int FLOAT_PRECISION = 7;
constexpr int FLOAT_PRECISION_MAX = 9;
// Small enough that a precision fits an int and can still be added to a scale without overflowing.
constexpr int MAX_PRECISION = 999'999'999;
constexpr std::string_view PER_MILLE = "\xE2\x80\xB0";

const char* const BAD_SPECIFIER = "Format specifier was invalid.";

// Decimal digits of a value: value = 0.d1d2d3... x 10^m_scale. No digits means zero.
struct NumberBuffer
{
    // Must cover the 20 digits of the largest 64-bit magnitude and the 17 digits requested for a
    // double.
    static constexpr int CAPACITY = 32;
    std::array<char, CAPACITY + 1> m_digits{};  // NUL-terminated
    // May be negative or larger than the digit count: 1200 is "12" with scale 4, and 0.05 is "5"
    // with scale -1.
    int m_scale = 0;
    bool m_negative = false;
    int m_precision = 0;  // the type's default significant digits for "G"

    const char* Digits() const { return m_digits.data(); }
    char* Digits() { return m_digits.data(); }
    bool IsZero() const { return m_digits[0] == 0; }
};

// Peels digits off from the right, then copies them back in reading order without the trailing
// zeros. For 1200, `reversed` is "0021", `count` is 4 and `length` drops to 2, which gives "12"
// with scale 4. Zero skips both loops and leaves an empty digit string with scale 0, the form
// IsZero() tests for.
void SetMagnitude(NumberBuffer& number, std::uint64_t magnitude)
{
    char reversed[24];
    int count = 0;
    while (magnitude != 0) {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    int length = count;
    while (length > 0 && reversed[count - length] == '0')
        --length;  // trailing zeros of the digit string carry no information
    for (int i = 0; i < length; ++i)
        number.m_digits[i] = reversed[count - 1 - i];
    number.m_digits[length] = 0;
    // The scale comes from the full count, not the shortened length; otherwise the stripped zeros
    // would change the value.
    number.m_scale = count;
}

// Dropping zeros at the end leaves the scale alone, since the digits are read as a fraction after
// "0.". If nothing remains, the scale is reset so that zero has a single form.
void StripTrailingZeros(NumberBuffer& number)
{
    int length = static_cast<int>(std::strlen(number.Digits()));
    while (length > 0 && number.m_digits[length - 1] == '0')
        --length;
    number.m_digits[length] = 0;
    if (length == 0)
        number.m_scale = 0;
}

// `value` must be finite.
void SetDouble(NumberBuffer& number, double value, int precision, bool shortest, bool single)
{
    // Read with signbit so that -0.0 is marked negative too; RoundNumber, the "R" branch and the
    // custom formatter each clear that mark before printing.
    number.m_negative = std::signbit(value);
    if (value == 0.0) {
        number.m_digits[0] = 0;
        number.m_scale = 0;
        return;
    }
    using Converter = double_conversion::DoubleToStringConverter;
    bool sign = false;
    int length = 0;
    int point = 0;
    // The shortest modes ignore `precision` and yield the fewest digits that read back to the same
    // value. SHORTEST_SINGLE judges that as a float, so 0.1f gives "1" and not the long tail it
    // has as a double.
    const Converter::DtoaMode mode = shortest ? (single ? Converter::SHORTEST_SINGLE : Converter::SHORTEST) : Converter::PRECISION;
    Converter::DoubleToAscii(std::fabs(value), mode, precision, number.Digits(), NumberBuffer::CAPACITY + 1, &sign, &length, &point);
    number.m_digits[length] = 0;
    number.m_scale = point;
    // A fixed digit count can leave padding: 0.1 + 0.2 at 15 digits becomes "300000000000000" and
    // is cut to "3" with scale 0.
    StripTrailingZeros(number);
}

// Cuts the digits to `pos` and rounds half away from zero on the first dropped digit.
void RoundNumber(NumberBuffer& number, int pos)
{
    // `pos` counts significant digits to keep, so callers wanting decimals pass scale plus
    // decimals. It may be zero or negative: 0.05 to one decimal has `pos` 0, and its leading '5'
    // rounds up to 0.1, while a negative `pos` always ends in zero.
    char* digits = number.Digits();
    int i = 0;
    while (i < pos && digits[i] != 0)
        ++i;
    if (i == pos && digits[i] >= '5') {
        // A carry runs left through the nines, which are dropped because they would become
        // trailing zeros. Cutting "999" with scale 1 to two digits removes them all, so the result
        // is "1" with scale 2: 9.99 becomes 10.
        while (i > 0 && digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++digits[i - 1];
        } else {
            ++number.m_scale;
            digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && digits[i - 1] == '0')
            --i;
    }
    // A value rounded away to nothing loses its sign, so -0.001 with "F2" prints "0.00". Callers
    // must therefore read m_negative after this call.
    if (i == 0) {
        number.m_scale = 0;
        number.m_negative = false;
    }
    digits[i] = 0;
}

// A letter followed only by up to nine digits is a standard specifier; anything else is custom ('\0').
char ParseFormatSpecifier(std::string_view format, int& digits)
{
    // -1 means that no precision was given, which differs from an explicit 0: "F" takes the
    // culture's decimals and "F0" takes none.
    digits = -1;
    if (format.empty())
        return 'G';
    const char letter = format[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter)
        return '\0';
    std::size_t i = 1;
    long long n = 0;
    bool any = false;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = n * 10 + (format[i] - '0');
        // Tested on each digit, so `n` can't overflow however long the digit run is.
        if (n > MAX_PRECISION)
            throw FormatException(BAD_SPECIFIER);
        any = true;
        ++i;
    }
    // A letter followed by other text, such as "D2x", is a custom format, and its letters are
    // copied as literals.
    if (i != format.size())
        return '\0';
    digits = any ? static_cast<int>(n) : -1;
    return letter;
}

// `integerDigits` may exceed `digitCount`, as trailing zeros are not stored: "12" with four
// integer digits prints as 1200 before grouping.
void AppendDigitsGrouped(std::string& out, const char* digits, int digitCount, int integerDigits, const std::vector<int>* groupSizes,
                         std::string_view groupSeparator)
{
    // The integer part: the digits, then zeros up to integerDigits.
    const auto digitAt = [&](int index) { return index < digitCount ? digits[index] : '0'; };
    if (groupSizes == nullptr || groupSizes->empty() || groupSeparator.empty()) {
        for (int i = 0; i < integerDigits; ++i)
            out.push_back(digitAt(i));
        return;
    }
    // Separator positions counted from the right; the last size repeats, a 0 stops grouping.
    std::array<int, 128> localBreaks;
    // Takes the breaks beyond the first 128. A large double has up to 309 integer digits, so very
    // small group sizes can need it.
    std::vector<int> heapBreaks;
    int breakCount = 0;
    const std::vector<int>& sizes = *groupSizes;
    std::size_t sizeIndex = 0;
    int size = sizes[0];
    int remaining = integerDigits;
    // The strict comparison prevents a separator before the first digit. Seven digits with size 3
    // give breaks at 4 and 1, so 1,234,567; six digits give only 3, so 123,456. Sizes {3, 2} on
    // seven digits give 4 and 2, so 12,34,567.
    while (size > 0 && remaining > size) {
        remaining -= size;
        if (breakCount < static_cast<int>(localBreaks.size()))
            localBreaks[breakCount] = remaining;
        else
            heapBreaks.push_back(remaining);
        ++breakCount;
        if (sizeIndex + 1 < sizes.size())
            size = sizes[++sizeIndex];
    }
    // Breaks were found right to left: walk them from the last (leftmost) on.
    int next = breakCount - 1;
    // Each break is an index from the left, the digit that the separator precedes, so it can be
    // compared directly with `i` below.
    const auto breakAt = [&](int index) {
        return index < static_cast<int>(localBreaks.size()) ? localBreaks[index] : heapBreaks[index - localBreaks.size()];
    };
    for (int i = 0; i < integerDigits; ++i) {
        if (next >= 0 && i == breakAt(next)) {
            out.append(groupSeparator);
            --next;
        }
        out.push_back(digitAt(i));
    }
}

// Writes the magnitude only; sign and symbols come from the caller. The digits must already be
// rounded to `decimals`, because any beyond that are simply left out.
void FormatFixed(std::string& out, const NumberBuffer& number, int decimals, const std::vector<int>* groupSizes,
                 std::string_view decimalSeparator, std::string_view groupSeparator)
{
    const char* digits = number.Digits();
    const int digitCount = static_cast<int>(std::strlen(digits));
    int digPos = number.m_scale;
    int index = 0;
    if (digPos > 0) {
        AppendDigitsGrouped(out, digits, digitCount, digPos, groupSizes, groupSeparator);
        // Where the integer part used up the stored digits, the index stops at the end and the
        // decimals are all zeros, as in 1200.00.
        index = digPos < digitCount ? digPos : digitCount;
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.append(decimalSeparator);
        // A negative scale stands for zeros between the point and the first digit. 0.0012 is "12"
        // with scale -2, so with four decimals two zeros are written and two places remain for
        // "12".
        if (digPos < 0) {
            const int zeros = -digPos < decimals ? -digPos : decimals;
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        while (decimals > 0 && index < digitCount) {
            out.push_back(digits[index++]);
            --decimals;
        }
        out.append(static_cast<std::size_t>(decimals), '0');
    }
}

// Writes the marker, sign and exponent, padded with zeros to at least `minDigits`; longer
// exponents are written whole. `positiveSign` decides whether a zero or positive exponent gets a
// plus sign.
void FormatExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar, int minDigits, bool positiveSign)
{
    out.push_back(expChar);
    if (value < 0) {
        out.append(info.m_negativeSign);
        value = -value;
    } else if (positiveSign) {
        out.append(info.m_positiveSign);
    }
    char buffer[12];
    int count = 0;
    do {
        buffer[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i)
        out.push_back('0');
    while (count > 0)
        out.push_back(buffer[--count]);
}

// `digitsWanted` includes the digit before the point, so a value of 1 means no decimals and no
// separator. 1234.5 with "E2" arrives as "123" with scale 4 and a count of 3, giving 1.23E+003.
void FormatScientific(std::string& out, const NumberBuffer& number, int digitsWanted, const NumberFormatInfo& info, char expChar)
{
    const char* digits = number.Digits();
    out.push_back(*digits != 0 ? *digits++ : '0');
    if (digitsWanted != 1)
        out.append(info.m_numberDecimalSeparator);
    while (--digitsWanted > 0)
        out.push_back(*digits != 0 ? *digits++ : '0');
    // The scale assumes the point is before the first digit, while here it is after it, hence the
    // minus one. Zero would otherwise show an exponent of -1.
    const int exponent = number.IsZero() ? 0 : number.m_scale - 1;
    FormatExponent(out, info, exponent, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info, char expChar)
{
    int digPos = number.m_scale;
    bool scientific = false;
    // Plain notation is kept while the integer part fits in `maxDigits` and at most three zeros
    // follow the point. 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes
    // 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const char* digits = number.Digits();
    if (digPos > 0) {
        do {
            out.push_back(*digits != 0 ? *digits++ : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // The separator appears only if something follows it, so whole numbers end without a point.
    if (*digits != 0 || digPos < 0) {
        out.append(info.m_numberDecimalSeparator);
        for (; digPos < 0; ++digPos)
            out.push_back('0');
        while (*digits != 0)
            out.push_back(*digits++);
    }
    if (scientific)
        FormatExponent(out, info, number.m_scale - 1, expChar, 2, true);
}

// Patterns: '#' the number, '-' the negative sign, '$' the currency symbol, '%' the percent symbol.
std::string_view NumberPattern(bool negative, int index)
{
    static constexpr std::string_view NEGATIVE[] = {"(#)", "-#", "- #", "#-", "# -"};
    if (!negative)
        return "#";
    return index >= 0 && index < 5 ? NEGATIVE[index] : NEGATIVE[1];
}

std::string_view CurrencyPattern(bool negative, int index)
{
    static constexpr std::string_view POSITIVE[] = {"$#", "#$", "$ #", "# $"};
    static constexpr std::string_view NEGATIVE[] = {"($#)", "-$#", "$-#", "$#-", "(#$)", "-#$", "#-$", "#$-", "-# $",
                                                    "-$ #", "# $-", "$ #-", "$ -#", "#- $", "($ #)", "(# $)", "$- #"};
    if (negative)
        return index >= 0 && index < 17 ? NEGATIVE[index] : NEGATIVE[0];
    return index >= 0 && index < 4 ? POSITIVE[index] : POSITIVE[0];
}

std::string_view PercentPattern(bool negative, int index)
{
    static constexpr std::string_view POSITIVE[] = {"# %", "#%", "%#", "% #"};
    static constexpr std::string_view NEGATIVE[] = {"-# %", "-#%", "-%#", "%-#", "%#-", "#-%", "#%-", "-% #", "# %-", "% #-", "% -#", "#- %"};
    if (negative)
        return index >= 0 && index < 12 ? NEGATIVE[index] : NEGATIVE[0];
    return index >= 0 && index < 4 ? POSITIVE[index] : POSITIVE[0];
}

// Handles the standard specifiers and changes `number` as it goes, so a buffer can be formatted
// only once. A negative `digits` selects the culture's default or, for "E", six decimals.
void NumberToString(std::string& out, NumberBuffer& number, char format, int digits, const NumberFormatInfo& info)
{
    switch (format) {
    case 'C':
    case 'c': {
        if (digits < 0)
            digits = info.m_currencyDecimalDigits;
        // Scale plus decimals is the count of significant digits to keep: 1234.567 has scale 4, so
        // two decimals keep six digits, "123457". It runs before the pattern is picked, so a
        // negative amount that rounds to zero takes the positive pattern.
        RoundNumber(number, number.m_scale + digits);
        for (const char ch : CurrencyPattern(number.m_negative, number.m_negative ? info.m_currencyNegativePattern : info.m_currencyPositivePattern)) {
            if (ch == '#')
                FormatFixed(out, number, digits, &info.m_currencyGroupSizes, info.m_currencyDecimalSeparator, info.m_currencyGroupSeparator);
            else if (ch == '-')
                out.append(info.m_negativeSign);
            else if (ch == '$')
                out.append(info.m_currencySymbol);
            else
                out.push_back(ch);
        }
        return;
    }
    case 'F':
    case 'f':
        if (digits < 0)
            digits = info.m_numberDecimalDigits;
        RoundNumber(number, number.m_scale + digits);
        if (number.m_negative)
            out.append(info.m_negativeSign);
        // Null group sizes turn grouping off, which is what separates "F" from "N".
        FormatFixed(out, number, digits, nullptr, info.m_numberDecimalSeparator, {});
        return;
    case 'N':
    case 'n':
        if (digits < 0)
            digits = info.m_numberDecimalDigits;
        RoundNumber(number, number.m_scale + digits);
        for (const char ch : NumberPattern(number.m_negative, info.m_numberNegativePattern)) {
            if (ch == '#')
                FormatFixed(out, number, digits, &info.m_numberGroupSizes, info.m_numberDecimalSeparator, info.m_numberGroupSeparator);
            else if (ch == '-')
                out.append(info.m_negativeSign);
            else
                out.push_back(ch);
        }
        return;
    case 'E':
    case 'e':
        if (digits < 0)
            digits = 6;
        // The precision of "E" counts decimals only; rounding and layout also count the digit
        // before the point.
        ++digits;
        RoundNumber(number, digits);
        if (number.m_negative)
            out.append(info.m_negativeSign);
        FormatScientific(out, number, digits, info, format);
        return;
    case 'G':
    case 'g':
        // "G0" is treated like "G" without a precision.
        if (digits < 1)
            digits = number.m_precision;
        RoundNumber(number, digits);
        if (number.m_negative)
            out.append(info.m_negativeSign);
        FormatGeneral(out, number, digits, info, format == 'G' ? 'E' : 'e');
        return;
    case 'P':
    case 'p': {
        if (digits < 0)
            digits = info.m_percentDecimalDigits;
        // Moving the scale by two multiplies by 100 without touching the digits: 0.1234 with "P1"
        // goes from scale 0 to 2, keeps three digits and shows 12.3. For zero the shift is undone,
        // as RoundNumber resets the scale.
        number.m_scale += 2;
        RoundNumber(number, number.m_scale + digits);
        for (const char ch : PercentPattern(number.m_negative, number.m_negative ? info.m_percentNegativePattern : info.m_percentPositivePattern)) {
            if (ch == '#')
                FormatFixed(out, number, digits, &info.m_percentGroupSizes, info.m_percentDecimalSeparator, info.m_percentGroupSeparator);
            else if (ch == '-')
                out.append(info.m_negativeSign);
            else if (ch == '%')
                out.append(info.m_percentSymbol);
            else
                out.push_back(ch);
        }
        return;
    }
    default:
        // Thrown before anything is appended, so `out` is left as it was.
        throw FormatException(BAD_SPECIFIER);
    }
}

bool IsPerMille(std::string_view format, std::size_t pos) { return format.substr(pos, PER_MILLE.size()) == PER_MILLE; }

// Start of section 1 (negative) or 2 (zero) of a custom format, or 0 when it has none.
std::size_t FindSection(std::string_view format, int section)
{
    // Semicolons inside quotes or after a backslash don't separate sections. A section that is
    // absent or empty yields 0, so the first one is used; callers read 0 as "the sign still has to
    // be added", since other sections spell out their own.
    if (section == 0)
        return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size())
                ++src;
        } else if (ch == ';') {
            if (--section != 0)
                continue;
            if (src < format.size() && format[src] != ';')
                return src;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over the chosen section. The first counts placeholders and finds the
// scaling, so the number can be rounded; the second writes the text. Both must skip quotes,
// escapes and exponent zeros alike, or digits would land in the wrong placeholders.
void NumberToStringFormat(std::string& out, NumberBuffer& number, std::string_view format, const NumberFormatInfo& info)
{
    const std::size_t start = out.size();
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;

    std::size_t section = FindSection(format, number.IsZero() ? 2 : number.m_negative ? 1 : 0);
    // Runs a second time only if rounding turned the number into zero and zero has another
    // section. -0.001 with "0.00;(0.00);zero" starts in section 1, rounds to zero and is scanned
    // again as "zero". All counters are reset because they describe one section.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            const char ch = format[src++];
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                // `firstDigit` and `lastDigit` bracket the '0' placeholders, first as positions
                // counted from the left of the section.
                if (firstDigit == 0x7FFFFFFF)
                    firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0)
                    decimalPos = digitCount;
                break;
            case ',':
                // A comma's meaning depends on where it stands. Directly before the point, commas
                // scale down: "0,," has two at position 1 and takes 6 off the scale, so 1234567
                // prints 1. Between digits they switch on grouping, and "#,0," does both.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size())
                    ++src;
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                    // The zeros after the marker belong to the exponent and must not be counted as
                    // digit placeholders.
                    while (++src < format.size() && format[src] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                if (IsPerMille(format, src - 1)) {
                    scaleAdjust += 3;
                    // The sign takes several bytes and its first was consumed already, so the rest
                    // are skipped here.
                    src += PER_MILLE.size() - 1;
                }
                break;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;  // trailing commas divide by a thousand each
            else
                thousandSeps = true;
        }
        if (!number.IsZero()) {
            number.m_scale += scaleAdjust;
            // Scientific patterns keep one significant digit for each placeholder. Others keep the
            // integer digits plus the decimal placeholders: 1234.5678 with "0.00" gives 4 + 3 - 1
            // = 6 digits, 1234.57.
            const int pos = scientific ? digitCount : number.m_scale + digitCount - decimalPos;
            RoundNumber(number, pos);
            if (number.IsZero()) {
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.m_negative = false;
            number.m_scale = 0;
        }
        break;
    }

    // From here on both are relative to the point: `firstDigit` is the minimum number of integer
    // digits and `lastDigit` is minus the minimum number of decimals. "#0.0#" gives 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // `digPos` is the place about to be written: 1 is the units, 0 the first decimal, -1 the
        // second. `adjust` is the surplus of integer digits over placeholders; if negative, that
        // many placeholders have no digit. The number 5 in "000" gives digPos 3 and adjust -2, so
        // 005.
        digPos = number.m_scale > decimalPos ? number.m_scale : decimalPos;
        adjust = number.m_scale - decimalPos;
    }

    // Where group separators go, counted as digit positions left of the decimal point.
    std::array<int, 64> localSeps;
    std::vector<int> heapSeps;
    int sepCount = 0;
    const auto sepAt = [&](int index) {
        return index < static_cast<int>(localSeps.size()) ? localSeps[index] : heapSeps[index - localSeps.size()];
    };
    if (thousandSeps && !info.m_numberGroupSeparator.empty() && !info.m_numberGroupSizes.empty()) {
        const std::vector<int>& sizes = info.m_numberGroupSizes;
        std::size_t sizeIndex = 0;
        int total = sizes[0];
        int size = total;
        // A negative `adjust` is taken off so that unused '#' places get no separators, while
        // places forced by '0' still count through `firstDigit`.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        while (numDigits > total && size != 0) {
            if (sepCount < static_cast<int>(localSeps.size()))
                localSeps[sepCount] = total;
            else
                heapSeps.push_back(total);
            ++sepCount;
            if (sizeIndex + 1 < sizes.size())
                size = sizes[++sizeIndex];
            total += size;
        }
    }
    int sepIndex = sepCount - 1;
    const auto appendSeparatorIfDue = [&]() {
        // Called after a digit is written and before `digPos` moves on. With separators at 3 and
        // 6, the digit at place 7 is followed by one, then the digit at place 4.
        if (thousandSeps && digPos > 1 && sepIndex >= 0 && digPos == sepAt(sepIndex) + 1) {
            out.append(info.m_numberGroupSeparator);
            --sepIndex;
        }
    };

    // Written ahead of any literal text in the section. Only section 0 gets an automatic sign.
    if (number.m_negative && section == 0 && number.m_scale != 0)
        out.append(info.m_negativeSign);

    bool decimalWritten = false;
    const char* cur = number.Digits();
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        char ch = format[src++];
        // The point is included because a pattern like ".00" has no integer placeholder that could
        // release the integer digits. With "0" and 1234, three digits are written here and the
        // placeholder prints the last.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: all of them go before the first one.
            while (adjust > 0) {
                out.push_back(*cur != 0 ? *cur++ : '0');
                appendSeparatorIfDue();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            if (adjust < 0) {
                ++adjust;
                // No digit exists at this place, so a zero is written only at or to the right of
                // the first '0' placeholder. That is why 0.05 gives 0.05 with "0.00" but .05 with
                // "#.##".
                ch = digPos <= firstDigit ? '0' : '\0';
            } else {
                // Once the stored digits run out, zeros continue through the integer part and the
                // required decimals; optional decimals print nothing.
                ch = *cur != 0 ? *cur++ : digPos > lastDigit ? '0' : '\0';
            }
            if (ch != 0) {
                out.push_back(ch);
                appendSeparatorIfDue();
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten)
                break;  // a repeated point is not echoed
            // The separator needs a required decimal or a digit still to come, so 5 with "0.##"
            // prints just 5.
            if (lastDigit < 0 || (decimalPos < digitCount && *cur != 0)) {
                out.append(info.m_numberDecimalSeparator);
                decimalWritten = true;
            }
            break;
        case '%':
            out.append(info.m_percentSymbol);
            break;
        case ',':
            break;
        case '\'':
        case '"':
            // Quoted text is copied as it is; without a closing quote it runs to the end of the
            // format.
            while (src < format.size() && format[src] != ch)
                out.push_back(format[src++]);
            if (src < format.size())
                ++src;
            break;
        case '\\':
            if (src < format.size())
                out.push_back(format[src++]);
            break;
        case 'E':
        case 'e': {
            bool positiveSign = false;
            int expDigits = 0;
            if (scientific) {
                if (src < format.size() && format[src] == '0') {
                    ++expDigits;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    // After a sign, `src` still points at the sign, so the loop below counts the
                    // zeros from the next character. Without a sign the first zero was counted
                    // above. "E-0" leaves `positiveSign` false and shows a sign only for negative
                    // exponents.
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    out.push_back(ch);
                    break;
                }
                while (++src < format.size() && format[src] == '0')
                    ++expDigits;
                if (expDigits > 10)
                    expDigits = 10;
                // The digits fill the placeholders from the left, so the exponent makes up for the
                // integer places: 12345 with "0.0E+00" is "12" with scale 5, giving 5 - 1 = 4 and
                // 1.2E+04.
                const int exponent = number.IsZero() ? 0 : number.m_scale - decimalPos;
                FormatExponent(out, info, exponent, ch, expDigits, positiveSign);
                // Only the first exponent is filled in; a later one is copied as text, including
                // its zeros.
                scientific = false;
            } else {
                out.push_back(ch);
                if (src < format.size()) {
                    if (format[src] == '+' || format[src] == '-')
                        out.push_back(format[src++]);
                    while (src < format.size() && format[src] == '0')
                        out.push_back(format[src++]);
                }
            }
            break;
        }
        default:
            if (IsPerMille(format, src - 1)) {
                out.append(info.m_perMilleSymbol);
                src += PER_MILLE.size() - 1;
            } else {
                out.push_back(ch);
            }
            break;
        }
    }
    // Values such as -0.5 have scale 0 and get their sign here, if the section wrote anything. It
    // goes in at `start` because `out` may already hold the caller's earlier text.
    if (number.m_negative && section == 0 && number.m_scale == 0 && out.size() > start)
        out.insert(start, info.m_negativeSign);
}

// `minDigits` is -1 when no precision was given, which adds no padding. The loop body runs at
// least once, so zero prints as "0".
void AppendHex(std::string& out, std::uint64_t raw, int minDigits, bool upper)
{
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buffer[16];
    int count = 0;
    do {
        buffer[count++] = alphabet[raw & 0xF];
        raw >>= 4;
    } while (raw != 0);
    if (minDigits > count)
        out.append(static_cast<std::size_t>(minDigits - count), '0');
    while (count > 0)
        out.push_back(buffer[--count]);
}

void AppendDecimal(std::string& out, bool negative, std::uint64_t magnitude, int minDigits, const NumberFormatInfo& info)
{
    char buffer[24];
    int count = 0;
    do {
        buffer[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        out.append(info.m_negativeSign);
    // The sign doesn't count towards the minimum, so -5 with "D3" is -005.
    if (minDigits > count)
        out.append(static_cast<std::size_t>(minDigits - count), '0');
    while (count > 0)
        out.push_back(buffer[--count]);
}

// The digits in the largest value of each width: 255 has three, 65535 five and 4294967295 ten.
int DefaultIntegerPrecision(int bits, bool isSigned)
{
    switch (bits) {
    case 8: return 3;
    case 16: return 5;
    case 32: return 10;
    default: return isSigned ? 19 : 20;
    }
}

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t raw, int bits, bool isSigned,
                   std::string_view format, const NumberFormatInfo& info)
{
    int digits = 0;
    const char spec = ParseFormatSpecifier(format, digits);
    switch (spec) {
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // An integer prints whole unless "G" carries a precision. "G2" leaves this switch and is
        // rounded like any other number, so 1234 becomes 1.2E+03.
        if (digits < 1 || spec == 'R' || spec == 'r') {
            AppendDecimal(out, negative, magnitude, 0, info);
            return;
        }
        break;
    case 'D':
    case 'd':
        AppendDecimal(out, negative, magnitude, digits, info);
        return;
    case 'X':
    case 'x': {
        // Limits the sign-extended value to its own width, so -1 as a 32-bit type is FFFFFFFF. The
        // 64-bit case is separate because shifting a 64-bit value by 64 is undefined.
        const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << bits) - 1);
        AppendHex(out, raw & mask, digits, spec == 'X');
        return;
    }
    default:
        break;
    }
    NumberBuffer number;
    number.m_negative = negative;
    number.m_precision = DefaultIntegerPrecision(bits, isSigned);
    SetMagnitude(number, magnitude);
    if (spec != '\0')
        NumberToString(out, number, spec, digits, info);
    else
        NumberToStringFormat(out, number, format, info);
}

void AppendFloating(std::string& out, double value, bool single, std::string_view format, const NumberFormatInfo& info)
{
    int digits = 0;
    const char spec = ParseFormatSpecifier(format, digits);
    // NaN and the infinities have no digits, so they must be handled before SetDouble. They give
    // their symbol whatever the specifier, though an excessive precision has already thrown during
    // parsing.
    if (std::isnan(value)) {
        out.append(info.m_nanSymbol);
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? info.m_negativeInfinitySymbol : info.m_positiveInfinitySymbol);
        return;
    }
    const int precision = single ? FLOAT_PRECISION : DOUBLE_PRECISION;
    const int precisionMax = single ? FLOAT_PRECISION_MAX : DOUBLE_PRECISION_MAX;
    NumberBuffer number;
    number.m_precision = precision;
    switch (spec) {
    case 'R':
    case 'r': {
        SetDouble(number, value, 0, true, single);
        const int count = static_cast<int>(std::strlen(number.Digits()));
        // Sets where plain notation ends. 1e15 needs one digit, keeps the limit of 15 and prints
        // 1E+15, while 1234567890123456 needs 16, gets the limit of 17 and prints in full.
        const int maxDigits = count <= precision ? precision : precisionMax;
        // This branch doesn't go through RoundNumber, so the sign of -0.0 has to be cleared here.
        if (number.IsZero())
            number.m_negative = false;
        if (number.m_negative)
            out.append(info.m_negativeSign);
        FormatGeneral(out, number, maxDigits, info, spec == 'R' ? 'E' : 'e');
        return;
    }
    case 'E':
    case 'e':
        // Compared with one less than for "G", as the precision of "E" leaves out the leading
        // digit: "E15" already needs 16 digits.
        SetDouble(number, value, digits > precision - 1 ? precisionMax : precision, false, single);
        break;
    case 'G':
    case 'g':
        SetDouble(number, value, digits > precision ? precisionMax : precision, false, single);
        break;
    case 'D':
    case 'd':
    case 'X':
    case 'x':
        throw FormatException(BAD_SPECIFIER);
    default:
        // The value is cut to 15 or 7 digits before the format rounds it again. The double nearest
        // 2.675 lies slightly below it, yet becomes "2675" here, and "F2" then gives 2.68.
        SetDouble(number, value, precision, false, single);
        break;
    }
    if (spec != '\0')
        NumberToString(out, number, spec, digits, info);
    else
        NumberToStringFormat(out, number, format, info);
}

}  // namespace

void NumberFormatting::AppendSigned(std::string& out, std::int64_t value, int bits, std::string_view format, const NumberFormatInfo& info)
{
    const bool negative = value < 0;
    // `raw` keeps the two's complement bits for "X", while the other specifiers use the sign and
    // magnitude.
    const std::uint64_t raw = static_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = negative ? ~raw + 1 : raw;  // also right for the minimum
    AppendInteger(out, negative, magnitude, raw, bits, true, format, info);
}

void NumberFormatting::AppendUnsigned(std::string& out, std::uint64_t value, int bits, std::string_view format, const NumberFormatInfo& info)
{
    AppendInteger(out, false, value, value, bits, false, format, info);
}

void NumberFormatting::AppendDouble(std::string& out, double value, std::string_view format, const NumberFormatInfo& info)
{
    AppendFloating(out, value, false, format, info);
}

void NumberFormatting::AppendFloat(std::string& out, float value, std::string_view format, const NumberFormatInfo& info)
{
    // Widening a float to double is exact. The `true` flag selects the float digit counts, so the
    // extra digits of the wider type don't show.
    AppendFloating(out, static_cast<double>(value), true, format, info);
}
