/*
 * Drives toggles, sliders, scrollbars and buttons through simulated pointer input and checks their
 * values, notifications and tints; two further tests exercise the listener lists alone. The
 * fixture owns the engine, scene and driver, and each control gets an Image on its own object for
 * the pointer to hit. Screen positions are pixels on a canvas centred at (400, 300), so a control
 * placed at the origin is pressed there. The last two button tests run tables of steps that build
 * on one another, so their rows can't be reordered freely.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

using ::testing::ElementsAre;

class ControlsTest : public ::testing::Test
{
protected:
    // Builds a 50 by 50 toggle whose changes are logged as its name plus on or off, so one list
    // shows the order of events across several toggles.
    Toggle& AddToggle(const std::string& name, const Vector2& position, ToggleGroup* group)
    {
        RectTransform& rect = UITestScene::AddRect(name, m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, position, {50, 50});
        rect.GetSceneObject()->AddComponent<Image>();
        auto* toggle = rect.GetSceneObject()->AddComponent<Toggle>();
        RectTransform& mark = UITestScene::AddRect("Check", rect, {0, 0}, {1, 1}, {}, {});
        auto* check = mark.GetSceneObject()->AddComponent<Image>();
        // The mark stretches over the whole toggle, so it is kept out of raycasts to leave the
        // toggle's own image as what a click hits.
        check->SetRaycastTarget(false);
        toggle->SetCheckGraphic(check);
        toggle->SetGroup(group);
        toggle->OnValueChanged().AddListener([this, name](bool on) { m_changes.push_back(name + (on ? ":on" : ":off")); });
        return *toggle;
    }

    // Declared before the engine so that it is destroyed after it: the toggles' listeners write
    // here through the captured this.
    std::vector<std::string> m_changes;
    Engine m_engine;
    UITestScene m_scene;
    UITestDriver m_driver{m_engine};
};

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn)
{
    auto* group = m_scene.CanvasRect().GetSceneObject()->AddComponent<ToggleGroup>();
    Toggle& a = AddToggle("A", {-100, 0}, group);
    Toggle& b = AddToggle("B", {100, 0}, group);
    m_driver.Click("Canvas/A");
    m_driver.Click("Canvas/B");
    // Clicking the toggle that is already on can't switch it off while the group forbids that; it
    // stays on and still notifies, hence the second B:on below.
    m_driver.Click("Canvas/B");
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_THAT(m_changes, ElementsAre("A:on", "A:off", "B:on", "B:on"));
    EXPECT_FLOAT_EQ(a.CheckGraphic()->CanvasRendererColor().a, 0.0f);
    EXPECT_FLOAT_EQ(b.CheckGraphic()->CanvasRendererColor().a, 1.0f);
    group->SetAllowSwitchOff(true);
    m_driver.Click("Canvas/B");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsAPressAndADragAlongItsArea)
{
    RectTransform& area = UITestScene::AddRect("Slider", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 20});
    area.GetSceneObject()->AddComponent<Image>();
    auto* slider = area.GetSceneObject()->AddComponent<Slider>();
    RectTransform& fill = UITestScene::AddRect("Fill", area, {0, 0}, {1, 1}, {}, {});
    RectTransform& handle = UITestScene::AddRect("Handle", area, {0, 0}, {0, 1}, {}, {10, 0});
    slider->SetFillRect(&fill);
    slider->SetHandleRect(&handle);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });

    m_driver.Click(Vector2{300 + 150, 300});
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);  // 150 of 200 along is 7.5, rounded to even
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.8f);
    // The handle's centre now lies at 300 + 0.8 * 200 = 460, so the drag grabs it there. It ends
    // 20 of 200 along, which is 1 of 10.
    m_driver.Drag({300 + 160, 300}, {300 + 20, 300}, 4);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    // Out of range input is clamped to the maximum of 10, and the last notified value stays 1
    // because no listener is called.
    slider->SetValueWithoutNotify(20);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(ControlsTest, ScrollbarHandleDragsAndStepsTowardAPressBesideIt)
{
    RectTransform& track = UITestScene::AddRect("Bar", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {20, 200});
    track.GetSceneObject()->AddComponent<Image>();
    auto* bar = track.GetSceneObject()->AddComponent<Scrollbar>();
    RectTransform& handle = UITestScene::AddRect("Handle", track, {0, 0}, {1, 1}, {}, {});
    handle.GetSceneObject()->AddComponent<Image>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetSize(0.25f);
    bar->SetHandleRect(&handle);
    // A quarter of the track at value 0. The anchors are already in place without a frame having
    // been stepped.
    EXPECT_FLOAT_EQ(handle.AnchorMax().y, 0.25f);

    // The handle spans y 200..250 on screen; dragging it up by 75 of the 150 free pixels.
    m_driver.Drag({400, 225}, {400, 300}, 5);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    // The handle now spans y 275..325, so this press lands above it and moves the value up by the
    // handle size, 0.25.
    m_scene.Events().SimulatePointerDown({400, 395});
    EXPECT_NEAR(bar->Value(), 0.75f, 1e-4f);
    // While the press is held, a frame adds another step. At 0.75 the handle spans 312.5..362.5,
    // still below the pointer, so the value goes on to 1.
    m_engine.Step(1.0f / 60.0f);
    m_scene.Events().SimulatePointerUp({400, 395});
    EXPECT_NEAR(bar->Value(), 1.0f, 1e-4f);
    bar->SetNumberOfSteps(3);
    // Three steps leave 0, 0.5 and 1 as values: 0.3 * 2 = 0.6 rounds to step 1, which is 0.5.
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

class Target : public Object
{
public:
    Target() : Object("target") {}
    void Hit() { ++m_hits; }
    int m_hits = 0;
};

TEST(BindableEventTest, CallsInOrderSkipsDestroyedTargetsAndRemovesTheLastMatch)
{
    BindableAction event;
    std::vector<int> order;
    event.AddListener([&] { order.push_back(1); });
    const auto second = event.AddListener([&] { order.push_back(2); });
    // This listener and the next share one owner key, the address of order, so removing by that
    // key has two candidates.
    event.AddListener([&] { order.push_back(3); }, &order);
    event.AddListener([&] { order.push_back(4); }, &order);
    auto target = std::make_unique<Target>();
    event.AddListener(target.get(), &Target::Hit);
    event.Invoke();
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(target->m_hits, 1);

    order.clear();
    EXPECT_TRUE(event.RemoveListener(second));
    // One call removes one listener, the later of the two: 4 goes and 3 stays.
    EXPECT_TRUE(event.RemoveListener(static_cast<const void*>(&order)));
    target.reset();
    event.Invoke();
    EXPECT_THAT(order, ElementsAre(1, 3));
    // The destroyed target's listener is skipped when invoking but still counted next to 1 and 3.
    EXPECT_EQ(event.Count(), 3u);
}

TEST(BindableEventTest, ListenersAddedDuringAnInvokeWaitForTheNext)
{
    BindableEvent<int> event;
    int calls = 0;
    event.AddListener([&](int) {
        ++calls;
        // The inner listener adds nothing itself. The second invoke runs the outer one and the
        // inner one from the first round, 1 + 2 = 3; the inner one added meanwhile waits.
        event.AddListener([&](int) { ++calls; });
    });
    event.Invoke(1);
    EXPECT_EQ(calls, 1);
    event.Invoke(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(ControlsTest, ButtonTintsItsGraphicByState)
{
    RectTransform& rect = UITestScene::AddRect("Button", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    auto* image = rect.GetSceneObject()->AddComponent<Image>();
    auto* button = rect.GetSceneObject()->AddComponent<Button>();
    int clicks = 0;
    const auto id = button->OnClick().AddListener([&] { ++clicks; });
    m_scene.Events().SimulatePointerDown({400, 300});
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->CanvasRendererColor(), button->Colors().m_pressedColor);
    m_scene.Events().SimulatePointerUp({400, 300});
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Normal);
    button->SetInteractable(false);
    EXPECT_EQ(image->CanvasRendererColor(), button->Colors().m_disabledColor);
    button->SetInteractable(true);
    // The button is interactable again before the listener goes, so the click below fails to count
    // because of the removal alone. The one click comes from the press and release above.
    button->OnClick().RemoveListener(id);
    m_driver.Click("Canvas/Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AButtonFollowsEveryChangeOfTheGroupsAboveIt)
{
    RectTransform& outer = UITestScene::AddRect("Outer", m_scene.CanvasRect(), {0, 0}, {1, 1}, {}, {});
    RectTransform& inner = UITestScene::AddRect("Inner", outer, {0, 0}, {1, 1}, {}, {});
    RectTransform& rect = UITestScene::AddRect("Button", inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    auto* image = rect.GetSceneObject()->AddComponent<Image>();
    auto* button = rect.GetSceneObject()->AddComponent<Button>();
    auto* group = outer.GetSceneObject()->AddComponent<CanvasGroup>();
    // Set by one step and left dangling by the step that destroys the group, so only steps between
    // those two may use it.
    CanvasGroup* innerGroup = nullptr;
    struct Step
    {
        const char* m_change;
        std::function<void()> m_apply;
        bool m_interactable;
    };
    // Each row starts from the state the rows above left behind and names the result expected one
    // frame later.
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, true},
        {"outer group off", [&] { group->SetInteractable(false); }, false},
        {"outer group disabled", [&] { group->SetEnabled(false); }, true},
        {"outer group enabled", [&] { group->SetEnabled(true); }, false},
        {"outer group disabled while its object is off", [&] {
             // The group is already not running when it is disabled here, so its new state has to
             // show once the object is active again.
             outer.GetSceneObject()->SetActive(false);
             group->SetEnabled(false);
             outer.GetSceneObject()->SetActive(true);
         }, true},
        {"outer group enabled again", [&] { group->SetEnabled(true); }, false},
        {"inner group ignores parents", [&] {
             // A new group is interactable by default, so ignoring the parents cuts off the outer
             // group that is still off.
             innerGroup = inner.GetSceneObject()->AddComponent<CanvasGroup>();
             innerGroup->SetIgnoreParentGroups(true);
         }, true},
        {"inner group heeds parents", [&] { innerGroup->SetIgnoreParentGroups(false); }, false},
        {"inner object switched off and on", [&] {
             inner.GetSceneObject()->SetActive(false);
             inner.GetSceneObject()->SetActive(true);
             innerGroup->SetIgnoreParentGroups(true);
         }, true},
        {"inner group destroyed", [&] { Object::DestroyImmediate(innerGroup); }, false},
        {"objects made and destroyed elsewhere", [&] {
             Object::DestroyImmediate(UITestScene::AddRect("Passing", m_scene.CanvasRect(), {}, {}, {}, {}).GetSceneObject());
         }, false},
        {"moved out from under the groups", [&] { rect.SetParent(&m_scene.CanvasRect(), false); }, true},
        {"moved back", [&] { rect.SetParent(&inner, false); }, false},
        {"its parent moved out from under the outer group", [&] { inner.SetParent(&m_scene.CanvasRect(), false); }, true},
        {"its parent moved back", [&] { inner.SetParent(&outer, false); }, false},
        {"outer group on, a new group on the button off", [&] {
             group->SetInteractable(true);
             rect.GetSceneObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
         }, false},
    };
    for (const Step& step : steps) {
        step.m_apply();
        m_engine.Step(1.0f / 60.0f);
        EXPECT_EQ(button->IsInteractable(), step.m_interactable) << step.m_change;
        const Color expected = step.m_interactable ? button->Colors().m_normalColor : button->Colors().m_disabledColor;
        EXPECT_EQ(image->CanvasRendererColor(), expected) << step.m_change;
    }
}

TEST_F(ControlsTest, AButtonShowsNewColoursGraphicsAndStatesOnTheNextFrame)
{
    RectTransform& rect = UITestScene::AddRect("Button", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    auto* image = rect.GetSceneObject()->AddComponent<Image>();
    auto* other = UITestScene::AddRect("Other", rect, {0, 0}, {1, 1}, {}, {}).GetSceneObject()->AddComponent<Image>();
    other->SetRaycastTarget(false);
    auto* button = rect.GetSceneObject()->AddComponent<Button>();
    ColorBlock colors = button->Colors();
    colors.m_normalColor = {0.2f, 0.4f, 0.6f, 1.0f};
    colors.m_colorMultiplier = 0.5f;
    // The normal colour times the multiplier of 0.5, alpha included. Halving a float is exact
    // here, which is why the colours can be compared for equality.
    const Color half{0.1f, 0.2f, 0.3f, 0.5f};
    struct Step
    {
        const char* m_change;
        std::function<void()> m_apply;
        const Graphic* m_graphic;
        Color m_expected;
    };
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, image, ColorBlock{}.m_normalColor},
        {"new colours", [&] { button->SetColors(colors); }, image, half},
        {"another graphic", [&] { button->SetTargetGraphic(other); }, other, half},
        {"pressed", [&] { m_scene.Events().SimulatePointerDown({400, 300}); }, other, colors.m_pressedColor * 0.5f},
        {"released", [&] { m_scene.Events().SimulatePointerUp({400, 300}); }, other, half},
        {"no transition, then tint again", [&] {
             button->SetTransition(Selectable::Transition::None);
             // White wipes the tint while there is no transition, so half can only return if
             // switching back to ColorTint applies it again.
             other->CrossFadeColor(Color::White(), 0.0f, true, true);
             button->SetTransition(Selectable::Transition::ColorTint);
         }, other, half},
        {"switched off and on", [&] {
             rect.GetSceneObject()->SetActive(false);
             // Painted over while inactive, so the tint has to be applied anew on reactivation.
             other->CrossFadeColor(Color::White(), 0.0f, true, true);
             rect.GetSceneObject()->SetActive(true);
         }, other, half},
        {"made not interactable while switched off", [&] {
             rect.GetSceneObject()->SetActive(false);
             button->SetInteractable(false);
             rect.GetSceneObject()->SetActive(true);
         }, other, colors.m_disabledColor * 0.5f},
        {"interactable again", [&] { button->SetInteractable(true); }, other, half},
    };
    for (const Step& step : steps) {
        step.m_apply();
        m_engine.Step(1.0f / 60.0f);
        EXPECT_EQ(step.m_graphic->CanvasRendererColor(), step.m_expected) << step.m_change;
    }
}

}  // namespace
}  // namespace engine::ui
