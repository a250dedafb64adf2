/*
 * Computes the keyed SHA-1 hashes of a chunk's records before the replay asks for them. Start
 * walks the chunk with FrameRecord, turns the records into a batch of jobs and publishes it under
 * the mutex; helper loops claim jobs from the back while Take goes through them from the front. A
 * compare-exchange on a job's state settles who hashes it first. Start, Take and the destructor
 * use m_batch and m_next without a lock, so they must be called from one thread.
 */
#include "store/RecordHashAhead.h"

#include <cstring>
#include <system_error>

#include "store/BinaryReaderExtensions.h"
#include "store/JournalTypes.h"

namespace Tarnby::Core::Storage {

RecordHashAhead::RecordHashAhead(std::span<const std::uint8_t> key, int helpers) : m_hmac(key)
{
    for (int i = 0; i < helpers; ++i) {
        try {
            // The helper gets its own copy of the key, so the caller's span need not outlive the
            // constructor.
            m_threads.emplace_back(&RecordHashAhead::HelperLoop, this, std::vector<std::uint8_t>(key.begin(), key.end()));
        } catch (const std::system_error&) {
            break;  // fewer helpers only make the replay slower
        }
    }
}

RecordHashAhead::~RecordHashAhead()
{
    // Lets a helper busy in the batch stop after its current job, so the join does not wait for
    // the whole chunk.
    if (m_batch)
        m_batch->m_over.store(true, std::memory_order_relaxed);
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex: a helper between testing its condition and falling asleep would
        // otherwise miss the wake-up.
        m_quit = true;
        m_published.reset();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::size_t RecordHashAhead::FrameRecord(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t& hashedEnd)
{
    std::size_t position = at;
    bool ranOut = false;
    auto readByte = [&]() -> int {
        if (position >= bytes.size()) {
            // The -1 may vanish in the varint arithmetic, so after a varint this flag tells
            // whether the bytes sufficed.
            ranOut = true;
            return -1;
        }
        return bytes[position++];
    };
    // The same varint as the replay reads; running out of bytes is no record here.
    auto readVarint = [&] { return BinaryReaderExtensions::ReadCompressedInt32(readByte); };

    if (readByte() != JournalFormat::RECORD_MARKER)
        return 0;
    const std::int32_t count = readVarint();
    for (std::int32_t i = 0; i < count && !ranOut; ++i) {
        const int marker = readByte();
        if (marker != JournalFormat::TEXT_ITEM && marker != JournalFormat::TYPED_ITEM)
            return 0;
        const std::int32_t length = readVarint();
        // Compared with the bytes left rather than by adding to position, so a huge length cannot
        // wrap past the check.
        if (ranOut || length < 0 || static_cast<std::size_t>(length) > bytes.size() - position)
            return 0;
        position += static_cast<std::size_t>(length);
    }
    if (ranOut || readByte() != JournalFormat::AT_MARKER)
        return 0;
    if (bytes.size() - position < JournalFormat::RANDOM_SIZE)
        return 0;
    position += JournalFormat::RANDOM_SIZE;
    // Set before the hash and line feed are checked, so it may change even when the result is 0.
    hashedEnd = position;
    if (readByte() != JournalFormat::HASH_MARKER || bytes.size() - position < JournalFormat::HASH_SIZE)
        return 0;
    position += JournalFormat::HASH_SIZE;
    if (readByte() != JournalFormat::NEW_LINE)
        return 0;
    return position - at;
}

void RecordHashAhead::Start(std::shared_ptr<const std::uint8_t[]> owner, std::span<const std::uint8_t> chunk,
                            std::size_t at, std::uint64_t chunkStart, std::int32_t number)
{
    if (m_batch)
        m_batch->m_over.store(true, std::memory_order_relaxed);
    m_batch.reset();
    m_next = 0;

    m_framed.clear();
    std::size_t hashedEnd = 0;
    while (at < chunk.size()) {
        const std::size_t length = FrameRecord(chunk, at, hashedEnd);
        if (length == 0)
            break;
        // Positions become file offsets: with chunkStart 1000, a record of 50 bytes at 4 whose
        // hashed part is 28 bytes gives 1004 and 1032, and the next one is tried at 54.
        m_framed.push_back({chunkStart + at, chunkStart + hashedEnd, number++});
        at += length;
    }
    if (m_framed.empty())
        return;

    // Jobs hold an atomic and cannot be moved as a growing vector would, so the frames are counted
    // first and the array is made in one piece.
    auto batch = std::make_shared<Batch>();
    batch->m_owner = std::move(owner);
    batch->m_chunk = chunk;
    batch->m_chunkStart = chunkStart;
    batch->m_jobs = std::make_unique<Job[]>(m_framed.size());
    batch->m_count = m_framed.size();
    for (std::size_t i = 0; i < m_framed.size(); ++i)
        batch->m_jobs[i].m_frame = m_framed[i];
    m_batch = batch;
    if (m_threads.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_published = std::move(batch);
        // A counter rather than a flag: a helper compares it with the last value it saw, and one
        // that was busy through two Starts picks up just the newer batch.
        ++m_generation;
    }
    m_wake.notify_all();
}

std::optional<RecordHashAhead::Hash> RecordHashAhead::Take(std::uint64_t start, std::uint64_t hashedEnd, std::int32_t number)
{
    if (!m_batch)
        return std::nullopt;
    while (m_next < m_batch->m_count && m_batch->m_jobs[m_next].m_frame.m_start < start)
        ++m_next;
    if (m_next >= m_batch->m_count)
        return std::nullopt;
    Job& job = m_batch->m_jobs[m_next];
    // A mismatch leaves m_next in place, so the same record can still be taken under its right
    // number.
    if (job.m_frame.m_start != start || job.m_frame.m_hashedEnd != hashedEnd || job.m_frame.m_number != number)
        return std::nullopt;
    ++m_next;
    int state = Pending;
    // Acquire also holds when the exchange fails: reading Done then guarantees that the helper's
    // write of m_hash is visible.
    if (job.m_state.compare_exchange_strong(state, Taken, std::memory_order_acquire))
        return Compute(m_hmac, *m_batch, job);
    if (state == Done)
        return job.m_hash;
    // A helper is on it, or was stopped in the middle: hashing it again beats waiting.
    return Compute(m_hmac, *m_batch, job);
}

RecordHashAhead::Hash RecordHashAhead::Compute(engine::crypto::HmacSha1Stream& hmac, const Batch& batch, const Job& job)
{
    const Frame& frame = job.m_frame;
    hmac.Update(batch.m_chunk.subspan(frame.m_start - batch.m_chunkStart, frame.m_hashedEnd - frame.m_start));
    std::uint8_t number[sizeof frame.m_number];
    std::memcpy(number, &frame.m_number, sizeof number);  // little-endian, as the file holds it
    hmac.Update(number);
    return hmac.Finish();
}

void RecordHashAhead::HelperLoop(std::vector<std::uint8_t> key)
{
    engine::crypto::HmacSha1Stream hmac(key);
    std::uint64_t seen = 0;
    while (true) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit)
                return;
            seen = m_generation;
            batch = m_published;
        }
        if (!batch)
            continue;
        // From the back, while the replay works from the front.
        for (std::size_t i = batch->m_count; i-- > 0 && !batch->m_over.load(std::memory_order_relaxed);) {
            Job& job = batch->m_jobs[i];
            int state = Pending;
            // Relaxed is enough to claim: the frames were written before the batch was published
            // under the mutex.
            if (!job.m_state.compare_exchange_strong(state, Taken, std::memory_order_relaxed))
                continue;
            job.m_hash = Compute(hmac, *batch, job);
            job.m_state.store(Done, std::memory_order_release);
        }
    }
}

}  // namespace Tarnby::Core::Storage
