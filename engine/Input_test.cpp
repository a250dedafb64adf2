/*
 * Queues touches, keys and mouse events, steps the input frame by frame and checks what a frame's
 * update would read. Events become visible only after BeginFrame, so the tests follow one pattern:
 * queue, advance a frame, then look. The input and screen state is static and outlives a test,
 * which is why the fixture resets both on either side of each one.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Screen.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Input::Reset();
        Screen::Reset();
    }
    void TearDown() override
    {
        Input::Reset();
        Screen::Reset();
    }

    // One frame as the loop runs it: input sampled first, then every Update.
    void Frame(const std::function<void()>& update = {})
    {
        // Sampling has to come first: an update run before it would still read the previous
        // frame's state.
        Input::BeginFrame();
        // Calling an empty std::function throws, so Frame() without an argument just advances the
        // input.
        if (update)
            update();
    }
};

TEST_F(InputTest, QueuedTouchAndBackKeyAppearInTheNextFramesUpdate)
{
    Screen::SetResolution(1280, 720);
    Screen::SetSafeArea({44, 0, 1192, 720});
    Input::QueueTouch(3, {640, 100}, TouchPhase::Began);
    Input::QueueKeyDown(Input::BACK_KEY);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

    // The checks that matter sit inside the lambda; without this flag the test would also pass if
    // the lambda never ran.
    bool updated = false;
    Frame([&] {
        updated = true;
        EXPECT_EQ(Screen::Width(), 1280);
        EXPECT_EQ(Screen::Height(), 720);
        // The parentheses keep the commas of the braced Rect from being read as separate macro
        // arguments.
        EXPECT_EQ(Screen::SafeArea(), (Rect{44, 0, 1192, 720}));
        // A failed ASSERT returns from the lambda alone, which is enough to keep GetTouch(0) from
        // being reached without a touch.
        ASSERT_EQ(Input::TouchCount(), 1);
        const Touch& touch = Input::GetTouch(0);
        EXPECT_EQ(touch.m_fingerId, 3);
        EXPECT_EQ(touch.m_position, Vector2(640, 100));
        EXPECT_EQ(touch.m_phase, TouchPhase::Began);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        EXPECT_TRUE(Input::AnyKeyDown());
    });
    EXPECT_TRUE(updated);

    // Nothing was queued for this frame: the key is still held but no longer newly down, and the
    // resting finger turns Stationary.
    Frame([] {
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).m_phase, TouchPhase::Stationary);
    });
}

TEST_F(InputTest, TouchMovesWithDeltaThenEndsAndIsGone)
{
    // Three events for one finger are queued together, and since a finger takes one per frame they
    // spread over the next three frames.
    Input::QueueTouch(0, {10, 10}, TouchPhase::Began);
    Input::QueueTouch(0, {25, 5}, TouchPhase::Moved);
    Input::QueueTouch(0, {30, 5}, TouchPhase::Ended);
    Frame([] { EXPECT_EQ(Input::GetTouch(0).m_phase, TouchPhase::Began); });
    Frame([] {
        const Touch& touch = Input::GetTouch(0);
        EXPECT_EQ(touch.m_phase, TouchPhase::Moved);
        // From (10, 10) to (25, 5) is (15, -5).
        EXPECT_EQ(touch.m_deltaPosition, Vector2(15, -5));
    });
    Frame([] {
        EXPECT_EQ(Input::GetTouch(0).m_phase, TouchPhase::Ended);
        // The lifting event carries movement of its own: from (25, 5) to (30, 5) is (5, 0).
        EXPECT_EQ(Input::GetTouch(0).m_deltaPosition, Vector2(5, 0));
    });
    Frame([] {
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    });
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts)
{
    Input::SetMultiTouchEnabled(false);
    Input::QueueTouch(1, {10, 10}, TouchPhase::Began);
    Input::QueueTouch(2, {50, 50}, TouchPhase::Began);
    Frame([] {
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).m_fingerId, 1);
    });
    // Finger 1 has to lift before another can count. Finger 2's earlier press was ignored, so it
    // begins again below.
    Input::QueueTouch(1, {10, 10}, TouchPhase::Ended);
    Frame();
    Input::QueueTouch(2, {60, 60}, TouchPhase::Began);
    Frame([] {
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).m_fingerId, 2);
    });

    Input::SetMultiTouchEnabled(true);
    Input::QueueTouch(5, {1, 1}, TouchPhase::Began);
    // Finger 2 was never lifted, so together with finger 5 there are two touches.
    Frame([] { EXPECT_EQ(Input::TouchCount(), 2); });
}

TEST_F(InputTest, KeyPressQueuedAtOnceIsDownOneFrameAndUpTheNext)
{
    Input::QueueKeyDown(KeyCode::Space);
    Input::QueueKeyUp(KeyCode::Space);
    Frame([] {
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
        EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    });
    Frame([] {
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    });
    // The release, like the press, is reported for a single frame.
    Frame([] {
        EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
        EXPECT_FALSE(Input::AnyKey());
    });
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    // A value beyond the enum's Count must answer false.
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(9999)));
}

TEST_F(InputTest, APressIsAnnouncedOnceWhenItsKeyIsDownForTheFrame)
{
    std::vector<std::pair<KeyCode, bool>> heard;
    // Storing GetKeyDown at the moment of the call shows that the frame's state is already in
    // place when listeners run.
    const ListenerId listener = Input::KeyPressed().Add([&](KeyCode key) { heard.emplace_back(key, Input::GetKeyDown(key)); });
    // Held keys and releases announce nothing; a second down for the same key waits a frame.
    Input::QueueKeyDown(KeyCode::Escape);
    Input::QueueKeyDown(KeyCode::A);
    Input::QueueKeyUp(KeyCode::Escape);
    Input::QueueKeyDown(KeyCode::Escape);
    // Frame one presses Escape and A, frame two releases Escape, and frame three presses it again,
    // giving three announcements. The later A is queued while A is still held, so it adds none.
    Frame();
    Frame();
    Frame();
    Input::QueueKeyDown(KeyCode::A);
    Frame();
    // The event is static while the lambda refers to the local vector, so the listener must go
    // before the test returns.
    Input::KeyPressed().Remove(listener);
    const std::vector<std::pair<KeyCode, bool>> expected = {{KeyCode::Escape, true}, {KeyCode::A, true}, {KeyCode::Escape, true}};
    EXPECT_EQ(heard, expected);
}

TEST_F(InputTest, MousePositionAndButtons)
{
    Input::QueueMousePosition({300, 200});
    Input::QueueMouseButtonDown(0);
    // Button 7 lies outside the three known ones, and queueing it must leave no trace.
    Input::QueueMouseButtonDown(7);
    Frame([] {
        EXPECT_EQ(Input::MousePosition(), Vector2(300, 200));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_FALSE(Input::GetMouseButton(7));
        EXPECT_FALSE(Input::GetMouseButton(-1));
    });
    Input::QueueMouseButtonUp(0);
    Frame([] {
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_EQ(Input::MousePosition(), Vector2(300, 200));
    });
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementAndOtherAxesAreRefused)
{
    Input::QueueMousePosition({100, 50});
    // This frame only sets the starting point (100, 50), so that the next one has a known
    // movement.
    Input::BeginFrame();
    Input::QueueMousePosition({130, 40});
    Input::BeginFrame();
    // The mouse moved by (30, -10) pixels, which times 0.1 gives 3 and -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a still mouse reads zero";
    EXPECT_THROW(Input::GetAxis("Jump"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
