/*
 * Runs the built-in athletes against the content folder of the source tree: the whole set must
 * pass the content check, a guard made from the configured factory must send footstep events while
 * its run loops, and a missing length table must come back empty with a logged message. The
 * fixture sets the process-wide content path for a test, then clears it together with the static
 * role and ball hooks, so nothing leaks into later tests.
 */
#include "powerplay/athletes/AthleteTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/testing/ConsoleCapture.h"
#include "powerplay/athletes/AnimationInfo.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"

namespace {

class AthleteTemplatesTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the engine and the console capture already exist
    // when the content path is set.
    AthleteTemplatesTest() { engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content"); }
    ~AthleteTemplatesTest() override
    {
        // Configure registered the game's roles for the whole process; later tests place athletes without them.
        for (int role = 0; role < static_cast<int>(EAthleteRole::Count); ++role)
            AthleteRoles::Unregister(static_cast<EAthleteRole>(role));
        AthleteBallHolding::s_takeBall = nullptr;
        engine::App::SetContentPath({});
    }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
};

TEST_F(AthleteTemplatesTest, TheBuiltInAthletesAreCompleteAndTheirRunsRelayFootsteps)
{
    EXPECT_TRUE(AthleteTemplates::CheckContent());
    auto* factory = engine::SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>();
    AthleteTemplates::Configure(*factory);
    ASSERT_TRUE(factory->m_guardAthleteTemplate);
    EXPECT_EQ(factory->m_textureNumbers.size(), 5u);
    EXPECT_EQ(factory->m_textureTattoo.size(), 6u);

    engine::SceneObject* athlete = engine::Object::Instantiate(factory->m_guardAthleteTemplate);
    auto* anim = athlete->GetComponent<AthleteAnimationComponent>();
    ASSERT_NE(anim, nullptr);
    EXPECT_GT(anim->GetAnimLength("def_fw_slowSource"), 0.0f);
    std::vector<int> heard;
    const int owner = 0;
    // The event is static and not tied to one athlete, hence the sender test; the address of owner
    // serves only as the key for RemoveOwner.
    AthleteAnimationComponent::AnimationEventFired.Add(
        [&](engine::Behaviour* sender, int type) {
            if (sender == anim)
                heard.push_back(type);
        },
        &owner);
    anim->ForcePlay("def_fw_slowSource", AnimationFlag::AnimationLoop, false);
    // 120 steps of 1/60 s play two seconds, long enough for both feet to land.
    for (int frame = 0; frame < 120; ++frame)
        m_engine.Step(1.0f / 60.0f);
    // Removed before the assertions below: a failing ASSERT returns at once, and the lambda refers
    // to locals that would then be gone.
    AthleteAnimationComponent::AnimationEventFired.RemoveOwner(&owner);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], static_cast<int>(AnimationEventType::RightFootstep));
    EXPECT_EQ(heard[1], static_cast<int>(AnimationEventType::LeftFootstep));
    EXPECT_TRUE(anim->IsPlayingAnimation()) << "the loop goes on";
}

TEST_F(AthleteTemplatesTest, AMissingLengthTableGivesAnEmptyOneAndSaysSo)
{
    engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "no-such-content");
    const auto lengths = AthleteTemplates::LoadLengths();
    ASSERT_TRUE(lengths);
    EXPECT_EQ(lengths->m_animationInfo.Count(), 0);
    EXPECT_TRUE(m_console.Contains("length table"));
}

}  // namespace
