/*
 * Runs the real sell screen inside a small engine with a player, a card collection and recorded
 * audio, and checks what dragging, selling, paging and sorting do to the widgets, the purse and
 * the saved records. The fixture installs the tables, services and scenes; a test then gives the
 * player cards, calls Open, and drives the menu through Place, TakeBack and the button handlers.
 * Holdings come before Open, since the grid is filled from them as the screen starts. The kill
 * tests add a store on disk and check what a sale leaves in it.
 */
#include "cards/sell/SellMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ui/LocaliseText.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/animation/testing/UIAnimTestScene.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/sell/SellMenuScene.h"
#include "cards/team/TeamMenu.h"
#include "cards/team/TeamScenes.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "platform/audio/NativeAudio.h"
#include "services/AccountSession.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/SaveManager.h"
#include "storage/testing/KillHarness.h"

namespace {

using engine::SceneObject;
using services::testing::TransactionRig;

constexpr int CASH = 0;
constexpr int EVO = 1;
constexpr int XP = 2;
// The variable-XP item: each unit has a value of its own in the player's VariableXpCardValues
// list, so a unit is known by its index there and not just by its item id.
constexpr int VARIABLE_XP = 34;

/// Cash 0 (sells for 40), evolution 1 (60), XP 2 (80), the variable-XP card 34 (25); ids between are cash.
std::string ItemsTable()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inventory_items>\n";
    // Writes a row for each id from 0 to 34 without a gap. Id 7, for example, sells for 10 with no
    // evolution cost and no XP.
    for (int id = 0; id <= VARIABLE_XP; ++id) {
        const int value = id == CASH ? 40 : id == EVO ? 60 : id == XP ? 80 : id == VARIABLE_XP ? 25 : 10;
        const bool xp = id == XP || id == VARIABLE_XP;
        text += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"item" + std::to_string(id) + "\" sell_value=\"" +
                std::to_string(value) + "\" evo_cost=\"" + (id == EVO ? "5" : "0") + "\" xp_value=\"" + (xp ? "50" : "0") +
                "\" rarity=\"1\" anim_name=\"a\"/>\n";
    }
    return text + "</inventory_items>\n";
}

// Stands in for the challenge service and keeps each logged event as four numbers: type, amount,
// repeat count, and 1 or 0 for the automatic save.
class CountingChallenges final : public engine::Behaviour, public IServerChallenges
{
public:
    void LogEvent(int type, int amount, int numTimesToLog, bool autoSave) override
    {
        m_logged.push_back({type, amount, numTimesToLog, autoSave ? 1 : 0});
    }
    std::vector<std::vector<int>> m_logged;
};

