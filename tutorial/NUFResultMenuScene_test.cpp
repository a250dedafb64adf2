/*
 * Plays the results screen frame by frame with the lesson's script on it, and checks which story
 * opens, what is highlighted and where the main path ends up. Each test sets the path progress,
 * and where it matters the step state, before Open, because the script reads them as it wakes.
 * RunUntilStep then brings the screen to a named point, and Continue presses through the story
 * panels.
 */
#include "tutorial/NUFResultMenuScene.h"

#include <gtest/gtest.h>

#include <string>

#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gamedata/StoryManager.h"
#include "gamedata/tables/StoryDataResource.h"
#include "menus/results/FameLevelUpPopUpManager.h"
#include "match/MatchResultsdata.h"
#include "menus/results/UIResultsManager.h"
#include "menus/testing/ResultsTestScene.h"
#include "progression/testing/ProgressionTables.h"
#include "storage/playerstate/UserStateSave.h"
#include "tutorial/NUFSceneScripts.h"

namespace {

using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

/// The results screen with the real story popup (no clips): the fame story has one panel, the
/// rewards story two, cash then cards.
class NUFResultMenuSceneTest : public menus::testing::ResultsScreenTest
{
protected:
    // The story ids end in the step state that launches them: 1001008 for state 8, FameLevelUp,
    // and 1001009 for state 9, Results. The bundle is installed before Allocate, which is expected
    // to find the table in it.
    NUFResultMenuSceneTest()
    {
        m_fixture.m_model.m_tables.InstallBundle(
            {{std::string(StoryDataResource::TABLE_NAME), progression::testing::StoryTable({{1001008, 1}, {1001009, 2}})}});
        EXPECT_TRUE(m_stories.Allocate());
        StoryManager::SetStoryTable(&m_stories);
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME),
                                            [](engine::Scene) { engine::SceneObject::Create("Story")->AddComponent<StoryManager>(); });
        Record().NUFPathProgress.fill(0);
        NUFControllerBase::NUFStepState(0);
        NUFSceneScripts::Register();
    }
    // What is reset here is static and would carry over into the next test. The story table must
    // be unset because m_stories is destroyed with the fixture and the manager would keep a
    // pointer to it.
    ~NUFResultMenuSceneTest() override
    {
        SceneScripts::Clear();
        StoryManager::SetStoryTable(nullptr);
        StoryManager::s_launchParameters = {};
        FameLevelUpPopUpManager::WaitForNUFPopupToClose = false;
        NUFControllerBase::NUFStepState(0);
    }

    NUFResultMenuScene& Script() { return *engine::Object::FindObjectOfType<NUFResultMenuScene>(); }
    static int StepState() { return NUFControllerBase::NUFStepState(); }
    /// Steps until a story popup has opened; its id.
    int OpenedStory()
    {
        // Gives up after 300 frames, so a story that never opens yields -1 instead of a hang. A
        // popup launched without a story id reports -1 as well.
        for (int i = 0; i < 300 && !(StoryManager::Current() && !m_navigation->LoadInProgress); ++i)
            Frames(1);
        return StoryManager::Current() ? StoryManager::Current()->CurrentStoryId() : -1;
    }
    void Continue()
    {
        ASSERT_NE(StoryManager::Current(), nullptr);
        StoryManager::Current()->ContinueOnClick();
        // Leaves time for the next panel's animations to finish, which moves the highlight, or for
        // the popup to close.
        Frames(30);
    }
    // Relies on a raised node carrying a Canvas of its own, which goes when its draw order is
    // reset.
    static bool Lifted(const engine::Ref<engine::SceneObject>& node)
    {
        return node && node.Get()->GetComponent<engine::ui::Canvas>() != nullptr;
    }

    StoryDataResource m_stories;
};

