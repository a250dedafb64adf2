/*
 * Tests composite formatting, the builder pool and the hexadecimal reader. Most formatting cases
 * are rows of tables run against the invariant culture, so they do not depend on the current one;
 * tests that need another current culture switch it through CultureScope, which restores it. The
 * pool is shared by the whole process and persists from test to test. Tests that drain it
 * therefore push the builders back, and those that count idle builders compare with a count taken
 * at their start instead of a fixed number.
 */
#include "core/util/StringUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "core/util/CultureInfo.h"
#include "core/util/Exceptions.h"
#include "core/util/SharedStringBuilderScope.h"
#include "core/testing/TestText.h"

namespace {

// Sets the current culture for one test and puts the previous one back.
class CultureScope
{
public:
    explicit CultureScope(const CultureInfo& culture)
        : m_previous(CultureInfo::CurrentCulture())
    {
        CultureInfo::SetCurrentCulture(culture);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests see the old culture.
    ~CultureScope() { CultureInfo::SetCurrentCulture(m_previous); }

private:
    // Held by reference, so the previous culture must outlive the scope.
    const CultureInfo& m_previous;
};

// Comma decimals, full-stop groups, as in much of Europe.
const CultureInfo& CommaDecimalCulture()
{
    static const CultureInfo& culture = [] () -> const CultureInfo& {
        NumberFormatInfo number;
        number.m_numberDecimalSeparator = ",";
        number.m_numberGroupSeparator = ".";
        number.m_percentDecimalSeparator = ",";
        number.m_percentGroupSeparator = ".";
        DateTimeFormatInfo dateTime;
        dateTime.m_shortDatePattern = "dd.MM.yyyy";
        dateTime.m_longTimePattern = "HH:mm:ss";
        return CultureInfo::Register(CultureInfo("test-comma", number, dateTime));
    }();
    return culture;
}

// A group separator of several bytes (no-break space), to check alignment counts characters.
const CultureInfo& SpaceGroupCulture()
{
    static const CultureInfo& culture = [] () -> const CultureInfo& {
        NumberFormatInfo number;
        number.m_numberDecimalSeparator = ",";
        number.m_numberGroupSeparator = "\xC2\xA0";
        return CultureInfo::Register(CultureInfo("test-space", number, DateTimeFormatInfo{}));
    }();
    return culture;
}

struct FormatCase
{
    const char* m_format;
    std::vector<FormatArg> m_args;
    const char* m_expected;
};

// The enum value is the index, so the names must stand in the order of the kinds, and a new kind
// needs its name at the matching place.
const char* KindName(FormatArg::Kind kind)
{
    static const char* const NAMES[] = {"null", "bool", "char", "signed", "unsigned", "float", "double", "text", "date", "object"};
    return NAMES[static_cast<int>(kind)];
}

// GoogleTest finds this by argument-dependent lookup and uses it to show a case. The arguments are
// written with R so that close floating-point values stay distinct.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    std::string text = c.m_format;
    for (const FormatArg& arg : c.m_args)
        text += std::string(" ") + KindName(arg.GetKind()) + " " + StringUtils::ToString(arg, "R", CultureInfo::InvariantCulture());
    *os << core::testing::TestText(text + " gives " + c.m_expected);
}

class InvariantFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(InvariantFormatTest, FormatsLikeTheRuntime)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(StringUtils::FormatArgs(CultureInfo::InvariantCulture(), c.m_format, c.m_args), c.m_expected) << c.m_format;
}

