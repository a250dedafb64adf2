#include "store/KeyValueStorage.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/crypto/Crypto.h"
#include "engine/testing/TempFolder.h"
#include "engine/io/Files.h"
#include "store/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::StoreFixture;
using KVS = KeyValueStorage;

std::vector<std::string> Names(const std::vector<testing::JournalRecord>& records)
{
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record.m_command.Name() + " " + record.m_command.Key());
    return names;
}

class KeyValueStorageTest : public StoreFixture
{
protected:
    // The records written since the store was opened (after the compacted content).
    std::vector<std::string> AppendedRecords()
    {
        KVS::Flush();
        const auto records = ReadRecords();
        std::vector<std::string> names;
        bool past = false;
        for (const auto& record : records) {
            if (past)
                names.push_back(record.m_command.Name() + " " + record.m_command.Key());
            if (record.m_command.Key() == KVS::JournalFinishedCompaction && record.m_command.Argument(0) == Value(true))
                past = true;
        }
        return names;
    }
};

TEST_F(KeyValueStorageTest, FirstStartWritesTheHeaderAndTwoMarkersAndTheNextChangeIsRecordTwo)
{
    KVS::Instance();
    EXPECT_FALSE(engine::io::Exists(Sibling(KVS::Previous)));
    const auto bytes = Bytes(MainPath());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{'K', 'V', 1, 0}));
    EXPECT_EQ(Names(ReadRecords()),
              (std::vector<std::string>{"SSET JournalWasCompactedKey", "SSET JournalWasCompactedKey"}));
    EXPECT_EQ(KVS::Instance().PreviousCommandNumber(), 4) << "the two markers between two commit marks";

    KVS::SetValue("a", 5);
    KVS::Flush();
    const auto records = ReadRecords();  // a record verifies only under its own running number
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].m_command.Key(), "a");
}

TEST_F(KeyValueStorageTest, ARecordForAnInt32MatchesTheFileFormat)
{
    KVS::SetValue("a", 5);
    KVS::Flush();
    const auto bytes = Bytes(MainPath());
    const auto framed = ReadRecords().back();
    ASSERT_EQ(framed.m_end + 41, bytes.size()) << "the commit mark follows";
    const std::vector<std::uint8_t> record(bytes.begin() + static_cast<std::ptrdiff_t>(framed.m_begin),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(framed.m_end));

    const std::vector<std::uint8_t> items = {0x26, 0x03, 0x24, 0x04, 'S', 'S', 'E', 'T', 0x24, 0x01, 'a',
                                             0x25, 0x05, 0x09, 0x05, 0x00, 0x00, 0x00, 0x40};
    ASSERT_EQ(record.size(), items.size() + 8 + 1 + 20 + 1);
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(items.size())), items);
    EXPECT_EQ(record[items.size() + 8], 0x23);
    EXPECT_EQ(record.back(), 0x0A);

    // HMAC-SHA1 over "&" through the random bytes, then running number 5 as a 32-bit integer: the
    // compacted file's two markers in their batch, then the appending writer's opening mark.
    std::vector<std::uint8_t> hashed(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(items.size() + 8));
    hashed.insert(hashed.end(), {5, 0, 0, 0});
    const auto expected = engine::crypto::HmacSha1(KVS::Settings().m_journalKey, hashed);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), record.begin() + static_cast<std::ptrdiff_t>(items.size() + 9)));
}

