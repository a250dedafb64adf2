// Frames drawn headless through the SDL software surface: the game's "MainMenu" frame as the
// app reaches it (booted in-process from the start screen, offline), and a menu-like test frame
// (a camera on a few lit boxes, a full-screen backdrop, a column of labelled buttons, a title).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/OffscreenFrames.h"
#include "bench/ScratchData.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int BUTTONS = 8;
constexpr int BOXES = 6;

// Both anchors are set to the same point, so the rectangle does not stretch with its parent and
// the size delta is its actual size. The cast relies on CreateUIObject giving the object a
// RectTransform.
ui::RectTransform& AddRect(const std::string& name, Transform& parent, const Vector2& anchor, const Vector2& position,
                           const Vector2& size)
{
    auto* rect = static_cast<ui::RectTransform*>(ui::CreateUIObject(name, &parent)->GetTransform());
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

// The 400 by 80 box is centred on the parent whatever the parent's size; on a 360 by 64 button it
// reaches 20 units past each side, while the text itself stays centred.
ui::Text* AddLabel(Transform& parent, const std::string& text, float size)
{
    auto& rect = AddRect("Label", parent, {0.5f, 0.5f}, {}, {400.0f, 80.0f});
    auto* label = rect.GetSceneObject()->AddComponent<ui::Text>();
    label->SetFont(ui::Font::Default());
    label->SetFontSize(size);
    label->SetText(text);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    return label;
}

void BuildMenu()
{
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // One material shared by all the boxes; a change to it would show on each of them.
    auto material = std::make_shared<Material>(nullptr);
    material->SetMainColor(Color{0.8f, 0.4f, 0.1f, 1.0f});
    for (int i = 0; i < BOXES; ++i) {
        SceneObject* box = Primitives::CreatePrimitive(PrimitiveType::Cube);
        // The x positions run from -2.5 to 2.5, so the six boxes sit evenly around x = 0, one unit
        // apart.
        box->GetTransform()->SetPosition({-2.5f + i, 2.0f, 6.0f});
        box->GetTransform()->SetRotation(Quaternion::Euler(20.0f * i, 30.0f, 0.0f));
        box->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    }

    SceneObject* canvasObject = ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    Transform& root = *canvasObject->GetTransform();
    // Half transparent, so drawing it has to blend with the boxes behind instead of simply
    // replacing them.
    auto& backdrop = AddRect("Backdrop", root, {0.5f, 0.5f}, {}, {540.0f, 960.0f});
    backdrop.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{0.1f, 0.1f, 0.2f, 0.5f});
    // Anchored to the top edge of the canvas, with its position 80 units below it.
    AddLabel(AddRect("Title", root, {0.5f, 1.0f}, {0.0f, -80.0f}, {500.0f, 100.0f}), "Main Menu", 48.0f);
    for (int i = 0; i < BUTTONS; ++i) {
        // Buttons go down in steps of 80 with a height of 64, leaving gaps of 16: the first is at
        // y = 150, the last at 150 - 80 * 7 = -410. Object names count from 0, the visible labels
        // from 1.
        auto& rect = AddRect("Button" + std::to_string(i), root, {0.5f, 0.5f}, {0.0f, 150.0f - 80.0f * i}, {360.0f, 64.0f});
        rect.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{0.2f, 0.6f, 0.3f, 1.0f});
        rect.GetSceneObject()->AddComponent<ui::Button>();
        AddLabel(rect, "Menu entry " + std::to_string(i + 1), 28.0f);
    }
    SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
}

void BM_MenuFrameSoftware(benchmark::State& state)
{
    bench::WithOffscreenWindow(state, [&state](const auto& frame, SdlFrontEnd&) {
        BuildMenu();
        // Three untimed frames first, so that one-off work on the first frames stays out of the
        // figure.
        for (int i = 0; i < 3; ++i)
            frame();
        for (auto _ : state)
            frame();
    });
}
BENCHMARK(BM_MenuFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameSoftware(benchmark::State& state)
{
    bench::WithOffscreenWindow(state, [&state](const auto& frame, SdlFrontEnd&) {
        // A negative result means the menu never appeared. Returning before the loop then leaves
        // no frames timed, so a start screen is not measured by mistake.
        const int frames = bench::BootToMainMenu(frame);
        if (frames < 0) {
            state.SkipWithError("the main menu was not reached");
            return;
        }
        // Reports how many frames the boot took; that time is outside the measured loop.
        state.counters["boot_frames"] = frames;
        for (auto _ : state)
            frame();
    });
}
BENCHMARK(BM_MainMenuFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN because the content path must be set before any benchmark
// boots the game.
int main(int argc, char** argv)
{
    // The built-in content is the tree's; saves and preferences go to a scratch folder.
    App::SetContentPath(DWK_CONTENT_DIR);
    return bench::RunWithScratchData("dwk_frontend_bench_", argc, argv);
}
