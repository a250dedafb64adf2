/*
 * Runs the story popup in the app shell against a small story table and checks what the player
 * would see. The fixture installs the table, registers the popup's scene and logs every clip that
 * starts, so tests can compare whole panels as ordered lists. Open launches a story and lets its
 * first panel finish; Continue presses the button and returns the clips that follow. The last
 * group gives the popup screen points to keep clear and checks where the speakers stand. Much of
 * the popup's state is static, so the destructors put it back.
 */
#include "gamedata/StoryManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/animation/UIAnimComponentAnimation.h"
#include "app/animation/UIAnimationComp.h"
#include "app/content/BuiltInResources.h"
#include "app/testing/ShellTestScene.h"
#include "app/ui/LocaliseText.h"
#include "app/ui/ScreenLayout.h"
#include "engine/Screen.h"
#include "engine/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/StoryDataResource.h"
#include "progression/testing/ProgressionTables.h"

namespace {

namespace fs = std::filesystem;
using Character = StoryManager::Character;
using CenterPos = StoryManager::CenterCharacterPos;

// One row per panel: story, panel, left, centre, right, left speech, centre speech, right
// speech, centre position, takes input, backdrop.
std::string Row(int story, int panel, const char* left, const char* centre, const char* right, const char* leftSpeech,
                const char* centreSpeech, const char* centrePos, int takesInput, int backdrop)
{
    // The right speech is always empty and the expressions are fixed, so neither is a parameter.
    // Values go into the XML unescaped, so they must not contain quotes, ampersands or angle
    // brackets.
    return "<story_data story_id=\"" + std::to_string(story) + "\" panel_id=\"" + std::to_string(panel) + "\" left_character=\"" +
           left + "\" right_character=\"" + right + "\" center_character=\"" + centre +
           "\" left_expression=\"Good\" right_expression=\"Good\" center_expression=\"Neutral\" left_speech=\"" + leftSpeech +
           "\" right_speech=\"\" center_speech=\"" + centreSpeech + "\" center_position=\"" + centrePos + "\" takes_input=\"" +
           std::to_string(takesInput) + "\" darkenator_on=\"" + std::to_string(backdrop) + "\"/>\n";
}

// In the two-panel stories the second row differs from the first only in what its case is about.
// The last two stories have one panel each and differ only in their id, so any difference in
// behaviour comes from the id.
const std::string STORIES = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<story_data>\n") +
    // The coach speaks twice on the left.
    Row(10, 0, "Coach", "CharacterNone", "CharacterNone", "[ID_A]", "", "CenterCenter", 1, 0) +
    Row(10, 1, "Coach", "CharacterNone", "CharacterNone", "[ID_B]", "", "CenterCenter", 1, 0) +
    // The coach falls silent.
    Row(11, 0, "Coach", "CharacterNone", "CharacterNone", "[ID_A]", "", "CenterCenter", 1, 0) +
    Row(11, 1, "Coach", "CharacterNone", "CharacterNone", "", "", "CenterCenter", 1, 0) +
    // The centre character moves to the top right.
    Row(12, 0, "CharacterNone", "Owner", "CharacterNone", "", "[ID_A]", "CenterCenter", 1, 0) +
    Row(12, 1, "CharacterNone", "Owner", "CharacterNone", "", "[ID_A]", "TopRight", 1, 0) +
    // The backdrop goes off as the left character changes.
    Row(13, 0, "Coach", "CharacterNone", "CharacterNone", "[ID_A]", "", "CenterCenter", 1, 1) +
    Row(13, 1, "Reporter", "CharacterNone", "CharacterNone", "[ID_B]", "", "CenterCenter", 1, 0) +
    Row(1001003, 0, "Coach", "CharacterNone", "CharacterNone", "[ID_A]", "", "CenterCenter", 1, 0) +
    Row(1001001, 0, "Coach", "CharacterNone", "CharacterNone", "[ID_A]", "", "CenterCenter", 1, 0) + "</story_data>\n";

/// The popup over the app shell with a story table of the stories above; every clip the popup
/// starts is logged as "<object> <clip>".
class StoryPopupTest : public ShellTestScene
{
protected:
    StoryPopupTest()
    {
        engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
        BuiltInResources::Load();
        InstallStories();
        StoryManager::SetStoryTable(&m_table);
        // The clips are hooked inside the scene builder because the nodes exist only once
        // BuildScene has run, and the popup's opening clips must be logged too.
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME), [this](engine::Scene scene) {
            StoryManager::BuildScene(scene);
            HookClips();
        });
        m_finished = StoryManager::StoryPanelAnimsFinished.Add([this] { ++m_panelsFinished; });
        m_closed = StoryManager::StoryWindowClosed.Add([this] {
            ++m_windowsClosed;
            // Taken inside the event, since by the time a test looks the popup has already left
            // the stack.
            m_popupsWhenClosed = m_manager->PopUpStack().size();
        });
        GoTo("PlayMenu");
    }
    ~StoryPopupTest() override
    {
        // The listeners capture this fixture and the story table is one of its members, so both
        // are detached before they are destroyed. The launch parameters are reset so that the next
        // test does not inherit a story.
        StoryManager::StoryPanelAnimsFinished.Remove(m_finished);
        StoryManager::StoryWindowClosed.Remove(m_closed);
        StoryManager::SetStoryTable(nullptr);
        StoryManager::s_launchParameters = {};
        DataTableSource::SetCoreDataBundle(nullptr);
        engine::App::SetContentPath({});
        fs::remove_all(m_folder);
    }

    void InstallStories()
    {
        // ASSERT leaves only the function it stands in, so these checks are in a void helper the
        // constructor can call.
        ASSERT_TRUE(progression::testing::InstallCoreTables(m_folder, {{"story_data", STORIES}}));
        ASSERT_TRUE(m_table.Allocate());
    }

    void HookClips()
    {
        auto* story = engine::Object::FindObjectOfType<StoryManager>(true);
        ASSERT_NE(story, nullptr);
        // The popup's own object comes first, for clips such as "StoryPopup story_in", followed by
        // the nodes the characters stand on.
        std::vector<engine::SceneObject*> nodes{story->GetSceneObject()};
        for (const auto& node : story->m_posNodes)
            nodes.push_back(node.Get());
        for (engine::SceneObject* node : nodes)
            for (const auto& clip : node->GetComponent<UIAnimationComp>()->Animations()) {
                // Switched on for each clip together with its listener, since the log relies on
                // the start event. The listener copies both names, so a log line does not depend
                // on the node or clip any more.
                clip->UseOnStartEvent = true;
                clip->OnStart.Add([this, name = node->Name(), clip = clip->AnimationName] { m_clips.push_back(name + " " + clip); });
            }
    }

    /// Opens the story and plays its first panel to the end.
    StoryManager* Open(int storyId)
    {
        StoryManager::LaunchStoryScreen(storyId);
        // Two seconds at 60 frames a second, enough for a panel to play out. The result is null if
        // the popup has closed by then, as it does for an unknown story.
        Frames(120);
        return StoryManager::Current();
    }
    /// The clips of the next panel (or of the close).
    std::vector<std::string> Continue(StoryManager& story)
    {
        // Drops the clips of earlier panels so that the result holds this step alone.
        m_clips.clear();
        story.ContinueOnClick();
        Frames(120);
        return m_clips;
    }

    fs::path m_folder = fs::temp_directory_path() / ("dwk_story_" + std::to_string(::getpid()));
    StoryDataResource m_table;
    std::vector<std::string> m_clips;
    engine::ListenerId m_finished{};
    engine::ListenerId m_closed{};
    int m_panelsFinished = 0;
    int m_windowsClosed = 0;
    std::size_t m_popupsWhenClosed = 0;
};

