/*
 * Checks small components that link a control, renderer or cursor to something else: slider and
 * toggle values copied into shared variables, a texture put on a renderer, the pointer hidden and
 * shown, and sprites chosen by state. The control tests build their widgets on a test canvas and
 * use a driver to click and step. Several components look up their neighbours when they start, so
 * a step usually comes before the expectations.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/game/AssignTextureVar.h"
#include "core/game/ShowHideCursor.h"
#include "core/game/SliderSetVar.h"
#include "core/game/SpriteButtonGui.h"
#include "core/game/ToggleSetVar.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"

namespace {

using engine::ui::UITestScene;

class ControlBindingTest : public ::testing::Test
{
protected:
    engine::ui::Slider& AddSlider()
    {
        engine::ui::RectTransform& area =
            UITestScene::AddRect("Volume", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 20});
        area.GetSceneObject()->AddComponent<engine::ui::Image>();
        auto* slider = area.GetSceneObject()->AddComponent<engine::ui::Slider>();
        slider->SetFillRect(&UITestScene::AddRect("Fill", area, {0, 0}, {1, 1}, {}, {}));
        return *slider;
    }
    engine::ui::Toggle& AddToggle()
    {
        engine::ui::RectTransform& rect =
            UITestScene::AddRect("Sound", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50});
        rect.GetSceneObject()->AddComponent<engine::ui::Image>();
        return *rect.GetSceneObject()->AddComponent<engine::ui::Toggle>();
    }

    std::shared_ptr<FloatVariable> m_volume = std::make_shared<FloatVariable>("Volume");
    std::shared_ptr<BoolVariable> m_sound = std::make_shared<BoolVariable>("Sound");
    // Declared ahead of the scene and the driver: members are built in this order, and the driver
    // is constructed from the engine.
    engine::Engine m_engine;
    UITestScene m_scene;
    engine::ui::UITestDriver m_driver{m_engine};
};

TEST_F(ControlBindingTest, SliderSetVarCopiesTheSlidersChangesIntoTheVariable)
{
    engine::ui::Slider& slider = AddSlider();
    auto* binding = slider.GetSceneObject()->AddComponent<SliderSetVar>();
    binding->m_Var = m_volume;
    m_driver.Step();  // starts: finds the slider

    // The slider is 200 wide and centred at x = 400, so it starts at 300. A click at 450 lies 150
    // along it, and 150 / 200 = 0.75.
    m_driver.Click(engine::Vector2{400 + 50, 300});
    EXPECT_FLOAT_EQ(m_volume->Value, 0.75f);
    slider.SetValue(0.2f);
    EXPECT_FLOAT_EQ(m_volume->Value, 0.2f);
    // Raises no change event, so the variable keeps 0.2 while the slider shows 0.9.
    slider.SetValueWithoutNotify(0.9f);
    EXPECT_FLOAT_EQ(m_volume->Value, 0.2f);
}

TEST_F(ControlBindingTest, SetValueFromVarMovesTheSliderAndTheChangeComesBackWithinItsRange)
{
    engine::ui::Slider& slider = AddSlider();
    slider.SetMaxValue(10.0f);
    auto* binding = slider.GetSceneObject()->AddComponent<SliderSetVar>();
    binding->m_Var = m_volume;
    FloatVariable saved("Saved");

    saved.SetValue(4.0f);
    binding->SetValueFromVar(saved);  // before it starts: finds the slider itself
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f);
    EXPECT_FLOAT_EQ(m_volume->Value, 4.0f);

    // Above the slider's maximum of 10: the slider clamps it, and the variable receives the
    // clamped value through the change event, not 25.
    saved.SetValue(25.0f);
    binding->SetValueFromVar(saved);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    EXPECT_FLOAT_EQ(m_volume->Value, 10.0f);

    m_driver.Step();  // starting with the slider found adds no second binding
    // The early SetValueFromVar call already added the listener; a second one would copy each
    // change twice.
    EXPECT_EQ(slider.OnValueChanged().Count(), 1u);
    slider.SetValue(3.0f);
    EXPECT_FLOAT_EQ(m_volume->Value, 3.0f);
}

TEST_F(ControlBindingTest, ASliderSetUpBeforehandKeepsItsOwnWiringAndAGoneBindingIsSkipped)
{
    engine::ui::Slider& slider = AddSlider();
    auto* wired = engine::SceneObject::Create("Wired")->AddComponent<SliderSetVar>();
    // Setting the slider by hand means the component adds no listener of its own, so m_volume
    // stays at 0 until ChangeValue is called.
    wired->m_Slider = &slider;
    wired->m_Var = m_volume;
    auto* found = slider.GetSceneObject()->AddComponent<SliderSetVar>();
    auto other = std::make_shared<FloatVariable>("Other");
    found->m_Var = other;
    m_driver.Step();

    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(m_volume->Value, 0.0f);
    EXPECT_FLOAT_EQ(other->Value, 0.5f);
    wired->ChangeValue();
    EXPECT_FLOAT_EQ(m_volume->Value, 0.5f);

    // The slider outlives the binding here, and a later change must not reach the destroyed
    // component: the variable keeps 0.5.
    engine::Object::DestroyImmediate(found);
    slider.SetValue(0.8f);
    EXPECT_FLOAT_EQ(other->Value, 0.5f);
}

TEST_F(ControlBindingTest, ToggleSetVarCopiesTheOnStateWhenTheToggleChanges)
{
    engine::ui::Toggle& toggle = AddToggle();
    auto* binding = toggle.GetSceneObject()->AddComponent<ToggleSetVar>();
    binding->m_bVar = m_sound;
    // The listener drops the new state it is given, so OnValueChange has to read it from the
    // toggle.
    toggle.OnValueChanged().AddListener([binding](bool) { binding->OnValueChange(); });
    m_driver.Step();

    ASSERT_TRUE(m_driver.Click("Canvas/Sound"));
    EXPECT_TRUE(m_sound->bValue);
    m_driver.Click("Canvas/Sound");
    EXPECT_FALSE(m_sound->bValue);

    auto* unbound = engine::SceneObject::Create("NoToggle")->AddComponent<ToggleSetVar>();
    unbound->m_bVar = m_sound;
    m_driver.Step();
    // Set to true first, so that a call without a toggle would show up if it wrote false.
    m_sound->SetValue(true);
    unbound->OnValueChange();
    EXPECT_TRUE(m_sound->bValue);
}

TEST(AssignTextureVarTest, PutsTheTextureOnItsRenderersOwnMaterialEveryFrame)
{
    engine::Engine engine;
    auto shared = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Unlit"));
    auto* portrait = engine::SceneObject::Create("Portrait")->AddComponent<engine::Renderer>();
    portrait->SetSharedMaterial(shared);
    auto* frame = engine::SceneObject::Create("Frame")->AddComponent<engine::Renderer>();
    frame->SetSharedMaterial(shared);
    auto photo = std::make_shared<TextureVar>("Photo");
    photo->SetValue(std::make_shared<engine::Texture2D>(8, 8));
    portrait->GetSceneObject()->AddComponent<AssignTextureVar>()->m_tVar = photo;
    // An object without a renderer, for which Update has to return early.
    engine::SceneObject::Create("NoRenderer")->AddComponent<AssignTextureVar>()->m_tVar = photo;

    engine.Step(0.1f);
    EXPECT_EQ(portrait->SharedMaterial()->MainTexture(), photo->tVal);
    // Asking for the renderer's material gave it an instance of its own; the shared one still has
    // no texture and the other renderer still uses it.
    EXPECT_NE(portrait->SharedMaterial(), shared);
    EXPECT_EQ(frame->SharedMaterial(), shared);
    EXPECT_EQ(shared->MainTexture(), nullptr);

    // The variable object stays the same and its value changes; the next Update reads the value
    // again.
    photo->SetValue(std::make_shared<engine::Texture2D>(4, 4));
    engine.Step(0.1f);
    EXPECT_EQ(portrait->SharedMaterial()->MainTexture(), photo->tVal);
}

TEST(ShowHideCursorTest, HidesAndShowsThePointer)
{
    // The cursor's state is static and outlasts an engine, so it is reset before and after to keep
    // tests independent.
    engine::Cursor::Reset();
    engine::Engine engine;
    auto* cursor = engine::SceneObject::Create("Cursor")->AddComponent<ShowHideCursor>();
    cursor->HideCursor();
    EXPECT_FALSE(engine::Cursor::Visible());
    cursor->ShowCursor();
    EXPECT_TRUE(engine::Cursor::Visible());
    cursor->HideCursor();
    engine::Cursor::Reset();
}

TEST(SpriteButtonGuiTest, ShowsTheSpriteOfEachStateThatItHas)
{
    engine::Engine engine;
    auto* renderer = engine::SceneObject::Create("Button")->AddComponent<engine::SpriteRenderer>();
    auto* button = renderer->GetSceneObject()->AddComponent<SpriteButtonGui>();
    // The order matters: index 0 is shown by SetNormal, 1 by SetHot and 2 by SetPush, while index
    // 3 is reached through SetSprite.
    for (const char* name : {"normal", "hot", "pushed", "locked"})
        button->m_vSprites.push_back(std::make_shared<engine::Sprite>(name, nullptr, engine::Rect{0, 0, 32, 32}));

    button->SetHot();
    EXPECT_EQ(renderer->GetSprite(), nullptr) << "the renderer is found when it starts";
    engine.Step(0.1f);

    const auto shown = [&] { return renderer->GetSprite() ? renderer->GetSprite()->Name() : std::string("none"); };
    button->SetHot();
    EXPECT_EQ(shown(), "hot");
    button->SetPush();
    EXPECT_EQ(shown(), "pushed");
    button->SetNormal();
    EXPECT_EQ(shown(), "normal");
    button->SetSprite(3);
    EXPECT_EQ(shown(), "locked");
    // With four sprites the valid indexes are 0 to 3, so 4 and -1 both leave the current sprite in
    // place.
    button->SetSprite(4);
    button->SetSprite(-1);
    EXPECT_EQ(shown(), "locked");
    // Two sprites leave indexes 0 and 1, so SetPush finds nothing at 2 and the renderer keeps the
    // sprite it had.
    button->m_vSprites.resize(2);
    button->SetPush();
    EXPECT_EQ(shown(), "locked");
}

}  // namespace