// The value cannot be written as a negated literal, since 9223372036854775808 itself does not fit
// std::int64_t.
constexpr std::int64_t INT64_LOWEST = std::numeric_limits<std::int64_t>::min();

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a result that rounds to zero
// loses its sign: -0.4 with N0 gives 0. The F2 case of 1.005 expects 1.01 although the nearest
// double lies just below 1.005, so rounding has to start from the short decimal digits. A comma
// after the last digit placeholder divides by 1000, which turns 1234567 into 1,235. Without a
// format a double shows up to 15 significant digits and a float 7, while R shows as many as a
// round trip needs.
INSTANTIATE_TEST_SUITE_P(
    Numbers, InvariantFormatTest,
    ::testing::Values(
        // Plain and padded integers.
        FormatCase{"{0}", {0}, "0"}, FormatCase{"{0}", {-5}, "-5"}, FormatCase{"{0}", {INT64_LOWEST}, "-9223372036854775808"},
        FormatCase{"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        FormatCase{"{0:D2}", {5}, "05"}, FormatCase{"{0:D2}", {-5}, "-05"}, FormatCase{"{0:D2}", {0}, "00"},
        FormatCase{"{0:D2}", {123}, "123"}, FormatCase{"{0:D3}", {7}, "007"},
        // Hexadecimal keeps the type's width for negative values.
        FormatCase{"{0:X2}", {255}, "FF"}, FormatCase{"{0:X2}", {10}, "0A"}, FormatCase{"{0:x}", {255}, "ff"},
        FormatCase{"{0:X}", {0}, "0"}, FormatCase{"{0:X2}", {std::uint8_t{200}}, "C8"}, FormatCase{"{0:X}", {-1}, "FFFFFFFF"},
        FormatCase{"{0:X}", {std::int16_t{-1}}, "FFFF"}, FormatCase{"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        FormatCase{"{0:X2}{1:X2}{2:X2}{3:X2}", {127, 127, 127, 255}, "7F7F7FFF"},
        // Group separators.
        FormatCase{"{0:n0}", {1234567}, "1,234,567"}, FormatCase{"{0:n0}", {-1234567}, "-1,234,567"},
        FormatCase{"{0:n0}", {0}, "0"}, FormatCase{"{0:n0}", {999}, "999"}, FormatCase{"{0:N0}", {1000}, "1,000"},
        FormatCase{"{0:N0}", {1234.5}, "1,235"}, FormatCase{"{0:N2}", {1234.5}, "1,234.50"}, FormatCase{"{0:n}", {1234}, "1,234.00"},
        FormatCase{"{0:N00}", {1000}, "1,000"}, FormatCase{"{0:N0}", {-0.4}, "0"},
        FormatCase{"{0:#,0}", {1234567}, "1,234,567"}, FormatCase{"{0:#,0}", {0}, "0"}, FormatCase{"{0:#,0}", {-1234}, "-1,234"},
        FormatCase{"{0:#,##0}", {1234}, "1,234"}, FormatCase{"{0:#,##0}", {0}, "0"}, FormatCase{"{0:#,0,}", {1234567}, "1,235"},
        // Custom digit placeholders.
        FormatCase{"{0:00}", {5}, "05"}, FormatCase{"{0:00}", {-5}, "-05"}, FormatCase{"{0:00}", {0}, "00"},
        FormatCase{"{0:00}", {123}, "123"}, FormatCase{"{0:#0}", {5}, "5"}, FormatCase{"{0:#0}", {0}, "0"},
        FormatCase{"{0:#0}", {-3}, "-3"}, FormatCase{"{0:000}", {7}, "007"}, FormatCase{"{0:000}", {1000}, "1000"},
        FormatCase{"{0:000}", {-7}, "-007"}, FormatCase{"{0:#00}", {5}, "05"}, FormatCase{"{0:0}", {3.7}, "4"},
        FormatCase{"{0:0}", {2.5}, "3"}, FormatCase{"{0:0}", {-2.5}, "-3"}, FormatCase{"{0:00.##}", {5.376}, "05.38"},
        FormatCase{"{0:00.##}", {5}, "05"}, FormatCase{"{0:00.##}", {5.1}, "05.1"}, FormatCase{"{0:00.##}", {-5.376}, "-05.38"},
        FormatCase{"{0:00.##}", {0.0}, "00"}, FormatCase{"{0:0.0}", {-0.05}, "-0.1"}, FormatCase{"{0:0.00}", {-0.001}, "0.00"},
        FormatCase{"{0:#;(#);zero}", {5}, "5"}, FormatCase{"{0:#;(#);zero}", {-5}, "(5)"}, FormatCase{"{0:#;(#);zero}", {0}, "zero"},
        FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:0\xE2\x80\xB0}", {0.025}, "25\xE2\x80\xB0"},
        FormatCase{"{0:0' pts'}", {5}, "5 pts"}, FormatCase{"{0:\\#0}", {5}, "#5"},
        FormatCase{"{0:0.0E+00}", {12345}, "1.2E+04"}, FormatCase{"{0:0.###E-0}", {0.00012}, "1.2E-4"},
        // Standard fixed, exponent, general, percent, currency and round-trip forms.
        FormatCase{"{0:F1}", {3.14159}, "3.1"}, FormatCase{"{0:F1}", {0.05}, "0.1"}, FormatCase{"{0:F1}", {-0.04}, "0.0"},
        FormatCase{"{0:F2}", {1.005}, "1.01"}, FormatCase{"{0:F0}", {2.5}, "3"}, FormatCase{"{0:F3}", {-12}, "-12.000"},
        FormatCase{"{0:E2}", {12345.678}, "1.23E+004"}, FormatCase{"{0:e}", {0.0}, "0.000000e+000"},
        FormatCase{"{0}", {1e15}, "1E+15"}, FormatCase{"{0}", {1e14}, "100000000000000"}, FormatCase{"{0}", {0.0001}, "0.0001"},
        FormatCase{"{0}", {1e-5}, "1E-05"}, FormatCase{"{0}", {0.1 + 0.2}, "0.3"}, FormatCase{"{0}", {1.0 / 3.0}, "0.333333333333333"},
        FormatCase{"{0}", {-0.0}, "0"}, FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {1.0f / 3.0f}, "0.3333333"},
        FormatCase{"{0}", {16777216.0f}, "1.677722E+07"}, FormatCase{"{0:G3}", {12345}, "1.23E+04"},
        FormatCase{"{0:R}", {0.1 + 0.2}, "0.30000000000000004"}, FormatCase{"{0:R}", {0.1f}, "0.1"},
        FormatCase{"{0:P}", {0.1234}, "12.34 %"}, FormatCase{"{0:P0}", {0.5}, "50 %"}, FormatCase{"{0:P1}", {-0.1234}, "-12.3 %"},
        FormatCase{"{0:C}", {1234.5}, "\xC2\xA4" "1,234.50"}, FormatCase{"{0:C0}", {-1234.5}, "(\xC2\xA4" "1,235)"},
        FormatCase{"{0}", {std::nan("")}, "NaN"}, FormatCase{"{0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
        FormatCase{"{0:N2}", {-std::numeric_limits<double>::infinity()}, "-Infinity"}));

// Text ignores a numeric format, and null gives nothing. Width counts UTF-16 units: the emoji
// takes two, so a width of 3 leaves room for one space, while é takes one and gets two. In {0:0}}}
// the doubled brace belongs to the item's format and comes out as a literal after the 5.
INSTANTIATE_TEST_SUITE_P(
    TextAndLayout, InvariantFormatTest,
    ::testing::Values(
        FormatCase{"{0}", {true}, "True"}, FormatCase{"{0}", {false}, "False"}, FormatCase{"{0}", {'x'}, "x"},
        FormatCase{"[{0}]", {static_cast<const char*>(nullptr)}, "[]"}, FormatCase{"<{0}>", {nullptr}, "<>"},
        FormatCase{"{0:X2}", {"text"}, "text"}, FormatCase{"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        FormatCase{"{0,5}", {42}, "   42"}, FormatCase{"{0,-5}|", {42}, "42   |"}, FormatCase{"{0,2}", {12345}, "12345"},
        FormatCase{"{0,3}", {"\xC3\xA9"}, "  \xC3\xA9"}, FormatCase{"{0,3}", {"\xF0\x9F\x98\x80"}, " \xF0\x9F\x98\x80"},
        FormatCase{"{0 , -4 :D2}|", {7}, "07  |"}, FormatCase{"{{0}}", {1}, "{0}"}, FormatCase{"a {{ b }} c", {}, "a { b } c"},
        FormatCase{"no items", {}, "no items"}, FormatCase{"{0:0}}}", {5}, "5}"}));

class MalformedFormatTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedFormatTest, RaisesAFormatErrorAndReturnsTheBuilder)
{
    // The equality below relies on an idle builder being present: on an empty pool the borrowed
    // one would be new, and its return would raise the count by one.
    const std::size_t idle = StringUtils::PoolSize();
    // The argument is a double, which makes {0:D2} and {0:X} fail as well, as those specifiers
    // take whole numbers. {1} fails for lack of a second argument and {1000000} at the limit on
    // the index.
    EXPECT_THROW(StringUtils::Format(GetParam(), 1.5), FormatException) << GetParam();
    EXPECT_EQ(StringUtils::PoolSize(), idle);
}

// Cases are named by their index because braces and spaces are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Formats, MalformedFormatTest,
                         ::testing::Values("{", "}", "a } b", "{0", "{a}", "{ 0}", "{-1}", "{0,}", "{0,x}", "{0:", "{0:0{}", "{1}",
                                           "{0:D2}", "{0:X}", "{0:Z}", "{1000000}"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::to_string(info.index); });

