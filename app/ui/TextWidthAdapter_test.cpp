/*
 * Pins down how a label's box follows its text: the width per character is measured as the adapter
 * is added, and each later SetWidth call applies it. The tests build a label through one fixture
 * helper, change its text or its references, call SetWidth and read the box size back.
 */
#include "app/ui/TextWidthAdapter.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/testing/UITestScene.h"

namespace {

using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UITestScene;

class TextWidthAdapterTest : public ::testing::Test
{
protected:
    /// A label of that text in a box of that size, then its adapter.
    TextWidthAdapter* Adapted(const std::string& text, engine::Vector2 size)
    {
        RectTransform& rect = UITestScene::AddRect("Label", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        // The text has to be set before the adapter is added, because the adapter measures text
        // and box at that moment.
        rect.GetSceneObject()->AddComponent<Text>()->SetText(text);
        return rect.GetSceneObject()->AddComponent<TextWidthAdapter>();
    }

    engine::Engine m_engine;
    UITestScene m_scene;
};

TEST_F(TextWidthAdapterTest, TheWidthFollowsTheTextAtTheMeasuredWidthPerCharacter)
{
    // 80 wide for 4 characters measures 20 each, so nine characters need 9 * 20 + 15 = 195. The
    // height stays 40.
    TextWidthAdapter* adapter = Adapted("Team", {80, 40});
    EXPECT_EQ(adapter->m_widthProportion, 20.0f);
    EXPECT_EQ(adapter->m_initialText, "Team");
    adapter->m_textComponent->SetText("Team name");
    adapter->SetWidth();
    EXPECT_EQ(adapter->m_rectTransformComponent->SizeDelta(), (engine::Vector2{9 * 20 + 15, 40}));
}

TEST_F(TextWidthAdapterTest, AnEmptyStartOrAnUnmeasuredProportionUsesFourteenPerCharacter)
{
    TextWidthAdapter* adapter = Adapted("", {80, 40});
    EXPECT_EQ(adapter->m_widthProportion, 0.0f);
    // Ten characters at the fallback of 14 make 140, and the margin brings it to 155.
    adapter->m_textComponent->SetText("0123456789");
    adapter->SetWidth();
    EXPECT_EQ(adapter->m_rectTransformComponent->SizeDelta(), (engine::Vector2{155, 40}));
}

TEST_F(TextWidthAdapterTest, BeforeTheLabelIsKnownTheWidthIsTwelvePerCharacter)
{
    TextWidthAdapter* adapter = Adapted("Abc", {60, 30});
    // Without the label, the three starting characters count at 12 each, not at the measured 60 /
    // 3 = 20: 36 + 15 = 51.
    adapter->m_textComponent = {};
    adapter->SetWidth();
    EXPECT_EQ(adapter->m_rectTransformComponent->SizeDelta(), (engine::Vector2{3 * 12 + 15, 30}));
}

}  // namespace
