/*
 * Checks what the elite rules popup writes into its two VIP labels for a given number of points.
 * Each case builds a fresh card model, a fake player state and a popup, steps the engine one frame
 * so that the popup fills its labels, then compares keys and parameters. A last popup without
 * labels must get through the same frame.
 */
#include <gtest/gtest.h>

#include "app/ui/LocaliseText.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/testing/CardModelFixture.h"
#include "menus/settings/UIRateGame.h"
#include "platform/localisation/FormatParameter.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using Tarnby::Localisation::FormatParameters;

engine::Ref<LocaliseText> Label(const char* name)
{
    engine::SceneObject* node = engine::SceneObject::Create(name);
    node->AddComponent<engine::ui::Text>();
    return engine::Ref<LocaliseText>(node->AddComponent<LocaliseText>());
}

// The fixture's VIP level 2 needs 20 points.
TEST(EliteModeRulesTest, ThePointsStillMissingForVipTwoAreShownOnceItStarts)
{
    struct Case
    {
        int m_points;
        const char* m_key;
        FormatParameters m_parameters;
    };
    // The points are what is left of 20, followed by the level: 0 points give 20 and 2, and 25
    // give 20 - 25 = -5, not clamped to zero. At 19 one point is left, and the singular key takes
    // just the level.
    const Case cases[] = {{0, "VIP_POINTS_TILL_NEXT_LEVEL", {20, 2}},
                          {19, "VIP_POINT_TO_NEXT_LEVEL", {2}},
                          {25, "VIP_POINTS_TILL_NEXT_LEVEL", {-5, 2}}};
    for (const Case& c : cases) {
        CardModelFixture model;
        storage::testing::FakePlayerStateServices services;
        auto* user = engine::SceneObject::Create("User")->AddComponent<UserState>();
        user->SetUserStateSave(std::make_shared<UserStateSave>());
        user->GetUserStateSave()->IapPoints = c.m_points;
        services.m_userState = user;

        auto* rules = engine::SceneObject::Create("VipEliteModeRulesPopup")->AddComponent<EliteModeRulesUI>();
        // Both labels must be set before Step, since the popup fills them in that frame.
        rules->NextVIPLevelText = Label("NextLevel");
        rules->pointsNextLevelText = Label("Points");
        engine::Engine::Current()->Step(1.0f / 60.0f);

        EXPECT_EQ(rules->NextVIPLevelText.Get()->Key(), "VIP_ELITE MODE_UNLOCK_MESSAGE_TEMPLATE");
        EXPECT_EQ(rules->NextVIPLevelText.Get()->Parameters(), FormatParameters{2});
        EXPECT_EQ(rules->pointsNextLevelText.Get()->Key(), c.m_key) << c.m_points;
        EXPECT_EQ(rules->pointsNextLevelText.Get()->Parameters(), c.m_parameters) << c.m_points;
    }

    // Either label may be missing.
    CardModelFixture model;
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<EliteModeRulesUI>();
    engine::Engine::Current()->Step(1.0f / 60.0f);
    EXPECT_TRUE(bare->GetSceneObject()->ActiveSelf());
}

}  // namespace