class SellMenuTest : public ::testing::Test
{
protected:
    // The order matters: the item table is installed before Allocate reads it, and the allocated
    // resource is then put into a copy of the current card services, which keeps the other
    // services as they were. The managers and scenes come after that, before a test can open the
    // screen.
    SellMenuTest()
    {
        m_rig.m_decks.ReadRecords("", "", "");
        m_users.m_userState = &m_rig.User();
        m_rig.m_decks.m_model.m_tables.InstallBundle({{"inventory_items_data", ItemsTable()}});
        EXPECT_TRUE(m_items.Allocate());
        CardModelServices services = CardModelServices::Current();
        services.m_inventoryItemsDataResource = &m_items;
        CardModelServices::Install(services);
        m_rig.User().SetMaxTeamValue(1'000'000);
        // Forty counts, all zero, cover the table's ids 0 to 34, so Hold can write to any of them
        // by index.
        m_rig.User().GetUserStateSave()->InventoryItems.assign(40, 0);
        SceneObject* app = SceneObject::Create("App");
        m_transitions = app->AddComponent<UITransitionManager>();
        m_teams = app->AddComponent<TeamManager>();
        app->AddComponent<UIAnimationManager>();
        app->AddComponent<UIAnimSequenceManager>();
        m_challenges = app->AddComponent<CountingChallenges>();
        NativeAudio::SetSystem(m_audio);
        app->AddComponent<AudioManager>();
        CardTemplates::Register();
        SellMenuScene::Register();
        // An empty scene is enough here: the tests look for the popup's name on the transition
        // stack, not at its content.
        engine::SceneManager::RegisterScene("ErrorPopup", [](engine::Scene) { SceneObject::Create("ErrorPopup"); });
        // The clips are the shipped ones, read from the source tree, so the animation checks cover
        // the real clip names and timings.
        for (std::string_view clips : {SellMenuScene::MENU_CLIPS, SellMenuScene::CONFIRM_CLIPS, SellMenuScene::CARD_LIMIT_CLIPS})
            engine::Resources::AddText(std::string(clips), ReadClips(clips));
    }
    ~SellMenuTest() override
    {
        // The audio system and the map of awakening targets are global and outlive the fixture, so
        // they are reset here before the next test starts.
        NativeAudio::SetSystem(nullptr);
        LazyChild::ChildrenPerAwakeningTarget().clear();
    }
    static std::string ReadClips(std::string_view asset)
    {
        // A file that cannot be opened gives an empty string, not an error; a wrong path shows up
        // later as an animation or layout that is not there.
        std::ifstream in(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / (std::string(asset) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Each call takes a fresh inventory id, so the same athlete can be owned more than once as
    // separate cards.
    std::shared_ptr<CardInstance> Own(int cardId) { return m_rig.Collection().AddCardInstance(m_rig.Manager().GetNextInventoryID(), cardId); }
    /// Five cheap athletes, so a team can still be formed after a sale.
    void OwnATeam()
    {
        for (int id = 100; id <= 104; ++id)
            Own(id);
    }
    void Hold(int itemId, int count) { m_rig.User().GetUserStateSave()->InventoryItems[static_cast<std::size_t>(itemId)] = count; }
    std::vector<int>& VariableXp() { return m_rig.User().GetUserStateSave()->VariableXpCardValues; }
    SellMenu& Open()
    {
        // The scene is loaded additively, which keeps the fixture's App object and its managers
        // alive. Two frames let the screen start up and fill its grid before a test touches it.
        engine::SceneManager::LoadScene(SellMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(2);
        SellMenu* menu = engine::Object::FindObjectOfType<SellMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Each step is a sixtieth of a second, so 30 frames are half a second of animation time.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(1.0f / 60.0f);
    }
    // Finds the widget that shows a record now. Widgets are reused, so a match needs both an
    // active widget and this record on it; the result is null when the record is not on the shown
    // page.
    static SceneObject* Widget(const SellMenu& menu, const LazyChild* item)
    {
        for (const auto& target : menu.Grid()->AwakeningTargets())
            if (SceneObject* widget = target->Widget.Get(); widget && widget->ActiveSelf() && target->ActiveLazyChild.get() == item)
                return widget;
        return nullptr;
    }
    // Finds the athlete's record by the address of its card object, not by its card id, and then
    // looks up the widget for that record. A card loaded anew under the same id would not match.
    static SceneObject* Widget(const SellMenu& menu, const CardInstance& card)
    {
        for (const auto& item : menu.Grid()->LazyChildren())
            if (const auto* athlete = dynamic_cast<const SellMenu::UILazyCard*>(item.get()); athlete && athlete->m_cardInstance.get() == &card)
                return Widget(menu, item.get());
        return nullptr;
    }
    /// The grid's inventory records of an item, in grid order.
    static std::vector<SellMenu::UILazyInventoryCard*> Units(const SellMenu& menu, int itemId)
    {
        std::vector<SellMenu::UILazyInventoryCard*> units;
        for (const auto& item : menu.Grid()->LazyChildren())
            if (auto* unit = dynamic_cast<SellMenu::UILazyInventoryCard*>(item.get()); unit && unit->CardId == itemId)
                units.push_back(unit);
        return units;
    }
    static bool Draggable(SceneObject* widget) { return widget->GetComponent<ItemDragHandler>()->ActiveDrag(); }
    // Athletes and inventory units have different card components, so the flag is read from
    // whichever one the widget has.
    static bool Darkened(SceneObject* widget)
    {
        if (UICard* card = widget->GetComponent<UICard>())
            return card->GetDarkenatorStatus();
        return widget->GetComponent<UIInventoryCard>()->GetDarkenatorStatus();
    }
    // Goes through a whole drag by calling the three handlers in the order a real one gives:
    // start, drop, then end with the top target under the pointer. A null widget fails the test
    // but ends just this helper, so the caller runs on.
    static void Place(SellMenu& menu, SceneObject* widget)
    {
        ASSERT_NE(widget, nullptr);
        menu.DragStart(widget);
        menu.OnDrop(widget);
        menu.DragEnd(widget, menu.m_topTarget.Get());
    }
    // The same three steps for a card in a slot, ended over the bottom target. The cards after it
    // move up one place, so an index read before this call may name another card afterwards.
    static void TakeBack(SellMenu& menu, std::size_t index)
    {
        SceneObject* placed = menu.SellCards().at(index).m_node.Get();
        menu.DragStart(placed);
        menu.OnDrop(placed);
        menu.DragEnd(placed, menu.m_bottomTarget.Get());
    }
    static std::string Total(const SellMenu& menu) { return menu.m_sellValueText->GetText(); }

    /// The error lines logged so far, one a line; the missing string tables are left out.
    std::string Errors() const
    {
        std::string lines;
        for (const auto& line : m_console.Lines())
            if (line.m_severity == engine::LogSeverity::Error && line.m_message.rfind("[Localisation]", 0) != 0)
                lines += line.m_message + "\n";
        return lines;
    }

    // Members are built in this order and destroyed in reverse: the console is there first and
    // goes last, so it also hears lines logged while the rest is set up and torn down, and the
    // engine outlives the rig.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    TransactionRig m_rig;
    storage::testing::FakePlayerStateServices m_users;
    InventoryItemsDataResource m_items;
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
    CountingChallenges* m_challenges = nullptr;
    std::shared_ptr<RecordingAudioSystem> m_audio = std::make_shared<RecordingAudioSystem>();
};

// Checks the total step by step, from an athlete whose value grows with its level to inventory
// units that sell at their table price.
TEST_F(SellMenuTest, PlacingAddsEachCardsSellValueToTheTotal)
{
    const auto card = Own(110);
    // The card data is const to the game, so the test casts that away to set its own price: 100
    // plus 10 for each of 5 levels gives 150.
    auto& data = const_cast<CardData&>(card->GetCardData());
    data.m_sellValue = 100;
    data.m_cardMetaData.sell_increase_per_lvl = 10;
    card->SetLevel(5);
    Hold(CASH, 2);
    Hold(EVO, 1);
    Hold(XP, 1);
    SellMenu& menu = Open();
    EXPECT_EQ(Errors(), "");
    // Before the first placing the total has no plus sign; after it the text is a plus sign, a
    // space and the sum.
    EXPECT_EQ(Total(menu), "0");
    EXPECT_EQ(menu.m_pageNum->GetText(), "1 / 1");

    Place(menu, Widget(menu, *card));
    EXPECT_EQ(menu.SellValue(), 150);
    EXPECT_EQ(Total(menu), "+ 150");
    // A cash card twice, an evolution card and an XP card, each at its item's value.
    for (const int id : {CASH, CASH, EVO, XP})
        for (auto* unit : Units(menu, id))
            if (Draggable(Widget(menu, unit))) {
                Place(menu, Widget(menu, unit));
                break;
            }
    // 150 for the athlete, 80 for two cash units, 60 for evolution and 80 for XP make 370.
    EXPECT_EQ(menu.SellValue(), 150 + 40 + 40 + 60 + 80);
    EXPECT_EQ(Total(menu), "+ 370");
    ASSERT_EQ(menu.SellCards().size(), 5u);
    // A placed inventory card knows its grid record; the grid card is framed and fixed.
    const auto unit = std::dynamic_pointer_cast<SellMenu::UILazyInventoryCard>(menu.SellCards()[4].m_item.lock());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->CardId, XP);
    SceneObject* gridXp = Widget(menu, unit.get());
    EXPECT_FALSE(Draggable(gridXp));
    EXPECT_TRUE(Darkened(gridXp));
    // The slot's widget is a separate object from the grid's, and both lead to the same record.
    // That link is how a card in a slot can be matched to its place in the grid.
    EXPECT_EQ(menu.SellCards()[4].m_node->GetComponent<UIInventoryCard>()->AssociatedLazyChild, unit.get());
}

// Fourteen units leave two spare once the twelve slots are full. The spares must be blocked while
// the slots are full and freed as soon as one slot opens.
TEST_F(SellMenuTest, TwelvePlacedDarkenTheRestAndTakingOneBackFreesThem)
{
    Hold(CASH, 14);
    SellMenu& menu = Open();
    const auto units = Units(menu, CASH);
    ASSERT_EQ(units.size(), 14u);
    for (int i = 0; i < SellMenu::SLOTS; ++i)
        Place(menu, Widget(menu, units[static_cast<std::size_t>(i)]));
    ASSERT_EQ(menu.SellCards().size(), 12u);
    for (std::size_t i = 12; i < units.size(); ++i) {
        SceneObject* spare = Widget(menu, units[i]);
        ASSERT_NE(spare, nullptr);
        EXPECT_TRUE(Darkened(spare));
        EXPECT_FALSE(Draggable(spare));
    }
    // A drag begun before the slots filled up is ignored at its drop, and its marks are cleared.
    SceneObject* spare = Widget(menu, units[12]);
    // Full slots have switched dragging off on this card, so it is switched back on by hand to
    // stand for a drag that began earlier.
    spare->GetComponent<ItemDragHandler>()->ActiveDrag(true);
    Place(menu, spare);
    EXPECT_TRUE(menu.MaxSellCardsReached());
    EXPECT_EQ(menu.SellCards().size(), 12u);
    EXPECT_FALSE(Darkened(spare));

    // Takes the fourth card out of twelve, so that both the cards before it and those after it are
    // put to the test: 11 times 40 leaves 440.
    TakeBack(menu, 3);
    EXPECT_EQ(menu.SellCards().size(), 11u);
    EXPECT_EQ(menu.SellValue(), 11 * 40);
    for (std::size_t i = 12; i < units.size(); ++i) {
        EXPECT_FALSE(Darkened(Widget(menu, units[i])));
        EXPECT_TRUE(Draggable(Widget(menu, units[i])));
    }
    // The freed card is back in the grid, the rest moved up one slot.
    EXPECT_TRUE(Draggable(Widget(menu, units[3])));
    // The card that was in slot 4 now sits in slot 3, whose placeholder stays hidden. The gap has
    // moved to the end, so the last slot shows its placeholder again.
    EXPECT_EQ(menu.SellCards()[3].m_node->GetTransform()->Parent(), menu.m_sellCardNodes[3]->GetTransform());
    EXPECT_FALSE(menu.m_sellCardNodes[3]->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(menu.m_sellCardNodes[11]->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf());
}

// The instruction comes back 0.8 seconds after the last card leaves, which is 48 frames. The test
// looks on both sides of that moment and then cancels a second wait.
TEST_F(SellMenuTest, TakingBackTheLastCardShowsZeroAndBringsTheInstructionBack)
{
    Hold(EVO, 1);
    SellMenu& menu = Open();
    UIAnimationComp* button = menu.m_ConfirmButtonAnimation.Get();
    UIAnimationComp* text = menu.m_MenuAnimation.Get();
    Place(menu, Widget(menu, Units(menu, EVO).front()));
    EXPECT_TRUE(button->IsAnimationPlaying("confirm_button_pulse"));
    EXPECT_TRUE(text->IsAnimationPlaying(SellMenu::SELL_TEXT_OUT));

    TakeBack(menu, 0);
    // An emptied selection reads "+ 0", unlike the plain "0" of a freshly opened screen.
    EXPECT_EQ(Total(menu), "+ 0");
    EXPECT_TRUE(menu.SellCards().empty());
    EXPECT_FALSE(button->IsAnimationPlaying("confirm_button_pulse"));
    EXPECT_TRUE(button->IsAnimationPlaying("confirm_btn_out"));
    ASSERT_NE(FindUIAnimSequenceManager()->GetSequenceByName(SellMenu::SELL_TEXT_SEQUENCE), nullptr);
    // 30 frames are 0.5 seconds, still inside the wait; the 25 that follow bring it to about 0.92
    // seconds, past the 0.8.
    Frames(30);
    EXPECT_FALSE(text->IsAnimationPlaying(SellMenu::SELL_TEXT_IN));
    Frames(25);
    EXPECT_TRUE(text->IsAnimationPlaying(SellMenu::SELL_TEXT_IN));

    // A new first card within the wait takes the instruction's return away.
    Frames(30);
    Place(menu, Widget(menu, Units(menu, EVO).front()));
    TakeBack(menu, 0);
    // The sequence is fetched before the next placing, so its Deleted flag can still be read after
    // the placing has cancelled it.
    const auto waiting = FindUIAnimSequenceManager()->GetSequenceByName(SellMenu::SELL_TEXT_SEQUENCE);
    ASSERT_NE(waiting, nullptr);
    Place(menu, Widget(menu, Units(menu, EVO).front()));
    EXPECT_TRUE(waiting->Deleted);
    // A full second is longer than the wait, so an instruction that was still due would have
    // started by now.
    Frames(60);
    EXPECT_FALSE(text->IsAnimationPlaying(SellMenu::SELL_TEXT_IN));
}

TEST_F(SellMenuTest, TheFirstPlacedCardFadesTheInstructionOutAndLeavesTheScreenShown)
{
    Hold(EVO, 1);
    SellMenu& menu = Open();
    Place(menu, Widget(menu, Units(menu, EVO).front()));
    Frames(30);
    const auto* screen = menu.GetSceneObject()->GetComponent<engine::ui::CanvasGroup>();
    // A screen without a canvas group has nothing to fade it, so that counts as fully shown.
    EXPECT_TRUE(!screen || screen->Alpha() == 1.0f) << "the sell screen faded with its instruction";
    const auto* instruction = menu.m_selectCardsToSellText->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->Alpha(), 0.0f);
}

// Sells units 0 and 2 of the list and keeps the one between them, so both the value list and the
// kept unit's index have to come out right.
TEST_F(SellMenuTest, SellingTwoOfThreeEqualVariableXpCardsRemovesExactlyThose)
{
    // The five athletes are needed even though none is sold: a sale that leaves too few for a team
    // is refused.
    OwnATeam();
    Hold(VARIABLE_XP, 3);
    // The two of equal value are not neighbours: one shared index would remove 120 and then 300.
    VariableXp() = {120, 300, 120};
    const int cash = m_rig.User().GetCash();
    SellMenu& menu = Open();
    auto units = Units(menu, VARIABLE_XP);
    ASSERT_EQ(units.size(), 3u);
    const SellMenu::UILazyInventoryCard* kept = nullptr;
    for (auto* unit : units) {
        // Picks the unit by its index in the value list, because the grid may show the units in
        // another order.
        if (unit->VariableXpIndex == 1)
            kept = unit;
        else
            Place(menu, Widget(menu, unit));
    }
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(menu.SellCards().size(), 2u);

    menu.SellMenuConfirmOnClick();
    EXPECT_EQ(VariableXp(), std::vector<int>{300});
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(VARIABLE_XP), 1);
    // Two units at the table price of 25 pay 50; the XP values 120 and 300 play no part in the
    // price.
    EXPECT_EQ(m_rig.User().GetCash(), cash + 50);
    units = Units(menu, VARIABLE_XP);
    ASSERT_EQ(units.size(), 1u);
    // The kept record must be the same object as before, so the sale takes records out of the grid
    // and does not build it anew. Its index drops from 1 to 0, since one sold index lay below it.
    EXPECT_EQ(units.front(), kept);
    EXPECT_EQ(units.front()->VariableXpIndex, 0);
    EXPECT_TRUE(menu.SellCards().empty());
    EXPECT_EQ(Total(menu), "+ 0");
    ASSERT_EQ(m_challenges->m_logged.size(), 1u);
    // The coins are logged as an amount of 1 repeated 50 times, in one call and without an
    // automatic save.
    EXPECT_EQ(m_challenges->m_logged.front(),
              (std::vector<int>{static_cast<int>(ChallengeType::earnXSilverCoinsFromSellingCashCards), 1, 50, 0}));
    EXPECT_EQ(m_audio->m_played, std::vector<std::string>{"event:/master/sfx/ui/card_management/card_sell"});
}

TEST_F(SellMenuTest, KeptVariableXpCardsKeepTheirOwnValuesWhateverTheGridOrder)
{
    // Index 1 has no removed index below it and stays, 2 is removed and becomes -1, and 0 stays.
    // In the next case 3 has both 0 and 2 below it and becomes 1, while 1 has just 0 below it and
    // becomes 0. The results stay in the order of the input.
    EXPECT_EQ(SellMenu::RenumberedVariableXp({1, 2, 0}, {2}), (std::vector<int>{1, -1, 0}));
    EXPECT_EQ(SellMenu::RenumberedVariableXp({3, 0, 1, 2}, {0, 2}), (std::vector<int>{1, -1, 0, -1}));
    EXPECT_EQ(SellMenu::RenumberedVariableXp({0, 1}, {}), (std::vector<int>{0, 1}));
}

TEST_F(SellMenuTest, SellingTheAthletesRemovesThemFromTheGridAndPays)
{
    OwnATeam();
    const auto sold = Own(110);
    const auto kept = Own(111);
    const int cash = m_rig.User().GetCash();
    SellMenu& menu = Open();
    const std::size_t items = menu.Grid()->LazyChildren().size();
    Place(menu, Widget(menu, *sold));
    // The value is read before the sale; the shared pointer keeps the card object alive after the
    // collection has dropped it.
    const int value = sold->GetSellValue();
    menu.SellMenuConfirmOnClick();
    EXPECT_EQ(m_rig.Collection().GetCardByInstanceID(sold->GetInstanceID()), nullptr);
    EXPECT_EQ(m_rig.User().GetCash(), cash + value);
    EXPECT_EQ(menu.Grid()->LazyChildren().size(), items - 1);
    EXPECT_EQ(Widget(menu, *sold), nullptr);
    EXPECT_NE(Widget(menu, *kept), nullptr);
    // With its card sold, slot 0 shows its placeholder again.
    EXPECT_TRUE(menu.m_sellCardNodes[0]->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf());
}

// The player owns a single athlete, so selling it would leave no team. The sale must stop before
// anything is taken, paid or logged, and the card stays in its slot.
TEST_F(SellMenuTest, ALeftOverTeamThatCannotFormKeepsEverything)
{
    const auto card = Own(110);
    const int cash = m_rig.User().GetCash();
    SellMenu& menu = Open();
    Place(menu, Widget(menu, *card));
    menu.SellMenuConfirmOnClick();
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "LEFT_UNABLE_TO_FORM_TEAM");
    EXPECT_TRUE(m_transitions->PopupStackContains("ErrorPopup"));
    EXPECT_NE(m_rig.Collection().GetCardByInstanceID(card->GetInstanceID()), nullptr);
    EXPECT_EQ(m_rig.User().GetCash(), cash);
    EXPECT_EQ(menu.SellCards().size(), 1u);
    EXPECT_TRUE(m_challenges->m_logged.empty());
}

TEST_F(SellMenuTest, AthletesInTheLineUpCannotBeDraggedAndSayTheyAreInTheTeam)
{
    // The cards as the game dresses them, with the tag's label.
    engine::Resources::AddText("Layouts/Card_Med", ReadClips("Layouts/Card_Med"));
    OwnATeam();
    const auto free = Own(110);
    std::vector<std::shared_ptr<CardInstance>> team;
    DeckData* deck = m_rig.m_decks.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK);
    ASSERT_NE(deck, nullptr);
    // Collection positions 0 to 4 fill the line-up. Athlete 110 was added sixth and stays outside
    // it, which the last two checks depend on.
    for (int i = 0; i < 5; ++i) {
        team.push_back(m_rig.Collection().GetCard(i));
        deck->SetCardSlot(team.back().get(), i);
    }
    SellMenu& menu = Open();
    SceneObject* inTeam = Widget(menu, *team.front());
    ASSERT_NE(inTeam, nullptr);
    EXPECT_FALSE(Draggable(inTeam));
    EXPECT_TRUE(inTeam->GetComponent<UICard>()->GetTeamStatus());
    engine::Transform* label = inTeam->GetTransform()->Find("marks/in_team/LayoutLabel");
    ASSERT_NE(label, nullptr) << "a darkened card with a bare tag says nothing";
    EXPECT_TRUE(label->GetSceneObject()->ActiveInHierarchy());
    ASSERT_NE(label->GetSceneObject()->GetComponent<LocaliseText>(), nullptr);
    EXPECT_EQ(label->GetSceneObject()->GetComponent<LocaliseText>()->Key(), "LAYOUT_IN_TEAM");
    SceneObject* sellable = Widget(menu, *free);
    EXPECT_TRUE(Draggable(sellable));
    EXPECT_FALSE(sellable->GetTransform()->Find("marks/in_team")->GetSceneObject()->ActiveSelf());
}

