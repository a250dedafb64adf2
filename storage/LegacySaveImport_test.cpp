#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/crypto/CredentialStore.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"
#include "store/KelCrypt.h"
#include "store/KeyValueStorage.h"
#include "store/OriginalSaveDecryptor.h"
#include "store/OriginalSaveRecoverer.h"
#include "storage/SaveManager.h"
#include "storage/testing/SaveManagerFixture.h"

namespace {

using ByteList = std::vector<std::uint8_t>;
using engine::LogSeverity;
using Tarnby::Core::Storage::KeyValueStorage;

const std::string TEAM_NAME = "\xC3\x89quipe \xC3\x91" "and\xC3\xBA \xE6\x9D\xB1\xE4\xBA\xAC";  // Équipe Ñandú 東京
const std::string TOKEN = "legacy-sign-in-token-7f3a";

ByteList Secret(std::uint8_t seed)
{
    ByteList bytes(16);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + 13 * i);
    return bytes;
}

void PutUInt32(ByteList& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Append(ByteList& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The earlier client's storage password and its key and IV, derived here on their own.
std::pair<ByteList, ByteList> KeyAndIv(const ByteList& storageSecret, const ByteList& key)
{
    const auto digest = engine::crypto::Md5(storageSecret);
    static constexpr char HEX[] = "0123456789abcdef";
    ByteList password;
    for (int i = 0; i < 8; ++i) {
        password.push_back(static_cast<std::uint8_t>(HEX[digest[i] >> 4]));
        password.push_back(static_cast<std::uint8_t>(HEX[digest[i] & 15]));
    }
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] ^= key[i % key.size()];
    ByteList derived;
    ByteList previous;
    for (int round = 0; round < 3; ++round) {
        ByteList input = previous;
        input.insert(input.end(), password.begin(), password.end());
        const auto d = engine::crypto::Md5(input);
        previous.assign(d.begin(), d.end());
        derived.insert(derived.end(), d.begin(), d.end());
    }
    return {ByteList(derived.begin(), derived.begin() + 32), ByteList(derived.begin() + 32, derived.end())};
}

ByteList PagePlain(const std::vector<std::pair<std::string, std::string>>& entries)
{
    ByteList page;
    std::uint32_t nonce = 1;
    for (const auto& [key, value] : entries) {
        PutUInt32(page, nonce++);
        PutUInt32(page, 0);
        PutUInt32(page, static_cast<std::uint32_t>(key.size()));
        PutUInt32(page, static_cast<std::uint32_t>(value.size()));
        PutUInt32(page, 20);
        Append(page, key);
        Append(page, value);
    }
    return page;
}

void PutChunk(ByteList& file, std::string_view tag, const ByteList& data, std::int32_t declaredSize)
{
    Append(file, tag);
    PutUInt32(file, static_cast<std::uint32_t>(declaredSize));
    file.insert(file.end(), data.begin(), data.end());
}

// A storage file: an unrelated empty chunk, one page with the sign-in keys (and a tail shorter
// than an entry header), and a second page cut short.
ByteList LegacyStorageFile(const ByteList& storageSecret, const ByteList& key)
{
    const auto [aesKey, iv] = KeyAndIv(storageSecret, key);
    ByteList plain = PagePlain({{"auth_service_id", "device-guid-1"},
                             {"auth_service_name", "guid"},
                             {"other_key", "ignored"},
                             {"auth_service_token", TOKEN},
                             {"stored_orvane_id", "4242"}});
    plain.insert(plain.end(), {1, 2, 3, 4, 5, 6, 7});
    const auto cipher = engine::crypto::AesCbcEncrypt(aesKey, iv, plain);
    ByteList file;
    PutChunk(file, "HEAD", {}, 0);
    PutChunk(file, "PAGE", *cipher, static_cast<std::int32_t>(cipher->size()));
    PutChunk(file, "PAGE", ByteList(10, 0xAB), 64);
    return file;
}

std::string OldEntry(const std::string& key, const std::string& value)
{
    return "0\n1\n2\n3\n" + key + "\n5\n" + value;
}

std::string Join(const std::vector<std::string>& entries)
{
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += (i == 0 ? "" : "&3") + entries[i];
    return text;
}

class LegacySaveImportTest : public storage::testing::SaveManagerFixture
{
protected:
    void WriteOldSave(const std::string& text)
    {
        ASSERT_TRUE(engine::io::WriteAllText(m_folder / "old.save", text));
        Configure();
    }
    void WriteStorageFile(const ByteList& bytes)
    {
        ASSERT_TRUE(engine::io::WriteAllBytes(m_folder / "old.orvane", bytes));
        Configure();
    }
    void Configure()
    {
        OriginalSaveRecovererSettings settings;
        if (engine::io::Exists(m_folder / "old.save"))
            settings.m_saveFilePath = m_folder / "old.save";
        if (engine::io::Exists(m_folder / "old.orvane"))
            settings.m_orvaneFilePath = m_folder / "old.orvane";
        OriginalSaveRecoverer::SetSettings(settings);
    }
    void UseSecrets(const ByteList& storageSecret, const ByteList& key)
    {
        OriginalSaveDecryptorSettings settings;
        settings.m_storageSecret = storageSecret;
        settings.m_key = key;
        OriginalSaveDecryptor::SetSettings(settings);
    }
    void ExpectNoSignInKeys()
    {
        for (const std::string_view key : OriginalSaveDecryptor::SIGN_IN_KEYS)
            EXPECT_FALSE(KeyValueStorage::Contains(key)) << key;
    }
    bool AnyLineHolds(const std::string& fragment) const { return m_console.Contains(fragment); }
};

TEST_F(LegacySaveImportTest, TextSaveOf200EntriesKeepsTheEntriesUpToTheUserIdAndTheLast69)
{
    std::vector<std::string> entries;
    for (int i = 0; i < 200; ++i)
        entries.push_back(OldEntry(i == 10 ? "ovn:id" : "k" + std::to_string(i), "v" + std::to_string(i)));

    SaveManager::ReadOldSaveData(Join(entries));

    for (int i = 0; i < 200; ++i) {
        if (i == 10)
            continue;
        const bool imported = i < 10 || i >= 131;
        EXPECT_EQ(KeyValueStorage::Contains("k" + std::to_string(i)), imported) << i;
    }
    EXPECT_EQ(StoredText("ovn:id"), "v10");
}

TEST_F(LegacySaveImportTest, TextSaveKeepsTheLaterOfTwoValuesAndSkipsShortAndWarningEntries)
{
    SaveManager::ReadOldSaveData(Join({OldEntry("a", "first"), "0\n1\n2\n3\nshort\n5", OldEntry("b", "kept"),
                                       OldEntry("warned", "Warning: unable to normalize"), OldEntry("a", "second"),
                                       ""}));
    EXPECT_EQ(StoredText("a"), "second");
    EXPECT_EQ(StoredText("b"), "kept");
    EXPECT_FALSE(KeyValueStorage::Contains("short"));
    EXPECT_FALSE(KeyValueStorage::Contains("warned"));
    EXPECT_TRUE(m_console.Lines().empty());
}

TEST_F(LegacySaveImportTest, OldSaveIsReadThroughReadOldSavedAtOnceAndNeverImportedAgain)
{
    auto spies = BindSpies({"DWK:mm", "DWK:er", "DWK:sg"});
    WriteOldSave(Join({OldEntry("DWK:mm", "{\"old\":1}"), OldEntry("DWK:er", "bad"),
                       OldEntry("player_team_name", TEAM_NAME), OldEntry("ovn:id", "12345")}));

    m_manager->ReadUserData();

    EXPECT_TRUE(m_manager->OldSaveFileFound());
    EXPECT_EQ(spies[0]->m_calls, std::vector<std::string>{"ReadOld:{\"old\":1}"});
    EXPECT_EQ(spies[1]->m_calls, (std::vector<std::string>{"ReadOld:bad", "Reset"}));
    EXPECT_EQ(spies[2]->m_calls, std::vector<std::string>{"Reset"});
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "Succeeded to read old DWK:mm"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "fail to read DWK:er - bad old text - Data: bad"));
    EXPECT_EQ(StoredText("DWK:er"), "reset");
    EXPECT_EQ(StoredText("player_team_name"), TEAM_NAME);
    EXPECT_EQ(m_savedEvents, 1);
    EXPECT_EQ(m_loadedEvents, 1);

    Restart();
    spies = BindSpies({"DWK:mm"});
    m_manager->ReadUserData();
    EXPECT_FALSE(m_manager->OldSaveFileFound());
    EXPECT_EQ(spies[0]->m_calls, std::vector<std::string>{"Read:{\"old\":1}"});
}

