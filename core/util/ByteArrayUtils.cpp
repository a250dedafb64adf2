/*
 * Grows, resizes, copies and compares byte vectors whose size serves as the buffer's capacity. The
 * growth policy sits in one function working on 64-bit lengths, and the capacity calls apply its
 * answer. Overloads taking an optional handle the absent array themselves and pass a present one
 * to the plain overload. Comparisons funnel into the span overload, the one place where ranges are
 * checked and bytes read.
 */
#include "core/util/ByteArrayUtils.h"

#include <algorithm>
#include <cstring>

#include "core/util/Exceptions.h"

namespace {

// The order of the checks matters: signs are tested before the casts to unsigned, and the offset
// before the subtraction, which therefore cannot wrap. For length 3, offset 2 and count 2, one
// byte remains and the call throws. An offset equal to the length is refused even for a count of
// 0. Errors carry the offset's name, also when the count is at fault.
void CheckRange(std::size_t length, int offset, int count, const char* offsetName)
{
    if (offset < 0 || count < 0)
        throw ArgumentOutOfRangeException(offsetName, "Non-negative number required.");
    if (static_cast<std::size_t>(offset) >= length)
        throw ArgumentOutOfRangeException(offsetName, "Index was outside the bounds of the array.");
    if (static_cast<std::size_t>(count) > length - static_cast<std::size_t>(offset))
        throw ArgumentOutOfRangeException(offsetName, "Offset and length were out of bounds for the array.");
}

}  // namespace

std::int64_t ByteArrayUtils::GrownLength(std::int64_t length, std::int64_t needed)
{
    // Comes first so that an array already at the maximum is accepted while it need not grow.
    if (length >= needed)
        return length;
    if (needed < 256)
        return 256;
    if (length >= ArrayMaxSize || needed > ArrayMaxSize)
        throw InvalidOperationException(
            "byte[] size reached maximum size of array(0x7FFFFFC7), can not write to single byte[].");
    // Cannot overflow, as the length is below ArrayMaxSize here and the arithmetic is 64-bit.
    const std::int64_t doubled = length * 2;
    if (doubled > 0x7FFFFFFF)
        return ArrayMaxSize;  // doubling would leave the signed 32-bit range
    // The cap still matters for doubled values between ArrayMaxSize and 0x7FFFFFFF: 0x3FFFFFF0
    // doubles to 0x7FFFFFE0 and is cut to 0x7FFFFFC7. The result is never below what is needed,
    // since larger needs have already thrown.
    return std::min<std::int64_t>(std::max(doubled, needed), ArrayMaxSize);
}

void ByteArrayUtils::EnsureCapacity(std::optional<Bytes>& bytes, int offset, int appendLength)
{
    if (offset < 0 || appendLength < 0)
        throw ArgumentOutOfRangeException(offset < 0 ? "offset" : "appendLength", "Non-negative number required.");
    // Widened before adding, because two large int values could overflow their sum.
    const std::int64_t needed = static_cast<std::int64_t>(offset) + appendLength;
    // The 256-byte minimum is bypassed here: offset 3 and length 4 give 7 bytes, whereas a present
    // but empty array gets 256.
    if (!bytes) {
        if (needed > ArrayMaxSize)
            throw InvalidOperationException(
                "byte[] size reached maximum size of array(0x7FFFFFC7), can not write to single byte[].");
        bytes.emplace(static_cast<std::size_t>(needed), std::uint8_t{0});
        return;
    }
    EnsureCapacity(*bytes, offset, appendLength);
}

void ByteArrayUtils::EnsureCapacity(Bytes& bytes, int offset, int appendLength)
{
    if (offset < 0 || appendLength < 0)
        throw ArgumentOutOfRangeException(offset < 0 ? "offset" : "appendLength", "Non-negative number required.");
    const std::int64_t needed = static_cast<std::int64_t>(offset) + appendLength;
    const std::int64_t length = GrownLength(static_cast<std::int64_t>(bytes.size()), needed);
    // Growth never returns less than the current size, so this cannot shrink the array. A resize
    // may move the storage and invalidate pointers or spans into it.
    if (length != static_cast<std::int64_t>(bytes.size()))
        bytes.resize(static_cast<std::size_t>(length), 0);
}

void ByteArrayUtils::FastResize(std::optional<Bytes>& array, int newSize)
{
    if (newSize < 0)
        throw ArgumentOutOfRangeException("newSize", "newSize must be non-negative.");
    if (!array) {
        array.emplace(static_cast<std::size_t>(newSize), std::uint8_t{0});
        return;
    }
    FastResize(*array, newSize);
}

// Unlike EnsureCapacity this sets the exact size, so a smaller value cuts bytes off the end.
void ByteArrayUtils::FastResize(Bytes& array, int newSize)
{
    if (newSize < 0)
        throw ArgumentOutOfRangeException("newSize", "newSize must be non-negative.");
    array.resize(static_cast<std::size_t>(newSize), 0);
}

ByteArrayUtils::Bytes ByteArrayUtils::FastCloneWithResize(const Bytes* src, int newSize)
{
    if (newSize < 0)
        throw ArgumentOutOfRangeException("newSize", "newSize must be non-negative.");
    if (src == nullptr)
        return Bytes(static_cast<std::size_t>(newSize), 0);
    // Only an absent source is filled with zeros; a present one is never padded. The check also
    // keeps the end iterator below inside the source.
    if (src->size() < static_cast<std::size_t>(newSize))
        throw ArgumentException("length < newSize");
    return Bytes(src->begin(), src->begin() + newSize);
}

bool ByteArrayUtils::Equals(const Bytes* xs, int xsOffset, int xsCount, const Bytes* ys)
{
    // Checked here because the size of ys is read before the next overload can test for null.
    if (ys == nullptr)
        return false;
    return Equals(xs, xsOffset, xsCount, ys, 0, static_cast<int>(ys->size()));
}

bool ByteArrayUtils::Equals(const Bytes* xs, int xsOffset, int xsCount, const Bytes* ys, int ysOffset, int ysCount)
{
    if (xs == nullptr || ys == nullptr)
        return false;
    return Equals(std::span<const std::uint8_t>(*xs), xsOffset, xsCount, std::span<const std::uint8_t>(*ys), ysOffset, ysCount);
}

bool ByteArrayUtils::Equals(std::span<const std::uint8_t> xs, int xsOffset, int xsCount, std::span<const std::uint8_t> ys, int ysOffset,
                            int ysCount)
{
    // Differing counts answer false before any range check, so an invalid offset goes unreported
    // in that case.
    if (xsCount != ysCount)
        return false;
    // Must precede the range checks, which refuse an offset equal to the length and would make two
    // empty arrays throw.
    if (xsCount == 0)
        return true;
    // A range reaching past its array is refused rather than read.
    CheckRange(xs.size(), xsOffset, xsCount, "xsOffset");
    CheckRange(ys.size(), ysOffset, ysCount, "ysOffset");
    return std::memcmp(xs.data() + xsOffset, ys.data() + ysOffset, static_cast<std::size_t>(xsCount)) == 0;
}
