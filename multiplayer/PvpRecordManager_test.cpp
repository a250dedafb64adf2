/*
 * Runs the record manager against a real save record, messages built from JSON trees and a
 * settings table that each test can swap. The fixture has no server manager, so the expiry check
 * falls back to the same clock the messages are stamped with. Totals are checked as sums of
 * per-record points, first with settings and then with some or all of them missing.
 */
#include "multiplayer/PvpRecordManager.h"

#include <gtest/gtest.h>

#include "backend/Message.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/testing/DataTableFixture.h"
#include "services/ServerManagerLinks.h"
#include "multiplayer/PVPManagerSave.h"

namespace {

using Tarnby::Orvane::Services::Message;

// Stands in for the data controller the manager looks up. Until a test sets the pointer it returns
// null, which is the case of no settings at all.
class FakeSettings : public engine::Behaviour, public IServerDataController
{
public:
    void LoadResources() override {}
    const GameSettingsData* GetGameSettingsData() const override { return m_settings; }
    const GameSettingsData* m_settings = nullptr;
};

// Builds a settings table in its XML form, one event per name with the setting in a "value"
// property. Names and values are inserted unescaped, so they must not contain XML markup.
std::string SettingsText(const std::vector<std::pair<std::string, std::string>>& settings)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KelEVDSContainer version=\"2\">\n  <events>\n";
    for (const auto& [name, value] : settings)
        text += "    <KelEVDSEvent>\n      <name>" + name + "</name>\n      <properties>\n        <property><name>value</name><val>" +
                value + "</val></property>\n      </properties>\n    </KelEVDSEvent>\n";
    return text + "  </events>\n</KelEVDSContainer>\n";
}

class PvpRecordManagerTest : public ::testing::Test
{
protected:
    PvpRecordManagerTest()
    {
        m_records = engine::SceneObject::Create("Records")->AddComponent<PvpRecordManager>();
        // The manager gets the fixture's own save, so a test can look at the stored list directly.
        m_records->m_pvpManagerSave = m_save;
        m_fake = engine::SceneObject::Create("Data")->AddComponent<FakeSettings>();
    }

    /// A record message from a rival, with these scores, ending `secondsLeft` from now.
    static std::shared_ptr<Message> RecordMessage(int mine, int theirs, std::int64_t secondsLeft, bool named = true)
    {
        JsonDictionary tree;
        tree.Set("guid", std::string("record"));
        tree.Set("type", std::int64_t{1});
        // The expiry is relative to the current time, so a negative `secondsLeft` gives a message
        // that has already ended.
        tree.Set("expires", engine::Clock::UtcNowUnixSeconds() + secondsLeft);
        JsonDictionary data;
        data.Set("version", std::string("1"));
        data.Set("effect", std::int64_t{18});
        data.Set("my_score", std::int64_t{mine});
        data.Set("opp_score", std::int64_t{theirs});
        data.Set("user_state", std::string("4,2728,3,2856,5,224,6,2680,5,2712,1,RIVALS,6,0,2,1"));
        if (named)
            data.Set("lb_name", std::string("Rival"));
        tree.Set("data", data);
        return Message::CreateFromDataTree(std::weak_ptr<Tarnby::Orvane::Services::IMessageMarkReadService>(), &tree);
    }
    void UseSettings(const std::vector<std::pair<std::string, std::string>>& settings)
    {
        // The new bundle is installed before Allocate, so that the settings object is filled from
        // it. Calling this again replaces the earlier values.
        m_tables.InstallBundle({{std::string(GameSettingsData::TABLE_NAME), SettingsText(settings)}});
        m_settings.Allocate();
        m_fake->m_settings = &m_settings;
    }

    // Declared first, so the engine exists before the constructor creates scene objects and is
    // destroyed after the other members.
    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    DataTableFixture m_tables;
    GameSettingsData m_settings;
    std::shared_ptr<PVPManagerSave> m_save = std::make_shared<PVPManagerSave>();
    PvpRecordManager* m_records = nullptr;
    FakeSettings* m_fake = nullptr;
};

