/*
 * Drives keyframe clips through real engine frames and checks the pose, events and bookkeeping
 * they leave. Tests on the shared scene start a clip through the component, step the engine, and
 * read the node's x, which the move clips make equal to ten times the clip time. The component's
 * own playing list and the manager's list are checked separately, because a clip can be in one and
 * not the other. The property tests skip frames and playback, applying one graph directly to a
 * hand-built target. Engine time settings are static, so a test that changes them puts them back.
 */
#include "app/animation/UIAnimationComp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/dotted_line_anim.h"
#include "app/animation/UIAnimationManager.h"
#include "app/animation/testing/UIAnimTestScene.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector4;

struct EvalCase
{
    const char* m_name;
    // Each key is {time, value, in-tangent, out-tangent}. A segment uses the fourth number of its
    // left key and the third of its right key, both as slopes in value per second.
    std::vector<Vector4> m_keys;
    float m_time;
    float m_expected;
};

class EvalGraphTest : public ::testing::TestWithParam<EvalCase>
{
};

TEST_P(EvalGraphTest, HermiteThroughTheKeys)
{
    const EvalCase& c = GetParam();
    EXPECT_NEAR(UIAnimComponentAnimation::EvalGraph(c.m_keys, c.m_time), c.m_expected, 1e-4f) << c.m_name;
}

const std::vector<Vector4> LINE = {{0, 0, 0, 0}, {1, 10, 0, 0}};
// Two keys share time 1, which makes a jump: just before it the left segment still ends at 5, and
// from exactly 1 on the later key's 10 counts.
const std::vector<Vector4> STEP = {{0, 0, 0, 0}, {1, 5, 0, 0}, {1, 10, 0, 0}, {2, 20, 0, 0}};

// The tangent cases isolate one Hermite term each by keeping all values at 0. At the middle the
// out-tangent weighs 0.125, so slope 2 over 1 s gives 0.25. The in-tangent weighs -0.125, so slope
// 2 over 2 s gives -0.5; leaving out the segment length would give -0.25.
INSTANTIATE_TEST_SUITE_P(
    Keys, EvalGraphTest,
    ::testing::Values(EvalCase{"flat tangents, middle", LINE, 0.5f, 5.0f},
                      EvalCase{"line tangents, middle", {{0, 0, 10, 10}, {1, 10, 10, 10}}, 0.5f, 5.0f},
                      EvalCase{"line tangents, quarter", {{0, 0, 10, 10}, {1, 10, 10, 10}}, 0.25f, 2.5f},
                      EvalCase{"before the first key", LINE, -1.0f, 0.0f},
                      EvalCase{"after the last key", LINE, 2.0f, 10.0f},
                      EvalCase{"out-tangent of the left key", {{0, 0, 0, 2}, {1, 0, 0, 0}}, 0.5f, 0.25f},
                      EvalCase{"in-tangent of the right key over a 2 s segment", {{0, 0, 0, 0}, {2, 0, 2, 0}}, 1.0f, -0.5f},
                      EvalCase{"just before a step", STEP, 0.9999f, 5.0f},
                      EvalCase{"at a step", STEP, 1.0f, 10.0f},
                      EvalCase{"after a step", STEP, 1.5f, 15.0f},
                      EvalCase{"one key", {{3, 7, 1, 1}}, 0.0f, 7.0f},
                      EvalCase{"no keys", {}, 0.5f, 0.0f}));

using ClipTest = UIAnimTestScene;

TEST_F(ClipTest, NonLoopingClipAppliesItsEndPoseStopsAndFiresTheEndEventOnce)
{
    // At the default key slopes x is 10 times the clip time, so frames of 0.4 s give 4, then 8,
    // then the clamped end pose; the fourth frame must change nothing and fire nothing more.
    UIAnimComponentAnimation* clip = AddMoveClip("popup_in", 1.0f);
    int ends = 0;
    clip->UseOnEndEvent = true;
    clip->OnEnd.Add([&] { ++ends; });
    ASSERT_EQ(m_comp->PlayAnim("popup_in", false), clip);

    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Frame(0.4f);
        xs.push_back(X());
    }
    EXPECT_NEAR(xs[0], 4.0f, 1e-4f);
    EXPECT_NEAR(xs[1], 8.0f, 1e-4f);
    EXPECT_NEAR(xs[2], 10.0f, 1e-4f);  // 1.2 s shows the pose of 1 s
    EXPECT_NEAR(xs[3], 10.0f, 1e-4f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(m_comp->IsAnimationPlaying("popup_in"));
    EXPECT_EQ(m_animations->Count(), 0u);
    EXPECT_EQ(clip->CurAnimTime, 0.0f);
}