struct PanelCase
{
    const char* m_what;
    int m_storyId;
    // Every clip started after the press, in order; one too many fails the case as well.
    std::vector<std::string> m_secondPanel;
};

class StoryPanelOrderTest : public StoryPopupTest, public ::testing::WithParamInterface<PanelCase>
{};

TEST_P(StoryPanelOrderTest, TheSecondPanelPlaysItsClipsInOrder)
{
    StoryManager* story = Open(GetParam().m_storyId);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(Continue(*story), GetParam().m_secondPanel);
    // One panel finished in Open and one in Continue.
    EXPECT_EQ(m_panelsFinished, 2);
}

// A speaker who stays and gets new words only bumps the text, and one who falls silent darkens and
// loses it. A centre character that moves goes out, is placed anew and comes back in from the
// right. When the backdrop goes off while the speaker changes, "story_out" has to come after the
// old speaker leaves and before the new one enters.
INSTANTIATE_TEST_SUITE_P(
    Panels, StoryPanelOrderTest,
    ::testing::Values(
        PanelCase{"SameSpeakerNewText", 10, {"LeftPosition character_text_bump"}},
        PanelCase{"SpeechEmptied", 11, {"LeftPosition character_darken", "LeftPosition character_text_out"}},
        PanelCase{"CentreMovesTopRight",
                  12,
                  {"CenterPosition character_out_l", "StoryPopup character_pos_r_t", "CenterPosition character_darken",
                   "CenterPosition character_in_r", "CenterPosition character_lighten", "CenterPosition character_text_in"}},
        PanelCase{"BackdropOffBetweenExitAndEntry",
                  13,
                  {"LeftPosition character_out_l", "StoryPopup story_out", "LeftPosition character_darken",
                   "LeftPosition character_in_l", "LeftPosition character_lighten", "LeftPosition character_text_in"}}),
    [](const auto& info) { return std::string(info.param.m_what); });