TEST(StringUtilsTest, NumbersFollowTheCurrentCulture)
{
    CultureScope scope(CommaDecimalCulture());
    EXPECT_EQ(StringUtils::Format("{0:n0}", 1234567), "1.234.567");
    EXPECT_EQ(StringUtils::Format("{0:00.##}", 5.376), "05,38");
    EXPECT_EQ(StringUtils::Format("{0:F1}", 2.25), "2,3");
    EXPECT_EQ(StringUtils::Format("{0}", 1.5), "1,5");
    EXPECT_EQ(StringUtils::Format("{0:P1}", 0.5), "50,0 %");
    EXPECT_EQ(StringUtils::FormatThousandSeperator(1234567), "1.234.567");
    // An explicit culture wins over the current one.
    EXPECT_EQ(StringUtils::Format(CultureInfo::InvariantCulture(), "{0:n0}", 1234567), "1,234,567");
}

TEST(StringUtilsTest, EnglishIsTheDefaultCurrentCulture)
{
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "en-US");
    EXPECT_EQ(StringUtils::Format("{0:n0}", 1234567), "1,234,567");
    EXPECT_EQ(StringUtils::Format("{0:C}", 1234.5), "$1,234.50");
    // Compares addresses: Find has to return the registered object itself, not an equal copy.
    EXPECT_EQ(CultureInfo::Find("en-US"), &CultureInfo::CurrentCulture());
    EXPECT_EQ(CultureInfo::Find("xx-XX"), nullptr);
}

