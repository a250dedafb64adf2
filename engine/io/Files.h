#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

// Every operation reports failure by its result and never throws; LastError() tells why.

bool Exists(const std::filesystem::path& path);
/// True when nothing is left at the path (also when nothing was there).
bool Delete(const std::filesystem::path& path);
/// Atomic rename; replaces `to` when it exists. Both must be on one file system. The folder is
/// synced afterwards unless `syncFolder` is false (a caller renaming twice syncs once, at the end).
bool Move(const std::filesystem::path& from, const std::filesystem::path& to, bool syncFolder = true);
std::optional<std::uint64_t> FileSize(const std::filesystem::path& path);
/// Cuts a file to `size` bytes and syncs it.
bool Truncate(const std::filesystem::path& path, std::uint64_t size);
/// Flushes a folder's entries, so that renames inside it survive a power loss.
bool SyncDirectory(const std::filesystem::path& folder);

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path);
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

/// Writes "<path>.tmp", syncs it and renames it over `path`: a reader sees the old content or the
/// new, never a part.
bool WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteAllText(const std::filesystem::path& path, std::string_view text);
/// Atomic copy through "<to>.tmp".
bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);

/// Puts `replacement` in place of `target`, keeping the old target as `backup`. The target path
/// always names a whole file: the backup is made (a hard link, or a copy) before the rename.
/// Without an old target the replacement is simply moved in.
bool ReplaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target,
                 const std::filesystem::path& backup);
/// WriteAllBytes to "<target>.tmp", then ReplaceFile onto `target` with `backup`.
bool ReplaceWithBackup(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                       const std::filesystem::path& backup);

/// `root` joined with `relative`, or none when the result would leave `root` (an absolute path,
/// "..", a NUL byte). The check is lexical: links inside `root` are not followed.
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root, std::string_view relative);

/// Why the last failed operation on this thread failed.
const std::string& LastError();

/// Test seam for failures that real disks produce rarely. The hook is asked at each point and
/// returns true to make the operation fail there.
enum class FaultPoint
{
    BeforeRename,  // a temporary file is complete and synced; failing here is a crash before the rename
    Move,          // a rename is about to happen
    Write,         // an appender hands bytes to the OS
    Sync,          // an appender or file is about to be synced
};
using FaultHook = std::function<bool(FaultPoint point, const std::filesystem::path& path)>;
/// Returns the hook it replaces. Pass an empty hook to remove it.
FaultHook SetFaultHook(FaultHook hook);

/// Test seam: with syncing off, every fsync is skipped (fault points still apply). Files then
/// survive a killed process but not a power loss, so only tests turn it off. Returns the old state.
bool SetSyncEnabled(bool enabled);

/// An append-only (or truncating) file writer with its own buffer.
/// Write keeps bytes in the buffer until it fills; Flush hands them to the OS, where they survive
/// the process being killed; Sync also asks the disk to keep them, so they survive a power loss.
class FileAppender
{
public:
    static constexpr std::size_t DEFAULT_BUFFER_SIZE = 4096;

    explicit FileAppender(std::size_t bufferSize = DEFAULT_BUFFER_SIZE);
    ~FileAppender();
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    /// Creates the file when missing; `truncate` empties an existing one.
    bool Open(const std::filesystem::path& path, bool truncate);
    bool IsOpen() const { return m_fd >= 0; }
    /// Takes all of `bytes` or, on failure, none. A write as large as the buffer bypasses it.
    bool Write(std::span<const std::uint8_t> bytes);
    /// On failure the file is cut back to where it was and the bytes stay buffered, so a later
    /// Flush can try again.
    bool Flush();
    bool Sync();
    /// Flushes and closes; true when every byte reached the OS.
    bool Close();
    /// Bytes in the file, buffered ones included.
    std::uint64_t Size() const { return m_fileSize + m_buffer.size(); }
    /// True once a write, flush or sync has failed since Open.
    bool Failed() const { return m_failed; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    bool WriteOut(const std::uint8_t* data, std::size_t size);

    std::filesystem::path m_path;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_capacity;
    std::uint64_t m_fileSize = 0;
    int m_fd = -1;
    bool m_failed = false;
};

/// Reads a file front to back in pieces of the caller's size.
class ChunkReader
{
public:
    ChunkReader() = default;
    ~ChunkReader();
    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return m_fd >= 0; }
    /// Fills `out` as far as the file allows; fewer bytes only at the end of the file or on an
    /// error (then Failed() is true).
    std::size_t Read(std::span<std::uint8_t> out);
    /// The file's length when it was opened.
    std::uint64_t Size() const { return m_size; }
    std::uint64_t Position() const { return m_position; }
    bool Failed() const { return m_failed; }
    void Close();

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
    bool m_failed = false;
};

}  // namespace engine::io
