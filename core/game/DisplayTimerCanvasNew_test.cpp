#include "core/game/DisplayTimerCanvasNew.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/util/CultureInfo.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

const CultureInfo& CommaDecimalCulture()
{
    static const CultureInfo& culture = []() -> const CultureInfo& {
        NumberFormatInfo number;
        number.m_numberDecimalSeparator = ",";
        number.m_numberGroupSeparator = ".";
        return CultureInfo::Register(CultureInfo("test-timer-comma", number, DateTimeFormatInfo{}));
    }();
    return culture;
}

class DisplayTimerCanvasNewTest : public ::testing::Test
{
protected:
    DisplayTimerCanvasNewTest()
    {
        engine::SceneObject* root = engine::SceneObject::Create("Timer");
        root->AddComponent<engine::ui::Text>();  // its own label is not one of the three
        engine::SceneObject* row = engine::SceneObject::Create("Row", root->GetTransform());
        for (std::size_t i = 0; i < m_labels.size(); ++i) {
            auto* label = engine::SceneObject::Create("Label" + std::to_string(i), row->GetTransform())
                              ->AddComponent<engine::ui::Text>();
            label->SetText("-");
            m_labels[i] = label;
        }
        m_display = root->AddComponent<DisplayTimerCanvasNew>();
        m_display->m_timer = m_seconds;
    }

    std::array<std::string, 3> Shown(float seconds)
    {
        m_seconds->SetValue(seconds);
        m_engine.Step(0.1f);
        return {m_labels[0]->GetText(), m_labels[1]->GetText(), m_labels[2]->GetText()};
    }

    using Texts = std::array<std::string, 3>;

    std::shared_ptr<FloatVariable> m_seconds = std::make_shared<FloatVariable>("Clock");
    engine::Engine m_engine;
    std::array<engine::ui::Text*, 3> m_labels{};
    DisplayTimerCanvasNew* m_display = nullptr;
};

TEST_F(DisplayTimerCanvasNewTest, ShowsMinutesSecondsAndHundredths)
{
    struct Case { float m_seconds; Texts m_shown; };
    const Case cases[] = {
        {0.05f, {"0", "00", "00"}},
        {0.1f, {"0", "00", "00"}},
        {-3.0f, {"0", "00", "00"}},
        {125.37f, {"2", "05", "37"}},
        {65.5f, {"1", "05", "50"}},
        {600.25f, {"10", "00", "25"}},
        {120.0f, {"2", "00", "00"}},
        {30.0f, {"0", "30", "00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_seconds);
        EXPECT_EQ(Shown(c.m_seconds), c.m_shown);
    }
}

TEST_F(DisplayTimerCanvasNewTest, SplitsAtTheCulturesDecimalComma)
{
    const CultureInfo& previous = CultureInfo::CurrentCulture();
    CultureInfo::SetCurrentCulture(CommaDecimalCulture());
    const Texts shown = Shown(125.37f);
    const char split = m_display->splitChar;
    CultureInfo::SetCurrentCulture(previous);

    EXPECT_EQ(shown, (Texts{"2", "05", "37"}));
    EXPECT_EQ(split, ',');
}

TEST_F(DisplayTimerCanvasNewTest, FormatTime2SplitsByArithmetic)
{
    struct Case { float m_seconds; Texts m_strings; };
    const Case cases[] = {
        {125.37f, {"2", "05", "37"}},
        {61.05f, {"1", "01", "00"}},
        {3599.999f, {"59", "59", "99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_seconds);
        m_display->FormatTime2(c.m_seconds);
        EXPECT_EQ((Texts{m_display->MinutesStr, m_display->secondsStr, m_display->milisecondsStr}), c.m_strings);
    }
}

TEST(DisplayTimerCanvasNewLabelsTest, FewerThanThreeLabelsFillWhatThereIs)
{
    engine::Engine engine;
    engine::SceneObject* root = engine::SceneObject::Create("Timer");
    auto* minutes = engine::SceneObject::Create("Minutes", root->GetTransform())->AddComponent<engine::ui::Text>();
    auto* display = root->AddComponent<DisplayTimerCanvasNew>();
    display->m_timer = std::make_shared<FloatVariable>("Clock");
    display->m_timer->SetValue(185.0f);

    engine.Step(0.1f);
    EXPECT_EQ(minutes->GetText(), "3");
}

}  // namespace