TEST_F(LegacySaveImportTest, OldSaveTextIsDecodedAsUtf8WithMalformedBytesReplaced)
{
    const ByteList bytes{'a', 0xC3, 0xA9, 0xFF, 'b'};
    EXPECT_EQ(SaveManager::DecodeOldSaveText(bytes), "a\xC3\xA9\xEF\xBF\xBD" "b");
}

TEST_F(LegacySaveImportTest, StorageFileWithTestSecretsImportsTheSignInKeysAndLogsIn)
{
    const ByteList storageSecret = Secret(3);
    const ByteList key = Secret(101);
    UseSecrets(storageSecret, key);
    WriteStorageFile(LegacyStorageFile(storageSecret, key));
    BindSpies({"DWK:mm"});

    m_manager->ReadUserData();

    EXPECT_EQ(StoredText("auth_service_id"), "device-guid-1");
    EXPECT_EQ(StoredText("auth_service_name"), "guid");
    EXPECT_EQ(StoredText("stored_orvane_id"), "4242");
    EXPECT_FALSE(KeyValueStorage::Contains("other_key"));
    const std::string storedToken = StoredText("auth_service_token");
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(storedToken));
    EXPECT_EQ(engine::crypto::CredentialStore(m_folder.Path()).Unprotect(storedToken), TOKEN);
    EXPECT_EQ(m_console.Count(LogSeverity::Error), 1);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Corrupt page - skip"));
    EXPECT_FALSE(AnyLineHolds(TOKEN));
    const ByteList journal = engine::io::ReadAllBytes(MainPath()).value_or(ByteList{});
    EXPECT_EQ(std::string(journal.begin(), journal.end()).find(TOKEN), std::string::npos);
    EXPECT_EQ(m_loadedEvents, 1);

    ASSERT_EQ(m_game->m_logins.size(), 1u);
    m_game->m_logins[0](false);
    EXPECT_EQ(m_game->m_aliasUpdates, 0);
    m_game->m_logins[0](true);
    EXPECT_EQ(m_game->m_aliasUpdates, 1);
    EXPECT_EQ(m_profile->m_afterLogins, 1);
}