TEST_F(KeyValueStorageTest, EveryKindListsAndDictionariesComeBackThroughReplay)
{
    const std::vector<Value> all = {
        Value(),
        Value(true),
        Value(u'\u20AC'),
        Value(std::int8_t{-128}),
        Value(std::uint8_t{255}),
        Value(std::int16_t{-32768}),
        Value(std::uint16_t{65535}),
        Value(INT32_MIN),
        Value(UINT32_MAX),
        Value(INT64_MIN),
        Value(UINT64_MAX),
        Value(-1.25f),
        Value(6.02214076e23),
        Value(*Decimal::Parse("-79228162514264.337593543950335")),
        Value(DateTime(2024, 6, 30, 12, 34, 56, 789, DateTimeKind::Utc)),
        Value("\xE2\x82\xAC text with \n and \0 inside"),
        Value(std::string(5000, 'x')),
    };
    for (std::size_t i = 0; i < all.size(); ++i)
        KVS::SetValue("single:" + std::to_string(i), all[i]);
    KVS::SetList("list", std::span<const Value>(all));
    KVS::SetDictionary("dict", {{"one", Value(1)}, {"two", Value("2")}, {"", Value()}});
    auto list = KVS::SetList("edited list", {Value(1), Value(2), Value(3)});
    list->Add(4);
    list->Insert(0, 0);
    list->Remove(Value(2));
    list->RemoveAt(1);
    auto dictionary = KVS::SetDictionary("edited dict", {{"a", Value(1)}, {"b", Value(2)}});
    dictionary->Set("c", 3);
    dictionary->Remove("a");
    dictionary->Add("d", 4);
    KVS::Flush();

    for (int round = 0; round < 2; ++round) {  // straight from the journal, then from its compacted copy
        Reopen();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Value read = KVS::GetValue("single:" + std::to_string(i), Value("missing"));
            EXPECT_EQ(read, all[i]) << i << ": " << read.ToText();
        }
        const auto readList = KVS::TryGetKeyValue<ListValue>("list");
        ASSERT_TRUE(readList);
        EXPECT_EQ(std::vector<Value>(readList->begin(), readList->end()), all);
        const auto readDictionary = KVS::TryGetKeyValue<DictionaryValue>("dict");
        ASSERT_TRUE(readDictionary);
        EXPECT_EQ(readDictionary->Keys(), (std::vector<std::string>{"one", "two", ""}));
        EXPECT_EQ(readDictionary->Get<int>("one"), 1);
        const auto edited = KVS::TryGetKeyValue<ListValue>("edited list");
        ASSERT_TRUE(edited);
        EXPECT_EQ(std::vector<Value>(edited->begin(), edited->end()), (std::vector<Value>{0, 3, 4}));
        const auto editedDictionary = KVS::TryGetKeyValue<DictionaryValue>("edited dict");
        ASSERT_TRUE(editedDictionary);
        EXPECT_EQ(editedDictionary->Keys(), (std::vector<std::string>{"b", "c", "d"}));
    }
    EXPECT_EQ(KVS::TryGetValue<DateTime>("single:14")->Kind(), DateTimeKind::Utc);
}

TEST_F(KeyValueStorageTest, LocalDatesAreStoredAsUtcAndReadBackLocal)
{
    const DateTime local = DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    KVS::SetValue("when", local);
    KVS::Flush();
    Reopen();
    const auto read = KVS::TryGetValue<DateTime>("when");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind(), DateTimeKind::Local);
    EXPECT_EQ(read->Ticks(), local.Ticks());
}

TEST_F(KeyValueStorageTest, GetValueGivesTheDefaultForListsDictionariesAndMissingKeys)
{
    KVS::SetList("list", {Value(1)});
    KVS::SetDictionary("dict", {{"a", Value(1)}});
    EXPECT_EQ(KVS::GetValue("list", Value("d")), Value("d"));
    EXPECT_EQ(KVS::GetValue("dict", Value(7)), Value(7));
    EXPECT_EQ(KVS::GetValue("none"), Value());
    EXPECT_FALSE(KVS::TryGetValue<int>("list").has_value());
}

TEST_F(KeyValueStorageTest, TryGetValueMatchesTheKindExactly)
{
    KVS::SetValue("n", 42);
    EXPECT_FALSE(KVS::TryGetValue<std::int64_t>("n").has_value());
    EXPECT_EQ(KVS::TryGetValue<int>("n"), 42);
    EXPECT_EQ(KVS::GetValue("n").ToInt64(), 42);
    KVS::SetValue("t", "orvn");
    EXPECT_EQ(KVS::TryGetValue<std::string>("t"), "orvn");
    EXPECT_TRUE(KVS::TryGetKeyValue<SingleValue>("n"));
    EXPECT_FALSE(KVS::TryGetKeyValue<ListValue>("n"));
}

