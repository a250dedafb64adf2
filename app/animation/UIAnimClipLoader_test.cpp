/*
 * Loads a JSON text of good and broken clips into a component and checks what is kept, what is
 * refused and what is logged. The fixture builds the target object first, because the loader
 * resolves paths while it loads. Tests that go on to play a clip step time with Frame, so the
 * poses they expect depend on the curve evaluation in UIAnimComponentAnimation as well as on the
 * loader. Error texts are matched as written, so rewording a message means changing it here too.
 */
#include "app/animation/UIAnimClipLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/animation/testing/UIAnimTestScene.h"
#include "app/audio/AudioConstants.h"
#include "engine/content/ContentBundle.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestBundle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::LogSeverity;

// Three clips load (popup_in, idle, broken) and three are refused. bad_key has a key of three
// numbers, while keys of two and of four load; bad_tangent has a word for a tangent; unordered has
// its second key earlier than its first. The missing NoSuchChild is reported without refusing
// popup_in, and null targets, graphs or keys do not refuse broken.
constexpr const char* POPUP_CLIPS = R"({
  "animationName": "popup_in",
  "clips": [
    {"name": "popup_in", "end": 1,
     "onEnd": [{"call": "PlayAnimByName", "arg": "idle"}, {"call": "PlayAudioButtonPressed"}],
     "targets": [
       {"path": "Window", "fadeGroup": true, "graphs": [
          {"property": "PositionY", "offset": [0, 100], "keys": [[0, -800, 0, 0], [1, 0, 0, 0]]},
          {"property": "Alpha", "keys": [[0, 0], [1, 1]]}]},
       {"path": "NoSuchChild", "graphs": []}]},
    {"name": "bad_key", "end": 1, "targets": [{"graphs": [{"property": "ScaleX", "keys": [[0, 1, 0], [1, 2, 0, 0]]}]}]},
    {"name": "bad_tangent", "end": 1, "targets": [{"graphs": [{"property": 3, "keys": [[0, 1, "steep", 0]]}]}]},
    {"name": "unordered", "end": 1, "targets": [{"graphs": [{"property": "ScaleX", "keys": [[1, 1], [0, 2]]}]}]},
    {"name": "idle", "loop": true, "end": 2, "targets": [{"path": "Window", "graphs": [
          {"property": "ScaleX", "keys": [[0, 1, 0, 0], [2, 1.5, 0, 0]]}]}]},
    {"name": "broken", "end": 1, "targets": [null, {"graphs": null}, {"graphs": [null, {"property": "ScaleY", "keys": null}]}]}
  ]
})";

class ClipLoaderTest : public UIAnimTestScene
{
protected:
    ClipLoaderTest()
    {
        // The name has to match the path "Window" in the text, and the object has to exist before
        // LoadInto runs: the error for a missing object is logged by the load, before anything is
        // played.
        m_window = engine::ui::CreateUIObject("Window", m_rect);
        m_windowRect = dynamic_cast<engine::ui::RectTransform*>(m_window->GetTransform());
        m_image = m_window->AddComponent<engine::ui::Image>();
        m_group = m_window->AddComponent<engine::ui::CanvasGroup>();
    }

    engine::SceneObject* m_window = nullptr;
    engine::ui::RectTransform* m_windowRect = nullptr;
    engine::ui::Image* m_image = nullptr;
    engine::ui::CanvasGroup* m_group = nullptr;
};

TEST_F(ClipLoaderTest, BadClipsAreRefusedByNameAndTheOthersLoadAndPlay)
{
    const UIAnimClipLoader::Result result = UIAnimClipLoader::LoadInto(*m_comp, POPUP_CLIPS, "popup_clips");
    EXPECT_EQ(result.m_loaded, 3);
    EXPECT_EQ(result.m_refused, 3);
    for (const char* refused : {"Animation clip 'bad_key' in 'popup_clips' is refused: target 0 graph 0 key 0",
                                "Animation clip 'bad_tangent' in 'popup_clips' is refused: target 0 graph 0 key 0 has a tangent",
                                "Animation clip 'unordered' in 'popup_clips' is refused: target 0 graph 0 key 1 is earlier"})
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, refused)) << refused;
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Animation clip 'popup_in' in 'popup_clips': no object at \"NoSuchChild\""));
    EXPECT_EQ(m_comp->GetAnimation("bad_key"), nullptr);
    // The text's animationName becomes the clip that PlayAnim without a name starts below.
    EXPECT_EQ(m_comp->AnimationName, "popup_in");
    EXPECT_EQ(m_comp->GetCurAnimDuration("idle"), 2.0f);

    m_comp->PlayAnim();
    Frame(0.5f);
    // Halfway between -800 and 0 with flat tangents the curve gives -400, and the offset of 100
    // makes it -300.
    EXPECT_NEAR(m_windowRect->AnchoredPosition().y, -300.0f, 1e-3f);
    EXPECT_NEAR(m_image->GetColor().a, 0.5f, 1e-4f);
    // With fadeGroup set, Alpha goes to the canvas group as well as to the image.
    EXPECT_NEAR(m_group->Alpha(), 0.5f, 1e-4f);
    Frame(0.6f);  // the end event starts the idle loop and plays the button sound
    // Clip time is now 1.1, held at the end of 1, so the last key gives 0 and the offset gives
    // 100.
    EXPECT_NEAR(m_windowRect->AnchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_TRUE(m_comp->IsAnimationPlaying("idle"));
    EXPECT_EQ(m_audio->m_played, std::vector<std::string>{std::string(AudioConstants::SFX_MENU_BUTTON_PRESS)});
    Frame(1.0f);
    // Idle is at 1 of its 2 seconds, halfway from 1 to 1.5. This holds only if the frame that
    // started idle did not also advance it.
    EXPECT_NEAR(m_windowRect->LocalScale().x, 1.25f, 1e-4f);
}

