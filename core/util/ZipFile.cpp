/*
 * Reads a ZIP archive's directory from a seekable stream and unpacks single entries by copying or
 * inflating them. Both constructors end in Open, which finds the end record near the end of the
 * stream, follows it to the central directory and fills the entry list. Extract then goes from an
 * entry's local header to its data. Both share one stream and its position, so they seek before
 * they read, and two extractions must not run at the same time on one object.
 */
#include "core/util/ZipFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <streambuf>

namespace {

constexpr std::size_t kChunkSize = 65536;

std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The casts come before the shifts because a byte of 0x80 or more shifted left by 24 would
// overflow int. The lowest byte comes first: 50 4B 01 02 gives 0x02014B50, the signature of a
// directory record.
std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Measures by seeking to the end and leaves the stream there, so callers must seek before reading.
// Old error flags are cleared first, since a failed stream refuses to seek.
std::optional<std::uint64_t> StreamLength(std::istream& stream)
{
    stream.clear();
    stream.seekg(0, std::ios::end);
    const auto end = stream.tellg();
    if (!stream || end < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

bool Seek(std::istream& stream, std::uint64_t position)
{
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(position), std::ios::beg);
    return static_cast<bool>(stream);
}

// Reads up to `count` bytes from the current position; a failed stream reads nothing.
std::size_t Read(std::istream& stream, std::uint8_t* out, std::size_t count)
{
    if (!stream)
        return 0;
    stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    const auto got = static_cast<std::size_t>(stream.gcount());
    if (got < count)
        stream.clear();  // a short read at the end must not poison later seeks
    return got;
}

ZipFile::Compression ModeOf(std::uint16_t method)
{
    switch (method) {
    case 0: return ZipFile::Compression::Store;
    case 8: return ZipFile::Compression::Deflate;
    default: return ZipFile::Compression::Invalid;
    }
}

bool Write(std::ostream& output, const std::uint8_t* data, std::size_t count)
{
    output.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(count));
    return static_cast<bool>(output);
}

// Copies in chunks: 200000 bytes take three of 65536 and a last one of 3392. Input that ends early
// gives false, though the bytes copied so far are already in `output`; a size of 0 succeeds
// without reading.
bool CopyStored(std::istream& input, std::ostream& output, std::uint32_t size)
{
    std::vector<std::uint8_t> buffer(std::min<std::size_t>(kChunkSize, size));
    std::uint64_t written = 0;
    while (written < size) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, size - written));
        const std::size_t got = Read(input, buffer.data(), want);
        if (got == 0)
            break;
        if (!Write(output, buffer.data(), got))
            return false;
        written += got;
    }
    return written == size;
}

// Input chunks may reach beyond the entry's data, since a deflate stream marks its own end and
// Extract seeks afresh for each entry.
bool Inflate(std::istream& input, std::ostream& output, std::uint32_t size)
{
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)  // raw deflate, no zlib header
        return false;
    std::vector<std::uint8_t> in(kChunkSize);
    std::vector<std::uint8_t> out(std::min<std::size_t>(kChunkSize, std::max<std::uint32_t>(size, 1)));
    std::uint64_t written = 0;
    bool inputEnded = false;
    while (written < size) {
        if (z.avail_in == 0 && !inputEnded) {
            const std::size_t got = Read(input, in.data(), in.size());
            if (got == 0)
                inputEnded = true;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(got);
        }
        // The output space is capped at what is still owed, so a stream that decodes to more than
        // `size` bytes does not write the surplus.
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size - written));
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(want);
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = want - z.avail_out;
        if (produced > 0) {
            // Leaves the loop instead of returning, so that inflateEnd still frees zlib's state.
            if (!Write(output, out.data(), produced))
                break;
            written += produced;
        }
        // Z_BUF_ERROR only means that no progress was possible with the present buffers, so the
        // loop goes on and fetches more input.
        if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR))
            break;
        // Without this check a truncated stream would loop forever, with no input left and nothing
        // produced on each pass.
        if (produced == 0 && z.avail_in == 0 && inputEnded)
            break;
    }
    inflateEnd(&z);
    return written == size && static_cast<bool>(output);
}

}  // namespace

// Serves the owned bytes as one fixed get area, so reading needs no refill. The seek overrides are
// needed because the base class versions just fail, and StreamLength and Seek depend on them.
// `m_bytes` must not be resized, as the get area points into it.
class ZipFile::MemoryBuffer : public std::streambuf
{
public:
    explicit MemoryBuffer(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes))
    {
        char* begin = reinterpret_cast<char*>(m_bytes.data());
        setg(begin, begin, begin + m_bytes.size());
    }

