/*
 * Plays the captain lesson through on the real line-up scene, loaded next to a HUD, with saved
 * progress and sub-step set beforehand. The tests close stories by raising StoryWindowClosed and
 * imitate drags by raising start, drop and end in that order. They then compare the progress,
 * sub-step, launched story, locks, widget names and the drawn hand. Frames moves time on, which
 * the hand's animation and the delayed relock both need.
 */
#include "tutorial/NUFTeamSelectScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/cards/DropHandler.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "cards/CardScreenTutorials.h"
#include "cards/team/TeamSelect.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gamedata/StoryManager.h"
#include "tutorial/NUFCardScreens.h"
#include "tutorial/NUFCardScreenTools.h"
#include "tutorial/NUFFinger.h"
#include "tutorial/testing/FingerChecks.h"

namespace {

using engine::SceneObject;
using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

// Newest() finds its widget by this id, so no other card on the page may have it.
constexpr int NEWEST_CARD_ID = 4242;

/// The line-up editor with its new-user-flow script, a HUD and a story popup that never opens:
/// the tests close the stories themselves.
class NUFTeamSelectSceneTest : public TeamScreensFixture
{
protected:
    NUFTeamSelectSceneTest()
    {
        NUFCardScreens::Register();
        // An empty builder lets the script launch the story scene without any popup being built.
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME), [](engine::Scene) {});
        const auto folder = std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "HUD";
        // Each text is registered under its file name without the extension, so a file x.json
        // would become UIAnim/HUD/x. This is done before the HUD is built.
        for (const auto& file : std::filesystem::directory_iterator(folder))
            engine::Resources::AddText("UIAnim/HUD/" + file.path().stem().string(), ReadFile(file.path()));
        m_hud = &HUDLayout::Build(*SceneObject::Create("Shell"));
        // Progress and sub-step start from zero; a test that needs other values sets them through
        // Start.
        m_record->NUFPathProgress.fill(0);
        NUFControllerBase::NUFStepState(0);
        // Fills all five slots, so each has a card to replace: slot 0 gets Own(10) and slot 4 gets
        // Own(50).
        for (int slot = 0; slot < 5; ++slot)
            Deck().SetCardSlot(Own(10 * (slot + 1)).get(), slot);
    }
    ~NUFTeamSelectSceneTest() override
    {
        // The tutorial registrations, launch parameters and sub-step are static and would carry
        // over into the next test. AtSpFlowTheEditorIsLeftAlone, for one, compares the launch
        // parameters with their defaults.
        CardScreenTutorials::Clear();
        StoryManager::s_launchParameters = {};
        NUFControllerBase::NUFStepState(0);
    }

    /// The drafted card, last in the collection, of a definition of its own.
    std::shared_ptr<CardInstance> Draft()
    {
        // Call before Start, so that the grid is filled with this card and has a widget for it.
        auto card = Own(70);
        // The definition is copied before its id changes, so other holders of the original are not
        // affected. The instance id is kept, which lets a test recognise the card in the deck
        // afterwards.
        auto data = std::make_shared<CardData>(card->GetCardData());
        data->m_cardId = NEWEST_CARD_ID;
        auto drafted = std::make_shared<CardInstance>(card->GetInstanceID(), data, 1);
        // Takes the place of the card just added at the end, because the lesson treats the last
        // card of the collection as the newest.
        m_fixture.m_collection->GetCollection().back() = drafted;
        return drafted;
    }
    void Start(Progress progress, int stepState)
    {
        // Progress and sub-step must be set before the scene loads: the script reads them once, in
        // Initialise, to decide whether to run the lesson.
        m_record->NUFPathProgress[0] = static_cast<int>(progress);
        NUFControllerBase::NUFStepState(stepState);
        engine::SceneManager::LoadScene(TeamSelect::SCENE_NAME, engine::LoadSceneMode::Additive);
        // A few frames for the scene to load and its objects to initialise before they are looked
        // up.
        Frames(3);
        m_screen = engine::Object::FindObjectOfType<TeamSelect>();
        m_script = engine::Object::FindObjectOfType<NUFTeamSelectScene>();
        ASSERT_NE(m_screen, nullptr);
        ASSERT_NE(m_script, nullptr);
    }
    // Slot 0 is the captain's. The widgets are asked for afresh on each call.
    UICard* Slot(int slot) const { return m_screen->GetTeamCardObjects()[static_cast<std::size_t>(slot)].Get(); }
    // Uses the same id test as the script's own lookup but leaves the widget's name alone, so
    // calling it does not disturb the checks on names. Null when no active widget of the page
    // shows the card.
    UICard* Newest() const
    {
        for (const auto& node : m_screen->Grid()->ChildrenInPage())
            if (UICard* card = node ? node->GetComponent<UICard>() : nullptr)
                if (card->GetCardInstance() && card->GetCardInstance()->GetID() == NEWEST_CARD_ID && node->ActiveSelf())
                    return card;
        return nullptr;
    }
    /// The editor's drop test on that widget, as the canvas raycaster runs it.
    UICard* DropTest(UICard* under) const
    {
        // The hit is made by hand, so no pointer position is involved. The result is null when the
        // widget is refused, whether for its name or because its drag is off.
        engine::ui::RaycastResult hit;
        hit.m_gameObject = engine::Ref<SceneObject>(under->GetSceneObject());
        return m_screen->m_graphicRaycaster->ExtractShouldOutlineInfo(hit).Card;
    }
    /// A drag of the card released over `under` in the line-up area, through the class-wide events.
    void DragOnto(UICard* dragged, UICard* under)
    {
        // The covered card is worked out between start and drop, because the captain slot takes
        // part in the drop test only from OnDragStart until OnDrop. It is cleared at the end so
        // that the next drag does not inherit it.
        SceneObject* obj = dragged->GetSceneObject();
        ItemDragHandler::onDragStart().Raise(obj);
        m_screen->m_graphicRaycaster->CoveredCard = DropTest(under);
        DropHandler::onDrop().Raise(obj);
        ItemDragHandler::onDragEnd().Raise(obj, m_screen->m_topTarget.Get());
        m_screen->m_graphicRaycaster->CoveredCard = nullptr;
    }
    static bool Drags(UICard* card) { return card->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag(); }
    BottomMenuTray& Tray() const { return *m_hud->GetBottomMenuTray(); }
    static int StepState() { return NUFControllerBase::NUFStepState(); }

    UIHUDManager* m_hud = nullptr;
    TeamSelect* m_screen = nullptr;
    NUFTeamSelectScene* m_script = nullptr;
};

