/*
 * Checks ZipFile against archives built in memory, so that tests know the exact layout they cut or
 * damage. ArchiveWriter turns TestEntry values into an archive, with RawDeflate making the
 * compressed payloads. The parameterised test reads such archives back, stored and deflated, with
 * and without an archive comment, from bytes and from a stream. The other tests mostly change one
 * thing, such as a disk number, a signature or the length, and check how far the listing gets or
 * whether Extract reports failure.
 */
#include "core/util/ZipFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The same size and seed give the same bytes, so a failure can be repeated. Unsigned arithmetic
// wraps by definition, and the top byte is taken because the low bits of such a generator repeat
// after short periods.
Bytes PseudoRandom(std::size_t size, std::uint32_t seed)
{
    Bytes out(size);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

// Makes a deflate stream without zlib header or trailer, the form that ZIP stores and ZipFile's
// inflater expects. deflateBound gives enough room for a single Z_FINISH call to complete. Empty
// input still produces a few bytes.
Bytes RawDeflate(const Bytes& data)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    // zlib's input pointer is not const by default, but deflate does not write through it.
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The trailing defaults let a test give just a name, data and method. Name, extra field and
// comment must each stay below 65536 bytes, as their lengths are written in 16 bits.
struct TestEntry
{
    std::string m_name;
    Bytes m_data;
    std::uint16_t m_method = 0;  // 0 stored, 8 deflated, anything else is written as stored bytes
    std::string m_extra = {};
    std::string m_comment = {};
};

// Writes an archive laid out as common zip tools write it: local headers with data, then the
// central directory, then the end record with an optional archive comment.
class ArchiveWriter
{
public:
    void Add(const TestEntry& entry) { m_entries.push_back(entry); }
    // Affects only the directory record of the entry added at `index`, counted from 0; the others
    // are written with disk 0.
    void SetDiskNumberOf(std::size_t index, std::uint16_t disk) { m_disks[index] = disk; }

    // The local part is written first because the directory repeats its offsets and payload sizes,
    // which are collected on the way. No member changes, so one writer can build several archives.
    Bytes Build(const std::string& archiveComment = "") const
    {
        Bytes out;
        std::vector<std::uint32_t> offsets;
        std::vector<Bytes> payloads;
        for (const auto& e : m_entries) {
            const Bytes payload = e.m_method == 8 ? RawDeflate(e.m_data) : e.m_data;
            // Taken before the header is appended, so it points at the signature; the first
            // entry's offset is 0.
            offsets.push_back(static_cast<std::uint32_t>(out.size()));
            U32(out, ZipFile::LocalFileHeaderSignature);
            U16(out, 20);
            U16(out, 0);
            U16(out, e.m_method);
            U16(out, 0);
            U16(out, 0);
            U32(out, Crc(e.m_data));
            U32(out, static_cast<std::uint32_t>(payload.size()));
            U32(out, static_cast<std::uint32_t>(e.m_data.size()));
            U16(out, static_cast<std::uint16_t>(e.m_name.size()));
            U16(out, static_cast<std::uint16_t>(e.m_extra.size()));
            Append(out, e.m_name);
            Append(out, e.m_extra);
            out.insert(out.end(), payload.begin(), payload.end());
            payloads.push_back(payload);
        }
        // For a single stored entry a.txt holding "alpha" this is 30 + 5 + 5 = 40.
        const auto directoryStart = static_cast<std::uint32_t>(out.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const auto& e = m_entries[i];
            U32(out, ZipFile::CentralDictionaryHeaderSignature);
            U16(out, 0x031E);
            U16(out, 20);
            U16(out, 0);
            U16(out, e.m_method);
            U16(out, 0);
            U16(out, 0);
            U32(out, Crc(e.m_data));
            U32(out, static_cast<std::uint32_t>(payloads[i].size()));
            U32(out, static_cast<std::uint32_t>(e.m_data.size()));
            U16(out, static_cast<std::uint16_t>(e.m_name.size()));
            U16(out, static_cast<std::uint16_t>(e.m_extra.size()));
            U16(out, static_cast<std::uint16_t>(e.m_comment.size()));
            const auto disk = m_disks.find(i);
            U16(out, disk == m_disks.end() ? 0 : disk->second);
            U16(out, 0);
            U32(out, 0);
            U32(out, offsets[i]);
            Append(out, e.m_name);
            Append(out, e.m_extra);
            Append(out, e.m_comment);
        }
        // Must be taken before the end record is appended, or the size would include that record.
        const auto directorySize = static_cast<std::uint32_t>(out.size()) - directoryStart;
        U32(out, ZipFile::EndRecordSignature);
        U16(out, 0);
        U16(out, 0);
        U16(out, static_cast<std::uint16_t>(m_entries.size()));
        U16(out, static_cast<std::uint16_t>(m_entries.size()));
        U32(out, directorySize);
        U32(out, directoryStart);
        U16(out, static_cast<std::uint16_t>(archiveComment.size()));
        Append(out, archiveComment);
        return out;
    }

private:
    static void U16(Bytes& out, std::uint16_t v)
    {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // The low half goes first, and U16 writes its low byte first, so 0x04034B50 comes out as 50 4B
    // 03 04.
    static void U32(Bytes& out, std::uint32_t v)
    {
        U16(out, static_cast<std::uint16_t>(v));
        U16(out, static_cast<std::uint16_t>(v >> 16));
    }
    static void Append(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }
    static std::uint32_t Crc(const Bytes& data)
    {
        return static_cast<std::uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    }

    std::vector<TestEntry> m_entries;
    std::map<std::size_t, std::uint16_t> m_disks;
};

// The entries differ in how they unpack: a short text, 200000 bytes that hardly compress and need
// several 65536-byte chunks, 400 lines of 44 bytes that shrink strongly, and an empty file. Other
// tests depend on this order and on readme.txt having no extra field or comment.
std::vector<TestEntry> SampleEntries(std::uint16_t method)
{
    std::string repeated;
    for (int i = 0; i < 400; ++i)
        repeated += "the quick brown fox jumps over the lazy dog\n";
    return {
        {"readme.txt", ToBytes("hello, archive"), method},
        {"data/big.bin", PseudoRandom(200000, 7), method, "xx\x01\x00zz", "entry comment"},
        {"data/text.txt", ToBytes(repeated), method},
        {"empty.txt", {}, method},
    };
}

// Returns whatever reached the output even when `ok` is false, so callers have to check both.
Bytes ExtractOrFail(ZipFile& zip, const ZipFile::Entry& entry, bool& ok)
{
    std::ostringstream out;
    ok = zip.Extract(entry, out);
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

struct ArchiveCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* m_label;
    std::uint16_t m_method;
    ZipFile::Compression m_mode;
    std::string m_archiveComment;
    bool m_fromStream;
};

class ZipFileArchiveTest : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ZipFileArchiveTest, ListsEntriesInDirectoryOrderAndExtractsThemByteExact)
{
    const ArchiveCase& c = GetParam();
    ArchiveWriter writer;
    const auto entries = SampleEntries(c.m_method);
    for (const auto& e : entries)
        writer.Add(e);
    const Bytes archive = writer.Build(c.m_archiveComment);

    // Declared before `zip` so that it is destroyed after it, since the ZipFile may read from this
    // very stream.
    std::istringstream stream(std::string(archive.begin(), archive.end()));
    std::unique_ptr<ZipFile> zip =
        c.m_fromStream ? std::make_unique<ZipFile>(stream) : std::make_unique<ZipFile>(archive);

    // An assertion rather than an expectation, because the loop indexes both lists with the same
    // number.
    ASSERT_EQ(zip->Entries().size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = zip->Entries()[i];
        SCOPED_TRACE(entries[i].m_name);
        EXPECT_EQ(entry.FileName, entries[i].m_name);
        EXPECT_EQ(entry.Mode, c.m_mode);
        EXPECT_EQ(entry.UncompressedSize, entries[i].m_data.size());
        bool ok = false;
        EXPECT_EQ(ExtractOrFail(*zip, entry, ok), entries[i].m_data);
        EXPECT_TRUE(ok);
    }
}

// Without an archive comment the end record is matched at its fixed place; with one, ReadEndRecord
// has to scan for it. Both ways are tried on bytes and on a stream.
INSTANTIATE_TEST_SUITE_P(Archives, ZipFileArchiveTest,
    ::testing::Values(
        ArchiveCase{"Stored", 0, ZipFile::Compression::Store, "", false},
        ArchiveCase{"StoredWithComment", 0, ZipFile::Compression::Store, "made for a test", false},
        ArchiveCase{"Deflated", 8, ZipFile::Compression::Deflate, "", false},
        ArchiveCase{"DeflatedWithComment", 8, ZipFile::Compression::Deflate, "a comment", false},
        ArchiveCase{"DeflatedFromStream", 8, ZipFile::Compression::Deflate, "", true},
        ArchiveCase{"StoredFromStreamWithComment", 0, ZipFile::Compression::Store, "c", true}),
    [](const auto& info) { return std::string(info.param.m_label); });

// Method 12 must still be listed, and Extract must refuse it because of its mode: the local header
// and the data behind it are well formed.
TEST(ZipFileTest, UnnamedRecordHasNoFileNameAndUnknownMethodIsInvalid)
{
    ArchiveWriter writer;
    writer.Add({"", ToBytes("nameless"), 0});
    writer.Add({"bz.dat", ToBytes("pretend bzip2"), 12});
    ZipFile zip(writer.Build());

    ASSERT_EQ(zip.Entries().size(), 2u);
    EXPECT_FALSE(zip.Entries()[0].FileName.has_value());
    EXPECT_EQ(zip.Entries()[1].Mode, ZipFile::Compression::Invalid);
    std::ostringstream out;
    EXPECT_FALSE(zip.Extract(zip.Entries()[1], out));
}

// Index 2 is data/text.txt. The listing ends there, so empty.txt is left out too although its own
// disk number is 0.
TEST(ZipFileTest, NonZeroDiskNumberStopsTheListing)
{
    ArchiveWriter writer;
    for (const auto& e : SampleEntries(8))
        writer.Add(e);
    writer.SetDiskNumberOf(2, 1);
    ZipFile zip(writer.Build());

    ASSERT_EQ(zip.Entries().size(), 2u);
    EXPECT_EQ(zip.Entries()[1].FileName, "data/big.bin");
}

// The inputs stop at different checks: 0, 2 and 21 bytes are shorter than the 22-byte end record,
// 29 bytes pass that test but not ReadEndRecord's minimum of 30, and the 5000 noise bytes get as
// far as the signature scan.
TEST(ZipFileTest, ArchivesWithoutAnEndRecordHaveNoEntries)
{
    const std::vector<Bytes> inputs = {
        {},
        ToBytes("PK"),
        Bytes(21, 0),
        Bytes(29, 0),
        PseudoRandom(5000, 3),
    };
    for (const auto& input : inputs) {
        ZipFile zip(input);
        EXPECT_TRUE(zip.Entries().empty()) << input.size();
    }
}

// Each cut removes the end record, so the truncated archive cannot list its own entries. Those of
// the full archive are passed to Extract instead, which works because it needs only the entry's
// fields.
TEST(ZipFileTest, TruncatedArchiveGivesFewerEntriesAndExtractFails)
{
    ArchiveWriter writer;
    const auto entries = SampleEntries(8);
    for (const auto& e : entries)
        writer.Add(e);
    const Bytes archive = writer.Build();
    ZipFile full(archive);
    ASSERT_EQ(full.Entries().size(), entries.size());

    // Cuts inside the central directory, inside the big entry's data, and inside the first header.
    for (const std::size_t keep : {archive.size() - 30, archive.size() / 2, std::size_t{40}, std::size_t{10}}) {
        SCOPED_TRACE(keep);
        ZipFile truncated(Bytes(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(keep)));
        EXPECT_LT(truncated.Entries().size(), full.Entries().size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& entry = full.Entries()[i];
            // Extract must succeed exactly when the payload survives whole. For readme.txt this is
            // 0 + 30 + 10 plus the compressed size, so keeping 40 bytes leaves its header and name
            // but no data.
            const std::size_t dataEnd = entry.Offset + 30 + entries[i].m_name.size() +
                                        entries[i].m_extra.size() + entry.CompressedSize;
            std::ostringstream out;
            EXPECT_EQ(truncated.Extract(entry, out), dataEnd <= keep) << entries[i].m_name;
        }
    }
}

TEST(ZipFileTest, DirectoryCutShortKeepsTheEntriesReadBeforeTheCut)
{
    ArchiveWriter writer;
    for (const auto& e : SampleEntries(0))
        writer.Add(e);
    const Bytes archive = writer.Build();
    // A damaged signature on the second directory record ends the listing there.
    const std::size_t endRecord = archive.size() - 22;
    // With no archive comment the end record is the last 22 bytes, and the directory's offset is
    // stored at its byte 16, lowest byte first.
    const std::uint32_t start = archive[endRecord + 16] | (archive[endRecord + 17] << 8) |
                                (archive[endRecord + 18] << 16) | (archive[endRecord + 19] << 24);
    Bytes damaged = archive;
    // The first record has a 10-byte name and nothing after it, so the second starts 56 bytes into
    // the directory. Overwriting its first byte is enough to break the signature.
    const std::size_t secondRecord = start + 46 + std::string("readme.txt").size();
    damaged[secondRecord] = 'X';
    ZipFile zip(damaged);

    ASSERT_EQ(zip.Entries().size(), 1u);
    EXPECT_EQ(zip.Entries()[0].FileName, "readme.txt");
}

TEST(ZipFileTest, ExtractFailsOnABadLocalHeaderOrShortData)
{
    ArchiveWriter writer;
    writer.Add({"a.txt", ToBytes("alpha"), 0});
    ZipFile zip(writer.Build());
    ASSERT_EQ(zip.Entries().size(), 1u);

    ZipFile::Entry moved = zip.Entries()[0];
    // Still inside the archive, but the four bytes there are not a local header signature.
    moved.Offset = 3;
    ZipFile::Entry tooLong = zip.Entries()[0];
    // Asks for 1 GiB where the payload has 5 bytes. The copy runs on to the end of the archive,
    // comes up short and fails, using a buffer of one chunk at most.
    tooLong.UncompressedSize = 1u << 30;
    ZipFile::Entry pastEnd = zip.Entries()[0];
    // Lies far beyond the end, so the seek itself is refused.
    pastEnd.Offset = 0xFFFFFFF0u;

    for (const auto& entry : {moved, tooLong, pastEnd}) {
        std::ostringstream out;
        EXPECT_FALSE(zip.Extract(entry, out));
    }
}

TEST(ZipFileTest, CorruptDeflateDataFailsWithoutCrashing)
{
    ArchiveWriter writer;
    writer.Add({"a.bin", ToBytes(std::string(5000, 'a')), 8});
    Bytes archive = writer.Build();
    // The payload starts after the 30-byte header and the 5-byte name. 0x07 is 111 in binary: the
    // lowest bit marks the last block and the next two give type 3, so inflate reports an error
    // before it produces output.
    archive[30 + 5] = 0x07;  // first block: final, of the reserved block type
    ZipFile zip(archive);
    ASSERT_EQ(zip.Entries().size(), 1u);
    std::ostringstream out;
    EXPECT_FALSE(zip.Extract(zip.Entries()[0], out));
}

TEST(ZipFileTest, EntriesCanBeReplaced)
{
    ArchiveWriter writer;
    writer.Add({"a.txt", ToBytes("alpha"), 0});
    ZipFile zip(writer.Build());
    // Replaces the list alone; the archive is neither reopened nor changed.
    zip.SetEntries({});
    EXPECT_TRUE(zip.Entries().empty());
}

}  // namespace
