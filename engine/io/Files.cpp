/*
 * Wraps POSIX file calls so that failures come back as false, nullopt or a failed flag, with the
 * reason in a thread-local string. Whole-file writes go through WriteTemp, which finishes and
 * syncs a sibling temporary, and then a rename onto the real name; ReplaceFile first gives the old
 * content a second name. FileAppender collects small writes and passes them to WriteOut, while
 * ChunkReader loops over short reads and also serves ReadAllBytes. The fault hook and the sync
 * switch are process-wide, and the write paths consult them just before the system call they stand
 * for.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine::io {
namespace fs = std::filesystem;
namespace {

// Each thread has its own reason, so a failure elsewhere cannot overwrite it. Success does not
// clear it, so it has meaning only after a failed result.
thread_local std::string t_lastError;

// The function-local static is built on first use, so the hook can be set or asked even while
// other globals are still being initialised.
FaultHook& Hook()
{
    static FaultHook s_hook;
    return s_hook;
}

// Returns false so that callers can write `return Fail(...)`. The error number is passed in
// because errno may change before the message is built.
bool Fail(std::string what, const fs::path& path, int error)
{
    t_lastError = std::move(what) + " '" + path.string() + "': " + std::strerror(error);
    return false;
}

bool FailInjected(const char* what, const fs::path& path)
{
    t_lastError = std::string(what) + " '" + path.string() + "': injected failure";
    return false;
}

bool& SyncEnabled()
{
    static bool s_enabled = true;
    return s_enabled;
}

// Reports success without touching the disk when syncing is off, so callers need no branch of
// their own.
int SyncFd(int fd)
{
    return SyncEnabled() ? ::fsync(fd) : 0;
}

// An empty hook never faults, and it is tested first because calling an empty std::function
// throws.
bool Faulted(FaultPoint point, const fs::path& path)
{
    const FaultHook& hook = Hook();
    return hook && hook(point, path);
}

// Appends to the whole file name rather than replacing its extension: "a.bin" becomes "a.bin.tmp".
// The result stays in the same folder, which keeps the later rename on one file system.
fs::path WithSuffix(const fs::path& path, const char* suffix)
{
    fs::path result = path;
    result += suffix;
    return result;
}

int OpenRetrying(const fs::path& path, int flags, mode_t mode = 0644)
{
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from leaking into programs this process starts.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// write may take only part of the data, so the loop moves on by what was accepted: 10 bytes of
// which 6 are taken leave 4 for the next call. On failure errno still holds the cause, and part of
// the data may already be in the file.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A bare name such as "save.txt" has an empty parent, which cannot be opened as a folder, so "."
// stands in for it.
fs::path ParentOrCurrent(const fs::path& path)
{
    fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

bool Rename(const fs::path& from, const fs::path& to)
{
    if (Faulted(FaultPoint::Move, from))
        return FailInjected("Cannot move", from);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail("Cannot move to '" + to.string() + "'", from, errno);
    return true;
}

// Writes and syncs a complete temporary file; nothing of it is left on failure.
bool WriteTemp(const fs::path& temp, std::span<const std::uint8_t> bytes)
{
    const int fd = OpenRetrying(temp, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return Fail("Cannot create", temp, errno);
    bool ok = WriteFully(fd, bytes.data(), bytes.size());
    // Saved at once, because the hook, close and unlink below can all change errno. The value is
    // used only when a step has failed.
    int error = errno;
    bool injected = false;
    if (ok && Faulted(FaultPoint::Sync, temp)) {
        ok = false;
        injected = true;
    }
    if (ok && SyncFd(fd) != 0) {
        ok = false;
        error = errno;
    }
    // close runs whatever happened before, but its error counts only if nothing failed earlier, so
    // the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return injected ? FailInjected("Cannot sync", temp) : Fail("Cannot write", temp, error);
    }
    return true;
}

}  // namespace

const std::string& LastError() { return t_lastError; }

FaultHook SetFaultHook(FaultHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

bool SetSyncEnabled(bool enabled)
{
    return std::exchange(SyncEnabled(), enabled);
}

bool Exists(const fs::path& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool Delete(const fs::path& path)
{
    // A missing file counts as success, which lets ReplaceFile clear a backup that may not exist.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    return Fail("Cannot delete", path, errno);
}

bool Move(const fs::path& from, const fs::path& to, bool syncFolder)
{
    if (!Rename(from, to))
        return false;
    // The rename changes an entry of the folder, not the file's data, so the folder needs its own
    // sync to make the new name durable.
    if (syncFolder)
        SyncDirectory(ParentOrCurrent(to));
    return true;
}

std::optional<std::uint64_t> FileSize(const fs::path& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        Fail("Cannot stat", path, errno);
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool Truncate(const fs::path& path, std::uint64_t size)
{
    const int fd = OpenRetrying(path, O_WRONLY);
    if (fd < 0)
        return Fail("Cannot open", path, errno);
    // The sync is skipped when the cut fails, so errno belongs to the call that failed; it is
    // saved before close can change it.
    bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0 && SyncFd(fd) == 0;
    const int error = errno;
    ::close(fd);
    return ok || Fail("Cannot truncate", path, error);
}

bool SyncDirectory(const fs::path& folder)
{
    // Returns before opening the folder, as the descriptor would serve only the sync.
    if (!SyncEnabled())
        return true;
    const int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return Fail("Cannot open folder", folder, errno);
    const bool ok = SyncFd(fd) == 0;
    const int error = errno;
    ::close(fd);
    return ok || Fail("Cannot sync folder", folder, error);
}

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const fs::path& path)
{
    ChunkReader reader;
    if (!reader.Open(path))
        return std::nullopt;
    // Sized from the length at opening, so that most files need one allocation. The resize below
    // drops the unread tail if the file has shrunk since.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(reader.Size()));
    const std::size_t read = reader.Read(bytes);
    if (reader.Failed())
        return std::nullopt;
    bytes.resize(read);
    // A file that grew since it was opened: take the rest too.
    std::uint8_t more[4096];
    while (std::size_t n = reader.Read(more))
        bytes.insert(bytes.end(), more, more + n);
    if (reader.Failed())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadAllText(const fs::path& path)
{
    auto bytes = ReadAllBytes(path);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    const fs::path temp = WithSuffix(path, ".tmp");
    if (!WriteTemp(temp, bytes))
        return false;
    // A crash here leaves the old file whole and a stale temporary that the next write replaces.
    if (Faulted(FaultPoint::BeforeRename, temp))
        return FailInjected("Interrupted before renaming", temp);
    if (!Move(temp, path)) {
        const std::string why = t_lastError;
        ::unlink(temp.c_str());
        t_lastError = why;
        return false;
    }
    return true;
}

bool WriteAllText(const fs::path& path, std::string_view text)
{
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Copy(const fs::path& from, const fs::path& to)
{
    const auto bytes = ReadAllBytes(from);
    return bytes && WriteAllBytes(to, *bytes);
}

bool ReplaceFile(const fs::path& replacement, const fs::path& target, const fs::path& backup)
{
    // Checked before the backup is touched, so a missing replacement leaves both the target and
    // the old backup as they were.
    if (!Exists(replacement))
        return Fail("Cannot replace with", replacement, ENOENT);
    if (Exists(target)) {
        // link refuses a name that already exists, so the previous backup has to go first.
        if (!Delete(backup))
            return false;
        // Both names now refer to the same file. The rename below points only the target name at
        // the new content, so the backup keeps the old. Copy serves file systems without hard
        // links.
        if (::link(target.c_str(), backup.c_str()) != 0 && !Copy(target, backup))
            return false;
    }
    if (Faulted(FaultPoint::BeforeRename, replacement))
        return FailInjected("Interrupted before renaming", replacement);
    return Move(replacement, target);
}

bool ReplaceWithBackup(const fs::path& target, std::span<const std::uint8_t> bytes, const fs::path& backup)
{
    const fs::path temp = WithSuffix(target, ".tmp");
    return WriteTemp(temp, bytes) && ReplaceFile(temp, target, backup);
}

std::optional<fs::path> SafeJoin(const fs::path& root, std::string_view relative)
{
    // System calls take C strings and would stop at the NUL, opening a different path from the one
    // checked here.
    if (relative.find('\0') != std::string_view::npos) {
        t_lastError = "Path contains a NUL byte";
        return std::nullopt;
    }
    const fs::path rel(relative);
    // Joining with an absolute path discards the root, so it is refused before the join.
    if (rel.has_root_path()) {
        t_lastError = "Path '" + rel.string() + "' is absolute";
        return std::nullopt;
    }
    const fs::path base = root.lexically_normal();
    const fs::path joined = (root / rel).lexically_normal();
    // Compares whole components, not text: with root "/data/root", "../root2/x" becomes
    // "/data/root2/x", which is "../root2/x" relative to the root and is refused although it
    // starts with the same letters.
    const fs::path inside = joined.lexically_relative(base);
    if (inside.empty() || *inside.begin() == "..") {
        t_lastError = "Path '" + rel.string() + "' leaves '" + root.string() + "'";
        return std::nullopt;
    }
    return joined;
}

// A size of 0 is raised to 1. Every non-empty write then reaches the capacity and goes straight
// out, so the appender is in effect unbuffered.
FileAppender::FileAppender(std::size_t bufferSize)
    : m_capacity(bufferSize == 0 ? 1 : bufferSize)
{
    m_buffer.reserve(m_capacity);
}

FileAppender::~FileAppender() { Close(); }

bool FileAppender::Open(const fs::path& path, bool truncate)
{
    Close();
    m_path = path;
    m_failed = false;
    // Drops bytes that a failed flush in Close may have left, so they cannot end up in the next
    // file.
    m_buffer.clear();
    m_fd = OpenRetrying(path, O_WRONLY | O_CREAT | O_APPEND | (truncate ? O_TRUNC : 0));
    if (m_fd < 0)
        return Fail("Cannot open", path, errno);
    struct stat info;
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        return Fail("Cannot stat", path, error);
    }
    m_fileSize = static_cast<std::uint64_t>(info.st_size);
    return true;
}

// m_fileSize grows only after a complete write, so it marks the length to cut back to when one
// fails. Empty input returns before the fault point, so flushing an empty buffer cannot trip it.
bool FileAppender::WriteOut(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return true;
    if (Faulted(FaultPoint::Write, m_path)) {
        m_failed = true;
        return FailInjected("Cannot write", m_path);
    }
    if (!WriteFully(m_fd, data, size)) {
        const int error = errno;
        m_failed = true;
        // Take back whatever part reached the file, so that a retry cannot leave half a write.
        if (::ftruncate(m_fd, static_cast<off_t>(m_fileSize)) != 0) {
            struct stat info;
            // The cut failed too, so the real length is taken over to keep Size and the next cut
            // in step with the file.
            if (::fstat(m_fd, &info) == 0)
                m_fileSize = static_cast<std::uint64_t>(info.st_size);
        }
        return Fail("Cannot write", m_path, error);
    }
    m_fileSize += size;
    return true;
}

bool FileAppender::Write(std::span<const std::uint8_t> bytes)
{
    if (m_fd < 0)
        return Fail("Cannot write to a closed file", m_path, EBADF);
    // Either all of `bytes` is taken (buffered or written) or none of it.
    if (m_buffer.size() + bytes.size() > m_capacity && !Flush())
        return false;
    // Anything buffered was flushed above, so writing directly keeps the order of the bytes.
    if (bytes.size() >= m_capacity)
        return WriteOut(bytes.data(), bytes.size());
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    return true;
}

bool FileAppender::Flush()
{
    if (m_fd < 0)
        return Fail("Cannot flush a closed file", m_path, EBADF);
    // On failure the bytes stay buffered for the next attempt.
    if (!WriteOut(m_buffer.data(), m_buffer.size()))
        return false;
    m_buffer.clear();
    return true;
}

bool FileAppender::Sync()
{
    // The buffer has to reach the OS first, since fsync covers only what the file already holds.
    if (!Flush())
        return false;
    if (Faulted(FaultPoint::Sync, m_path)) {
        m_failed = true;
        return FailInjected("Cannot sync", m_path);
    }
    if (SyncFd(m_fd) != 0) {
        m_failed = true;
        return Fail("Cannot sync", m_path, errno);
    }
    return true;
}

bool FileAppender::Close()
{
    if (m_fd < 0)
        return true;
    bool ok = Flush();
    if (::close(m_fd) != 0 && ok)
        ok = Fail("Cannot close", m_path, errno);
    // Cleared even when close fails, since the number may already belong to another file and must
    // not be closed again.
    m_fd = -1;
    return ok;
}

ChunkReader::~ChunkReader() { Close(); }

bool ChunkReader::Open(const fs::path& path)
{
    Close();
    m_failed = false;
    m_position = 0;
    m_fd = OpenRetrying(path, O_RDONLY);
    if (m_fd < 0)
        return Fail("Cannot open", path, errno);
    struct stat info;
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        Close();
        return Fail("Cannot stat", path, error);
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

// Repeats short reads until `out` is full. After an error the bytes read so far still count in the
// result and in Position, so callers must check Failed to tell an error from the end. A closed
// reader returns 0.
std::size_t ChunkReader::Read(std::span<std::uint8_t> out)
{
    std::size_t total = 0;
    while (m_fd >= 0 && total < out.size()) {
        const ssize_t n = ::read(m_fd, out.data() + total, out.size() - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_failed = true;
            Fail("Cannot read", "", errno);
            break;
        }
        if (n == 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    m_position += total;
    return total;
}

// Resets only the descriptor, so Size, Position and Failed keep their values until the next Open.
// Closing twice is harmless.
void ChunkReader::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

}  // namespace engine::io
