/*
 * Checks the share picture on a small node tree built in code. Picture wires an inactive node, and
 * activating it runs OnEnable to the end at once, so the results can be read without stepping a
 * frame. Whatever the picture depends on, such as the ring count in the record, must be set before
 * that activation. One test covers the camera and the photo, and a parameterised one covers the
 * rings.
 */
#include "cards/team/UIShareScreenshotTeamMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "cards/team/TeamMenu.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/RenderTexture.h"
#include "engine/Rendering.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "powerplay/athletes/AthleteTemplates.h"

namespace {

using engine::SceneObject;

/// The share picture with the built-in athlete models and a five-card line-up.
class SharePictureTest : public TeamScreensFixture
{
protected:
    SharePictureTest()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        AthleteTemplates::Configure(*m_factory);
        for (int slot = 0; slot < 5; ++slot)
            Deck().SetCardSlot(Own(10).get(), slot);
        // Reloaded after the slots are filled, so that the team manager works with the five cards
        // just placed.
        m_teams->ReloadTeams(true);
    }
    // The content path is global to the app, so it is reset for the tests that follow.
    ~SharePictureTest() override { engine::App::SetContentPath({}); }

    UIShareScreenshotTeamMenu* Picture()
    {
        SceneObject* node = SceneObject::Create("SharePicture");
        // Inactive before the component is added; otherwise OnEnable would run with no rings,
        // camera or texture. No card template is set, so the picture makes no card widgets in
        // these tests.
        node->SetActive(false);
        auto* picture = node->AddComponent<UIShareScreenshotTeamMenu>();
        picture->m_ringsNode = SceneObject::Create("Rings", node->GetTransform());
        for (auto* ring : {&picture->m_normalRing, &picture->m_bronzeRing, &picture->m_silverRing, &picture->m_goldRing,
                           &picture->m_platinumRing})
            *ring = SceneObject::Create("Ring", picture->m_ringsNode->GetTransform());
        auto* camera = SceneObject::Create("Camera", node->GetTransform())->AddComponent<engine::Camera>();
        camera->SetFieldOfView(35.0f);
        camera->SetEnabled(false);
        picture->m_shareCamera = camera;
        // 400 by 200 is where the expected aspect of 2.0 comes from.
        picture->m_teamScreenShot = std::make_shared<engine::RenderTexture>(400, 200);
        return picture;
    }
    static int LiveAthletes() { return static_cast<int>(engine::Object::FindObjectsOfType<AthleteRenderableComponent>(true).size()); }

    // Member initialisers run after the base fixture and before the constructor body, so the
    // factory exists when the body configures it.
    AthleteFactory* m_factory = SceneObject::Create("Factory")->AddComponent<AthleteFactory>();
};

TEST_F(SharePictureTest, ThePhotoRendersTheFivePosedAthletesOnceAndLeavesNone)
{
    UIShareScreenshotTeamMenu* picture = Picture();
    // The counter covers the whole engine, so the test compares the difference and not the total.
    const long long renders = engine::Rendering::RenderCount();
    picture->GetSceneObject()->SetActive(true);
    EXPECT_EQ(engine::Rendering::RenderCount() - renders, 1);
    // No frame has been stepped since the activation, so zero here shows that the athletes were
    // destroyed immediately.
    EXPECT_EQ(LiveAthletes(), 0);
    engine::Camera* camera = picture->m_shareCamera.Get();
    EXPECT_FALSE(camera->Enabled());
    EXPECT_EQ(camera->TargetTexture(), picture->m_teamScreenShot);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 35.0f);
}

struct RingCase
{
    int m_rings;
    int m_shown;  // index of the ring shown, -1 for none
};
class SharePictureRingTest : public SharePictureTest, public ::testing::WithParamInterface<RingCase>
{
};

TEST_P(SharePictureRingTest, TheRingOfTheRingLevelShowsAlone)
{
    m_record->ChampionRings = GetParam().m_rings;
    UIShareScreenshotTeamMenu* picture = Picture();
    picture->GetSceneObject()->SetActive(true);
    EXPECT_EQ(picture->m_ringsNode->ActiveSelf(), GetParam().m_shown >= 0);
    int index = 0;
    // The order must match the level order in ShowRing, since the running index is compared with
    // the expected level.
    for (const auto* ring : {&picture->m_normalRing, &picture->m_bronzeRing, &picture->m_silverRing, &picture->m_goldRing,
                             &picture->m_platinumRing})
        EXPECT_EQ((*ring)->ActiveSelf(), index++ == GetParam().m_shown);
}
// No rings show nothing, 2 rings the normal ring, 6 the silver one and 25 the platinum one.
INSTANTIATE_TEST_SUITE_P(Rings, SharePictureRingTest, ::testing::Values(RingCase{2, 0}, RingCase{0, -1}, RingCase{25, 4}, RingCase{6, 2}));

}  // namespace
