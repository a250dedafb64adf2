#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/FormatArg.h"
#include "core/util/StringBuilder.h"

class CultureInfo;

/// Composite formatting and the shared pool of text builders behind it.
///
/// A format string holds literal text and format items "{index[,alignment][:format]}": the
/// argument `index` (from 0) formatted with `format` (a numeric, date-time or, for other kinds,
/// ignored format string) and padded with spaces to `alignment` characters, on the left for a
/// positive alignment and on the right for a negative one. "{{" and "}}" stand for single braces.
/// A malformed format string, an index without an argument or a bad specifier throws
/// FormatException; the borrowed builder goes back to the pool all the same.
/// Everything here is safe to call from any thread.
class StringUtils
{
public:
    /// An idle builder from the pool, or a new one when the pool is empty. Give it back with Push.
    static std::unique_ptr<StringBuilder> Pop();
    /// Clears the builder and returns it to the pool; an empty pointer does nothing.
    static void Push(std::unique_ptr<StringBuilder> builder);
    /// Idle builders in the pool.
    static std::size_t PoolSize();

    /// Replaces every occurrence of `from` (not empty) by `to`, left to right; a replacement is not
    /// searched again.
    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

    /// In the current culture.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
        return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    template <class... Args>
    static std::string Format(const CultureInfo& culture, std::string_view format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
        return FormatArgs(culture, format, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    static std::string FormatArgs(std::string_view format, std::span<const FormatArg> parameters);
    static std::string FormatArgs(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> parameters);

    /// Appends the formatted text to `out`; on an exception `out` may hold part of it.
    static void AppendFormat(std::string& out, const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

    /// One value as text, like the value's own ToString(format), in the current culture or the given one.
    static std::string ToString(const FormatArg& value, std::string_view format = {});
    static std::string ToString(const FormatArg& value, std::string_view format, const CultureInfo& culture);

    /// "{0:#,0}": whole number with the current culture's group separators, no decimals.
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool>)
    static std::string FormatThousandSeperator(T value)
    {
        return Format("{0:#,0}", static_cast<std::int64_t>(value));
    }
    /// The float is rounded to a whole number.
    static std::string FormatThousandSeperator(float value);

    /// Two hexadecimal digits (either case) per byte. Throws FormatException for a pair that is
    /// not two hexadecimal digits and ArgumentOutOfRangeException for an odd number of characters.
    static std::vector<std::uint8_t> HexToByteArray(std::string_view hex);
};
