/*
 * Plays the feed lesson from start to finish on the registered feed scene, with hand-made cards,
 * cash and inventory behind it. The fixture prepares the data, managers and scenes; each test then
 * calls Own to fill the collection and Start to write the progress and load the screen. From there
 * a test acts as the player by raising the story-closed event, calling the screen's drag handlers
 * and clicking the button, and reads the outcome from the step state, the user record, the launch
 * parameters and the inbox. Several of these are statics that outlive a scene, so the fixture
 * resets them around each test.
 */
#include "tutorial/NUFFeedMenuScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/LazyChild.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/CardScreenTutorials.h"
#include "cards/feed/FeedMenu.h"
#include "cards/feed/FeedMenuScene.h"
#include "cards/fullscreen/CardFullScreenPopulator.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "gamedata/StoryManager.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "tutorial/NUFCardScreens.h"
#include "tutorial/NUFFinger.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using engine::SceneObject;
using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened raises nothing here: the result is just an empty string, so a
    // wrong path shows up later as missing clip text.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Item 34 is the variable-XP card; the others are plain XP or cash cards.
std::string InventoryTable()
{
    // Ids run from 0 to 34 without gaps; only the last row has xp_value 1.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inventory_items>\n";
    for (int id = 0; id <= 34; ++id)
        xml += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"item_" + std::to_string(id) +
               "\" sell_value=\"100\" evo_cost=\"0\" xp_value=\"" + (id == 34 ? "1" : "0") +
               "\" rarity=\"0\" anim_name=\"xpcard_%s_bronze\"/>\n";
    return xml + "</inventory_items>\n";
}

/// The inbox as the feed lesson sees it: every local message it is handed.
class RecordingInbox : public engine::Behaviour, public IServerInbox
{
public:
    // The fields are in the order that DebugAddItem fills them by position, with both numbers
    // after the type taken from the far end of its parameter list. Reordering one without the
    // other would still compile.
    struct Item
    {
        int m_type, m_effect, m_itemType;
        std::string m_title, m_body, m_amount;
    };
    void Initialize() override {}
    void DebugAddItem(int messageType, const std::string& titleString, const std::string& bodyString, const std::string&,
                      const std::string&, const std::string&, const std::string&, int effect, const std::string& effectParam0,
                      const std::string&, long long, const std::string&, int itemType) override
    {
        // Only the first effect parameter is kept, as m_amount; it stays text, so the gift's 250
        // is compared as a string.
        m_items.push_back({messageType, effect, itemType, titleString, bodyString, effectParam0});
    }
    std::vector<Item> m_items;
};

