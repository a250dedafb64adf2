/*
 * Tests the save manager over the full set of records, with the game's own registrations added to
 * those of storage. The fixture registers the tree; the tests then call BindDefaultRecords, fill
 * some records through ChangeRecords and look at them after a save, a restart or a trip through
 * the cloud copy. Reading comes before changing, except where the reset itself is tested, because
 * a read with nothing stored resets the records. The last test holds the binding order to the
 * order of the tree keys.
 */
#include "root/SaveTreeRegistration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/cards/CardCollectionSave.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManager.h"
#include "storage/SaveTreeBindings.h"
#include "storage/playerstate/UserStateSave.h"
#include "match/CardGameSpeedSave.h"
#include "storage/records/EventsPlayStats.h"
#include "storage/records/InEliteModeSave.h"
#include "storage/records/RareCardProptSave.h"
#include "storage/testing/SaveManagerFixture.h"

namespace {

using engine::LogSeverity;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

// Every binding's text, in binding order. The banner record is left out: a banner saved without
// a token map reads back with an empty one, which saves as padded empty pairs.
std::vector<std::string> RecordTexts(const SaveManager& manager)
{
    std::vector<std::string> texts;
    // The banner's place is filled with its key, so the list keeps one entry per binding and two
    // lists still line up.
    for (const NamedSaveRecord& binding : manager.ObjectsToSave)
        texts.push_back(binding.key == "DWK:bm" ? binding.key : binding.recordToSave->Save());
    return texts;
}

// The save manager over the whole tree, as the game binds it.
class SaveManagerTest : public storage::testing::SaveManagerFixture
{
protected:
    // Runs ahead of BindDefaultRecords in the tests, which would otherwise build a tree without
    // the upper folders' records.
    SaveManagerTest() { SaveTreeRegistration::Register(); }

    // Leaves the game's records in a state no reset gives.
    void ChangeRecords()
    {
        m_manager->GetSaveRecord<UserStateSave>()->AddCash(777);
        m_manager->GetSaveRecord<CardGameSpeedSave>()->Speed = 2;
        m_manager->GetSaveRecord<RareCardProptSave>()->Rare = true;
        m_manager->GetSaveRecord<InEliteModeSave>()->Elite = true;
        m_manager->GetSaveRecord<EventsPlayStats>()->Sessions = 9;
        // Every read of the collection sets it, so a text saved after one holds it.
        m_manager->GetSaveRecord<CardCollectionSave>()->HasClearedSeen = true;
    }
    // Leaves out the cash and the collection flag; the tests that call this compare those through
    // RecordTexts.
    void ExpectChangedRecords()
    {
        EXPECT_EQ(m_manager->GetSaveRecord<CardGameSpeedSave>()->Speed, 2);
        EXPECT_TRUE(m_manager->GetSaveRecord<RareCardProptSave>()->Rare);
        EXPECT_TRUE(m_manager->GetSaveRecord<InEliteModeSave>()->Elite);
        EXPECT_EQ(m_manager->GetSaveRecord<EventsPlayStats>()->Sessions, 9);
    }
};

TEST_F(SaveManagerTest, TreeHoldsTheTwentyEightKeysAndTheBindingsLeaveTheUnbuiltRecordsOut)
{
    EXPECT_EQ(SaveManager::SAVE_TREE_KEYS.size(), 28u);
    const std::vector<std::string_view> unbound = SaveTreeBindings::UnboundKeys();
    EXPECT_EQ(unbound, (std::vector<std::string_view>{"DWK:up"}));
    // 28 tree keys less the one unbound key leaves 27 entries.
    EXPECT_EQ(SaveTreeBindings::Entries().size(), 27u);
    BindDefaultRecords();
    EXPECT_NE(m_manager->GetSaveRecord<UserStateSave>(), nullptr);
    EXPECT_EQ(m_manager->ObjectsToSave[0].key, "DWK:nii");
    // Reading raises the inventory id counter and the decks take the collection's cards.
    EXPECT_EQ(m_manager->ObjectsToSave[2].key, "DWK:cc");
    EXPECT_EQ(m_manager->ObjectsToSave[3].key, "DWK:dm");
}

TEST_F(SaveManagerTest, FreshInstallResetsTheGameRecords)
{
    BindDefaultRecords();
    // Changed first, so the zero and the falses below must come from the reset and not from
    // records that were new anyway.
    ChangeRecords();
    m_manager->ReadUserData();
    EXPECT_EQ(m_manager->GetSaveRecord<CardGameSpeedSave>()->Speed, 0);
    EXPECT_FALSE(m_manager->GetSaveRecord<RareCardProptSave>()->Rare);
    EXPECT_FALSE(m_manager->GetSaveRecord<InEliteModeSave>()->Elite);
}

TEST_F(SaveManagerTest, SaveThenRestartOverTheSameFolderRestoresEveryRecord)
{
    BindDefaultRecords();
    // Reads the empty store first; a read after ChangeRecords would reset what it set.
    m_manager->ReadUserData();
    ChangeRecords();
    m_manager->SaveUserData();
    EXPECT_EQ(m_savedEvents, 1);
    EXPECT_EQ(m_profile->m_localSaves, 1);
    // Copies taken before the restart, to compare with what the next manager reads.
    const std::vector<std::string> saved = RecordTexts(*m_manager);
    const std::int32_t cash = m_manager->GetSaveRecord<UserStateSave>()->Cash;
    EXPECT_EQ(StoredText("DWK:spd"), m_manager->GetSaveRecord<CardGameSpeedSave>()->Save());

    Restart();
    BindDefaultRecords();
    m_manager->ReadUserData();

    EXPECT_EQ(RecordTexts(*m_manager), saved);
    EXPECT_EQ(m_manager->GetSaveRecord<UserStateSave>()->Cash, cash);
    ExpectChangedRecords();
    EXPECT_FALSE(m_console.Contains("fail to read"));
    EXPECT_NE(m_manager->SaveRecordsData().find("True"), std::string::npos);
}

TEST_F(SaveManagerTest, OneBadRecordTextIsLoggedAndTheOthersStillLoad)
{
    BindDefaultRecords();
    m_manager->ReadUserData();
    ChangeRecords();
    m_manager->SaveUserData();
    KeyValueStorage::SetValue("DWK:spd", Value("not json"));
    // Flushed so the broken text is in the store that the restarted manager reads.
    KeyValueStorage::Flush();

    Restart();
    BindDefaultRecords();
    m_manager->ReadUserData();

    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "fail to read DWK:spd - "));
    EXPECT_TRUE(m_console.Contains(" - Data: not json"));
    EXPECT_TRUE(m_manager->GetSaveRecord<RareCardProptSave>()->Rare);
    EXPECT_TRUE(m_manager->GetSaveRecord<InEliteModeSave>()->Elite);
    EXPECT_EQ(m_manager->GetSaveRecord<EventsPlayStats>()->Sessions, 9);
    // One unreadable record does not stop the load: the loaded event still comes once.
    EXPECT_EQ(m_loadedEvents, 1);
}

