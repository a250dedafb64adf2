/*
 * Runs the trade-up menu inside a stepped engine, against a transaction rig that holds the
 * player's cards, cash and team cap. A test first grants cards, then opens the scene, finds the
 * grid widget that shows a given card and hands it to OnDrop, the same entry point that later
 * takes a placed card back. The confirm call then either trades eight cards for one or leaves
 * cards and cash as they were. The last fixture binds the player's records to a temporary store
 * and compares what is on disk after a confirm that is refused or killed partway. Grid order and
 * the level comparer are checked last.
 */
#include "cards/tradeup/MergeUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/tradeup/MergeUIScene.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/MergeDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DataTableFixture.h"
#include "services/AccountSession.h"
#include "rules/challenges/ChallengeTypes.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/CardTransactions.h"
#include "storage/playerstate/UserState.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/SaveManager.h"
#include "storage/testing/KillHarness.h"

namespace {

using engine::SceneObject;
using services::testing::TransactionRig;

// The rig's Silver cards 112 (its athlete's base card) and 113 (one step above it), Gold 130..134.
constexpr int SILVER_BASE = 112;
// Rarity 1 is silver in these tests, and a card one step above its base lowers the merge cost by
// an eighth of 2,500.
constexpr int SILVER_STEP = 113;

// Stands in for the challenge service as a component, so a test can put it on a scene object. A
// refused merge must leave its log empty and a successful one must leave exactly one entry.
class CountingChallenges final : public engine::Behaviour, public IServerChallenges
{
public:
    // Only the event type is kept; the other three arguments play no part in the checks.
    void LogEvent(int type, int, int, bool) override { m_logged.push_back(type); }
    std::vector<int> m_logged;
};

class MergeUITest : public ::testing::Test
{
protected:
    // Builds the surroundings the menu needs before its scene loads: the merge table, the two
    // managers on one scene object, the card templates, the popup scenes and the clips. The
    // members are already constructed here, so the engine is alive when the scene objects are
    // made.
    MergeUITest()
    {
        m_rig.m_decks.ReadRecords("", "", "");
        m_users.m_userState = &m_rig.User();
        m_rig.m_decks.m_model.m_tables.AddResource(MergeDataResource::TABLE_NAME,
                                                   DataTableFixture::ReadFixture("merge_items_data.xml"));
        m_merge.Allocate();
        // The current set is copied and only its merge table is replaced, so the other card
        // services stay installed as they were.
        CardModelServices services = CardModelServices::Current();
        services.m_mergeDataResource = &m_merge;
        CardModelServices::Install(services);
        SceneObject* app = SceneObject::Create("App");
        m_transitions = app->AddComponent<UITransitionManager>();
        m_teams = app->AddComponent<TeamManager>();
        CardTemplates::Register();
        MergeUIScene::Register();
        // Each popup is a scene holding one object with the popup's name. That is enough for the
        // tests to ask the transition manager whether it was opened. The lambda copies the
        // pointer, which stays valid because it points to a string literal.
        for (const char* popup : {"ErrorPopup", "NotEnoughSilverPopup", "CardFullScreen"})
            engine::SceneManager::RegisterScene(popup, [popup](engine::Scene) { SceneObject::Create(popup); });
        // The clips come from the project's own content folder and are registered under the asset
        // names that MergeUIScene uses.
        for (std::string_view clips : {MergeUIScene::MENU_CLIPS, MergeUIScene::CONFIRM_CLIPS, MergeUIScene::SLOT_CLIPS})
            engine::Resources::AddText(std::string(clips), ReadClips(clips));
    }
    static std::string ReadClips(std::string_view asset)
    {
        // A file that cannot be opened gives an empty string here, not an exception.
        std::ifstream in(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / (std::string(asset) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Takes a fresh inventory id on each call, so one card id can be owned many times as separate
    // instances.
    std::shared_ptr<CardInstance> Own(int cardId)
    {
        return m_rig.Collection().AddCardInstance(m_rig.Manager().GetNextInventoryID(), cardId);
    }
    // Cards must be owned before this call if the grid is to list them when the screen opens. The
    // additive load keeps the App object with its managers, and two frames are stepped before the
    // menu is looked up.
    MergeUI& Open()
    {
        engine::SceneManager::LoadScene(MergeUI::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(2);
        MergeUI* menu = engine::Object::FindObjectOfType<MergeUI>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(1.0f / 60.0f);
    }
    // Finds the active widget that shows exactly this instance. It compares addresses and not card
    // ids, because the eight-card tests own eight instances of the same id. The result is null
    // when no active widget shows the card.
    static UICard* Widget(const MergeUI& menu, const CardInstance& card)
    {
        for (const auto& target : menu.Grid()->AwakeningTargets()) {
            SceneObject* widget = target->Widget.Get();
            UICard* shown = widget && widget->ActiveSelf() ? widget->GetComponent<UICard>() : nullptr;
            auto* item = shown ? dynamic_cast<MergeUI::UILazyCard*>(shown->AssociatedLazyChild) : nullptr;
            if (item && item->m_cardInstance.get() == &card)
                return shown;
        }
        return nullptr;
    }
    // The card must come from an active widget that Widget found; callers dereference that result
    // directly.
    static bool Draggable(UICard& card) { return card.GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag(); }
    // Selects a card as a drag would, by dropping its grid widget on the menu. A failed ASSERT
    // leaves only this helper, so the calling test carries on and its later checks fail too.
    static void Place(MergeUI& menu, const CardInstance& card)
    {
        UICard* widget = Widget(menu, card);
        ASSERT_NE(widget, nullptr);
        menu.OnDrop(widget->GetSceneObject());
    }
    // Dropping an object that is already among the sell cards returns it to the grid. The index
    // counts from 0 in the current selection, and at() throws if it is past the end.
    static void TakeBack(MergeUI& menu, int index) { menu.OnDrop(menu.SellCards().at(static_cast<std::size_t>(index)).Get()); }
    std::string Cost(const MergeUI& menu) const { return menu.m_sellValueText->GetText(); }

    // Declared first, so the engine is constructed before the rig and the tables and destroyed
    // after them.
    engine::Engine m_engine;
    TransactionRig m_rig;
    storage::testing::FakePlayerStateServices m_users;
    MergeDataResource m_merge;
    // Both managers are components of the App scene object, so these are plain pointers that own
    // nothing.
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
};

// The expected costs follow 2,500 × (8 − steps) / 8, rounded down. Four steps give 1,250, and a
// single step gives 2,187.5, which becomes 2,187. Base cards lower nothing, so four of them beside
// four step cards leave the cost at 1,250.
TEST_F(MergeUITest, CostFallsWithTheEvolutionStepsOfThePlacedCards)
{
    struct CostCase
    {
        int m_steps;  // placed cards one step above their base; the rest are base cards
        int m_placed;
        int m_cost;
    };
    const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));
    for (const CostCase c : {CostCase{8, 8, 0}, CostCase{4, 8, 1250}, CostCase{0, 0, 2500}, CostCase{1, 1, 2187}}) {
        std::vector<engine::Ref<SceneObject>> placed;
        for (int i = 0; i < c.m_placed; ++i) {
            SceneObject* node = SceneObject::Create("Placed");
            // The template creates the UICard component that the next line fetches, so it has to
            // be built first.
            layout->Build(*node);
            node->GetComponent<UICard>()->Load(Own(i < c.m_steps ? SILVER_STEP : SILVER_BASE));
            placed.emplace_back(node);
        }
        EXPECT_EQ(MergeUI::CalculateMergeCost(1, placed), c.m_cost) << c.m_steps << " of " << c.m_placed;
    }
}

// Follows one selection from empty to one card and back. While nothing is placed the rarity is -1
// and the cost is the full 2,500. One silver card sets the rarity to 1, which is also the index of
// the preview that shows.
TEST_F(MergeUITest, FirstCardFixesTheRarityAndTakingTheLastBackFreesTheOthers)
{
    const auto silver = Own(SILVER_STEP);
    const auto secondSilver = Own(SILVER_BASE);
    const auto gold = Own(130);
    const auto bronze = Own(100);
    MergeUI& menu = Open();
    ASSERT_TRUE(Widget(menu, *gold));
    EXPECT_TRUE(Draggable(*Widget(menu, *gold)));
    // The bronze card cannot be dragged even with nothing placed, so it must also stay locked once
    // the selection is empty again.
    EXPECT_FALSE(Draggable(*Widget(menu, *bronze)));

    Place(menu, *silver);
    EXPECT_EQ(menu.MergingRarity(), 1);
    EXPECT_EQ(Cost(menu), "2,187");
    EXPECT_TRUE(menu.m_mergeReward[1]->ActiveSelf());
    EXPECT_TRUE(menu.m_confirmButton->GetSceneObject()->ActiveSelf());
    for (const auto& other : {gold, bronze}) {
        EXPECT_TRUE(Widget(menu, *other)->GetDarkenatorStatus());
        EXPECT_FALSE(Draggable(*Widget(menu, *other)));
    }
    // A placed card locks its own grid widget, so it cannot be placed twice, while another card of
    // the same rarity stays free.
    EXPECT_FALSE(Draggable(*Widget(menu, *silver)));
    EXPECT_TRUE(Draggable(*Widget(menu, *secondSilver)));

    TakeBack(menu, 0);
    EXPECT_EQ(menu.MergingRarity(), -1);
    EXPECT_TRUE(menu.SellCards().empty());
    EXPECT_EQ(Cost(menu), "2,500");
    EXPECT_FALSE(menu.m_mergeReward[1]->ActiveSelf());
    EXPECT_TRUE(menu.m_mergeText->ActiveSelf());
    for (const auto& freed : {gold, silver})
        EXPECT_TRUE(Draggable(*Widget(menu, *freed)));
    EXPECT_FALSE(Draggable(*Widget(menu, *bronze)));
}

// Adds a full selection to the fixture: eight silver cards one step up, which cost nothing to
// trade, and one silver base card left unplaced.
class MergeUIEightPlacedTest : public MergeUITest
{
protected:
    MergeUI& OpenWithEightPlaced()
    {
        // Enough cheap cards are left over to form a team.
        for (int id = 100; id <= 104; ++id)
            Own(id);
        for (int i = 0; i < MergeUI::SLOTS; ++i)
            m_placed.push_back(Own(SILVER_STEP));
        // The spare has the rarity being merged, so if it is darkened, that is because the slots
        // are full and not because its rarity differs.
        m_spare = Own(SILVER_BASE);
        MergeUI& menu = Open();
        // Places the cards by instance, which matters because all eight share one card id.
        for (const auto& card : m_placed)
            Place(menu, *card);
        EXPECT_EQ(menu.SellCards().size(), 8u);
        return menu;
    }
    std::vector<std::shared_ptr<CardInstance>> m_placed;
    std::shared_ptr<CardInstance> m_spare;
};

TEST_F(MergeUIEightPlacedTest, EightPlacedDarkenTheRest)
{
    MergeUI& menu = OpenWithEightPlaced();
    EXPECT_EQ(Cost(menu), "0");
    EXPECT_TRUE(Widget(menu, *m_spare)->GetDarkenatorStatus());
    EXPECT_FALSE(Draggable(*Widget(menu, *m_spare)));
}

// A cap of 1 is too low for a team formed from the cards left over, so the confirm stops with an
// error popup. The collection keeps its size, and full-screen cards can still be opened
// afterwards.
TEST_F(MergeUIEightPlacedTest, RemainingTeamOverTheCapFailsAndChargesNothing)
{
    m_rig.User().SetCash(5000);
    m_rig.User().SetMaxTeamValue(1);
    MergeUI& menu = OpenWithEightPlaced();
    const int owned = m_rig.Collection().GetCollectionSize();
    menu.MergeMenuConfirmOnClick();
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "ID_LEFT_UNABLE_TO_FORM_TEAM");
    EXPECT_TRUE(m_transitions->PopupStackContains("ErrorPopup"));
    EXPECT_EQ(m_rig.User().GetCash(), 5000);
    EXPECT_EQ(m_rig.Collection().GetCollectionSize(), owned);
    EXPECT_TRUE(m_transitions->CanOpenFullscreenCard());
}

// The cap is set high so that the team check passes and the refusal comes from the services. The
// selection, rarity and cost label must survive it, and the added-card event must have no listener
// left over.
TEST_F(MergeUIEightPlacedTest, RefusedMergeLeavesTheSelectionAndAUsableScreen)
{
    m_rig.User().SetCash(5000);
    m_rig.User().SetMaxTeamValue(1'000'000);
    m_rig.LoadLists({}, "10");  // without draft lists the services refuse every trade
    auto* challenges = SceneObject::Create("Challenges")->AddComponent<CountingChallenges>();
    MergeUI& menu = OpenWithEightPlaced();
    menu.MergeMenuConfirmOnClick();
    EXPECT_TRUE(challenges->m_logged.empty());
    EXPECT_EQ(menu.SellCards().size(), 8u);
    EXPECT_EQ(menu.MergingRarity(), 1);
    EXPECT_EQ(Cost(menu), "0");
    EXPECT_EQ(m_rig.User().GetCash(), 5000);
    EXPECT_TRUE(m_transitions->CanOpenFullscreenCard());
    EXPECT_TRUE(CardCollection::m_onCardAddedToDeck.Empty());
    EXPECT_TRUE(m_teams->MergeCardNodes.empty());
    // Still usable: a card taken back frees a slot.
    TakeBack(menu, 7);
    EXPECT_EQ(menu.SellCards().size(), 7u);
}

TEST_F(MergeUIEightPlacedTest, SuccessOpensTheFullScreenCardAndRebuildsTheGrid)
{
    m_rig.User().SetCash(5000);
    m_rig.User().SetMaxTeamValue(1'000'000);
    auto* challenges = SceneObject::Create("Challenges")->AddComponent<CountingChallenges>();
    MergeUI& menu = OpenWithEightPlaced();
    // Counted while the eight cards are placed but still owned, so they are part of this number.
    const std::size_t items = menu.Grid()->LazyChildren().size();
    menu.MergeMenuConfirmOnClick();
    EXPECT_EQ(challenges->m_logged, std::vector<int>{static_cast<int>(ChallengeType::tradeUpToGetNewPlayersXTimes)});
    EXPECT_TRUE(m_transitions->PopupStackContains("CardFullScreen"));
    EXPECT_TRUE(m_teams->IsFuseMode());
    EXPECT_EQ(m_teams->MergeCardNodes.size(), 8u);
    EXPECT_EQ(m_rig.User().GetCash(), 5000);  // eight one-step cards trade for nothing
    EXPECT_TRUE(CardCollection::m_onCardAddedToDeck.Empty());

    // The services announced the finished trade with the new card.
    const int newCard = m_rig.Collection().GetCollection().back()->GetInstanceID();
    EXPECT_TRUE(menu.SellCards().empty());
    EXPECT_EQ(menu.MergingRarity(), -1);
    // Eight cards leave and one arrives, so the grid shrinks by 7: 20 items would become 13.
    ASSERT_EQ(menu.Grid()->LazyChildren().size(), items - 7);
    // The size alone would not show that the new card is in the rebuilt grid, so it is looked up
    // by its instance id.
    const bool listed = std::any_of(menu.Grid()->LazyChildren().begin(), menu.Grid()->LazyChildren().end(), [&](const auto& item) {
        auto* card = dynamic_cast<MergeUI::UILazyCard*>(item.get());
        return card && card->m_cardInstance->GetInstanceID() == newCard;
    });
    EXPECT_TRUE(listed);
}

// The trade-up's store in a folder of its own, with the player's records bound into the save tree.
class MergeUIKillTest : public MergeUIEightPlacedTest
{
protected:
    /// A refused trade-up may save the state it left unchanged; what the file holds stays the same.
    void ExpectTheConfirmLeavesTheRecords(MergeUI& menu)
    {
        // Saves and flushes first, so the content read next already includes the cards granted by
        // the test, and any later difference comes from the confirm.
        m_rig.Saves().SaveDataTree();
        storage::testing::FlushedJournal();
        const storage::testing::StoreContent content = storage::testing::CommittedContent(m_tempStore.JournalPath());
        menu.MergeMenuConfirmOnClick();
        // Gives saves that are made in later frames time to happen before the journal is flushed
        // and read again.
        Frames(30);
        storage::testing::FlushedJournal();
        EXPECT_EQ(storage::testing::CommittedContent(m_tempStore.JournalPath()), content);
    }