// Follows the lesson from the first story to the click on Play, the path on which nothing goes
// wrong.
TEST_F(NUFTeamSelectSceneTest, TheCaptainLessonLetsOnlyTheCaptainSlotTakeTheNewestCard)
{
    const auto drafted = Draft();
    // Starts at sub-step 1, so Initialise brings it to 2 and no correction is needed when the
    // story closes.
    Start(Progress::TeamLineup, 1);
    EXPECT_TRUE(m_script->Initialized());
    EXPECT_TRUE(m_screen->DoingNUF());
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1003001);
    EXPECT_EQ(StepState(), 2);
    EXPECT_FALSE(m_hud->Interactable());

    // Closing the story is what starts the lesson; before this the cards have no marks and the
    // hand has nothing to show.
    StoryManager::StoryWindowClosed.Raise();
    UICard* newest = Newest();
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(newest->GetSceneObject()->Name().find(NUFTeamSelectScene::NEWEST_CARD_MARK) != std::string::npos);
    EXPECT_TRUE(Drags(newest));
    EXPECT_EQ(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerIn);
    // The hand, drawn above the screen and the HUD, drags the newest card to the captain's slot,
    // the leftmost of the line-up.
    const auto point = [](UICard* card) {
        return FingerChecks::ScreenPointOf(*NUFCardScreenTools::RectOf(card->GetSceneObject()), NUFCardScreenTools::HAND_ANCHOR);
    };
    // Confirms that slot 0 really is the leftmost on screen, not just the first in the array.
    for (int slot = 1; slot < 5; ++slot)
        EXPECT_LT(point(Slot(0)).x, point(Slot(slot)).x) << slot;
    for (const auto state : {NUFFinger::FingerState::FingerMove, NUFFinger::FingerState::FingerOut}) {
        // Waits up to 120 frames for each state. If the state never comes, the position check
        // below still runs and reports where the hand is.
        for (int frame = 0; frame < 120 && m_script->Finger()->GetState() != state; ++frame)
            Frames(1);
        EXPECT_TRUE(FingerChecks::DrawnAlong(*m_script->Finger(), point(newest), point(Slot(0)))) << static_cast<int>(state);
    }
    // The captain slot keeps its plain name, which is why it alone can pass the drop test.
    EXPECT_EQ(Slot(0)->GetSceneObject()->Name(), GraphicRaycasterCanvas::CARD_MED_NAME);
    for (int slot = 1; slot < 5; ++slot) {
        EXPECT_EQ(Slot(slot)->GetSceneObject()->Name(), std::string(GraphicRaycasterCanvas::CARD_MED_NAME) + "@DISABLED");
        EXPECT_FALSE(Slot(slot)->Button->Interactable());
    }
    for (const auto& node : m_screen->Grid()->ChildrenInPage()) {
        // The newest card is left out since it must stay draggable; it was checked above.
        if (UICard* card = node ? node->GetComponent<UICard>() : nullptr; card && card != newest) {
            EXPECT_FALSE(Drags(card));
        }
    }

    // While the newest card is dragged the captain slot is in the drop test; a renamed slot is not,
    // even with its drag switched on.
    ItemDragHandler::onDragStart().Raise(newest->GetSceneObject());
    EXPECT_EQ(DropTest(Slot(0)), Slot(0));
    Slot(3)->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag(true);
    EXPECT_EQ(DropTest(Slot(3)), nullptr);
    Slot(3)->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag(false);
    // Ends the drag with no target and then waits, so that its delayed relock has run before the
    // real drag begins.
    ItemDragHandler::onDragEnd().Raise(newest->GetSceneObject(), nullptr);
    Frames(10);

    DragOnto(newest, Slot(0));
    // Compared by instance id, which Draft carried over from the card it replaced.
    EXPECT_EQ(Deck().GetCardSlot(0)->GetInstanceID(), drafted->GetInstanceID());
    // The accepted drop must move the progress on, reset the sub-step, launch the next story and
    // hide the hand.
    EXPECT_EQ(m_record->NUFPathProgress[0], static_cast<int>(Progress::SpFlow));
    EXPECT_EQ(StepState(), 0);
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1003002);
    EXPECT_EQ(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);

    // The second story closes with the progress at SpFlow, so the same event now leads to the Play
    // step.
    StoryManager::StoryWindowClosed.Raise();
    EXPECT_TRUE(m_hud->BottomTrayInteractable());
    EXPECT_FALSE(m_hud->TopTrayInteractable());
    EXPECT_FALSE(Tray().Office.Button->Interactable());
    EXPECT_FALSE(Tray().Draft.Button->Interactable());
    EXPECT_FALSE(Tray().Team.Button->Interactable());
    EXPECT_TRUE(Tray().Play.Button->Interactable());
    EXPECT_FALSE(m_screen->m_nextPageBtn->Interactable());
    SceneObject* play = Tray().Play.Button->GetSceneObject();
    // The canvas on the Play button is what lifts it above its surroundings; it must be gone again
    // after the click.
    EXPECT_NE(play->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerStartTap);

    Tray().Play.Button->OnClick().Invoke();
    // The click destroys the hand and clears the script's reference to it, and the HUD is open
    // again.
    EXPECT_EQ(m_script->Finger(), nullptr);
    EXPECT_EQ(play->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_TRUE(m_hud->TopTrayInteractable());
    EXPECT_TRUE(Tray().Office.Button->Interactable());
}