TEST_F(SaveManagerTest, CloudCopyHoldsTheMarkerEveryTreeEntryAndTheServerProfile)
{
    BindDefaultRecords();
    m_manager->ReadUserData();
    ChangeRecords();
    ASSERT_TRUE(m_manager->SaveDataServer());

    const auto marker = Cloud().GetUserStateData("DWK:new");
    ASSERT_TRUE(marker.has_value());
    ASSERT_TRUE(marker->IsString());
    EXPECT_EQ(marker->AsString(), R"({"isNew":true})");
    // Walks the tree keys, not the bindings, so the key without a binding must have a cloud entry
    // too.
    for (const std::string_view key : SaveManager::SAVE_TREE_KEYS)
        EXPECT_TRUE(Cloud().GetUserStateData(key).has_value()) << key;
    EXPECT_EQ(Cloud().GetUserStateData("DWK:spd")->AsString(), StoredText("DWK:spd"));
    EXPECT_EQ(m_profile->m_serverSaves, 1);
}

TEST_F(SaveManagerTest, SaveDataServerThenReadDataServerRestoresThroughRead)
{
    BindDefaultRecords();
    m_manager->ReadUserData();
    ChangeRecords();
    m_manager->SaveDataServer();
    const std::vector<std::string> saved = RecordTexts(*m_manager);
    // Empties the records in memory, so what matches afterwards must have come through the read.
    for (const NamedSaveRecord& binding : m_manager->ObjectsToSave)
        binding.recordToSave->Reset();
    // Cleared so the count below covers the read alone, which itself raises one saved event and
    // writes the local store again.
    m_savedEvents = 0;

    ASSERT_TRUE(m_manager->ReadDataServer());

    EXPECT_EQ(RecordTexts(*m_manager), saved);
    ExpectChangedRecords();
    EXPECT_EQ(m_savedEvents, 1);
    EXPECT_EQ(StoredText("DWK:elm"), m_manager->GetSaveRecord<InEliteModeSave>()->Save());
}

TEST_F(SaveManagerTest, TheWholeTreeIsBoundInTheOrderOfTheTreeKeys)
{
    std::vector<std::string_view> keys;
    for (const SaveTreeBindings::Entry& entry : SaveTreeBindings::Entries())
        keys.push_back(entry.m_key);
    // The first tree key is skipped: it is "DWK:up", the one key that has no binding.
    std::vector<std::string_view> expected(SaveManager::SAVE_TREE_KEYS.begin() + 1, SaveManager::SAVE_TREE_KEYS.end());
    EXPECT_EQ(keys, expected);
}

}  // namespace
