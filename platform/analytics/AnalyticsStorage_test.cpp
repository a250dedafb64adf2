/*
 * Runs one set of tests against two analytics storages, one backed by the key-value store and one
 * by the engine's preferences, so both must cache and flush alike. The fixture holds a temporary
 * device storage, a console capture and an engine. Tests write through the storage component and
 * look at the backing store directly with BackedText and BackedInt. Restart ends the engine and
 * disposes the store, so whatever is read afterwards must have come from the device. The last test
 * stands outside the fixture and makes the key-value store's file writes fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/ScopedFaultHook.h"
#include "platform/analytics/KVSAnalyticsStorage.h"
#include "platform/analytics/PreferencesAnalyticsStorage.h"
#include "platform/testing/TempDeviceStorage.h"
#include "store/KeyValueStorage.h"

namespace {

using engine::Preferences;
using Tarnby::Core::Storage::KeyValueStorage;

enum class Backing { KeyValueStore, Preferences };

std::string BackingName(const ::testing::TestParamInfo<Backing>& info)
{
    return info.param == Backing::KeyValueStore ? "KeyValueStore" : "Preferences";
}

class AnalyticsStorageTest : public ::testing::TestWithParam<Backing>
{
protected:
    AnalyticsStorageTest() { StartRun(); }

    /// The storage component of the parameter's kind, on an object of its own.
    AAnalyticsStorage& MakeStorage()
    {
        engine::SceneObject* host = engine::SceneObject::Create("AnalyticsStorage");
        if (GetParam() == Backing::KeyValueStore)
            return *host->AddComponent<KVSAnalyticsStorage>();
        return *host->AddComponent<PreferencesAnalyticsStorage>();
    }

    /// Ends the run as the app does (preferences saved, store closed) and starts the next one.
    void Restart()
    {
        // The engine ends before the store is disposed, so its teardown still finds the store
        // open. Components made earlier belong to the ended run, so tests call MakeStorage again
        // afterwards.
        m_engine.reset();
        KeyValueStorage::Dispose();
        StartRun();
    }

    /// The text the backing store holds under the key.
    std::string BackedText(const std::string& key)
    {
        if (GetParam() == Backing::KeyValueStore)
            return KeyValueStorage::GetValue(key).ToText();
        return Preferences::GetString(key);
    }

    int BackedInt(const std::string& key)
    {
        if (GetParam() == Backing::KeyValueStore)
            return KeyValueStorage::GetValue(key).ToInt32();
        // A missing preference gives -1, which cannot be mistaken for the 7 a test expects.
        return Preferences::GetInt(key, -1);
    }

    void StartRun() { m_engine = std::make_unique<engine::Engine>(); }

    // Members are destroyed in reverse order, so the engine ends while the console capture and the
    // device storage still exist. The order matters at the start too: the constructor body makes
    // the engine after both.
    platform::testing::TempDeviceStorage m_device;
    engine::testing::ConsoleCapture m_console;
    std::unique_ptr<engine::Engine> m_engine;
};

TEST_P(AnalyticsStorageTest, AWriteReadsBackAtOnceButReachesTheNextRunOnlyThroughAFlush)
{
    AAnalyticsStorage& storage = MakeStorage();
    storage.SetInt("kept", 3);
    storage.Flush();

    // These writes stay in the cache, as no flush follows. Restart saves the preferences, so a
    // write that went straight to them would show up below; instead "kept" is back at 3 and
    // "fresh" gives its default.
    storage.SetInt("kept", 5);
    storage.SetInt("fresh", 5);
    EXPECT_EQ(storage.GetInt("kept", 0), 5);
    EXPECT_EQ(storage.GetInt("fresh", 0), 5);

    Restart();
    AAnalyticsStorage& next = MakeStorage();
    EXPECT_EQ(next.GetInt("kept", 0), 3);
    EXPECT_EQ(next.GetInt("fresh", 0), 0);
}

TEST_P(AnalyticsStorageTest, IncrementsStartFromZero)
{
    AAnalyticsStorage& storage = MakeStorage();
    storage.IncrementFloat("amount", 0.99f);
    storage.IncrementFloat("amount", 1.99f);
    storage.IncrementInt("count", 1);
    storage.IncrementInt("count", 1);
    storage.IncrementDouble("total", 0.5);

    // The default of 7 would show up if the key were missing. The sum repeats the same float
    // addition, so exact equality holds.
    EXPECT_EQ(storage.GetFloat("amount", 7.0f), 0.99f + 1.99f);
    EXPECT_EQ(storage.GetInt("count", 7), 2);
    EXPECT_EQ(storage.GetDouble("total", 7.0), 0.5);
}

TEST_P(AnalyticsStorageTest, ADoubleIsStoredAsItsRoundTripTextAndReadsBackExactly)
{
    MakeStorage().SetDouble("ratio", 0.1);
    // This is a second storage object; its flush writes the value set through the first.
    MakeStorage().Flush();
    EXPECT_EQ(BackedText("ratio"), "0.1");

    Restart();
    EXPECT_EQ(MakeStorage().GetDouble("ratio", 0.0), 0.1);
}

TEST_P(AnalyticsStorageTest, AStoredDoubleThatIsNoNumberReadsAsZeroNotTheDefault)
{
    // The text goes in before the first read, because a key that is already cached would not be
    // looked up again.
    if (GetParam() == Backing::KeyValueStore)
        KeyValueStorage::SetValue("ratio", "lots");
    else
        Preferences::SetString("ratio", "lots");
    EXPECT_EQ(MakeStorage().GetDouble("ratio", 4.0), 0.0);
}

TEST_P(AnalyticsStorageTest, StoragesShareOneCache)
{
    AAnalyticsStorage& first = MakeStorage();
    AAnalyticsStorage& second = MakeStorage();
    first.SetString("currency", "USD");
    EXPECT_EQ(second.GetString("currency", ""), "USD");

    // Once cached, a key is never read from the backing store again in this run.
    EXPECT_EQ(second.GetInt("count", 4), 4);
    if (GetParam() == Backing::KeyValueStore)
        KeyValueStorage::SetValue("count", 9);
    else
        Preferences::SetInt("count", 9);
    // The earlier miss cached its default, 4. That is why the 9 stays unseen and the 0 passed here
    // is not used either.
    EXPECT_EQ(first.GetInt("count", 0), 4);
}

TEST_P(AnalyticsStorageTest, AFlushWritesEveryKeyReadAsWellAsEveryKeySet)
{
    AAnalyticsStorage& storage = MakeStorage();
    // Reading a missing key caches the default, and the flush writes out the cache, so 7 reaches
    // the store though nothing set it.
    EXPECT_EQ(storage.GetInt("read", 7), 7);
    storage.SetString("written", "yes");
    EXPECT_EQ(storage.GetString("none", ""), "");
    storage.Flush();

    EXPECT_EQ(BackedInt("read"), 7);
    EXPECT_EQ(BackedText("written"), "yes");
    // A text read without a default stays none and is not written.
    if (GetParam() == Backing::KeyValueStore)
        EXPECT_FALSE(KeyValueStorage::Contains("none"));
    else
        EXPECT_FALSE(Preferences::HasKey("none"));
}

TEST_P(AnalyticsStorageTest, ACachedValueReadsAsAnotherKindByTheValuesRules)
{
    AAnalyticsStorage& storage = MakeStorage();
    storage.SetInt("count", 12);
    storage.SetString("word", "many");

    // The int 12 reads as the text "12" and as 12.0f. The text "many" has no int reading, so the
    // caller's default 3 comes back and an error names the key.
    EXPECT_EQ(storage.GetString("count", ""), "12");
    EXPECT_EQ(storage.GetFloat("count", 0.0f), 12.0f);
    EXPECT_EQ(storage.GetInt("word", 3), 3);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "the value under word does not read as an int"));
}

INSTANTIATE_TEST_SUITE_P(Backings, AnalyticsStorageTest, ::testing::Values(Backing::KeyValueStore, Backing::Preferences),
                         BackingName);

TEST(KVSAnalyticsStorageTest, AStoreThatRefusesTheFlushIsLoggedAndTheValueGoesOutWithTheNextFlush)
{
    platform::testing::TempDeviceStorage device;
    engine::testing::ConsoleCapture console;
    auto engine = std::make_unique<engine::Engine>();
    auto* storage = engine::SceneObject::Create("AnalyticsStorage")->AddComponent<KVSAnalyticsStorage>();
    // The store is fetched before the hook is set, so the failure falls on the flush.
    KeyValueStorage::Instance();

    storage->SetInt("count", 2);
    {
        // The hook answers true for write points alone and ends with this block, so the second
        // flush meets no fault.
        engine::testing::ScopedFaultHook failWrites(
            [](engine::io::FaultPoint point, const std::filesystem::path&) { return point == engine::io::FaultPoint::Write; });
        storage->Flush();
    }
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "the key-value store did not take the flush"));

    storage->Flush();
    engine.reset();
    KeyValueStorage::Dispose();
    EXPECT_EQ(KeyValueStorage::GetValue("count").ToInt32(), 2);
}

}  // namespace