TEST_F(NUFResultMenuSceneTest, WithoutAFamePopupTheRewardsStoryHighlightsCashThenCardsAndMovesTheMainPathOn)
{
    Record().NUFPathProgress[0] = static_cast<int>(Progress::FirstMatch);
    // State 8 waits for a fame story that never comes here, so the rewards animation itself has to
    // move the state to 9.
    NUFControllerBase::NUFStepState(8);
    Results().InventoryCardsWon = {34};
    UIResultsManager& screen = Open(80, 60, 10);
    NUFResultMenuScene& script = Script();
    EXPECT_TRUE(script.Initialized());
    EXPECT_TRUE(FameLevelUpPopUpManager::WaitForNUFPopupToClose);
    // Pressed before the MVP panel, Continue would leave ahead of the lesson's stories.
    EXPECT_FALSE(script.m_continueButton->Interactable());
    ASSERT_TRUE(RunUntilStep("mvp"));
    // One more frame lets the script's Update see that the MVP panel is waiting.
    Frames(1);
    EXPECT_TRUE(script.m_continueButton->Interactable());
    screen.GAResultsContinueOnClick();
    ASSERT_TRUE(RunUntilStep("rewards_done"));

    EXPECT_EQ(StepState(), 9);
    EXPECT_EQ(OpenedStory(), 1001009);
    // Its speaker stands clear of the cash and the card it points at.
    EXPECT_EQ(StoryManager::KeptInSight().size(), 2u);
    EXPECT_NE(StoryManager::Current()->SpeakersBand(), StoryManager::Band::Full);
    for (const auto& card : script.m_xpCards) {
        if (auto* button = card.Get()->GetComponentInChildren<engine::ui::Button>(true)) {
            EXPECT_FALSE(button->Interactable());
        }
    }
    Frames(30);
    EXPECT_TRUE(Lifted(script.m_cashWonNode));
    EXPECT_FALSE(Lifted(script.m_cardsWonNode));
    Continue();
    EXPECT_FALSE(Lifted(script.m_cashWonNode));
    EXPECT_TRUE(Lifted(script.m_cardsWonNode));
    // Update has already turned the button on, so it is turned off by hand to show that the
    // story's close turns it on again.
    script.m_continueButton->SetInteractable(false);
    Continue();

    EXPECT_FALSE(Lifted(script.m_cardsWonNode));
    EXPECT_TRUE(script.m_continueButton->Interactable());
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::Draft));
    EXPECT_EQ(StepState(), 0);

    // The first press turns the button off for good: the listener goes with it.
    const std::size_t listeners = script.m_continueButton->OnClick().Count();
    // Calls the handler directly; the count taken before it shows that exactly one listener, the
    // script's own, is removed.
    script.OnContinueButtonClicked();
    EXPECT_FALSE(script.m_continueButton->Interactable());
    EXPECT_EQ(script.m_continueButton->OnClick().Count(), listeners - 1);
}

TEST_F(NUFResultMenuSceneTest, WithoutCardsWonTheRewardsStoryTellsOnlyOfTheCashAndStillMovesTheMainPathOn)
{
    Record().NUFPathProgress[0] = static_cast<int>(Progress::FirstMatch);
    // Starts at Results, as if the fame step were already over.
    NUFControllerBase::NUFStepState(9);
    UIResultsManager& screen = Open(80, 60, 0);
    NUFResultMenuScene& script = Script();
    ASSERT_TRUE(RunUntilStep("mvp"));
    Frames(1);
    screen.GAResultsContinueOnClick();
    ASSERT_TRUE(RunUntilStep("rewards_done"));

    // The story's first panel alone, told from its launch.
    EXPECT_EQ(OpenedStory(), -1);
    // The -1 above also fits a popup that never opened, so the launched text is what proves that
    // the cash panel was told.
    EXPECT_EQ(StoryManager::s_launchParameters.Text, m_stories.GetStoryData(1001009)->Panels[0].LeftSpeech);
    Frames(30);
    EXPECT_EQ(script.m_cashWonNode, screen.m_layoutNoCards.m_root) << "the cash lifted is the one on screen";
    EXPECT_TRUE(Lifted(script.m_cashWonNode));
    // One press is enough: the single panel closes the popup, and the state passes from 9 to 10,
    // which moves the path to Draft.
    Continue();

    EXPECT_EQ(StoryManager::Current(), nullptr) << "no panel about cards that were not won";
    EXPECT_TRUE(script.m_continueButton->Interactable());
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::Draft));
}

TEST_F(NUFResultMenuSceneTest, TheFameStoryComesOverTheFamePopupAndItsCloseLeadsToTheRewardsStep)
{
    Record().NUFPathProgress[0] = static_cast<int>(Progress::FirstMatch);
    NUFControllerBase::NUFStepState(8);
    // Set before Open, so that this match's results bring up the fame popup.
    Record().Fame = FameNeeded();
    Open(80, 60, 10);
    ASSERT_TRUE(RunUntilStep("fame_popup"));
    EXPECT_EQ(OpenedStory(), 1001008);
    Continue();
    EXPECT_EQ(StepState(), 9);
    // State 9 is not yet past Results, so the main path must not have moved.
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::FirstMatch));
}

TEST_F(NUFResultMenuSceneTest, AfterTheSecondMatchTheMainPathMovesOnWhenTheScreenIsCreated)
{
    Record().NUFPathProgress[0] = static_cast<int>(Progress::SpFlow);
    // A nonzero start makes the 0 expected below prove that moving the path resets the step state.
    NUFControllerBase::NUFStepState(5);
    Open(80, 60, 10);
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::Feed));
    EXPECT_EQ(StepState(), 0);
    EXPECT_TRUE(Script().Initialized());
    EXPECT_FALSE(FameLevelUpPopUpManager::WaitForNUFPopupToClose);
}

// The script is added to the screen on this step too, but Awake takes neither branch, so it stays
// uninitialized and the progress is unchanged.
TEST_F(NUFResultMenuSceneTest, OtherStepsLeaveTheScreenAlone)
{
    Record().NUFPathProgress[0] = static_cast<int>(Progress::Draft);
    Open(80, 60, 10);
    EXPECT_FALSE(Script().Initialized());
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::Draft));
}

}  // namespace