TEST_F(KeyValueStorageTest, EachChangeJournalsExactlyItsCommand)
{
    KVS::Instance();
    KVS::SetValue("s", 1);
    KVS::SetValue("s", 1);  // equal or not, every set is written
    EXPECT_FALSE(KVS::Remove("missing"));
    EXPECT_TRUE(KVS::Remove("s"));
    auto list = KVS::SetList("l", {Value(1)});
    EXPECT_FALSE(list->Remove(Value(9)));  // written although absent
    list->Clear();
    auto dictionary = KVS::SetDictionary("d", {{"k", Value(1)}});
    dictionary->Set("k", 1);  // equal: nothing
    dictionary->Add("k", 1);  // equal: nothing
    dictionary->Set("k", 2);
    EXPECT_FALSE(dictionary->Remove("missing"));
    dictionary->Clear();
    KVS::Clear();
    EXPECT_EQ(AppendedRecords(), (std::vector<std::string>{"SSET s", "SSET s", "REM s", "LBLK l", "LREM l", "LCLR l",
                                                           "DBLK d", "DADD d", "DCLR d", "CLR "}));
    EXPECT_EQ(KVS::GetKeySpace().Count(), 0);
}

TEST_F(KeyValueStorageTest, WritingAListElementByIndexInserts)
{
    auto list = KVS::SetList("l", {Value(1), Value(2), Value(3)});
    list->Set(1, 9);
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ((*list)[1], Value(9));
    EXPECT_EQ((*list)[2], Value(2));
    EXPECT_EQ(AppendedRecords().back(), "LINS l");
}