TEST_F(ClipTest, ClipStartedDuringAFrameIsEvaluatedInThatFrame)
{
    AddMoveClip("bump", 1.0f);
    // Starts the clip from either the update or the late update, whichever m_late selects.
    // Clearing m_comp after the start makes it fire once per arming; otherwise later frames would
    // keep restarting the clip at 0.
    struct Starter : engine::Behaviour
    {
        UIAnimationComp* m_comp = nullptr;
        bool m_late = false;
        void Begin(bool late)
        {
            if (m_comp && m_late == late) {
                m_comp->PlayAnimByName("bump");
                m_comp = nullptr;
            }
        }
        void Update() override { Begin(false); }
        void LateUpdate() override { Begin(true); }
    };
    Starter* starter = m_node->AddComponent<Starter>();
    for (const bool late : {false, true}) {
        // The position is reset so that the 2.5 of the first round cannot satisfy the second. The
        // clip is still playing by then, so 2.5 also proves a restart: carrying on from 0.25 s
        // would show 5.
        m_rect->SetAnchoredPosition({});
        starter->m_late = late;
        starter->m_comp = m_comp;
        Frame(0.25f);
        EXPECT_NEAR(X(), 2.5f, 1e-4f) << (late ? "late update" : "update");
    }
}

TEST_F(ClipTest, ReversedClipShowsTheMirroredTime)
{
    AddMoveClip("slide", 1.0f);
    m_comp->PlayAnim("slide", true);
    Frame(0.25f);
    // At 0.25 s the reversed clip samples 1 - 0.25 = 0.75 s, which is x 7.5.
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    Frame(1.0f);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);  // reversed, the last frame shows the start pose
    EXPECT_TRUE(m_comp->Reverse);
}

TEST_F(ClipTest, LoopingClipRestartsAtZeroDroppingTheOvershoot)
{
    UIAnimComponentAnimation* clip = AddMoveClip("pulse", 1.0f, true);
    std::vector<std::string> events;
    clip->UseOnStartEvent = clip->UseOnLoopEvent = clip->UseOnEndEvent = true;
    clip->OnStart.Add([&] { events.push_back("start"); });
    clip->OnLoop.Add([&] { events.push_back("loop"); });
    clip->OnEnd.Add([&] { events.push_back("end"); });
    m_comp->PlayAnimByName("pulse");
    Frame(0.6f);
    Frame(0.6f);  // 1.2: end pose, then back to exactly 0
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    EXPECT_EQ(clip->CurAnimTime, 0.0f);
    Frame(0.3f);
    // The 0.2 s beyond the end is not carried over: 0.3 s after the restart gives 3, where keeping
    // the overshoot would give 5.
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    // A new pass fires the start event again on the frame after the loop event, and looping by
    // itself does not fire the end event.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "loop", "start"}));
    EXPECT_TRUE(m_comp->IsAnimationPlaying("pulse"));
}

