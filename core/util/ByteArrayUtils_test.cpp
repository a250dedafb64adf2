/*
 * Exercises the growth policy, the calls that apply it, prefix-keeping resizes and copies, and
 * range comparison, and also checks how a hash is packed from bytes. Growth lengths are tested as
 * plain numbers, so the limits near 2 GB are covered without allocating such arrays. Absent and
 * empty arrays are tested side by side because they give different results. Where an error's text
 * or parameter name matters, the exception is caught and inspected.
 */
#include "core/util/ByteArrayUtils.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/util/Exceptions.h"
#include "core/util/HashUtils.h"

namespace {

using Bytes = ByteArrayUtils::Bytes;

// Index i holds (i + 1) modulo 256, so the bytes start at 1 and wrap: index 255 holds 0 and index
// 299 holds 44. In short sequences no byte is 0, which tells kept bytes from zero fill.
Bytes Sequence(std::size_t length)
{
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

struct GrowthCase
{
    std::int64_t m_length;
    std::int64_t m_needed;
    std::int64_t m_expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the failing case
// instead of dumping raw bytes.
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.m_length << " needing " << c.m_needed; }

class GrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthTest, GrowsGeometrically)
{
    EXPECT_EQ(ByteArrayUtils::GrownLength(GetParam().m_length, GetParam().m_needed), GetParam().m_expected);
}

// The cases walk through the branches: 10 needing 13 takes the 256 minimum, 300 needing 301
// doubles to 600, and 300 needing 1000 exceeds the doubled length. The last two reach the cap
// differently: 0x40000000 doubles beyond the signed 32-bit range, while 0x3FFFFFF0 doubles to
// 0x7FFFFFE0, inside that range but over the cap.
INSTANTIATE_TEST_SUITE_P(Lengths, GrowthTest,
                         ::testing::Values(GrowthCase{10, 13, 256}, GrowthCase{300, 301, 600}, GrowthCase{300, 1000, 1000},
                                           GrowthCase{300, 300, 300}, GrowthCase{0, 0, 0}, GrowthCase{0, 1, 256},
                                           GrowthCase{0x40000000, 0x40000001, ByteArrayUtils::ArrayMaxSize},
                                           GrowthCase{0x3FFFFFF0, 0x3FFFFFF1, 0x7FFFFFC7}));

TEST(ByteArrayUtilsTest, GrowthStopsAtTheLargestArray)
{
    EXPECT_THROW(ByteArrayUtils::GrownLength(ByteArrayUtils::ArrayMaxSize, ByteArrayUtils::ArrayMaxSize + 1), InvalidOperationException);
    // A short array fails as well, because the need alone is past the limit.
    EXPECT_THROW(ByteArrayUtils::GrownLength(1000, ByteArrayUtils::ArrayMaxSize + 1), InvalidOperationException);
    // The throw itself is asserted above; this block reads the message, comparing only its start
    // so that added text is tolerated.
    try {
        ByteArrayUtils::GrownLength(ByteArrayUtils::ArrayMaxSize, ByteArrayUtils::ArrayMaxSize + 1);
    } catch (const InvalidOperationException& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(
            "byte[] size reached maximum size of array(0x7FFFFFC7), can not write to single byte[]."));
    }
}

TEST(ByteArrayUtilsTest, EnsureCapacityKeepsTheBytes)
{
    Bytes bytes = Sequence(10);
    // 8 + 5 = 13 bytes are needed, so the 10 bytes grow to 256. The two old bytes from offset 8 on
    // must survive too, as making room does not clear the range.
    ByteArrayUtils::EnsureCapacity(bytes, 8, 5);
    // Fatal on failure, since the lines below read positions that exist only after growth.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), Sequence(10));
    EXPECT_EQ(bytes[10], 0);

    Bytes large = Sequence(300);
    ByteArrayUtils::EnsureCapacity(large, 300, 1);
    EXPECT_EQ(large.size(), 600u);
    // The last old byte is 44, so zero fill could not pass for it.
    EXPECT_EQ(large[299], Sequence(300)[299]);
}

TEST(ByteArrayUtilsTest, EnsureCapacityOfNoArrayMakesExactlyWhatIsNeeded)
{
    std::optional<Bytes> bytes;
    ByteArrayUtils::EnsureCapacity(bytes, 3, 4);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 7u);
    // Present but empty, so it follows the growth policy and gets the 256 minimum rather than 7
    // bytes.
    std::optional<Bytes> empty = Bytes{};
    ByteArrayUtils::EnsureCapacity(empty, 3, 4);
    EXPECT_EQ(empty->size(), 256u);
    EXPECT_THROW(ByteArrayUtils::EnsureCapacity(empty, -1, 4), ArgumentOutOfRangeException);
}

TEST(ByteArrayUtilsTest, FastResizeKeepsThePrefix)
{
    Bytes bytes = Sequence(4);
    ByteArrayUtils::FastResize(bytes, 6);
    EXPECT_EQ(bytes, (Bytes{1, 2, 3, 4, 0, 0}));
    // Shrinking after growing shows that the size is set exactly in both directions.
    ByteArrayUtils::FastResize(bytes, 2);
    EXPECT_EQ(bytes, (Bytes{1, 2}));
    std::optional<Bytes> none;
    ByteArrayUtils::FastResize(none, 3);
    EXPECT_EQ(none, (Bytes{0, 0, 0}));
    try {
        ByteArrayUtils::FastResize(bytes, -1);
        // Without this, a call that did not throw would pass the test unnoticed.
        FAIL() << "a negative size must throw";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "newSize");
    }
}

