/*
 * Tests the font resources, the fonts manager and the localised text labels that depend on it. The
 * resource tests run on a bare engine and read the real font files, while the others use a fixture
 * that registers one small font under each resource name, so there a font is told apart by its
 * name and not by its glyphs. Most tests switch the language and then compare font, material and
 * spacing on a label. The manager must exist before a label is checked, and the fixture takes care
 * of that.
 */
#include "app/ui/DWKFontsManager.h"

#include <gtest/gtest.h>

#include "app/ui/FontResources.h"
#include "app/ui/FontStyleMaterial.h"
#include "app/ui/LocaliseText.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UITestScene.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"

namespace {

using engine::ui::FontStyles;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UITestScene;
using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::testing::LocalisationFixture;

// The fixture loads its fonts from this path, so the machine that runs the tests needs the file
// there.
constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The UI fonts under their resource names, all read from one small font so that the tests need
/// neither the large system fonts nor the time to read them; a fonts manager; labels on a canvas.
class FontsTest : public LocalisationFixture
{
protected:
    // The order matters: translations and fonts are registered before the manager is created,
    // because its Awake reads the current language and loads the default font.
    FontsTest()
    {
        // TWO_LINES holds a backslash followed by the letter n, two characters and not a line
        // break.
        InstallBaseSet({"english", "japanese", "korean", "russian", "thai"},
                       {{"english", {{"TITLE", "Sharpshooter"}, {"TWO_LINES", "One\\nTwo"}}},
                        {"japanese", {{"TITLE", "Sharpshooter ja"}}},
                        {"korean", {{"TITLE", "Sharpshooter ko"}}},
                        {"russian", {{"TITLE", "Sharpshooter ru"}}},
                        {"thai", {{"TITLE", "Sharpshooter th"}}}});
        // Each font is named by the last part of its resource, as "NotoSans_Thai" for
        // "Fonts/Thai/NotoSans_Thai". The manager looks for words in these names, so any other
        // name would change its choices.
        for (const auto& font : FontResources::Fonts())
            engine::Resources::Add(std::string(font.m_resource),
                                   engine::ui::Font::Load(DEJAVU, std::string(FontResources::LeafName(font.m_resource))));
        m_scene = std::make_unique<UITestScene>();
        m_fonts = engine::SceneObject::Create("Fonts")->AddComponent<DWKFontsManager>();
    }
    // The scene goes first, while the localisation state that its components use still stands.
    ~FontsTest() override { m_scene.reset(); }

    // Runs the language change to its end before returning. A failed assertion leaves only this
    // helper, so the calling test carries on and its later checks may fail too.
    void Switch(const std::string& language)
    {
        ASSERT_TRUE(Run(LocalisationManager::Instance()->ChangeLanguage(language)));
    }

    // Adds a bare text component under the canvas; font, material and spacing are left for the
    // test to set.
    Text* Label(const std::string& name)
    {
        RectTransform& rect =
            UITestScene::AddRect(name, m_scene->CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 60});
        return rect.GetSceneObject()->AddComponent<Text>();
    }

    static std::shared_ptr<engine::ui::Font> FontAt(std::string_view resource) { return FontResources::LoadFont(resource); }
    static std::shared_ptr<engine::Material> MaterialAt(std::string_view resource)
    {
        return FontResources::LoadMaterial(resource);
    }
    // Gives a readable word for a missing material, so a comparison fails with a message and does
    // not read through null.
    static std::string NameOf(const std::shared_ptr<engine::Material>& material)
    {
        return material ? material->Name() : "<none>";
    }

    std::unique_ptr<UITestScene> m_scene;
    DWKFontsManager* m_fonts = nullptr;
};

