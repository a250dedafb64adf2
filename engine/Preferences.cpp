/*
 * Keeps typed values in one process-wide state and moves them to and from a checksummed text file.
 * The setters and deletions change the map and raise the unsaved flag; Save turns the map into
 * bytes with Serialise and swaps them in by a rename, while Load hands the file's bytes to Parse,
 * whose Reader consumes them from left to right. Serialise and Parse must change together, since
 * the one reads the layout the other writes. A failed load leaves an empty store; a failed save
 * leaves the values and the flag as they were.
 */
#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/Console.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

// One record a line: type letter, key as <length>:<bytes>, value; strings are length-prefixed
// too, so keys and values may hold any bytes. The last line carries the record count and a
// CRC-32 of everything before it, so a truncated or damaged file is never taken for a good one.
constexpr std::string_view HEADER = "dwk-preferences 1\n";

struct PreferencesState
{
    std::filesystem::path m_path;
    Store m_values;
    // Raised by the setters and by deletions that remove something; cleared by Load and at the end
    // of a successful Save.
    bool m_unsaved = false;
};

PreferencesState& State()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static PreferencesState state;
    return state;
}

// The running value is passed back in with each piece, so the result equals that of a single pass
// over all the bytes.
std::uint32_t Checksum(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as a 32-bit count; feed it in pieces.
    while (!bytes.empty()) {
        // A size of 4 GiB + 10 cast directly to 32 bits would count as 10; pieces of at most 1 GiB
        // always fit.
        const std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
        bytes.remove_prefix(piece);
    }
    return static_cast<std::uint32_t>(crc);
}