TEST_F(SellMenuTest, TheTeamHubsSellButtonChangesToTheSellScreen)
{
    OwnATeam();
    // The hub plays clips of its own, which the fixture does not add.
    for (const char* asset : {"TeamMenu/Menu", "TeamMenu/Share", "TeamMenu/CardLimit"})
        engine::Resources::AddText(std::string("UIAnim/") + asset, ReadClips(std::string("UIAnim/") + asset));
    TeamScenes::Register();
    engine::SceneManager::LoadScene(TeamMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(3);
    TeamMenu* hub = engine::Object::FindObjectOfType<TeamMenu>();
    ASSERT_NE(hub, nullptr);
    hub->GetTransform()->Find("Entries/SellButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // The change replaces every scene, this rig's managers too, so the test stops at the request.
    EXPECT_EQ(m_transitions->LoadTimeToMeasure(), SellMenu::SCENE_NAME);
}

TEST_F(SellMenuTest, TheGridTakesTheSellScreensOwnRememberedSort)
{
    Hold(XP, 1);
    Hold(CASH, 1);
    Hold(EVO, 1);
    m_teams->SellSort = CardSort::SortPrice;
    m_teams->SellSortDirection = 0;
    // Open loads the scene directly and not through the transition manager, so the current
    // screen's name is set by hand. It must be in place before the grid is filled, for the sell
    // screen's own sort to be chosen.
    m_transitions->LoadTimeToMeasure(SellMenu::SCENE_NAME);
    SellMenu& menu = Open();
    EXPECT_EQ(menu.Grid()->CurrentSort(), CardSort::SortPrice);
    std::vector<int> ids;
    for (const auto& item : menu.Grid()->LazyChildren())
        if (const auto* unit = dynamic_cast<const SellMenu::UILazyInventoryCard*>(item.get()))
            ids.push_back(unit->CardId);
    // Price order with direction 0 runs upwards: 40 for cash, 60 for evolution, 80 for XP. By item
    // id the order would be the same, so the check of the sort mode above is needed too.
    EXPECT_EQ(ids, (std::vector<int>{CASH, EVO, XP}));
}

TEST_F(SellMenuTest, ARefusedSaleKeepsThePlacedCardsAndTheTotal)
{
    OwnATeam();
    Hold(CASH, 1);
    SellMenu& menu = Open();
    Place(menu, Widget(menu, Units(menu, CASH).front()));
    // Without the game services the sale cannot go through.
    SingletonsManager::SingletonMap saved = SingletonsManager::p_instance()->p_singletons();
    SingletonsManager::SingletonMap without = saved;
    without.erase(std::type_index(typeid(DWKServerManager)));
    SingletonsManager::p_instance()->p_singletons(without);
    m_rig.Manager().GetSceneObject()->SetActive(false);
    menu.SellMenuConfirmOnClick();
    m_rig.Manager().GetSceneObject()->SetActive(true);
    SingletonsManager::p_instance()->p_singletons(saved);
    EXPECT_EQ(menu.SellCards().size(), 1u);
    // The card stays in its slot and the total still reads 40, so the player can try again without
    // placing it anew.
    EXPECT_EQ(Total(menu), "+ 40");
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(CASH), 1);
    EXPECT_EQ(Units(menu, CASH).size(), 1u);
    EXPECT_TRUE(m_challenges->m_logged.empty());
    EXPECT_TRUE(m_audio->m_played.empty());
}

// Pages count from 1. The first and previous buttons are off on page 1, the next and last buttons
// on the final page.
TEST_F(SellMenuTest, PagingMovesTheGridSetsThePageButtonsAndKeepsThePlacedMarks)
{
    Hold(CASH, 40);
    SellMenu& menu = Open();
    const int pages = menu.TotalPages();
    ASSERT_GT(pages, 2);
    EXPECT_FALSE(menu.m_previousPageBtn->IsInteractable());
    EXPECT_TRUE(menu.m_nextPageBtn->IsInteractable());
    const auto units = Units(menu, CASH);
    SceneObject* first = Widget(menu, units.front());
    Place(menu, first);

    // Moving away puts other records on the widgets, so the placed unit's marks have to follow its
    // record and not the widget it was dragged from.
    menu.NextPageOnClick();
    EXPECT_EQ(menu.m_pageNum->GetText(), "2 / " + std::to_string(pages));
    EXPECT_TRUE(menu.m_previousPageBtn->IsInteractable());
    EXPECT_TRUE(menu.m_firstPageBtn->IsInteractable());
    menu.LastPage();
    EXPECT_EQ(menu.CurrentPage(), pages);
    EXPECT_FALSE(menu.m_nextPageBtn->IsInteractable());
    EXPECT_FALSE(menu.m_lastPageBtn->IsInteractable());
    menu.FirstPage();
    EXPECT_EQ(menu.CurrentPage(), 1);
    EXPECT_FALSE(menu.m_firstPageBtn->IsInteractable());
    // The placed unit's grid card is marked again on its page.
    SceneObject* again = Widget(menu, units.front());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(Draggable(again));
    EXPECT_TRUE(Darkened(again));
}

// The sale's store in a folder of its own, with the player's records bound into the save tree.
class SellMenuKillTest : public SellMenuTest
{
protected:
    // A member of the derived class, so it is made after the whole base fixture and destroyed
    // before it. Steps that need the store, such as BindSaveTree, therefore belong in the test
    // body and not in the base constructor.
    storage::testing::ScopedTempStore m_tempStore;
};

TEST_F(SellMenuKillTest, ASaleKilledAtAnyWriteIsOnDiskWholeOrNotAtAll)
{
    // Bound first: binding reads the collection back, which makes its card objects anew.
    m_rig.BindSaveTree();
    OwnATeam();
    const auto sold = Own(110);
    const auto alsoSold = Own(111);
    // Puts the state before the sale on disk, which gives the kill runs an old state to compare
    // with.
    m_rig.Saves().SaveDataTree();
    SellMenu& menu = Open();
    Place(menu, Widget(menu, *sold));
    Place(menu, Widget(menu, *alsoSold));
    ASSERT_EQ(menu.SellCards().size(), 2u);

    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [&menu] { menu.SellMenuConfirmOnClick(); }, 12, 5, storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:nii", "DWK:dm"}));
    EXPECT_GT(outcome.m_writes, 0);
    EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf({"DWK:cc", "DWK:us"}));
    // No run may end with some records from before the sale and others from after it, for example
    // an athlete gone but not paid for.
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    EXPECT_GT(outcome.m_before, 0);
    // Each run has to count as either before or after, so the two add up to one run for each write
    // plus the 12 passed to KillOperation.
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
}