// Uses no fixture, so the fonts come from the files named in the table, and those have to be
// installed.
TEST(FontResourcesTest, TheTableFontsReadFromTheSystemFilesAndCoverTheirScripts)
{
    engine::Engine engine;
    for (const auto& font : FontResources::Fonts()) {
        const auto loaded = FontResources::LoadFont(font.m_resource);
        ASSERT_NE(loaded, nullptr) << font.m_resource << " from " << font.m_file;
        EXPECT_EQ(loaded->Name(), FontResources::LeafName(font.m_resource));
        EXPECT_EQ(FontResources::LoadFont(font.m_resource), loaded) << "read once, then kept";
    }
    // One character stands for each script: a Han ideograph, a Hangul syllable, a Thai consonant
    // and a Cyrillic letter.
    EXPECT_TRUE(FontResources::LoadFont("Fonts/Japanese/NotoSans_Japanese")->HasCharacter(U'\u65E5'));
    EXPECT_TRUE(FontResources::LoadFont("Fonts/Korean/NotoSans_korean")->HasCharacter(U'\uD55C'));
    EXPECT_TRUE(FontResources::LoadFont("Fonts/Thai/NotoSans_Thai")->HasCharacter(U'\u0E01'));
    EXPECT_TRUE(FontResources::LoadFont("Fonts/Latin+Cyrillic/NotoSans_latinCyrillic")->HasCharacter(U'\u0416'));
    EXPECT_EQ(FontResources::LoadFont("Fonts/Unknown"), nullptr);
}

TEST(FontResourcesTest, MaterialsAreMadeForKnownFontsAndStylesOnly)
{
    engine::Engine engine;
    const auto blue = FontResources::LoadMaterial("Fonts/Japanese/NotoSans_Japanese_sBlue2");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->Name(), "NotoSans_Japanese_sBlue2");
    // The name alone would not show that the material carries a style, so its type and outline are
    // checked as well.
    const auto* styled = dynamic_cast<const FontStyleMaterial*>(blue.get());
    ASSERT_NE(styled, nullptr);
    EXPECT_GT(styled->OutlineWidth(), 0.0f);
    EXPECT_EQ(FontResources::LoadMaterial("Fonts/Japanese/NotoSans_Japanese_sBlue2"), blue);

    EXPECT_NE(FontResources::LoadMaterial("Fonts/Japanese/NotoSans_Japanese Material"), nullptr);
    EXPECT_NE(FontResources::LoadMaterial("Fonts/Fishmonger ECB Plain SDF stroke2"), nullptr);
    // Each name breaks one rule: a space where a Noto name needs an underscore, an underscore
    // where the display font needs a space, an unknown style, an unknown font, and a font name
    // with no style at all.
    for (const char* unknown : {"Fonts/Japanese/NotoSans_Japanese sBlue2", "Fonts/Fishmonger ECB Plain SDF_sBlue",
                                "Fonts/Japanese/NotoSans_Japanese_sPink", "Fonts/Other_sBlue", "Fonts/Japanese/NotoSans_Japanese"})
        EXPECT_EQ(FontResources::LoadMaterial(unknown), nullptr) << unknown;
}

// Goes through three languages on one manager, so it also shows that a set outlives the language
// it was loaded for.
TEST_F(FontsTest, EachLanguageGetsItsFontAndItsSetIsKeptForTheRun)
{
    EXPECT_EQ(m_fonts->DefaultFontName(), "Fishmonger ECB Plain SDF");
    EXPECT_EQ(m_fonts->GetCurrentFontAsset()->Name(), "Fishmonger ECB Plain SDF");
    EXPECT_TRUE(m_fonts->MaterialsDict().contains("defalult"));

    Switch("japanese");
    EXPECT_EQ(m_fonts->CurrentLanguage(), "japanese");
    EXPECT_EQ(m_fonts->GetCurrentFontAsset(), FontAt("Fonts/Japanese/NotoSans_Japanese"));
    ASSERT_TRUE(m_fonts->MaterialsDict().contains("japanese"));
    const auto& japanese = m_fonts->MaterialsDict().at("japanese");
    EXPECT_EQ(NameOf(japanese[0]), "NotoSans_Japanese Material");
    EXPECT_EQ(NameOf(japanese[10]), "NotoSans_Japanese_stroke2");

    Switch("english");
    EXPECT_EQ(m_fonts->GetCurrentFontAsset()->Name(), "Fishmonger ECB Plain SDF");
    EXPECT_TRUE(m_fonts->MaterialsDict().contains("japanese"));
    // Index 10 is " stroke" in the display font's set but "_stroke2" in a Noto set, because the
    // two suffix tables are ordered differently.
    EXPECT_EQ(NameOf(m_fonts->MaterialsDict().at("defalult")[10]), "Fishmonger ECB Plain SDF stroke");

    Switch("russian");
    EXPECT_EQ(m_fonts->GetCurrentFontAsset()->Name(), "NotoSans_latinCyrillic");
}