TEST_F(KeyValueStorageTest, OutOfRangeAndDuplicateKeysFailBeforeAnythingIsJournaled)
{
    auto list = KVS::SetList("l", {Value(1)});
    const auto before = AppendedRecords();
    EXPECT_THROW(list->Insert(2, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(list->RemoveAt(1), ArgumentOutOfRangeException);
    EXPECT_THROW((*list)[-1], ArgumentOutOfRangeException);
    const Value duplicate[] = {Value("k"), Value(1), Value("k"), Value(2)};
    EXPECT_THROW(KVS::SetDictionary("d", std::span<const Value>(duplicate)), ArgumentException);
    auto dictionary = KVS::SetDictionary("d2", {{"k", Value(1)}});
    EXPECT_THROW(dictionary->Add("k", 2), ArgumentException);
    EXPECT_EQ(dictionary->Get<int>("k"), 1);
    EXPECT_THROW(dictionary->Get<std::string>("k"), InvalidCastException);
    EXPECT_EQ(dictionary->Get<std::string>("missing"), "");
    EXPECT_EQ(dictionary->Get<int>("missing", 5), 5);
    EXPECT_FALSE(dictionary->TryGetValue<int>("missing").has_value());
    auto records = AppendedRecords();
    EXPECT_EQ(std::vector<std::string>(records.begin() + static_cast<std::ptrdiff_t>(before.size()), records.end()),
              (std::vector<std::string>{"DBLK d2"}));
    EXPECT_EQ(list->Count(), 1);
}

TEST_F(KeyValueStorageTest, KeysAreComparedExactly)
{
    KVS::SetValue("DWK:us", 1);
    KVS::SetValue("dwk:us", 2);
    EXPECT_EQ(KVS::GetKeySpace().Count(), 2);
    EXPECT_EQ(KVS::GetValue("DWK:us"), Value(1));
}

TEST_F(KeyValueStorageTest, ADictionaryFromFiveElementsHoldsTwoPairs)
{
    const Value items[] = {Value("a"), Value(1), Value(2), Value("two"), Value("odd")};
    auto dictionary = KVS::SetDictionary("d", std::span<const Value>(items));
    EXPECT_EQ(dictionary->Count(), 2);
    EXPECT_EQ(dictionary->Get("2"), Value("two"));
    KVS::Flush();
    const auto records = ReadRecords();
    EXPECT_EQ(records.back().m_command.Arguments().size(), 4u);
}

TEST_F(KeyValueStorageTest, ATypedMapBecomesADictionary)
{
    const std::map<std::string, std::string> events = {{"e1", "one"}, {"e2", "two"}};
    KVS::SetDictionary("orvn.lte.all", events);
    const std::map<std::string, Value> values = {{"x", Value(1.5)}};
    KVS::SetDictionary("v", values);
    Reopen();
    const auto dictionary = KVS::TryGetKeyValue<DictionaryValue>("orvn.lte.all");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->Get<std::string>("e2"), "two");
    EXPECT_EQ(KVS::TryGetKeyValue<DictionaryValue>("v")->Get<double>("x"), 1.5);
}

TEST_F(KeyValueStorageTest, KeySpaceIsInKeyOrderAndLive)
{
    KVS::SetValue("b", 1);
    KVS::SetValue("a", 1);
    const KeyValueStorageCollection& keySpace = KVS::GetKeySpace();
    EXPECT_EQ(keySpace.Keys(), (std::vector<std::string>{"a", "b"}));
    KVS::SetValue("0", 1);
    EXPECT_EQ(keySpace.Keys(), (std::vector<std::string>{"0", "a", "b"}));
    EXPECT_TRUE(KVS::Contains("0"));
}

TEST_F(KeyValueStorageTest, ARemovedEntryIsDetached)
{
    auto entry = KVS::SetValue("s", 1);
    EXPECT_TRUE(entry->Remove());
    EXPECT_FALSE(entry->IsAttached());
    entry->Set(2);  // memory only
    EXPECT_EQ(entry->Get(), Value(2));
    EXPECT_FALSE(KVS::Contains("s"));
    EXPECT_EQ(AppendedRecords(), (std::vector<std::string>{"SSET s", "REM s"}));
}

TEST_F(KeyValueStorageTest, AChangeThroughAnEntryOfADisposedStoreFailsAndChangesNothing)
{
    auto entry = KVS::SetValue("s", 1);
    auto list = KVS::SetList("l", {Value(1)});
    KVS::Dispose();
    EXPECT_THROW(entry->Set(2), JournalWriteError);
    EXPECT_EQ(entry->Get(), Value(1));
    EXPECT_THROW(list->Add(2), JournalWriteError);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_THROW(entry->Remove(), JournalWriteError);
    // The store's own operations build a new instance instead.
    EXPECT_EQ(KVS::GetValue("s"), Value(1));
}

TEST_F(KeyValueStorageTest, FlushRaisesOnBeforeFlushed)
{
    int raised = 0;
    KVS::Instance().OnBeforeFlushed.Add([&raised] { ++raised; });
    KVS::Flush();
    EXPECT_EQ(raised, 1);
}

TEST_F(KeyValueStorageTest, NEntriesCompactToNPlusTwoRecordsAndTheNextRecordVerifies)
{
    KVS::SetValue("a", 1);
    KVS::SetList("b", {Value(1), Value(2)});
    KVS::SetDictionary("c", {{"x", Value(1)}});
    KVS::SetValue("a", 2);
    KVS::ApplicationPaused(true);
    const auto records = ReadRecords();
    EXPECT_EQ(Names(records), (std::vector<std::string>{"SSET JournalWasCompactedKey", "SSET a", "LBLK b", "DBLK c",
                                                        "SSET JournalWasCompactedKey"}));
    EXPECT_EQ(KVS::Instance().PreviousCommandNumber(), 7) << "five records between two commit marks";
    EXPECT_FALSE(KVS::Contains(KVS::JournalFinishedCompaction));

    KVS::SetValue("d", 4);
    Reopen();
    EXPECT_EQ(KVS::GetValue("d"), Value(4));
    EXPECT_EQ(KVS::GetValue("a"), Value(2));
    EXPECT_TRUE(m_sink->m_reports.empty());
}

TEST_F(KeyValueStorageTest, PauseKeepsTheFileAsItWasAsPrevious)
{
    KVS::SetValue("a", 1);
    KVS::Flush();
    const auto before = Bytes(MainPath());
    KVS::ApplicationPaused(true);
    EXPECT_EQ(Bytes(Sibling(KVS::Previous)), before);
    EXPECT_FALSE(engine::io::Exists(Sibling(KVS::Backup)));
    KVS::ApplicationPaused(false);  // coming back does nothing
    EXPECT_EQ(Bytes(Sibling(KVS::Previous)), before);
}

TEST_F(KeyValueStorageTest, TheMarkerIsGoneAfterACompactionAndTrueAfterTheNextStart)
{
    KVS::Instance();
    EXPECT_FALSE(KVS::Contains(KVS::JournalFinishedCompaction));
    Reopen();
    EXPECT_EQ(KVS::TryGetValue<bool>(KVS::JournalFinishedCompaction), std::nullopt);
    KVS::Dispose();
    // Read without the start-up compaction, the file ends with the closing marker.
    const auto records = ReadRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().m_command.Argument(0), Value(true));
}

