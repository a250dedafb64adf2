/*
 * Checks the PvP record list through a save and read round trip, the earlier-form reader and the
 * debug print. The fixture keeps a fake deck loader and a console capture alive for each test, so
 * decks can be traced back to their team strings and log lines can be asserted. The record is held
 * by shared pointer because one test binds it to an in-memory save manager.
 */
#include "multiplayer/PVPManagerSave.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "multiplayer/testing/FakePublicTeamDeckLoader.h"
#include "storage/testing/InMemorySaveManager.h"

namespace {

using engine::LogSeverity;

class PVPManagerSaveTest : public ::testing::Test
{
protected:
    multiplayer::testing::FakePublicTeamDeckLoader m_decks;
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<PVPManagerSave> m_record = std::make_shared<PVPManagerSave>();
};

TEST_F(PVPManagerSaveTest, SavedRecordsReadBackWithDecksRebuiltFromTheirTeams)
{
    PVPManagerSave source;
    PVPRecord record;
    record.AddRecordDebug(30, 20, "S1");
    source.Records = {record};

    // The saved text carries the team string but no deck, so the deck checked below must have been
    // built anew during this read.
    m_record->Read(source.Save());
    ASSERT_EQ(m_record->Records.size(), 1u);
    EXPECT_EQ(m_record->Records[0].GetMyScore(), 30);
    EXPECT_EQ(m_record->Records[0].GetTheirScore(), 20);
    EXPECT_EQ(m_decks.SourceOf(m_record->Records[0].GetDeckData()), "S1");
}

TEST_F(PVPManagerSaveTest, EarlierFormFailuresNeverReachTheSaveManager)
{
    storage::testing::InMemorySaveManager saveManager;
    saveManager.Bind("DWK:pvp", m_record);
    // The two texts fail in different ways: the first is valid JSON without "Records", the second
    // is not JSON at all.
    for (const std::string& text : {std::string(R"({"lb_name":"x"})"), std::string("not json")})
    {
        SCOPED_TRACE(text);
        m_console.Clear();
        // Two leftover records make the emptiness check meaningful: it passes only if the failed
        // read cleared them.
        m_record->Records.resize(2);
        saveManager.SetStoredText("DWK:pvp", text);
        saveManager.LoadSaveRecords(true);
        EXPECT_TRUE(m_record->Records.empty());
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Check PVP OLD READ"));
        EXPECT_FALSE(m_console.Contains("fail to read"));
    }
}

TEST_F(PVPManagerSaveTest, CompleteEarlierFormReadIsReported)
{
    // The element is a nested object here, not a text as Save writes it, and it mixes a score
    // given as text with one given as a number.
    m_record->ReadOld(R"({"Records":[{"my_score":"3","opp_score":4,"user_state":"S"}]})");
    ASSERT_EQ(m_record->Records.size(), 1u);
    EXPECT_EQ(m_record->Records[0].GetTheirScore(), 4);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "PVP OLD READED"));
}

TEST_F(PVPManagerSaveTest, ResetKeepsTheRecordsAndClearRecordsEmptiesThem)
{
    m_record->Records.resize(3);
    m_record->Reset();
    EXPECT_EQ(m_record->Records.size(), 3u);
    m_record->ClearRecords();
    EXPECT_TRUE(m_record->Records.empty());
}

TEST_F(PVPManagerSaveTest, PrintStateNumbersTheRecordsFromOne)
{
    PVPRecord record;
    record.AddRecordDebug(30, 20, "S1");
    m_record->Records = {record};
    // Index 0 is printed as 001: counting starts at one and is padded to three digits.
    EXPECT_EQ(m_record->PrintState(), "\nx,x,x,x,x,x,x,x,x,x,PVP MANAGEMENT,x,x,x,x,x,x,x,x,x,x\n\n"
                                      "record 001\n,MyScore,30\n,TheirScore,20\n,LastMessageIssuedTime,S1\n");
}

}  // namespace
