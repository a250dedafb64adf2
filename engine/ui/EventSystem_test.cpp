/*
 * Drives the event system through a whole engine and checks which handlers are called and in what
 * order. The fixture builds a scene with one canvas whose centre is at (400, 300), and its buttons
 * add their names to m_clicks. Pointers come in by three routes: the test driver and Simulate
 * calls, fake input sources read when the engine steps, and events queued on the static Input. The
 * later tests drag a scroll view through the same events and then step frames until its content
 * rests.
 */
#include "engine/ui/EventSystem.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

using ::testing::ElementsAre;

constexpr float FRAME = 1.0f / 60.0f;

// Tests share the setup but not its state, since a new fixture is made for each. Members are
// destroyed in reverse order, so the driver goes before the engine it refers to, and the click
// list outlives the buttons whose listeners write to it.
class EventSystemTest : public ::testing::Test
{
protected:
    // A button with an image over a centred rectangle that records its clicks by name.
    Button& AddButton(const std::string& name, Transform& parent, const Vector2& position = {}, const Vector2& size = {100, 50})
    {
        // Both anchors sit at the parent's centre, so the position is an offset from there. On the
        // full canvas, -100 with a width of 100 spans x from 250 to 350.
        RectTransform& rect = UITestScene::AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        rect.GetSceneObject()->AddComponent<Image>();
        auto* button = rect.GetSceneObject()->AddComponent<Button>();
        // The name is captured by value because the parameter may be a temporary that is gone when
        // the click comes.
        button->OnClick().AddListener([this, name] { m_clicks.push_back(name); });
        return *button;
    }

    std::vector<std::string> m_clicks;
    Engine m_engine;
    UITestScene m_scene;
    UITestDriver m_driver{m_engine};
};

TEST_F(EventSystemTest, ClickByPathReachesTheNamedButton)
{
    // Anchors at opposite corners with no offset stretch the panel over the whole canvas, so
    // positions in it match positions on the canvas.
    RectTransform& panel = UITestScene::AddRect("Panel", m_scene.CanvasRect(), {0, 0}, {1, 1}, {}, {});
    AddButton("OkButton", panel, {-100, 0});
    AddButton("CancelButton", panel, {100, 0});
    EXPECT_TRUE(m_driver.Click("Canvas/Panel/OkButton"));
    EXPECT_TRUE(m_driver.Click("Canvas/Panel/CancelButton"));
    // A path that names no object reports false and adds nothing to the clicks.
    EXPECT_FALSE(m_driver.Click("Canvas/Panel/Missing"));
    EXPECT_THAT(m_clicks, ElementsAre("OkButton", "CancelButton"));
}

TEST_F(EventSystemTest, OverlappingButtonsTheTopOneByDrawingOrderGetsTheClick)
{
    AddButton("Below", m_scene.CanvasRect());
    AddButton("Above", m_scene.CanvasRect());
    // Both buttons cover the centre in the same canvas with equal sorting orders, so depth decides
    // and the one added later wins.
    m_driver.Click(Vector2{400, 300});
    EXPECT_THAT(m_clicks, ElementsAre("Above"));
}

TEST_F(EventSystemTest, OverlappingButtonsOnCanvasesTheHigherSortingOrderWins)
{
    Canvas& back = UITestScene::AddCanvas("Back", 10);
    Canvas& front = UITestScene::AddCanvas("Front", 0);
    AddButton("OnBack", *back.GetTransform());
    AddButton("OnFront", *front.GetTransform());
    m_driver.Click(Vector2{400, 300});
    // From 10 down to -1, below the front canvas's 0. The order is read anew for each raycast, so
    // the next click already goes the other way.
    back.SetSortingOrder(-1);
    m_driver.Click(Vector2{400, 300});
    EXPECT_THAT(m_clicks, ElementsAre("OnBack", "OnFront"));
}

