/*
 * Drives animators through whole engine frames and checks the states, clip weights, curve poses
 * and events that come out. The fixture builds one small controller from JSON and puts it on an
 * object with a child for the curve to move and a listener for the clip event. Tests request a
 * state or set a parameter, step frames of 0.1 s, then read the layer back, since a request shows
 * only after an update. Two further tests stand apart from the fixture: one feeds broken
 * controller texts to the reader, the other runs the legacy clip player.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::Animator;

// The numbers behind the expectations: Idle loops a 1 s clip with an event half-way. Run plays a 2
// s clip at speed 2, so it lasts 1 s while Ball rises 4 units. Count has no clip, so it lasts one
// second and poses nothing. The transitions have duration 0, so a cross-fade appears only where a
// test asks for one.
constexpr const char* CONTROLLER = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "NumCards", "type": "int", "default": 1},
    {"name": "Swiped", "type": "bool", "default": false}
  ],
  "clips": [
    {"name": "idle", "length": 1.0, "loop": true,
     "events": [{"time": 0.5, "function": "Footstep", "int": 16}]},
    {"name": "run", "length": 2.0,
     "curves": [{"path": "Ball", "property": "localPosition",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 4, 0]}]}]}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "idle",
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Go", "mode": "if"}], "duration": 0}]},
      {"name": "Run", "clip": "run", "speed": 2.0,
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]},
      {"name": "Count", "transitions": [{"to": "Idle", "conditions": [{"parameter": "NumCards", "mode": "greater", "threshold": 2}], "duration": 0}]}
    ]
  }]
})";

class Listener : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override
    {
        if (event.m_functionName != "Footstep")
            return false;
        m_heard.push_back(event.m_intParameter);
        return true;
    }
    // One entry for each Footstep received, in order, so the size tells how often the event has
    // fired.
    std::vector<int> m_heard;
};

class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        auto* object = engine::SceneObject::Create("Athlete");
        engine::SceneObject::Create("Ball", object->GetTransform());
        m_listener = object->AddComponent<Listener>();
        m_animator = object->AddComponent<Animator>();
        m_animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson(CONTROLLER, "athlete"));
    }
    // The delta is unscaled: at time scale 0.5 a 0.1 s frame advances the animator by 0.05 s.
    void Frames(int count, float delta = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(delta);
    }

    // Members are built before the constructor body runs, so the engine exists by the time the
    // scene objects are created.
    engine::Engine m_engine;
    Listener* m_listener = nullptr;
    Animator* m_animator = nullptr;
};

TEST_F(AnimatorTest, ACrossFadeIsInTransitionThenReachesTheNewState)
{
    m_animator->CrossFadeInFixedTime("Run", 0.3f);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "it takes effect at the next update";
    // A zero step applies the pending fade without using up any of its 0.3 s, so the two frames
    // that follow put it at exactly 0.2 s.
    m_animator->Update(0.0f);
    EXPECT_TRUE(m_animator->IsInTransition(0));
    EXPECT_TRUE(m_animator->GetNextAnimatorStateInfo(0).IsName("Run"));
    Frames(2);
    EXPECT_TRUE(m_animator->IsInTransition(0));
    const auto clips = m_animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].m_clip->Name(), "idle") << "the clip of the state being left";
    // The weight of the state being left is 1 - 0.2 / 0.3, one third.
    EXPECT_NEAR(clips[0].m_weight, 1.0f / 3.0f, 1e-4f);
    // Brings the fade to 0.4 s, past its 0.3 s, so Run becomes the current state and the next
    // state is empty, a value whose IsName matches nothing.
    Frames(2);
    EXPECT_FALSE(m_animator->IsInTransition(0));
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_FALSE(m_animator->GetNextAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, NormalisedTimeFollowsScaledTimeAndHaltsAtTimeScaleZero)
{
    m_animator->Play("Run", 0, 0.0f);
    Frames(3, 0.1f);
    const auto info = m_animator->GetCurrentAnimatorStateInfo(0);
    // 3 frames x 0.1 s x speed 2 is 0.6 s of clip time, and 0.6 / 2 gives 0.3. The same 0.6 s puts
    // Ball at 0.3 x 4 = 1.2.
    EXPECT_NEAR(info.m_normalizedTime, 0.3f, 1e-5f) << "three frames at speed 2 of a 2 s clip";
    EXPECT_NEAR(info.m_length, 1.0f, 1e-6f);
    EXPECT_NEAR(m_animator->GetTransform()->Find("Ball")->LocalPosition().y, 1.2f, 1e-4f) << "the curve poses the child";

    engine::Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.3f, 1e-5f);
    // At half scale two frames add 2 x 0.05 s x speed 2 = 0.2 s of clip time, a tenth of the clip,
    // so 0.3 becomes 0.4.
    engine::Time::SetTimeScale(0.5f);
    Frames(2);
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.4f, 1e-5f);
    m_animator->SetSpeed(0.0f);
    Frames(2);
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, SwitchingTheObjectOffAndOnStartsFromTheDefaultStateAgain)
{
    m_animator->SetInteger("NumCards", 2);
    m_animator->Play("Run", 0, 0.0f);
    Frames(2);
    ASSERT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // Left pending on purpose: no frame runs before the object goes off. If the request outlived
    // the switch, the frame at the end would show Count instead of Idle.
    m_animator->Play("Count");
    m_animator->GetSceneObject()->SetActive(false);
    m_animator->GetSceneObject()->SetActive(true);
    const auto info = m_animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle")) << "a pending play is dropped too";
    EXPECT_FLOAT_EQ(info.m_normalizedTime, 0.0f);
    EXPECT_EQ(m_animator->GetInteger("NumCards"), 2) << "parameters keep their values";
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, AClipEventFiresOncePerPassWithItsInt)
{
    // Sums of 0.1 need not land exactly on the event's 0.5 s, so the checks sit on either side of
    // it, at 0.4 s and 0.6 s.
    Frames(4);
    EXPECT_TRUE(m_listener->m_heard.empty());
    Frames(2);
    EXPECT_EQ(m_listener->m_heard, std::vector<int>{16});
    Frames(10);
    EXPECT_EQ(m_listener->m_heard, (std::vector<int>{16, 16})) << "the loop passes it once more";
    // Time goes from 1.6 s to 3.6 s in one step and passes the event at 2.5 s and 3.5 s, which
    // takes the count from 2 to 4.
    m_engine.Step(2.0f);
    EXPECT_EQ(m_listener->m_heard.size(), 4u) << "a long frame passes it once per loop";
}

// Removes the controller from inside the event call, while the animator is still in its update.
// The layers are emptied and the states they point to may be destroyed, so the update must not go
// on using either once a receiver returns.
class Swapper : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    bool ReceiveAnimationEvent(const engine::AnimationEvent&) override
    {
        GetComponent<Animator>()->SetRuntimeAnimatorController(nullptr);
        return true;
    }
};

TEST_F(AnimatorTest, AReceiverMayTakeTheControllerAwayMidStep)
{
    m_animator->GetSceneObject()->AddComponent<Swapper>();
    // The event lies at 0.5 s, so six frames are enough to reach it.
    Frames(6);
    EXPECT_EQ(m_animator->RuntimeAnimatorController(), nullptr);
    EXPECT_EQ(m_animator->LayerCount(), 0);
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsUsedUp)
{
    m_animator->SetTrigger("Go");
    EXPECT_TRUE(m_animator->GetBool("Go"));
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_FALSE(m_animator->GetBool("Go"));
    // Ten frames of 0.1 s at speed 2 cover the whole 2 s clip, which meets Run's exit time of 1.
    Frames(10);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the exit time leads back";
    Frames(10);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "without the trigger it stays";
}

TEST_F(AnimatorTest, IntegerConditionsAndPlayingAnUnknownStateOrParameter)
{
    m_animator->Play("Count");
    Frames(1);
    // The condition is a strict "greater than 2", so 2 keeps the state in Count and 3 releases it.
    m_animator->SetInteger("NumCards", 2);
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Count"));
    m_animator->SetInteger("NumCards", 3);
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    engine::testing::ConsoleCapture console;
    m_animator->Play("Nowhere");
    m_animator->SetBool("Missing", true);
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(console.Contains("Nowhere"));
    EXPECT_TRUE(console.Contains("Missing"));
}

TEST(AnimatorControllerTest, MalformedControllersAreLoggedAndGiveNone)
{
    // The second text of each pair is shown only when a check fails; it is not compared with the
    // log, which must merely contain the controller's name.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"{", "not JSON"},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})", "unknown state"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "no clip"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]}]})",
         "unknown parameter"},
    };
    engine::Engine engine;
    for (const auto& [json, why] : cases) {
        // A fresh capture for each case, so a message logged for an earlier text cannot satisfy a
        // later check.
        engine::testing::ConsoleCapture console;
        EXPECT_EQ(engine::AnimatorController::FromJson(json, "broken"), nullptr) << why;
        EXPECT_TRUE(console.Contains("broken")) << why;
    }
}

TEST(AnimationTest, TheLegacyPlayerScalesItsObjectAndStopsAtTheEnd)
{
    engine::Engine engine;
    // The curve gives no path, so it scales the animated object itself. The clip is not marked as
    // looping, which is what lets it end.
    auto clip = engine::AnimationClip::FromJson(
        R"({"length": 0.5, "curves": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]})",
        "pulse");
    ASSERT_NE(clip, nullptr);
    auto* animation = engine::SceneObject::Create("Button")->AddComponent<engine::Animation>();
    animation->AddClip(clip);
    ASSERT_TRUE(animation->Play("pulse"));
    engine.Step(0.25f);
    EXPECT_NEAR(animation->GetTransform()->LocalScale().x, 1.5f, 1e-4f);
    // Reaches 0.75 s on a 0.5 s clip: the pose must stay at the last key's scale of 2 rather than
    // overshoot, and playing ends.
    engine.Step(0.5f);
    EXPECT_NEAR(animation->GetTransform()->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_FALSE(animation->IsPlaying());
}

}  // namespace
