/*
 * Checks the value type from outside: which kind code each payload gets, when two values are
 * equal, what the typed getters refuse, and how conversions succeed or fail. Conversions are a
 * table of named cases run by one parameterized test; each case holds a deferred call and the
 * expected text or exception kind. Successful results are compared through ToText, so the
 * conversion table also leans on the text forms that the last test pins down.
 */
#include "store/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Tarnby::Core::Storage {
namespace {

// The table covers each alternative of the payload, plus C++ types that share a kind. long long
// and int64_t may be different types on a platform, yet both must land on Int64 because the held
// type is chosen by size and signedness.
TEST(ValueTest, EachPayloadTypeHasItsKindCode)
{
    struct Case { Value m_value; TypeCode m_code; };
    const Case cases[] = {
        {Value(), TypeCode::Empty},
        {Value(true), TypeCode::Boolean},
        {Value(u'x'), TypeCode::Char},
        {Value(std::int8_t{-3}), TypeCode::SByte},
        {Value(std::uint8_t{200}), TypeCode::Int16},  // no unsigned 8-bit kind in memory
        {Value(std::int16_t{-300}), TypeCode::Int16},
        {Value(std::uint16_t{60000}), TypeCode::UInt16},
        {Value(5), TypeCode::Int32},
        {Value(5u), TypeCode::UInt32},
        {Value(5LL), TypeCode::Int64},
        {Value(std::int64_t{5}), TypeCode::Int64},
        {Value(5ULL), TypeCode::UInt64},
        {Value(1.5f), TypeCode::Single},
        {Value(1.5), TypeCode::Double},
        {Value(*Decimal::Parse("1.5")), TypeCode::Decimal},
        {Value(DateTime(2020, 1, 2)), TypeCode::DateTime},
        {Value("text"), TypeCode::String},
        {Value::Create<std::string>("t"), TypeCode::String},
    };
    // The streamed name tells which row failed, since every row reports the same source line.
    for (const Case& c : cases)
        EXPECT_EQ(c.m_value.GetTypeCode(), c.m_code) << TypeName(c.m_code);
    // Widening must keep the number: squeezed into a signed 8-bit type, 200 would come back as
    // -56.
    EXPECT_EQ(Value(std::uint8_t{200}).ToInt32(), 200);
}

// Kinds are compared before payloads, so the same number as Int32 and Int64 differs. Within a
// kind, NaN equals NaN, 1.5 equals 1.50, and dates with the same ticks are equal whatever their
// DateTimeKind.
TEST(ValueTest, EqualityNeedsTheSameKind)
{
    EXPECT_EQ(Value(5), Value(5));
    EXPECT_NE(Value(5), Value(5LL));
    EXPECT_NE(Value(5), Value("5"));
    // The empty value differs from zero even though it converts to 0.
    EXPECT_NE(Value(), Value(0));
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    EXPECT_EQ(Value(*Decimal::Parse("1.5")), Value(*Decimal::Parse("1.50")));
    EXPECT_EQ(Value(DateTime(7, DateTimeKind::Utc)), Value(DateTime(7, DateTimeKind::Local)));
}

TEST(ValueTest, TryGetNeverConverts)
{
    EXPECT_EQ(Value(5).TryGet<int>(), 5);
    EXPECT_FALSE(Value(5).TryGet<long long>().has_value());
    EXPECT_FALSE(Value(5).TryGet<std::string>().has_value());
    // Even the type the value was built from finds nothing here: the number is held as Int16,
    // while uint8_t asks for Byte.
    EXPECT_FALSE(Value(std::uint8_t{1}).TryGet<std::uint8_t>().has_value());
    EXPECT_EQ(Value("a").ToString(), "a");
    EXPECT_FALSE(Value(1).ToString().has_value());
}

// ToType returns an optional for text but the bare payload for other types, hence the two ways of
// failing. The text "7" isn't parsed on request for an int; that takes ToInt32.
TEST(ValueTest, ToTypeGivesNothingForTextAndThrowsForOtherKinds)
{
    EXPECT_EQ(Value(7).ToType<int>(), 7);
    EXPECT_EQ(Value("a").ToType<std::string>(), "a");
    EXPECT_FALSE(Value(7).ToType<std::string>().has_value());
    EXPECT_THROW(Value("7").ToType<int>(), InvalidCastException);
}

// Ok compares the text; the others each name one exception class. The three classes don't derive
// from each other here, so an overflow reported as a format error fails the case.
enum class Outcome { Ok, Cast, Format, Overflow };

struct ConversionCase
{
    // Also becomes the test's name suffix, so it must be unique in the table and contain only
    // letters, digits or underscores, as GoogleTest demands.
    const char* m_name;
    // Erases the differing result types of the conversions so that all cases fit into one table.
    std::function<std::string()> m_convert;  // the result as text
    Outcome m_outcome;
    // Read only for Ok; failing cases leave it empty.
    std::string m_expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, the
// struct would be shown as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.m_name; }

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, ConvertsOrFailsWithTheRightError)
{
    const ConversionCase& c = GetParam();
    // The conversion runs inside the macros, so an exception belongs to the running case and not
    // to the building of the table.
    switch (c.m_outcome) {
    case Outcome::Ok: EXPECT_EQ(c.m_convert(), c.m_expected); break;
    case Outcome::Cast: EXPECT_THROW(c.m_convert(), InvalidCastException); break;
    case Outcome::Format: EXPECT_THROW(c.m_convert(), FormatException); break;
    case Outcome::Overflow: EXPECT_THROW(c.m_convert(), OverflowException); break;
    }
}

// Wraps a conversion so that nothing runs until the case is executed. The result is put back into
// a Value and written with ToText, so a bool compares as "True" and a char16_t as UTF-8.
// Exceptions from the conversion pass through untouched.
template <class F>
std::function<std::string()> As(F f)
{
    return [f] { return Value(f()).ToText(); };
}

// Many rows sit on an edge. 2147483648 is one above the Int32 maximum, and 255 and 256 lie on
// either side of Byte's. 2.5 going to 2 and 3.5 going to 4 together prove rounding to even, since
// either one alone would fit another rule. "1e3" is valid for a Double but malformed for a
// Decimal. The lambda at the end turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueConversionTest,
    ::testing::Values(
        ConversionCase{"Int32ToInt64", As([] { return Value(5).ToInt64(); }), Outcome::Ok, "5"},
        ConversionCase{"TextToInt32", As([] { return Value(" -42 ").ToInt32(); }), Outcome::Ok, "-42"},
        ConversionCase{"TextToInt64Big", As([] { return Value("9223372036854775807").ToInt64(); }), Outcome::Ok, "9223372036854775807"},
        ConversionCase{"TextOverflowsInt32", As([] { return Value("2147483648").ToInt32(); }), Outcome::Overflow, ""},
        ConversionCase{"NotANumber", As([] { return Value("12a").ToInt32(); }), Outcome::Format, ""},
        ConversionCase{"DecimalPointInInteger", As([] { return Value("1.5").ToInt32(); }), Outcome::Format, ""},
        ConversionCase{"DoubleRoundsHalfToEven", As([] { return Value(2.5).ToInt32(); }), Outcome::Ok, "2"},
        ConversionCase{"DoubleRoundsHalfToEvenUp", As([] { return Value(3.5).ToInt32(); }), Outcome::Ok, "4"},
        ConversionCase{"DoubleOverflowsInt32", As([] { return Value(3e9).ToInt32(); }), Outcome::Overflow, ""},
        ConversionCase{"NaNOverflows", As([] { return Value(std::nan("")).ToInt64(); }), Outcome::Overflow, ""},
        ConversionCase{"NegativeToUnsigned", As([] { return Value(-1).ToUInt32(); }), Outcome::Overflow, ""},
        ConversionCase{"Int32ToByte", As([] { return static_cast<int>(Value(255).ToByte()); }), Outcome::Ok, "255"},
        ConversionCase{"Int32OverflowsByte", As([] { return Value(256).ToByte(); }), Outcome::Overflow, ""},
        ConversionCase{"DecimalRoundsToInt", As([] { return Value(*Decimal::Parse("-2.5")).ToInt16(); }), Outcome::Ok, "-2"},
        ConversionCase{"BoolToInt", As([] { return Value(true).ToInt32(); }), Outcome::Ok, "1"},
        ConversionCase{"CharToInt", As([] { return Value(u'A').ToInt32(); }), Outcome::Ok, "65"},
        ConversionCase{"DateToInt", As([] { return Value(DateTime()).ToInt32(); }), Outcome::Cast, ""},
        ConversionCase{"EmptyToInt", As([] { return Value().ToInt32(); }), Outcome::Ok, "0"},
        ConversionCase{"TextToBool", As([] { return Value(" true ").ToBoolean(); }), Outcome::Ok, "True"},
        ConversionCase{"NumberToBool", As([] { return Value(0.0).ToBoolean(); }), Outcome::Ok, "False"},
        ConversionCase{"BadTextToBool", As([] { return Value("yes").ToBoolean(); }), Outcome::Format, ""},
        ConversionCase{"CharToBool", As([] { return Value(u'1').ToBoolean(); }), Outcome::Cast, ""},
        ConversionCase{"TextToChar", As([] { return Value("\xC3\xA9").ToChar(); }), Outcome::Ok, "\xC3\xA9"},
        ConversionCase{"LongTextToChar", As([] { return Value("ab").ToChar(); }), Outcome::Format, ""},
        ConversionCase{"IntToChar", As([] { return Value(66).ToChar(); }), Outcome::Ok, "B"},
        ConversionCase{"BigIntToChar", As([] { return Value(70000).ToChar(); }), Outcome::Overflow, ""},
        ConversionCase{"DoubleToChar", As([] { return Value(1.0).ToChar(); }), Outcome::Cast, ""},
        ConversionCase{"TextToDouble", As([] { return Value("1,234.5e1").ToDouble(); }), Outcome::Ok, "12345"},
        ConversionCase{"HugeTextToDouble", As([] { return Value("1e400").ToDouble(); }), Outcome::Ok, "Infinity"},
        ConversionCase{"TinyTextToDouble", As([] { return Value("1e-400").ToDouble(); }), Outcome::Ok, "0"},
        ConversionCase{"BadTextToDouble", As([] { return Value("1.2.3").ToDouble(); }), Outcome::Format, ""},
        ConversionCase{"CharToDouble", As([] { return Value(u'1').ToDouble(); }), Outcome::Cast, ""},
        ConversionCase{"DoubleToSingle", As([] { return Value(0.1).ToSingle(); }), Outcome::Ok, "0.1"},
        ConversionCase{"DoubleToDecimal", As([] { return Value(0.1).ToDecimal(); }), Outcome::Ok, "0.1"},
        ConversionCase{"HugeDoubleToDecimal", As([] { return Value(1e30).ToDecimal(); }), Outcome::Overflow, ""},
        ConversionCase{"TextToDecimal", As([] { return Value("-1.50").ToDecimal(); }), Outcome::Ok, "-1.50"},
        ConversionCase{"HugeTextToDecimal", As([] { return Value("1e3").ToDecimal(); }), Outcome::Format, ""},
        ConversionCase{"TooLargeTextToDecimal", As([] { return Value("99999999999999999999999999999").ToDecimal(); }), Outcome::Overflow, ""},
        ConversionCase{"TextToDate", As([] { return Value("12/31/1999 23:59:58").ToDateTime(); }), Outcome::Ok, "12/31/1999 23:59:58"},
        ConversionCase{"BadTextToDate", As([] { return Value("soon").ToDateTime(); }), Outcome::Format, ""},
        ConversionCase{"IntToDate", As([] { return Value(1).ToDateTime(); }), Outcome::Cast, ""}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.m_name); });

