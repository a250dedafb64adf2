/*
 * Checks the picture of the player's team that MatchSetupManager renders after a match. The
 * fixture builds a scene with teams, an athlete factory and two cameras, then installs a renderer
 * that draws nothing and records the camera's settings and the athletes present at each render.
 * The tests call the manager, then compare those records with the expected size, positions, poses
 * and clear flags. Recording has to happen during the render, because the athletes are expected to
 * be gone when the call returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Rendering.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "match/MatchSetupManager.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/NativeDevice.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "powerplay/athletes/AthleteTemplates.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// One athlete as it stood during a render, copied by value so that it outlives the scene object.
struct Seen
{
    int m_cardId = -1;
    Vector3 m_position;
    std::string m_pose;
    // True when the athlete's renderable component points at the transform of the camera doing the
    // render.
    bool m_litForCamera = false;
};

/// Notes, at each render, the athletes on the court as the camera sees them.
class LineUpRenderer final : public engine::IRenderer
{
public:
    explicit LineUpRenderer(AthleteFactory& factory) : m_factory(factory) {}
    void RenderCamera(const engine::Camera& camera, const std::vector<engine::Renderer*>&) override
    {
        ++m_renders;
        m_clears.push_back(camera.ClearFlags());
        // Kept as a raw pointer for comparing identity; the recorder does not own the texture.
        m_target = camera.TargetTexture().get();
        m_fov = camera.FieldOfView();
        m_aspect = camera.Aspect();
        // m_seen holds the latest render alone, while m_allSeen grows over renders until a test
        // clears it.
        m_seen.clear();
        for (SceneObject* athlete : m_factory.GetActiveAthletes(true, true, true)) {
            Seen seen;
            seen.m_cardId = athlete->GetComponent<AthleteDataComponent>()->GetCardInstance()->GetInstanceID();
            seen.m_position = athlete->GetTransform()->Position();
            seen.m_pose = athlete->GetComponent<AthleteAnimationComponent>()->CurrentAnimationId();
            seen.m_litForCamera = athlete->GetComponent<AthleteRenderableComponent>()->m_camera.Get() == camera.GetTransform();
            m_seen.push_back(seen);
        }
        m_allSeen.insert(m_allSeen.end(), m_seen.begin(), m_seen.end());
    }
    void RenderOverlay(const engine::ui::DrawList&) override {}

    AthleteFactory& m_factory;
    int m_renders = 0;
    const engine::RenderTexture* m_target = nullptr;
    float m_fov = 0.0f;
    float m_aspect = 0.0f;
    std::vector<Seen> m_seen;
    std::vector<Seen> m_allSeen;
    std::vector<engine::CameraClearFlags> m_clears;
};

// Members are built in declaration order before the constructor body runs, so the body can use the
// whole scene. m_renderer comes after m_factory because it binds a reference to the factory.
class LineUpPictureTest : public ::testing::Test
{
protected:
    LineUpPictureTest()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        m_fixture.ReadRecords("", "", "");
        auto rivals = std::make_shared<DeckData>();
        // All five rival slots are filled from the same card arguments; the tests compare ids from
        // the player's side only.
        for (int slot = 0; slot < 5; ++slot)
            rivals->SetCardSlot(m_fixture.m_model.Database().InstantiateCard(2856, "77", 1).get(), slot);
        m_teams->SetOpponent(rivals);
        m_teams->ReloadTeams(false);
        AthleteTemplates::Configure(*m_factory);
        m_factory->Initialise();
        // Walks over pointers to both camera members so that one loop fills each of them; the
        // address tells which name to give.
        for (engine::Ref<engine::Camera>* camera : {&m_setup->m_camWin, &m_setup->m_camLoose}) {
            SceneObject* object = SceneObject::Create(camera == &m_setup->m_camWin ? "CamWin" : "CamLoose");
            *camera = engine::Ref<engine::Camera>(object->AddComponent<engine::Camera>());
            // Both cameras start switched off, the state the first test expects to find again
            // after the picture.
            object->SetActive(false);
        }
        // The value the first test looks for in the recorded field of view.
        m_setup->m_camFOV = 27.0f;
        NativeDevice::Set(m_device);
        engine::Rendering::SetRenderer(&m_renderer);
    }
    ~LineUpPictureTest() override
    {
        // The engine lets go of the renderer here because m_renderer is destroyed right after this
        // body, and a pointer left behind would dangle.
        engine::Rendering::SetRenderer(nullptr);
        NativeDevice::Set(nullptr);
        engine::App::SetContentPath({});
    }

    // Ids in line-up order, so the index given to SetUp3dTeam as its second argument also picks
    // the MVP's id from this list.
    std::vector<int> LineUpIds() const
    {
        std::vector<int> ids;
        for (const auto& card : m_teams->GetAllCardInstancesInTeam(true))
            ids.push_back(card->GetInstanceID());
        return ids;
    }

    DeckModelFixture m_fixture;
    engine::testing::ConsoleCapture m_console;
    TeamManager* m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
    AthleteFactory* m_factory = SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>();
    MatchSetupManager* m_setup = SceneObject::Create("MatchSetup")->AddComponent<MatchSetupManager>();
    std::shared_ptr<DesktopDevice> m_device = std::make_shared<DesktopDevice>();
    LineUpRenderer m_renderer{*m_factory};
};

TEST_F(LineUpPictureTest, TheMvpStandsInTheMiddleOfThePictureRenderedOnceAndNoAthleteIsLeft)
{
    // Stops early unless five cards are present, which keeps the later ids[3] within range.
    ASSERT_EQ(LineUpIds().size(), 5u);
    for (const bool won : {true, false}) {
        // Reset on each pass, so the count of one belongs to this result and not to the win and
        // the loss together.
        m_renderer.m_renders = 0;
        m_setup->SetUp3dTeam(won, 3);

        EXPECT_EQ(m_renderer.m_renders, 1);
        ASSERT_TRUE(m_setup->m_teamScreenShot);
        EXPECT_EQ(m_renderer.m_target, m_setup->m_teamScreenShot.get());
        EXPECT_EQ(m_setup->m_teamScreenShot->Width(), 1152);
        EXPECT_EQ(m_setup->m_teamScreenShot->Height(), 704);
        EXPECT_FLOAT_EQ(m_renderer.m_aspect, 1152.0f / 704.0f);
        EXPECT_EQ(m_renderer.m_fov, 27.0f);
        const engine::Camera* camera = (won ? m_setup->m_camWin : m_setup->m_camLoose).Get();
        EXPECT_EQ(camera->TargetTexture(), m_setup->m_teamScreenShot);
        EXPECT_FALSE(camera->GetSceneObject()->ActiveSelf()) << "the camera is off again";

        // Must hold before the slots are indexed below; index 0 is the left athlete, 1 the middle
        // and 2 the right.
        ASSERT_EQ(m_renderer.m_seen.size(), 3u);
        const std::vector<int> ids = LineUpIds();
        // The MVP index passed in was 3, so the fourth card of the line-up has to stand in the
        // middle.
        EXPECT_EQ(m_renderer.m_seen[1].m_cardId, ids[3]);
        // The side athletes stand 0.8 to either side of the middle one and 0.6 lower on the third
        // axis.
        EXPECT_EQ(m_renderer.m_seen[0].m_position, Vector3(-0.8f, 0.0f, -0.6f));
        EXPECT_EQ(m_renderer.m_seen[1].m_position, Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(m_renderer.m_seen[2].m_position, Vector3(0.8f, 0.0f, -0.6f));
        EXPECT_NE(m_renderer.m_seen[0].m_cardId, m_renderer.m_seen[2].m_cardId);
        const std::string pose = m_renderer.m_seen[1].m_pose;
        const std::string result = won ? "results_win_" : "results_lost_";
        // Comparing lengths first makes the character lookup below valid and leaves room for
        // exactly one digit after the zero.
        ASSERT_EQ(pose.size(), (result + "middle_01Source").size()) << pose;
        // For a win the prefix "results_win_middle_0" has 20 characters, so index 20 is the
        // variant digit; for a loss it is index 21.
        const char k = pose[(result + "middle_0").size()];
        EXPECT_TRUE(k >= '1' && k <= '3');
        // The side poses must carry the same digit as the middle one, so the three athletes play a
        // matching set.
        EXPECT_EQ(m_renderer.m_seen[0].m_pose, result + "left_0" + k + "Source");
        EXPECT_EQ(pose, result + "middle_0" + k + "Source");
        EXPECT_EQ(m_renderer.m_seen[2].m_pose, result + "right_0" + k + "Source");
        for (const Seen& seen : m_renderer.m_seen)
            EXPECT_TRUE(seen.m_litForCamera);

        // Asks both the factory and the engine's object search, so an athlete dropped from the
        // factory's list but still in the scene would fail the test.
        EXPECT_TRUE(m_factory->GetActiveAthletes(true, true, true).empty());
        EXPECT_TRUE(engine::Object::FindObjectsOfType<AthleteRenderableComponent>().empty());
    }
}

// Level 27 gets the reduced size, 1152 x 0.75 = 864 by 704 x 0.75 = 528, and level 28 the full
// one, which pins the boundary. The aspect ratio is the same for both sizes.
TEST_F(LineUpPictureTest, OldDevicesGetThreeQuartersOfTheSizeAndAnUnreadableLevelKeepsTheFullSize)
{
    m_device->GetFacts().m_sdkInt = 27;
    m_setup->SetUp3dTeam(true, 0);
    EXPECT_EQ(m_setup->m_teamScreenShot->Width(), 864);
    EXPECT_EQ(m_setup->m_teamScreenShot->Height(), 528);
    EXPECT_FLOAT_EQ(m_renderer.m_aspect, 864.0f / 528.0f);

    m_device->GetFacts().m_sdkInt = 28;
    m_setup->SetUp3dTeam(true, 0);
    EXPECT_EQ(m_setup->m_teamScreenShot->Width(), 1152);

    // Level 21 would give the small picture if it were read, so a full-size result shows that the
    // failed call decided the outcome.
    m_device->GetFacts().m_sdkInt = 21;
    m_device->FailCall("getSdkInt");
    m_setup->SetUp3dTeam(true, 0);
    EXPECT_EQ(m_setup->m_teamScreenShot->Width(), 1152);
    EXPECT_EQ(m_setup->m_teamScreenShot->Height(), 704);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "API level could not be read"));
    // The count is not reset in this test, so it covers one render for each of the three calls.
    EXPECT_EQ(m_renderer.m_renders, 3);
}

TEST_F(LineUpPictureTest, APictureDrawnAnAthleteAtATimeShowsTheAthletesAndPoseOfOneDrawnAtOnce)
{
    constexpr int SEED = 5;
    // Both ways of drawing start from the same seed, so random choices such as the pose variant
    // can be compared.
    engine::Random::InitState(SEED);
    m_setup->SetUp3dTeam(true, 3);
    // A copy is needed because the next render clears m_seen.
    const std::vector<Seen> atOnce = m_renderer.m_seen;
    ASSERT_EQ(atOnce.size(), 3u);

    m_renderer.m_allSeen.clear();
    m_renderer.m_clears.clear();
    engine::Random::InitState(SEED);
    const MatchSetupManager::TeamPicture picture = m_setup->PrepareTeamPicture(true, 3);
    for (std::size_t slot = 0; slot < MatchSetupManager::TEAM_PICTURE_SLOTS; ++slot) {
        // Each call covers one slot, so m_allSeen gains one athlete per render and ends with as
        // many entries as the picture drawn at once.
        m_setup->RenderTeamPicture(picture, slot, slot + 1);
        EXPECT_TRUE(m_factory->GetActiveAthletes(true, true, true).empty()) << "slot " << slot;
    }
    ASSERT_EQ(m_renderer.m_allSeen.size(), atOnce.size());
    for (std::size_t i = 0; i < atOnce.size(); ++i) {
        EXPECT_EQ(m_renderer.m_allSeen[i].m_cardId, atOnce[i].m_cardId) << i;
        EXPECT_EQ(m_renderer.m_allSeen[i].m_position, atOnce[i].m_position) << i;
        EXPECT_EQ(m_renderer.m_allSeen[i].m_pose, atOnce[i].m_pose) << i;
    }
    // Read after the last slot, so the comparison also covers the camera getting its own clear
    // flags back. The first slot clears as configured, and the other two must keep what is already
    // in the texture.
    const engine::CameraClearFlags configured = m_setup->m_camWin->ClearFlags();
    EXPECT_EQ(m_renderer.m_clears, (std::vector<engine::CameraClearFlags>{configured, engine::CameraClearFlags::Nothing,
                                                                         engine::CameraClearFlags::Nothing}))
        << "the later athletes are drawn over the first";
}

}  // namespace
