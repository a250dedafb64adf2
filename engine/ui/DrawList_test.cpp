/*
 * Checks the draw list built from small scenes: where quads land in screen pixels, how they are
 * tinted, clipped and textured, and the order in which commands come out. Each test sets up
 * components, calls BuildDrawList directly without stepping a frame, and reads the commands. The
 * expected numbers rest on a canvas of 800 by 600 pixels, whose centre is (400, 300).
 */
#include "engine/ui/DrawList.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

constexpr float TOLERANCE = 1e-3f;

// Copies out the quads in drawing order and drops the text runs.
std::vector<DrawQuad> Quads(const DrawList& list)
{
    std::vector<DrawQuad> quads;
    for (const DrawCommand& command : list.m_commands)
        if (const auto* quad = std::get_if<DrawQuad>(&command))
            quads.push_back(*quad);
    return quads;
}

// Shoelace sum over the four corners. The absolute value makes the winding irrelevant, and a
// triangle stored with its last corner repeated works too, since the repeated pair adds zero.
float Area(const DrawQuad& q)
{
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2& a = q.m_positions[i];
        const Vector2& b = q.m_positions[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) / 2.0f;
}

class DrawListTest : public ::testing::Test
{
protected:
    Image& AddImage(const std::string& name, Transform& parent, const Vector2& position, const Vector2& size)
    {
        RectTransform& rect = UITestScene::AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return *rect.GetSceneObject()->AddComponent<Image>();
    }

    Engine m_engine;
    UITestScene m_scene;
};

TEST_F(DrawListTest, ImagesBecomeQuadsInScreenPixelsWithGroupAlphaAndMaskClipping)
{
    Image& image = AddImage("Image", m_scene.CanvasRect(), {}, {100, 50});
    image.SetColor({1, 0, 0, 1});
    image.GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Anchored and pivoted at the bottom left corner, so it covers 0..100 on both axes. It has no
    // graphic of its own, which is why only two quads are expected.
    RectTransform& view = UITestScene::AddRect("View", m_scene.CanvasRect(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    view.GetSceneObject()->AddComponent<RectMask2D>();
    AddImage("Inside", view, {}, {300, 300});

    const std::vector<DrawQuad> quads = Quads(BuildDrawList());
    ASSERT_EQ(quads.size(), 2u);
    // Centred on (400, 300), 100 by 50 pixels reach from (350, 275) to (450, 325).
    EXPECT_TRUE(quads[0].m_positions[0].Equals({350, 275}));
    EXPECT_TRUE(quads[0].m_positions[2].Equals({450, 325}));
    EXPECT_FLOAT_EQ(quads[0].m_color.a, 0.5f);
    EXPECT_FALSE(quads[0].m_clipped);
    EXPECT_TRUE(quads[1].m_clipped);
    EXPECT_EQ(quads[1].m_clipRect, engine::Rect(0, 0, 100, 100));
}

TEST_F(DrawListTest, RawImageShowsItsUvRectangleOfTheTexture)
{
    RectTransform& rect = UITestScene::AddRect("Raw", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    auto* raw = rect.GetSceneObject()->AddComponent<RawImage>();
    raw->SetTexture(std::make_shared<Texture2D>(64, 32));
    raw->SetUvRect({0.25f, 0.0f, 2.0f, 1.0f});
    // Native size counts the shown part of the texture: 64 * 2 by 32 * 1 is 128 by 32.
    raw->SetNativeSize();
    EXPECT_TRUE(rect.GetRect().size().Equals({128, 32}));
    const std::vector<DrawQuad> quads = Quads(BuildDrawList());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].m_texture, raw->GetTexture());
    EXPECT_TRUE(quads[0].m_uvs[0].Equals({0.25f, 0.0f}));
    // The far corner is offset plus size, 0.25 + 2 = 2.25, and isn't clamped to 1.
    EXPECT_TRUE(quads[0].m_uvs[2].Equals({2.25f, 1.0f}));
}

TEST_F(DrawListTest, RadialFillCoversItsShareOfTheRectangle)
{
    Image& image = AddImage("Ring", m_scene.CanvasRect(), {}, {100, 100});
    image.SetType(Image::Type::Filled);
    // At whole eighths of a turn the swept area of a square is proportional to the angle.
    for (float amount : {0.125f, 0.25f, 0.625f, 1.0f}) {
        image.SetFillAmount(amount);
        float area = 0.0f;
        for (const DrawQuad& quad : Quads(BuildDrawList()))
            area += Area(quad);
        // An eighth of a turn covers 1250 of the 10000 square pixels, however many quads it is cut
        // into.
        EXPECT_NEAR(area, 10000.0f * amount, 1.0f) << amount;
    }
    image.SetFillAmount(0.25f);
    // Clockwise from the bottom: the lower-left quarter.
    for (const DrawQuad& quad : Quads(BuildDrawList()))
        for (const Vector2& p : quad.m_positions) {
            EXPECT_LE(p.x, 400 + TOLERANCE);
            EXPECT_LE(p.y, 300 + TOLERANCE);
        }
}

TEST_F(DrawListTest, HigherSortingOrderCanvasesDrawLaterAndTextsBecomeRuns)
{
    // Created before the other objects, so only its sorting order of 5 can put its image last.
    Canvas& top = UITestScene::AddCanvas("Top", 5);
    Image& upper = AddImage("Upper", *top.GetTransform(), {}, {10, 10});
    Image& lower = AddImage("Lower", m_scene.CanvasRect(), {}, {10, 10});
    RectTransform& label = UITestScene::AddRect("Label", m_scene.CanvasRect(), {0, 1}, {0, 1}, {0, 0}, {300, 40}, {0, 1});
    auto* text = label.GetSceneObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Go <b>now</b>");

    const DrawList list = BuildDrawList();
    // The bold markup splits the label into two runs, which together with the two images makes
    // four commands.
    ASSERT_EQ(list.m_commands.size(), 4u);
    EXPECT_EQ(std::get<DrawQuad>(list.m_commands[0]).m_source, &lower);
    const auto& first = std::get<DrawTextRun>(list.m_commands[1]);
    EXPECT_EQ(first.m_text, "Go ");
    EXPECT_NEAR(first.m_baselineOrigin.x, 0, TOLERANCE);
    EXPECT_NEAR(first.m_baselineOrigin.y, 600 - text->GetFont()->Ascender(20), TOLERANCE);
    EXPECT_EQ(std::get<DrawTextRun>(list.m_commands[2]).m_style, FontStyles::Bold);
    EXPECT_EQ(std::get<DrawQuad>(list.m_commands[3]).m_source, &upper);
}

}  // namespace
}  // namespace engine::ui
