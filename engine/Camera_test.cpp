/*
 * Checks the camera's conversions, rays, lens shift, lookup and culling, then frame rendering,
 * render textures and a canvas fitted to a camera. A parameterised fixture repeats the conversion
 * checks over projections and screen shapes, while the rendering tests share a small scene and a
 * renderer that records its calls. Tests that create scene objects construct an Engine first. The
 * renderer and the active texture are static state pointing at locals, so the tests set them back
 * to null before those locals go.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/Rendering.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/math/Plane.h"

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

// One row of the parameterised suite. A zero lens shift leaves the physical properties off, and
// the name also becomes part of the test's name, so it must be unique.
struct CameraCase
{
    const char* m_name;
    bool m_orthographic;
    engine::Vector2 m_lensShift;
    int m_width;
    int m_height;
};

// The engine is a member, so it exists before SetUp creates objects and is still there in
// TearDown.
class CameraProjectionTest : public ::testing::TestWithParam<CameraCase>
{
protected:
    void SetUp() override
    {
        // Reset comes first, so the case's own resolution is the one left in force. The camera has
        // no target texture and takes its aspect from the screen.
        engine::Screen::Reset();
        engine::Screen::SetResolution(GetParam().m_width, GetParam().m_height);
        auto* object = engine::SceneObject::Create("Camera");
        // A pose off the origin and turned about two axes exposes mistakes in the order of
        // rotation and translation that an identity pose would hide.
        object->GetTransform()->SetPosition({1.0f, 2.0f, -6.0f});
        object->GetTransform()->SetEulerAngles({10.0f, 20.0f, 0.0f});
        m_camera = object->AddComponent<Camera>();
        m_camera->SetOrthographic(GetParam().m_orthographic);
        if (GetParam().m_lensShift.x != 0.0f || GetParam().m_lensShift.y != 0.0f) {
            // The projection ignores the lens shift unless this is on.
            m_camera->SetUsePhysicalProperties(true);
            m_camera->SetGateFit(engine::GateFitMode::Vertical);
            m_camera->SetLensShift(GetParam().m_lensShift);
        }
    }
    void TearDown() override { engine::Screen::Reset(); }

    engine::Engine m_engine;
    Camera* m_camera = nullptr;
};

TEST_P(CameraProjectionTest, WorldScreenAndViewportRoundTrips)
{
    // The points all lie ahead of the camera, at different depths and off its axis.
    const std::vector<Vector3> points{{0, 0, 0}, {2, 3, 4}, {-1.5f, 0.5f, 10}, {1, 2, 20}};
    for (const Vector3& p : points) {
        const Vector3 screen = m_camera->WorldToScreenPoint(p);
        // The z of the screen point carries the view distance; without it the way back could not
        // tell which point on the line was meant.
        const Vector3 back = m_camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, p.x, 1e-3f) << GetParam().m_name;
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
        const Vector3 viewport = m_camera->WorldToViewportPoint(p);
        EXPECT_NEAR(viewport.z, screen.z, 1e-4f) << "both carry the distance along the view";
        const Vector3 fromViewport = m_camera->ViewportToWorldPoint(viewport);
        EXPECT_NEAR((fromViewport - p).Magnitude(), 0.0f, 1e-3f);
    }
    // An anchor that does not depend on the inverse: round trips alone would still pass if both
    // directions shared the same error. Five units along the forward axis must read as depth 5.
    const Vector3 ahead = m_camera->GetTransform()->Position() + m_camera->GetTransform()->Forward() * 5.0f;
    EXPECT_NEAR(m_camera->WorldToScreenPoint(ahead).z, 5.0f, 1e-4f);
}

TEST_P(CameraProjectionTest, ARayThroughAPointsScreenPositionHitsIt)
{
    const Vector3 target{0.5f, 1.0f, 3.0f};
    const Vector3 screen = m_camera->WorldToScreenPoint(target);
    const engine::Ray ray = m_camera->ScreenPointToRay({screen.x, screen.y});
    const Vector3 toTarget = target - ray.origin;
    // Drops the target onto the ray, which gives the nearest point just when the direction has
    // unit length.
    const Vector3 closest = ray.origin + ray.direction * Vector3::Dot(toTarget, ray.direction);
    EXPECT_NEAR((closest - target).Magnitude(), 0.0f, 1e-3f);
    // ViewportPointToRay starts the ray at the near plane's depth, not at the camera's position.
    EXPECT_NEAR(m_camera->WorldToScreenPoint(ray.origin).z, m_camera->NearClipPlane(), 1e-3f);
}

// Portrait, landscape and square for each of three set-ups. The shifted cases are perspective
// because the projection leaves out the shift for orthographic cameras.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjectionTest,
                         ::testing::Values(CameraCase{"perspective portrait", false, {0, 0}, 1080, 1920},
                                           CameraCase{"perspective landscape", false, {0, 0}, 1920, 1080},
                                           CameraCase{"perspective square", false, {0, 0}, 800, 800},
                                           CameraCase{"orthographic portrait", true, {0, 0}, 1080, 1920},
                                           CameraCase{"orthographic landscape", true, {0, 0}, 1920, 1080},
                                           CameraCase{"orthographic square", true, {0, 0}, 800, 800},
                                           CameraCase{"shifted portrait", false, {0.1f, -0.2f}, 1080, 2400},
                                           CameraCase{"shifted landscape", false, {0.1f, -0.2f}, 1920, 1080},
                                           CameraCase{"shifted square", false, {0.1f, -0.2f}, 800, 800}),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "perspective portrait"
                             // becomes "perspective_portrait".
                             std::string name = info.param.m_name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST(CameraTest, TheCentreRayOfACameraLookingAtATargetHitsIt)
{
    engine::Engine engine;
    engine::Screen::Reset();
    auto* object = engine::SceneObject::Create("Camera");
    object->GetTransform()->SetPosition({3, 4, -5});
    const Vector3 target{-1, 0.5f, 2};
    object->GetTransform()->SetRotation(engine::Quaternion::LookRotation(target - Vector3{3, 4, -5}));
    auto* camera = object->AddComponent<Camera>();

    // The middle of the screen is viewport 0.5, 0.5 and NDC 0, 0, so without a lens shift this ray
    // runs along the camera's forward axis, which the rotation above aims at the target.
    const engine::Ray ray = camera->ScreenPointToRay(
        {static_cast<float>(engine::Screen::Width()) / 2, static_cast<float>(engine::Screen::Height()) / 2});
    const Vector3 hit = ray.GetPoint(Vector3::Dot(target - ray.origin, ray.direction));
    EXPECT_NEAR((hit - target).Magnitude(), 0.0f, 1e-3f);

    const Vector3 screen = camera->WorldToScreenPoint(target);
    EXPECT_NEAR(screen.x, engine::Screen::Width() / 2.0f, 1e-2f);
    EXPECT_NEAR(screen.y, engine::Screen::Height() / 2.0f, 1e-2f);
}

TEST(CameraTest, LensShiftMovesThePictureByAFractionOfItsSize)
{
    engine::Engine engine;
    engine::Screen::Reset();
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<Camera>();
    // The camera keeps its default pose, so this point is on its axis and would sit at 0.5, 0.5
    // without a shift.
    const Vector3 ahead{0, 0, 10};
    camera->SetUsePhysicalProperties(true);
    camera->SetLensShift({0.0f, 0.25f});
    // The shift of 0.25 puts 0.5 in the projection, which moves the point to -0.5 in NDC: -0.5 *
    // 0.5 + 0.5 = 0.25.
    EXPECT_NEAR(camera->WorldToViewportPoint(ahead).y, 0.25f, 1e-5f) << "half a picture up moves it a quarter down";
    EXPECT_NEAR(camera->WorldToViewportPoint(ahead).x, 0.5f, 1e-5f);
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    engine::Engine engine;
    auto* other = engine::SceneObject::Create("Other")->AddComponent<Camera>();
    auto* mainObject = engine::SceneObject::Create("Main");
    mainObject->SetTag(Camera::MAIN_CAMERA_TAG);
    auto* main = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    // Disabling takes the camera out of the running list. The one that remains has no matching
    // tag, and Main returns null rather than falling back to it.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{other});
}

// Stands in for a real renderer and draws nothing. Cameras add up in call order, whereas the
// visible list is replaced on each call and so belongs to the last camera.
class RecordingRenderer : public engine::IRenderer
{
public:
    void RenderCamera(const Camera& camera, const std::vector<engine::Renderer*>& visible) override
    {
        m_cameras.push_back(&camera);
        m_visible = visible;
    }
    void RenderOverlay(const engine::ui::DrawList&) override { ++m_overlays; }

    std::vector<const Camera*> m_cameras;
    std::vector<engine::Renderer*> m_visible;
    int m_overlays = 0;
};

// One cube in view and three objects that must be culled, each for a different reason. Build it
// after the Engine. The texture's initialiser runs before the constructor body, so it is ready to
// be handed to the camera.
struct RenderScene
{
    RenderScene()
    {
        auto* object = engine::SceneObject::Create("Pose camera");
        object->GetTransform()->SetPosition({0, 0, -5});
        m_camera = object->AddComponent<Camera>();
        m_camera->SetTargetTexture(m_texture);
        m_camera->SetBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});
        m_camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        // Clears bit 5 and leaves the other layers on. The sphere stays at the origin, in plain
        // view, so the mask alone keeps it out.
        m_camera->SetCullingMask(~(1 << HIDDEN_LAYER));
        m_seen = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Cube);
        m_behind = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Cube);
        // The camera stands at z -5 looking along +z, so this cube is 15 units behind it.
        m_behind->GetTransform()->SetPosition({0, 0, -20});
        m_masked = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Sphere);
        m_masked->SetLayer(HIDDEN_LAYER);
        m_aside = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Quad);
        // At depth 5 a 60 degree view reaches about 2.9 up and, with the 8 by 4 texture's aspect
        // of 2, about 5.8 sideways, so x 60 is far outside.
        m_aside->GetTransform()->SetPosition({60, 0, 0});
    }
    static constexpr int HIDDEN_LAYER = 5;
    std::shared_ptr<engine::RenderTexture> m_texture = std::make_shared<engine::RenderTexture>(8, 4, 16);
    Camera* m_camera = nullptr;
    engine::SceneObject* m_seen = nullptr;
    engine::SceneObject* m_behind = nullptr;
    engine::SceneObject* m_masked = nullptr;
    engine::SceneObject* m_aside = nullptr;
};

TEST(RenderingTest, RenderingOnceIntoATextureClearsItListsWhatIsInViewAndStops)
{
    engine::Engine engine;
    RenderScene scene;
    // Disabled from the start, so the frames stepped below must not render it; culling and
    // Render() are called directly and work regardless.
    scene.m_camera->SetEnabled(false);
    RecordingRenderer renderer;

    const auto visible = scene.m_camera->CullRenderers();
    ASSERT_EQ(visible.size(), 1u) << "behind, masked and off to the side are not drawn";
    EXPECT_EQ(visible[0]->GetSceneObject(), scene.m_seen);

    const auto before = scene.m_texture->UpdateCount();
    scene.m_camera->Render();
    // No renderer is set yet, so the pixel shows the clear to the background colour: red 1.0
    // becomes 255.
    EXPECT_EQ(scene.m_texture->GetPixel(3, 2), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(scene.m_texture->UpdateCount(), before + 1);
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_EQ(scene.m_texture->UpdateCount(), before + 1) << "a disabled camera does not render by itself";

    engine::Rendering::SetRenderer(&renderer);
    scene.m_camera->Render();
    // Unset before the assertion, because a failing ASSERT leaves the test at once and would leave
    // a pointer to the local renderer behind.
    engine::Rendering::SetRenderer(nullptr);
    ASSERT_EQ(renderer.m_cameras.size(), 1u);
    EXPECT_EQ(renderer.m_visible, visible);
}

TEST(RenderingTest, EnabledCamerasRenderEveryFrameTargetsFirstThenByDepth)
{
    engine::Engine engine;
    RenderScene scene;
    auto* front = engine::SceneObject::Create("Front")->AddComponent<Camera>();
    front->SetDepth(2);
    auto* back = engine::SceneObject::Create("Back")->AddComponent<Camera>();
    back->SetDepth(-1);
    RecordingRenderer renderer;
    engine::Rendering::SetRenderer(&renderer);
    engine.Step(1.0f / 60);
    engine::Rendering::SetRenderer(nullptr);

    // The scene's camera has depth 0 yet precedes the one at -1, because it draws into a texture.
    // The two screen cameras follow by depth, -1 then 2, although they were created in the
    // opposite order.
    EXPECT_EQ(renderer.m_cameras, (std::vector<const Camera*>{scene.m_camera, back, front}));
    // The overlay is drawn once for the frame, not once per camera.
    EXPECT_EQ(renderer.m_overlays, 1);
}

TEST(RenderTextureTest, ReleaseFreesTheBufferAndReadPixelsReadsTheActiveTexture)
{
    engine::RenderTexture target(4, 4, 16);
    EXPECT_EQ(target.Depth(), 16);
    target.Clear({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(target.IsCreated());

    engine::RenderTexture::SetActive(&target);
    engine::Texture2D copy(2, 2, engine::TextureFormat::RGBA32);
    // Reads from the active texture, so SetActive has to come first. The 2 by 2 block starting at
    // 1, 1 fills the whole copy.
    copy.ReadPixels({1, 1, 2, 2}, 0, 0);
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_EQ(copy.GetPixel(1, 1), (engine::Color32{0, 0, 255, 255}));

    target.Release();
    EXPECT_FALSE(target.IsCreated());
    // A released texture still answers with opaque black, unlike a newly created buffer, whose
    // pixels are transparent black.
    EXPECT_EQ(target.GetPixel(0, 0), (engine::Color32{0, 0, 0, 255}));
}

TEST(RenderTextureTest, ResizeDropsTheBufferWhichComesBackClearedAtTheNewSize)
{
    engine::RenderTexture target(8, 4, 16);
    target.Clear({1.0f, 0.0f, 0.0f, 1.0f});
    target.Resize(6, 2);
    EXPECT_FALSE(target.IsCreated());
    EXPECT_EQ(target.Width(), 6);
    EXPECT_EQ(target.Height(), 2);
    // Resize leaves no buffer, so Create is needed before the new size has pixels. The earlier red
    // must not survive.
    target.Create();
    EXPECT_EQ(target.GetPixel(5, 1), (engine::Color32{0, 0, 0, 0}));
    target.Resize(-1, 3);
    // A negative width is brought up to 0.
    EXPECT_EQ(target.Width(), 0);
}

}  // namespace

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/testing/UITestScene.h"

namespace {

TEST(CameraTest, ACanvasInCameraModeFillsTheCamerasView)
{
    engine::Engine engine;
    engine::ui::UITestScene scene(1080, 1920);
    auto* cameraObject = engine::SceneObject::Create("UI Camera");
    cameraObject->GetTransform()->SetPosition({0, 5, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    scene.GetCanvas().SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    scene.GetCanvas().SetWorldCamera(camera);
    scene.GetCanvas().SetPlaneDistance(20);
    // The corners are read after one frame, which lets the canvas take up the camera settings.
    engine.Step(1.0f / 60);

    // The plane lies 20 ahead of z -10, at z 10. Half its height is 20 * tan(30°), about 11.5, and
    // half its width that times 1080/1920, about 6.5, centred on the camera's x 0 and y 5. Corner
    // 0 is the bottom left and corner 2 the top right.
    const auto corners = scene.CanvasRect().GetWorldCorners();
    const Vector2 bottomLeft = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Vector2 topRight = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    EXPECT_NEAR(bottomLeft.x, 0.0f, 0.5f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 0.5f);
    EXPECT_NEAR(topRight.x, 1080.0f, 0.5f);
    EXPECT_NEAR(topRight.y, 1920.0f, 0.5f);
    EXPECT_NEAR(camera->WorldToScreenPoint(corners[0]).z, 20.0f, 1e-3f);
}

}  // namespace