TEST_F(EventSystemTest, AnOverrideCanvasAddedAtRunTimeRaisesItsButtonAbove)
{
    Button& lower = AddButton("Lower", m_scene.CanvasRect());
    AddButton("Upper", m_scene.CanvasRect());
    m_driver.Click(Vector2{400, 300});
    // A canvas of its own with order 4 lifts the first button over its later sibling. It gets a
    // raycaster as well, so that its graphics are hit under that canvas.
    auto* raised = lower.GetSceneObject()->AddComponent<Canvas>();
    raised->SetOverrideSorting(true);
    raised->SetSortingOrder(4);
    auto* raycaster = lower.GetSceneObject()->AddComponent<GraphicRaycaster>();
    m_driver.Click(Vector2{400, 300});
    // With the raycaster and then the canvas gone, the button is back in the scene canvas's
    // drawing order and the later sibling wins again.
    Object::DestroyImmediate(raycaster);
    Object::DestroyImmediate(raised);
    m_driver.Click(Vector2{400, 300});
    EXPECT_THAT(m_clicks, ElementsAre("Upper", "Lower", "Upper"));
}

TEST_F(EventSystemTest, CanvasGroupThatBlocksNoRaycastsLetsTheClickThrough)
{
    AddButton("Below", m_scene.CanvasRect());
    Button& above = AddButton("Above", m_scene.CanvasRect());
    auto* group = above.GetSceneObject()->AddComponent<CanvasGroup>();
    // The group takes the upper button out of the raycast, so the lower one is the first hit.
    group->SetBlocksRaycasts(false);
    m_driver.Click(Vector2{400, 300});
    group->SetBlocksRaycasts(true);
    // Blocking again but not interactable, the upper button is hit and ignores the click. It does
    // not pass to the button below, so the list keeps its single entry.
    group->SetInteractable(false);
    m_driver.Click(Vector2{400, 300});
    EXPECT_THAT(m_clicks, ElementsAre("Below"));
    EXPECT_EQ(above.CurrentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(EventSystemTest, ParentGroupOffReachesEveryButtonBelowIt)
{
    RectTransform& panel = UITestScene::AddRect("Panel", m_scene.CanvasRect(), {0, 0}, {1, 1}, {}, {});
    AddButton("Below", m_scene.CanvasRect(), {0, 0}, {600, 400});
    AddButton("Inner", panel);
    panel.GetSceneObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    m_driver.Click(Vector2{400, 300});
    EXPECT_THAT(m_clicks, ElementsAre("Below"));
}

TEST_F(EventSystemTest, DisabledEventSystemDeliversNothing)
{
    AddButton("Button", m_scene.CanvasRect());
    EventSystem& events = m_scene.Events();
    events.SetEnabled(false);
    EXPECT_FALSE(m_driver.Click(Vector2{400, 300}));
    // These calls skip the driver and reach the system directly. The down creates no pointer while
    // disabled, so nothing is left over to confuse the click after enabling.
    events.SimulatePointerDown({400, 300});
    events.SimulatePointerUp({400, 300});
    EXPECT_TRUE(m_clicks.empty());
    events.SetEnabled(true);
    EXPECT_TRUE(m_driver.Click(Vector2{400, 300}));
    EXPECT_THAT(m_clicks, ElementsAre("Button"));
}

TEST_F(EventSystemTest, NonInteractableOrHiddenButtonsIgnoreClicks)
{
    Button& button = AddButton("Button", m_scene.CanvasRect());
    button.SetInteractable(false);
    m_driver.Click(Vector2{400, 300});
    button.SetInteractable(true);
    button.GetSceneObject()->SetActive(false);
    m_driver.Click(Vector2{400, 300});
    // An inactive button is not clickable by its path either. Of the four attempts in this test
    // only the last, with the button interactable and active, is recorded.
    EXPECT_FALSE(m_driver.Click("Canvas/Button"));
    button.GetSceneObject()->SetActive(true);
    m_driver.Click(Vector2{400, 300});
    EXPECT_THAT(m_clicks, ElementsAre("Button"));
}

// Writes each event as "name:event" to a log that several recorders can share, which shows the
// order across objects. The log must be set before the first press, since it is used without a
// null check.
class Recorder : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler
{
public:
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override
    {
        // A drag sends one event per move, and how many depends on the step count. Repeats in a
        // row are written once, so the expected list stays the same for any number of steps.
        if (m_log->empty() || m_log->back() != Name() + ":drag")
            Log("drag");
    }
    void OnEndDrag(PointerEventData& data) override
    {
        Log("end");
        // Keeps the object under the pointer when the drag ends, which can be a child of the
        // object that took the drop.
        m_droppedOn = data.CurrentObject() ? data.CurrentObject()->Name() : "";
    }
    void OnDrop(PointerEventData& data) override { Log("drop:" + (data.PointerDrag() ? data.PointerDrag()->Name() : "")); }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }

    std::vector<std::string>* m_log = nullptr;
    std::string m_droppedOn;

private:
    void Log(const std::string& what)
    {
        // Hover events are left out because the tests using this class compare the whole log and
        // are about presses and drags.
        if (what != "enter" && what != "exit")
            m_log->push_back(Name() + ":" + what);
    }
};

TEST_F(EventSystemTest, DragOntoADropTargetDeliversBeginDragDropThenEnd)
{
    std::vector<std::string> log;
    RectTransform& card = UITestScene::AddRect("Card", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {100, 100});
    card.GetSceneObject()->AddComponent<Image>();
    card.GetSceneObject()->AddComponent<Recorder>()->m_log = &log;
    RectTransform& slot = UITestScene::AddRect("Slot", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 100});
    slot.GetSceneObject()->AddComponent<Image>();
    // Drops reach the slot from the innermost object under the pointer, a label in it.
    RectTransform& label = UITestScene::AddRect("Label", slot, {0, 0}, {1, 1}, {}, {});
    label.GetSceneObject()->AddComponent<Image>();
    auto* target = slot.GetSceneObject()->AddComponent<Recorder>();
    target->m_log = &log;

    EXPECT_TRUE(m_driver.Drag("Canvas/Card", "Canvas/Slot", 8));
    // The card is both pressed and dragged, so its up waits for the release. No click follows,
    // because the handler under the pointer is then the slot.
    EXPECT_THAT(log, ElementsAre("Card:down", "Card:begin", "Card:drag", "Card:up", "Slot:drop:Card", "Card:end"));
    // The label has no handler, so the drop bubbled up to the slot, yet the raycast still names
    // the label.
    EXPECT_EQ(card.GetSceneObject()->GetComponent<Recorder>()->m_droppedOn, "Label");
}

