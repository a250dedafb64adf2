/*
 * Expands composite format strings and keeps the process-wide pool of builders used for it.
 * FormatArgs borrows a builder through a SharedStringBuilderScope, lets AppendFormat write into
 * its buffer, and copies the text out before the scope returns the builder. AppendFormat
 * alternates between copying literal text and parsing one item, whose value it has the argument
 * write and then pads in place. The pool is the only state kept here between calls, and Pop, Push
 * and PoolSize lock its mutex before touching the list.
 */
#include "core/util/StringUtils.h"

#include <mutex>

#include "core/util/CultureInfo.h"
#include "core/util/Exceptions.h"
#include "core/util/SharedStringBuilderScope.h"
#include "core/util/Utf16.h"

namespace {

constexpr int MAX_INDEX_OR_WIDTH = 1'000'000;
const char* const INDEX_OUT_OF_RANGE = "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

struct BuilderPool
{
    std::mutex m_mutex;
    std::vector<std::unique_ptr<StringBuilder>> m_idle;

    // One builder is ready from the start, so PoolSize is 1 before any borrowing.
    BuilderPool() { m_idle.push_back(std::make_unique<StringBuilder>()); }
};

BuilderPool& Pool()
{
    // Built on the first call, and the language makes that construction run once even when threads
    // race to it.
    static BuilderPool pool;
    return pool;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

void SkipSpaces(std::string_view format, std::size_t& pos)
{
    while (pos < format.size() && format[pos] == ' ')
        ++pos;
}

int ReadNumber(std::string_view format, std::size_t& pos)
{
    if (pos >= format.size() || !IsDigit(format[pos]))
        throw FormatException();
    int value = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        value = value * 10 + (format[pos] - '0');
        // Tested after every digit, so value is at most 999,999 before the next one and 9,999,999
        // after it, well inside an int.
        if (value >= MAX_INDEX_OR_WIDTH)
            throw FormatException();
        ++pos;
    }
    return value;
}

int HexValue(char16_t unit)
{
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    return -1;
}

}  // namespace

std::unique_ptr<StringBuilder> StringUtils::Pop()
{
    BuilderPool& pool = Pool();
    {
        std::lock_guard lock(pool.m_mutex);
        if (!pool.m_idle.empty()) {
            std::unique_ptr<StringBuilder> builder = std::move(pool.m_idle.back());
            pool.m_idle.pop_back();
            return builder;
        }
    }
    // Reached with the lock released, so an allocation does not hold up other threads.
    return std::make_unique<StringBuilder>();
}

void StringUtils::Push(std::unique_ptr<StringBuilder> builder)
{
    if (!builder)
        return;
    builder->Clear();
    BuilderPool& pool = Pool();
    std::lock_guard lock(pool.m_mutex);
    pool.m_idle.push_back(std::move(builder));
}

void StringUtils::ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // An empty text is found at any position, so the loop below would never end.
    if (from.empty())
        return;
    // Resumes after the inserted text: replacing a by aa in aa gives aaa, then searches from 2 and
    // ends at aaaa. Resuming at the match would find the new a forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::size_t StringUtils::PoolSize()
{
    BuilderPool& pool = Pool();
    std::lock_guard lock(pool.m_mutex);
    return pool.m_idle.size();
}

