/*
 * Checks the screen fitting components on a fixed 800 by 600 screen. Each test builds its objects
 * inactive, fills in the fields and then activates them, so that Awake sees a complete setup; the
 * results are then read from the camera, texture, image or transform the component acted on. Where
 * behaviour over time matters, the test steps the engine by one frame and looks again.
 */
#include "powerplay/court/ScreenFitting.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Rendering.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Width and height differ, so a swapped pair would show up in the expected values.
constexpr int W = 800;
constexpr int H = 600;

class ScreenFittingTest : public ::testing::Test
{
protected:
    // The engine member is constructed before this body runs, so the resolution is set on a
    // running engine and before a component can read it.
    ScreenFittingTest() { engine::Screen::SetResolution(W, H); }

    /// A component whose fields are set before it wakes, as the editor does.
    template <class T, class Setup>
    T* Make(Setup setup)
    {
        SceneObject* node = SceneObject::Create("fit");
        // The object is inactive while the component is added and set up, which holds back Awake.
        // It runs inside the SetActive(true) below, so the component is already fitted when Make
        // returns.
        node->SetActive(false);
        T* component = node->AddComponent<T>();
        setup(*component);
        node->SetActive(true);
        return component;
    }
    // The requested size is written as the size delta of a fresh UI object, and the tests count on
    // the rectangle having just that size.
    engine::ui::RawImage* Image(float width, float height)
    {
        SceneObject* node = engine::ui::CreateUIObject("image");
        static_cast<engine::ui::RectTransform*>(node->GetTransform())->SetSizeDelta({width, height});
        return node->AddComponent<engine::ui::RawImage>();
    }
    engine::Camera* Camera() { return SceneObject::Create("camera")->AddComponent<engine::Camera>(); }

    engine::Engine m_engine;
};

TEST_F(ScreenFittingTest, TexturesFollowTheImageAndFallBackWhenItHasNoArea)
{
    struct Case
    {
        float m_width, m_height;
        int m_aspectW, m_aspectH, m_effectW, m_effectH;
    };
    // The first case checks that fractions are cut off, 200.7 by 300.2 becoming 200 by 300. The
    // other two have one zero side each and expect both fallback sides, which differ between the
    // two components.
    for (const Case c : {Case{200.7f, 300.2f, 200, 300, 200, 300}, Case{0, 300, 143, 256, 256, 256},
                         Case{200, 0, 143, 256, 256, 256}}) {
        engine::ui::RawImage* image = Image(c.m_width, c.m_height);
        auto* aspect = Make<AdjustAspectRatio>([&](AdjustAspectRatio& fit) {
            fit.GetSceneObject()->AddComponent<engine::Camera>();
            fit.m_img = image;
        });
        EXPECT_EQ(aspect->m_rt->Width(), c.m_aspectW);
        EXPECT_EQ(aspect->m_rt->Height(), c.m_aspectH);
        EXPECT_EQ(aspect->m_cam->TargetTexture(), aspect->m_rt);
        // This has to be checked before the effect camera below is made, because that one puts its
        // own texture on the same image.
        EXPECT_EQ(image->GetTexture(), aspect->m_rt);

        auto* effect = Make<SetupEffectCamera>([&](SetupEffectCamera& fit) {
            fit.m_cam = Camera();
            fit.m_img = image;
        });
        EXPECT_EQ(effect->m_rt->Width(), c.m_effectW);
        EXPECT_EQ(effect->m_rt->Height(), c.m_effectH);
        EXPECT_EQ(effect->m_rt->Depth(), 16);
    }
}

// The image goes from 200 by 400, aspect 0.5, to 300 by 300, aspect 1. One engine step must be
// enough for Update to pick up the change.
TEST_F(ScreenFittingTest, TheAspectFollowsTheImageEveryFrame)
{
    engine::ui::RawImage* image = Image(200, 400);
    auto* fit = Make<AdjustAspectRatio>([&](AdjustAspectRatio& f) {
        f.GetSceneObject()->AddComponent<engine::Camera>();
        f.m_img = image;
    });
    EXPECT_FLOAT_EQ(fit->m_cam->Aspect(), 0.5f);
    static_cast<engine::ui::RectTransform*>(image->GetTransform())->SetSizeDelta({300, 300});
    m_engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(fit->m_cam->Aspect(), 1.0f);
}

TEST_F(ScreenFittingTest, TheUiCameraPutsOneWorldUnitOnOnePixel)
{
    auto* adjust = Make<CameraUIAdjust>([](CameraUIAdjust& f) { f.GetSceneObject()->AddComponent<engine::Camera>(); });
    const engine::Camera& camera = *adjust->m_cam;
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_TRUE(adjust->m_btOrthographicCam);
    // The origin, an inner point and the far corner must map to themselves. Two corners alone
    // would not prove much about the points between them, and z does not matter to x and y under
    // an orthographic projection.
    for (const Vector3 point : {Vector3(0, 0, 0), Vector3(123, 456, 0), Vector3(W, H, 0)}) {
        const Vector3 screen = camera.WorldToScreenPoint(point);
        EXPECT_NEAR(screen.x, point.x, 1e-3f);
        EXPECT_NEAR(screen.y, point.y, 1e-3f);
    }
    adjust->SetPerspectiveCam();
    EXPECT_FALSE(camera.Orthographic());
    EXPECT_FALSE(adjust->m_btOrthographicCam);
}

