/*
 * Checks atomic saves on files in temporary folders: what lies at the destination, the ".tmp" and
 * the ".bak" around Dispose, and what remains when a step fails. Fault hooks force most failures
 * by returning true for one chosen FaultPoint.
 */
#include "store/AtomicSave.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/ScopedFaultHook.h"
#include "engine/testing/TempFolder.h"

namespace Tarnby::Core::Storage {
namespace {

using engine::testing::TempFolder;

std::string Text(const std::filesystem::path& path) { return engine::io::ReadAllText(path).value_or("<missing>"); }

TEST(AtomicSaveTest, ANewDestinationGetsNoBackup)
{
    TempFolder folder;
    const auto path = folder / "settings.txt";
    {
        AtomicSaveText save(path);
        save.StreamWriter().WriteLine("first");
        save.StreamWriter().Write("second");
        EXPECT_FALSE(engine::io::Exists(path));
        EXPECT_TRUE(engine::io::Exists(folder / "settings.txt.tmp"));
    }
    // The end of the block ran the destructor, which disposed the save.
    EXPECT_EQ(Text(path), "first\nsecond");
    EXPECT_FALSE(engine::io::Exists(folder / "settings.txt.bak"));
    EXPECT_FALSE(engine::io::Exists(folder / "settings.txt.tmp"));
}

TEST(AtomicSaveTest, AnExistingDestinationIsKeptAsBak)
{
    TempFolder folder;
    const auto path = folder / "blob.bin";
    ASSERT_TRUE(engine::io::WriteAllText(path, "old"));
    AtomicSaveBinary save(path);
    // The trailing zero byte shows that binary content is not cut at a terminator.
    const std::uint8_t bytes[] = {'n', 'e', 'w', 0};
    ASSERT_TRUE(save.BinaryStream().Write(bytes));
    EXPECT_EQ(Text(path), "old");
    save.Dispose();
    EXPECT_EQ(engine::io::ReadAllBytes(path), std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
    EXPECT_EQ(Text(folder / "blob.bin.bak"), "old");
}

TEST(AtomicSaveTest, AnInterruptedSaveLeavesTheDestinationUnchanged)
{
    TempFolder folder;
    const auto path = folder / "save.txt";
    ASSERT_TRUE(engine::io::WriteAllText(path, "old"));
    engine::testing::ScopedFaultHook crash(
        [](engine::io::FaultPoint point, const std::filesystem::path&) { return point == engine::io::FaultPoint::BeforeRename; });
    AtomicSaveText save(path);
    save.StreamWriter().Write("new");
    // The temporary file is already closed when the rename fails, so it holds all of "new" while
    // the destination keeps "old". The destructor later finds the save disposed and does nothing.
    EXPECT_THROW(save.Dispose(), AtomicSaveError);
    EXPECT_EQ(Text(path), "old");
    EXPECT_EQ(Text(folder / "save.txt.tmp"), "new");
}

TEST(AtomicSaveTest, AFailureInTheDestructorIsLogged)
{
    TempFolder folder;
    engine::testing::ConsoleCapture console;
    {
        // Declared before the save, so it is still active when the save's destructor disposes.
        // x.txt does not exist yet, so Dispose takes the Move branch.
        engine::testing::ScopedFaultHook failing(
            [](engine::io::FaultPoint point, const std::filesystem::path&) { return point == engine::io::FaultPoint::Move; });
        AtomicSaveText save(folder / "x.txt");
        save.StreamWriter().Write("x");
    }
    EXPECT_EQ(console.Count(engine::LogSeverity::Error), 1);
    EXPECT_FALSE(engine::io::Exists(folder / "x.txt"));
}

TEST(AtomicSaveTest, AnUnwritableFolderFailsAtConstruction)
{
    TempFolder folder;
    // "missing" is never created, so the ".tmp" cannot be opened; as the constructor throws, no
    // destructor of AtomicSaveText runs and Dispose is not reached.
    EXPECT_THROW(AtomicSaveText(folder / "missing" / "x.txt"), AtomicSaveError);
}

}  // namespace
}  // namespace Tarnby::Core::Storage
