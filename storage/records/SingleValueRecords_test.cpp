// The small records of one setting or flag and the sale confirmation.

#include <gtest/gtest.h>

#include "storage/records/ActivatedNotifications.h"
#include "storage/records/InEliteModeSave.h"
#include "storage/records/PayloadUploader.h"
#include "storage/records/RareCardProptSave.h"
#include "storage/records/SaleConfirmPromptSave.h"

namespace {

// A stored JSON number, as text, and the flag it must read as.
struct FlagCase
{
    std::string m_stored;
    bool m_expected;
};

class StoredFlagTest : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(StoredFlagTest, OnlyAStoredOneReadsAsTrue)
{
    RareCardProptSave rare;
    // Starts from the opposite of the expected value. A read that left the flag alone would
    // otherwise pass unnoticed.
    rare.Rare = !GetParam().m_expected;
    rare.Read(R"({"rare":)" + GetParam().m_stored + "}");
    EXPECT_EQ(rare.Rare, GetParam().m_expected);

    InEliteModeSave elite;
    elite.Elite = !GetParam().m_expected;
    elite.Read(R"({"elite":)" + GetParam().m_stored + "}");
    EXPECT_EQ(elite.Elite, GetParam().m_expected);
}

// 2 and -1 show that being nonzero is not enough to read as true.
INSTANTIATE_TEST_SUITE_P(Values, StoredFlagTest,
                         ::testing::Values(FlagCase{"1", true}, FlagCase{"0", false}, FlagCase{"2", false},
                                           FlagCase{"-1", false}));

TEST(PayloadUploaderTest, FlagsOutliveAReadAndAResetClearsAllFive)
{
    PayloadUploader record;
    record.DownloadInProgress = record.DoUpdate = record.SaveOccured = record.Retry = true;
    record.TimeoutTimer = 2.5f;
    // The text asks for Retry to be cleared, so the flag staying true shows that Read ignores its
    // content.
    record.Read(R"({"retry":0})");
    EXPECT_TRUE(record.Retry);
    EXPECT_EQ(record.Save(), "{}");
    EXPECT_EQ(record.PrintState(), "\nx,x,x,x,x,x,x,x,x,x,PayLoadUploader,x,x,x,x,x,x,x,x,x,x\n\n"
                                   "DownloadInProgress,True\nDoUpdate,True\nTimeoutTimer,2.5\nSaveOccured,True\nRetry,True\n");
    record.Reset();
    EXPECT_FALSE(record.DownloadInProgress || record.DoUpdate || record.SaveOccured || record.Retry);
    EXPECT_EQ(record.TimeoutTimer, 0.0f);
}

TEST(ActivatedNotificationsTest, ResetAndTheEarlierFormLeaveTheSettingAndItPrintsNothing)
{
    // The setting starts at 3, which differs from both the 1 in the earlier form's text and a
    // cleared 0, so a change by either call would show.
    ActivatedNotifications record;
    record.EnabledNotifications = 3;
    record.Reset();
    record.ReadOld(R"({"enable_Notification":1})");
    EXPECT_EQ(record.EnabledNotifications, 3);
    EXPECT_EQ(record.PrintState(), "");
}

TEST(SaleConfirmPromptSaveTest, NewPlayerIsAskedToConfirm)
{
    // A record that was built but never read stands for the new player.
    EXPECT_TRUE(SaleConfirmPromptSave().Confirm);
}

// Holds a function instead of a record, so one parameter type serves records of different classes
// and each case builds its own when it runs.
struct PrintCase
{
    std::function<std::string()> m_print;
    std::string m_expected;
};

class SmallRecordPrintTest : public ::testing::TestWithParam<PrintCase>
{
};

TEST_P(SmallRecordPrintTest, PrintStateIsTheBannerAndOneLinePerField)
{
    EXPECT_EQ(GetParam().m_print(), GetParam().m_expected);
}

// Spells the layout out instead of calling RecordText::DebugBanner, so a change to the banner
// there fails these tests.
std::string Banner(const std::string& title)
{
    return "\nx,x,x,x,x,x,x,x,x,x," + title + ",x,x,x,x,x,x,x,x,x,x\n\n";
}

// Between them the cases print both words, True and False, and two of them print a record as it is
// built, which also pins its default.
INSTANTIATE_TEST_SUITE_P(
    Records, SmallRecordPrintTest,
    ::testing::Values(
        PrintCase{[] { RareCardProptSave r; r.Rare = true; return r.PrintState(); }, Banner("RARE CARD PROMPT") + "Rare,True\n"},
        PrintCase{[] { return InEliteModeSave().PrintState(); }, Banner("InEliteModeSave") + "Elite,False\n"},
        PrintCase{[] { return SaleConfirmPromptSave().PrintState(); }, Banner("SALE CONFIRM PROMPT") + "Confirm,True\n"}));

}  // namespace