TEST_F(ClipLoaderTest, NullPartsLoadAndAreReportedWhenPlayed)
{
    UIAnimClipLoader::LoadInto(*m_comp, POPUP_CLIPS, "popup_clips");
    // Each null is logged and passed over rather than ending the update, so a single frame reports
    // all four kinds.
    m_comp->PlayAnimByName("broken");
    Frame(0.1f);
    for (const char* message : {"Nuf NMA: anim target object was null", "Nuf NMA: anim Graphs list was null",
                                "Nuf NMA: graph in 0 was null", "Nuf NMA: graph points were null"})
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, message)) << message;
}

// Scenes built again load the same texts: every load gives its component the clips, the refusals
// and the reports of the first, bound to its own objects.
TEST_F(ClipLoaderTest, ATextLoadedAgainGivesTheSameClipsAndReports)
{
    UIAnimClipLoader::LoadInto(*m_comp, POPUP_CLIPS, "popup_clips");
    engine::SceneObject* again = engine::ui::CreateUIObject("Again", m_rect);
    engine::SceneObject* window = engine::ui::CreateUIObject("Window", again->GetTransform());
    auto* windowRect = dynamic_cast<engine::ui::RectTransform*>(window->GetTransform());
    window->AddComponent<engine::ui::Image>();
    auto* comp = again->AddComponent<UIAnimationComp>();
    // The count is taken before the console is cleared, so the second load's errors can be
    // compared with the first's alone.
    const int errors = m_console.Count(LogSeverity::Error);
    m_console.Clear();

    const UIAnimClipLoader::Result result = UIAnimClipLoader::LoadInto(*comp, POPUP_CLIPS, "popup_clips");
    EXPECT_EQ(result.m_loaded, 3);
    EXPECT_EQ(result.m_refused, 3);
    EXPECT_EQ(m_console.Count(LogSeverity::Error), errors);
    EXPECT_EQ(comp->AnimationName, "popup_in");
    comp->PlayAnim();
    Frame(0.5f);
    EXPECT_NEAR(windowRect->AnchoredPosition().y, -300.0f, 1e-3f);
    // The first component was loaded but not played, so its Window stays at 0; a clip bound to the
    // wrong scene's object would move it.
    EXPECT_NEAR(m_windowRect->AnchoredPosition().y, 0.0f, 1e-3f);

    m_console.Clear();
    // The same unreadable text has to be reported on each load, not just on the first, hence two
    // errors.
    for (int load = 0; load < 2; ++load)
        EXPECT_EQ(UIAnimClipLoader::LoadInto(*comp, "not json", "clips").m_loaded, 0);
    EXPECT_EQ(m_console.Count(LogSeverity::Error), 2);
}

TEST_F(ClipLoaderTest, UnreadableTextsLoadNothing)
{
    struct Case
    {
        const char* m_text;
        int m_loaded;
        int m_refused;
    };
    // A text that does not parse, or whose "clips" is not a list, refuses nothing because no clip
    // was reached. The third case has six entries, each with its own fault: not an object, no
    // name, a text for "end", a number for "loop", an unknown call and an unknown property.
    for (const Case c : {Case{"not json", 0, 0}, Case{R"({"clips": 4})", 0, 0},
                         Case{R"({"clips": [7, {"end": 1}, {"name": "x", "end": "long"}, {"name": "y", "loop": 1},
                                 {"name": "z", "onEnd": [{"call": "Explode"}]}, {"name": "w", "targets": [{"graphs": [{"property": "Wobble"}]}]}]})",
                              0, 6}}) {
        const UIAnimClipLoader::Result result = UIAnimClipLoader::LoadInto(*m_comp, c.m_text, "clips");
        EXPECT_EQ(result.m_loaded, c.m_loaded) << c.m_text;
        EXPECT_EQ(result.m_refused, c.m_refused) << c.m_text;
    }
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Animation clips 'clips' have no \"clips\" list"));
    // A clip without a name is reported by its position counted from 0, so #1 is the second entry.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Animation clip '#1' in 'clips' is refused: it has no \"name\""));
    EXPECT_TRUE(m_comp->Animations().empty());
}

TEST_F(ClipLoaderTest, ClipsLoadFromABundleTextAsset)
{
    engine::testing::TempFolder folder;
    engine::testing::WriteBundleFolder(
        folder.Path(), {{"bundle.xml", engine::testing::MakeBundleManifest("ui", "1", {{"popup_clips", "text", "anim/popup.json"}})},
                        {"anim/popup.json", POPUP_CLIPS}});
    engine::content::BundleOpenResult opened = engine::content::ContentBundle::LoadFromFile(folder.Path().string());
    // An assertion rather than an expectation, because the next lines dereference m_bundle.
    ASSERT_TRUE(opened.m_bundle) << opened.m_error;
    EXPECT_EQ(UIAnimClipLoader::LoadFromBundle(*m_comp, *opened.m_bundle, "popup_clips").m_loaded, 3);
    EXPECT_EQ(UIAnimClipLoader::LoadFromBundle(*m_comp, *opened.m_bundle, "missing").m_loaded, 0);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Animation clips not found: missing"));
}

}  // namespace