void AppendSized(std::string& out, std::string_view text)
{
    // Counts bytes, not characters: "count" becomes "5:count". The reader goes by this number, so
    // the text needs no escaping.
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

// An int 42 under "count" gives the line "i 5:count 42". The map is sorted by key, so equal stores
// give equal bytes.
std::string Serialise(const Store& values)
{
    std::string out(HEADER);
    for (const auto& [key, value] : values) {
        char buffer[64];
        if (const int* number = std::get_if<int>(&value)) {
            out += "i ";
            AppendSized(out, key);
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
            out += ' ';
            out.append(buffer, result.ptr);
        } else if (const float* real = std::get_if<float>(&value)) {
            out += "f ";
            AppendSized(out, key);
            // Without a precision, to_chars writes the shortest digits that read back as the same
            // float, independent of the locale: 0.1f is stored as 0.1 and returns exactly.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
            out += ' ';
            out.append(buffer, result.ptr);
        } else {
            out += "s ";
            AppendSized(out, key);
            out += ' ';
            AppendSized(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    char checksum[16];
    // Hashes the header and the records before "end" is appended; Parse has to hash the same
    // range. A 32-bit value needs at most 8 hex digits, so the buffer suffices.
    const auto result = std::to_chars(checksum, checksum + sizeof checksum, Checksum(out), 16);
    out += "end " + std::to_string(values.size()) + ' ' + std::string(checksum, result.ptr) + '\n';
    return out;
}

// A cursor over text it does not own, so the text must outlive the reader. Literal and Number move
// forward only on success, which lets Parse try one literal after another at the same place.
class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool Literal(std::string_view literal)
    {
        // Near the end substr gives a shorter piece, which cannot equal the literal, so truncated
        // input simply fails to match.
        if (m_text.substr(m_at, literal.size()) != literal)
            return false;
        m_at += literal.size();
        return true;
    }

    template <class T>
    std::optional<T> Number(int base = 10)
    {
        T value{};
        const char* begin = m_text.data() + m_at;
        const char* end = m_text.data() + m_text.size();
        std::from_chars_result result;
        if constexpr (std::is_floating_point_v<T>)
            result = std::from_chars(begin, end, value);
        else
            result = std::from_chars(begin, end, value, base);
        // Covers missing digits as well as numbers too large for T; the cursor then stays where it
        // was.
        if (result.ec != std::errc{} || result.ptr == begin)
            return std::nullopt;
        m_at += static_cast<std::size_t>(result.ptr - begin);
        return value;
    }

    std::optional<std::string> Sized()
    {
        const auto size = Number<std::size_t>();
        // The order matters: the length is compared with what remains after the colon. m_at never
        // passes the end, so the subtraction cannot wrap, and a huge damaged length is refused
        // before anything is copied.
        if (!size || !Literal(":") || *size > m_text.size() - m_at)
            return std::nullopt;
        std::string text(m_text.substr(m_at, *size));
        m_at += *size;
        return text;
    }

    std::size_t At() const { return m_at; }
    bool AtEnd() const { return m_at == m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

/// Answers the reason when the text is not a complete store.
std::optional<std::string> Parse(std::string_view text, Store& out)
{
    Reader reader(text);
    if (!reader.Literal(HEADER))
        return "unknown header";
    // Filled locally and moved to the caller only after all checks pass, so a damaged file never
    // hands over some of its records.
    Store values;
    for (;;) {
        // Remembered before "end " is consumed, because the checksum covers the bytes up to this
        // point.
        const std::size_t recordStart = reader.At();
        if (reader.Literal("end ")) {
            const auto count = reader.Number<std::size_t>();
            if (!count || !reader.Literal(" "))
                return "damaged end line";
            const auto checksum = reader.Number<std::uint32_t>(16);
            if (!checksum || !reader.Literal("\n") || !reader.AtEnd())
                return "damaged end line";
            // Also catches a repeated key: two records for "a" leave one entry in the map while
            // the end line says 2.
            if (*count != values.size())
                return "record count does not match";
            if (*checksum != Checksum(text.substr(0, recordStart)))
                return "checksum does not match";
            out = std::move(values);
            return std::nullopt;
        }
        char type = 0;
        // Picks the type by its letter and the space after it; with no match, as at the end of a
        // file that lost its last line, type stays 0.
        for (const char candidate : {'i', 'f', 's'}) {
            if (reader.Literal(std::string{candidate, ' '}))
                type = candidate;
        }
        if (type == 0)
            return "truncated or damaged record";
        auto key = reader.Sized();
        if (!key || !reader.Literal(" "))
            return "truncated or damaged record";
        Value value;
        if (type == 'i') {
            const auto number = reader.Number<int>();
            if (!number)
                return "truncated or damaged record";
            value = *number;
        } else if (type == 'f') {
            const auto number = reader.Number<float>();
            if (!number)
                return "truncated or damaged record";
            value = *number;
        } else {
            auto string = reader.Sized();
            if (!string)
                return "truncated or damaged record";
            value = std::move(*string);
        }
        if (!reader.Literal("\n"))
            return "truncated or damaged record";
        values.insert_or_assign(std::move(*key), std::move(value));
    }
}

void Load(PreferencesState& state)
{
    // Emptied before anything can fail, so no early return below leaves values from the previous
    // file.
    state.m_values.clear();
    state.m_unsaved = false;
    if (state.m_path.empty())
        return;
    std::error_code error;
    if (!std::filesystem::exists(state.m_path, error)) {
        // A file that is merely absent sets no error and passes silently, as on a first start; an
        // error means its existence could not be determined.
        if (error)
            Console::Error("Preferences file " + state.m_path.string() + " could not be read (" + error.message() +
                           "); starting empty");
        return;
    }
    std::ifstream file(state.m_path, std::ios::binary);
    std::string text;
    if (file)
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A failed open sets the fail state without end-of-file and is reported here. An empty file
    // opens normally and is refused by Parse for its missing header.
    if (!file && !file.eof()) {
        Console::Error("Preferences file " + state.m_path.string() + " could not be read; starting empty");
        return;
    }
    if (auto reason = Parse(text, state.m_values)) {
        state.m_values.clear();
        Console::Error("Preferences file " + state.m_path.string() + " is corrupt (" + *reason +
                       "); starting empty, the file is kept until the next save");
    }
}

// write may take fewer bytes than asked: if 60 of 100 are accepted, the loop goes on with the
// other 40. An interrupted call is repeated, and any other error ends the attempt with errno set
// for the caller.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable, since the file's own fsync does not cover its directory entry.
// It is best effort: results are ignored because the new file is already in place.
void SyncDirectory(const std::filesystem::path& directory)
{
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Shared by the int and float getters. It looks for exactly T and converts nothing, so a stored
// float 2.5 asked for as int gives the default, not 2.
template <class T>
T Get(std::string_view key, T defaultValue)
{
    const Store& values = State().m_values;
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    return defaultValue;
}

}  // namespace

void Preferences::SetFilePath(const std::filesystem::path& path)
{
    PreferencesState& state = State();
    state.m_path = path;
    Load(state);
}

// Refers to the shared state, so a reference kept by the caller shows the new path after the next
// SetFilePath.
const std::filesystem::path& Preferences::FilePath() { return State().m_path; }

int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

// Separate from Get because the default comes as a view while the result must own its text.
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    const Store& values = State().m_values;
    const auto it = values.find(key);
    if (it != values.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second))
            return *value;
    }
    return std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value)
{
    // Replaces a value of another type too, so a key never exists in two types. The store counts
    // as changed even when the value is the same.
    State().m_values.insert_or_assign(std::string(key), value);
    State().m_unsaved = true;
}

void Preferences::SetFloat(std::string_view key, float value)
{
    State().m_values.insert_or_assign(std::string(key), value);
    State().m_unsaved = true;
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    State().m_values.insert_or_assign(std::string(key), std::string(value));
    State().m_unsaved = true;
}

bool Preferences::HasKey(std::string_view key) { return State().m_values.contains(key); }

void Preferences::DeleteKey(std::string_view key)
{
    Store& values = State().m_values;
    if (const auto it = values.find(key); it != values.end()) {
        values.erase(it);
        State().m_unsaved = true;
    }
}

void Preferences::DeleteAll()
{
    PreferencesState& state = State();
    // Has to look before the clear, since afterwards the map is always empty.
    if (!state.m_values.empty())
        state.m_unsaved = true;
    state.m_values.clear();
}

bool Preferences::HasUnsavedChanges() { return State().m_unsaved; }

bool Preferences::Save()
{
    PreferencesState& state = State();
    // Memory-only use is not an error, so this false comes without a log entry.
    if (state.m_path.empty())
        return false;
    const std::filesystem::path& path = state.m_path;
    const auto fail = [&path](const std::string& what) {
        Console::Error("Preferences could not be saved to " + path.string() + ": " + what);
        return false;
    };

    std::error_code error;
    const std::filesystem::path directory = path.parent_path();
    if (!directory.empty())
        std::filesystem::create_directories(directory, error);
    if (error)
        return fail(error.message());

    const std::string bytes = Serialise(state.m_values);
    // One temporary per process: two games (or test runs) sharing a folder must not write or
    // rename each other's half-written file.
    std::filesystem::path temporary = path;
    // Sits in the same folder as the target, which keeps the rename within one file system, where
    // it can replace the old file in one step.
    temporary += ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(std::strerror(errno));
    // Synced before the rename, so that the final name cannot come to refer to data that had not
    // reached the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return fail(std::strerror(written ? errno : writeErrno));
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Copied first, because the removal below reuses the same error object.
        const std::string message = error.message();
        std::filesystem::remove(temporary, error);
        return fail(message);
    }
    SyncDirectory(directory);
    // Reached only once the new file is in place, so after a failed save the changes still count
    // as unsaved.
    state.m_unsaved = false;
    return true;
}

}  // namespace engine
