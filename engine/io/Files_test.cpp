/*
 * Exercises the file functions on real files in temporary folders and provokes rare failures
 * through the fault hook. FailAt makes one kind of step fail while its guard lives, so tests put
 * it in an inner block when later calls must succeed. After each failure the tests check what is
 * left on disk as well as the result, since that is what the atomic writes promise. A table drives
 * the path checks, and the appender tests compare Size with the file's real length to see what is
 * still buffered.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/testing/ScopedFaultHook.h"
#include "engine/testing/TempFolder.h"

namespace engine::io {
namespace {

using engine::testing::ScopedFaultHook;
using engine::testing::TempFolder;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The placeholder makes a missing file show up as a readable mismatch instead of an exception from
// an empty optional.
std::string Text(const std::filesystem::path& path) { return ReadAllText(path).value_or("<missing>"); }

// Ignores the path, so every operation that reaches the wanted point fails, not just the one on a
// certain file.
ScopedFaultHook FailAt(FaultPoint wanted)
{
    return ScopedFaultHook([wanted](FaultPoint point, const std::filesystem::path&) { return point == wanted; });
}

TEST(FilesTest, WriteAllThenReadAllRoundTrips)
{
    TempFolder folder;
    const auto path = folder / "a.bin";
    std::vector<std::uint8_t> bytes(70000);
    // The values wrap after 255, so the pattern repeats every 256 bytes and the last byte, at
    // index 69999, is 111.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    ASSERT_TRUE(WriteAllBytes(path, bytes));
    EXPECT_EQ(ReadAllBytes(path), bytes);
    // Shorter content over a longer file shows that nothing of the old tail remains.
    ASSERT_TRUE(WriteAllText(path, "shorter"));
    EXPECT_EQ(Text(path), "shorter");
    EXPECT_FALSE(Exists(folder / "a.bin.tmp"));
}

TEST(FilesTest, ReadingAMissingFileGivesNoneAndAReason)
{
    TempFolder folder;
    EXPECT_FALSE(ReadAllBytes(folder / "none").has_value());
    // The message quotes the path, so the file's name must appear in it.
    EXPECT_NE(LastError().find("none"), std::string::npos);
    EXPECT_FALSE(FileSize(folder / "none").has_value());
}

TEST(FilesTest, CrashBeforeTheRenameLeavesTheOldFileWhole)
{
    TempFolder folder;
    const auto path = folder / "save.txt";
    ASSERT_TRUE(WriteAllText(path, "old"));
    {
        auto hook = FailAt(FaultPoint::BeforeRename);
        EXPECT_FALSE(WriteAllText(path, "new content"));
    }
    EXPECT_EQ(Text(path), "old");
    // The hook fires after the temporary is written and closed, so it already holds all of the new
    // content.
    EXPECT_EQ(Text(folder / "save.txt.tmp"), "new content");

    // The stale temporary is simply replaced by the next write.
    ASSERT_TRUE(WriteAllText(path, "newer"));
    EXPECT_EQ(Text(path), "newer");
    EXPECT_FALSE(Exists(folder / "save.txt.tmp"));
}

TEST(FilesTest, CrashBeforeTheRenameOfANewFileLeavesNoFile)
{
    TempFolder folder;
    auto hook = FailAt(FaultPoint::BeforeRename);
    EXPECT_FALSE(WriteAllText(folder / "new.txt", "x"));
    EXPECT_FALSE(Exists(folder / "new.txt"));
}

TEST(FilesTest, FailedSyncOfTheTemporaryKeepsTheOldFileAndRemovesTheTemporary)
{
    TempFolder folder;
    const auto path = folder / "save.txt";
    ASSERT_TRUE(WriteAllText(path, "old"));
    // The sync comes before the rename, so the target is still untouched, and WriteTemp removes
    // its own temporary.
    auto hook = FailAt(FaultPoint::Sync);
    EXPECT_FALSE(WriteAllText(path, "new"));
    EXPECT_EQ(Text(path), "old");
    EXPECT_FALSE(Exists(folder / "save.txt.tmp"));
}

TEST(FilesTest, MoveReplacesTheTargetAndFailsForAMissingSource)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAllText(folder / "a", "a"));
    ASSERT_TRUE(WriteAllText(folder / "b", "b"));
    ASSERT_TRUE(Move(folder / "a", folder / "b"));
    EXPECT_EQ(Text(folder / "b"), "a");
    EXPECT_FALSE(Exists(folder / "a"));
    EXPECT_FALSE(Move(folder / "a", folder / "c"));
    EXPECT_FALSE(LastError().empty());
    {
        // The fault is raised before the system call, so the source must still be in place
        // afterwards.
        auto hook = FailAt(FaultPoint::Move);
        EXPECT_FALSE(Move(folder / "b", folder / "c"));
    }
    EXPECT_TRUE(Exists(folder / "b"));
}

TEST(FilesTest, WritesWorkWithSyncingTurnedOff)
{
    TempFolder folder;
    // The switch is process-wide, so the old state is kept and put back at the end for the tests
    // that follow.
    const bool was = SetSyncEnabled(false);
    EXPECT_TRUE(was);
    EXPECT_TRUE(WriteAllText(folder / "a", "a"));
    FileAppender appender;
    ASSERT_TRUE(appender.Open(folder / "b", false));
    ASSERT_TRUE(appender.Write(Bytes("b")));
    // Sync still flushes the buffer with syncing off, which is why "b" can be read below while the
    // appender is open.
    EXPECT_TRUE(appender.Sync());
    EXPECT_FALSE(SetSyncEnabled(was));
    EXPECT_EQ(Text(folder / "b"), "b");
}

TEST(FilesTest, DeleteIsTrueWhenNothingIsLeft)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAllText(folder / "a", "a"));
    EXPECT_TRUE(Delete(folder / "a"));
    EXPECT_FALSE(Exists(folder / "a"));
    // The second call finds no file and still succeeds.
    EXPECT_TRUE(Delete(folder / "a"));
}

TEST(FilesTest, TruncateCutsTheFile)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAllText(folder / "a", "abcdef"));
    ASSERT_TRUE(Truncate(folder / "a", 2));
    EXPECT_EQ(Text(folder / "a"), "ab");
    EXPECT_EQ(FileSize(folder / "a"), 2u);
}

TEST(FilesTest, ReplaceWithBackupKeepsTheOldTarget)
{
    TempFolder folder;
    const auto target = folder / "t";
    const auto backup = folder / "t.bak";
    // There is no old target on the first write, so no backup may appear.
    ASSERT_TRUE(ReplaceWithBackup(target, Bytes("one"), backup));
    EXPECT_EQ(Text(target), "one");
    EXPECT_FALSE(Exists(backup));

    ASSERT_TRUE(ReplaceWithBackup(target, Bytes("two"), backup));
    EXPECT_EQ(Text(target), "two");
    EXPECT_EQ(Text(backup), "one");

    {
        auto hook = FailAt(FaultPoint::BeforeRename);
        // The backup is renewed before the fault point. "one" is therefore already replaced by
        // "two", and the target still holds "two" as well, because the rename never ran.
        EXPECT_FALSE(ReplaceWithBackup(target, Bytes("three"), backup));
    }
    EXPECT_EQ(Text(target), "two");
    EXPECT_EQ(Text(backup), "two");
}

TEST(FilesTest, ReplaceFileMovesAFinishedFileIn)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAllText(folder / "new", "new"));
    ASSERT_TRUE(WriteAllText(folder / "t", "old"));
    ASSERT_TRUE(ReplaceFile(folder / "new", folder / "t", folder / "t.bak"));
    EXPECT_EQ(Text(folder / "t"), "new");
    EXPECT_EQ(Text(folder / "t.bak"), "old");
    EXPECT_FALSE(Exists(folder / "new"));
    // The replacement was moved away by the first call, so this one stops before it touches the
    // target or the backup.
    EXPECT_FALSE(ReplaceFile(folder / "new", folder / "t", folder / "t.bak"));
    EXPECT_EQ(Text(folder / "t"), "new");
}

TEST(FilesTest, CopyDuplicatesAFile)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAllText(folder / "a", "content"));
    ASSERT_TRUE(Copy(folder / "a", folder / "b"));
    EXPECT_EQ(Text(folder / "b"), "content");
    // Reading the source fails first, so the destination is never created.
    EXPECT_FALSE(Copy(folder / "missing", folder / "c"));
    EXPECT_FALSE(Exists(folder / "c"));
}

// One row of the path table: the relative input and the joined path expected under "/data/root".
struct JoinCase
{
    const char* m_relative;
    const char* m_expected;  // nullptr: refused
};

// GoogleTest finds this by overload and prints the input in failure messages instead of the
// struct's raw bytes.
void PrintTo(const JoinCase& c, std::ostream* out) { *out << '"' << c.m_relative << '"'; }

class SafeJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(SafeJoinTest, StaysUnderTheRoot)
{
    const JoinCase& c = GetParam();
    const auto joined = SafeJoin("/data/root", c.m_relative);
    if (c.m_expected == nullptr)
        EXPECT_FALSE(joined.has_value()) << joined->string();
    else
        EXPECT_EQ(joined, std::filesystem::path(c.m_expected));
}

// Climbing is allowed as long as the result stays inside: "sub/../c.txt" ends in the root, while
// "sub/../../x" ends one level above it. "../root2/x" guards against comparing plain text, since
// "/data/root2" begins with "/data/root". An empty path and "." both name the root itself and keep
// a trailing slash.
INSTANTIATE_TEST_SUITE_P(Paths, SafeJoinTest,
                         ::testing::Values(JoinCase{"a.txt", "/data/root/a.txt"},
                                           JoinCase{"sub/b.txt", "/data/root/sub/b.txt"},
                                           JoinCase{"sub/../c.txt", "/data/root/c.txt"},
                                           JoinCase{"./d", "/data/root/d"},
                                           JoinCase{"..", nullptr},
                                           JoinCase{"../root2/x", nullptr},
                                           JoinCase{"sub/../../x", nullptr},
                                           JoinCase{"/etc/passwd", nullptr},
                                           JoinCase{"", "/data/root/"},
                                           JoinCase{".", "/data/root/"}));

TEST(SafeJoinTest, RefusesANulByte)
{
    // The length is given because a string_view built from the literal alone would stop at the NUL
    // and hold just "a".
    EXPECT_FALSE(SafeJoin("/data", std::string_view("a\0b", 3)).has_value());
}

TEST(FileAppenderTest, KeepsSmallWritesInTheBufferUntilFlush)
{
    TempFolder folder;
    const auto path = folder / "log";
    FileAppender appender(16);
    ASSERT_TRUE(appender.Open(path, false));
    ASSERT_TRUE(appender.Write(Bytes("hello")));
    // Size counts the 5 buffered bytes, while the file on disk is still empty.
    EXPECT_EQ(appender.Size(), 5u);
    EXPECT_EQ(FileSize(path), 0u);
    ASSERT_TRUE(appender.Flush());
    EXPECT_EQ(Text(path), "hello");

    // A write as large as the buffer goes straight out, after what was buffered.
    ASSERT_TRUE(appender.Write(Bytes("ab")));
    // 2 buffered bytes and 19 new ones exceed 16, so "ab" is flushed first; 19 is at least 16, so
    // the new bytes then skip the buffer.
    ASSERT_TRUE(appender.Write(Bytes("0123456789abcdefXYZ")));
    EXPECT_EQ(Text(path), "helloab0123456789abcdefXYZ");
    ASSERT_TRUE(appender.Sync());
    ASSERT_TRUE(appender.Close());
    EXPECT_FALSE(appender.IsOpen());
}

TEST(FileAppenderTest, AppendsOrTruncatesOnOpen)
{
    TempFolder folder;
    const auto path = folder / "log";
    ASSERT_TRUE(WriteAllText(path, "abc"));
    {
        FileAppender appender;
        ASSERT_TRUE(appender.Open(path, false));
        // The count starts from the length found at opening, not from zero.
        EXPECT_EQ(appender.Size(), 3u);
        ASSERT_TRUE(appender.Write(Bytes("def")));
    }  // closing flushes
    EXPECT_EQ(Text(path), "abcdef");
    FileAppender appender;
    ASSERT_TRUE(appender.Open(path, true));
    ASSERT_TRUE(appender.Write(Bytes("x")));
    ASSERT_TRUE(appender.Close());
    EXPECT_EQ(Text(path), "x");
}

TEST(FileAppenderTest, AFailedFlushKeepsTheBytesForTheNextAttempt)
{
    TempFolder folder;
    const auto path = folder / "log";
    FileAppender appender(8);
    ASSERT_TRUE(appender.Open(path, false));
    ASSERT_TRUE(appender.Write(Bytes("abc")));
    {
        auto hook = FailAt(FaultPoint::Write);
        EXPECT_FALSE(appender.Flush());
        EXPECT_TRUE(appender.Failed());
        // A write that needs the buffer emptied is refused whole.
        EXPECT_FALSE(appender.Write(Bytes("defghi")));
        // With 3 bytes held, both 6 and 10 more exceed the capacity of 8. Each write needs a flush
        // first, which fails, so none of its bytes are taken.
        EXPECT_FALSE(appender.Write(Bytes("0123456789")));
    }
    EXPECT_EQ(FileSize(path), 0u);
    // 3 and 2 bytes fit into 8, so this is accepted without a flush. The next Flush writes the
    // kept "abc" and the new "de" together, with nothing of the refused writes between them.
    ASSERT_TRUE(appender.Write(Bytes("de")));
    ASSERT_TRUE(appender.Flush());
    EXPECT_EQ(Text(path), "abcde");
}

TEST(FileAppenderTest, WritingToAClosedAppenderFails)
{
    FileAppender appender;
    EXPECT_FALSE(appender.Write(Bytes("a")));
    EXPECT_FALSE(appender.Flush());
    // Closing an appender that was never opened succeeds, as there is nothing to flush.
    EXPECT_TRUE(appender.Close());
}

TEST(ChunkReaderTest, ReadsAFileInPieces)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAllText(folder / "f", "0123456789"));
    ChunkReader reader;
    ASSERT_TRUE(reader.Open(folder / "f"));
    EXPECT_EQ(reader.Size(), 10u);
    std::uint8_t chunk[4];
    std::string seen;
    // Ten bytes arrive as 4, 4 and 2; the following read returns 0 and ends the loop.
    while (std::size_t n = reader.Read(chunk))
        seen.append(reinterpret_cast<const char*>(chunk), n);
    EXPECT_EQ(seen, "0123456789");
    EXPECT_EQ(reader.Position(), 10u);
    EXPECT_FALSE(reader.Failed());
    EXPECT_FALSE(reader.Open(folder / "missing"));
}

}  // namespace
}  // namespace engine::io
