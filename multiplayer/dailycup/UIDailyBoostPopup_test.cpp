/*
 * Checks the popup against a real engine and scene, with a daily boost record that the test owns.
 * The fixture hands that record to a DailyBoostManager, a test sets the effect, and Open then
 * loads the scene, so the effect has to be written before Open. One parameterised test compares
 * the lit day with each effect, and a plain one steps time forward to see the day labels numbered.
 */
#include "multiplayer/dailycup/UIDailyBoostPopup.h"

#include <gtest/gtest.h>

#include "app/ui/LocaliseText.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "multiplayer/DailyBoostManager.h"
#include "model/DailyBoostData.h"

namespace {

using Effect = DailyBoostEffect;

struct DayCase
{
    Effect m_effect;
    int m_day;
};

class DailyBoostPopupTest : public ::testing::TestWithParam<DayCase>
{
protected:
    DailyBoostPopupTest()
    {
        // The scene must be registered before Open can load it by name. The engine member already
        // exists here, since members are built before the constructor body runs.
        UIDailyBoostPopup::Register();
        auto* boosts = engine::SceneObject::Create("Boosts")->AddComponent<DailyBoostManager>();
        boosts->m_dailyBoostData = m_record;
    }

    UIDailyBoostPopup& Open()
    {
        engine::SceneManager::LoadScene(UIDailyBoostPopup::SCENE_NAME, engine::LoadSceneMode::Additive);
        // A step of zero seconds runs a frame without moving time on, so the wait before the
        // labels are numbered is still pending when Open returns.
        m_engine.Step(0.0f);
        auto* popup = engine::Object::FindObjectOfType<UIDailyBoostPopup>();
        if (!popup)
            throw std::runtime_error("the popup did not open");
        return *popup;
    }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<DailyBoostData> m_record = std::make_shared<DailyBoostData>();
};

TEST_P(DailyBoostPopupTest, TodaysBoostLightsItsDayAndNoOther)
{
    m_record->CurrentEffect = GetParam().m_effect;
    UIDailyBoostPopup& popup = Open();
    EXPECT_EQ(popup.ActiveDay(), GetParam().m_day);
    ASSERT_EQ(popup.BoostNodes.size(), 7u);
    for (int day = 0; day < 7; ++day) {
        // For an expected day of -1 no index matches, so all seven nodes are expected to be dark.
        const bool lit = day == GetParam().m_day;
        EXPECT_EQ(popup.BoostNodes[static_cast<std::size_t>(day)]->ActiveSelf(), lit) << day;
        EXPECT_EQ(popup.m_descriptions[static_cast<std::size_t>(day)]->GetColor().a == 1.0f, lit) << day;
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, DailyBoostPopupTest,
                         ::testing::Values(DayCase{Effect::BOOST_EFFECT_SOCIAL, 0}, DayCase{Effect::BOOST_EFFECT_CASH_DRAFT, 5},
                                           DayCase{Effect::BOOST_EFFECT_TOURNAMENT_LAST_DAY, 6},
                                           DayCase{Effect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES, -1},
                                           DayCase{Effect::BOOST_EFFECT_NOT_SET, -1}));

TEST_F(DailyBoostPopupTest, TheDayLabelsAreNumberedInOrderOnceTheFirstFrameHasPassed)
{
    UIDailyBoostPopup& popup = Open();
    EXPECT_TRUE(popup.TxtDaysNonActive[0]->Key().empty()) << "numbered after a short wait";
    // Moving time on by 0.05 seconds is enough to end the wait; the labels then carry "1" to "7"
    // for indexes 0 to 6.
    m_engine.Step(0.05f);
    for (std::size_t day = 0; day < 7; ++day) {
        for (const LocaliseText* label : {popup.TxtDaysNonActive[day].Get(), popup.TxtDaysActive[day].Get()}) {
            EXPECT_EQ(label->Key(), "DAILY_BOOST_TEMPLATE");
            ASSERT_EQ(label->Replacements().size(), 1u);
            EXPECT_EQ(label->Replacements()[0].Value, std::to_string(day + 1));
        }
    }
    EXPECT_EQ(popup.dayReplacerIntController, 1);
    popup.FormatDayTexts();
    EXPECT_EQ(popup.TxtDaysActive[6]->Replacements().size(), 1u) << "a second pass replaces the numbers";
}

}  // namespace
