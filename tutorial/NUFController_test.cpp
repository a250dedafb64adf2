/*
 * Exercises the shared script base inside the shell test scene and, for the draw order, against a
 * small UI driven by simulated clicks. Much of what is tested is static state: the sub-step, the
 * launch parameters, the match overrides and the single-instance slot outlive a test. The fixture
 * therefore clears the path slots on entry and resets the sub-step and launch parameters on exit,
 * and the match test puts its own flags back.
 */
#include "tutorial/NUFController.h"

#include <gtest/gtest.h>

#include <string>

#include "app/testing/ShellTestScene.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"
#include "gamedata/StoryManager.h"
#include "match/UIConfirmMatch.h"

// Test scripts: one of its own slot, and one that shares that slot without being of its class.
class NUFSlotScript : public NUFController<NUFSlotScript>
{};
// Uses NUFSlotScript's slot without being a NUFSlotScript, so the dynamic_cast in FillSlot yields
// null and the slot stays empty.
class NUFSlotSharer : public NUFController<NUFSlotScript>
{};
// Has a slot of its own and is never added to a scene, so both the slot and the search come up
// empty.
class NUFLonelyScript : public NUFController<NUFLonelyScript>
{};

namespace {

using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

/// A player record in the shell; the sub-step back at 0 afterwards.
class NUFControllerTest : public ShellTestScene
{
protected:
    NUFControllerTest()
    {
        Record().NUFPathProgress.fill(0);
        // An empty scene under the story popup's name gives a launch something to open without
        // building the real popup.
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME), [](engine::Scene) {});
    }
    ~NUFControllerTest() override
    {
        NUFControllerBase::NUFStepState(0);
        StoryManager::s_launchParameters = {};
    }
};

// m_stepState is stored as the current sub-step, while m_requested is the argument passed to
// StoryId; keeping them apart shows when −1 picks the stored one.
struct StoryIdCase
{
    NUFPathIndex m_path;
    int m_slotValue;
    int m_stepState;
    int m_requested;
    int m_expected;
};

TEST_F(NUFControllerTest, StoryIdsComeFromThePathItsValueAndTheSubStep)
{
    // The last two rows reach further slots: path index 6 gives 7 × 1,000,000, and index 9, the
    // last of the ten, gives 10 × 1,000,000 plus sub-step 2.
    const StoryIdCase cases[] = {
        {NUFPathIndex::PathSinglePlayer, 1, 0, -1, 1001000},  // the first match's intro
        {NUFPathIndex::PathSinglePlayer, 1, 9, -1, 1001009},  // −1 is the current sub-step
        {NUFPathIndex::PathSinglePlayer, 4, 3, 0, 1004000},   // 0 forces sub-step 0
        {NUFPathIndex::PathBuzzerShot, 0, 0, -1, 7000000},
        {NUFPathIndex::PathCaptainSkill, 0, 2, -1, 10000002},
    };
    for (const StoryIdCase& c : cases) {
        Record().NUFPathProgress[static_cast<std::size_t>(c.m_path)] = c.m_slotValue;
        NUFControllerBase::NUFStepState(c.m_stepState);
        EXPECT_EQ(NUFControllerBase::StoryId(c.m_path, c.m_requested), c.m_expected) << c.m_expected;
    }

    // The loop left slot 0 at 4 from its third row, so the value is set again before the launch.
    Record().NUFPathProgress[0] = 1;
    NUFControllerBase::LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, 0);
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1001000);
    // The launch parameters can be read at once, but the popup needs some frames to reach the
    // stack.
    Frames(3);
    EXPECT_TRUE(m_manager->PopupStackContains(StoryManager::SCENE_NAME));
}

TEST_F(NUFControllerTest, SettingTheProgressResetsTheSubStepEvenWhenItStaysTheSame)
{
    Record().NUFPathProgress[0] = 2;
    NUFControllerBase::NUFStepState(1);
    // Writes the 2 that is already there; the sub-step must still fall from 1 to 0.
    NUFControllerBase::SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, 2);
    EXPECT_EQ(NUFControllerBase::NUFStepState(), 0);
    EXPECT_EQ(NUFControllerBase::CurrentSinglePlayerProgress(), Progress::Draft);

    NUFControllerBase::SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, 3);
    EXPECT_EQ(Record().NUFPathProgress[0], 3);
    EXPECT_TRUE(NUFControllerBase::TakesPart(NUFPathIndex::PathSinglePlayer, 3));
    // Slot 7, the gallery's, is still 0 from the fixture, so the path takes part until the slot is
    // set to 1 below.
    EXPECT_TRUE(NUFControllerBase::TakesPart(NUFPathIndex::PathGallery));
    Record().NUFPathProgress[7] = 1;
    EXPECT_FALSE(NUFControllerBase::TakesPart(NUFPathIndex::PathGallery));
}

