/*
 * Runs CredentialStore against real key files in temporary folders and checks what it stores,
 * reads back and logs. The fixture captures the console for the whole test and then searches the
 * captured lines for the secret, so a leak into the log fails whichever test caused it. Most tests
 * build a store on the fixture's folder, call Protect, which creates the key file when needed, and
 * hand the result to Unprotect. Second stores on the same or another folder stand in for a later
 * run or a different install.
 */
#include "engine/crypto/CredentialStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"

#include "engine/App.h"
#include "engine/crypto/Crypto.h"
#include "engine/testing/ConsoleCapture.h"

namespace engine::crypto {
namespace {

namespace fs = std::filesystem;

using engine::testing::TempFolder;

// Opened in binary mode because a key file holds arbitrary bytes. A file that cannot be opened
// reads as an empty string, which the size check on the key then catches.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixture searches log lines for this exact text, so it has to be something no ordinary
// message would contain.
const std::string SECRET = "session-7f3a9c21-token";

class CredentialStoreTest : public ::testing::Test
{
protected:
    // The test body has finished and its local stores are gone by now, so anything they logged is
    // included. The members are destroyed only after this body, which keeps the capture readable
    // here.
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

    // The key is read only after Protect, since that call is what creates the file.
    std::string key = ReadFile(store.KeyFilePath());
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(stored->find(SECRET), std::string::npos);
    EXPECT_EQ(stored->find(key), std::string::npos);
    // A match on the first eight raw bytes alone would reveal a partial copy of the key that the
    // whole-key search misses.
    EXPECT_EQ(stored->find(key.substr(0, 8)), std::string::npos);
}

// Equal inputs must not give equal outputs, or a reader of the stored values could tell that two
// secrets match. Both outputs still have to decrypt to the same text.
TEST_F(CredentialStoreTest, SameTextProtectsDifferentlyEachTime)
{
    CredentialStore store(m_folder.Path());
    std::string a = *store.Protect(SECRET);
    std::string b = *store.Protect(SECRET);
    EXPECT_NE(a, b);
    EXPECT_EQ(store.Unprotect(a), SECRET);
    EXPECT_EQ(store.Unprotect(b), SECRET);
    // The expected result is a present but empty string. A missing value would compare unequal, so
    // this separates "empty" from "failed".
    EXPECT_EQ(store.Unprotect(*store.Protect("")), "");
}

TEST_F(CredentialStoreTest, KeyFileIsMadeOnFirstUseReadableOnlyByTheUserAndKeptAcrossRuns)
{
    // Neither "nested" nor "data" exists yet, so the store has to create both levels.
    fs::path folder = m_folder.Path() / "nested" / "data";
    std::string stored;
    {
        // The scope ends the first store before the second is built, so the second can only get
        // the key from disk.
        CredentialStore store(folder);
        EXPECT_FALSE(fs::exists(store.KeyFilePath()));
        stored = *store.Protect(SECRET);
    }
    struct stat info {};
    ASSERT_EQ(::stat((folder / CredentialStore::KEY_FILE_NAME).c_str(), &info), 0);
    // st_mode also carries the file type, and the mask keeps just the permission bits: 0100600 &
    // 0777 is 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    CredentialStore nextRun(folder);
    EXPECT_EQ(nextRun.Unprotect(stored), SECRET);
}

// A value without a known prefix passes through unchanged, the empty string included. Reading such
// values must not create a key file either, which the last check confirms.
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

    // A second folder means a second key, so values made by the first store are foreign to
    // otherInstall. With 2000 tries at odds of one in 256, about eight would slip through if
    // padding were the only check.
    TempFolder other;
    CredentialStore otherInstall(other.Path());
    std::string prefix(CredentialStore::PROTECTED_PREFIX);
    std::string flipped = stored;
    // Choosing 'B' when the character is already 'A' guarantees that the value really changes.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';

