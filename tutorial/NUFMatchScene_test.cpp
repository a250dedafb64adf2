/*
 * Drives a tutorial match script through a loaded match and checks what it does to the card game,
 * the input, the finger and the story popup. The fixture writes the stored path progress, loads
 * the match, then raises the match's static events by hand and steps frames until the script
 * reacts. Progress lives in the player record and the sub-step in a static, so both are set before
 * loading and reset around each test. Story closings are counted by a listener, and tests wait for
 * the count to pass an earlier snapshot. The last test needs no match and checks the shipped story
 * table instead.
 */
#include "tutorial/NUFMatchScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/content/BuiltInResources.h"
#include "app/navigation/SceneScripts.h"
#include "engine/App.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/io/Files.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/SceneObject.h"
#include "gamedata/StoryManager.h"
#include "gamedata/tables/StoryDataResource.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/MatchManager.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/ZUNHUDUpdater.h"
#include "powerplay/court/CameraManager.h"
#include "match/testing/MatchTestScene.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/plays/GameInputManager.h"
#include "tutorial/NUFFinger.h"
#include "tutorial/NUFSceneScripts.h"
#include "progression/testing/ProgressionTables.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;
using Step = NUFSinglePlayerPathContext::SPPFirstMatchState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;

// One panel each, but the intercept's story has two: the player reads on before the swipe.
std::string Stories()
{
    std::vector<std::pair<int, int>> stories = {{1001003, 2}};
    // CloseStory presses continue a single time, so it suits these one-panel stories; 1001003 has
    // a second panel and is driven with Continue instead.
    for (int story : {1001000, 1001001, 1001002, 1001004, 1001005, 1001006, 1001007, 1004002, 1004003, 7000000})
        stories.emplace_back(story, 1);
    return progression::testing::StoryTable(stories);
}

