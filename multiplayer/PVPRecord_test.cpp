/*
 * Pins the JSON text of one match record, its reading back, its filling from a message and its
 * emptying. The fixture keeps a fake deck loader and a console capture beside the record, so a
 * test can tell which user state a deck was built from and what was logged.
 */
#include "multiplayer/PVPRecord.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"
#include "multiplayer/testing/FakePublicTeamDeckLoader.h"

namespace {

using engine::LogSeverity;

class PVPRecordTest : public ::testing::Test
{
protected:
    multiplayer::testing::FakePublicTeamDeckLoader m_decks;
    engine::testing::ConsoleCapture m_console;
    PVPRecord m_record;
};

TEST_F(PVPRecordTest, SaveWritesTheScoresAsDecimalTexts)
{
    m_record.FillDefaultRecord();
    // The default record carries a full user state yet has no deck: filling it does not build one.
    EXPECT_EQ(m_record.Save(), R"({"my_score":"50","opp_score":"40","user_state":"4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,1"})");
    EXPECT_FALSE(m_record.GetDeckData());
}

TEST_F(PVPRecordTest, SavedRecordLoadsBackWithTheSameScoresAndAFreshDeck)
{
    m_record.AddRecordDebug(25, 25, "S");
    PVPRecord read;
    read.Load(m_record.Save());
    EXPECT_EQ(read.GetMyScore(), 25);
    EXPECT_EQ(read.GetTheirScore(), 25);
    EXPECT_EQ(read.GetTheirUserState(), "S");
    // The text holds only the user state, so loading builds a second deck from "S" instead of
    // sharing the first.
    EXPECT_NE(read.GetDeckData(), m_record.GetDeckData());
    EXPECT_EQ(m_decks.SourceOf(read.GetDeckData()), "S");
}

TEST_F(PVPRecordTest, MessageDataTakesNumbersAndLogsWhatItLacks)
{
    m_record.AddRecordDebug(1, 2, "old");
    // One score comes as a number and the other as text, and both are accepted.
    m_record.ParseRecordMessageData(
        JSON::Deserialise(R"({"my_score":30,"opp_score":"20","lb_name":"L","version":"1","effect":18})").AsDictionary());
    EXPECT_EQ(m_record.GetMyScore(), 30);
    EXPECT_EQ(m_record.GetTheirScore(), 20);
    EXPECT_EQ(m_record.GetTheirUserState(), "old");
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"user_state\" is missing"));
}

TEST_F(PVPRecordTest, FillEmptyRecordClearsEverything)
{
    m_record.AddRecordDebug(1, 2, "S");
    m_record.FillEmptyRecord();
    EXPECT_EQ(m_record.Save(), R"({"my_score":"0","opp_score":"0","user_state":""})");
    EXPECT_FALSE(m_record.GetDeckData());
}

}  // namespace
