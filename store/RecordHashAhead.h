#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace Tarnby::Core::Storage {

/// Hashes the whole records of the replay's loaded chunk ahead of the replay, on helper threads,
/// so that the replay mostly compares. A record's hash is handed out only for the exact bytes and
/// running number the replay asks about, so a wrong guess (stray bytes, damage, a record that
/// failed) costs no more than the hashing the replay then does itself; nothing the replay decides
/// depends on the helpers. The replay never waits for a helper: what no helper has finished, it
/// hashes itself. Helpers only read chunks they share, and never touch the store.
class RecordHashAhead
{
public:
    using Hash = std::array<std::uint8_t, 20>;

    /// Starts up to `helpers` threads (fewer when the system refuses more; with none the replay
    /// still gets every framed hash, computed when it asks).
    RecordHashAhead(std::span<const std::uint8_t> key, int helpers);
    /// Stops and joins the helpers.
    ~RecordHashAhead();
    RecordHashAhead(const RecordHashAhead&) = delete;
    RecordHashAhead& operator=(const RecordHashAhead&) = delete;

    int Helpers() const { return static_cast<int>(m_threads.size()); }

    /// Frames the whole records from `at` on in `chunk` (owned by `owner`; its first byte lies at
    /// file offset `chunkStart`), numbering them from `number` as if each were valid, and has them
    /// hashed; the work on the previous chunk ends. The chunk must not change while `owner` is
    /// shared. Framing stops at the first byte that does not begin a well-formed record lying
    /// wholly inside the chunk.
    void Start(std::shared_ptr<const std::uint8_t[]> owner, std::span<const std::uint8_t> chunk, std::size_t at,
               std::uint64_t chunkStart, std::int32_t number);
    /// The hash of the record whose hashed bytes are [start, hashedEnd) of the file under `number`,
    /// when Start framed exactly that record. Asked in file order.
    std::optional<Hash> Take(std::uint64_t start, std::uint64_t hashedEnd, std::int32_t number);

    /// The length of the well-formed record at `at` through its line feed, with the end of its
    /// hashed part in `hashedEnd`; 0 when the bytes there are no such record wholly inside `bytes`.
    static std::size_t FrameRecord(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t& hashedEnd);

private:
    enum State : int
    {
        Pending,
        Taken,
        Done,
    };

    struct Frame
    {
        std::uint64_t m_start = 0;
        std::uint64_t m_hashedEnd = 0;
        std::int32_t m_number = 0;
    };

    struct Job
    {
        Frame m_frame;
        Hash m_hash{};  // written by whoever took the job, before it is Done
        std::atomic<int> m_state{Pending};
    };

    // One chunk's jobs; a helper keeps it, and so the chunk, alive while it works on it.
    struct Batch
    {
        std::shared_ptr<const std::uint8_t[]> m_owner;
        std::span<const std::uint8_t> m_chunk;
        std::uint64_t m_chunkStart = 0;
        std::unique_ptr<Job[]> m_jobs;
        std::size_t m_count = 0;
        std::atomic<bool> m_over{false};
    };

    static Hash Compute(engine::crypto::HmacSha1Stream& hmac, const Batch& batch, const Job& job);
    void HelperLoop(std::vector<std::uint8_t> key);

    engine::crypto::HmacSha1Stream m_hmac;  // the replay's own
    std::shared_ptr<Batch> m_batch;
    std::size_t m_next = 0;  // the first job the replay may still ask for
    std::vector<Frame> m_framed;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<Batch> m_published;
    std::uint64_t m_generation = 0;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

}  // namespace Tarnby::Core::Storage