/// A match with its windows and the real story popup (no clips) over navigation and swipe input; the
/// card game is held from outside once the script has let it go, so the test raises the match's
/// events itself.
class NUFMatchSceneTest : public MatchTestScene
{
protected:
    // Everything the script may reach on load has to exist before StartAt runs: the story table,
    // the popup's scene, the zeroed progress and the registered scripts. The match itself is not
    // loaded here, so a test can still change the record or the sub-step first.
    NUFMatchSceneTest()
    {
        engine::SceneObject* shell = engine::SceneObject::Create("Shell");
        m_navigation = shell->AddComponent<UITransitionManager>();
        m_input = shell->AddComponent<GameInputManager>();
        m_fixture->m_model.m_tables.InstallBundle({{std::string(StoryDataResource::TABLE_NAME), Stories()}});
        EXPECT_TRUE(m_stories.Allocate());
        StoryManager::SetStoryTable(&m_stories);
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME),
                                            [](engine::Scene) { engine::SceneObject::Create("Story")->AddComponent<StoryManager>(); });
        // The listener captures this, so its id is kept and the destructor removes it before the
        // fixture goes.
        m_closed = StoryManager::StoryWindowClosed.Add([this] { ++m_storiesClosed; });
        Record().NUFPathProgress.fill(0);
        // With an argument NUFStepState sets the shared sub-step; without one it reads it, as
        // StepState does below.
        NUFControllerBase::NUFStepState(0);
        NUFSceneScripts::Register();
    }
    // Undoes the static state the tests touch, which would otherwise outlast the fixture and leak
    // into the next test.
    ~NUFMatchSceneTest() override
    {
        SceneScripts::Clear();
        StoryManager::StoryWindowClosed.Remove(m_closed);
        // The manager was given a pointer to the member m_stories, so it is withdrawn while that
        // member still exists.
        StoryManager::SetStoryTable(nullptr);
        StoryManager::s_launchParameters = {};
        CardGameOneOnOneEvent::StopAfterScoringForNUF = false;
        NUFControllerBase::NUFStepState(0);
    }

    // Slot 0 holds the main path's step and slot 6 the buzzer shot story's mark. With the default
    // 1 the story counts as shown and its job is not set up; 0 leaves it to run. The sub-step is
    // left as it is, so a test that needs another one sets it before this call.
    void StartAt(Progress progress, int buzzerSlot = 1)
    {
        Record().NUFPathProgress[0] = static_cast<int>(progress);
        Record().NUFPathProgress[6] = buzzerSlot;
        LoadMatch({true});
    }
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    GameFlowNode& Flow() { return *m_parts.m_flow; }
    MatchManager& Match() { return *m_parts.m_matchManager; }
    // The cast to a reference throws std::bad_cast if the match carries another kind of tutorial,
    // so a wrong set-up fails at once.
    NUFMatchScene& Script() { return dynamic_cast<NUFMatchScene&>(*m_parts.m_tutorial); }
    // Swaps the canvases by hand, because the test raises the events of a power play without
    // playing the way into it.
    void PowerPlayWindows()
    {
        m_parts.m_hud->m_cardGameWindowCanvas->SetActive(false);
        m_parts.m_hud->m_gameWindowCanvas->SetActive(true);
    }
    static int StepState() { return NUFControllerBase::NUFStepState(); }
    bool StoryUp() const { return m_navigation->CurrentPopUpName() == StoryManager::SCENE_NAME; }
    // Looks at the lowest bit alone: states 1 and 3 count as paused, 2 does not.
    bool MatchPaused() const { return (m_parts.m_flow->GetCurrentPauseState() & 1) != 0; }

    /// Steps until that story's popup is live; its id.
    int OpenedStory(float seconds = 3.0f)
    {
        // The popup's object can exist while navigation is still loading it, so both conditions
        // are awaited. If the time runs out with no story, the result is -1, which matches no
        // story id and fails the caller's comparison without touching a null pointer.
        RunUntil([this] { return StoryManager::Current() != nullptr && !m_navigation->LoadInProgress; }, seconds);
        const StoryManager* story = StoryManager::Current();
        return story ? story->CurrentStoryId() : -1;
    }
    /// The player presses continue on the live story.
    void Continue()
    {
        // The player can press only once the popup has opened.
        RunUntil([this] { return !m_navigation->LoadInProgress; }, 3.0f);
        // A failed ASSERT returns from this helper but not from the test that called it.
        ASSERT_NE(StoryManager::Current(), nullptr);
        StoryManager::Current()->ContinueOnClick();
        Frames(3);
    }
    /// The player reads the live one-panel story to its close.
    void CloseStory()
    {
        // The count is taken before the press, since the story may already close during the frames
        // that Continue steps. Waiting for the popup's name to go as well keeps the next
        // OpenedStory from finding the old story.
        const int closed = m_storiesClosed;
        Continue();
        RunUntil([&] { return m_storiesClosed > closed && !StoryUp(); }, 3.0f);
        EXPECT_GT(m_storiesClosed, closed);
    }
    // Reads the opportunity the match manager holds now, so it belongs after the event that makes
    // the script choose one: ClutchEventSetup or NextOpportunitySelected.
    void ForcedPlayIs(const char* type, int difficulty, const char* layout)
    {
        EXPECT_EQ(Match().GetCurrentOpportunityType(), type);
        EXPECT_EQ(Match().GetCurrentOpportunityDifficulty(), difficulty);
        EXPECT_EQ(Match().GetCurrentOpportunityLayoutFilename(), layout);
        EXPECT_FALSE(Match().GetCurrentOpportunityMirrored());
    }
    // Raising the handlers' static events directly lets a test walk through a play without running
    // it; the type string tells the script which play is meant.
    static void InputWindow(const char* type) { OpportunityHandlerBase::OpportunityInputWindowStarted.Raise(type); }
    static void Success(const char* type) { OpportunityHandlerBase::OpportunitySuccess.Raise(type, Quality::SuccessNotSet, true); }

    UITransitionManager* m_navigation = nullptr;
    GameInputManager* m_input = nullptr;
    StoryDataResource m_stories;
    engine::ListenerId m_closed{};
    // Grows over the whole test and is not reset, so a wait compares it with a snapshot.
    int m_storiesClosed = 0;
};