TEST_F(KeyValueStorageTest, WithTheEngineRunningTheAppPausingCompactsTheStore)
{
    engine::Engine running;
    KVS::SetValue("a", 1);
    KVS::SetValue("a", 2);
    engine::App::SetPaused(true);
    EXPECT_EQ(Names(ReadRecords()), (std::vector<std::string>{"SSET JournalWasCompactedKey", "SSET a", "SSET JournalWasCompactedKey"}));
    engine::App::SetPaused(false);
    KVS::Dispose();
    // A disposed store no longer listens.
    const auto before = Bytes(MainPath());
    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    EXPECT_EQ(Bytes(MainPath()), before);
}

TEST_F(KeyValueStorageTest, WithoutARunningEngineThePauseIsOnlyCalledDirectly)
{
    KVS::SetValue("a", 1);
    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    EXPECT_FALSE(engine::io::Exists(Sibling(KVS::Previous)));
}

class FolderProbe : public IStorageFolderProbe
{
public:
    FolderProbe(std::string external, std::string internal, bool throws = false)
        : m_external(std::move(external)), m_internal(std::move(internal)), m_throws(throws) {}
    std::string GetExternalStoragePath() override
    {
        if (m_throws)
            throw std::runtime_error("no activity");
        return m_external;
    }
    std::string GetInternalStoragePath() override { return m_internal; }

private:
    std::string m_external;
    std::string m_internal;
    bool m_throws;
};

TEST_F(KeyValueStorageTest, TheProbedFoldersAreOnlyReported)
{
    engine::testing::TempFolder external;
    engine::testing::TempFolder internal;
    ASSERT_TRUE(engine::io::WriteAllText(external / "Shared.storageprevious", "old"));
    KVS::SetStorageFolderProbe(std::make_shared<FolderProbe>(external.Path().string(), internal.Path().string()));
    KVS::SetValue("a", 1);
    KVS::SetStorageFolderProbe(nullptr);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info,
                                   "KVS External [" + (external / "Shared.storage").string() + "] found: True"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info,
                                   "KVS Internal [" + (internal / "Shared.storage").string() + "] found: False"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "KVS external found. Continue using it."));
    EXPECT_EQ(KVS::Instance().JournalPath(), MainPath());
    EXPECT_FALSE(engine::io::Exists(internal / "Shared.storage"));
}

TEST_F(KeyValueStorageTest, AFailingProbeIsLoggedAndTheStoreStarts)
{
    KVS::SetStorageFolderProbe(std::make_shared<FolderProbe>("", "", true));
    KVS::SetValue("a", 1);
    KVS::SetStorageFolderProbe(nullptr);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "no activity"));
    EXPECT_EQ(KVS::GetValue("a"), Value(1));
}

TEST_F(KeyValueStorageTest, TheJournalKeyIsASetting)
{
    KVS::SetValue("a", 1);
    KVS::Dispose();
    EXPECT_EQ(KeyValueStorageSettings::DefaultJournalKey().size(), 11u);

    KeyValueStorageSettings other = KVS::Settings();
    other.m_journalKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    KVS::SetSettings(other);
    // A file written under one key is unreadable under another.
    EXPECT_FALSE(KVS::Contains("a"));
    KVS::SetValue("b", 2);
    Reopen();
    EXPECT_EQ(KVS::GetValue("b"), Value(2));
}

}  // namespace
}  // namespace Tarnby::Core::Storage
