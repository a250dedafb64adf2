/*
 * Checks the scale factor a capped canvas scaler gives for tall and wide screens, and that it
 * follows later changes. The parameterised cases call the scaler directly on one screen each,
 * while the last test changes one live scaler step by step and lets the engine's canvas update do
 * the work. The reference is 1080 by 1920 until a step replaces it.
 */
#include "app/ui/DWKCanvasScaler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::ui::Canvas;
using engine::ui::CanvasScaler;

// One screen and match setting, with the capped size and the canvas factor they should give.
struct ScreenCase
{
    int m_width;
    int m_height;
    CanvasScaler::ScreenMatchMode m_mode;
    float m_match;
    engine::Vector2 m_scaledScreen;
    float m_factor;
};

class DWKCanvasScalerTest : public ::testing::TestWithParam<ScreenCase>
{
protected:
    engine::Engine m_engine;
};

TEST_P(DWKCanvasScalerTest, TallScreensScaleAsIfNoTallerThanTheCap)
{
    const ScreenCase& c = GetParam();
    engine::Screen::SetResolution(c.m_width, c.m_height);
    engine::SceneObject* root = engine::SceneObject::Create("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<DWKCanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(c.m_mode);
    scaler->SetMatchWidthOrHeight(c.m_match);
    scaler->SetReferencePixelsPerUnit(50.0f);
    // Runs the scaler at once, so no engine step is needed before the checks.
    scaler->Handle();

    EXPECT_EQ(scaler->ScaledScreenSize(), c.m_scaledScreen);
    EXPECT_NEAR(canvas->ScaleFactor(), c.m_factor, 1e-5f);
    EXPECT_EQ(canvas->ReferencePixelsPerUnit(), 50.0f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// The cap makes 2400 count as 1080 * 1.6 = 1728, and 1728 / 1920 = 0.9. A match of 3 is clamped to
// 1, so it gives the same. Expand takes the smaller of the width ratio 1 and the height ratio 0.9,
// Shrink the larger. The 1600 by 900 screen is under the cap and matches by width alone.
INSTANTIATE_TEST_SUITE_P(
    Screens, DWKCanvasScalerTest,
    ::testing::Values(ScreenCase{1080, 2400, Mode::MatchWidthOrHeight, 1.0f, {1080, 1728}, 0.9f},
                      ScreenCase{1080, 2400, Mode::MatchWidthOrHeight, 3.0f, {1080, 1728}, 0.9f},
                      ScreenCase{1080, 2400, Mode::Expand, 0.0f, {1080, 1728}, 0.9f},
                      ScreenCase{1080, 2400, Mode::Shrink, 0.0f, {1080, 1728}, 1.0f},
                      ScreenCase{1600, 900, Mode::MatchWidthOrHeight, 0.0f, {1600, 900}, 1600.0f / 1080.0f}));

// With the default cap of 1.6 this screen would count as 1728 high.
TEST(DWKCanvasScalerCapTest, ACapOfZeroLeavesTheScreenAsItIs)
{
    engine::Engine engine;
    engine::Screen::SetResolution(1080, 2400);
    auto* scaler = engine::SceneObject::Create("Canvas")->AddComponent<DWKCanvasScaler>();
    scaler->SetMaxAspectRatio(0.0f);
    EXPECT_EQ(scaler->ScaledScreenSize(), (engine::Vector2{1080, 2400}));
}

TEST(DWKCanvasScalerCapTest, ANewScreenSizeSettingOrOutsideFactorShowsOnTheNextCanvasUpdate)
{
    engine::Engine engine;
    engine::Screen::SetResolution(1080, 1920);
    engine::SceneObject* root = engine::SceneObject::Create("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<DWKCanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
    scaler->SetMaxAspectRatio(0.0f);
    struct Step
    {
        const char* m_change;
        std::function<void()> m_apply;
        float m_factor;
    };
    // The steps build on each other, so their order matters. Matching by width at first keeps 540
    // / 1080 = 0.5, and the wider screen then shows that only width counts. The outside factor of
    // 7 is put back to 2 although no setting changed. The last step caps 1200 at 540 * 1.6 = 864.
    const std::vector<Step> steps = {
        {"as designed", [] {}, 1.0f},
        {"half the screen", [] { engine::Screen::SetResolution(540, 960); }, 0.5f},
        {"matched by width", [&] { scaler->SetMatchWidthOrHeight(0.0f); }, 0.5f},
        {"a wider screen", [] { engine::Screen::SetResolution(1080, 960); }, 1.0f},
        {"a smaller reference", [&] { scaler->SetReferenceResolution({540.0f, 960.0f}); }, 2.0f},
        {"set from outside", [&] { canvas->SetScaleFactor(7.0f); }, 2.0f},
        {"a tall screen", [&] {
             scaler->SetMatchWidthOrHeight(1.0f);
             engine::Screen::SetResolution(540, 1200);
         }, 1200.0f / 960.0f},
        {"capped", [&] { scaler->SetMaxAspectRatio(1.6f); }, 864.0f / 960.0f},
    };
    for (const Step& step : steps) {
        step.m_apply();
        engine.Step(1.0f / 60.0f);
        EXPECT_NEAR(canvas->ScaleFactor(), step.m_factor, 1e-5f) << step.m_change;
    }
}

}  // namespace