/// The same with the match windows' built-in layout at the window's size.
class NUFMatchSceneLaidOutTest : public NUFMatchSceneTest
{
protected:
    // Runs after the base constructor but before the test body calls StartAt, so the content path,
    // resources and resolution are in place when the match windows are built.
    NUFMatchSceneLaidOutTest()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        BuiltInResources::Load();
        engine::Screen::SetResolution(540, 960);
    }
    ~NUFMatchSceneLaidOutTest() override { engine::App::SetContentPath({}); }

    // Corners 0 and 2 lie diagonally opposite, which is enough for an upright box: (10, 20) and
    // (110, 70) give x 10, y 20, width 100, height 50. The static_cast requires an object whose
    // transform is a RectTransform.
    static engine::Rect BoxOf(const engine::SceneObject* object)
    {
        const auto corners = static_cast<const engine::ui::RectTransform*>(object->GetTransform())->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    // Changing parents recomputes positions in floating point, so half a unit of difference is
    // allowed: 100.0 against 100.4 passes, 100.6 fails.
    static void ExpectSameBox(const engine::Rect& a, const engine::Rect& b, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, 0.5f) << what;
        EXPECT_NEAR(a.y, b.y, 0.5f) << what;
        EXPECT_NEAR(a.width, b.width, 0.5f) << what;
        EXPECT_NEAR(a.height, b.height, 0.5f) << what;
    }
};

// Measures the same objects twice, once while the story has them on the overlay and once after
// they return to the window, and requires the same world boxes both times.
TEST_F(NUFMatchSceneLaidOutTest, TheIntroStoryLiftsThePlayersCardsAndTeamNameWithoutMovingThem)
{
    StartAt(Progress::FirstMatch);
    ASSERT_EQ(OpenedStory(), 1001000);
    const UICardGameWindow& window = *m_parts.m_cardGameWindow;
    const engine::SceneObject* cards = window.TeamContainer.Get();
    const engine::SceneObject* name = window.PlayerTeamName->GetSceneObject();
    const engine::SceneObject* firstCard = window.PlayerCardNodes.front()->GetSceneObject();
    ASSERT_NE(cards->GetTransform()->Parent(), window.GetTransform()) << "lifted onto the overlay";
    // These are copies by value, so they keep the lifted positions after CloseStory has put the
    // objects back.
    const engine::Rect cardsLifted = BoxOf(cards), nameLifted = BoxOf(name), cardLifted = BoxOf(firstCard);

    CloseStory();
    EXPECT_EQ(cards->GetTransform()->Parent(), window.GetTransform());
    ExpectSameBox(BoxOf(cards), cardsLifted, "the cards");
    ExpectSameBox(BoxOf(name), nameLifted, "the team name");
    ExpectSameBox(BoxOf(firstCard), cardLifted, "the first card");
    // The name heads its panel, clear of the cards.
    const engine::Rect panel = BoxOf(cards), label = BoxOf(name);
    // The label may not start left of the panel nor rise above its top, again with half a unit of
    // tolerance.
    EXPECT_GE(label.x, panel.x - 0.5f);
    EXPECT_LE(label.yMax(), panel.yMax() + 0.5f);
    for (const auto& card : window.PlayerCardNodes)
        EXPECT_FALSE(BoxOf(card->GetSceneObject()).Overlaps(label)) << card->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->Name();
}

