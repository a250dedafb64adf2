/*
 * Plays a presented match with queued mouse and touch input and checks what the player would get:
 * a decided duel, a decided clutch, a readable window. The fixture prepares the data, then each
 * test calls LoadMatch, which must come before the card game, window or court are used. From there
 * a test queues an event or taps a button and runs frames until a condition holds or a limit is
 * reached, so the condition is checked again after the wait. Counters fed by static events tell
 * how often a duel, clutch or play ended. Two tests also read back drawn pixels, and skip where no
 * software renderer opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <optional>

#include "app/content/BuiltInResources.h"
#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/testing/UITestDriver.h"
#include "app/ui/LocaliseText.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/CardGameWindowPresenter.h"
#include "match/GameFlowNode.h"
#include "match/MatchScene.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/DWKGameWorld.h"
#include "engine/Camera.h"
#include "engine/Texture2D.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "powerplay/ball/HoopPhysicsComponent.h"
#include "match/MatchWindowsView.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/testing/MatchTestScene.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using engine::Vector2;

/// The presented match scene at the window's size with the built-in court and windows, an event
/// system reading the engine's input, and a play table whose clutch plays are shots; the finger is the
/// mouse as the window's front end feeds it.
class MatchScenePlayTest : public MatchTestScene
{
protected:
    // Builds on the base fixture, which has already made a world and a plays object. Both are
    // taken away here, before a test calls LoadMatch, so that the match uses the built-in court
    // and the real plays.
    MatchScenePlayTest()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        // The windows' layout and clips, as the game has them.
        BuiltInResources::Load();
        // The pixel figures in the tests, such as the 420-pixel swipe and the clock's least width
        // of 20, are chosen against this size.
        engine::Screen::SetResolution(540, 960);
        engine::Object::DestroyImmediate(m_world);
        engine::Object::DestroyImmediate(m_plays);
        // The base fixture's pointers are cleared because the objects behind them are already
        // gone.
        m_world = nullptr;
        m_plays = nullptr;
        // The locator is saved before the data controller is added and put back afterwards, so the
        // player record that the tests edit through Record() stays the live one.
        const IUserStateLocator* userStates = PlayerStateServices::UserStateLocator();
        auto* data = engine::SceneObject::Create("DWKDataController")->AddComponent<DWKDataController>();
        PlayerStateServices::SetUserStateLocator(userStates);
        OpportunitiesDataResource& table = *data->GetOpportunitiesDataResource();
        // A clutch opens with a pass; here it is thrown at the hoop, so no team-mate is needed.
        table.m_opportunitiesData.clear();
        // Both ids get the same shot, so a clutch can be decided by one swipe whichever of the two
        // plays it starts with.
        for (const char* id : {"buzzer_shot", "pass"}) {
            OpportunityData shot;
            shot.Id = id;
            shot.Offensive = true;
            shot.BaseType = OpportunityDefines::EBaseType::BaseTypeGeneric;
            shot.AllowShot = true;
            shot.IntroLength = 0.5f;
            // The whole swipe must fit in this window: with eight moves it takes ten frames, one
            // for the press, eight for the moves and one for the release.
            shot.InputWindowLength = 2.0f;
            shot.InputWindowPlaySpeedMin = 0.3f;
            shot.InputWindowPlaySpeedMax = 0.5f;
            table.m_opportunitiesData.push_back(shot);
        }
        // The dictionary is synced once the list is complete, because it has to match the entries
        // just written.
        table.SyncDictionary();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        // The athletes a power play stages, as the app's managers hold them.
        AthleteTemplates::Configure(*engine::SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>());
        // The three listeners capture this and the events are static, so the ids are kept for the
        // destructor to remove them.
        m_finished = CardGameManager::ClutchEventHasFinished.Add([this] { ++m_clutchesFinished; });
        m_duelEnded = CardGameOneOnOneEvent::OneOnOneEnd.Add([this](bool, bool) { ++m_duelsEnded; });
        m_playEnded = OpportunityHandlerBase::OpportunityEnded.Add([this](const std::string&) { ++m_playsEnded; });
    }
    // Undoes what would outlast the fixture: listeners that point into it, input still queued or
    // held, and the content path. Left in place, they would reach into the next test.
    ~MatchScenePlayTest() override
    {
        CardGameManager::ClutchEventHasFinished.Remove(m_finished);
        CardGameOneOnOneEvent::OneOnOneEnd.Remove(m_duelEnded);
        OpportunityHandlerBase::OpportunityEnded.Remove(m_playEnded);
        engine::Input::Reset();
        engine::App::SetContentPath({});
    }

    // These accessors dereference m_parts without a check, so they may be used only after
    // LoadMatch has filled it.
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    UICardGameWindow& Window() { return *m_parts.m_cardGameWindow; }

    /// The button's centre on the screen, when a finger could press it now.
    static std::optional<Vector2> Pressable(const engine::Ref<engine::ui::Button>& button)
    {
        // A missing button and one that does not take input both give no point. That lets a test
        // poll this every frame while the window is still opening.
        const engine::ui::Button* live = button.Get();
        if (!live || !live->IsInteractable())
            return std::nullopt;
        return engine::ui::UITestDriver::ScreenPointOf(*live->GetSceneObject());
    }

    /// A tap of the mouse, as the window's front end queues it: press in one frame, release in the next.
    void Tap(const Vector2& point)
    {
        // The position goes in before the button, so that the press lands on the point. Mouse and
        // touch are both queued because the finger is fed in both forms.
        engine::Input::QueueMousePosition(point);
        engine::Input::QueueMouseButtonDown(0);
        engine::Input::QueueTouch(0, point, engine::TouchPhase::Began);
        // The frame between press and release makes the engine see them as two separate states of
        // the button.
        Frames(1);
        engine::Input::QueueMousePosition(point);
        engine::Input::QueueMouseButtonUp(0);
        engine::Input::QueueTouch(0, point, engine::TouchPhase::Ended);
        Frames(1);
    }

    /// A drag of the mouse with the button held, one move a frame.
    void Swipe(const Vector2& from, const Vector2& to, int steps)
    {
        engine::Input::QueueMousePosition(from);
        engine::Input::QueueMouseButtonDown(0);
        engine::Input::QueueTouch(0, from, engine::TouchPhase::Began);
        Frames(1);
        // Counting from 1 leaves out the start, where the press already was, and the last step
        // lands exactly on the end. From y 180 to 600 in 8 steps, each move is 52.5 pixels. With
        // no steps the release jumps straight to the end.
        for (int i = 1; i <= steps; ++i) {
            const Vector2 point = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps));
            engine::Input::QueueMousePosition(point);
            engine::Input::QueueTouch(0, point, engine::TouchPhase::Moved);
            Frames(1);
        }
        engine::Input::QueueMousePosition(to);
        engine::Input::QueueMouseButtonUp(0);
        engine::Input::QueueTouch(0, to, engine::TouchPhase::Ended);
        Frames(1);
    }

    /// Taps the clutch offer's play button and runs the power play until it waits for a swipe.
    bool PlayClutchOnTheCourt()
    {
        // Returns false if the play button never becomes pressable or the input window never
        // opens, leaving the caller to assert on the result.
        CardGame().QueueClutchEvent();
        std::optional<Vector2> play;
        // The condition stores the point as it tests it, so after the wait the variable holds the
        // place from the very frame in which the button became pressable.
        RunUntil([&] { return (play = Pressable(Window().PlayButton)).has_value(); }, 30.0f);
        if (!play)
            return false;
        Tap(*play);
        bool inputOpen = false;
        const engine::ListenerId window =
            OpportunityHandlerBase::OpportunityInputWindowStarted.Add([&](const std::string&) { inputOpen = true; });
        RunUntil([&] { return inputOpen; }, 30.0f);
        // The listener refers to a local variable, so it must be gone before this method returns,
        // whether or not the event came.
        OpportunityHandlerBase::OpportunityInputWindowStarted.Remove(window);
        return inputOpen;
    }

    /// The next frame as drawn, rows from the bottom.
    std::shared_ptr<engine::Texture2D> DrawnFrame()
    {
        // The request is made before the frame runs, since it is that frame's drawing that fills
        // it. If it is still not done afterwards the result is null, and callers check for that.
        const auto request = engine::Screen::ReadPixels(
            {0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
        Frames(1);
        return request->IsDone() ? request->Texture() : nullptr;
    }

    /// The first of the player's cards that the duel lets a finger pick.
    std::optional<Vector2> PickableCard()
    {
        // Cards are tried in slot order. Dead references and cards whose button is not
        // interactable are passed over, so there is no result until the duel opens its pick.
        for (const auto& card : Window().PlayerCardNodes)
            if (const UICard* live = card.Get())
                if (auto point = Pressable(live->Button))
                    return point;
        return std::nullopt;
    }

    // Edits the player record so that the clutch offer can present its auto button. Called before
    // LoadMatch, so the match starts with these values.
    void AllowAutomaticPlays()
    {
        Record().IapPoints = 1000000;
        Record().SinglePlayerNextMatchIndex = 5;
    }

    // Zero until the constructor has registered the listeners; the destructor hands the same ids
    // back.
    engine::ListenerId m_finished = 0, m_duelEnded = 0, m_playEnded = 0;
    // Counts rather than flags, so that a test can tell an event raised once from one raised
    // twice.
    int m_clutchesFinished = 0, m_duelsEnded = 0, m_playsEnded = 0;
};

// Takes a duel from the queue to its end with a single tap on whichever card is offered first.
TEST_F(MatchScenePlayTest, ATapOnACardPlaysTheDuel)
{
    LoadMatch({true});
    CardGame().QueueOneOnOneEvent();
    std::optional<Vector2> card;
    RunUntil([&] { return (card = PickableCard()).has_value(); }, 30.0f);
    ASSERT_TRUE(card) << "the duel offers the player's cards to a finger";

    Tap(*card);
    // Waits for both signs, because the end event and the duel going inactive need not fall in the
    // same frame.
    RunUntil([&] { return m_duelsEnded > 0 && !CardGame().IsOneOnOneActive(); }, 30.0f);
    EXPECT_EQ(m_duelsEnded, 1) << "the picked card's duel resolves";
    EXPECT_FALSE(CardGame().IsOneOnOneActive());
}

// The automatic play may go to either team or lead to a retry, so the test accepts each of these
// outcomes and checks only what holds for all of them.
TEST_F(MatchScenePlayTest, TheAutoButtonDecidesAClutch)
{
    AllowAutomaticPlays();
    LoadMatch({true});
    CardGame().QueueClutchEvent();
    std::optional<Vector2> autoButton;
    RunUntil([&] { return (autoButton = Pressable(Window().AutoButton)).has_value(); }, 30.0f);
    ASSERT_TRUE(autoButton) << "the clutch offer shows its auto button";
    // The sum of both scores is used because the winner is not known beforehand. At 10 to 8 the
    // sum is 18, and it must be 20 afterwards whoever scored. It is read before the tap, while the
    // clutch is still undecided.
    const int scoreBefore = CardGame().GetPlayerScore() + CardGame().GetOpponentScore();

    Tap(*autoButton);
    RunUntil([&] { return m_clutchesFinished > 0 || CardGame().IsDoingRetry(); }, 30.0f);
    EXPECT_TRUE(m_clutchesFinished == 1 || CardGame().IsDoingRetry()) << "the automatic play is decided";
    // In a retry the clutch has not finished, so there are no points to look for yet.
    if (m_clutchesFinished == 1) {
        EXPECT_EQ(CardGame().GetPlayerScore() + CardGame().GetOpponentScore(), scoreBefore + 2) << "its two points went to a team";
    }
    // Had the clutch gone to the court, the state would be GameStateMatch, as it is in the swipe
    // test.
    EXPECT_EQ(m_parts.m_flow->GetGameState(), GameFlowNode::EGameState::GameStateCardGame) << "no court was needed";
}

// Goes through the same steps as PlayClutchOnTheCourt, but asserts each one, so that a failure
// names the step that did not happen.
TEST_F(MatchScenePlayTest, ASwipeThrowsTheBallInAPowerPlay)
{
    LoadMatch({true});
    CardGame().QueueClutchEvent();
    std::optional<Vector2> play;
    RunUntil([&] { return (play = Pressable(Window().PlayButton)).has_value(); }, 30.0f);
    ASSERT_TRUE(play) << "the clutch offer shows its play button";

    Tap(*play);
    bool inputOpen = false;
    const engine::ListenerId window =
        OpportunityHandlerBase::OpportunityInputWindowStarted.Add([&](const std::string&) { inputOpen = true; });
    RunUntil([&] { return inputOpen; }, 30.0f);
    OpportunityHandlerBase::OpportunityInputWindowStarted.Remove(window);
    ASSERT_TRUE(inputOpen) << "the power play waits for the player's swipe";
    EXPECT_EQ(m_parts.m_flow->GetGameState(), GameFlowNode::EGameState::GameStateMatch);

    // Up the screen from below the ball, as a shot is thrown.
    const engine::Vector3 ball = m_parts.m_cameras->GetCamera()->WorldToScreenPoint(m_parts.m_court->GetBallPosition());
    // Starts 120 pixels below the ball but never lower than 20 pixels from the screen's bottom
    // edge. A ball at y 300 gives 180, while one at y 100 would give -20 and is raised to 20.
    const Vector2 from{ball.x, std::max(20.0f, ball.y - 120.0f)};
    // Success and failure raise the same counter. Whether the ball goes in does not matter here,
    // only that the throw is judged exactly once.
    int decided = 0;
    const engine::ListenerId success = OpportunityHandlerBase::OpportunitySuccess.Add(
        [&](const std::string&, OpportunityDefines::EOpportunitySuccessQuality, bool) { ++decided; });
    const engine::ListenerId failure = OpportunityHandlerBase::OpportunityFailure.Add([&](const std::string&, int) { ++decided; });
    // Nearly straight up: 5 pixels sideways over 420 upwards.
    Swipe(from, {from.x + 5.0f, from.y + 420.0f}, 8);
    RunUntil([&] { return m_playsEnded > 0; }, 30.0f);
    // Both listeners write to a local variable, so they are removed before the test can end.
    // Nothing between adding and removing them returns early.
    OpportunityHandlerBase::OpportunitySuccess.Remove(success);
    OpportunityHandlerBase::OpportunityFailure.Remove(failure);
    EXPECT_EQ(decided, 1) << "the swipe's throw decides the play";
    // The end may be reported more than once; only the decision above has to be single.
    EXPECT_GE(m_playsEnded, 1) << "and the play ends";
}

// The pause button, tapped, slides in the pause window; its quarter clock is the card game's
// clock, a roundel inside the timer's box beside the quarter number.
TEST_F(MatchScenePlayTest, ThePauseWindowShowsTheQuarterClockBesideTheQuarter)
{
    LoadMatch({true});
    // Gives the window's opening time to settle before the button's place on the screen is read.
    Frames(60);
    const std::optional<Vector2> pauseButton = engine::ui::UITestDriver::ScreenPointOf(UICardGameWindowPause::PAUSE_BUTTON_OBJECT);
    ASSERT_TRUE(pauseButton) << "the card game shows its pause button";
    Tap(*pauseButton);
    UICardGameWindowPause& pause = *m_parts.m_cardGameWindowPause;
    // CalledStoryNuff serves as the sign that the window's opening has run through. Measured
    // earlier, the boxes below could still be moving.
    RunUntil([&] { return pause.CalledStoryNuff(); }, 5.0f);
    ASSERT_TRUE(pause.IsActive() && pause.CalledStoryNuff()) << "the pause window has opened";

    const engine::ui::Image* roundel = pause.TimeRoundel.Get();
    const engine::ui::Text* quarter = pause.QuarterNum.Get();
    // Everything dereferenced from here on is checked first, since a null part would crash the
    // test instead of failing it.
    ASSERT_TRUE(roundel && quarter && pause.TimeRoundelRed);
    EXPECT_TRUE(roundel->IsActiveAndEnabled());
    // The fill amount only shows as a shrinking disc when the image is of the filled type and
    // fills radially, so both settings are checked along with the amount.
    EXPECT_EQ(roundel->GetType(), engine::ui::Image::Type::Filled);
    EXPECT_EQ(roundel->GetFillMethod(), engine::ui::Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(roundel->FillAmount(), Window().TimeRoundel->FillAmount()) << "the card game's clock";
    EXPECT_EQ(quarter->GetText(), "1");

    // Corners 0 and 2 are opposite each other and are taken as the least and greatest point, which
    // holds while the object is neither rotated nor mirrored.
    const auto box = [](const engine::SceneObject& object) {
        const auto corners = static_cast<const engine::ui::RectTransform*>(object.GetTransform())->GetWorldCorners();
        return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    };
    const engine::Rect clock = box(*roundel->GetSceneObject());
    const engine::Rect timer = box(*roundel->GetTransform()->Parent()->GetSceneObject());
    const engine::Rect number = box(*quarter->GetSceneObject());
    EXPECT_GT(clock.width, 20.0f);
    // The tolerance is a fifth of the height: a clock 50 high may be from 40 to 60 wide.
    EXPECT_NEAR(clock.width, clock.height, clock.height * 0.2f) << "a roundel, not a bar";
    // Both boxes are upright, so two opposite corners inside the timer mean that the whole clock
    // is inside.
    EXPECT_TRUE(timer.Contains(clock.min()) && timer.Contains(clock.max())) << "inside the timer's box";
    // One pixel of overlap is allowed for rounding: a number starting at x 200 accepts a clock
    // that ends at 201.
    EXPECT_LE(clock.xMax(), number.xMin() + 1.0f) << "beside the quarter number, not over it";
}

// Both roundels of a quarter clock fill alike; drawn off screen, the clock shows the white one over
// the red, in the card game's score bar and in the pause window.
TEST_F(MatchScenePlayTest, TheQuarterClocksShowTheirWhiteRoundelOverTheRed)
{
    // Opened before the match is loaded and held to the end of the test, because each DrawnFrame
    // call needs it.
    const std::unique_ptr<engine::SdlFrontEnd> frontEnd = engine::SdlFrontEnd::OpenSoftware();
    if (!frontEnd)
        GTEST_SKIP() << "no off-screen drawing here";
    LoadMatch({true});
    Frames(60);
    // Above the roundel's middle: the part a nearly full clock still covers.
    const auto clockPixel = [this](const engine::ui::Image& roundel) -> std::optional<engine::Color32> {
        const auto* rect = static_cast<const engine::ui::RectTransform*>(roundel.GetTransform());
        // The corners are read before DrawnFrame runs another frame, so the roundel must have come
        // to rest by then.
        const auto corners = rect->GetWorldCorners();
        const std::shared_ptr<engine::Texture2D> frame = DrawnFrame();
        if (!frame)
            return std::nullopt;
        // Halfway across and seven tenths of the way up: with corners at y 100 and 150 the row is
        // 135, above the middle at 125. The frame's rows count from the bottom like the screen's,
        // so y needs no flipping.
        return frame->GetPixel(static_cast<int>(0.5f * (corners[0].x + corners[2].x)),
                               static_cast<int>(0.3f * corners[0].y + 0.7f * corners[2].y));
    };
    // Bright and nearly grey. A colour of 230, 225, 220 passes, while 220, 40, 40 is bright enough
    // in red but fails on green, which is 180 away.
    const auto white = [](const engine::Color32& c) { return c.r > 180 && std::abs(c.r - c.g) < 30 && std::abs(c.r - c.b) < 30; };

    ASSERT_TRUE(Window().TimeRoundel && Window().TimeRoundelRed);
    // Sampled before the pause button is tapped, so the pause window cannot cover the score bar's
    // clock.
    const std::optional<engine::Color32> cardGame = clockPixel(*Window().TimeRoundel);
    ASSERT_TRUE(cardGame);
    EXPECT_TRUE(white(*cardGame)) << "the card game's clock " << int(cardGame->r) << "," << int(cardGame->g) << "," << int(cardGame->b);

    const std::optional<Vector2> pauseButton = engine::ui::UITestDriver::ScreenPointOf(UICardGameWindowPause::PAUSE_BUTTON_OBJECT);
    ASSERT_TRUE(pauseButton);
    Tap(*pauseButton);
    UICardGameWindowPause& pause = *m_parts.m_cardGameWindowPause;
    RunUntil([&] { return pause.CalledStoryNuff(); }, 5.0f);
    ASSERT_TRUE(pause.TimeRoundel && pause.CalledStoryNuff());
    const std::optional<engine::Color32> paused = clockPixel(*pause.TimeRoundel);
    ASSERT_TRUE(paused);
    EXPECT_TRUE(white(*paused)) << "the pause window's clock " << int(paused->r) << "," << int(paused->g) << "," << int(paused->b);
}

// Drawn through the front end's off-screen renderer: the hoop the player attacks is on screen
// ahead of the ball, and the pixels where its backboard projects change when it is taken away.
TEST_F(MatchScenePlayTest, APowerPlayFrameShowsTheAttackedHoop)
{
    // Opened ahead of the match, as both frames compared below have to be drawn with it.
    const std::unique_ptr<engine::SdlFrontEnd> frontEnd = engine::SdlFrontEnd::OpenSoftware();
    if (!frontEnd)
        GTEST_SKIP() << "no off-screen drawing here";
    LoadMatch({true});
    ASSERT_TRUE(PlayClutchOnTheCourt()) << "the power play waits for the player's swipe";

    const engine::Camera& camera = *m_parts.m_cameras->GetCamera();
    const HoopPhysicsComponent& hoop = *m_parts.m_court->GetHoopPhysics(false);
    // The bounds start inside out, so the first corner replaces all four values and the others can
    // only widen them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Transform* corner : {hoop.m_backboardBottomLeft.Get(), hoop.m_backboardBottomRight.Get(),
                                            hoop.m_backboardTopLeft.Get(), hoop.m_backboardTopRight.Get()}) {
        ASSERT_NE(corner, nullptr);
        const engine::Vector3 p = camera.WorldToScreenPoint(corner->Position());
        // A point behind the camera can still project to coordinates within the screen, so its
        // depth is checked as well.
        EXPECT_GT(p.z, 0.0f) << "the backboard is ahead of the camera";
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // These four limits are asserted, not just expected, because the pixel loop reads the frame
    // throughout this rectangle.
    ASSERT_GE(x0, 0.0f);
    ASSERT_GE(y0, 0.0f);
    ASSERT_LE(x1, static_cast<float>(engine::Screen::Width()));
    ASSERT_LE(y1, static_cast<float>(engine::Screen::Height()));
    // The area is in pixels: 10 by 5 is enough, 8 by 5 is not.
    ASSERT_GT((x1 - x0) * (y1 - y0), 40.0f) << "the backboard is big enough to see";

    const std::shared_ptr<engine::Texture2D> withHoop = DrawnFrame();
    // Only the hoop is switched between the two frames, so a change where the backboard projects
    // is put down to it. It is switched back on before any assertion can leave the test.
    hoop.GetSceneObject()->SetActive(false);
    const std::shared_ptr<engine::Texture2D> withoutHoop = DrawnFrame();
    hoop.GetSceneObject()->SetActive(true);
    ASSERT_TRUE(withHoop && withoutHoop);
    int changed = 0, sampled = 0;
    // Skips the border pixels, which the backboard may cover only in part. Bounds of 100.4 and
    // 110.7 give rows 101 to 109.
    for (int y = static_cast<int>(y0) + 1; y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0) + 1; x < static_cast<int>(x1); ++x, ++sampled) {
            const engine::Color32 a = withHoop->GetPixel(x, y), b = withoutHoop->GetPixel(x, y);
            // Adds up the differences of the three colour channels. Ten in each makes 30 and
            // counts as changed; eight in each makes 24 and does not.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
        }
    ASSERT_GT(sampled, 0);
    // More than half must change, which leaves room for places where the board looks like what is
    // behind it. Of 45 samples at least 23 are needed.
    EXPECT_GT(changed, sampled / 2) << changed << " of " << sampled << " pixels where the backboard projects show it";
}

}  // namespace

namespace {

// The shown banner texts under the window's feedback node, with their screen boxes; a title's
// dark shadow (Title1, Body1) belongs to it and is left out.
std::vector<std::pair<std::string, engine::Rect>> ShownBannerTexts(const UICardGameWindow& window)
{
    std::vector<std::pair<std::string, engine::Rect>> shown;
    const engine::SceneObject* feedback = window.FeedbackNodeAnimations->GetSceneObject();
    // Inactive children are gathered too, and dropped below by IsActiveAndEnabled, which is what
    // decides whether a text is shown.
    for (const engine::ui::Text* text : feedback->GetComponentsInChildren<engine::ui::Text>(true)) {
        const std::string& name = text->GetSceneObject()->Name();
        // Without the string tables here a label is drawn when it has a key to show.
        const LocaliseText* localised = text->GetSceneObject()->GetComponent<LocaliseText>();
        const bool hasText = !text->GetText().empty() || (localised && !localised->Key().empty());
        if (!text->IsActiveAndEnabled() || !hasText || name == "Title1" || name == "Body1")
            continue;
        const auto corners = static_cast<const engine::ui::RectTransform*>(text->GetTransform())->GetWorldCorners();
        // Origin and size come from opposite corners, so the boxes share the screen's coordinates
        // and can be tested against each other.
        shown.emplace_back(name, engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y});
    }
    return shown;
}

// The steps run one after another on the same window without a reset, so each banner has to clear
// away the one before it.
TEST_F(MatchScenePlayTest, TheBannerPlaceDrawsOneBannerAtATime)
{
    LoadMatch({true});
    struct Step
    {
        const char* m_what;
        std::function<void()> m_show;
        // The name of the scene object whose text must be among those shown.
        const char* m_title;
    };
    const Step steps[] = {
        {"a clutch moment", [&] { CardGame().SetFeedbackText("CLUTCH_START"); }, "Title0"},
        {"the clutch won", [&] { CardGameWindowPresenter::ShowBanner(Window(), true); Window().ClutchSuccessTitle->SetKey("CLUTCH_SUCCESS_TITLE"); },
         "ClutchSuccessTitle"},
        {"a duel after it", [&] { CardGame().SetFeedbackText("SELECT_ATTACKER"); }, "Title0"},
    };
    // As a banner's clip shows it.
    Window().FeedbackNodeAnimations->GetSceneObject()->SetActive(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.m_what);
        step.m_show();
        // One frame lets the texts and their layout take up the change before the boxes are read.
        Frames(1);
        const auto shown = ShownBannerTexts(Window());
        // With nothing shown, the overlap check below would pass without comparing anything.
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& text) { return text.first == step.m_title; }));
        // Starting the second index after the first compares each pair once and never a text with
        // itself: three texts give 0-1, 0-2 and 1-2.
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.Overlaps(shown[j].second)) << shown[i].first << " over " << shown[j].first;
    }
}

}  // namespace

namespace {

// A clip that ended with its group faded out would leave the score bar or a card invisible for the
// rest of the match, so the alpha is read after each clip.
TEST_F(MatchScenePlayTest, TheScoreBarAndADuelsCardsStayDrawnThroughTheDuelsClips)
{
    LoadMatch({true});
    struct Case
    {
        engine::Ref<UIAnimationComp> m_node;
        const char* m_clip;
    };
    // The first card's holder stands for the others; the clips played on it are named for both the
    // left and the right side.
    const engine::Ref<UIAnimationComp> holder = Window().PlayerCardHolderAnimations.front();
    // The order matters: nothing is reset between cases, so each clip starts from the state in
    // which the previous one left its node.
    const Case cases[] = {
        {Window().ScoreNodeAnimations, "score_one_vs_one_out"}, {Window().ScoreNodeAnimations, "score_one_vs_one_in"},
        {Window().TimerNodeAnimations, "time_one_vs_one_out"},  {Window().TimerNodeAnimations, "time_one_vs_one_in"},
        {holder, "vs_player_selected_out"},                    {holder, "vs_left_success_out"},
        {holder, "vs_left_fail_out"},                          {holder, "vs_right_success_out"},
        {holder, "vs_right_fail_out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_clip);
        ASSERT_TRUE(c.m_node);
        c.m_node->PlayAnimByName(c.m_clip);
        // Enough frames for the clip to reach its end, as it is the final alpha that counts and
        // not a passing fade.
        Frames(60);
        const auto* group = c.m_node->GetSceneObject()->GetComponent<engine::ui::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_GT(group->Alpha(), 0.99f) << "still drawn when the clip has played";
    }
}

}  // namespace

namespace {

// Compares each slot's stat label with the card behind it while the pick is open, then makes the
// pick and expects the labels to go.
TEST_F(MatchScenePlayTest, TheDuelsPickShowsEachOfferedCardsStatBesideItsPoints)
{
    LoadMatch({true});
    CardGame().QueueOneOnOneEvent();
    std::optional<Vector2> card;
    RunUntil([&] { return (card = PickableCard()).has_value(); }, 30.0f);
    ASSERT_TRUE(card);
    const auto& duel = *CardGame().GetSceneObject()->GetComponent<CardGameOneOnOneEvent>();
    // Decides both the label and the number: attack when the player has the ball, defence when the
    // opponent has it.
    const bool attacking = duel.PlayerHasBall();
    // Indexed by slot below, so the instances must be in the same order as the window's card
    // nodes.
    const auto cards = CardGame().GetCardInstances(true);
    // Counts the offered cards, so that the loop cannot pass by skipping every slot.
    int lit = 0;
    for (std::size_t slot = 0; slot < Window().PlayerDuelStats.size(); ++slot) {
        SCOPED_TRACE(slot);
        const LocaliseText& stat = *Window().PlayerDuelStats[slot];
        const UICard& widget = *Window().PlayerCardNodes[slot];
        const bool offered = widget.Button->IsInteractable();
        EXPECT_EQ(stat.GetSceneObject()->ActiveInHierarchy(), offered) << "shown exactly on the cards offered";
        if (!offered)
            continue;
        ++lit;
        EXPECT_EQ(stat.Key(), attacking ? "MATCH_DUEL_ATTACK" : "MATCH_DUEL_DEFENCE");
        // Asserted because the next check reads the first replacement.
        ASSERT_EQ(stat.Replacements().size(), 1u);
        EXPECT_EQ(stat.Replacements()[0].Value,
                  std::to_string(cards[slot]->GetStat(attacking ? CardStat::StatAttack : CardStat::StatDefense)));
        // On the card, clear of the points it sits beside.
        const auto box = [](const engine::SceneObject& object) {
            const auto corners = static_cast<const engine::ui::RectTransform*>(object.GetTransform())->GetWorldCorners();
            return engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
        };
        const engine::ui::Text& points = *Window().PlayerAthleteScores[slot];
        const engine::Rect statBox = box(*stat.GetSceneObject()), cardBox = box(*widget.GetSceneObject());
        const engine::ui::TextLayout drawn = points.GetLayout();
        const engine::Rect pointsBox = box(*points.GetSceneObject());
        // The text's box can be taller than its glyphs, so the drawn height is centred in it. A
        // box at y 100 with height 60 and text 40 high has its drawn bottom at 110.
        const float pointsBottom = pointsBox.y + (pointsBox.height - drawn.m_height) * 0.5f;
        EXPECT_LE(statBox.yMax(), pointsBottom + 0.5f) << "below the points";
        EXPECT_GE(statBox.y, cardBox.y - 0.5f) << "on the card";
    }
    EXPECT_GT(lit, 0);

    // The tap runs two frames, and the labels must already be hidden by the end of them.
    Tap(*card);
    for (const auto& stat : Window().PlayerDuelStats)
        EXPECT_FALSE(stat->GetSceneObject()->ActiveInHierarchy()) << "gone once the pick is made";
}

}  // namespace