TEST_F(EventSystemTest, MovesWithinTheDragThresholdStillClick)
{
    std::vector<std::string> log;
    RectTransform& card = UITestScene::AddRect("Card", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    card.GetSceneObject()->AddComponent<Image>();
    card.GetSceneObject()->AddComponent<Recorder>()->m_log = &log;
    // The pointer ends 9 pixels from the press, and 81 is below the squared threshold of 100. No
    // drag begins, so the release on the same card is a click.
    m_driver.Drag({400, 300}, {409, 300}, 3);
    EXPECT_THAT(log, ElementsAre("Card:down", "Card:up", "Card:click"));
}

// Unlike Recorder, this logs hover events and nothing else. Its log must be set before a pointer
// reaches the object.
class HoverRecorder : public UIBehaviour, public IPointerEnterHandler, public IPointerExitHandler
{
public:
    void OnPointerEnter(PointerEventData&) override { m_log->push_back(Name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { m_log->push_back(Name() + ":exit"); }
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(EventSystemTest, PointerEnterAndExitFollowTheInnermostObject)
{
    std::vector<std::string> log;
    RectTransform& outer = UITestScene::AddRect("Outer", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300});
    outer.GetSceneObject()->AddComponent<Image>();
    auto* outerRecorder = outer.GetSceneObject()->AddComponent<HoverRecorder>();
    RectTransform& inner = UITestScene::AddRect("Inner", outer, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50});
    inner.GetSceneObject()->AddComponent<Image>();
    auto* innerRecorder = inner.GetSceneObject()->AddComponent<HoverRecorder>();
    for (HoverRecorder* r : {outerRecorder, innerRecorder})
        r->m_log = &log;
    EventSystem& events = m_scene.Events();
    // At x 300 the pointer is inside the outer square (250 to 550) but outside the inner one (375
    // to 425). The enter that comes with this press is cleared from the log.
    events.SimulatePointerDown({300, 300});
    log.clear();
    events.SimulatePointerMove({400, 300});
    events.SimulatePointerMove({300, 300});
    events.SimulatePointerUp({300, 300});
    // Outer contains Inner and is their common root, so moving in and out of Inner sends it
    // nothing. Its own exit comes only when the finger is lifted.
    EXPECT_THAT(log, ElementsAre("Inner:enter", "Inner:exit", "Outer:exit"));
}

// A touch source filled by the test. Reporting no mouse makes a frame without touches deliver
// nothing, and being a derived class it keeps the system reading every frame.
class FakeInput : public BaseInput
{
public:
    std::vector<Touch> Touches() const override { return m_touches; }
    bool MousePresent() const override { return false; }
    std::vector<Touch> m_touches;
};

TEST_F(EventSystemTest, TouchesFromTheInputSourceClickOverFrames)
{
    AddButton("Button", m_scene.CanvasRect());
    auto input = std::make_shared<FakeInput>();
    m_scene.Events().SetInput(input);
    // The system uses the finger id, position and phase and works out its own delta, so the delta
    // given here does not matter.
    input->m_touches = {Touch{3, {400, 300}, {}, TouchPhase::Began}};
    m_engine.Step(FRAME);
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_TRUE(m_scene.Events().IsPointerOverGameObject(3));
    // Two pixels on, the finger is still on the button, which spans 350 to 450, so lifting it
    // clicks.
    input->m_touches = {Touch{3, {402, 300}, {2, 0}, TouchPhase::Ended}};
    m_engine.Step(FRAME);
    EXPECT_THAT(m_clicks, ElementsAre("Button"));
    // A finger's state is erased with its release, so the id is unknown again.
    EXPECT_EQ(m_scene.Events().GetPointerData(3), nullptr);
}

// A mouse without touches. The button flags stay as set, so a test has to clear them before the
// next step or the press or release is delivered again.
class FakeMouse : public BaseInput
{
public:
    std::vector<Touch> Touches() const override { return {}; }
    bool MousePresent() const override { return true; }
    Vector2 MousePosition() const override { return m_position; }
    bool GetMouseButtonDown(int button) const override { return button == 0 && m_down; }
    bool GetMouseButtonUp(int button) const override { return button == 0 && m_up; }
    Vector2 m_position;
    bool m_down = false;
    bool m_up = false;
};

TEST_F(EventSystemTest, MouseHoversPressesAndClicksOverFrames)
{
    Button& button = AddButton("Button", m_scene.CanvasRect());
    auto mouse = std::make_shared<FakeMouse>();
    m_scene.Events().SetInput(mouse);
    mouse->m_position = {400, 300};
    // No button is down yet, so this frame only enters the button and highlights it.
    m_engine.Step(FRAME);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Highlighted);
    mouse->m_down = true;
    m_engine.Step(FRAME);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    mouse->m_down = false;
    mouse->m_up = true;
    m_engine.Step(FRAME);
    EXPECT_THAT(m_clicks, ElementsAre("Button"));
    mouse->m_up = false;
    // The mouse's pointer is kept after the release, so moving off the button in a later frame is
    // what sends the exit.
    mouse->m_position = {10, 10};
    m_engine.Step(FRAME);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_FALSE(m_scene.Events().IsPointerOverGameObject());
}

// Feeds the engine's Input the way the desktop window does for a left click: the mouse position
// and button, and the left button as finger 0.
class WindowMouseClicks
{
public:
    // Input is static and outlives a single test. It is reset at both ends, so queued events and
    // the mouse position neither come in from another test nor carry over to the next.
    WindowMouseClicks() { Input::Reset(); }
    ~WindowMouseClicks() { Input::Reset(); }
    static void Press(const Vector2& at)
    {
        Input::QueueMousePosition(at);
        Input::QueueMouseButtonDown(0);
        // Touches take precedence over the mouse, so the click is delivered once, as finger 0,
        // although both are queued.
        Input::QueueTouch(0, at, TouchPhase::Began);
    }
    static void Release(const Vector2& at)
    {
        Input::QueueMousePosition(at);
        Input::QueueMouseButtonUp(0);
        Input::QueueTouch(0, at, TouchPhase::Ended);
    }
};

// Counts presses and runs an optional callback. The count is raised first, so it is right whatever
// the callback does to the event system.
class DownRecorder : public UIBehaviour, public IPointerDownHandler
{
public:
    void OnPointerDown(PointerEventData&) override
    {
        ++m_downs;
        if (m_onDown)
            m_onDown();
    }
    std::function<void()> m_onDown;
    int m_downs = 0;
};

TEST_F(EventSystemTest, AHandlerThatDisablesInputTakesEffectAfterItsEventIsDelivered)
{
    WindowMouseClicks window;
    EventSystem& events = m_scene.Events();
    Button& play = AddButton("Play", m_scene.CanvasRect(), {-150, 0});
    play.OnClick().AddListener([&events] { events.SetEnabled(false); });
    Button& hold = AddButton("Hold", m_scene.CanvasRect(), {150, 0});
    auto* holdDown = hold.GetSceneObject()->AddComponent<DownRecorder>();
    holdDown->m_onDown = [&events] { events.SetEnabled(false); };

    // Disabled from the click: the release is still delivered whole (the button is left), then
    // the pointer is forgotten and nothing more arrives.
    window.Press({250, 300});
    m_engine.Step(FRAME);
    window.Release({250, 300});
    m_engine.Step(FRAME);
    EXPECT_THAT(m_clicks, ElementsAre("Play"));
    // The click handler disabled the system in the middle of the release, yet the exit that
    // follows the click still arrived; otherwise the button would stay highlighted.
    EXPECT_EQ(play.CurrentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(events.GetPointerData(0), nullptr);
    window.Press({250, 300});
    window.Release({250, 300});
    // Several frames pass, so an event that was merely delayed would show up as well.
    for (int frame = 0; frame < 3; ++frame)
        m_engine.Step(FRAME);
    EXPECT_THAT(m_clicks, ElementsAre("Play"));

    // Disabled from the press: no click follows for the pointer that was pressed.
    events.SetEnabled(true);
    window.Press({550, 300});
    m_engine.Step(FRAME);
    EXPECT_EQ(holdDown->m_downs, 1);
    // The press was delivered, then the delivery ended and the pointer was forgotten. With no
    // pressed object left, the release below cannot become a click.
    EXPECT_EQ(events.GetPointerData(0), nullptr);
    window.Release({550, 300});
    m_engine.Step(FRAME);
    EXPECT_THAT(m_clicks, ElementsAre("Play"));

    // Back on, a fresh tap clicks as before.
    events.SetEnabled(true);
    // The forgotten pointer left nothing behind: finger 0 gets new state, and the second "Play"
    // comes from an ordinary press and release.
    window.Press({250, 300});
    m_engine.Step(FRAME);
    window.Release({250, 300});
    m_engine.Step(FRAME);
    EXPECT_THAT(m_clicks, ElementsAre("Play", "Play"));
}

TEST_F(EventSystemTest, AfterFramesWithoutAPointerTheEnginesInputIsReadTheFrameItComes)
{
    WindowMouseClicks window;
    Button& button = AddButton("Button", m_scene.CanvasRect());
    // With neither touch nor mouse the system takes itself off the Update pass. Only the applied
    // pointer event can wake it, and the checks below allow it no extra frame.
    for (int frame = 0; frame < 5; ++frame)
        m_engine.Step(FRAME);

    // A finger alone, as on a phone.
    Input::QueueTouch(1, {400, 300}, TouchPhase::Began);
    m_engine.Step(FRAME);
    EXPECT_TRUE(m_scene.Events().IsPointerOverGameObject(1));
    Input::QueueTouch(1, {400, 300}, TouchPhase::Ended);
    m_engine.Step(FRAME);
    EXPECT_THAT(m_clicks, ElementsAre("Button"));
    for (int frame = 0; frame < 5; ++frame)
        m_engine.Step(FRAME);

    // Then a mouse that only moves over the button.
    Input::QueueMousePosition({400, 300});
    m_engine.Step(FRAME);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Highlighted);
}

class ScrollViewTest : public EventSystemTest
{
protected:
    // Builds a view 200 high on content 600 high, leaving 400 to scroll. The content hangs from
    // the viewport's top edge, so y is 0 at the top and 400 at the bottom.
    ScrollRect& MakeScrollView(ScrollRect::MovementType type)
    {
        RectTransform& view = UITestScene::AddRect("Scroll", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
        auto* scroll = view.GetSceneObject()->AddComponent<ScrollRect>();
        RectTransform& viewport = UITestScene::AddRect("Viewport", view, {0, 0}, {1, 1}, {}, {}, {0, 1});
        viewport.GetSceneObject()->AddComponent<Image>();
        viewport.GetSceneObject()->AddComponent<RectMask2D>();
        RectTransform& content = UITestScene::AddRect("Content", viewport, {0, 1}, {1, 1}, {}, {0, 600}, {0.5f, 1});
        // Six rows of 100 at 0, -100 down to -500 fill the content, so a press in the view lands
        // on a row and bubbles up to the scroll view.
        for (int i = 0; i < 6; ++i)
            UITestScene::AddRect("Row", content, {0, 1}, {1, 1}, {0, -100.0f * i}, {0, 100}, {0.5f, 1})
                .GetSceneObject()
                ->AddComponent<Image>();
        scroll->SetViewport(&viewport);
        scroll->SetContent(&content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(type);
        // One frame passes before the view is handed out, so the tests start from a view that has
        // been updated once.
        m_engine.Step(FRAME);
        return *scroll;
    }
};

TEST_F(ScrollViewTest, ElasticViewDraggedPastTheEndSpringsBackAndSettles)
{
    ScrollRect& scroll = MakeScrollView(ScrollRect::MovementType::Elastic);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);
    // The drag asks for 800, twice the range. Past 400 the elastic view follows only in part, so
    // the content ends between the two.
    m_driver.Drag({400, 250}, {400, 250 + 800}, 20);
    const float stretched = scroll.Content()->AnchoredPosition().y;
    EXPECT_GT(stretched, 400.0f);
    EXPECT_LT(stretched, 800.0f);
    m_driver.Step(180);
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 400.0f, 0.5f);
    EXPECT_TRUE(scroll.Velocity().Equals(Vector2::Zero()));
    // The normalised position is 1 at the top and 0 at the bottom, the reverse of the content's y.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-2f);
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().x, 0.0f, 1e-4f);
}

