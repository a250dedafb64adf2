#include "core/game/GenericTimerEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

class GenericTimerEventTest : public ::testing::Test
{
protected:
    GenericTimerEvent* MakeTimer(bool forward)
    {
        m_timer = engine::SceneObject::Create("Timer")->AddComponent<GenericTimerEvent>();
        m_timer->TimerDuration = 3.0f;
        m_timer->m_TimerVar = m_shown;
        m_timer->m_bFowardTimer = forward;
        m_timer->m_OnTimer.Add([this] { ++m_fired; });
        return m_timer;
    }

    // Steps quarter-second frames and returns what the variable showed after each one.
    std::vector<float> Run(int frames)
    {
        std::vector<float> shown;
        for (int i = 0; i < frames; ++i) {
            m_engine.Step(0.25f);
            shown.push_back(m_shown->Value);
        }
        return shown;
    }

    int m_fired = 0;
    std::shared_ptr<FloatVariable> m_shown = std::make_shared<FloatVariable>("Countdown");
    GenericTimerEvent* m_timer = nullptr;
    engine::Engine m_engine;
};

TEST_F(GenericTimerEventTest, CountsDownFromTheDurationToZeroThenFiresOnce)
{
    MakeTimer(false)->StartTimer();
    const std::vector<float> shown = Run(20);

    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.front(), 3.0f);
    EXPECT_GT(shown.front(), 2.5f);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(shown.back(), 0.0f);
    EXPECT_EQ(m_fired, 1);
    EXPECT_FALSE(m_timer->m_bTimerOn);
}

TEST_F(GenericTimerEventTest, FiresOnlyOnceMoreThanTheDurationHasPassed)
{
    MakeTimer(false)->StartTimer();
    Run(12);  // exactly 3 seconds: not more than the duration
    EXPECT_EQ(m_fired, 0);
    Run(1);
    EXPECT_EQ(m_fired, 1);
    Run(8);
    EXPECT_EQ(m_fired, 1);
}

TEST_F(GenericTimerEventTest, ForwardTimerShowsTheElapsedTime)
{
    MakeTimer(true)->StartTimer();
    const std::vector<float> shown = Run(4);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_FLOAT_EQ(shown[i] - shown[i - 1], 0.25f);
    EXPECT_EQ(m_fired, 0);
}

TEST_F(GenericTimerEventTest, DoesNothingUntilStartedAndWorksWithoutAVariable)
{
    MakeTimer(false);
    m_shown->Value = 7.0f;
    Run(20);
    EXPECT_EQ(m_fired, 0);
    EXPECT_EQ(m_shown->Value, 7.0f);

    m_timer->m_TimerVar = nullptr;
    m_timer->StartTimer();
    Run(20);
    EXPECT_EQ(m_fired, 1);
}

}  // namespace