/// The feed screen with its new-user-flow script over cards of the rig's database; the story
/// popup never opens, the tests close the stories themselves.
class NUFFeedMenuSceneTest : public ::testing::Test
{
protected:
    // Builds the world the screen needs before any scene is loaded: records and the inventory
    // table first, then the item allocation, then managers, clips and scene registrations. Cash
    // starts at 100000 so that the lesson is short of silver only where a test lowers it.
    NUFFeedMenuSceneTest()
    {
        m_rig.m_decks.ReadRecords("", "", "");
        m_rig.m_decks.m_model.m_tables.InstallBundle({{"inventory_items_data", InventoryTable()}});
        m_rig.m_decks.m_model.m_items->Allocate();
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        m_inbox = managers->AddComponent<RecordingInbox>();
        CardTemplates::Register();
        // The clips come from the content folder of the source tree, so a check such as the
        // button's pulse runs against the same JSON files that are kept there.
        for (const char* node : {"FeedButton", "CardLimit", "Pulse", "Card"})
            engine::Resources::AddText(std::string(FeedMenuScene::CLIPS) + node,
                                       ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "FeedMenu" /
                                                (std::string(node) + ".json")));
        // The popups get empty builders: opening one puts it on the popup stack without needing
        // its contents.
        for (const char* popup : {FeedMenu::FULL_SCREEN, FeedMenu::ERROR_POPUP, FeedMenu::NOT_ENOUGH_SILVER_POPUP})
            engine::SceneManager::RegisterScene(popup, [](engine::Scene) {});
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME), [](engine::Scene) {});
        FeedMenuScene::Register();
        NUFCardScreens::Register();
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        SceneObject::Create("Teams")->AddComponent<TeamManager>();
        Record().NUFPathProgress.fill(0);
        Record().Cash = 100000;
        m_rig.User().SetMaxTeamValue(1000000);
        // The step state is static and would otherwise carry over from an earlier test.
        NUFControllerBase::NUFStepState(0);
    }
    ~NUFFeedMenuSceneTest() override
    {
        // These statics are not owned by the scene or the rig. A flag or story id left set would
        // make the next test start in the middle of a lesson.
        LazyChild::ChildrenPerAwakeningTarget().clear();
        CardScreenTutorials::Clear();
        CardFullScreenPopulator::WaitForFeedNUFStory = false;
        StoryManager::s_launchParameters = {};
        NUFControllerBase::NUFStepState(0);
    }

    UserStateSave& Record() { return *m_rig.User().GetUserStateSave(); }
    /// Owned cards below their maximum level, the first five in the line-up, and two variable-XP cards.
    void Own(int cards)
    {
        // Card ids cycle through ten values: with 12 cards, i = 10 and 11 give 110 and 111 again,
        // so those two definitions are owned twice. The instances still differ by inventory id.
        DeckData* team = m_rig.m_decks.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK);
        for (int i = 0; i < cards; ++i) {
            const auto card = m_rig.Collection().AddCardInstance(m_rig.Manager().GetNextInventoryID(), 110 + i % 10);
            card->SetLevel(2);
            if (i < 5 && team)
                team->SetCardSlot(card.get(), i);
        }
        // The two XP values and the inventory count of 2 must agree; the test that wants a single
        // report lowers both.
        Record().VariableXpCardValues = {300, 500};
        Record().InventoryItems[34] = 2;
    }
    void Start(Progress progress)
    {
        // The progress has to be in the record before the scene loads, because the script decides
        // while it is set up whether the lesson runs. The frames after loading give the screen
        // time to fill its grid.
        Record().NUFPathProgress[0] = static_cast<int>(progress);
        engine::SceneManager::LoadScene(FeedMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(3);
        m_menu = engine::Object::FindObjectOfType<FeedMenu>();
        m_script = engine::Object::FindObjectOfType<NUFFeedMenuScene>();
        ASSERT_NE(m_menu, nullptr);
        ASSERT_NE(m_script, nullptr);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    static bool Draggable(SceneObject* widget)
    {
        const ItemDragHandler* drag = widget ? widget->GetComponent<ItemDragHandler>() : nullptr;
        return drag && drag->ActiveDrag();
    }
    /// The one draggable widget on the page; none when there is not exactly one.
    SceneObject* TheDraggable() const
    {
        SceneObject* found = nullptr;
        // Only the current page is searched, and inactive widgets are passed over, so a draggable
        // card on another page does not count.
        for (const auto& node : m_menu->Grid()->ChildrenInPage())
            if (node && node->ActiveSelf() && Draggable(node.Get())) {
                if (found)
                    return nullptr;
                found = node.Get();
            }
        return found;
    }
    void DragIn(SceneObject& widget)
    {
        // Sends the three calls of one complete drag, in their order. The script reacts within
        // them, so the tests check the new step straight afterwards without running a frame.
        m_menu->DragStart(&widget);
        m_menu->OnDrop(&widget);
        m_menu->DragEnd(&widget, m_menu->m_topTarget.Get());
    }
    static int StepState() { return NUFControllerBase::NUFStepState(); }

    // Declaration order matters: m_locator is built from m_rig's user, so it has to come after the
    // rig, and it is destroyed before it.
    engine::testing::ConsoleCapture m_console;
    services::testing::TransactionRig m_rig;
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    UITransitionManager* m_transitions = nullptr;
    RecordingInbox* m_inbox = nullptr;
    FeedMenu* m_menu = nullptr;
    NUFFeedMenuScene* m_script = nullptr;
};

// Follows the whole lesson in order, since each step is reachable only through the one before:
// story, base card, first report, second report, feed button, full-screen card, gift and closing
// story.
TEST_F(NUFFeedMenuSceneTest, TheLessonFeedsTheBaseCardTwoVariableXpCardsTopsUpTheSilverAndGivesTheGift)
{
    Own(12);
    Start(Progress::Feed);
    EXPECT_TRUE(m_script->Initialized());
    EXPECT_TRUE(m_menu->m_doingNUF);
    EXPECT_TRUE(CardFullScreenPopulator::WaitForFeedNUFStory);
    EXPECT_EQ(StepState(), 1);
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1005001);
    EXPECT_EQ(TheDraggable(), nullptr);

    // Raising the event by hand stands for the player closing the story; until then no card on the
    // page can be dragged.
    StoryManager::StoryWindowClosed.Raise();
    SceneObject* base = TheDraggable();
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->Name().ends_with(NUFFeedMenuScene::NEWEST_CARD_MARK));
    std::vector<std::shared_ptr<CardInstance>> cards;
    // The loop overwrites its pick, so the last card in collection order with evolution level 1
    // wins. That is the one the lesson must offer as base card.
    m_rig.Collection().GetAllCards(cards);
    std::shared_ptr<CardInstance> expected;
    for (const auto& card : cards)
        if (card->GetCardData().GetEvoLevel() == 1)
            expected = card;
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(base->GetComponent<UICard>()->GetCardInstance()->GetID(), expected->GetID());
    EXPECT_EQ(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerIn);

    DragIn(*base);
    EXPECT_EQ(StepState(), 2);
    SceneObject* first = TheDraggable();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetComponent<UIInventoryCard>(), nullptr);
    EXPECT_EQ(first->GetComponent<UIInventoryCard>()->InventoryID, 34);
    EXPECT_FALSE(m_menu->m_ConfirmButton->GetSceneObject()->ActiveSelf());

    DragIn(*first);
    EXPECT_EQ(StepState(), 3);
    SceneObject* second = TheDraggable();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(m_menu->m_ConfirmButton->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(m_menu->m_ConfirmButtonAnimation->IsAnimationPlaying(FeedMenu::BTN_PULSE));

    // The second card doubles the cost; the silver held falls 180 short of it.
    const int cost = 2 * m_menu->GetCurrentfeedCost();
    ASSERT_GT(cost, 180);
    Record().Cash = cost - 180;
    DragIn(*second);
    EXPECT_EQ(StepState(), 4);
    EXPECT_EQ(m_menu->GetCurrentfeedCost(), cost);
    EXPECT_EQ(Record().Cash, cost);
    engine::ui::Button* feed = m_menu->m_ConfirmButton.Get();
    EXPECT_TRUE(feed->Interactable());
    EXPECT_EQ(TheDraggable(), nullptr);
    EXPECT_EQ(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerStartTap);

    // Switched off by the screen, the button is back a second later.
    feed->SetInteractable(false);
    // Thirty frames are half a second, still inside the one-second safety delay; 35 more make 65
    // frames, about 1.08 seconds, which is just past it.
    Frames(30);
    EXPECT_FALSE(feed->Interactable());
    Frames(35);
    EXPECT_TRUE(feed->Interactable());

    feed->OnClick().Invoke();
    Frames(2);
    EXPECT_EQ(m_script->Finger(), nullptr);
    EXPECT_TRUE(m_transitions->PopupStackContains(FeedMenu::FULL_SCREEN));
    EXPECT_FALSE(m_menu->GetSceneObject()->ActiveInHierarchy()) << "hidden behind the full-screen card";
    EXPECT_EQ(IFeedMenuTutorial::Find(), m_script) << "the full-screen card still reaches the lesson";
    // The top-up covered the cost and nothing more, so paying leaves zero.
    EXPECT_EQ(Record().Cash, 0);
    EXPECT_TRUE(m_inbox->m_items.empty());

    // The rig's app shell is an inbox too, found first: it stands aside for the recording one.
    SceneObject* shell = SceneObject::Find("App shell");
    ASSERT_NE(shell, nullptr);
    // The shell is off only while the popup closes and the gift is sent, then goes back on for the
    // rest of the test.
    shell->SetActive(false);
    // Closing the card is what finishes the feed here; the test has not called OnFeedFinished
    // itself at this point.
    m_transitions->ClosePopup(FeedMenu::FULL_SCREEN);
    Frames(2);
    shell->SetActive(true);
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::Multiplayer));
    EXPECT_EQ(StepState(), 0);
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1005004);
    EXPECT_FALSE(m_menu->m_doingNUF);
    ASSERT_EQ(m_inbox->m_items.size(), 1u);
    const RecordingInbox::Item& gift = m_inbox->m_items.front();
    EXPECT_EQ(gift.m_type, 1);
    EXPECT_EQ(gift.m_title, "[ID_INSTALL_GIFT_TITLE]");
    EXPECT_EQ(gift.m_body, "[ID_INSTALL_GIFT_BODY]");
    EXPECT_EQ(gift.m_effect, 2);
    EXPECT_EQ(gift.m_amount, "250");
    EXPECT_EQ(gift.m_itemType, 2);
    EXPECT_TRUE(m_script->AthleteWasFed());
    // The full-screen card must go on waiting until the closing story is dismissed, so the flag is
    // checked on both sides of the event.
    EXPECT_TRUE(CardFullScreenPopulator::WaitForFeedNUFStory);
    StoryManager::StoryWindowClosed.Raise();
    EXPECT_FALSE(CardFullScreenPopulator::WaitForFeedNUFStory);

    // The full-screen card's own end of the feed comes too late to give twice.
    m_script->OnFeedFinished();
    EXPECT_EQ(m_inbox->m_items.size(), 1u);
}