TEST(StringUtilsTest, AlignmentCountsCharactersNotBytes)
{
    CultureScope scope(SpaceGroupCulture());
    // The number is 9 characters but 11 bytes, since each separator takes two. One space fills it
    // to 10; a byte count would add none.
    EXPECT_EQ(StringUtils::Format("[{0,10:n0}]", 1234567), "[ 1\xC2\xA0" "234\xC2\xA0" "567]");
}

TEST(StringUtilsTest, FormatThousandSeperatorRoundsFloats)
{
    EXPECT_EQ(StringUtils::FormatThousandSeperator(1234567), "1,234,567");
    EXPECT_EQ(StringUtils::FormatThousandSeperator(std::int64_t{-9876543210}), "-9,876,543,210");
    EXPECT_EQ(StringUtils::FormatThousandSeperator(1234.6f), "1,235");
    EXPECT_EQ(StringUtils::FormatThousandSeperator(0), "0");
}

struct Score
{
    int m_points;
    std::string ToString() const { return "Score(" + std::to_string(m_points) + ")"; }
};

TEST(StringUtilsTest, ObjectsFormatThroughTheirToString)
{
    // Score(12) is exactly 9 characters, so the width adds nothing; Score(1) below has 8 and gets
    // two spaces for a width of 10.
    EXPECT_EQ(StringUtils::Format("{0} and {1,9}", Score{3}, Score{12}), "Score(3) and Score(12)");
    EXPECT_EQ(StringUtils::Format("{0,10}", Score{1}), "  Score(1)");
}

TEST(StringUtilsTest, ToStringFormatsOneValue)
{
    EXPECT_EQ(StringUtils::ToString(255, "X4"), "00FF");
    EXPECT_EQ(StringUtils::ToString(0.5, "P0", CultureInfo::InvariantCulture()), "50 %");
}

TEST(StringUtilsTest, PushOfNoBuilderDoesNothing)
{
    const std::size_t idle = StringUtils::PoolSize();
    StringUtils::Push(nullptr);
    EXPECT_EQ(StringUtils::PoolSize(), idle);
}

TEST(StringUtilsTest, PushedBuilderComesBackEmpty)
{
    std::unique_ptr<StringBuilder> builder = StringUtils::Pop();
    builder->Append("left over");
    // Kept only to compare addresses. The pool hands out the builder pushed last, so the next Pop
    // must give this one, provided that no other thread uses the pool in between.
    StringBuilder* raw = builder.get();
    StringUtils::Push(std::move(builder));
    std::unique_ptr<StringBuilder> again = StringUtils::Pop();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->Empty());
    StringUtils::Push(std::move(again));
}