protected:
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which) override
    {
        if (!(which & std::ios::in))
            return pos_type(off_type(-1));
        off_type base = 0;
        if (dir == std::ios::cur)
            base = gptr() - eback();
        else if (dir == std::ios::end)
            base = egptr() - eback();
        return seekpos(pos_type(base + off), which);
    }

    pos_type seekpos(pos_type pos, std::ios::openmode which) override
    {
        const off_type offset = pos;
        // An offset equal to the length is allowed, because StreamLength seeks to the end.
        if (!(which & std::ios::in) || offset < 0 || offset > egptr() - eback())
            return pos_type(off_type(-1));
        setg(eback(), eback() + offset, egptr());
        return pos;
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Relies on the members' declaration order: the buffer, the stream over it, then the pointer to
// that stream. Destruction runs in reverse, so the stream goes before its buffer.
ZipFile::ZipFile(std::vector<std::uint8_t> bytes)
    : m_ownedBuffer(std::make_unique<MemoryBuffer>(std::move(bytes))),
      m_ownedStream(std::make_unique<std::istream>(m_ownedBuffer.get())),
      m_zipStream(m_ownedStream.get())
{
    Open();
}

ZipFile::ZipFile(std::istream& stream) : m_zipStream(&stream)
{
    Open();
}

// Defined here, where MemoryBuffer is a complete type, because its unique_ptr needs that to delete
// it.
ZipFile::~ZipFile() = default;

std::optional<ZipFile::EndRecord> ZipFile::ReadEndRecord(std::istream& stream)
{
    const auto length = StreamLength(stream);
    if (!length)
        return std::nullopt;
    // The window covers the longest possible end record, 22 bytes plus a 65535-byte comment, or
    // the whole stream when that is shorter.
    const std::uint64_t windowSize = std::min<std::uint64_t>(*length, MaxEndRecordSize);
    std::vector<std::uint8_t> window(static_cast<std::size_t>(windowSize));
    if (!Seek(stream, *length - windowSize))
        return std::nullopt;
    const std::size_t got = Read(stream, window.data(), window.size());
    // Having at least 30 bytes guarantees that `end - 22` below lies inside the window.
    if (got < MinFileHeaderSize)
        return std::nullopt;
    window.resize(got);

    const std::uint8_t* end = window.data() + window.size();
    // Without a comment the record is the last 22 bytes. Its size and offset fields start at bytes
    // 12 and 16, which is 10 and 6 bytes before the end.
    if (ReadU32(end - MinEndRecordSize) == EndRecordSignature)
        return EndRecord{ReadU32(end - 10), ReadU32(end - 6)};

    // With an archive comment the record sits further back; only positions that can hold
    // the record's fields are considered.
    for (std::size_t i = 0; i + 20 <= window.size(); ++i) {
        if (ReadU32(window.data() + i) == EndRecordSignature)
            return EndRecord{ReadU32(window.data() + i + 12), ReadU32(window.data() + i + 16)};
    }
    return std::nullopt;
}

void ZipFile::Open()
{
    m_entries.clear();
    std::istream& stream = *m_zipStream;
    const auto length = StreamLength(stream);
    if (!length || *length < MinEndRecordSize)
        return;
    const auto endRecord = ReadEndRecord(stream);
    if (!endRecord)
        return;

    std::uint64_t position = endRecord->OffsetCentralDirectory;
    // Summed in 64 bits, so that two large 32-bit fields cannot wrap round to a small end.
    const std::uint64_t directoryEnd =
        static_cast<std::uint64_t>(endRecord->OffsetCentralDirectory) + endRecord->SizeCentralDirectory;
    if (!Seek(stream, position))
        return;

    std::array<std::uint8_t, MinCentralDirectorySize> record{};
    while (position < directoryEnd) {
        if (Read(stream, record.data(), record.size()) < record.size())
            break;
        if (ReadU32(record.data()) != CentralDictionaryHeaderSignature)
            break;
        const std::uint16_t method = ReadU16(record.data() + 10);
        const std::uint32_t compressedSize = ReadU32(record.data() + 20);
        const std::uint32_t uncompressedSize = ReadU32(record.data() + 24);
        const std::uint16_t nameLength = ReadU16(record.data() + 28);
        const std::uint16_t extraLength = ReadU16(record.data() + 30);
        const std::uint16_t commentLength = ReadU16(record.data() + 32);
        const std::uint16_t diskNumber = ReadU16(record.data() + 34);
        const std::uint32_t localOffset = ReadU32(record.data() + 42);
        if (diskNumber != 0)
            break;  // multi-disk archives are not read

        Entry entry;
        entry.Mode = ModeOf(method);
        entry.Offset = localOffset;
        entry.CompressedSize = compressedSize;
        entry.UncompressedSize = uncompressedSize;
        if (nameLength != 0) {
            std::string name(nameLength, '\0');
            if (Read(stream, reinterpret_cast<std::uint8_t*>(name.data()), nameLength) < nameLength)
                break;  // the name runs past the end of the archive
            entry.FileName = std::move(name);
        }
        m_entries.push_back(std::move(entry));

        // Counts from the record's start, whatever was read of it: a record named readme.txt with
        // no extra field or comment takes 46 + 10 = 56 bytes.
        position += MinCentralDirectorySize + nameLength + extraLength + commentLength;
        if (!Seek(stream, position))
            break;
    }
}

// Works from the entry's Offset, Mode and UncompressedSize alone, so the entry need not be in the
// current list.
bool ZipFile::Extract(const Entry& entry, std::ostream& output)
{
    std::istream& stream = *m_zipStream;
    if (!Seek(stream, entry.Offset))
        return false;
    std::array<std::uint8_t, MinFileHeaderSize> header{};
    if (Read(stream, header.data(), header.size()) < header.size())
        return false;
    if (ReadU32(header.data()) != LocalFileHeaderSignature)
        return false;
    // The lengths come from the local header, not the directory, because the two extra fields may
    // differ in size.
    const std::uint64_t dataStart =
        static_cast<std::uint64_t>(entry.Offset) + MinFileHeaderSize + ReadU16(header.data() + 26) +
        ReadU16(header.data() + 28);
    if (!Seek(stream, dataStart))
        return false;

    switch (entry.Mode) {
    case Compression::Store: return CopyStored(stream, output, entry.UncompressedSize);
    case Compression::Deflate: return Inflate(stream, output, entry.UncompressedSize);
    default: return false;
    }
}
