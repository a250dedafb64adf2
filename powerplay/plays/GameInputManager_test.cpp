/*
 * Drives the swipe input through real engine frames and checks which events it raises, in which
 * order and with what values. The fixture builds a camera, a ball, a small play table and a fake
 * controller, and listens to the three static events. Tests announce a play with SetUpPlay and
 * queue touches one frame at a time; the controller then polls and samples the manager, and the
 * listeners write to m_log and m_swipes. A separate test without the fixture covers the static
 * helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/util/CollectionErrors.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Plane.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempPersistentData.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;

constexpr float WIDTH = 1000.0f;
constexpr float HEIGHT = 2000.0f;

/// The match scene controller as far as swipe input goes: its play set-up event, and the poll
/// every frame then the sample on unpaused frames, as the real one does in the power play.
class FakeController : public engine::Behaviour, public ISwipeInputMatchScene
{
public:
    // Static, so it outlives each controller object and the pointer the manager keeps to it stays
    // valid whichever of the two is destroyed first.
    static inline OpportunitySetupEvent s_opportunitySetup;

    OpportunitySetupEvent& GetOpportunitySetupEvent() override { return s_opportunitySetup; }

    // While this is null the controller drives nothing, which lets a test call the manager by hand
    // or destroy it.
    GameInputManager* m_input = nullptr;
    bool m_paused = false;

protected:
    void Update() override
    {
        if (!m_input)
            return;
        // The poll comes first so that a touch-down is sampled in the same frame. A pause stops
        // only the sampling, so touches still begin and end.
        m_input->PollInputEvents();
        if (!m_paused)
            m_input->UpdateManager();
    }
};

struct SwipeRecord
{
    Vector3 m_start;
    Vector3 m_end;
    Vector3 m_ground;
    engine::Quaternion m_rotation;
    bool m_isShot = false;
    // The fixture's frame counter at the moment of the event, used to tell on which frame a swipe
    // was recognised.
    int m_frame = 0;
};

// Sets the id for the lookup and the two flags from which the manager derives its rules.
OpportunityData Play(const std::string& id, bool offensive, bool vertical)
{
    OpportunityData play;
    play.Id = id;
    play.Offensive = offensive;
    play.VerticalSwipeRequired = vertical;
    return play;
}

class GameInputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Input::Reset();
        // Must precede Initialise, which reads the size once; the pixel thresholds in these tests
        // all rest on a height of 2000.
        engine::Screen::SetResolution(static_cast<int>(WIDTH), static_cast<int>(HEIGHT));

        engine::SceneObject* cameraObject = engine::SceneObject::Create("PlayCamera");
        // SwipeCheck needs the main camera as well as the play camera; the tag lets this one serve
        // as both.
        cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->GetTransform()->SetPosition({0.0f, 6.0f, -10.0f});
        cameraObject->GetTransform()->SetEulerAngles({25.0f, 0.0f, 0.0f});
        m_camera = cameraObject->AddComponent<engine::Camera>();
        m_ball = engine::SceneObject::Create("Ball");
        // One metre above the floor, so the view ray through the ball goes on and meets the floor
        // behind it, at (0, 0, 2).
        m_ball->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});

        auto table = std::make_shared<OpportunitiesDataResource>();
        // A pass is bound to the start line, a dunk is offensive but exempt from it, and a steal
        // may start anywhere but must rise.
        table->m_opportunitiesData = {Play("pass", true, false), Play("dunk", true, false), Play("steal", false, true),
                                      Play("shot", true, true)};
        m_controller = engine::SceneObject::Create("GameFlowNode")->AddComponent<FakeController>();
        m_input = engine::SceneObject::Create("GameInputManager")->AddComponent<GameInputManager>();
        // Assigned before Initialise, which then has no need to look for a data controller. The
        // fake controller also exists by now, so that its set-up event can be found.
        m_input->m_opportunitiesData = table;
        m_input->m_ball = m_ball;
        m_input->m_camera = m_camera;
        m_input->Initialise();
        m_controller->m_input = m_input;

        m_listeners.push_back(GameInputManager::SwipeStarted.Add([this] { m_log.push_back("started"); }));
        m_listeners.push_back(GameInputManager::SwipeEnded.Add([this] { m_log.push_back("ended"); }));
        m_inputListener = GameInputManager::SwipeInput.Add(
            [this](const Vector3& start, const Vector3& end, const Vector3& ground, const engine::Quaternion& rotation, bool isShot) {
                m_log.push_back("input");
                m_swipes.push_back({start, end, ground, rotation, isShot, m_frame});
            });
    }

    void TearDown() override
    {
        // The events are static, so a listener left behind would call into a destroyed fixture
        // during a later test. The list mixes the ids of two events, and each id is therefore
        // removed from both.
        for (engine::ListenerId id : m_listeners) {
            GameInputManager::SwipeStarted.Remove(id);
            GameInputManager::SwipeEnded.Remove(id);
        }
        GameInputManager::SwipeInput.Remove(m_inputListener);
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    /// A new play as the controller announces it, with input switched on for its window.
    void SetUpPlay(const std::string& play)
    {
        // The set-up clears the swipe mark and any held finger but does not touch the enabled
        // flag, so input is switched on separately.
        FakeController::s_opportunitySetup.Raise(play, "layout", false, 1);
        m_input->SetEnabled(true);
    }

    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a swipe recorded during the step carries the number that
            // m_frame still holds afterwards.
            ++m_frame;
            m_engine.Step(1.0f / 60.0f);
        }
    }

    /// One event of finger 0 (or another) and the frame that sees it.
    void Touch(TouchPhase phase, float x, float y, int finger = 0)
    {
        // One event per frame means that, while input runs unpaused, each call for a held first
        // finger adds a single sample to the path.
        engine::Input::QueueTouch(finger, {x, y}, phase);
        Frame();
    }

    /// The ball's height on screen: the start line lies 0.363 m above it.
    float StartLineY() const { return m_camera->WorldToScreenPoint(m_ball->GetTransform()->Position() + Vector3{0.0f, 0.363f, 0.0f}).y; }

    engine::testing::TempPersistentData m_data;
    engine::testing::ConsoleCapture m_console;
    std::vector<std::string> m_log;
    std::vector<SwipeRecord> m_swipes;
    std::vector<engine::ListenerId> m_listeners;
    engine::ListenerId m_inputListener = 0;
    int m_frame = 0;
    // Declared after the log, the swipe list and the console capture, so it is destroyed before
    // them.
    engine::Engine m_engine;
    engine::Camera* m_camera = nullptr;
    engine::SceneObject* m_ball = nullptr;
    FakeController* m_controller = nullptr;
    GameInputManager* m_input = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(GameInputManagerTest, AnOffensivePlayStartsOnlyBelowTheLineOverTheBall)
{
    SetUpPlay("pass");
    const float line = StartLineY();
    // Starts one pixel above the line. The touch is refused at its beginning, so the 899 pixel
    // move that follows has no active finger to update.
    Touch(TouchPhase::Began, 500.0f, line + 1.0f);
    Touch(TouchPhase::Moved, 500.0f, line + 900.0f);
    Touch(TouchPhase::Ended, 500.0f, line + 900.0f);
    EXPECT_TRUE(m_log.empty()) << "a touch above the line starts nothing, even when it swipes";

    // Two pixels lower the same gesture is accepted, and its 501 pixels are well over the 300
    // needed.
    Touch(TouchPhase::Began, 500.0f, line - 1.0f);
    Touch(TouchPhase::Moved, 500.0f, line + 500.0f);
    Touch(TouchPhase::Ended, 500.0f, line + 500.0f);
    EXPECT_EQ(m_log, (Log{"started", "input", "ended"}));
}

TEST_F(GameInputManagerTest, DunksAndDefensivePlaysStartAnywhere)
{
    for (const char* play : {"dunk", "steal"}) {
        m_log.clear();
        SetUpPlay(play);
        // Starts 300 pixels above the line, where a pass would be refused. The finger does not
        // move, so no swipe input is expected between the two events.
        Touch(TouchPhase::Began, 500.0f, StartLineY() + 300.0f);
        Touch(TouchPhase::Ended, 500.0f, StartLineY() + 300.0f);
        EXPECT_EQ(m_log, (Log{"started", "ended"})) << play;
    }
}

// The offsets are pixels from the touch-down point, so their combination is the swipe's length.
struct ThresholdCase
{
    const char* m_name;
    bool m_tablet;
    float m_dx;
    float m_dy;
    bool m_recognised;
};

class GameInputManagerThresholdTest : public GameInputManagerTest, public ::testing::WithParamInterface<ThresholdCase>
{
};

// H = 2000: a rise of 100 px and a length of 300 px (350 px with the tablet values).
TEST_P(GameInputManagerThresholdTest, AVerticalPlayNeedsTheRiseAndTheLength)
{
    const ThresholdCase& c = GetParam();
    // Can be set after Initialise, because SwipeCheck chooses between the two sets of thresholds
    // on every call.
    m_input->m_useTabletValues = c.m_tablet;
    SetUpPlay("steal");
    Touch(TouchPhase::Began, 500.0f, 300.0f);
    // The touch-down frame samples a path of length 0, so this single move decides the result.
    Touch(TouchPhase::Moved, 500.0f + c.m_dx, 300.0f + c.m_dy);
    EXPECT_EQ(m_swipes.size(), c.m_recognised ? 1u : 0u);
    EXPECT_EQ(m_input->GetSwiped(), c.m_recognised);
}

// The lengths lie about a pixel either side of the limits: (283.6, 101) is 301.05 and (281.4, 101)
// is 298.98 against 300, while (336.2, 101) is 351.04 against the tablet's 350. A rise of 99 fails
// the 100 pixel rule even with a length above 600.
INSTANTIATE_TEST_SUITE_P(Swipes, GameInputManagerThresholdTest,
                         ::testing::Values(ThresholdCase{"RisingLongEnough", false, 283.6f, 101.0f, true},
                                           ThresholdCase{"RisingTooShort", false, 281.4f, 101.0f, false},
                                           ThresholdCase{"LongButRisingTooLittle", false, 600.0f, 99.0f, false},
                                           ThresholdCase{"Down", false, 0.0f, -900.0f, false},
                                           ThresholdCase{"Sideways", false, 900.0f, 0.0f, false},
                                           ThresholdCase{"TabletTooShort", true, 283.6f, 101.0f, false},
                                           ThresholdCase{"TabletLongEnough", true, 336.2f, 101.0f, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(GameInputManagerTest, WithoutTheVerticalRuleADownwardSwipeCounts)
{
    SetUpPlay("dunk");
    // High on the screen, which a dunk allows. The drop of 500 pixels passes the length rule, and
    // the rise is not tested for this play.
    Touch(TouchPhase::Began, 500.0f, 1500.0f);
    Touch(TouchPhase::Moved, 500.0f, 1000.0f);
    EXPECT_EQ(m_swipes.size(), 1u);
}

TEST_F(GameInputManagerTest, ASlowSwipeIsRecognisedOnTheFirstFramePastTheThresholds)
{
    SetUpPlay("steal");
    Touch(TouchPhase::Began, 500.0f, 300.0f);
    // This move and the next bring the length to 100 and then 200 pixels. The stationary frame
    // adds a repeated point and changes nothing.
    Touch(TouchPhase::Moved, 500.0f, 400.0f);
    Touch(TouchPhase::Moved, 500.0f, 500.0f);
    Touch(TouchPhase::Stationary, 500.0f, 500.0f);
    EXPECT_TRUE(m_swipes.empty());
    // Now 301 pixels from the start, just over the limit of 300.
    Touch(TouchPhase::Moved, 500.0f, 601.0f);
    ASSERT_EQ(m_swipes.size(), 1u);
    EXPECT_EQ(m_swipes[0].m_frame, m_frame);
    EXPECT_EQ(m_log, (Log{"started", "input"})) << "the finger is still down";
    EXPECT_TRUE(m_input->GetTouchActive());
    EXPECT_EQ(m_swipes[0].m_start, (Vector3{0.5f, 0.15f, 0.0f}));
    // 601 / 2000 is 0.3005, and x is 500 / 1000; the start's 300 / 2000 gives 0.15.
    EXPECT_EQ(m_swipes[0].m_end, (Vector3{0.5f, 0.3005f, 0.0f}));
    EXPECT_TRUE(m_swipes[0].m_isShot);
}

TEST_F(GameInputManagerTest, AFlickIsRecognisedOnTheNextFrameAndTheReleasePositionIsNotSampled)
{
    SetUpPlay("pass");
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    // About 1100 pixels in one frame: two samples are enough for a swipe.
    Touch(TouchPhase::Moved, 520.0f, 1200.0f);
    EXPECT_EQ(m_swipes.size(), 1u);
    Touch(TouchPhase::Ended, 520.0f, 1200.0f);
    EXPECT_EQ(m_log, (Log{"started", "input", "ended"}));

    SetUpPlay("pass");
    m_log.clear();
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    // The lift jumps to 1200 without a move before it. The path holds only (500, 100), so the
    // check on release measures a length of 0.
    Touch(TouchPhase::Ended, 500.0f, 1200.0f);
    EXPECT_EQ(m_log, (Log{"started", "ended"})) << "only the touch-down was sampled";
}

TEST_F(GameInputManagerTest, ATouchBegunAndEndedWhilePausedRaisesOnlyStartedAndEnded)
{
    SetUpPlay("pass");
    // Polling goes on but no point is sampled, so the path is still empty at the lift and the
    // check on release is skipped.
    m_controller->m_paused = true;
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    Touch(TouchPhase::Moved, 500.0f, 1500.0f);
    Touch(TouchPhase::Ended, 500.0f, 1500.0f);
    EXPECT_EQ(m_log, (Log{"started", "ended"}));
    EXPECT_FALSE(m_input->GetSwiped());
}

TEST_F(GameInputManagerTest, ASecondFingerChangesNothing)
{
    SetUpPlay("pass");
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    // The first finger is still down and stays the one that is read, so the 1400 pixel path of
    // finger 1 raises nothing.
    Touch(TouchPhase::Began, 200.0f, 100.0f, 1);
    Touch(TouchPhase::Moved, 200.0f, 1500.0f, 1);
    Touch(TouchPhase::Ended, 200.0f, 1500.0f, 1);
    EXPECT_EQ(m_log, (Log{"started"}));
    // 350 pixels up from the first finger's own start; 450 / 2000 is the 0.225 expected below.
    Touch(TouchPhase::Moved, 500.0f, 450.0f);
    ASSERT_EQ(m_swipes.size(), 1u);
    EXPECT_EQ(m_swipes[0].m_end, (Vector3{0.5f, 0.225f, 0.0f})) << "the first finger's path";
}

TEST_F(GameInputManagerTest, OneSwipeInputPerPlay)
{
    SetUpPlay("pass");
    // Each pass moves 800 pixels. The first marks the play as swiped, and lifting the finger does
    // not clear that mark, so later touches raise only their start and end.
    for (int touch = 0; touch < 3; ++touch) {
        Touch(TouchPhase::Began, 500.0f, 100.0f);
        Touch(TouchPhase::Moved, 500.0f, 900.0f);
        Touch(TouchPhase::Ended, 500.0f, 900.0f);
    }
    EXPECT_EQ(m_log, (Log{"started", "input", "ended", "started", "ended", "started", "ended"}));

    SetUpPlay("pass");
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    Touch(TouchPhase::Moved, 500.0f, 900.0f);
    // The list is not cleared in between: one swipe from each play makes two.
    EXPECT_EQ(m_swipes.size(), 2u) << "the next play takes its own swipe";
}

TEST_F(GameInputManagerTest, SwitchingOffWithAFingerDownEndsTheSwipeOnce)
{
    SetUpPlay("pass");
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    // Raises the first "ended" but leaves the finger marked as down. The move, the lift and the
    // new touch that follow are all ignored while input is off.
    m_input->SetEnabled(false);
    EXPECT_TRUE(m_input->GetTouchActive());
    Touch(TouchPhase::Moved, 500.0f, 900.0f);
    Touch(TouchPhase::Ended, 500.0f, 900.0f);
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    EXPECT_EQ(m_log, (Log{"started", "ended"})) << "a disabled input takes no touch";

    m_input->SetEnabled(true);
    // Raises the second "ended". The moves made while input was off were not stored, so the path
    // has length 0 and no swipe comes out.
    Touch(TouchPhase::Ended, 500.0f, 100.0f);
    EXPECT_EQ(m_log, (Log{"started", "ended", "ended"})) << "the finger still counted as down lifts now";
    EXPECT_FALSE(m_input->GetTouchActive());
}

TEST_F(GameInputManagerTest, ASwipeUpFromTheBallPointsDownTheCourt)
{
    SetUpPlay("pass");
    // The finger is 200 pixels left of the screen's centre line, on which the ball lies. Used
    // directly, that start would tilt the direction; only the purely vertical displacement may
    // count.
    Touch(TouchPhase::Began, 300.0f, 100.0f);
    Touch(TouchPhase::Moved, 300.0f, 500.0f);
    ASSERT_EQ(m_swipes.size(), 1u);
    EXPECT_EQ(m_swipes[0].m_ground, (Vector3{0.0f, 0.0f, 1.0f})) << "re-anchored on the ball, not where the finger was";
    // Ties the two event values together: turning the forward axis by the rotation must give the
    // floor vector.
    EXPECT_EQ(m_swipes[0].m_rotation * Vector3::Forward(), m_swipes[0].m_ground);
}

TEST_F(GameInputManagerTest, TheFloorDirectionRunsFromTheCameraMidpointAndFallsBackAboveTheHorizon)
{
    const Vector3 ball = m_camera->WorldToScreenPoint(m_ball->GetTransform()->Position());
    const Vector3 camera = m_camera->GetTransform()->Position();
    const engine::Plane floor(Vector3::Up(), 0.0f);
    struct Case
    {
        float m_dx;
        float m_dy;
        bool m_aboveHorizon;
    };
    for (const Case c : {Case{300.0f, 400.0f, false}, Case{300.0f, 1800.0f, true}}) {
        SetUpPlay("pass");
        // Both cases look at entry 0, so the first case's swipe has to go.
        m_swipes.clear();
        Touch(TouchPhase::Began, 100.0f, 100.0f);
        Touch(TouchPhase::Moved, 100.0f + c.m_dx, 100.0f + c.m_dy);
        Touch(TouchPhase::Ended, 100.0f + c.m_dx, 100.0f + c.m_dy);
        ASSERT_EQ(m_swipes.size(), 1u);

        const engine::Ray endRay = m_camera->ScreenPointToRay({ball.x + c.m_dx, ball.y + c.m_dy});
        float enter = 0.0f;
        // Makes sure each case takes the branch it is meant for: the lower end must meet the floor
        // and the higher one must miss it.
        ASSERT_EQ(floor.Raycast(endRay, enter), !c.m_aboveHorizon);
        Vector3 expected{endRay.direction.x, 0.0f, endRay.direction.z};
        if (!c.m_aboveHorizon) {
            float behind = 0.0f;
            ASSERT_TRUE(floor.Raycast(m_camera->ScreenPointToRay({ball.x, ball.y}), behind));
            const Vector3 g1 = m_camera->ScreenPointToRay({ball.x, ball.y}).GetPoint(behind);
            // Repeats the manager's geometry independently. For this scene the floor point is (0,
            // 0, 2), so the midpoint with the camera at (0, 6, -10) is (0, 3, -4).
            const Vector3 middle = camera + (g1 - camera) * 0.5f;
            const Vector3 g2 = endRay.GetPoint(enter);
            expected = {g2.x - middle.x, 0.0f, g2.z - middle.z};
        }
        EXPECT_EQ(m_swipes[0].m_ground, expected.Normalized()) << c.m_dy;
        // Both swipes move 300 pixels to the right, so the direction has to lean right whichever
        // way it was derived.
        EXPECT_GT(m_swipes[0].m_ground.x, 0.0f);
        EXPECT_EQ(m_swipes[0].m_rotation * Vector3::Forward(), m_swipes[0].m_ground);
    }
}

TEST_F(GameInputManagerTest, DebugMarksFollowTheStartLineTheFloorPointsAndTheChecks)
{
    m_input->EnableDebug = true;
    engine::SceneObject* line = engine::SceneObject::Create("StartLine");
    engine::SceneObject* ballMark = engine::SceneObject::Create("ProjectedBall");
    engine::SceneObject* endMark = engine::SceneObject::Create("ProjectedEnd");
    engine::SceneObject* dots = engine::SceneObject::Create("DebugUI");
    m_input->DebugValidStartYLineUI = line;
    m_input->ProjectedBallPosition = ballMark;
    m_input->ProjectedEndPosition = endMark;
    m_input->DebugUIParent = dots;
    // The builder leaves the dot empty; only the number of copies under the parent is checked.
    m_input->DebugUIPointTemplate = std::make_shared<engine::Template>("Dot", [](engine::SceneObject&) {});

    SetUpPlay("pass");
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    Touch(TouchPhase::Moved, 500.0f, 500.0f);
    ASSERT_EQ(m_swipes.size(), 1u);
    // The mark was moved when the touch began, as that is when the start line is tested.
    EXPECT_FLOAT_EQ(line->GetTransform()->Position().y, StartLineY());
    EXPECT_NEAR(ballMark->GetTransform()->Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(endMark->GetTransform()->Position().y, 0.0f, 1e-4f);
    EXPECT_GT(endMark->GetTransform()->Position().z, ballMark->GetTransform()->Position().z);
    // One dot comes from the touch-down sample and one from the move, then two more from the
    // recognised swipe.
    EXPECT_EQ(dots->GetTransform()->ChildCount(), 4) << "the end of each check, then the ball and the moved end";
}

TEST_F(GameInputManagerTest, TheMouseCanStandInForTheFinger)
{
    // Detaches the manager from the controller; otherwise it would be sampled twice in each mouse
    // frame.
    m_controller->m_input = nullptr;
    SetUpPlay("pass");
    const auto mouseFrame = [this] {
        // The step comes first so that the queued mouse events are in force when DoMouseLogic
        // reads them; sampling follows, in the same order as for touches.
        Frame();
        m_input->DoMouseLogic();
        m_input->UpdateManager();
    };
    engine::Input::QueueMousePosition({500.0f, 100.0f});
    engine::Input::QueueMouseButtonDown(0);
    mouseFrame();
    // 600 pixels up with the button held, so the swipe is recognised in this frame, before the
    // release.
    engine::Input::QueueMousePosition({500.0f, 700.0f});
    mouseFrame();
    engine::Input::QueueMouseButtonUp(0);
    mouseFrame();
    EXPECT_EQ(m_log, (Log{"started", "input", "ended"}));
}

TEST_F(GameInputManagerTest, APlayMissingFromTheTableIsLoggedAndTakesNoSwipe)
{
    SetUpPlay("no_such_play");
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "no_such_play"));
    // Refused because the failed lookup left swipes off, although SetUpPlay has switched input on.
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    Touch(TouchPhase::Ended, 500.0f, 100.0f);
    EXPECT_TRUE(m_log.empty());

    // Allows swipes again without a set-up. No play has been found in this test, so the start line
    // rule still has its initial value, off.
    m_input->ResetState();
    Touch(TouchPhase::Began, 500.0f, 100.0f);
    EXPECT_EQ(m_log, (Log{"started"}));
}

TEST_F(GameInputManagerTest, TheScreenSizeIsReadOnce)
{
    // SetUp has already run Initialise, so this change comes too late to affect the stored size.
    engine::Screen::SetResolution(2000, 1000);
    EXPECT_FLOAT_EQ(m_input->GetScreenHeight(), HEIGHT);
    EXPECT_FLOAT_EQ(m_input->GetScreenWidth(), WIDTH);
}

TEST_F(GameInputManagerTest, TheDestroyedManagerStopsListeningToThePlaySetUp)
{
    // Compared with the count before rather than with zero, so the check does not depend on other
    // listeners.
    const std::size_t before = FakeController::s_opportunitySetup.Count();
    engine::Object::DestroyImmediate(m_input->GetSceneObject());
    // The controller would otherwise keep a pointer to the destroyed manager and use it in the
    // next frame.
    m_controller->m_input = nullptr;
    EXPECT_EQ(FakeController::s_opportunitySetup.Count(), before - 1);
}

// Needs no fixture, since the helpers are static and read at most the screen density.
TEST(GameInputManagerStaticTest, AnglesRotationsAndPixelDistances)
{
    constexpr float PI = 3.14159265f;
    EXPECT_FLOAT_EQ(GameInputManager::GetAngle(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(GameInputManager::GetAngle(1.0f, 0.0f), PI / 2.0f);
    EXPECT_FLOAT_EQ(GameInputManager::GetAngle(-1.0f, 0.0f), -PI / 2.0f);
    EXPECT_FLOAT_EQ(GameInputManager::GetAngle(1.0f, 1.0f), PI / 4.0f);
    EXPECT_FLOAT_EQ(GameInputManager::GetAngle(0.0f, -1.0f), PI);

    // PI/6 is 30 degrees, whose sine of 0.5 makes the signs of the two off-diagonal elements easy
    // to see. The remaining elements checked are those of the identity.
    const engine::Matrix4x4 m = GameInputManager::RotMatrixY(PI / 6.0f);
    EXPECT_FLOAT_EQ(m(0, 0), std::cos(PI / 6.0f));
    EXPECT_FLOAT_EQ(m(0, 2), -0.5f);
    EXPECT_FLOAT_EQ(m(2, 0), 0.5f);
    EXPECT_FLOAT_EQ(m(2, 2), std::cos(PI / 6.0f));
    EXPECT_FLOAT_EQ(m(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(m(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(m(0, 1), 0.0f);

    engine::Screen::SetDpi(400.0f);
    // 400 / 160 is a factor of 2.5, giving 25 here and 7.5 for 3 pixels. At 80 dpi the factor is
    // 0.5, and the result of 5 gives way to the original 10.
    EXPECT_EQ(GameInputManager::ConvertScreenPixelDistance(10), 25);
    EXPECT_EQ(GameInputManager::ConvertScreenPixelDistance(3), 7) << "truncated";
    engine::Screen::SetDpi(80.0f);
    EXPECT_EQ(GameInputManager::ConvertScreenPixelDistance(10), 10) << "never shrunk";
    // The density is shared by all tests in the process, so it is put back.
    engine::Screen::Reset();
}

TEST_F(GameInputManagerTest, TheFourUndoneOperationsSaySo)
{
    GameInputManager& manager = *m_input;
    using Tarnby::Core::Collections::NotImplementedException;
    // A call that returns normally is recorded as a failure without stopping the test, so the
    // remaining operations are still tried.
    const auto expectNotImplemented = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const NotImplementedException& error) {
            EXPECT_STREQ(error.what(), "Not implemented!!!");
        }
    };
    expectNotImplemented([&] { manager.GetTouchPoints(); });
    expectNotImplemented([&] { manager.SetBiggerSwipeSizeActive(true); });
    expectNotImplemented([&] { manager.DebugDisableInputTrail(true); });
    expectNotImplemented([&] { manager.GetGroundIntersectPoint({}); });
}

}  // namespace
