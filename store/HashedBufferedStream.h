#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"

namespace Tarnby::Core::Storage {

/// The read-only stream through which a replay reads the journal: the file is loaded one chunk at
/// a time, and every byte handed out also goes into the hash, straight from the chunk.
class HashedBufferedStream
{
public:
    static constexpr std::size_t CHUNK_SIZE = 262'144;

    /// Opens the file and loads the first chunk; IsOpen() tells whether that worked. The hash
    /// must outlive the stream.
    HashedBufferedStream(const std::filesystem::path& path, engine::crypto::HmacSha1Stream& hash,
                         std::size_t chunkSize = CHUNK_SIZE);

    bool IsOpen() const { return m_file.IsOpen(); }
    /// The next byte, or -1 at the end of the file.
    int ReadByte() { return m_position < m_chunk.size() ? m_chunk[m_position++] : ReadByteFromNextChunk(); }
    /// Up to `out.size()` bytes; fewer only at the end of the file.
    std::size_t Read(std::span<std::uint8_t> out);
    /// `size` bytes (the caller made sure the file holds them): a view into the chunk when they lie
    /// inside it, else gathered into `scratch`. Valid until the next read.
    std::span<const std::uint8_t> ReadView(std::size_t size, std::vector<std::uint8_t>& scratch);

    /// The loaded chunk's length and the position in it.
    std::uint64_t Length() const { return m_chunk.size(); }
    std::uint64_t Position() const { return m_position; }
    /// The file's length, and how far into it the chunks loaded so far reach.
    std::uint64_t FileLength() const { return m_file.Size(); }
    std::uint64_t FilePosition() const { return m_file.Position(); }
    /// The absolute position of the next byte in the file.
    std::uint64_t Offset() const { return m_chunkStart + m_position; }
    std::uint64_t Remaining() const { return FileLength() - Offset(); }
    bool ChunkUsedUp() const { return m_position >= m_chunk.size(); }

    /// The loaded chunk and the file offset of its first byte. The chunk lies in the owner's
    /// buffer, which is never overwritten while the owner is shared: the next chunk then goes into
    /// a new one.
    std::span<const std::uint8_t> Chunk() const { return m_chunk; }
    std::shared_ptr<const std::uint8_t[]> ChunkOwner() const { return m_buffer; }
    std::uint64_t ChunkStart() const { return m_chunkStart; }

    /// Starts a new hash at the next byte.
    void ResetHash();
    /// Adds bytes that are not part of the file to the hash.
    void AppendToHash(std::span<const std::uint8_t> bytes);
    /// The hash of every byte handed out since ResetHash, and of the appended ones.
    std::array<std::uint8_t, 20> FinishHash();

private:
    int ReadByteFromNextChunk();
    bool LoadNextChunk();
    void FeedHash();

    engine::io::ChunkReader m_file;
    engine::crypto::HmacSha1Stream& m_hash;
    std::shared_ptr<std::uint8_t[]> m_buffer;  // left uninitialised: every byte is read before it is used
    std::size_t m_bufferSize;
    std::span<const std::uint8_t> m_chunk;
    std::size_t m_position = 0;
    std::size_t m_hashFrom = 0;
    bool m_hashStarted = false;
    std::uint64_t m_chunkStart = 0;
};

}  // namespace Tarnby::Core::Storage
