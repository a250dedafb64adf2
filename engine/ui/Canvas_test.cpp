#include "engine/ui/Canvas.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class CanvasUpdateTest : public ::testing::Test
{
protected:
    // The canvases start, and so run the frame's canvas update, from the second frame on.
    void Frames(int count = 2)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(FRAME);
    }

    Engine m_engine;
    UITestScene m_scene{800, 600};
};

// What the frame's update knows about its roots follows the hierarchy from one frame to the
// next: a root canvas moved under another is left to its own placement, and moved out again it
// covers the screen.
TEST_F(CanvasUpdateTest, ARootCanvasMovedUnderAnotherIsPlacedAsARootOnlyWhileItIsOne)
{
    Canvas& other = UITestScene::AddCanvas("Other");
    RectTransform& rect = *other.GetRectTransform();
    Frames();
    EXPECT_TRUE(rect.SizeDelta().Equals({800, 600}));

    rect.SetParent(&m_scene.CanvasRect(), false);
    rect.SetSizeDelta({100, 50});
    Frames(1);
    EXPECT_FALSE(other.IsRootCanvas());
    EXPECT_EQ(other.RootCanvas(), &m_scene.GetCanvas());
    EXPECT_TRUE(rect.SizeDelta().Equals({100, 50}));

    rect.SetParent(nullptr, false);
    Frames(1);
    EXPECT_TRUE(other.IsRootCanvas());
    EXPECT_TRUE(rect.SizeDelta().Equals({800, 600}));
}

// Objects made and destroyed elsewhere leave the frame's roots as they were; what happens above a
// root canvas (its plain parent moved under another canvas, a canvas added or removed there) is
// seen at the next update.
TEST_F(CanvasUpdateTest, TheFramesRootsFollowWhatHappensAboveARootCanvas)
{
    SceneObject& holder = *SceneObject::Create("Holder");
    Canvas& inner = UITestScene::AddCanvas("Inner");
    RectTransform& rect = *inner.GetRectTransform();
    rect.SetParent(holder.GetTransform(), false);
    Frames();
    struct Step
    {
        const char* m_change;
        std::function<void()> m_apply;
        bool m_root;
    };
    Canvas* added = nullptr;
    const std::vector<Step> steps = {
        {"objects made and destroyed elsewhere",
         [&] {
             for (int i = 0; i < 3; ++i)
                 Object::DestroyImmediate(SceneObject::Create("Ball", &m_scene.CanvasRect()));
             SceneObject::Create("Ball", &m_scene.CanvasRect());
         },
         true},
        {"its parent moved under a canvas", [&] { holder.GetTransform()->SetParent(&m_scene.CanvasRect(), false); }, false},
        {"its parent made a root again", [&] { holder.GetTransform()->SetParent(nullptr, false); }, true},
        {"a canvas added above it", [&] { added = holder.AddComponent<Canvas>(); }, false},
        {"that canvas destroyed", [&] { Object::DestroyImmediate(added); }, true},
    };
    for (const Step& step : steps) {
        step.m_apply();
        Frames(1);
        rect.SetSizeDelta({10, 10});
        Frames(1);
        EXPECT_EQ(rect.SizeDelta().Equals({800, 600}), step.m_root) << step.m_change;
    }
}

// The frame's update keeps its roots from frame to frame while it has a single one: a root added,
// left alone or switched back on later is still placed again after an outside change.
TEST_F(CanvasUpdateTest, EveryRootCanvasRunningAtAFrameIsPlacedWhenOthersComeAndGo)
{
    Canvas& first = m_scene.GetCanvas();
    Frames(3);
    Canvas& later = UITestScene::AddCanvas("Later");
    struct Step
    {
        const char* m_change;
        std::function<void()> m_apply;
        Canvas* m_placed;
    };
    const std::vector<Step> steps = {
        {"a second root joined", [] {}, &later},
        {"the first switched off", [&] { first.SetEnabled(false); }, &later},
        {"the first back on", [&] { first.SetEnabled(true); }, &first},
        {"the second destroyed", [&] { Object::DestroyImmediate(later.GetSceneObject()); }, &first},
    };
    for (const Step& step : steps) {
        step.m_apply();
        Frames(1);
        RectTransform& rect = *step.m_placed->GetRectTransform();
        rect.SetSizeDelta({10, 10});
        Frames(1);
        EXPECT_TRUE(rect.SizeDelta().Equals({800, 600})) << step.m_change;
    }
}

