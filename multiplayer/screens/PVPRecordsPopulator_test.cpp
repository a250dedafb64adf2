/*
 * Drives the match records screen through a real scene load and checks paging, row contents and
 * the claim-all payout. The fixture builds a multiplayer test rig, a record manager and the scene
 * registrations; a test then adds records, opens the screen and reads its widgets. Records go in
 * before Open, because the checks straight after it expect the rows and page count to reflect
 * them. Tests that need their own friend point amounts install a settings table first; the others
 * rely on the amounts used without one.
 */
#include "multiplayer/screens/PVPRecordsPopulator.h"

#include <gtest/gtest.h>

#include "app/cards/CardTemplates.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/testing/DataTableFixture.h"
#include "multiplayer/PVPRecord.h"
#include "multiplayer/PvpRecordManager.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "match/MapSceneParts.h"
#include "storage/playerstate/UserState.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;

// Shared set-up for the screen tests. Member order matters: m_settings is declared after m_rig and
// so is destroyed before it, while the rig's shell may still point at it.
class RecordsScreenTest : public ::testing::Test
{
protected:
    RecordsScreenTest()
    {
        m_records = engine::SceneObject::Create("Records")->AddComponent<PvpRecordManager>();
        CardTemplates::Register();
        PVPRecordsPopulator::Register();
        // The page outlives the screen in a shared variable, so it is put back to the first page
        // here. Otherwise a test that ends on page 3 could decide where the next one opens.
        MapSceneParts::SharedInt(PVPRecordsPopulator::PAGE_VARIABLE)->SetValue(0);
    }

    void Add(int myScore, int theirScore)
    {
        PVPRecord record;
        record.AddRecordDebug(myScore, theirScore, PVPRecordsPopulator::DEBUG_USER_STATE);
        m_records->AddRecordDebug(std::move(record));
    }
    PVPRecordsPopulator& Open()
    {
        engine::SceneManager::LoadScene(PVPRecordsPopulator::SCENE_NAME, engine::LoadSceneMode::Additive);
        // Two steps of 0.1 seconds run between the load request and the search, so the screen has
        // been created and filled before a test looks at it.
        for (int i = 0; i < 2; ++i)
            m_rig.Game().Server().Backend().GetEngine().Step(0.1f);
        auto* screen = engine::Object::FindObjectOfType<PVPRecordsPopulator>();
        // Throws because the fatal gtest assertions need a function that returns void, and this
        // one returns a reference.
        if (!screen)
            throw std::runtime_error("the records screen did not open");
        return *screen;
    }
    static std::string Text(const engine::Ref<LocaliseText>& label)
    {
        return label->GetSceneObject()->GetComponent<engine::ui::Text>()->GetText();
    }

    /// Game settings paying these friend points per victory and per defeat.
    void UseSettings(int victory, int defeat)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KelEVDSContainer version=\"2\">\n  <events>\n";
        for (const auto& [name, value] : {std::pair{GameSettingsData::PVP_RECORD_FP_VICTORY, victory},
                                          std::pair{GameSettingsData::PVP_RECORD_FP_DEFEAT, defeat}})
            text += "    <KelEVDSEvent>\n      <name>" + std::string(name) +
                    "</name>\n      <properties>\n        <property><name>value</name><val>" + std::to_string(value) +
                    "</val></property>\n      </properties>\n    </KelEVDSEvent>\n";
        // The table is installed before Allocate, so it is already in place when the settings
        // object is set up. The shell gets its pointer last.
        m_tables.InstallBundle({{std::string(GameSettingsData::TABLE_NAME), text + "  </events>\n</KelEVDSContainer>\n"}});
        m_settings.Allocate();
        m_rig.Game().Server().Shell().m_settings = &m_settings;
    }

    // The shell holds a raw pointer to m_settings. This body runs before any member is destroyed,
    // so the pointer is dropped while both ends still exist.
    ~RecordsScreenTest() override { m_rig.Game().Server().Shell().m_settings = nullptr; }

    MultiplayerTestRig m_rig;
    PvpRecordManager* m_records = nullptr;
    DataTableFixture m_tables;
    GameSettingsData m_settings;
};

// A height of 440 over the default row height of 109.7 gives 4.01, hence four whole rows. Nine
// records then split 4 + 4 + 1 into three pages.
TEST_F(RecordsScreenTest, A440HighListShowsFourRowsAndNineRecordsMakeThreePages)
{
    for (int i = 0; i < 9; ++i)
        Add(10, 5);
    PVPRecordsPopulator& screen = Open();
    EXPECT_EQ(screen.NumNodesPerPage(), 4);
    EXPECT_EQ(screen.RecordNodes().size(), 4u);
    EXPECT_EQ(screen.m_pageNumText->GetText(), "1 / 3");
    EXPECT_FLOAT_EQ(screen.m_previousPageCv->Alpha(), 0.5f);
    EXPECT_TRUE(screen.m_nextPageBtn->IsInteractable());

    screen.LastPageOnClick();
    EXPECT_EQ(screen.m_pageNumText->GetText(), "3 / 3");
    EXPECT_TRUE(screen.RecordNodes()[0].m_fatherNode->ActiveSelf());
    EXPECT_FALSE(screen.RecordNodes()[1].m_fatherNode->ActiveSelf()) << "the ninth record is the last";
    EXPECT_FALSE(screen.m_nextPageBtn->IsInteractable());
    // The handler is called directly, which bypasses the disabled button, so the page limit has to
    // hold in the handler itself.
    screen.NextPageOnClick();
    EXPECT_EQ(screen.m_pageNumText->GetText(), "3 / 3");
}