    storage::testing::ScopedTempStore m_tempStore;
};

// Repeats the confirm while killing it at different points, then sorts what is on disk into
// before, after or mixed. Mixed must stay empty: the cards given up and the card received are
// saved together or not at all.
TEST_F(MergeUIKillTest, ATradeUpKilledAtAnyWriteOrDuringItsAnimationIsOnDiskWholeOrNotAtAll)
{
    // Bound first: binding reads the collection back, which makes its card objects anew.
    m_rig.BindSaveTree();
    m_rig.User().SetCash(5000);
    m_rig.User().SetMaxTeamValue(1'000'000);
    MergeUI& menu = OpenWithEightPlaced();
    // Puts the state with eight owned and placed cards on disk, as the state a kill before the
    // trade must leave behind.
    m_rig.Saves().SaveDataTree();

    // The frames after the tap run the full-screen card's animation: nothing saved there may change the result.
    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [this, &menu] {
            menu.MergeMenuConfirmOnClick();
            Frames(180);
        },
        // The traded-for card is drawn afresh in each run; the player's own record is decided.
        12, 13, storage::testing::ReadRecords({"DWK:us"}));
    EXPECT_GT(outcome.m_writes, 0);
    EXPECT_THAT(outcome.m_changedKeys, ::testing::Contains("DWK:cc"));
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    // Some kills must land before the trade is saved, otherwise the runs would not have tested the
    // early writes.
    EXPECT_GT(outcome.m_before, 0);
    // The two whole outcomes account for one kill per write plus the 12 passed above; 5 writes
    // would have to give 17.
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
}

// The records are bound before any card is granted, because binding would replace the card objects
// that the fixture holds on to. The cap of 1 then makes the menu refuse the trade.
TEST_F(MergeUIKillTest, ATradeUpLeavingATeamOverTheCapLeavesTheSavedRecordsAsTheyWere)
{
    m_rig.BindSaveTree();
    m_rig.User().SetCash(5000);
    m_rig.User().SetMaxTeamValue(1);
    ExpectTheConfirmLeavesTheRecords(OpenWithEightPlaced());
}

// Same check as the cap case, but the cap is high and the missing draft lists make the services
// refuse.
TEST_F(MergeUIKillTest, ATradeUpTheServicesRefuseLeavesTheSavedRecordsAsTheyWere)
{
    m_rig.BindSaveTree();
    m_rig.User().SetCash(5000);
    m_rig.User().SetMaxTeamValue(1'000'000);
    m_rig.LoadLists({}, "10");  // without draft lists the services refuse every trade
    ExpectTheConfirmLeavesTheRecords(OpenWithEightPlaced());
}

TEST_F(MergeUITest, TheGridTakesTheTradeUpScreensOwnRememberedSortAndLevelKnowsAthletesOnly)
{
    const auto low = Own(SILVER_STEP);
    const auto high = Own(SILVER_BASE);
    low->SetLevel(2);
    high->SetLevel(9);
    // The sort is set on the team manager before the screen opens, and the grid must take it over
    // from there.
    m_teams->FuseSort = CardSort::SortLevel;
    m_teams->FuseSortDirection = 1;
    m_transitions->LoadTimeToMeasure(MergeUI::SCENE_NAME);
    MergeUI& menu = Open();
    EXPECT_EQ(menu.Grid()->CurrentSort(), CardSort::SortLevel);
    std::vector<int> levels;
    // Casting to a reference throws if a grid item is not an athlete card, so an unexpected item
    // fails the test.
    for (const auto& item : menu.Grid()->LazyChildren())
        levels.push_back(dynamic_cast<const MergeUI::UILazyCard&>(*item).m_cardInstance->GetLevel());
    // Owned in rising order, shown highest first.
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end(), std::greater<>()));
    EXPECT_EQ(levels.front(), 9);

    // Anything that is not an athlete goes after the athletes and ties with its like.
    struct Other final : LazyChild
    {
        void UpdateAwakeningTarget(AwakeningTarget&) override {}
    };
    MergeUI::LazyCardComparers comparers;
    const MergeUI::UILazyCard athlete(nullptr, low);
    const Other first;
    const Other second;
    // Reversing the order must not move the other items ahead of the athletes, so the expected
    // signs are the same in both directions.
    for (const bool descending : {false, true}) {
        comparers.CompareCardByLevel->Descending = descending;
        EXPECT_LT(comparers.CompareCardByLevel->Compare(athlete, first), 0);
        EXPECT_GT(comparers.CompareCardByLevel->Compare(first, athlete), 0);
        EXPECT_EQ(comparers.CompareCardByLevel->Compare(first, second), 0);
    }
}

}  // namespace