TEST_F(ScrollViewTest, ClampedViewNeverLeavesItsContent)
{
    ScrollRect& scroll = MakeScrollView(ScrollRect::MovementType::Clamped);
    float highest = 0.0f;
    // Tracks the highest position over all changes, so an overshoot that is corrected in a later
    // frame would still be caught.
    scroll.OnValueChanged().AddListener([&](Vector2) { highest = std::max(highest, scroll.Content()->AnchoredPosition().y); });
    m_driver.Drag({400, 250}, {400, 250 + 800}, 20);
    m_driver.Step(120);
    EXPECT_NEAR(highest, 400.0f, 1e-3f);
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 400.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ReleasedMidwayTheContentCoastsThenStops)
{
    ScrollRect& scroll = MakeScrollView(ScrollRect::MovementType::Elastic);
    // A drag of 100 stays well inside the range of 400, so the movement after the release comes
    // from the remaining speed and not from a spring at the end.
    m_driver.Drag({400, 250}, {400, 350}, 5);
    const float released = scroll.Content()->AnchoredPosition().y;
    EXPECT_GT(scroll.Velocity().y, 0.0f);
    m_driver.Step(300);
    const float settled = scroll.Content()->AnchoredPosition().y;
    EXPECT_GT(settled, released);
    // The content may coast to the end but not rest beyond it; the half pixel allows for the
    // spring's settling.
    EXPECT_LE(settled, 400.0f + 0.5f);
    EXPECT_TRUE(scroll.Velocity().Equals(Vector2::Zero()));
    scroll.SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 0.0f, 1e-2f);
}