TEST_F(NUFFeedMenuSceneTest, TheScoutingReportsAreLaidOutInTheGridBesideTheAthletes)
{
    // Made under the screen's card holder, they must still be placed on the page the player sees.
    Own(12);
    // Starting past the feed step keeps the lesson out of the way, so the grid is seen as the
    // screen itself lays it out.
    Start(Progress::Multiplayer);
    // The reports are looked for on the last page, behind the athletes.
    m_menu->LastPage();
    int reports = 0;
    for (const auto& node : m_menu->Grid()->ChildrenInPage())
        if (SceneObject* widget = node.Get(); widget && widget->ActiveSelf()) {
            EXPECT_EQ(widget->GetTransform()->Parent(), m_menu->Grid()->GetTransform()) << widget->Name();
            reports += widget->GetComponent<UIInventoryCard>() ? 1 : 0;
        }
    EXPECT_EQ(reports, 2);
}

// Five athletes and one report make six cards, below MIN_GRID_CHILDREN. The check happens after
// the opening story, so that story has been launched, while the closing one and the gift must not
// follow.
TEST_F(NUFFeedMenuSceneTest, TooFewGridCardsSkipToMultiplayerWithoutAGift)
{
    Own(5);
    Record().InventoryItems[34] = 1;
    Record().VariableXpCardValues = {300};
    Start(Progress::Feed);
    StoryManager::StoryWindowClosed.Raise();
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::Multiplayer));
    EXPECT_EQ(StepState(), 0);
    EXPECT_FALSE(m_menu->m_doingNUF);
    EXPECT_FALSE(CardFullScreenPopulator::WaitForFeedNUFStory);
    EXPECT_TRUE(m_inbox->m_items.empty());
    // Still the opening story's id: skipping launches no second story.
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1005001);
}

TEST_F(NUFFeedMenuSceneTest, AtMultiplayerTheFeedScreenIsLeftAlone)
{
    Own(12);
    Start(Progress::Multiplayer);
    EXPECT_FALSE(m_script->Initialized());
    EXPECT_FALSE(m_menu->m_doingNUF);
    EXPECT_FALSE(CardFullScreenPopulator::WaitForFeedNUFStory);
    EXPECT_EQ(m_script->Finger(), nullptr);
    // Compared with freshly made parameters, which shows that no story was launched at all.
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, StoryManager::LaunchParameters{}.StoryId);
    int draggable = 0;
    for (const auto& node : m_menu->Grid()->ChildrenInPage())
        draggable += node && node->ActiveSelf() && Draggable(node.Get()) ? 1 : 0;
    // More than one draggable card means the grid was not narrowed down to a single choice as it
    // is in the lesson.
    EXPECT_GT(draggable, 1);
}

}  // namespace