TEST_F(ClipTest, DelayHoldsTheClipAndTheFrameThatUsesItUpDoesNotAdvance)
{
    AddMoveClip("late", 1.0f);
    // -1 lies outside the 0 to 10 that the clip produces, so the check below catches even its
    // first pose being applied during the delay.
    m_rect->SetAnchoredPosition({-1, 0});
    m_comp->PlayAninamtionDelay("late", 0.5f, false);
    EXPECT_EQ(m_comp->m_delay, 0.5f);
    Frame(0.25f);
    // This frame brings the delay from 0.25 to 0, and the clip is still not evaluated. The next
    // frame is the first to advance it, from 0 to 0.25 s.
    Frame(0.25f);
    EXPECT_EQ(X(), -1.0f);
    Frame(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
}

TEST_F(ClipTest, PausedClipKeepsItsTimeAndPlayAnimRestartsIt)
{
    UIAnimComponentAnimation* clip = AddMoveClip("card", 1.0f);
    m_comp->PlayAnimByName("card");
    Frame(0.25f);
    m_animations->PauseAllAnimations(true);
    // A paused clip stays listed but gains no time, so the frame after resuming takes it from 0.25
    // to 0.5 s and x from 2.5 to 5.
    Frame(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    EXPECT_TRUE(m_animations->Contains(clip));
    m_animations->PauseAllAnimations(false);
    Frame(0.25f);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);

    // Playing a clip that is already listed reuses it: the pause is lifted and the time goes back
    // to 0, but neither list gains a second entry, which would advance the clip twice a frame.
    clip->Pause(true);
    ASSERT_EQ(m_comp->PlayAnim("card", false), clip);
    EXPECT_FALSE(clip->IsPause);
    EXPECT_EQ(clip->CurAnimTime, 0.0f);
    EXPECT_EQ(m_comp->PlayingAnimations().size(), 1u);
    EXPECT_EQ(m_animations->Count(), 1u);
    Frame(0.1f);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

TEST_F(ClipTest, MissingClipLogsItsNameAndTheParent)
{
    EXPECT_EQ(m_comp->PlayAnim("nope", false), nullptr);
    // The name and "parent: " are joined without a space, and the object's name follows, so the
    // expected text has to run them together.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "Animation not found: nopeparent: Popup"));
    EXPECT_FALSE(m_comp->IsAnimationPlaying("nope"));
    // An unknown name reports a duration of 1 second rather than 0. The stop and seek calls after
    // it have no result to check; they only have to return.
    EXPECT_EQ(m_comp->GetCurAnimDuration("nope"), 1.0f);
    m_comp->StopAnim("nope");
    m_comp->SetCurTime("nope", 3.0f);
}

TEST_F(ClipTest, CleanerReleasesClipsWithoutEndEvents)
{
    UIAnimComponentAnimation* clip = AddMoveClip("popup_in", 1.0f);
    int ends = 0;
    clip->UseOnEndEvent = true;
    clip->OnEnd.Add([&] { ++ends; });
    m_comp->PlayAnimByName("popup_in");
    UIAnimCleaner* cleaner = m_node->AddComponent<UIAnimCleaner>();
    cleaner->m_animComponents.push_back(m_comp);
    cleaner->OnClean();

    EXPECT_EQ(m_animations->Count(), 0u);
    EXPECT_TRUE(m_comp->PlayingAnimations().empty());
    EXPECT_EQ(ends, 0);
    // Emptying the capture first ties the error below to this play call.
    m_console.Clear();
    // Cleaning takes the clip out of the component itself, not just out of the playing lists, so
    // the same name can no longer be found.
    EXPECT_EQ(m_comp->PlayAnim("popup_in", false), nullptr);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "Animation not found: popup_in"));
    Frame(0.1f);
}

TEST_F(ClipTest, DestroyingThePlayingComponentLeavesNothingListed)
{
    AddMoveClip("popup_in", 1.0f);
    m_comp->PlayAnimByName("popup_in");
    engine::Object::Destroy(m_comp);
    Frame(0.1f);
    // The manager holds clips weakly and erases an expired entry when a pass reaches it. The
    // second frame gives it a full pass after everything the first one did.
    Frame(0.1f);
    EXPECT_EQ(m_animations->Count(), 0u);
}

TEST_F(ClipTest, EndListenerThatReleasesItsComponentIsSafe)
{
    UIAnimComponentAnimation* clip = AddMoveClip("popup_in", 0.1f);
    clip->UseOnEndEvent = true;
    // The listener runs inside the clip's own update and releases the component that owns the
    // clip. The manager's locked pointer keeps the clip alive until that update returns.
    clip->OnEnd.Add([this] { m_comp->Destroy(); });
    m_comp->PlayAnimByName("popup_in");
    Frame(0.2f);
    EXPECT_EQ(m_animations->Count(), 0u);
    EXPECT_TRUE(m_comp->Animations().empty());
}

TEST_F(ClipTest, CancelDarkAnimsStopsNeighboursOfTheSameName)
{
    AddMoveClip("card_med_darken_off", 1.0f);
    engine::SceneObject* other = engine::ui::CreateUIObject("Card2");
    auto* otherComp = other->AddComponent<UIAnimationComp>();
    auto clip = std::make_unique<UIAnimComponentAnimation>();
    clip->AnimationName = "card_med_darken_off";
    // This clip has timing but no targets: it can be listed and stopped without moving anything.
    // It loops, so it would not end by itself.
    clip->m_animContainer = EVDSContainer{true, 0, 1};
    otherComp->AddAnimation(std::move(clip));
    AddMoveClip("keep", 1.0f);

    m_comp->PlayAnimByName("keep");
    m_comp->PlayAnimByName("card_med_darken_off");
    otherComp->PlayAnimByName("card_med_darken_off");
    // Both objects play a clip of this name, so the object's name decides which component is
    // returned.
    EXPECT_EQ(m_animations->IsAnimationPlaying("card_med_darken_off", "Card2"), otherComp);
    m_animations->CancelDarkAnims("card_med_darken_off");
    EXPECT_FALSE(m_comp->IsAnimationPlaying("card_med_darken_off"));
    EXPECT_FALSE(otherComp->IsAnimationPlaying("card_med_darken_off"));
    EXPECT_TRUE(m_comp->IsAnimationPlaying("keep"));
    Frame(0.1f);
    // Only "keep" remains after a pass, so neither cancelled clip left an entry behind.
    EXPECT_EQ(m_animations->Count(), 1u);
}