TEST_F(NUFControllerTest, TheFirstScriptOfTheSlotsClassKeepsTheSlotUntilItIsDestroyed)
{
    auto* sharer = engine::SceneObject::Create("DraftMenu")->AddComponent<NUFSlotSharer>();
    EXPECT_EQ(NUFSlotScript::Slot(), nullptr) << "a script of another class leaves the slot empty";
    (void)sharer;

    auto* first = engine::SceneObject::Create("PlayMenu")->AddComponent<NUFSlotScript>();
    auto* second = engine::SceneObject::Create("PlayMenu2")->AddComponent<NUFSlotScript>();
    // An explicit second attempt to fill the slot, which must not push out the script already in
    // it.
    second->Initialise();
    EXPECT_EQ(NUFSlotScript::Instance(), first);

    // Destroyed immediately, so the slot's Ref reads as empty on the next line and Instance has to
    // search, which finds the remaining script.
    engine::Object::DestroyImmediate(first->GetSceneObject());
    EXPECT_EQ(NUFSlotScript::Slot(), nullptr) << "a destroyed script reads as empty";
    EXPECT_EQ(NUFSlotScript::Instance(), second) << "the search refills the slot";
}

TEST_F(NUFControllerTest, InstanceWithoutAComponentThrowsTheSetUpMessage)
{
    // EXPECT_THROW would check the type only; catching the exception lets the message be compared.
    // The scene name in it is the active scene of the shell fixture.
    try {
        NUFLonelyScript::Instance();
        FAIL() << "no throw";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "You need to manually add one NUFLonelyScript component to the scene LeaderboardMenu which seems to have "
                                   "scripts that use this NUFController.");
    }
}

TEST_F(NUFControllerTest, MakingTheNextMatchFreeTwiceFreesOneConfirmMatchEntry)
{
    // An entry that energy alone holds back: 0 available against a cost of 5.
    UIConfirmMatch::PlayChecks broke;
    broke.m_energy = 0;
    broke.m_cost = 5;
    broke.m_maxTeamValue = 100;
    broke.m_maxDeckSize = 100;
    NUFControllerBase::MakeNextMatchFree();
    NUFControllerBase::MakeNextMatchFree();
    // Deciding uses up the override, so the same input is turned down on the second call although
    // MakeNextMatchFree ran twice.
    const UIConfirmMatch::PlayDecision free = UIConfirmMatch::DecidePlay(broke);
    EXPECT_EQ(free.m_outcome, UIConfirmMatch::PlayOutcome::EnterMatch);
    EXPECT_EQ(free.m_energyToTake, 5) << "the cost is still taken";
    EXPECT_NE(UIConfirmMatch::DecidePlay(broke).m_outcome, UIConfirmMatch::PlayOutcome::EnterMatch);

    NUFControllerBase::MakeNextMatchFree();
    NUFControllerBase::ResetNextMatchCosts();
    EXPECT_NE(UIConfirmMatch::DecidePlay(broke).m_outcome, UIConfirmMatch::PlayOutcome::EnterMatch);
    // Static flags outlive the test, so they are left at fixed values for the tests that follow.
    UIConfirmMatch::NUFCostsOverride = false;
    UIConfirmMatch::NUFHasEnoughEnergyOverride = true;
}

/// A button under a full-screen blocker of a higher canvas.
class NUFDrawOrderTest : public ::testing::Test
{
protected:
    NUFDrawOrderTest()
    {
        // Anchored to the centre of its canvas, 100 by 100, so that the fixed point in Click lands
        // on it.
        m_target = &engine::ui::UITestScene::AddRect("Target", *m_screen.GetCanvas().GetSceneObject()->GetTransform(), {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {0, 0}, {100, 100});
        m_target->GetSceneObject()->AddComponent<engine::ui::Image>();
        m_target->GetSceneObject()->AddComponent<engine::ui::Button>()->OnClick().AddListener([this] { ++m_clicks; });
        // Order 2 lies between the target's starting place and the highlight order of 4: it covers
        // the target at first and loses to it once lifted. The image stretches from corner to
        // corner, so it takes every click on that canvas.
        engine::ui::Canvas& blocker = engine::ui::UITestScene::AddCanvas("Blocker", 2);
        engine::ui::UITestScene::AddRect("Dimmer", *blocker.GetSceneObject()->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0})
            .GetSceneObject()
            ->AddComponent<engine::ui::Image>();
        // One step before the first click, so the new objects have been through a frame.
        m_driver.Step();
    }

    void Click()
    {
        m_driver.Click(engine::Vector2{400, 300});
        m_driver.Step();
    }

    // Members are built in the order they are declared; the driver takes a reference to the
    // engine, so the engine has to stay above it.
    engine::Engine m_engine;
    engine::ui::UITestScene m_screen;
    engine::ui::UITestDriver m_driver{m_engine};
    engine::ui::RectTransform* m_target = nullptr;
    int m_clicks = 0;
};

TEST_F(NUFDrawOrderTest, TheLiftedTargetSortsAtFourAndTakesClicksUntilReset)
{
    engine::SceneObject* target = m_target->GetSceneObject();
    Click();
    EXPECT_EQ(m_clicks, 0) << "the blocker covers it";

    NUFControllerBase::ChangeDrawOrder(target, NUFControllerBase::HIGHLIGHT_SORTING_ORDER, true);
    auto* canvas = target->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 4);
    Click();
    EXPECT_EQ(m_clicks, 1);

    NUFControllerBase::ResetDrawOrder(target);
    EXPECT_EQ(target->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(target->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    Click();
    // The count staying at 1 shows that the blocker covers the target again after the reset.
    EXPECT_EQ(m_clicks, 1);
}

}  // namespace
