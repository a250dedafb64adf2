#include "engine/crypto/CredentialStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"

#include "engine/App.h"
#include "engine/testing/ConsoleCapture.h"

namespace engine::crypto {
namespace {

namespace fs = std::filesystem;

using engine::testing::TempFolder;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string SECRET = "session-7f3a9c21-token";

class CredentialStoreTest : public ::testing::Test
{
protected:
    ~CredentialStoreTest() override
    {
        for (const auto& line : m_console.Lines())
            EXPECT_EQ(line.m_message.find(SECRET), std::string::npos) << line.m_message;
    }

    engine::testing::ConsoleCapture m_console;
    TempFolder m_folder;
};

TEST_F(CredentialStoreTest, ProtectedTextRoundTripsAndHoldsNeitherTextNorKey)
{
    CredentialStore store(m_folder.Path());
    std::optional<std::string> stored = store.Protect(SECRET);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(CredentialStore::IsProtected(*stored));
    EXPECT_EQ(store.Unprotect(*stored), SECRET);

    std::string key = ReadFile(store.KeyFilePath());
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(stored->find(SECRET), std::string::npos);
    EXPECT_EQ(stored->find(key), std::string::npos);
    EXPECT_EQ(stored->find(key.substr(0, 8)), std::string::npos);
}

TEST_F(CredentialStoreTest, SameTextProtectsDifferentlyEachTime)
{
    CredentialStore store(m_folder.Path());
    std::string a = *store.Protect(SECRET);
    std::string b = *store.Protect(SECRET);
    EXPECT_NE(a, b);
    EXPECT_EQ(store.Unprotect(a), SECRET);
    EXPECT_EQ(store.Unprotect(b), SECRET);
    EXPECT_EQ(store.Unprotect(*store.Protect("")), "");
}

TEST_F(CredentialStoreTest, KeyFileIsMadeOnFirstUseReadableOnlyByTheUserAndKeptAcrossRuns)
{
    fs::path folder = m_folder.Path() / "nested" / "data";
    std::string stored;
    {
        CredentialStore store(folder);
        EXPECT_FALSE(fs::exists(store.KeyFilePath()));
        stored = *store.Protect(SECRET);
    }
    struct stat info {};
    ASSERT_EQ(::stat((folder / CredentialStore::KEY_FILE_NAME).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    CredentialStore nextRun(folder);
    EXPECT_EQ(nextRun.Unprotect(stored), SECRET);
}

TEST_F(CredentialStoreTest, PlainValueFromBeforeProtectionIsReadAsItStands)
{
    CredentialStore store(m_folder.Path());
    EXPECT_FALSE(CredentialStore::IsProtected(SECRET));
    EXPECT_EQ(store.Unprotect(SECRET), SECRET);
    EXPECT_EQ(store.Unprotect(""), "");
    EXPECT_FALSE(fs::exists(store.KeyFilePath()));
}

TEST_F(CredentialStoreTest, DamagedOrForeignProtectedValueGivesNoneWithAWarning)
{
    CredentialStore store(m_folder.Path());
    std::string stored = *store.Protect(SECRET);

    TempFolder other;
    CredentialStore otherInstall(other.Path());
    std::string prefix(CredentialStore::PROTECTED_PREFIX);
    std::string flipped = stored;
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';

    const std::string damaged[] = {prefix, prefix + "!!!!", prefix + "AAAA", stored.substr(0, stored.size() - 4)};
    for (const std::string& value : damaged)
        EXPECT_FALSE(store.Unprotect(value)) << value;
    EXPECT_NE(store.Unprotect(flipped), SECRET);
    EXPECT_NE(otherInstall.Unprotect(stored), SECRET);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "CredentialStore"));
}

TEST_F(CredentialStoreTest, DamagedKeyFileIsReplacedAndGroupAccessIsTakenAway)
{
    CredentialStore first(m_folder.Path());
    {
        std::ofstream out(first.KeyFilePath(), std::ios::binary);
        out << "short";
    }
    ASSERT_TRUE(first.Protect(SECRET));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "damaged"));
    EXPECT_EQ(fs::file_size(first.KeyFilePath()), 32u);

    ::chmod(first.KeyFilePath().c_str(), 0644);
    CredentialStore second(m_folder.Path());
    std::string stored = *second.Protect(SECRET);
    struct stat info {};
    ASSERT_EQ(::stat(second.KeyFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(first.Unprotect(stored), SECRET);
}

struct PersistentDataFolder
{
    explicit PersistentDataFolder(const fs::path& path) { App::SetPersistentDataPath(path); }
    ~PersistentDataFolder() { App::SetPersistentDataPath({}); }
};

TEST_F(CredentialStoreTest, WithoutAFolderTheKeyLivesInThePersistentDataFolder)
{
    PersistentDataFolder persistent(m_folder.Path() / "persistent");
    CredentialStore store;
    std::optional<std::string> stored = store.Protect(SECRET);
    ASSERT_TRUE(stored);
    EXPECT_EQ(store.KeyFilePath(), m_folder.Path() / "persistent" / CredentialStore::KEY_FILE_NAME);
    EXPECT_TRUE(fs::exists(store.KeyFilePath()));

    store.SetFolder(m_folder.Path() / "elsewhere");
    EXPECT_NE(store.Unprotect(*stored), SECRET);
    store.SetFolder({});
    EXPECT_EQ(store.Unprotect(*stored), SECRET);
}

TEST_F(CredentialStoreTest, UnusableKeyFolderProtectsNothingAndSaysSo)
{
    fs::path blocker = m_folder.Path() / "file";
    std::ofstream(blocker) << "x";
    CredentialStore store(blocker / "sub");
    EXPECT_FALSE(store.Protect(SECRET));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "CredentialStore: the key file cannot be"));
    EXPECT_FALSE(store.Unprotect(std::string(CredentialStore::PROTECTED_PREFIX) + "AAAA"));
}

}  // namespace
}  // namespace engine::crypto