TEST_F(NUFTeamSelectSceneTest, ADropOnSlotThreeIsRefusedAndTheEditorLocksAgainWithoutAHand)
{
    Draft();
    Start(Progress::TeamLineup, 1);
    StoryManager::StoryWindowClosed.Raise();
    // Slot 3's card before the drop, to show that the refused drop left the deck as it was.
    const std::vector<int> before = {Deck().GetCardSlot(3)->GetInstanceID()};
    UICard* newest = Newest();
    ASSERT_NE(newest, nullptr);

    DragOnto(newest, Slot(3));
    EXPECT_EQ(Deck().GetCardSlot(3)->GetInstanceID(), before[0]);
    // Whatever the drag did, the next check puts the locks back.
    newest->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag(false);
    // The newest card's drag and the next-page button are deliberately set to the wrong values, so
    // the checks below pass only if the relock has really run.
    m_screen->m_nextPageBtn->SetInteractable(true);
    // Enough frames to outlast RELOCK_DELAY.
    Frames(6);
    EXPECT_TRUE(Drags(newest));
    EXPECT_FALSE(m_screen->m_nextPageBtn->Interactable());
    // The relock after a failed drag stops the hand rather than playing its movement again.
    EXPECT_EQ(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    EXPECT_EQ(m_record->NUFPathProgress[0], static_cast<int>(Progress::TeamLineup));

    // A later try is judged again, and the captain slot still takes the card.
    DragOnto(newest, Slot(0));
    EXPECT_EQ(m_record->NUFPathProgress[0], static_cast<int>(Progress::SpFlow));
}

TEST_F(NUFTeamSelectSceneTest, AfterARestartTheEditorsStoryStillLeadsIntoTheLesson)
{
    Draft();
    // Sub-step 0 stands for a restart: story 1003000 is launched and Initialise brings the
    // sub-step to 1, one short of the lesson.
    Start(Progress::TeamLineup, 0);
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1003000);
    StoryManager::StoryWindowClosed.Raise();
    // Closing the story raises the sub-step from 1 to 2, and the lesson opens just as on the
    // normal route.
    EXPECT_EQ(StepState(), 2);
    ASSERT_NE(Newest(), nullptr);
    EXPECT_TRUE(Drags(Newest()));
    EXPECT_EQ(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerIn);
}