TEST(ByteArrayUtilsTest, FastCloneWithResizeCopiesThePrefix)
{
    const Bytes source = Sequence(5);
    EXPECT_EQ(ByteArrayUtils::FastCloneWithResize(&source, 3), (Bytes{1, 2, 3}));
    // A size equal to the source's is the largest allowed; 6 out of 5 bytes below is refused.
    EXPECT_EQ(ByteArrayUtils::FastCloneWithResize(&source, 5), source);
    EXPECT_EQ(ByteArrayUtils::FastCloneWithResize(nullptr, 2), (Bytes{0, 0}));
    EXPECT_THROW(ByteArrayUtils::FastCloneWithResize(&source, 6), ArgumentException);
    EXPECT_THROW(ByteArrayUtils::FastCloneWithResize(&source, -1), ArgumentOutOfRangeException);
}

// One comparison of two ranges, with the name used in failure output. The arrays are held by
// value, so the pointers passed to Equals stay valid during the test.
struct EqualsCase
{
    const char* m_name;
    Bytes m_xs;
    int m_xsOffset;
    int m_xsCount;
    Bytes m_ys;
    int m_ysOffset;
    int m_ysCount;
    bool m_expected;
};

void PrintTo(const EqualsCase& c, std::ostream* os) { *os << c.m_name; }

class ByteEqualsTest : public ::testing::TestWithParam<EqualsCase> {};

TEST_P(ByteEqualsTest, ComparesRanges)
{
    const EqualsCase& c = GetParam();
    EXPECT_EQ(ByteArrayUtils::Equals(&c.m_xs, c.m_xsOffset, c.m_xsCount, &c.m_ys, c.m_ysOffset, c.m_ysCount), c.m_expected);
}

// In "counts differ" the first two bytes agree, so only the count can make the result false. The
// last case has offsets 5 and 7 in one-byte arrays and is still true, because a zero count is
// answered before offsets are checked.
INSTANTIATE_TEST_SUITE_P(Ranges, ByteEqualsTest,
                         ::testing::Values(EqualsCase{"same middle", {9, 1, 2, 9}, 1, 2, {1, 2}, 0, 2, true},
                                           EqualsCase{"one byte differs", {1, 2, 3}, 0, 3, {1, 2, 4}, 0, 3, false},
                                           EqualsCase{"counts differ", {1, 2, 3}, 0, 2, {1, 2, 3}, 0, 3, false},
                                           EqualsCase{"empty with empty", {}, 0, 0, {}, 0, 0, true},
                                           EqualsCase{"empty ranges past the end", {1}, 5, 0, {2}, 7, 0, true}));

TEST(ByteArrayUtilsTest, EqualsWithNoArrayIsFalse)
{
    const Bytes xs{1, 2};
    const Bytes empty;
    EXPECT_FALSE(ByteArrayUtils::Equals(&xs, 0, 2, nullptr));
    // Zero counts do not rescue an absent array, while the same counts on a present empty array
    // give true below.
    EXPECT_FALSE(ByteArrayUtils::Equals(nullptr, 0, 0, &empty, 0, 0));
    EXPECT_TRUE(ByteArrayUtils::Equals(&empty, 0, 0, &empty));
    EXPECT_TRUE(ByteArrayUtils::Equals(&xs, 0, 2, &xs));
}

// Both counts are equal and non-zero in each call, otherwise Equals would return before checking
// ranges. Covered are an offset equal to the length, a count running one byte past the end, the
// same overrun in the second array, and a negative offset.
TEST(ByteArrayUtilsTest, RangesOutsideTheArrayThrow)
{
    const Bytes xs{1, 2, 3};
    const Bytes ys{1, 2, 3};
    EXPECT_THROW(ByteArrayUtils::Equals(&xs, 3, 1, &ys, 0, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(ByteArrayUtils::Equals(&xs, 2, 2, &ys, 0, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(ByteArrayUtils::Equals(&xs, 0, 2, &ys, 2, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(ByteArrayUtils::Equals(&xs, -1, 1, &ys, 0, 1), ArgumentOutOfRangeException);
}

TEST(HashUtilsTest, PacksFourLittleEndianWords)
{
    // Seventeen bytes: the expected words use the first sixteen, so the trailing 0xAA must not
    // matter. The bytes 01 02 03 04 become 0x04030201, lowest byte first, and the last word has
    // its top bit set to expose sign errors.
    const Bytes buffer{0x01, 0x02, 0x03, 0x04, 0x10, 0x20, 0x30, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0xAA};
    const Hash128 hash = HashUtils::ByteArrayToHash128(buffer);
    EXPECT_EQ(hash.u32_0, 0x04030201u);
    EXPECT_EQ(hash.u32_1, 0x40302010u);
    EXPECT_EQ(hash.u32_2, 0xFFFFFFFFu);
    EXPECT_EQ(hash.u32_3, 0x80000000u);
    // One byte short of four words has to be refused.
    EXPECT_THROW(HashUtils::ByteArrayToHash128(std::span<const std::uint8_t>(buffer.data(), 15)), ArgumentException);
}

}  // namespace