// Disabling removes the manager's language handler, so the font chosen at creation stays.
TEST_F(FontsTest, ADisabledManagerIgnoresLanguageChanges)
{
    m_fonts->SetEnabled(false);
    Switch("japanese");
    EXPECT_EQ(m_fonts->GetCurrentFontAsset()->Name(), "Fishmonger ECB Plain SDF");
}

// A language to switch to, the material name asked for, and the name expected from that language's
// set.
struct MaterialCase
{
    const char* m_language;
    const char* m_asked;
    const char* m_expected;
};

// The names asked for belong to other fonts, as they would on a label that has not been switched
// yet. The "sRed" case expects the base material because the lookup has no such word in its list.
TEST_F(FontsTest, MaterialsMapToTheSameStyleOfTheCurrentFont)
{
    const MaterialCase cases[] = {
        {"thai", "NotoSans_korean_sBlue2", "NotoSans_Thai_sBlue2"},
        {"thai", "NotoSans_korean_sBlue", "NotoSans_Thai_sBlue"},
        {"thai", "NotoSans_korean_sRed", "NotoSans_Thai Material"},
        {"thai", "NotoSans_korean_stroke2", "NotoSans_Thai_stroke2"},
        {"thai", "Fishmonger ECB Plain SDF stroke", "NotoSans_Thai_stroke"},
        {"thai", "Fishmonger ECB Plain SDF UPurple", "NotoSans_Thai_UPurple"},
        // The display font's set has " stroke2" ahead of " stroke".
        {"english", "NotoSans_korean_stroke", "Fishmonger ECB Plain SDF stroke2"},
        {"english", "NotoSans_korean_sLight", "Fishmonger ECB Plain SDF sLight"},
        {"english", "NotoSans_korean Material", "Fishmonger ECB Plain SDF Material"},
    };
    for (const MaterialCase& c : cases) {
        Switch(c.m_language);
        EXPECT_EQ(NameOf(m_fonts->GetMaterialByName(c.m_asked)), c.m_expected) << c.m_language << " " << c.m_asked;
    }
}

// The null material has to be in place before the switch, since a set is loaded on the first
// switch to its language and then kept. The result is null and not the base material, because
// "sGreen" is a known style. Index 3 is the place of "_sGreen" in a Noto set.
TEST_F(FontsTest, AStyleMissingFromTheCurrentSetGivesNone)
{
    engine::Resources::Remove("Fonts/Thai/NotoSans_Thai_sGreen");
    FontResources::AddMaterial("Fonts/Thai/NotoSans_Thai_sGreen", nullptr);
    Switch("thai");
    EXPECT_EQ(m_fonts->GetMaterialByName("NotoSans_korean_sGreen"), nullptr);
    EXPECT_EQ(m_fonts->MaterialsDict().at("thai")[3], nullptr);
}

// Covers the paths through CheckCurrentFont in turn: a label already on the current font, one that
// switches, and an italic one that stays, turns to Noto and comes back.
TEST_F(FontsTest, CheckCurrentFontSwitchesFontMaterialAndSpacing)
{
    // This label already has the font that Russian selects, so only its spacing changes and its
    // material stays.
    Text* latin = Label("Latin");
    latin->SetFont(FontAt("Fonts/Latin+Cyrillic/NotoSans_latinCyrillic"));
    latin->SetMaterial(MaterialAt("Fonts/Latin+Cyrillic/NotoSans_latinCyrillic_sGreen"));
    Switch("russian");
    m_fonts->CheckCurrentFont(latin);
    EXPECT_EQ(latin->CharacterSpacing(), -4.0f);
    EXPECT_EQ(latin->LineSpacing(), -30.0f);
    EXPECT_EQ(NameOf(latin->GetMaterial()), "NotoSans_latinCyrillic_sGreen");

    Switch("english");
    Text* japanese = Label("Japanese");
    japanese->SetFont(FontAt("Fonts/Japanese/NotoSans_Japanese"));
    japanese->SetMaterial(MaterialAt("Fonts/Japanese/NotoSans_Japanese_sGreen"));
    // A value that no path sets, so the zero expected below must come from the switch.
    japanese->SetCharacterSpacing(7.0f);
    m_fonts->CheckCurrentFont(japanese);
    EXPECT_EQ(japanese->GetFont(), m_fonts->GetCurrentFontAsset());
    EXPECT_EQ(NameOf(japanese->GetMaterial()), "Fishmonger ECB Plain SDF sGreen");
    EXPECT_EQ(japanese->CharacterSpacing(), 0.0f);
    EXPECT_EQ(japanese->LineSpacing(), 0.0f);

    // An italic display-font label keeps its font while the display font is current.
    Text* italic = Label("Italic");
    italic->SetFont(m_fonts->FishmongerItalicFont());
    // Still 3 after the check, which shows that the early return comes before any spacing is
    // written.
    italic->SetCharacterSpacing(3.0f);
    m_fonts->CheckCurrentFont(italic);
    EXPECT_EQ(italic->GetFont()->Name(), "Fishmonger ECB Italic SDF");
    EXPECT_EQ(italic->CharacterSpacing(), 3.0f);

    // With a Noto font current it takes that font in italic style.
    Switch("korean");
    m_fonts->CheckCurrentFont(italic);
    EXPECT_EQ(italic->GetFont()->Name(), "NotoSans_korean");
    EXPECT_EQ(italic->FontStyle(), FontStyles::Italic);

    // Back on the display font, an italic-style label gets the italic display font instead.
    Switch("english");
    // The italic style set under Korean is what leads back to the italic font here. The style
    // returns to normal, since the font itself is now slanted.
    m_fonts->CheckCurrentFont(italic);
    EXPECT_EQ(italic->GetFont()->Name(), "Fishmonger ECB Italic SDF");
    EXPECT_EQ(italic->FontStyle(), FontStyles::Normal);
    EXPECT_EQ(italic->GetMaterial(), m_fonts->ItalicStrokeMat());
    ASSERT_NE(m_fonts->ItalicStrokeMat(), nullptr);
}