TEST_F(SellMenuKillTest, ASaleThatWouldLeaveNoTeamLeavesTheSaveFileAsItWas)
{
    m_rig.BindSaveTree();
    const auto alone = Own(110);
    m_rig.Saves().SaveDataTree();
    SellMenu& menu = Open();
    Place(menu, Widget(menu, *alone));
    // Read after the placing, so the comparison covers the confirm alone. A refused sale must not
    // write at all, which is why the raw bytes are compared here.
    const std::vector<std::uint8_t> journal = storage::testing::FlushedJournal();
    menu.SellMenuConfirmOnClick();
    EXPECT_EQ(storage::testing::FlushedJournal(), journal);
}

TEST_F(SellMenuKillTest, ATapAfterTheSaleLeavesTheSavedRecordsAsTheyWere)
{
    m_rig.BindSaveTree();
    OwnATeam();
    const auto sold = Own(111);
    m_rig.Saves().SaveDataTree();
    SellMenu& menu = Open();
    Place(menu, Widget(menu, *sold));
    menu.SellMenuConfirmOnClick();
    ASSERT_EQ(m_rig.Collection().GetCardByInstanceID(sold->GetInstanceID()), nullptr);
    // Flushes what the sale still has to write, so the content read next already includes the
    // whole sale.
    storage::testing::FlushedJournal();
    // The confirm saves the player's state, here unchanged: what the file holds stays the same.
    const storage::testing::StoreContent content = storage::testing::CommittedContent(m_tempStore.JournalPath());
    const int cash = m_rig.User().GetCash();
    menu.SellMenuConfirmOnClick();
    storage::testing::FlushedJournal();
    // The second confirm may write to the journal again, so the committed records are compared and
    // not the raw bytes.
    EXPECT_EQ(storage::testing::CommittedContent(m_tempStore.JournalPath()), content);
    EXPECT_EQ(m_rig.User().GetCash(), cash);
}

}  // namespace