// The normal camera covers the defaults. The fanfare sets its three flags together, as each
// affects a different result: the size, the placement with its texture, and the active state.
TEST_F(ScreenFittingTest, AFanfareEffectShowsATwentyPercentTallerViewIntoRenderEffects)
{
    auto* normal = Make<SetupEffectCamera>([&](SetupEffectCamera& f) {
        f.m_cam = Camera();
        f.m_img = Image(100, 100);
    });
    auto* fanfare = Make<SetupEffectCamera>([&](SetupEffectCamera& f) {
        f.m_cam = Camera();
        f.m_img = Image(100, 100);
        f.m_isFanfare = true;
        f.m_setCamerapos = true;
        f.m_enableOnStart = false;
    });
    EXPECT_FLOAT_EQ(normal->m_cam->OrthographicSize(), 0.5f * H);
    // 0.6 * 600 = 360 against the 300 of the normal camera, which is the twenty percent.
    EXPECT_FLOAT_EQ(fanfare->m_cam->OrthographicSize(), 0.6f * H);
    EXPECT_EQ(fanfare->m_rt->Name(), "render_effects");
    EXPECT_EQ(fanfare->m_rt->Width(), W) << "a camera placed for the screen draws the whole screen";
    EXPECT_FLOAT_EQ(fanfare->m_cam->GetTransform()->Position().z, -1000.0f);
    EXPECT_FALSE(fanfare->m_cam->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(normal->m_img->GetTexture(), normal->m_rt);
    EXPECT_EQ(normal->m_img->GetColor(), engine::Color(1, 1, 1, 1));
}

// Without a camera, or with a perspective one, the object must keep its default position and
// scale.
TEST_F(ScreenFittingTest, ResizeToCameraCoversTheScreenOnlyForAnOrthographicCamera)
{
    auto* none = Make<ResizeToCamera>([](ResizeToCamera&) {});
    auto* perspective = Make<ResizeToCamera>([&](ResizeToCamera& f) { f.m_cam = Camera(); });
    auto* ortho = Make<ResizeToCamera>([&](ResizeToCamera& f) {
        f.m_cam = Camera();
        f.m_cam->SetOrthographic(true);
        // A depth scale other than 1 shows that fitting leaves z alone.
        f.GetTransform()->SetLocalScale({1, 1, 3});
    });
    for (const ResizeToCamera* fit : {none, perspective}) {
        EXPECT_EQ(fit->GetTransform()->Position(), Vector3::Zero());
        EXPECT_EQ(fit->GetTransform()->LocalScale(), Vector3::One());
    }
    EXPECT_EQ(ortho->GetTransform()->Position(), Vector3(W / 2.0f, H / 2.0f, 1000.0f));
    EXPECT_EQ(ortho->GetTransform()->LocalScale(), Vector3(W, H, 3));
}

TEST_F(ScreenFittingTest, TheFeedBackgroundIsCapturedOnceOntoTheGeometry)
{
    auto material = std::make_shared<engine::Material>(nullptr);
    SceneObject* canvas = SceneObject::Create("CanvasBk");
    SceneObject* geometry = SceneObject::Create("GeoBk");
    // Starts hidden, so that the later check proves the component switched it on.
    geometry->SetActive(false);
    // The counter is read as a baseline just before the component wakes, and the test looks only
    // at the difference.
    const long long renders = engine::Rendering::RenderCount();
    auto* feed = Make<CameraFeedAdjust3d>([&](CameraFeedAdjust3d& f) {
        f.m_cam = Camera();
        f.m_mat = material;
        f.m_CanvasBk = canvas;
        f.m_GeoBk = geometry;
    });
    EXPECT_EQ(engine::Rendering::RenderCount(), renders + 1);
    EXPECT_EQ(material->GetTexture(CameraFeedAdjust3d::BASE_MAP), feed->m_rt);
    EXPECT_EQ(feed->m_rt->Width(), W);
    EXPECT_EQ(feed->m_rt->Height(), H);
    EXPECT_FLOAT_EQ(feed->m_cam->OrthographicSize(), H / 2.0f);
    EXPECT_FALSE(feed->m_cam->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_TRUE(geometry->ActiveSelf());
    // After another frame the count must not have moved: the camera's object was switched off
    // after its one capture.
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::Rendering::RenderCount(), renders + 1);
}

// The parent's 320 by 180 becomes the x and y scale, while the z scale of 5 has to survive.
TEST_F(ScreenFittingTest, ResizeToParentRectTakesTheRectanglesSize)
{
    engine::ui::RawImage* parent = Image(320, 180);
    auto* fit = Make<ResizeToParentRect>([&](ResizeToParentRect& f) {
        f.m_parent = static_cast<engine::ui::RectTransform*>(parent->GetTransform());
        f.GetTransform()->SetLocalScale({1, 1, 5});
    });
    EXPECT_EQ(fit->GetTransform()->LocalScale(), Vector3(320, 180, 5));
}

}  // namespace
