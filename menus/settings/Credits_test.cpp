/*
 * Loads the credits scene from a small XML fixture and checks the lines it builds, the timing of
 * its scroll loop and the content check. The fixture switches to a culture with decimal commas
 * before the scene loads, so a parser that followed the current culture would give wrong numbers.
 */
#include "menus/settings/Credits.h"

#include <gtest/gtest.h>

#include "core/util/CultureInfo.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/settings/SettingsScenes.h"

namespace {

// One entry for each branch of the loader: a heading, an ordinary line with fractional numbers,
// and the version tag with a height of 0.
constexpr const char* CREDITS_XML = R"(<KelStream><credits_text_data_entries><xds_text_data_entries>
<entry a="department_heading" b="x" c="fishmonger_40pt" d="1,0,0,1" e="2" f="" g="" h="12"/>
<entry a="Lead Coder" b="x" c="fishmonger_italstroke_36pt" d="0.5,0.25,1,0.75" e="1.5" f="" g="" h="12.5"/>
<entry a="V[PLT_GetAppVersion()]" b="x" c="fishmonger_20pt" d="1,1,1,1" e="1" f="" g="" h="0"/>
</xds_text_data_entries></credits_text_data_entries></KelStream>)";

/// The credits screen built from a fixture under a culture that writes decimals with commas.
class CreditsTest : public ::testing::Test
{
protected:
    // The old culture is remembered in the initialiser list, before the body replaces it. The
    // version, the text and the scenes have to be in place before LoadScene, since the lines are
    // built from them.
    CreditsTest() : m_previousCulture(&CultureInfo::CurrentCulture())
    {
        NumberFormatInfo comma;
        comma.m_numberDecimalSeparator = ",";
        comma.m_numberGroupSeparator = ".";
        CultureInfo::SetCurrentCulture(CultureInfo::Register(CultureInfo("xx-CREDITS", comma, DateTimeFormatInfo{})));
        engine::App::SetVersion("1.4.0");
        engine::Resources::AddText(SettingsScenes::CREDITS_TEXT, CREDITS_XML);
        SettingsScenes::Register();
        engine::SceneManager::LoadScene(Credits::SCENE_NAME);
        Frames(2);
        m_credits = engine::Object::FindObjectOfType<Credits>();
    }
    // Puts the culture back so that later tests don't run with decimal commas.
    ~CreditsTest() override { CultureInfo::SetCurrentCulture(*m_previousCulture); }

    void Frames(int count, float step = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(step);
    }
    // Children of the column stand in the order of the XML entries, so the index is the entry's
    // position.
    engine::ui::Text& Line(int index)
    {
        return *m_credits->m_credits->GetChild(index)->GetSceneObject()->GetComponent<engine::ui::Text>();
    }
    static engine::Vector2 Size(const engine::ui::Text& text)
    {
        return text.GetSceneObject()->GetComponent<engine::ui::RectTransform>()->SizeDelta();
    }

    const CultureInfo* m_previousCulture;
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    Credits* m_credits = nullptr;
};

TEST_F(CreditsTest, EachEntryBecomesALineWithInvariantNumbersAndHeadingsKeepTheTemplate)
{
    ASSERT_NE(m_credits, nullptr);
    ASSERT_EQ(m_credits->m_credits->ChildCount(), 3);

    engine::ui::Text& heading = Line(0);
    EXPECT_EQ(heading.GetText(), "department_heading");
    // The entry asks for 40pt and a scale of 2, which would give 20 and 2. Seeing 24 and 1 shows
    // that the heading ignored them.
    EXPECT_FLOAT_EQ(heading.FontSize(), 24.0f) << "the template's size";
    EXPECT_FLOAT_EQ(heading.GetSceneObject()->GetTransform()->LocalScale().x, 1.0f);

    engine::ui::Text& line = Line(1);
    EXPECT_EQ(line.GetText(), "Lead Coder");
    EXPECT_FLOAT_EQ(line.FontSize(), 18.0f);
    EXPECT_FLOAT_EQ(line.GetColor().g, 0.25f);
    EXPECT_FLOAT_EQ(line.GetColor().a, 0.75f);
    EXPECT_FLOAT_EQ(line.GetSceneObject()->GetTransform()->LocalScale().z, 1.5f);
    EXPECT_FLOAT_EQ(Size(line).x, 600.0f);
    // 12.5 * 3 = 37.5, and the size above is 36 / 2 = 18.
    EXPECT_FLOAT_EQ(Size(line).y, 37.5f);
    EXPECT_EQ(line.Alignment(), engine::ui::TextAnchor::MiddleCenter) << "placed in its box as the template is";
    EXPECT_FALSE(line.WordWrapping()) << "one line, as the template";

    EXPECT_EQ(Line(2).GetText(), "V1.4.0");
    EXPECT_FLOAT_EQ(Size(Line(2)).y, 30.0f) << "height 0 gives 30";
}

TEST_F(CreditsTest, TheColumnScrollsAndRestartsAfterAbout236Seconds)
{
    ASSERT_NE(m_credits, nullptr);
    engine::Transform& column = *m_credits->m_credits;
    EXPECT_FLOAT_EQ(column.LocalPosition().x, engine::Screen::Width() * 0.5f);
    // 944 steps of a quarter second make 236 seconds, which puts y near 18990.7, just under the
    // restart at 19000. The fixture's two frames can add about 2.7 units, which the tolerance of 5
    // covers.
    Frames(944, 0.25f);
    EXPECT_NEAR(column.LocalPosition().y, 22650.0f * 236.0f / 280.0f - 100.0f, 5.0f) << "236 s in, still going";
    Frames(1, 0.25f);
    // One more step gives 236.25 seconds and y near 19011. The reset happens in that same Update,
    // so the start position is already visible here.
    EXPECT_FLOAT_EQ(column.LocalPosition().y, -100.0f) << "past 236.1 s it starts again";
    Frames(1, 0.25f);
    EXPECT_GT(column.LocalPosition().y, -100.0f) << "and scrolls again";
    EXPECT_EQ(m_credits->m_txtSDK->GetText(), "") << "no string tables: an empty platform title";
}

}  // namespace

namespace {

TEST(CreditsContentTest, TheCheckNamesEntriesWhoseNumbersDoNotParse)
{
    // The fixture used above counts as sound, including its heading and its height of 0.
    EXPECT_TRUE(LoadCredits::CheckCreditsText(CREDITS_XML).empty());
    const std::vector<std::string> problems = LoadCredits::CheckCreditsText(
        R"(<KelStream><credits_text_data_entries><xds_text_data_entries>
<entry a="Art" b="" c="fishmonger_32pt" d="1,1,1" e="1" f="" g="" h="12"/>
<entry a="Audio" b="" c="fishmonger_32pt"/>
</xds_text_data_entries></credits_text_data_entries></KelStream>)");
    // Two entries, two problems. "Art" has a colour with three channels; "Audio" stops at the
    // attribute count, so its missing colour adds no further message.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"Art\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("3 of 8 attributes"), std::string::npos) << problems[1];
    // Well-formed XML without entries is a problem too.
    EXPECT_FALSE(LoadCredits::CheckCreditsText("<KelStream/>").empty());
}

}  // namespace