TEST_F(StoryPopupTest, ClosingAfterTheBackdropWentOffPlaysNoStoryOutAndClosesAfterTheEvent)
{
    StoryManager* story = Open(13);
    ASSERT_NE(story, nullptr);
    // Moves to the second panel of story 13, which already plays "story_out" because its backdrop
    // is off. Closing must therefore not play it again.
    Continue(*story);
    m_clips.clear();
    story->ContinueOnClick();
    story->ContinueOnClick();  // a script pressing again while the window closes
    Frames(120);
    EXPECT_EQ(m_clips, std::vector<std::string>{"LeftPosition character_out_l"});
    // Two presses, one close: the second must not raise the event again.
    EXPECT_EQ(m_windowsClosed, 1);
    EXPECT_EQ(m_popupsWhenClosed, 1u) << "the event comes before the popup closes";
    EXPECT_TRUE(m_manager->PopUpStack().empty());
    EXPECT_EQ(StoryManager::Current(), nullptr);
}

TEST_F(StoryPopupTest, ASinglePanelLaunchBringsTheCoachInFromTheLeftAndHidesTheButton)
{
    // Launches one panel from arguments instead of the table. The coach uses the centre node,
    // moved to the bottom left, so the clips name CenterPosition.
    StoryManager::LaunchStoryScreen(Character::Coach, CenterPos::BottomLeft, "[ID_A]", true, false);
    Frames(120);
    StoryManager* story = StoryManager::Current();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(m_clips, (std::vector<std::string>{"StoryPopup story_in", "StoryPopup character_pos_l_b", "CenterPosition character_darken",
                                                 "CenterPosition character_in_l", "CenterPosition character_lighten",
                                                 "CenterPosition character_text_in"}));
    EXPECT_EQ(m_panelsFinished, 1);
    EXPECT_FALSE(story->m_button->GetSceneObject()->ActiveSelf()) << "a panel without input hides the button";
    EXPECT_TRUE(story->m_darkenator->ActiveSelf());
    // The brackets and the "ID_" are stripped from the text, leaving the key "A".
    EXPECT_EQ(story->m_speechTextNodes[1]->Key(), "A");
}

TEST_F(StoryPopupTest, OnlyStory1001003MakesTheButtonUsableWithoutThePause)
{
    for (const int storyId : {1001003, 1001001}) {
        SCOPED_TRACE(storyId);
        StoryManager::LaunchStoryScreen(storyId);
        // Minus one means the panel has not finished yet. Once it has, this becomes the number of
        // frames until the button can be used, and the outer loop stops.
        int framesAfterPanel = -1;
        for (int frame = 0; frame < 120 && framesAfterPanel < 0; ++frame) {
            // Read before the frame runs, so that the very frame in which the panel finishes is
            // noticed and counting starts at zero.
            const int before = m_panelsFinished;
            Frames(1);
            StoryManager* story = StoryManager::Current();
            if (story && m_panelsFinished > before) {
                // The limit of 60 keeps a button that stays unusable from hanging the test.
                for (framesAfterPanel = 0; !story->m_button->Interactable() && framesAfterPanel < 60; ++framesAfterPanel)
                    Frames(1);
            }
        }
        StoryManager* story = StoryManager::Current();
        ASSERT_NE(story, nullptr);
        if (storyId == 1001003)
            EXPECT_EQ(framesAfterPanel, 0);
        else
            EXPECT_GE(framesAfterPanel, 14) << "a quarter second at 60 frames a second";
        EXPECT_EQ(story->m_tapToContinueNodes[0]->ActiveSelf(), storyId == 1001001);
        // Both stories have a single panel, so this press closes the popup and the second id
        // starts without one.
        Continue(*story);
        ASSERT_EQ(StoryManager::Current(), nullptr);
    }
}