// Pins the boundary between won and lost: 72 to 72 counts as won, and one point less counts as
// lost. No settings table is installed, so 3 and 1 are the amounts paid without one.
TEST_F(RecordsScreenTest, ADrawShowsAsWonWithThreePointsAndALossWithOne)
{
    Add(72, 72);
    Add(71, 72);
    PVPRecordsPopulator& screen = Open();
    const PvpRecodNode& draw = screen.RecordNodes()[0];
    const PvpRecodNode& loss = screen.RecordNodes()[1];
    EXPECT_TRUE(draw.m_wonNode->ActiveSelf());
    EXPECT_FALSE(draw.m_lostNode->ActiveSelf());
    EXPECT_EQ(draw.m_rewardAmountText->GetText(), "+3");
    EXPECT_EQ(draw.m_opponentsNameText->GetText(), "TESTBOT");
    EXPECT_TRUE(loss.m_lostNode->ActiveSelf());
    EXPECT_EQ(loss.m_rewardAmountText->GetText(), "+1");
    EXPECT_EQ(draw.m_wonScoreTextLocalise->Key(), "CHALLENGE_REWARDS_YOU_WON");
    EXPECT_EQ(loss.m_lostScoreTextLocalise->Key(), "CHALLENGE_REWARDS_YOU_LOST");
    EXPECT_EQ(screen.m_pageNumText->GetText(), "1 / 1");
    for (const auto* group : {&screen.m_firstPageCv, &screen.m_previousPageCv, &screen.m_nextPageCv, &screen.m_lastPageCv})
        EXPECT_FLOAT_EQ((*group)->Alpha(), 0.5f) << "one page disables every page button";
}

TEST_F(RecordsScreenTest, EachRowShowsWhatItsRecordAddsToTheClaim)
{
    UseSettings(5, 2);
    Add(30, 20);
    Add(10, 20);
    // This is a defeat too, but a score of 0 overrides the defeat payment of 2.
    Add(0, 20);
    m_rig.Game().State().SetFriendshipPoints(0);
    PVPRecordsPopulator& screen = Open();
    EXPECT_EQ(screen.RecordNodes()[0].m_rewardAmountText->GetText(), "+5");
    EXPECT_EQ(screen.RecordNodes()[1].m_rewardAmountText->GetText(), "+2");
    EXPECT_EQ(screen.RecordNodes()[2].m_rewardAmountText->GetText(), "+0") << "a score of 0 pays nothing";
    screen.GAPVPRecordClaimAllOnClick();
    // 5 + 2 + 0, the sum of the three amounts shown on the rows.
    EXPECT_EQ(m_rig.Game().State().GetFriendshipPoints(), 7);
}

// With no records the label still counts the current page from one, giving 1 of 0. The next button
// stays enabled here, so the handlers must leave the page unchanged when there is nowhere to go.
TEST_F(RecordsScreenTest, NoRecordsReadOneOfZeroAndHideTheClaimButton)
{
    PVPRecordsPopulator& screen = Open();
    EXPECT_EQ(screen.m_pageNumText->GetText(), "1 / 0");
    EXPECT_FALSE(screen.m_claimAllButton->ActiveSelf());
    EXPECT_TRUE(screen.m_nextPageBtn->IsInteractable());
    screen.NextPageOnClick();
    screen.LastPageOnClick();
    EXPECT_EQ(screen.m_pageNumText->GetText(), "1 / 0");
}

// Three wins at 3 and two defeats at 1 make 11. Five records need two pages of four rows, so the
// total also proves that the claim covers records beyond the page on show.
TEST_F(RecordsScreenTest, ClaimingPaysTheTotalEmptiesTheListSavesAndReturnsToModeSelect)
{
    for (int i = 0; i < 3; ++i)
        Add(30, 20);
    Add(10, 20);
    Add(20, 30);
    m_rig.Game().State().SetFriendshipPoints(0);
    PVPRecordsPopulator& screen = Open();
    screen.GAPVPRecordClaimAllOnClick();
    EXPECT_EQ(m_rig.Game().State().GetFriendshipPoints(), 11);
    EXPECT_EQ(m_records->GetNumRecords(), 0);
    EXPECT_EQ(m_rig.m_links.m_screens, std::vector<std::string>{"MultiplayerModeSelect"});
    EXPECT_EQ(m_rig.m_links.m_saves, 1);
}

}  // namespace