// A scaler keeps scaling the canvas on its object when that canvas is replaced, and scalers
// added or removed take effect at the next update.
TEST_F(CanvasUpdateTest, AScalerFollowsTheCanvasAndScalersOnItsObject)
{
    SceneObject& object = *m_scene.GetCanvas().GetSceneObject();
    auto* scaler = object.AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(2.0f);
    Frames();
    EXPECT_FLOAT_EQ(m_scene.GetCanvas().ScaleFactor(), 2.0f);

    Object::DestroyImmediate(&m_scene.GetCanvas());
    Canvas* replacement = object.AddComponent<Canvas>();
    Frames();
    EXPECT_FLOAT_EQ(replacement->ScaleFactor(), 2.0f);
    EXPECT_TRUE(replacement->GetRectTransform()->SizeDelta().Equals({400, 300}));

    Object::DestroyImmediate(scaler);
    auto* second = object.AddComponent<CanvasScaler>();
    second->SetScaleFactor(4.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(replacement->ScaleFactor(), 4.0f);
    EXPECT_TRUE(replacement->GetRectTransform()->SizeDelta().Equals({200, 150}));
}

// A root canvas left in place from frame to frame still takes back its placement whenever
// anything it covers the screen with is changed from outside, and follows the screen and its scale.
TEST_F(CanvasUpdateTest, ARootCanvasTakesBackItsPlacementAfterEveryOutsideChange)
{
    Canvas& canvas = m_scene.GetCanvas();
    RectTransform& rect = m_scene.CanvasRect();
    Transform* holder = SceneObject::Create("Holder", SceneObject::Create("Outer")->GetTransform())->GetTransform();
    Frames(3);
    struct Step
    {
        const char* m_change;
        std::function<void()> m_apply;
        Vector2 m_size;
        float m_scale;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}, {800, 600}, 1.0f},
        {"size", [&] { rect.SetSizeDelta({10, 10}); }, {800, 600}, 1.0f},
        {"anchors", [&] { rect.SetAnchorMax({1, 1}); }, {800, 600}, 1.0f},
        {"pivot", [&] { rect.SetPivot({0, 0}); }, {800, 600}, 1.0f},
        {"position", [&] { rect.SetAnchoredPosition({5, 7}); }, {800, 600}, 1.0f},
        {"depth", [&] { rect.SetAnchoredPosition3D({400, 300, 9}); }, {800, 600}, 1.0f},
        {"rotation", [&] { rect.SetLocalEulerAngles({0, 0, 30}); }, {800, 600}, 1.0f},
        {"scale", [&] { rect.SetLocalScale({3, 3, 3}); }, {800, 600}, 1.0f},
        {"screen", [] { Screen::SetResolution(1000, 500); }, {1000, 500}, 1.0f},
        {"scale factor", [&] { canvas.SetScaleFactor(2.0f); }, {500, 250}, 2.0f},
        {"put under a plain object", [&] { rect.SetParent(holder, false); }, {500, 250}, 2.0f},
        {"that object moved", [&] { holder->SetPosition({40, -30, 5}); }, {500, 250}, 2.0f},
        {"that object's parent moved", [&] { holder->Parent()->SetLocalPosition({-7, 3, 0}); }, {500, 250}, 2.0f},
    };
    for (const Step& step : steps) {
        step.m_apply();
        Frames(1);
        EXPECT_TRUE(rect.SizeDelta().Equals(step.m_size)) << step.m_change;
        EXPECT_TRUE(rect.AnchorMin().Equals(Vector2::Zero())) << step.m_change;
        EXPECT_TRUE(rect.AnchorMax().Equals(Vector2::Zero())) << step.m_change;
        EXPECT_TRUE(rect.Pivot().Equals({0.5f, 0.5f})) << step.m_change;
        EXPECT_TRUE(rect.Position().Equals({step.m_size.x * step.m_scale / 2, step.m_size.y * step.m_scale / 2, 0}))
            << step.m_change;
        EXPECT_TRUE(rect.Rotation() == Quaternion::Identity()) << step.m_change;
        EXPECT_TRUE(rect.LossyScale().Equals({step.m_scale, step.m_scale, step.m_scale})) << step.m_change;
    }
}