// One label serves all the cases, as each call replaces its font whatever it was. Polish and Greek
// expect the display font although the manager's own table gives them the Latin and Cyrillic one.
TEST_F(FontsTest, SetLanguageFontShowsOnlyRussianInTheLatinNotoFont)
{
    Text* label = Label("Entry");
    const std::pair<const char*, const char*> cases[] = {
        {"japanese", "NotoSans_Japanese"}, {"chinese_traditional", "NotoSans_ChineseTrad"},
        {"russian", "NotoSans_latinCyrillic"}, {"polish", "Fishmonger ECB Plain SDF"},
        {"greek", "Fishmonger ECB Plain SDF"}, {"english", "Fishmonger ECB Plain SDF"}};
    for (const auto& [language, font] : cases) {
        m_fonts->SetLanguageFont(label, language);
        EXPECT_EQ(label->GetFont()->Name(), font) << language;
    }
}

// Adds localised labels to the fonts fixture, starting on the display font with the spacing that
// CheckCurrentFont gives it.
class LocaliseTextTest : public FontsTest
{
protected:
    /// A label in the display font with its own spacing and a localised-text component.
    LocaliseText* Localised(const std::string& name, const std::string& key, const std::string& material = " sBlue")
    {
        // The label is fully styled before the localising component joins it, and the key is set
        // before the first Step, after which the tests read the text.
        Text* text = Label(name);
        text->SetFont(FontAt(DWKFontsManager::DEFAULT_FONT_RESOURCE));
        text->SetMaterial(MaterialAt(std::string(DWKFontsManager::DEFAULT_FONT_RESOURCE) + material));
        text->SetCharacterSpacing(-4.0f);
        text->SetLineSpacing(-30.0f);
        LocaliseText* label = text->GetSceneObject()->AddComponent<LocaliseText>();
        label->m_key = key;
        return label;
    }
};

// Listeners see the translation without its suffix, and the suffix is in place once the update is
// over. The two events fire in order, the plain one before the adapter.
TEST_F(LocaliseTextTest, TheSuffixFollowsTheTextThatListenersSee)
{
    LocaliseText* label = Localised("Skill", "TITLE");
    std::vector<std::string> seen;
    label->OnTextUpdated.Add([&] { seen.push_back(label->TextComponent()->GetText()); });
    label->OnTextUpdatedAdapter.Add([&] { seen.push_back("adapter"); });
    label->m_additiveText = "++";
    Step();
    EXPECT_EQ(label->TextComponent()->GetText(), "Sharpshooter++");
    EXPECT_EQ(seen, (std::vector<std::string>{"Sharpshooter", "adapter"}));

    // A new suffix does not show by itself; the label keeps "++" until Localise builds the text
    // again.
    label->SetAdditiveText("+");
    EXPECT_EQ(label->TextComponent()->GetText(), "Sharpshooter++");
    label->Localise();
    EXPECT_EQ(label->TextComponent()->GetText(), "Sharpshooter+");

    label->SetKey("");
    EXPECT_EQ(label->TextComponent()->GetText(), "+");
}