TEST_F(ClipTest, ManagerStopAllFiresEndEventsAndEmptiesTheList)
{
    UIAnimComponentAnimation* a = AddMoveClip("a", 1.0f, true);
    UIAnimComponentAnimation* b = AddMoveClip("b", 1.0f);
    std::vector<std::string> ends;
    a->UseOnEndEvent = b->UseOnEndEvent = true;
    a->OnEnd.Add([&] { ends.push_back("a"); });
    b->OnEnd.Add([&] { ends.push_back("b"); });
    m_comp->PlayAnimByName("a");
    m_comp->PlayAnimByName("b");
    m_animations->StopAllAnimations();
    // The list is emptied from its back, so the clip added last ends first. The looping clip fires
    // its end event here because it is stopped rather than wrapped.
    EXPECT_EQ(ends, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(m_animations->Count(), 0u);
    EXPECT_TRUE(m_comp->PlayingAnimations().empty());
}

TEST_F(ClipTest, UnscaledTimeRunsClipsWhileTheGameIsStopped)
{
    AddMoveClip("pause_in", 1.0f);
    // With a scale of 0 the scaled delta is 0, so the clip is evaluated at time 0 for as long as
    // the manager uses scaled time. After the switch one 0.25 s frame gives 2.5, with no catching
    // up.
    engine::Time::SetTimeScale(0.0f);
    m_comp->PlayAnimByName("pause_in");
    Frame(0.25f);
    EXPECT_EQ(X(), 0.0f);
    m_animations->EnableTimeUnScale(true);
    Frame(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

// The mesh material of an effect.
std::shared_ptr<engine::Material> EffectMaterial()
{
    auto material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Effect"));
    material->SetColor("_BaseColor", engine::Color{0.2f, 0.3f, 0.4f, 0.5f});
    return material;
}

struct PropertyCase
{
    AnimationProperty m_property;
    float m_value;
};

class PropertyTest : public UIAnimTestScene
{
protected:
    // Applies one graph holding `value` to a target built by `setup`.
    void Apply(UIAnimationTarget& target, AnimationProperty property, float value, engine::Vector2 offset = {}, bool flag = false)
    {
        // A graph with one key has the same value at any time, so evaluating at 0 applies exactly
        // `value`. The flag sets both switches, since each matters only to its own kind of
        // property.
        auto graph = Graph(property, {{0, value, 0, 0}});
        graph->PositionOffset = offset;
        graph->ReverseZRotation = flag;
        graph->AnimateOutline = flag;
        // Without this the graphs of earlier calls would be applied again along with the new one.
        target.Graphs->clear();
        target.Graphs->push_back(std::move(graph));
        UIAnimComponentAnimation clip;
        clip.UpdateAnimationTragets(target, 0.0f);
    }
};

TEST_F(PropertyTest, TransformPropertiesWriteTheRectangle)
{
    UIAnimationTarget target;
    target.Target = m_rect;
    // The start value shows that the result is absolute: 5 + 10 = 15 for x, where adding to the
    // old position would give 16. Each axis takes its own component of the offset.
    m_rect->SetAnchoredPosition({1, 2});
    Apply(target, AnimationProperty::PositionX, 5, {10, 20});
    Apply(target, AnimationProperty::PositionY, 6, {10, 20});
    EXPECT_EQ(m_rect->AnchoredPosition(), engine::Vector2(15, 26));
    Apply(target, AnimationProperty::ScaleX, 2);
    Apply(target, AnimationProperty::ScaleY, 3);
    EXPECT_EQ(m_rect->LocalScale(), engine::Vector3(2, 3, 1));
    Apply(target, AnimationProperty::RotationZ, 30);
    EXPECT_NEAR(m_rect->EulerAngles().z, 30.0f, 1e-3f);
    Apply(target, AnimationProperty::RotationZ, 30, {}, true);
    // Reversing negates the angle, and -30 degrees reads back as 330.
    EXPECT_NEAR(m_rect->EulerAngles().z, 330.0f, 1e-3f);
    Apply(target, AnimationProperty::AnchorX, 0.25f, {0.5f, 0.1f});
    Apply(target, AnimationProperty::AnchorY, 0.25f, {0.5f, 0.1f});
    // Both anchors get the same point, 0.25 + 0.5 = 0.75 and 0.25 + 0.1 = 0.35, and the anchored
    // position written earlier must survive the change.
    EXPECT_EQ(m_rect->AnchorMin(), engine::Vector2(0.75f, 0.35f));
    EXPECT_EQ(m_rect->AnchorMax(), engine::Vector2(0.75f, 0.35f));
    EXPECT_EQ(m_rect->AnchoredPosition(), engine::Vector2(15, 26));
    for (AnimationProperty ignored : {AnimationProperty::Enabled, AnimationProperty::DimensionsX, AnimationProperty::Touchable})
        Apply(target, ignored, 99);
    EXPECT_EQ(m_rect->AnchoredPosition(), engine::Vector2(15, 26));
}

TEST_F(PropertyTest, VisibleSwitchesAtNinetyPercent)
{
    engine::SceneObject* child = engine::ui::CreateUIObject("Glow", m_rect);
    UIAnimationTarget target;
    // Visibility is applied through the plain transform, so the rectangle reference can stay unset
    // here.
    target.TargetTransfrom = child->GetTransform();
    Apply(target, AnimationProperty::Visible, 0.89f);
    EXPECT_FALSE(child->ActiveInHierarchy());
    Apply(target, AnimationProperty::Visible, 0.9f);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(PropertyTest, ColourGoesToTheFirstGraphicAndAlphaAlsoToTheFadeGroup)
{
    auto* text = m_node->AddComponent<engine::ui::Text>();
    text->SetColor({0, 0, 0, 1});
    UIAnimationTarget target;
    target.TextPro = text;
    Apply(target, AnimationProperty::ColorR, 255, {}, true);  // outline only: the label keeps its colour
    EXPECT_EQ(text->GetColor().r, 0.0f);
    Apply(target, AnimationProperty::ColorR, 255);
    EXPECT_EQ(text->GetColor().r, 1.0f);

    engine::SceneObject* picture = engine::ui::CreateUIObject("Picture", m_rect);
    auto* image = picture->AddComponent<engine::ui::Image>();
    auto* group = picture->AddComponent<engine::ui::CanvasGroup>();
    target.Img = image;
    target.FadeGroup = group;
    target.IsFadeGroup = true;
    // Colour channels are keyed from 0 to 255, so 51 becomes 0.2, while alpha is already a
    // fraction and is written as it stands.
    Apply(target, AnimationProperty::ColorG, 51);
    Apply(target, AnimationProperty::Alpha, 0.5f);
    EXPECT_NEAR(image->GetColor().g, 0.2f, 1e-6f);
    EXPECT_EQ(image->GetColor().a, 0.5f);
    EXPECT_EQ(group->Alpha(), 0.5f);
    // The label is still set on the target, but the image comes first and takes the colour, so the
    // label's alpha stays at 1.
    EXPECT_EQ(text->GetColor().a, 1.0f);
}

TEST_F(PropertyTest, RawImageTakesColourAndTextureRectangle)
{
    auto* raw = m_node->AddComponent<engine::ui::RawImage>();
    UIAnimationTarget target;
    target.ImgRaw = raw;
    Apply(target, AnimationProperty::TextureTranslationX, 0.5f);
    Apply(target, AnimationProperty::TextureTranslationY, 0.25f);
    Apply(target, AnimationProperty::TextureRepetitionsX, 3);
    // Translation sets the rectangle's position and repetition its size; the height had no graph
    // and keeps its 1.
    EXPECT_EQ(raw->UvRect(), engine::Rect(0.5f, 0.25f, 3, 1));
    Apply(target, AnimationProperty::ColorB, 255);
    Apply(target, AnimationProperty::Alpha, 1);
    EXPECT_EQ(raw->GetColor().b, 1.0f);
    EXPECT_EQ(raw->GetColor().a, 1.0f);
}

TEST_F(PropertyTest, AlphaFallsBackToTheMeshMaterial)
{
    auto material = EffectMaterial();
    UIAnimationTarget target;
    target.MeshMat = material;
    Apply(target, AnimationProperty::Alpha, 0.75f);
    EXPECT_EQ(material->GetColor("_BaseColor").a, 0.75f);
    // With no graphic on the target the material's base colour receives the alpha, and its other
    // channels are kept.
    EXPECT_EQ(material->GetColor("_BaseColor").r, 0.2f);
}

TEST_F(ClipTest, DottedLineOffsetGrowsEveryFixedStepFromTheMaterialsStart)
{
    auto shared = EffectMaterial();
    shared->SetTextureOffset("_MainTex", {5, 1});
    // The scene sets a huge fixed step, so this test needs its own: 0.1 s then holds five steps of
    // 0.02 s.
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::SceneObject* lineObject = engine::SceneObject::Create("Line");
    engine::MeshRenderer* renderer = lineObject->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    dotted_line_anim* line = lineObject->AddComponent<dotted_line_anim>();
    line->speedY = -1.0f;
    Frame(0.1f);  // starts, then five fixed steps
    const engine::Vector2 offset = renderer->SharedMaterial()->GetTextureOffset("_MainTex");
    // Five steps of 0.02 s at the default speed of 0.1 add 0.01 to the starting 5; the y speed of
    // -1 takes 0.1 off the starting 1.
    EXPECT_NEAR(offset.x, 5.01f, 1e-5f);
    EXPECT_NEAR(offset.y, 0.9f, 1e-5f);
    EXPECT_EQ(line->curX, offset.x);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), engine::Vector2(5, 1)) << "the renderer's own copy scrolls";
    // Back to the scene's value, as the setting is static.
    engine::Time::SetFixedDeltaTime(1000.0f);
}

TEST_F(ClipTest, BrokenClipDataIsLoggedAndSkippedWhileTheRestPlays)
{
    auto clip = std::make_unique<UIAnimComponentAnimation>();
    clip->AnimationName = "broken";
    clip->m_animContainer = EVDSContainer{false, 0, 1};
    clip->m_AnimationTargets.push_back(nullptr);
    auto noGraphs = std::make_unique<UIAnimationTarget>();
    noGraphs->Graphs.reset();
    clip->m_AnimationTargets.push_back(std::move(noGraphs));
    // Passing no graph leaves the list empty, so the null entry lands at index 0, the number the
    // expected message carries, although the target itself is at index 2. The only intact graph
    // comes last, so it plays only if everything broken before it is skipped.
    auto brokenGraphs = Target(m_rect, nullptr);
    brokenGraphs->Graphs->push_back(nullptr);
    auto noPoints = Graph(AnimationProperty::ScaleX, {});
    noPoints->Points.reset();
    brokenGraphs->Graphs->push_back(std::move(noPoints));
    brokenGraphs->Graphs->push_back(Graph(AnimationProperty::PositionX, {{0, 0, 10, 10}, {1, 10, 10, 10}}));
    clip->m_AnimationTargets.push_back(std::move(brokenGraphs));
    m_comp->AddAnimation(std::move(clip));

    m_comp->PlayAnimByName("broken");
    Frame(0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_EQ(m_rect->LocalScale().x, 1.0f);
    for (const char* message : {"Nuf NMA: anim target object was null", "Nuf NMA: anim Graphs list was null",
                                "Nuf NMA: graph in 0 was null", "Nuf NMA: graph points were null"})
        EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, message)) << message;
}

TEST_F(ClipTest, ClipWithoutTimingLeavesTheManagerUnevaluated)
{
    UIAnimComponentAnimation* clip = AddMoveClip("bare", 1.0f);
    // Without timing the pose is not applied and the manager lists nothing after the frame, yet
    // the component still reports the clip as playing.
    clip->m_animContainer.reset();
    m_comp->PlayAnimByName("bare");
    Frame(0.5f);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(m_animations->Count(), 0u);
    EXPECT_TRUE(m_comp->IsAnimationPlaying("bare"));
}

TEST_F(ClipTest, EnablingWritesTheObjectNameIntoEveryTarget)
{
    UIAnimComponentAnimation* clip = AddMoveClip("a", 1.0f);
    m_node->SetName("Renamed");
    // The name is copied when the component is enabled, so a rename needs this off and on switch
    // to reach the targets.
    m_comp->SetEnabled(false);
    m_comp->SetEnabled(true);
    EXPECT_EQ(clip->m_AnimationTargets[0]->ParentName, "Renamed");
}

}  // namespace