struct BadSecretsCase
{
    const char* m_name;
    bool m_configure;
    std::uint8_t m_storageSeed;
};

class LegacyDecryptFailureTest : public LegacySaveImportTest, public ::testing::WithParamInterface<BadSecretsCase>
{
};

TEST_P(LegacyDecryptFailureTest, StartUpGoesOnWithoutTheSignInKeys)
{
    WriteStorageFile(LegacyStorageFile(Secret(3), Secret(101)));
    if (GetParam().m_configure)
        UseSecrets(Secret(GetParam().m_storageSeed), Secret(101));
    auto spy = BindSpies({"DWK:mm"}).front();

    m_manager->ReadUserData();

    ExpectNoSignInKeys();
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "The earlier sign-in keys were not imported"));
    EXPECT_EQ(spy->m_calls, std::vector<std::string>{"Reset"});
    EXPECT_EQ(m_loadedEvents, 1);
    EXPECT_TRUE(m_game->m_logins.empty());
}

INSTANTIATE_TEST_SUITE_P(Secrets, LegacyDecryptFailureTest,
                         ::testing::Values(BadSecretsCase{"WrongSecrets", true, 4}, BadSecretsCase{"NoSecrets", false, 0}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST(KelCryptTest, XorRepeatsTheKeyAndIgnoresANonPositiveLength)
{
    ByteList data{1, 2, 3, 4, 5};
    const ByteList key{0xF0, 0x0F};
    KelCrypt::XorEncrypt(key, data, 0);
    EXPECT_EQ(data, (ByteList{1, 2, 3, 4, 5}));
    KelCrypt::XorEncrypt(key, data, 4);
    EXPECT_EQ(data, (ByteList{0xF1, 0x0D, 0xF3, 0x0B, 5}));
    EXPECT_THROW(KelCrypt::XorEncrypt({}, data, 1), std::invalid_argument);
}

}  // namespace