// Counts laid-out lines rather than comparing strings, so it holds only if the two characters in
// the translation really become a line break.
TEST_F(LocaliseTextTest, ABackslashNInATranslationBreaksTheLine)
{
    LocaliseText* label = Localised("Lines", "TWO_LINES");
    Step();
    const auto layout = label->TextComponent()->GetLayout();
    EXPECT_EQ(layout.m_lines.size(), 2u);
}

// Expects text, font and material to change together on one switch. That needs the manager to take
// the new language before the label asks it for a font; in the other order the label would get the
// previous language's font.
TEST_F(LocaliseTextTest, ALanguageChangeSwitchesLiveLabelsToTheNewFontAfterTheManager)
{
    LocaliseText* label = Localised("Title", "TITLE");
    Step();
    Text* text = label->TextComponent();

    Switch("korean");
    EXPECT_EQ(text->GetText(), "Sharpshooter ko");
    EXPECT_EQ(text->GetFont()->Name(), "NotoSans_korean");
    EXPECT_EQ(NameOf(text->GetMaterial()), "NotoSans_korean_sBlue");
    // The manager leaves a switched label at zero spacing, so these values are set outside it.
    EXPECT_EQ(text->CharacterSpacing(), -2.0f);
    EXPECT_EQ(text->LineSpacing(), -10.0f);

    Switch("russian");
    EXPECT_EQ(text->GetFont()->Name(), "NotoSans_latinCyrillic");
    EXPECT_EQ(NameOf(text->GetMaterial()), "NotoSans_latinCyrillic_sBlue");
    EXPECT_EQ(text->CharacterSpacing(), -4.0f);
    EXPECT_EQ(text->LineSpacing(), -30.0f);

    Switch("english");
    EXPECT_EQ(text->GetFont()->Name(), "Fishmonger ECB Plain SDF");
    EXPECT_EQ(NameOf(text->GetMaterial()), "Fishmonger ECB Plain SDF sBlue");
}

// One label starts in the italic font and must keep it, spacing included. The other starts in a
// Noto font with the italic style and must take the italic font when the language returns to
// English.
TEST_F(LocaliseTextTest, ItalicLabelsKeepOrTakeTheItalicDisplayFont)
{
    LocaliseText* keeps = Localised("Keeps", "TITLE");
    keeps->TextComponent()->SetFont(m_fonts->FishmongerItalicFont());
    keeps->TextComponent()->SetCharacterSpacing(5.0f);
    Step();
    EXPECT_EQ(keeps->TextComponent()->GetFont()->Name(), "Fishmonger ECB Italic SDF");
    EXPECT_EQ(keeps->TextComponent()->CharacterSpacing(), 5.0f);

    // The second label is made after this switch, so its Japanese font is already the current one
    // and its italic style is left alone until English returns.
    Switch("japanese");
    LocaliseText* takes = Localised("Takes", "TITLE");
    takes->TextComponent()->SetFont(FontAt("Fonts/Japanese/NotoSans_Japanese"));
    takes->TextComponent()->SetFontStyle(FontStyles::Italic);
    Step();
    Switch("english");
    EXPECT_EQ(takes->TextComponent()->GetFont()->Name(), "Fishmonger ECB Italic SDF");
    EXPECT_EQ(takes->TextComponent()->FontStyle(), FontStyles::Normal);
    EXPECT_EQ(takes->TextComponent()->GetMaterial(), m_fonts->ItalicStrokeMat());
}

// The label has a key with a Thai translation, so "12:00" would be replaced if the flag were
// ignored. The flag is cleared before the first Step, ahead of any update that could translate the
// text.
TEST_F(LocaliseTextTest, WithoutAutomaticTranslationOnlyTheFontChanges)
{
    LocaliseText* label = Localised("Plain", "TITLE");
    label->m_automaticTranslation = false;
    label->TextComponent()->SetText("12:00");
    Step();
    Switch("thai");
    EXPECT_EQ(label->TextComponent()->GetText(), "12:00");
    EXPECT_EQ(label->TextComponent()->GetFont()->Name(), "NotoSans_Thai");
}

}  // namespace