class DepthCamera : public IUICamera
{
public:
    explicit DepthCamera(float depth) : m_depth(depth) {}
    Ray ScreenPointToRay(const Vector2&) const override { return Ray({}, Vector3::Forward()); }
    Vector3 WorldToScreenPoint(const Vector3& w) const override { return w; }
    Vector3 ScreenToWorldPoint(const Vector3& s) const override { return s; }
    Quaternion ViewRotation() const override { return Quaternion::Identity(); }
    float Depth() const override { return m_depth; }

private:
    float m_depth;
};

// A camera can move without any clock of the hierarchy moving: a canvas seen through one is
// placed again every frame, however quiet the rest of the UI is.
TEST_F(CanvasUpdateTest, ACanvasSeenThroughACameraFollowsItEveryFrame)
{
    class MovingCamera : public IUICamera
    {
    public:
        Ray ScreenPointToRay(const Vector2&) const override { return Ray({}, Vector3::Forward()); }
        Vector3 WorldToScreenPoint(const Vector3& w) const override { return w - m_offset; }
        Vector3 ScreenToWorldPoint(const Vector3& s) const override { return s + m_offset; }
        Quaternion ViewRotation() const override { return Quaternion::Identity(); }
        float Depth() const override { return 0.0f; }
        Vector3 m_offset;
    } camera;
    Canvas& canvas = m_scene.GetCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    Frames(3);
    const Vector3 placed = m_scene.CanvasRect().Position();
    camera.m_offset = {10, -20, 0};
    Frames(1);
    EXPECT_TRUE(m_scene.CanvasRect().Position().Equals(placed + camera.m_offset));
    canvas.SetWorldCamera(nullptr);
}

// Root canvases draw camera ones first by camera depth, then overlays, each by sorting order;
// equal ones keep the order they started in.
TEST_F(CanvasUpdateTest, RootCanvasesDrawByCameraDepthThenAsOverlaysBySortingOrder)
{
    DepthCamera near{1.0f};
    DepthCamera far{-2.0f};
    const auto camera = [](Canvas& canvas, IUICamera& seenBy) {
        canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&seenBy);
        return &canvas;
    };
    Canvas* overlayHigh = &UITestScene::AddCanvas("OverlayHigh", 5);
    Canvas* nearCanvas = camera(UITestScene::AddCanvas("Near"), near);
    Canvas* overlayLow = &UITestScene::AddCanvas("OverlayLow", -3);
    Canvas* overlayTie = &UITestScene::AddCanvas("OverlayTie", 5);
    Canvas* farCanvas = camera(UITestScene::AddCanvas("Far", 9), far);
    Canvas* nearLow = camera(UITestScene::AddCanvas("NearLow", -1), near);
    Frames();
    std::vector<Canvas*> roots = Canvas::RootCanvasesInOrder();
    std::erase(roots, &m_scene.GetCanvas());
    EXPECT_EQ(roots, (std::vector<Canvas*>{farCanvas, nearLow, nearCanvas, overlayLow, overlayHigh, overlayTie}));
    EXPECT_LT(farCanvas->RenderOrder(), overlayLow->RenderOrder());
}

}  // namespace
}  // namespace engine::ui
