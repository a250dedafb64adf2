#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/io/Files.h"

namespace Tarnby::Core::Storage {

/// The read-only stream through which a replay reads the journal: the file is loaded one chunk at
/// a time, and every byte handed out is also appended to the hash stream.
class HashedBufferedStream
{
public:
    static constexpr std::size_t CHUNK_SIZE = 262'144;

    /// Opens the file and loads the first chunk; IsOpen() tells whether that worked.
    explicit HashedBufferedStream(const std::filesystem::path& path, std::size_t chunkSize = CHUNK_SIZE);

    bool IsOpen() const { return m_file.IsOpen(); }
    /// The next byte, or -1 at the end of the file.
    int ReadByte();
    /// Up to `out.size()` bytes; fewer only at the end of the file.
    std::size_t Read(std::span<std::uint8_t> out);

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
    bool AtFileEnd() const { return ChunkUsedUp() && FilePosition() >= FileLength(); }

    const std::vector<std::uint8_t>& HashStream() const { return m_hashStream; }
    void ResetHash() { m_hashStream.clear(); }
    void AppendToHash(std::span<const std::uint8_t> bytes) { m_hashStream.insert(m_hashStream.end(), bytes.begin(), bytes.end()); }

private:
    bool LoadNextChunk();

    engine::io::ChunkReader m_file;
    std::vector<std::uint8_t> m_buffer;
    std::span<const std::uint8_t> m_chunk;
    std::size_t m_position = 0;
    std::uint64_t m_chunkStart = 0;
    std::vector<std::uint8_t> m_hashStream;
};

}  // namespace Tarnby::Core::Storage
