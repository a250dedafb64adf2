#include "match/MatchScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "match/GameFlowNode.h"
#include "match/MatchPlays.h"
#include "match/testing/MatchTestScene.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerGeneric.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "storage/playerstate/PlayerStateServices.h"

namespace {

/// The match scene with the built-in court content, the real plays and a play table holding the
/// buzzer shot in place of the fake court world and plays.
class MatchSceneCourtTest : public MatchTestScene
{
protected:
    // Everything here must be in place before LoadMatch, which each test calls itself with the
    // presentation it wants.
    MatchSceneCourtTest()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        engine::Screen::SetResolution(1080, 1920);
        engine::Object::DestroyImmediate(m_world);
        engine::Object::DestroyImmediate(m_plays);
        // Cleared so that the base fixture keeps no pointers to destroyed objects.
        m_world = nullptr;
        m_plays = nullptr;
        // Only the play table is wanted of the data controller: the fixture's player record stays the live one.
        const IUserStateLocator* userStates = PlayerStateServices::UserStateLocator();
        auto* data = engine::SceneObject::Create("DWKDataController")->AddComponent<DWKDataController>();
        PlayerStateServices::SetUserStateLocator(userStates);
        OpportunitiesDataResource& table = *data->GetOpportunitiesDataResource();
        OpportunityData buzzer;
        buzzer.Id = "buzzer_shot";
        buzzer.Offensive = true;
        buzzer.BaseType = OpportunityDefines::EBaseType::BaseTypeGeneric;
        buzzer.AllowShot = true;
        buzzer.IntroLength = 0.5f;
        buzzer.InputWindowLength = 2.0f;
        table.m_opportunitiesData = {buzzer};
        // Follows the assignment because the dictionary has to match the list.
        table.SyncDictionary();
    }
    // The content path is static, so it is emptied for the tests that follow.
    ~MatchSceneCourtTest() override { engine::App::SetContentPath({}); }

    GameFlowNode& Flow() { return *m_parts.m_flow; }
};

// The flow node, the court and the singleton lookup must all lead to the same court and cameras,
// or a play would move one set and show another.
TEST_F(MatchSceneCourtTest, APresentedMatchHoldsTheHiddenCourtWiredToTheControllerAndItsCameras)
{
    LoadMatch({true});

    DWKGameWorld* court = m_parts.m_court;
    ASSERT_NE(court, nullptr);
    ASSERT_NE(m_parts.m_cameras, nullptr);
    EXPECT_EQ(Flow().World(), court);
    EXPECT_EQ(court->GetCameraManager(), m_parts.m_cameras);
    EXPECT_EQ(FindSingleton<ICourtCameraManager>(), m_parts.m_cameras);
    ASSERT_NE(court->GetBall(), nullptr) << "the court world was set up";
    ASSERT_NE(m_parts.m_cameras->GetGameCamera(), nullptr);
    // No camera is chosen until a play starts; the clutch test sees it change to the game camera.
    EXPECT_EQ(m_parts.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraNotSet);
    EXPECT_FALSE(court->GetArena()->ActiveSelf()) << "the card game hides the court";
    EXPECT_FALSE(court->GetBall()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Error, "The court")) << "every part of the court is there";
}

TEST_F(MatchSceneCourtTest, AClutchBuzzerShotPlaysOnTheCourtThroughTheGameCamera)
{
    LoadMatch({true});
    DWKGameWorld& court = *m_parts.m_court;

    // Starts the clutch directly on the flow node, so no offer has to be tapped; the single frame
    // lets the play take effect.
    Flow().StartClutchEvent(true);
    Frames(1);

    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateMatch);
    EXPECT_TRUE(court.GetArena()->ActiveSelf());
    EXPECT_TRUE(court.GetBall()->GetSceneObject()->ActiveSelf());
    // The flow holds a wrapper, so the generic handler is looked for inside it. Either cast gives
    // null if the type differs.
    const auto* active = dynamic_cast<MatchPlayHandler*>(Flow().GetActiveOpportunityHandler());
    ASSERT_NE(active, nullptr);
    EXPECT_NE(dynamic_cast<OpportunityHandlerGeneric*>(active->GetHandler()), nullptr);
    EXPECT_EQ(m_parts.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraGame)
        << "the handler found the court's cameras";
    const engine::Vector3 swish = Flow().GetSwishTargetVector();
    // The aim is the way from the ball to the rim: a ball at z 9 and a rim at z 13 give a z of 4.
    const engine::Vector3 expected = court.GetOpponentsRimPosition() - court.GetBallPosition();
    EXPECT_FLOAT_EQ(swish.x, expected.x);
    EXPECT_FLOAT_EQ(swish.y, expected.y);
    EXPECT_FLOAT_EQ(swish.z, expected.z);
    // Guards the comparison above, which would also hold if the rim's position had never been set.
    EXPECT_NE(court.GetOpponentsRimPosition().z, 0.0f) << "the aim comes from the court's own rim";
}

// Both lookups must be empty too, so no court is left where other code could find it.
TEST_F(MatchSceneCourtTest, AMatchWithoutPresentationHasNoCourtOrCameras)
{
    LoadMatch({false});

    EXPECT_EQ(m_parts.m_court, nullptr);
    EXPECT_EQ(m_parts.m_cameras, nullptr);
    EXPECT_EQ(Flow().World(), nullptr);
    EXPECT_EQ(FindSingleton<ICourtCameraManager>(), nullptr);
    EXPECT_EQ(FindSingleton<DWKGameWorld>(), nullptr);
}

}  // namespace
