#include "store/HashedBufferedStream.h"

#include <algorithm>
#include <cstring>

namespace Tarnby::Core::Storage {

HashedBufferedStream::HashedBufferedStream(const std::filesystem::path& path, engine::crypto::HmacSha1Stream& hash,
                                           std::size_t chunkSize)
    : m_hash(hash)
    , m_buffer(std::make_shared_for_overwrite<std::uint8_t[]>(chunkSize == 0 ? 1 : chunkSize))
    , m_bufferSize(chunkSize == 0 ? 1 : chunkSize)
{
    if (m_file.Open(path))
        LoadNextChunk();
}

void HashedBufferedStream::FeedHash()
{
    if (m_position > m_hashFrom) {
        m_hash.Update(m_chunk.subspan(m_hashFrom, m_position - m_hashFrom));
        m_hashStarted = true;
    }
    m_hashFrom = m_position;
}

bool HashedBufferedStream::LoadNextChunk()
{
    FeedHash();
    if (m_buffer.use_count() > 1)
        m_buffer = std::make_shared_for_overwrite<std::uint8_t[]>(m_bufferSize);
    m_chunkStart += m_chunk.size();
    const std::size_t n = m_file.IsOpen() ? m_file.Read(std::span<std::uint8_t>(m_buffer.get(), m_bufferSize)) : 0;
    m_chunk = std::span<const std::uint8_t>(m_buffer.get(), n);
    m_position = 0;
    m_hashFrom = 0;
    return n > 0;
}

int HashedBufferedStream::ReadByteFromNextChunk()
{
    if (!LoadNextChunk())
        return -1;
    return m_chunk[m_position++];
}

std::size_t HashedBufferedStream::Read(std::span<std::uint8_t> out)
{
    if (out.empty())
        return 0;
    if (m_chunk.size() - m_position >= out.size()) {
        std::memcpy(out.data(), m_chunk.data() + m_position, out.size());
        m_position += out.size();
        return out.size();
    }
    std::size_t total = 0;
    while (total < out.size()) {
        if (ChunkUsedUp() && !LoadNextChunk())
            break;
        const std::size_t n = std::min(out.size() - total, m_chunk.size() - m_position);
        std::memcpy(out.data() + total, m_chunk.data() + m_position, n);
        m_position += n;
        total += n;
    }
    return total;
}

std::span<const std::uint8_t> HashedBufferedStream::ReadView(std::size_t size, std::vector<std::uint8_t>& scratch)
{
    if (m_chunk.size() - m_position >= size) {
        const auto view = m_chunk.subspan(m_position, size);
        m_position += size;
        return view;
    }
    scratch.resize(size);
    scratch.resize(Read(scratch));
    return scratch;
}

void HashedBufferedStream::ResetHash()
{
    // Finishing is the only way to drop what the hash has seen; skip it when it has seen nothing.
    if (m_hashStarted)
        m_hash.Finish();
    m_hashStarted = false;
    m_hashFrom = m_position;
}

void HashedBufferedStream::AppendToHash(std::span<const std::uint8_t> bytes)
{
    FeedHash();
    m_hash.Update(bytes);
    m_hashStarted = true;
}

std::array<std::uint8_t, 20> HashedBufferedStream::FinishHash()
{
    FeedHash();
    m_hashStarted = false;
    return m_hash.Finish();
}

}  // namespace Tarnby::Core::Storage
