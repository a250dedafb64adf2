#include "storage/HashedBufferedStream.h"

#include <algorithm>
#include <cstring>

namespace Tarnby::Core::Storage {

HashedBufferedStream::HashedBufferedStream(const std::filesystem::path& path, std::size_t chunkSize)
    : m_buffer(chunkSize == 0 ? 1 : chunkSize)
{
    m_hashStream.reserve(1024);
    if (m_file.Open(path))
        LoadNextChunk();
}

bool HashedBufferedStream::LoadNextChunk()
{
    m_chunkStart += m_chunk.size();
    const std::size_t n = m_file.IsOpen() ? m_file.Read(m_buffer) : 0;
    m_chunk = std::span<const std::uint8_t>(m_buffer.data(), n);
    m_position = 0;
    return n > 0;
}

int HashedBufferedStream::ReadByte()
{
    if (ChunkUsedUp() && !LoadNextChunk())
        return -1;
    const std::uint8_t byte = m_chunk[m_position++];
    m_hashStream.push_back(byte);
    return byte;
}

std::size_t HashedBufferedStream::Read(std::span<std::uint8_t> out)
{
    std::size_t total = 0;
    while (total < out.size()) {
        if (ChunkUsedUp() && !LoadNextChunk())
            break;
        const std::size_t n = std::min(out.size() - total, m_chunk.size() - m_position);
        std::memcpy(out.data() + total, m_chunk.data() + m_position, n);
        m_hashStream.insert(m_hashStream.end(), m_chunk.begin() + static_cast<std::ptrdiff_t>(m_position),
                            m_chunk.begin() + static_cast<std::ptrdiff_t>(m_position + n));
        m_position += n;
        total += n;
    }
    return total;
}

}  // namespace Tarnby::Core::Storage