// Follows the sub-step from the intro to FameLevelUp. Each block depends on the state the one
// before it left, so the blocks cannot be reordered.
TEST_F(NUFMatchSceneTest, TheFirstMatchWalksItsSubStepsWithTheForcedPlaysAndTheirStories)
{
    StartAt(Progress::FirstMatch);
    EXPECT_TRUE(Script().FirstMatchStepInitialized());
    EXPECT_FALSE(Script().BuzzerShotStepInitialized());
    // The finger stands on the power plays' window and projects the court through its camera.
    ASSERT_NE(Script().Finger(), nullptr);
    EXPECT_EQ(Script().Finger()->GetCamera(), m_parts.m_cameras->GetCamera());
    EXPECT_EQ(Script().Finger()->GetTransform()->Parent(), m_parts.m_hud->m_gameWindowCanvas->GetTransform());

    // Intro: the card game's intro has finished during the load.
    EXPECT_EQ(OpenedStory(), 1001000);
    EXPECT_TRUE(CardGame().IsGamePaused());
    EXPECT_TRUE(CardGame().GetForcePlayerWin());
    EXPECT_TRUE(CardGame().IsNextOneOnOneForcedToBeOneOnOne());
    EXPECT_EQ(Flow().RetryCost(), -1);
    CloseStory();
    EXPECT_EQ(StepState(), 1);
    EXPECT_FALSE(CardGame().IsGamePaused());
    // The script has just released the card game; holding it again keeps it from raising clash
    // events of its own between the ones below. The script's next release ends this hold too, as
    // the check after story 1001002 closes shows.
    CardGame().PauseGameExternal(true);

    // The clash is scored before its intro story closes: its scoring story still comes.
    CardGameOneOnOneEvent::OneOnOnePreStart.Raise();
    CardGameOneOnOneEvent::OneOnOneStart.Raise();
    EXPECT_EQ(OpenedStory(), 1001001);
    CardGameOneOnOneEvent::OneOnOneScoringStarted.Raise();
    // The scoring event has arrived, but the sub-step stays at 1 until the clash's intro story
    // closes. Losing the early event would leave the tutorial waiting for good.
    EXPECT_EQ(StepState(), 1);
    CloseStory();
    EXPECT_EQ(StepState(), 2);
    EXPECT_TRUE(CardGameOneOnOneEvent::StopAfterScoringForNUF);
    EXPECT_EQ(OpenedStory(), 1001002);
    // Its panel holds the card game until the player reads on.
    EXPECT_TRUE(CardGame().IsGamePaused());
    CloseStory();
    EXPECT_FALSE(CardGame().IsGamePaused());
    EXPECT_TRUE(CardGame().IsNextOneOnOneForcedToBeClutch());
    EXPECT_EQ(StepState(), 3);

    // Intercept: no time limit, input off under its story until the player reads on. The
    // power plays show the game window, under which the match's pause holds.
    PowerPlayWindows();
    EXPECT_EQ(Script().Finger()->GetCamera(), m_parts.m_cameras->GetCamera());
    MatchManager::ClutchEventSetup.Raise();
    ForcedPlayIs("intercept", 0, "intercept_00_000");
    // The override works through a reference, so the variable starts at a value other than the
    // expected -1 to make the change visible.
    float window = 2.0f;
    Script().GetInterceptInputWindowLengthOverride(window);
    EXPECT_FLOAT_EQ(window, -1.0f);
    // Switched on first, so that the check after the input window opens proves the script switched
    // it off.
    m_input->SetEnabled(true);
    int reEnabled = 0;
    // The listener refers to the local counter and is removed further down, before the test's
    // scope ends.
    const auto reEnabledListener = NUFMatchScene::InterceptInputReEnabled.Add([&] { ++reEnabled; });
    InputWindow("intercept");
    EXPECT_FALSE(m_input->IsEnabled());
    EXPECT_TRUE(Flow().RetryOpportunity());
    EXPECT_EQ(OpenedStory(), 1001003);
    // The pause is awaited separately, since it need not hold yet in the frame where the popup
    // becomes live.
    RunUntil([&] { return MatchPaused(); }, 1.0f);
    EXPECT_TRUE(MatchPaused());
    // One press only turns to the second panel. The story stays up while input returns and the
    // finger shows, so CloseStory would wait here for a closing that does not come.
    Continue();
    Frames(2);
    EXPECT_TRUE(m_input->IsEnabled());
    EXPECT_EQ(reEnabled, 1);
    ASSERT_NE(Script().Finger(), nullptr);
    EXPECT_NE(Script().Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    // The swipe resumes the paused match and hides the finger; until then the player has all the
    // time needed.
    GameInputManager::SwipeStarted.Raise();
    GameInputManager::SwipeEnded.Raise();
    Frames(1);
    EXPECT_FALSE(MatchPaused());
    EXPECT_EQ(Script().Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    // A missed intercept is played again under the story still on screen.
    InputWindow("intercept");
    EXPECT_FALSE(m_input->IsEnabled());
    // On the repeat nobody presses continue: the script has to give the input back by itself,
    // which raises the event a second time.
    RunUntil([&] { return reEnabled == 2; }, 1.0f);
    EXPECT_TRUE(m_input->IsEnabled());
    Frames(6);
    EXPECT_TRUE(Flow().RetryOpportunity());
    EXPECT_NE(Script().Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    NUFMatchScene::InterceptInputReEnabled.Remove(reEnabledListener);
    // Taken before the success is raised, because success is what closes this story; no further
    // press follows.
    const int closed = m_storiesClosed;
    Success("intercept");
    EXPECT_FALSE(Flow().RetryOpportunity());
    RunUntil([&] { return m_storiesClosed > closed; }, 2.0f);
    EXPECT_EQ(StepState(), 4);

    // Pass, dunk, steal and shot, each under its story.
    struct PlayCase
    {
        const char* m_type;
        int m_difficulty;
        const char* m_layout;
        int m_story;
        bool m_clutch;
    };
    const PlayCase plays[] = {{"pass", 0, "pass_00_000", 1001004, false},
                              {"dunk", 1, "dunk_01_001", 1001005, false},
                              {"steal", 0, "steal_00_000", 1001006, true},
                              {"shot", 0, "shot_00_000", 1001007, false}};
    // Each pass raises the sub-step by one, so the rows must stay in this order: from 4, pass
    // leads to 5, dunk to 6, steal to 7 and shot to 8, the value expected for FameLevelUp.
    for (const PlayCase& play : plays) {
        SCOPED_TRACE(play.m_type);
        const int step = StepState();
        if (play.m_clutch) {
            // The steal waits for its quarter: that quarter's start makes the next clash a clutch,
            // and only then does the set-up event force the play.
            CardGameManager::OnStartQuarter.Raise(NUFMatchScene::STEAL_QUARTER);
            EXPECT_TRUE(CardGame().IsNextOneOnOneForcedToBeClutch());
            MatchManager::ClutchEventSetup.Raise();
        } else {
            MatchManager::NextOpportunitySelected.Raise();
        }
        ForcedPlayIs(play.m_type, play.m_difficulty, play.m_layout);
        m_input->SetEnabled(true);
        InputWindow(play.m_type);
        EXPECT_TRUE(Flow().RetryOpportunity());
        EXPECT_EQ(OpenedStory(), play.m_story);
        // No press is made here, unlike at the intercept: the script returns the input while the
        // one-panel story is still up.
        RunUntil([&] { return m_input->IsEnabled(); }, 3.0f);
        EXPECT_TRUE(m_input->IsEnabled());
        EXPECT_NE(Script().Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
        GameInputManager::SwipeStarted.Raise();
        GameInputManager::SwipeEnded.Raise();
        // Checked without stepping a frame, so the finger has to hide inside the swipe's own
        // event.
        EXPECT_EQ(Script().Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
        const int before = m_storiesClosed;
        Success(play.m_type);
        EXPECT_FALSE(Flow().RetryOpportunity());
        // The dunk gets a second event after the general success, and its story's closing is
        // awaited only once both have been raised.
        if (std::string(play.m_type) == "dunk")
            OpportunityHandlerBase::DunkSuccess.Raise();
        RunUntil([&] { return m_storiesClosed > before && !StoryUp(); }, 3.0f);
        EXPECT_EQ(StepState(), step + 1);
        Frames(1);
        EXPECT_FALSE(MatchPaused()) << play.m_type;
    }
    EXPECT_EQ(StepState(), static_cast<int>(Step::FameLevelUp));
    // Stories 1001000 to 1001007 closed once each, which makes eight; a repeated or skipped story
    // would change the count.
    EXPECT_EQ(m_storiesClosed, 8);
}

// Passes known values through the five override calls and checks which come back changed for a
// given pair of main step and sub-step.
TEST_F(NUFMatchSceneTest, TheOverridesActOnlyInTheirSubStepOfTheFirstMatch)
{
    StartAt(Progress::FirstMatch);
    // The defaults are the values handed in, and they differ from those the overrides set. An
    // expectation of {} therefore means that nothing was touched, while the dunk's row changes
    // just the animation index, from 5 to 0.
    struct Values
    {
        int m_dunk = 5;
        bool m_swap = true;
        int m_steal = 7;
        float m_speed = 1.5f;
        float m_window = 2.0f;
    };
    const auto ask = [this] {
        Values v;
        Script().GetDunkAnimIndexOverride(v.m_dunk);
        Script().GetStealAnimSwapHandsOverride(v.m_swap);
        Script().GetStealAnimIndexOverride(v.m_steal);
        Script().GetStealAthleteSpeedOverride(v.m_speed);
        Script().GetInterceptInputWindowLengthOverride(v.m_window);
        return v;
    };
    struct Case
    {
        Progress m_progress;
        Step m_step;
        Values m_expected;
    };
    const Case cases[] = {
        {Progress::FirstMatch, Step::Intercept, {5, true, 7, 1.5f, -1.0f}},
        {Progress::FirstMatch, Step::Dunk, {0, true, 7, 1.5f, 2.0f}},
        {Progress::FirstMatch, Step::Steal, {5, false, 0, 3.0f, 2.0f}},
        {Progress::FirstMatch, Step::Pass, {}},
        {Progress::FirstMatch, Step::Intro, {}},  // after a restart
        {Progress::SpFlow, Step::Steal, {}},
        {Progress::SpFlow, Step::Intercept, {}},
    };
    for (const Case& c : cases) {
        // The match is not loaded again between cases, so the script has to read progress and
        // sub-step at the time of the call, not keep what it saw on load.
        Record().NUFPathProgress[0] = static_cast<int>(c.m_progress);
        NUFControllerBase::NUFStepState(static_cast<int>(c.m_step));
        const Values v = ask();
        const std::string label = std::to_string(static_cast<int>(c.m_progress)) + "/" + std::to_string(static_cast<int>(c.m_step));
        EXPECT_EQ(v.m_dunk, c.m_expected.m_dunk) << label;
        EXPECT_EQ(v.m_swap, c.m_expected.m_swap) << label;
        EXPECT_EQ(v.m_steal, c.m_expected.m_steal) << label;
        EXPECT_FLOAT_EQ(v.m_speed, c.m_expected.m_speed) << label;
        EXPECT_FLOAT_EQ(v.m_window, c.m_expected.m_window) << label;
    }
}

// Leads the pause lesson through its sub-steps: 2 when the story opens, 3 on the pause button, 4
// on the captain's card, 5 on resume.
TEST_F(NUFMatchSceneTest, TheSecondMatchTeachesThePauseWindowAndAnyResumeClearsItsFlag)
{
    // Set before StartAt, because the script begins working with the sub-step while the match
    // loads.
    NUFControllerBase::NUFStepState(static_cast<int>(NUFSinglePlayerPathContext::SPPSpFlowState::PlayMatch));
    StartAt(Progress::SpFlow);
    ASSERT_TRUE(Script().SpFlowStepInitialized());
    UICardGameWindowPause& pause = *m_parts.m_cardGameWindowPause;
    EXPECT_TRUE(pause.DoingPauseNuff());

    EXPECT_EQ(OpenedStory(), 1004002);
    EXPECT_EQ(StepState(), 2);
    EXPECT_TRUE(CardGame().IsGamePaused());
    EXPECT_TRUE(CardGame().GetForcePlayerWin());
    // Once the panel has played the pause button is lifted onto the overlay with the finger on it.
    ASSERT_NE(Script().Finger(), nullptr);
    RunUntil([this] { return Script().Finger()->GetState() != NUFFinger::FingerState::FingerInvisible; }, 2.0f);
    engine::ui::Button& pauseButton = *Script().m_pauseButton;
    EXPECT_EQ(pauseButton.GetTransform()->Parent(), m_parts.m_hud->m_cardGameWindowOverlayReplicaUI->CardGameWindowNode->GetTransform());
    // The lift gives the button a Canvas of its own. It has to be gone again once the button is
    // pressed, which is checked below.
    EXPECT_NE(pauseButton.GetSceneObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_NE(Script().Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    EXPECT_FALSE(Script().Finger()->UseNullCamera);

    // A resume outside its step still clears the window's tutorial flag.
    Script().m_resumeButton->OnClick().Invoke();
    EXPECT_FALSE(pause.DoingPauseNuff());
    EXPECT_EQ(StepState(), 2);

    pauseButton.OnClick().Invoke();
    EXPECT_EQ(StepState(), 3);
    EXPECT_FALSE(Script().m_pauseMenuPlayerCaptainCardButton->Interactable());
    EXPECT_EQ(pauseButton.GetSceneObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(Script().Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    RunUntil([this] { return !StoryUp(); }, 3.0f);
    EXPECT_FALSE(StoryUp());

    // Called directly, so the second story does not depend on the pause window's own opening.
    pause.OnPauseMenuLaunched();
    EXPECT_EQ(OpenedStory(), 1004003);
    EXPECT_FALSE(CardGame().IsGamePaused());
    // The texts are matched as written, including the two blanks at the end of one of them, so
    // rewording the script's log means changing them here too.
    for (const char* line : {"error pause: StoryNuff sequence callback", "error pause: story screen launched",
                             "error pause: card game manager pause set to false", "error pause: captain card was null?  ",
                             "error pause: captain changed draw order", "error pause: captain card refreshed"})
        EXPECT_TRUE(m_console.Contains(line)) << line;
    // The captain's card was locked by the press on the pause button and is freed some frames
    // after the menu's launch; pressing earlier would not test the player's path.
    Frames(30);
    EXPECT_TRUE(Script().m_pauseMenuPlayerCaptainCardButton->Interactable());

    const int closed = m_storiesClosed;
    Script().m_pauseMenuPlayerCaptainCardButton->OnClick().Invoke();
    EXPECT_EQ(StepState(), 4);
    ASSERT_NE(Script().Finger(), nullptr);
    EXPECT_EQ(Script().Finger()->GetState(), NUFFinger::FingerState::FingerStartTap);
    EXPECT_NE(Script().m_resumeButton->GetSceneObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    RunUntil([&] { return m_storiesClosed > closed; }, 3.0f);
    EXPECT_GT(m_storiesClosed, closed);

    // The earlier resume already cleared the flag. Without setting it again, the check after this
    // press would pass whatever the button did.
    pause.SetDoingPauseNuff(true);
    Script().m_resumeButton->OnClick().Invoke();
    EXPECT_FALSE(pause.DoingPauseNuff());
    EXPECT_EQ(StepState(), 5);
    EXPECT_EQ(Script().m_resumeButton->GetSceneObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    Frames(1);
    EXPECT_EQ(Script().Finger(), nullptr);
}

// The main step has no match lesson here and slot 6 is 0, so the buzzer shot's job runs alone.
TEST_F(NUFMatchSceneTest, TheFirstBuzzerShotShowsItsStoryOnceAndClosesTheSidePath)
{
    StartAt(Progress::EditTeam, 0);
    ASSERT_TRUE(Script().BuzzerShotStepInitialized());
    EXPECT_FALSE(Script().FirstMatchStepInitialized());
    EXPECT_FALSE(Script().SpFlowStepInitialized());

    // A clutch without a buzzer shot pending shows nothing.
    CardGameManager::ClutchPending.Raise();
    EXPECT_FALSE(Script().BuzzerShotStoryTriggered());

    // The last quarter ends level: the buzzer shot is queued and its clutch becomes pending.
    CardGame().PauseGameExternal(true);
    // Ends only when starting a quarter raises Quarter() to 5. The external hold just before keeps
    // the card game from playing on meanwhile.
    while (CardGame().Quarter() < 5)
        CardGame().StartQuarter();
    CardGame().TriggerWaitingEvents();
    ASSERT_TRUE(CardGame().GetBuzzerShotPending());
    RunUntil([this] { return Script().BuzzerShotStoryTriggered(); }, 5.0f);
    ASSERT_TRUE(Script().BuzzerShotStoryTriggered());
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 7000000);
    // The slot is written when the story is triggered, not when it closes, so leaving in between
    // does not bring the story back.
    EXPECT_EQ(Record().NUFPathProgress[6], 1);
    EXPECT_EQ(OpenedStory(), 7000000);

    // The buzzer shot's set-up moves the story out of its way.
    const int closed = m_storiesClosed;
    MatchManager::ClutchEventSetup.Raise();
    RunUntil([&] { return m_storiesClosed > closed; }, 3.0f);
    EXPECT_TRUE(Script().BuzzerShotStoryClosed());

    // Clearing the launch parameters makes a second launch visible: the id stays -1 unless the
    // repeated event starts a story.
    StoryManager::s_launchParameters = {};
    CardGameManager::ClutchPending.Raise();
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, -1);
}

// Loads with the first match's lesson and the buzzer shot's job together, then compares listener
// counts before and after the script is destroyed.
TEST_F(NUFMatchSceneTest, DestroyingTheScriptRemovesExactlyWhatItsJobsSubscribed)
{
    StartAt(Progress::FirstMatch, 0);
    ASSERT_TRUE(Script().FirstMatchStepInitialized());
    ASSERT_TRUE(Script().BuzzerShotStepInitialized());
    // Differences are compared, not totals, because others listen too. The fixture itself is on
    // StoryWindowClosed: 3 listeners before and 1 after, say, would give the expected 2.
    struct Count
    {
        const char* m_event;
        std::function<std::size_t()> m_count;
        std::size_t m_subscribed;
    };
    std::vector<Count> counts = {
        {"intro", [] { return CardGameManager::CardGameIntroFinished.Count(); }, 1},
        {"quarter", [] { return CardGameManager::OnStartQuarter.Count(); }, 1},
        {"story closed", [] { return StoryManager::StoryWindowClosed.Count(); }, 2},
        {"panels", [] { return StoryManager::StoryPanelAnimsFinished.Count(); }, 1},
        {"continue", [] { return StoryManager::StoryContinueOnClick.Count(); }, 1},
        {"clash", [] { return CardGameOneOnOneEvent::OneOnOneScoringStarted.Count(); }, 1},
        {"clutch set-up", [] { return MatchManager::ClutchEventSetup.Count(); }, 2},
        {"next play", [] { return MatchManager::NextOpportunitySelected.Count(); }, 1},
        {"window", [] { return OpportunityHandlerBase::OpportunityInputWindowStarted.Count(); }, 1},
        {"success", [] { return OpportunityHandlerBase::OpportunitySuccess.Count(); }, 1},
        {"dunk", [] { return OpportunityHandlerBase::DunkSuccess.Count(); }, 1},
        {"swipe", [] { return GameInputManager::SwipeEnded.Count(); }, 1},
        {"pending", [] { return CardGameManager::ClutchPending.Count(); }, 1},
    };
    std::vector<std::size_t> before;
    for (const Count& c : counts)
        before.push_back(c.m_count());
    // Destroys at once instead of at the end of the frame, so the subscriptions are already gone
    // when the counts are read again.
    engine::Object::DestroyImmediate(Script().GetSceneObject());
    // The subtraction is unsigned: if listeners were added, the result wraps to a huge number and
    // the check still fails.
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(before[i] - counts[i].m_count(), counts[i].m_subscribed) << counts[i].m_event;
}

// The scripts wait for their stories to close or close them themselves, so a story missing from
// the shipped table (closed at once) or one that takes no input where the player must read on
// would skip a step of the tutorial.
TEST(NUFShippedStoriesTest, EveryTutorialStoryIsShippedWithThePanelsItsScriptNeeds)
{
    DeckModelFixture fixture;
    // Reads the table from the source tree through DWK_SOURCE_DIR in place of the generated one,
    // so edits to the shipped data are checked.
    fixture.m_model.m_tables.InstallBundle(
        {{std::string(StoryDataResource::TABLE_NAME),
          *engine::io::ReadAllText(std::filesystem::path(DWK_SOURCE_DIR) / "content/DWK/Android/coredata_android.bundle/tables/story_data.xml")}});
    StoryDataResource stories;
    ASSERT_TRUE(stories.Allocate());
    // With one panel the first and the last are the same, so both flags of such a row must agree;
    // only a longer story can have them differ, as 1001003 does.
    struct Case
    {
        int m_story;
        std::size_t m_panels;
        bool m_firstTakesInput;
        bool m_lastTakesInput;
    };
    const Case cases[] = {
        {1001001, 1, true, true},   {1001002, 1, true, true},
        {1001003, 2, true, false},  // read on, then swipe under it
        {1001004, 1, false, false}, {1001005, 1, false, false}, {1001006, 1, false, false}, {1001007, 1, false, false},
        {1001008, 1, true, true},   {1001009, 2, true, true},  // cash, then cards
        {1004002, 1, false, false}, {1004003, 1, false, false}, {7000000, 1, true, true},
    };
    for (const Case& c : cases) {
        const StoryData* story = stories.GetStoryData(c.m_story);
        ASSERT_NE(story, nullptr) << c.m_story;
        // Has to be an ASSERT: front() and back() below need at least one panel, and an empty list
        // would stop here.
        ASSERT_EQ(story->Panels.size(), c.m_panels) << c.m_story;
        EXPECT_EQ(story->Panels.front().TakesInput, c.m_firstTakesInput) << c.m_story;
        EXPECT_EQ(story->Panels.back().TakesInput, c.m_lastTakesInput) << c.m_story;
    }
    EXPECT_NE(stories.GetStoryData(1001000), nullptr);
}

}  // namespace
