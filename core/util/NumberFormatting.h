#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct NumberFormatInfo;

/// Numeric text in the platform's standard ("D2", "X8", "N0", "F1", "E3", "G", "P", "C", "R") and
/// custom ("0.00", "#,0", "#0.##;(#0.##);zero", "0.0E+00", "0%") format strings.
/// Doubles are formatted from 15 significant digits (floats from 7), as the game's runtime did;
/// "R" gives the shortest text that reads back to the same value. Halfway digits round away from
/// zero. Throws FormatException for a standard specifier the type does not take (a "D" for a
/// double) or a precision above 999,999,999.
class NumberFormatting
{
public:
    /// `bits` is the width of the value's type, used by "X" for negative values.
    static void AppendSigned(std::string& out, std::int64_t value, int bits, std::string_view format, const NumberFormatInfo& info);
    static void AppendUnsigned(std::string& out, std::uint64_t value, int bits, std::string_view format, const NumberFormatInfo& info);
    static void AppendDouble(std::string& out, double value, std::string_view format, const NumberFormatInfo& info);
    static void AppendFloat(std::string& out, float value, std::string_view format, const NumberFormatInfo& info);
};
