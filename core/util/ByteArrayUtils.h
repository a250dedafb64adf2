#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Growth, resizing and comparison of byte arrays for the JSON codec's buffers.
/// An absent array (none) is distinct from an empty one: `std::optional` stands for an array
/// the call may replace, a null pointer for an absent read-only one.
class ByteArrayUtils
{
public:
    using Bytes = std::vector<std::uint8_t>;

    /// The largest array the helpers grow to (0x7FFFFFC7).
    static constexpr std::int64_t ArrayMaxSize = 0x7FFFFFC7;

    /// Makes room for `appendLength` bytes at `offset`. An absent array becomes exactly that many
    /// bytes; a shorter one grows to 256 bytes at least, else to twice its length or to what is
    /// needed when that is more, never past ArrayMaxSize. Throws InvalidOperationException when
    /// an array of ArrayMaxSize must grow, or the bytes needed exceed it, and
    /// ArgumentOutOfRangeException for a negative offset or length.
    static void EnsureCapacity(std::optional<Bytes>& bytes, int offset, int appendLength);
    static void EnsureCapacity(Bytes& bytes, int offset, int appendLength);
    /// The length EnsureCapacity gives an array of `length` bytes that needs `needed`.
    static std::int64_t GrownLength(std::int64_t length, std::int64_t needed);

    /// Resizes keeping the first min(old, new) bytes, the rest zero; an absent array becomes a
    /// zeroed one. Throws ArgumentOutOfRangeException naming "newSize" for a negative size.
    static void FastResize(std::optional<Bytes>& array, int newSize);
    static void FastResize(Bytes& array, int newSize);

    /// The first `newSize` bytes of `src` as a new array; zeros for an absent source.
    /// Throws ArgumentOutOfRangeException ("newSize") for a negative size and
    /// ArgumentException "length < newSize" for a source that is too short.
    static Bytes FastCloneWithResize(const Bytes* src, int newSize);

    /// The range of `xs` against the whole of `ys`; false when `ys` is absent.
    static bool Equals(const Bytes* xs, int xsOffset, int xsCount, const Bytes* ys);
    /// False when either array is absent or the counts differ, true for two empty ranges;
    /// otherwise whether the ranges hold the same bytes. Throws ArgumentOutOfRangeException for
    /// a range that does not lie inside its array.
    static bool Equals(const Bytes* xs, int xsOffset, int xsCount, const Bytes* ys, int ysOffset, int ysCount);
    static bool Equals(std::span<const std::uint8_t> xs, int xsOffset, int xsCount, std::span<const std::uint8_t> ys, int ysOffset,
                       int ysCount);
};