TEST_F(ScrollViewTest, ScrollbarFollowsTheContentAndMovesIt)
{
    ScrollRect& scroll = MakeScrollView(ScrollRect::MovementType::Clamped);
    RectTransform& track = UITestScene::AddRect("Bar", m_scene.CanvasRect(), {1, 0}, {1, 1}, {}, {20, 0}, {1, 0.5f});
    auto* bar = track.GetSceneObject()->AddComponent<Scrollbar>();
    // With this direction a value of 1 is at the top, which matches the view's normalised
    // position.
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetHandleRect(&UITestScene::AddRect("Handle", track, {0, 0}, {1, 1}, {}, {}));
    scroll.SetVerticalScrollbar(bar);
    m_driver.Step();
    // The handle shows the visible share of the content, 200 of 600, or one third.
    EXPECT_NEAR(bar->Size(), 200.0f / 600.0f, 1e-4f);
    EXPECT_NEAR(bar->Value(), 1.0f, 1e-4f);
    bar->SetValue(0.5f);
    // Half of the 400 range is 200. The bar moved the content here, while above the content set
    // the bar.
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 200.0f, 1e-2f);
    // The bar is outside the view and survives it. Setting its value afterwards must work without
    // reaching for the destroyed view.
    Object::DestroyImmediate(scroll.GetSceneObject());
    bar->SetValue(0.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
}

}  // namespace
}  // namespace engine::ui