    // In order: nothing after the prefix, characters outside the base64 alphabet, a valid group
    // that decodes to just three bytes, and a real value with its last four characters cut off.
    const std::string damaged[] = {prefix, prefix + "!!!!", prefix + "AAAA", stored.substr(0, stored.size() - 4)};
    for (const std::string& value : damaged)
        EXPECT_FALSE(store.Unprotect(value)) << value;
    EXPECT_FALSE(store.Unprotect(flipped));
    // Without a tag about one foreign value in 256 would pass the padding check and read as noise.
    for (int i = 0; i < 2000; ++i)
        ASSERT_FALSE(otherInstall.Unprotect(*store.Protect(SECRET + std::to_string(i)))) << i;
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "CredentialStore"));
}

TEST_F(CredentialStoreTest, AValueProtectedByAnEarlierBuildWithoutATagIsStillRead)
{
    CredentialStore store(m_folder.Path());
    // The text is irrelevant; the call is made so that the key file exists and can be read below.
    ASSERT_TRUE(store.Protect("make the key"));
    const std::string key = ReadFile(store.KeyFilePath());
    const std::array<std::uint8_t, 16> iv{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const auto cipher = AesCbcEncrypt(ByteView(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()), iv,
                                      ByteView(reinterpret_cast<const std::uint8_t*>(SECRET.data()), SECRET.size()));
    ASSERT_TRUE(cipher);
    // The IV goes first, 16 bytes, followed by the cipher text. The 22-character secret pads to 32
    // bytes, so the blob is 48 bytes and encodes to 64 characters without any '='.
    Bytes blob(iv.begin(), iv.end());
    blob.insert(blob.end(), cipher->begin(), cipher->end());
    // The earlier form: the prefix and the base64 of the IV and the cipher text.
    std::string base64;
    constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < blob.size(); i += 3) {
        // Packs three bytes into 24 bits, with zero for bytes past the end, then cuts them into
        // four 6-bit indexes. The first group 1, 2, 3 gives 0x010203, indexes 0, 16, 8 and 3,
        // hence "AQID".
        const std::uint32_t n = (blob[i] << 16) | ((i + 1 < blob.size() ? blob[i + 1] : 0) << 8) |
                                (i + 2 < blob.size() ? blob[i + 2] : 0);
        base64 += ALPHABET[(n >> 18) & 63];
        base64 += ALPHABET[(n >> 12) & 63];
        base64 += i + 1 < blob.size() ? ALPHABET[(n >> 6) & 63] : '=';
        base64 += i + 2 < blob.size() ? ALPHABET[n & 63] : '=';
    }
    const std::string legacy = std::string(CredentialStore::LEGACY_PREFIX) + base64;
    EXPECT_TRUE(CredentialStore::IsProtected(legacy));
    EXPECT_EQ(store.Unprotect(legacy), SECRET);
}

TEST_F(CredentialStoreTest, DamagedKeyFileIsReplacedAndGroupAccessIsTakenAway)
{
    CredentialStore first(m_folder.Path());
    {
        // The inner scope closes the stream, so the five bytes are on disk before Protect looks at
        // the file.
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
    // The first store can read what the second wrote, so tightening the permissions kept the key
    // and did not replace it.
    EXPECT_EQ(first.Unprotect(stored), SECRET);
}

// Sets the application-wide path for one test and resets it to empty on scope exit. That also
// happens when an ASSERT returns early, so the setting does not carry over into later tests.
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
    // Compared with NE because the point is only that the secret does not come back under another
    // folder. Clearing the folder below must lead back to the persistent one and its key.
    EXPECT_NE(store.Unprotect(*stored), SECRET);
    store.SetFolder({});
    EXPECT_EQ(store.Unprotect(*stored), SECRET);
}

TEST_F(CredentialStoreTest, UnusableKeyFolderProtectsNothingAndSaysSo)
{
    // A regular file sits where a parent folder is needed, so creating "sub" fails even for root,
    // whom permission bits would not stop.
    fs::path blocker = m_folder.Path() / "file";
    std::ofstream(blocker) << "x";
    CredentialStore store(blocker / "sub");
    EXPECT_FALSE(store.Protect(SECRET));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "CredentialStore: the key file cannot be"));
    EXPECT_FALSE(store.Unprotect(std::string(CredentialStore::PROTECTED_PREFIX) + "AAAA"));
}

}  // namespace
}  // namespace engine::crypto