TEST_F(NUFTeamSelectSceneTest, ANewestCardNotOnThePageSkipsToSpFlow)
{
    // Draft is not called, so the page has no widget with the special id.
    Start(Progress::TeamLineup, 1);
    // Drafted after the grid was filled, of a definition no widget shows.
    Own(80)->CardId = NEWEST_CARD_ID + 1;
    // The last card now has id 4243, which no widget shows, so the lookup fails and the lesson is
    // skipped.
    StoryManager::StoryWindowClosed.Raise();
    EXPECT_EQ(m_record->NUFPathProgress[0], static_cast<int>(Progress::SpFlow));
    EXPECT_EQ(StepState(), 0);
    // A skipped lesson must leave the player with a HUD that works.
    EXPECT_TRUE(m_hud->Interactable());
}

TEST_F(NUFTeamSelectSceneTest, AtSpFlowTheEditorIsLeftAlone)
{
    Draft();
    // With the progress already at SpFlow, Initialise returns before creating a finger, launching
    // a story or locking anything.
    Start(Progress::SpFlow, 0);
    EXPECT_FALSE(m_script->Initialized());
    EXPECT_FALSE(m_screen->DoingNUF());
    EXPECT_EQ(m_script->Finger(), nullptr);
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, StoryManager::LaunchParameters{}.StoryId);
    EXPECT_TRUE(m_hud->Interactable());
    // Drags and slot names are as the editor itself sets them, without the lesson's locks or
    // suffixes.
    EXPECT_TRUE(Drags(Newest()));
    EXPECT_EQ(Slot(3)->GetSceneObject()->Name(), GraphicRaycasterCanvas::CARD_MED_NAME);
}

}  // namespace