TEST_F(StoryPopupTest, AStoryTheTableLacksClosesThePopupAndSaysSo)
{
    // The result is not used: the popup should have opened, raised its closed event and left the
    // stack within these frames.
    Open(424242);
    EXPECT_EQ(m_windowsClosed, 1);
    EXPECT_TRUE(m_manager->PopUpStack().empty());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "story 424242 is not in the story table"));
}

}  // namespace

namespace {

struct SightCase
{
    const char* m_what;
    // Screen points in pixels, with y growing upwards from the bottom of the 540 by 960 screen.
    std::vector<engine::Vector2> m_points;
    StoryManager::Band m_band;
};

class StoryKeepsInSightTest : public StoryPopupTest, public ::testing::WithParamInterface<SightCase>
{
protected:
    StoryKeepsInSightTest()
    {
        // The screen size is set before the layout is installed and before any story opens,
        // because the points below are meant for this size.
        engine::Screen::SetResolution(540, 960);
        // The popup as the game lays it out.
        ScreenLayout::Install();
    }
    ~StoryKeepsInSightTest() override
    {
        // The hook and the points are static and outlive the fixture; left in place, they would
        // change the layout in later tests.
        engine::SceneManager::SetSceneBuiltHook({});
        StoryManager::KeepInSight({});
    }
    static engine::Rect BoxOf(const engine::SceneObject& object)
    {
        // Corner 0 is the lower left and corner 2 the opposite one, so their difference is the
        // size. This holds for boxes that are not rotated.
        const auto corners = static_cast<const engine::ui::RectTransform*>(object.GetTransform())->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
};

TEST_P(StoryKeepsInSightTest, TheSpeakersStandWhereThePlaysSubjectsStayInSightAndTheirWordsFit)
{
    const SightCase& c = GetParam();
    // Given before the launch, because the popup is to stand clear of the points from its first
    // panel on.
    StoryManager::KeepInSight(c.m_points);
    StoryManager* story = Open(1001003);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->SpeakersBand(), c.m_band);
    int drawn = 0;
    for (const engine::ui::Graphic* graphic : story->GetSceneObject()->GetComponentsInChildren<engine::ui::Graphic>()) {
        // Looks only at what can be seen: inactive and almost transparent graphics cannot hide a
        // point. The backdrop is left out because it is not one of the speakers' parts.
        if (!graphic->IsActiveAndEnabled() || graphic->GetColor().a < 0.01f ||
            graphic->GetSceneObject() == story->m_darkenator.Get())
            continue;
        ++drawn;
        const engine::Rect box = BoxOf(*graphic->GetSceneObject());
        for (const engine::Vector2& point : c.m_points)
            EXPECT_FALSE(box.Contains(point)) << graphic->GetSceneObject()->Name() << " covers (" << point.x << ", " << point.y << ")";
        if (const auto* text = dynamic_cast<const engine::ui::Text*>(graphic); text && !text->GetText().empty()) {
            const engine::Rect local = static_cast<const engine::ui::RectTransform*>(text->GetTransform())->GetRect();
            // The laid-out height is compared with the text's own box in local units; the half
            // unit allows for rounding.
            EXPECT_LE(text->GetLayout().m_height, local.height + 0.5f) << "\"" << text->GetText() << "\" fits";
        }
    }
    // Without this the loop would pass when nothing was drawn at all.
    EXPECT_GT(drawn, 2) << "the coach, the bubble and the button are drawn";

    // Closing forgets the points: the next story stands in the popup's own layout.
    story->ContinueOnClick();
    Frames(120);
    EXPECT_TRUE(StoryManager::KeptInSight().empty());
    StoryManager* next = Open(10);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SpeakersBand(), StoryManager::Band::Full);
}

// The pass has points from 90 up to 600, which leaves the 360 pixels above them for the speakers.
// The dunk has nothing below 470 and only 260 pixels above 700, so they stand at the bottom. The
// shot's lowest point is at 80, too low to stand under, so they take the 270 pixels above 690.
INSTANTIATE_TEST_SUITE_P(
    Plays, StoryKeepsInSightTest,
    ::testing::Values(
        // A pass: the ball at the bottom, the team-mate at the left, the hoop up the middle.
        SightCase{"pass", {{270, 90}, {70, 420}, {70, 520}, {250, 600}}, StoryManager::Band::Top},
        // A dunk: the hoop high, the ball in the middle.
        SightCase{"dunk", {{300, 700}, {330, 470}}, StoryManager::Band::Bottom},
        // A shot: the ball at the bottom, the hoop high on the left.
        SightCase{"shot", {{270, 80}, {200, 690}}, StoryManager::Band::Top}),
    [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.m_what); });

}  // namespace