void StringUtils::AppendFormat(std::string& out, const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args)
{
    std::size_t pos = 0;
    const std::size_t length = format.size();
    std::string unescaped;  // only for an item format that holds "{{" or "}}"
    for (;;) {
        while (pos < length) {
            const char ch = format[pos];
            if (ch == '}') {
                if (pos + 1 < length && format[pos + 1] == '}') {
                    out.push_back('}');
                    pos += 2;
                    continue;
                }
                throw FormatException();
            }
            if (ch == '{') {
                if (pos + 1 < length && format[pos + 1] == '{') {
                    out.push_back('{');
                    pos += 2;
                    continue;
                }
                // Leaves pos on the opening brace; running out of text instead ends the loop with
                // pos equal to length.
                break;
            }
            const std::size_t literalStart = pos;
            while (pos < length && format[pos] != '{' && format[pos] != '}')
                ++pos;
            out.append(format.substr(literalStart, pos - literalStart));
        }
        if (pos == length)
            return;

        ++pos;  // the '{'
        // No spaces are skipped before the index, so { 0} fails, while spaces after it are
        // accepted.
        const int index = ReadNumber(format, pos);
        SkipSpaces(format, pos);
        bool leftJustify = false;
        int width = 0;
        if (pos < length && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            if (pos < length && format[pos] == '-') {
                leftJustify = true;
                ++pos;
            }
            width = ReadNumber(format, pos);
            SkipSpaces(format, pos);
        }
        if (pos >= length)
            throw FormatException();

        std::string_view itemFormat;
        if (format[pos] == ':') {
            ++pos;
            const std::size_t formatStart = pos;
            bool escaped = false;
            // Looks for the closing brace and steps over doubled ones, pairing from the left. In
            // {0:0}}} the first two closing braces are a pair and the third ends the item, which
            // gives the format 0} after unescaping.
            for (;;) {
                if (pos >= length)
                    throw FormatException();
                const char ch = format[pos];
                if (ch == '}' || ch == '{') {
                    if (pos + 1 < length && format[pos + 1] == ch) {
                        escaped = true;
                        pos += 2;
                        continue;
                    }
                    if (ch == '{')
                        throw FormatException();
                    break;
                }
                ++pos;
            }
            itemFormat = format.substr(formatStart, pos - formatStart);
            if (escaped) {
                unescaped.clear();
                for (std::size_t i = 0; i < itemFormat.size(); ++i) {
                    unescaped.push_back(itemFormat[i]);
                    if ((itemFormat[i] == '{' || itemFormat[i] == '}') && i + 1 < itemFormat.size())
                        ++i;
                }
                // This view points into unescaped, which therefore lives outside the loop and is
                // not touched until the next escaped item.
                itemFormat = unescaped;
            }
        } else if (format[pos] != '}') {
            throw FormatException();
        }
        ++pos;  // the '}'

        // The item is parsed to its end first, so bad syntax in it is reported ahead of a missing
        // argument.
        if (index >= static_cast<int>(args.size()))
            throw FormatException(INDEX_OUT_OF_RANGE);
        const std::size_t valueStart = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat, culture);
        if (width > 0) {
            // Measured in UTF-16 units, not bytes: an é takes two bytes but one unit, so a width
            // of 3 adds two spaces. A value wider than the width stays whole.
            const std::size_t units = Utf16::Length(std::string_view(out).substr(valueStart));
            if (units < static_cast<std::size_t>(width)) {
                const std::size_t pad = static_cast<std::size_t>(width) - units;
                if (leftJustify)
                    out.append(pad, ' ');
                else
                    out.insert(valueStart, pad, ' ');
            }
        }
    }
}

std::string StringUtils::FormatArgs(std::string_view format, std::span<const FormatArg> parameters)
{
    return FormatArgs(CultureInfo::CurrentCulture(), format, parameters);
}

std::string StringUtils::FormatArgs(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> parameters)
{
    SharedStringBuilderScope scope;
    AppendFormat(scope.Builder().Str(), culture, format, parameters);
    return scope.ToString();
}

std::string StringUtils::ToString(const FormatArg& value, std::string_view format)
{
    return ToString(value, format, CultureInfo::CurrentCulture());
}

std::string StringUtils::ToString(const FormatArg& value, std::string_view format, const CultureInfo& culture)
{
    std::string out;
    value.AppendTo(out, format, culture);
    return out;
}

std::string StringUtils::FormatThousandSeperator(float value) { return Format("{0:#,0}", value); }

std::vector<std::uint8_t> StringUtils::HexToByteArray(std::string_view hex)
{
    // Characters are UTF-16 units, so a non-ASCII character counts once, as the game counts it.
    const std::u16string units = Utf16::ToUtf16(hex);
    // Rounds down for an odd length; the loop throws at the unpaired last character before it
    // would write past the end.
    std::vector<std::uint8_t> bytes(units.size() / 2);
    for (std::size_t i = 0; i < units.size(); i += 2) {
        if (i + 1 >= units.size())
            throw ArgumentOutOfRangeException("length", "Index and length must refer to a location within the string.");
        const int high = HexValue(units[i]);
        const int low = HexValue(units[i + 1]);
        if (high < 0 || low < 0)
            throw FormatException("Could not find any recognizable digits.");
        // For the pair FF this is 15 * 16 + 15 = 255.
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}