TEST(StringUtilsTest, PopOnAnEmptyPoolMakesANewBuilder)
{
    std::vector<std::unique_ptr<StringBuilder>> taken;
    // Empties the pool so that the next Pop has to take the allocating path; the builders stay in
    // taken, which keeps the pool empty.
    while (StringUtils::PoolSize() > 0)
        taken.push_back(StringUtils::Pop());
    std::unique_ptr<StringBuilder> fresh = StringUtils::Pop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Empty());
    taken.push_back(std::move(fresh));
    for (auto& builder : taken)
        StringUtils::Push(std::move(builder));
}

TEST(StringUtilsTest, ScopeBorrowsOnFirstUseAndGivesBackOnce)
{
    const std::size_t idle = StringUtils::PoolSize();
    {
        SharedStringBuilderScope scope;
        EXPECT_EQ(StringUtils::PoolSize(), idle);
        scope.Builder().Append("abc");
        EXPECT_EQ(scope.ToString(), "abc");
        scope.Dispose();
        // The second call finds no builder held, and so does the destructor, so one borrowing
        // makes one return.
        scope.Dispose();
    }
    // If the pool was empty at the start, the builder was newly made and its return raises the
    // count to 1; otherwise the count is as before.
    EXPECT_EQ(StringUtils::PoolSize(), std::max<std::size_t>(idle, 1));
}

TEST(StringUtilsTest, PoolIsSafeUnderManyThreads)
{
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 2000;
    std::vector<std::thread> threads;
    // One slot per thread, so the threads write without a lock; the main thread reads them only
    // after join.
    std::vector<int> failures(THREADS, 0);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < ROUNDS; ++i) {
                const std::string text = StringUtils::Format("{0}:{1:D4}:{2:n0}", t, i, 1000000 + i);
                std::string digits = std::to_string(i);
                // i stays below 2000 and has at most four digits, so the subtraction cannot wrap.
                digits.insert(0, 4 - digits.size(), '0');
                // Adding 1000 and dropping the first digit keeps leading zeros: 7 gives 1007 and
                // then 007.
                const std::string thousands = std::to_string(1000 + i % 1000).substr(1);
                // For i = 1234 the number is 1001234, and the pieces "1,00", "1," and "234" join
                // to 1,001,234.
                const std::string expected = std::to_string(t) + ":" + digits + ":1,00" + (i < 1000 ? "0," : "1,") + thousands;
                if (text != expected)
                    ++failures[t];
                SharedStringBuilderScope scope;
                scope.Builder().Append("x");
                // The scope still holds its builder here, so each thread borrows two at once, and
                // both go back with text in them for Push to clear.
                std::unique_ptr<StringBuilder> extra = StringUtils::Pop();
                extra->Append('y');
                StringUtils::Push(std::move(extra));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < THREADS; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    // Drained in full before the checks, then returned; pushing back inside the first loop would
    // keep it from ending.
    std::vector<std::unique_ptr<StringBuilder>> drained;
    while (StringUtils::PoolSize() > 0)
        drained.push_back(StringUtils::Pop());
    for (const auto& builder : drained)
        EXPECT_TRUE(builder->Empty());
    for (auto& builder : drained)
        StringUtils::Push(std::move(builder));
}

struct HexCase
{
    const char* m_hex;
    std::vector<std::uint8_t> m_bytes;
};

void PrintTo(const HexCase& c, std::ostream* os) { *os << core::testing::TestText(c.m_hex); }

class HexToByteArrayTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToByteArrayTest, ReadsPairsOfDigits) { EXPECT_EQ(StringUtils::HexToByteArray(GetParam().m_hex), GetParam().m_bytes); }

INSTANTIATE_TEST_SUITE_P(Texts, HexToByteArrayTest,
                         ::testing::Values(HexCase{"0aFF", {0x0A, 0xFF}}, HexCase{"", {}}, HexCase{"00", {0x00}},
                                           HexCase{"DEADbeef", {0xDE, 0xAD, 0xBE, 0xEF}}));

TEST(StringUtilsTest, HexToByteArrayRejectsBadText)
{
    // The pair ab is read, then c stands alone at the end.
    EXPECT_THROW(StringUtils::HexToByteArray("abc"), ArgumentOutOfRangeException);
    EXPECT_THROW(StringUtils::HexToByteArray("0g"), FormatException);
    EXPECT_THROW(StringUtils::HexToByteArray("zz0"), FormatException);  // the bad pair comes before the odd end
    // x is not a digit, so a 0x prefix is refused like any other bad pair.
    EXPECT_THROW(StringUtils::HexToByteArray("0x"), FormatException);
}

}  // namespace
