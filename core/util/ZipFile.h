#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

/// Lists the entries of a ZIP archive and extracts stored or deflated entries. Malformed
/// archives give fewer or no entries; a failed extraction returns false.
class ZipFile
{
public:
    enum class Compression : std::uint16_t
    {
        Store = 0,
        Deflate = 8,
        Invalid = 65535,
    };

    struct Entry
    {
        Compression Mode = Compression::Invalid;
        std::uint32_t Offset = 0;  // of the entry's local header
        std::uint32_t CompressedSize = 0;
        std::uint32_t UncompressedSize = 0;
        std::optional<std::string> FileName;  // none when the record has no name
    };

    struct EndRecord
    {
        std::uint32_t SizeCentralDirectory = 0;
        std::uint32_t OffsetCentralDirectory = 0;
    };

    static constexpr std::uint32_t MinEndRecordSize = 22;
    static constexpr std::uint32_t MaxEndRecordSize = 22 + 65535;
    static constexpr std::uint32_t MinCentralDirectorySize = 46;
    static constexpr std::uint32_t MinFileHeaderSize = 30;
    static constexpr std::uint32_t EndRecordSignature = 0x06054B50;
    static constexpr std::uint32_t CentralDictionaryHeaderSignature = 0x02014B50;
    static constexpr std::uint32_t LocalFileHeaderSignature = 0x04034B50;

    /// Reads the archive from its own copy of `bytes`.
    explicit ZipFile(std::vector<std::uint8_t> bytes);
    /// Reads from `stream`, which must be seekable and outlive this object.
    explicit ZipFile(std::istream& stream);
    ~ZipFile();

    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    void SetEntries(std::vector<Entry> entries) { m_entries = std::move(entries); }

    /// Writes the entry's uncompressed bytes to `output`; true when all of them were written.
    bool Extract(const Entry& entry, std::ostream& output);

    static std::optional<EndRecord> ReadEndRecord(std::istream& stream);

private:
    class MemoryBuffer;

    void Open();

    std::unique_ptr<MemoryBuffer> m_ownedBuffer;
    std::unique_ptr<std::istream> m_ownedStream;
    std::istream* m_zipStream = nullptr;
    std::vector<Entry> m_entries;
};
