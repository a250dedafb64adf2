/*
 * Runs localised labels in a stepped engine scene with an English and a German string table, and
 * compares what ends up in the Text beside each label. The constructor installs the tables before
 * a test body sets a key, steps a frame or changes the language. One case leaves the Text out and
 * reads the captured log instead.
 */
#include "platform/localisation/UI/LocaliseText.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UITestScene.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"

namespace {

using engine::LogSeverity;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UITestScene;
using namespace Tarnby::Localisation;
using Tarnby::Localisation::UI::LocaliseText;
using Tarnby::Localisation::testing::LocalisationFixture;

class UILocaliseTextTest : public LocalisationFixture
{
protected:
    UILocaliseTextTest()
    {
        // RED exists only in the English table, so the colour test has to run in English.
        InstallBaseSet({"english", "german"},
                       {{"english", {{"PLAY", "Play"}, {"OF", "%i of %i"}, {"RED", "<COL=255,0,0>Red</COL>"}}},
                        {"german", {{"PLAY", "Spielen"}, {"OF", "%i von %i"}}}});
        m_scene = std::make_unique<UITestScene>();
    }
    // The scene is released while the engine still runs; the base fixture shuts the engine down in
    // its own destructor, which comes after this one.
    ~UILocaliseTextTest() override { m_scene.reset(); }

    /// A Text with a LocaliseText beside it, on a rectangle of the canvas.
    Text* Label(const std::string& name, LocaliseText** localised = nullptr)
    {
        RectTransform& rect =
            UITestScene::AddRect(name, m_scene->CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 60});
        Text* text = rect.GetSceneObject()->AddComponent<Text>();
        LocaliseText* label = rect.GetSceneObject()->AddComponent<LocaliseText>();
        if (localised)
            *localised = label;
        return text;
    }

    std::unique_ptr<UITestScene> m_scene;
};

TEST_F(UILocaliseTextTest, WritesTheLabelIntoItsTextAndFollowsTheLanguage)
{
    LocaliseText* label = nullptr;
    Text* text = Label("Play button", &label);
    // Written straight to the field instead of through SetKey, so the text is filled in by the
    // frame stepped next.
    label->m_key = "PLAY";
    Step();
    EXPECT_EQ(label->TextComponent(), text);
    EXPECT_EQ(text->GetText(), "Play");

    ASSERT_TRUE(Run(LocalisationManager::Instance()->ChangeLanguage("german")));
    EXPECT_EQ(text->GetText(), "Spielen");
}

TEST_F(UILocaliseTextTest, TwoReplacementsFillTheRenumberedPlaceholders)
{
    LocaliseText* label = nullptr;
    Text* text = Label("Progress", &label);
    // The English text holds %i twice, yet the second replacement is added under %s. The 3 must
    // land in the first place and the 5 in the second.
    label->AddReplacement("%i", "3", false);
    label->AddReplacement("%s", "5", false);
    label->SetKey("OF");
    EXPECT_EQ(text->GetText(), "3 of 5");

    // The replacements are not added again: the label must keep them and apply them to the German
    // text.
    ASSERT_TRUE(Run(LocalisationManager::Instance()->ChangeLanguage("german")));
    EXPECT_EQ(text->GetText(), "3 von 5");
}

TEST_F(UILocaliseTextTest, AColouredRunBecomesRichText)
{
    LocaliseText* label = nullptr;
    Text* text = Label("Warning", &label);
    label->SetKey("RED");
    // The decimal parts 255,0,0 turn into the hex digits ff, 00 and 00.
    EXPECT_EQ(text->GetText(), "<color=#ff0000>Red</color>");
}

TEST_F(UILocaliseTextTest, TheDefaultKeyIsTheTextsOwnText)
{
    LocaliseText* label = nullptr;
    Text* text = Label("Authored", &label);
    text->SetText("PLAY");
    // Reads "PLAY" as the key and then overwrites it with "Play", which is why key and text are
    // checked separately.
    label->SetDefaultKey();
    EXPECT_EQ(label->Key(), "PLAY");
    EXPECT_EQ(text->GetText(), "Play");
}

TEST_F(UILocaliseTextTest, WithoutATextTheLabelIsLoggedAndNothingBreaks)
{
    // No Text is added to this object, so setting the key ends in SetValue's error branch.
    auto* label = engine::SceneObject::Create("Bare")->AddComponent<LocaliseText>();
    label->SetKey("PLAY");
    EXPECT_EQ(label->TextComponent(), nullptr);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "LocaliseText on 'Bare' has no Text to write to"));
}

}  // namespace