// Numbers are written from 15 significant digits (floats from 7), as the game's runtime did.
TEST(ValueTest, TextFormsAreCultureInvariant)
{
    struct Case { Value m_value; const char* m_text; };
    // Some rows mark where the notation changes: 0.0001 stays plain while 0.00001 becomes "1E-05",
    // and fifteen whole digits are written out while 1e16 is not. 123456789.0f is cut to seven
    // digits, "1.234568E+08". Negative zero loses its sign, but a decimal keeps its trailing zero.
    const Case cases[] = {
        {Value(), ""},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value(u'\u00E9'), "\xC3\xA9"},
        {Value(std::int8_t{-8}), "-8"},
        {Value(std::uint64_t{18446744073709551615ULL}), "18446744073709551615"},
        {Value(0.1f), "0.1"},
        {Value(1.0f / 3.0f), "0.3333333"},
        {Value(1e9f), "1E+09"},
        {Value(123456789.0f), "1.234568E+08"},
        {Value(0.1), "0.1"},
        {Value(1.0 / 3.0), "0.333333333333333"},
        {Value(1e16), "1E+16"},
        {Value(1e17), "1E+17"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1E-05"},
        {Value(-0.0), "0"},
        {Value(1e300), "1E+300"},
        {Value(std::numeric_limits<double>::infinity()), "Infinity"},
        {Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {Value(std::nan("")), "NaN"},
        {Value(*Decimal::Parse("-0.050")), "-0.050"},
        {Value(DateTime(2001, 2, 3, 4, 5, 6)), "02/03/2001 04:05:06"},
        {Value("as is"), "as is"},
    };
    // One side is a std::string, so the comparison is by content and not by pointer.
    for (const Case& c : cases)
        EXPECT_EQ(c.m_value.ToText(), c.m_text);
}

}  // namespace
}  // namespace Tarnby::Core::Storage
