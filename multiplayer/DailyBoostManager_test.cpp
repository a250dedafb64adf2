/*
 * Runs the boost manager on the game's real table together with a record that the tests own. The
 * fixture loads the content, creates the component, gives it the record and steps the engine once;
 * each test then changes the record or re-enables the component and checks the answers.
 */
#include "multiplayer/DailyBoostManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/content/BuiltInResources.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "model/DailyBoostData.h"

namespace {

using Effect = DailyBoostEffect;

// The game's own table from content/: effect e at position e, 0 to 8.
class DailyBoostManagerTest : public ::testing::Test
{
protected:
    DailyBoostManagerTest()
    {
        // Two levels up from this source file is the folder that holds content, so the tests do
        // not depend on the working directory.
        engine::App::SetContentPath(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
        BuiltInResources::Load();
        m_boosts = engine::SceneObject::Create("Boosts")->AddComponent<DailyBoostManager>();
        // Shared, not copied: what a test writes to m_record is what the manager reads next.
        m_boosts->m_dailyBoostData = m_record;
        m_engine.Step(0.0f);
    }
    // The content path outlives the fixture, so it is put back to empty for whatever runs next.
    ~DailyBoostManagerTest() override { engine::App::SetContentPath({}); }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<DailyBoostData> m_record = std::make_shared<DailyBoostData>();
    DailyBoostManager* m_boosts = nullptr;
};

TEST_F(DailyBoostManagerTest, TheActiveEffectReadsItsOwnEntryAndExtraSilverEntrySeven)
{
    ASSERT_EQ(m_boosts->GetDailyBoosts().size(), 9u);
    // Boost 7 is not enabled, yet its factor is still expected below, since look-ups ignore this
    // list.
    EXPECT_EQ(m_boosts->GetEnabledBoosts(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 8}));
    m_record->CurrentEffect = Effect::BOOST_EFFECT_TOURNAMENT_LAST_DAY;
    EXPECT_EQ(m_boosts->GetActiveBoostEffect(), Effect::BOOST_EFFECT_TOURNAMENT_LAST_DAY);
    // Compared with the table's own row and not a literal, so changing a factor in the content
    // does not break the test.
    EXPECT_FLOAT_EQ(m_boosts->GetActiveBoostValue(), m_boosts->GetDailyBoosts()[8].BoostValue);
    EXPECT_FLOAT_EQ(m_boosts->GetExtraSilverValue(), m_boosts->GetDailyBoosts()[7].BoostValue);
    EXPECT_EQ(m_boosts->GetBoostIconForEffect(Effect::BOOST_EFFECT_XP), "boost_xp");
    m_record->ExpiryTime = 1'900'000'000;
    EXPECT_EQ(m_boosts->ExpiryTime(), 1'900'000'000);
}

TEST_F(DailyBoostManagerTest, AnEffectBeyondTheTableCountsAsZeroWithNoIcon)
{
    m_record->CurrentEffect = static_cast<Effect>(12);
    EXPECT_FLOAT_EQ(m_boosts->GetActiveBoostValue(), 0.0f);
    EXPECT_EQ(m_boosts->GetBoostIconForEffect(Effect::BOOST_EFFECT_END), "");
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "no boost 12 in the table"));
}

TEST_F(DailyBoostManagerTest, EnablingAgainReadsTheTableAgainInsteadOfAddingToIt)
{
    // Enabling runs Initialise again; without its clearing, the lists would hold 18 and 14
    // entries.
    m_boosts->SetEnabled(false);
    m_boosts->SetEnabled(true);
    EXPECT_EQ(m_boosts->GetDailyBoosts().size(), 9u);
    EXPECT_EQ(m_boosts->GetEnabledBoosts().size(), 7u);
}

}  // namespace