TEST_F(PvpRecordManagerTest, AFullListAnExpiredMessageAndOneWithoutALeaderboardNameAreDropped)
{
    m_records->AddRecord(*RecordMessage(30, 20, 3600));
    ASSERT_EQ(m_records->GetNumRecords(), 1);
    EXPECT_EQ(m_records->GetRecords()[0].GetMyScore(), 30);
    EXPECT_EQ(m_records->GetRecords()[0].GetTheirScore(), 20);
    EXPECT_EQ(m_records->GetRecords()[0].GetTheirUserState(), "4,2728,3,2856,5,224,6,2680,5,2712,1,RIVALS,6,0,2,1");

    // The first of these two fails the expiry check, the second only the name check.
    m_records->AddRecord(*RecordMessage(30, 20, -5));
    m_records->AddRecord(*RecordMessage(30, 20, 3600, false));
    EXPECT_EQ(m_records->GetNumRecords(), 1);

    // One record is already stored, so this adds 99 more. The loop ends only because each of these
    // messages is accepted.
    while (m_records->GetNumRecords() < 100)
        m_records->AddRecord(*RecordMessage(1, 2, 3600));
    m_records->AddRecord(*RecordMessage(1, 2, 3600));
    EXPECT_EQ(m_records->GetNumRecords(), 100) << "the 101st is dropped";
    m_records->ClearRecords();
    // Checked on the save itself, to show that clearing empties the stored list and not a copy.
    EXPECT_EQ(m_save->Records.size(), 0u);
}

TEST_F(PvpRecordManagerTest, VictoriesAndDrawsPayTheVictoryPointsAndAScorelessRecordNothing)
{
    UseSettings({{"pvp_record_fp_victory", "3"}, {"pvp_record_fp_defeat", "1"}});
    for (const auto& [mine, theirs] : {std::pair{30, 20}, std::pair{20, 30}, std::pair{25, 25}})
        m_records->AddRecord(*RecordMessage(mine, theirs, 3600));
    EXPECT_EQ(m_records->GetTotalFPReward(), 3 + 1 + 3);

    // Both would pay without the zero rule: 0 to 40 as a defeat and 0 to 0 as a draw.
    m_records->AddRecord(*RecordMessage(0, 40, 3600));
    m_records->AddRecord(*RecordMessage(0, 0, 3600));
    EXPECT_EQ(m_records->GetTotalFPReward(), 7) << "my score 0 pays nothing";

    // The five records are unchanged, so the total moves from 7 to 12 through the rates alone.
    UseSettings({{"pvp_record_fp_victory", "5"}, {"pvp_record_fp_defeat", "2"}});
    EXPECT_EQ(m_records->GetTotalFPReward(), 5 + 2 + 5) << "the settings are read at every total";
}

TEST_F(PvpRecordManagerTest, MissingSettingsKeepThePointsInForce)
{
    m_records->AddRecord(*RecordMessage(30, 20, 3600));
    m_records->AddRecord(*RecordMessage(20, 30, 3600));
    EXPECT_EQ(m_records->GetTotalFPReward(), 3 + 1) << "no settings table at all";
    UseSettings({{"pvp_record_fp_victory", "6"}});
    EXPECT_EQ(m_records->GetTotalFPReward(), 6 + 1) << "the defeat points stay";
    // An empty table differs from no table: the lookup runs, finds neither name, and falls back to
    // the 6 and 1 in force.
    UseSettings({});
    EXPECT_EQ(m_records->GetTotalFPReward(), 6 + 1) << "the last values read stay";
    // SettingOr's own warning does not name the setting, so this text comes from the lookup in the
    // settings table.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "pvp_record_fp_defeat"));
}

}  // namespace
