/*
 * Checks how the card of the week and its two showcase cards are chosen, cycled and built for
 * display. A table of made-up athletes is turned into card data text, which the model fixture
 * loads before a scene object receives the collection and the manager. The tests then set the
 * premium draft list, mark cards as seen or write the manager's public ids directly, and compare
 * the ids that come out. The athlete table and the banned and undraftable ids belong together, so
 * a changed stat or position shifts the expected ids of several tests.
 */
#include "gamedata/cards/CardOfTheWeekManager.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/testing/CardModelFixture.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/cards/CardCollectionSave.h"

namespace {

using engine::LogSeverity;

// Holds the fields in which the athletes differ; CardText takes the rest from the first record of
// the fixture file.
struct TestAthlete
{
    int m_id;
    // Counts as DraftList::CardEvoLevel does: 6 is the first Platinum level and 10 the first
    // Diamond one.
    int m_evoLevel;
    // -1 for a card that ends its evolution chain.
    int m_nextEvoId;
    const char* m_position;
    int m_maxStat;  // maximum attack and defence alike
};

// Athletes 8 to 56 have a Platinum first evolution followed by a Diamond final one; the card of
// the week 800 is a centre whose final evolution is 801; 240 is the fallback card.
const std::vector<TestAthlete> ATHLETES = {
    {800, 3, 801, "CENTER", 100}, {801, 10, -1, "CENTER", 150},  {8, 6, 9, "GUARD", 100},      {9, 10, -1, "GUARD", 500},
    {16, 6, 17, "GUARD", 100},    {17, 10, -1, "GUARD", 600},    {24, 6, 25, "FORWARD", 100},  {25, 10, -1, "FORWARD", 700},
    {32, 6, 33, "CENTER", 100},   {33, 10, -1, "CENTER", 900},   {40, 6, 41, "FORWARD", 100},  {41, 10, -1, "FORWARD", 5000},
    {48, 6, 49, "CENTER", 100},   {49, 10, -1, "CENTER", 5000},  {50, 6, -1, "GUARD", 5000},   {56, 6, 57, "GUARD", 100},
    {57, 10, -1, "GUARD", 600},   {240, 0, 241, "FORWARD", 100}, {241, 2, -1, "FORWARD", 100},
};

// Copies one valid record per athlete and overwrites the fields the tests depend on. The minimum
// stats are 10 for everyone, so only the maximum sets two athletes' stats apart.
std::string CardText(const std::vector<TestAthlete>& athletes)
{
    const JsonValue fixture = JSON::Deserialise(DataTableFixture::ReadFixture("card_data.json"));
    const JsonDictionary& first = fixture.AsDictionary().At("DWKCardData").AsList().at(0).AsDictionary();
    JsonList records;
    for (const TestAthlete& athlete : athletes)
    {
        JsonDictionary record = first;
        record.Set("card_id", std::to_string(athlete.m_id));
        // Rounds down to a multiple of 8, so that an evolution shares the base of the card it
        // comes from: 17 - 17 % 8 = 16, and 801 gives 800.
        record.Set("base_card_id", std::to_string(athlete.m_id - athlete.m_id % 8));
        record.Set("starting_evo_level", "0");
        record.Set("evolution", std::to_string(athlete.m_evoLevel));
        record.Set("max_evolution", "20");
        record.Set("next_evo_id", std::to_string(athlete.m_nextEvoId));
        record.Set("position", athlete.m_position);
        for (const char* key : {"min_attack_stat", "min_defense_stat"})
            record.Set(key, "10");
        for (const char* key : {"max_attack_stat", "max_defense_stat"})
            record.Set(key, std::to_string(athlete.m_maxStat));
        records.emplace_back(std::move(record));
    }
    JsonDictionary wrapper;
    wrapper.Set("DWKCardData", std::move(records));
    return JSON::Serialise(JsonValue(std::move(wrapper)), false, true);
}

// Shapes ids as the object DraftList reads. It uses the member values alone, so the keys k0, k1
// and so on only have to differ.
JsonDictionary Ids(const std::vector<int>& ids)
{
    JsonDictionary members;
    for (std::size_t i = 0; i < ids.size(); ++i)
        members.Set("k" + std::to_string(i), std::to_string(ids[i]));
    return members;
}

class CardOfTheWeekTest : public ::testing::Test
{
protected:
    CardOfTheWeekTest()
    {
        // ASSERT macros cannot be used in a constructor, so a failed load throws to keep the test
        // body from running without cards.
        if (!m_model.Database().Load())
            throw std::runtime_error("card of the week cards did not load");
        auto* object = engine::SceneObject::Create("DataController");
        m_collection = object->AddComponent<CardCollection>();
        m_collection->SetCardCollectionSave(m_collectionSave);
        m_manager = object->AddComponent<CardOfTheWeekManager>();
        SetPremiumList({800});
    }

    // Changes three id lists in a copy of the fixture's first list, so the weights that
    // DraftList::Load requires stay in place. The bans name the base cards 40 and 48, and the
    // showcase then leaves out their final evolutions 41 and 49.
    void SetPremiumList(const std::vector<int>& favoured)
    {
        const JsonValue root = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"));
        JsonDictionary list = root.AsDictionary().At("DWKDraftLists").AsList().at(0).AsDictionary();
        list.Set("select_from_athlete_ids", Ids(favoured));
        list.Set("banned_athlete_cards", Ids({40}));
        list.Set("undraftable_athlete_cards", Ids({48}));
        auto draft = std::make_shared<DraftList>();
        ASSERT_TRUE(draft->Load(list));
        m_manager->SetPremiumDraftList(draft);
    }
    // The id has to be in ATHLETES, as the looked-up card is dereferenced unchecked.
    void See(int cardId) { m_collection->SetSeen(*m_model.Database().GetCardDataByCardID(cardId)); }
    // The card of the week is chosen first because its position decides where the showcase search
    // starts.
    std::vector<int> Showcase()
    {
        m_manager->UpdateCardOfTheWeekID();
        m_manager->UpdatePlatinumShowcaseIDs();
        return m_manager->platinum_showcase_card_ids;
    }

    engine::testing::ConsoleCapture m_console;
    // Stands before m_model, which takes its address: members are built in the order of their
    // declaration and destroyed in reverse, so the text outlives the fixture.
    std::string m_cardText = CardText(ATHLETES);
    CardModelFixture m_model{&m_cardText};
    std::shared_ptr<CardCollectionSave> m_collectionSave = std::make_shared<CardCollectionSave>();
    CardCollection* m_collection = nullptr;
    CardOfTheWeekManager* m_manager = nullptr;
};

TEST_F(CardOfTheWeekTest, NothingIsChosenUntilTheFirstCardIsAskedFor)
{
    EXPECT_EQ(m_manager->card_id, -1);
    EXPECT_EQ(m_manager->cotw_card_id, -1);
    EXPECT_TRUE(m_manager->platinum_showcase_card_ids.empty());
    EXPECT_EQ(m_manager->GetCard(), nullptr);
}

// The manager's ids stay at the base card 800, while the instance is built from 801, the end of
// that card's chain.
TEST_F(CardOfTheWeekTest, TheDisplayCardIsTheFinalEvolutionAtItsMaximumLevel)
{
    const auto first = m_manager->GetCardInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_manager->cotw_card_id, 800);
    EXPECT_EQ(m_manager->card_id, 800);
    EXPECT_TRUE(m_manager->IsShowingCotW());
    EXPECT_EQ(first->GetID(), 801);
    EXPECT_EQ(first->GetInstanceID(), -1);
    EXPECT_EQ(first->GetLevel(), first->GetCardData().GetMaxLevel());
    // Every call builds a new card.
    const auto second = m_manager->GetCardInstance();
    EXPECT_NE(second, first);
    EXPECT_EQ(m_manager->card_instance, second);
}

// The 5000 stats of 41, 49 and 50 would win if one of them slipped through. Without them the
// guards 17 and 57 lead with 600 against 500 for 9, and the forward 25 follows with 700.
TEST_F(CardOfTheWeekTest, UnseenShowcaseCardsStartAtThePositionAfterTheCardOfTheWeeks)
{
    // Centre card of the week: the first slot tries guard first, the second forward first. The
    // banned 41 and the undraftable 49 are left out, the Platinum final card 50 is no first
    // evolution, and of the equal guards 17 and 57 the earlier wins.
    EXPECT_EQ(Showcase(), (std::vector<int>{17, 25}));
}

TEST_F(CardOfTheWeekTest, SeenCardsGiveWayToUnseenOnesOfTheNextPositions)
{
    // The marks go on the final evolutions, which the showcase offers, and not on their bases 16,
    // 56 and 8.
    See(17);
    See(57);
    See(9);
    // No unseen guard: the first slot goes on to forward; the second, forward taken, to centre.
    EXPECT_EQ(Showcase(), (std::vector<int>{25, 33}));
}

TEST_F(CardOfTheWeekTest, WhenEveryCandidateIsSeenTheBestOfAllNarrowsTheListToOnePosition)
{
    for (const int id : {9, 17, 25, 33, 57})
        See(id);
    // The first slot still asks for a guard, so 17 with 600 is taken although the centre 33 has
    // 900. That search leaves only guards in the list, so the second slot finds no other position
    // and stays -1.
    EXPECT_EQ(Showcase(), (std::vector<int>{17, -1}));
}

TEST_F(CardOfTheWeekTest, FindBestCardFiltersTheListItIsGiven)
{
    m_manager->cotw_card_id = 33;
    m_manager->platinum_showcase_card_ids = {25, -1};
    // Position 1 keeps the guards in their order. 33 and 25 are of other positions and already in
    // use, and 12345 is no known card.
    std::vector<int> candidates = {9, 33, 25, 17, 12345, 57};
    EXPECT_EQ(m_manager->FindBestCard(candidates, 1), 17);
    EXPECT_EQ(candidates, (std::vector<int>{9, 17, 57}));
    std::vector<int> none;
    EXPECT_EQ(m_manager->FindBestCard(none, 1), -1);

    See(17);
    const std::vector<int> kept = {9, 17, 57};
    // With 17 seen, 57 beats 9 by 600 to 500; a list holding nothing but seen cards gives -1.
    EXPECT_EQ(m_manager->FindBestUnownedCard(kept, 1), 57);
    EXPECT_EQ(m_manager->FindBestUnownedCard({17}, 1), -1);
}

TEST_F(CardOfTheWeekTest, TheCycleRunsThroughTheShowcaseCardsAndBack)
{
    // Chooses 800 first, so that the cycle has a card of the week to start from and return to.
    m_manager->GetCardInstance();
    m_manager->platinum_showcase_card_ids = {120, -1};
    m_manager->CycleToNextCard();
    EXPECT_EQ(m_manager->card_id, 120);
    EXPECT_FALSE(m_manager->IsShowingCotW());
    m_manager->CycleToNextCard();
    // The empty second slot is a stop of its own: the cycle lands on its -1 instead of passing
    // over it.
    EXPECT_EQ(m_manager->card_id, -1);
    m_manager->CycleToNextCard();
    EXPECT_EQ(m_manager->card_id, 800);

    // While the id is -1 the cards are chosen again and the card of the week shows.
    m_manager->card_id = -1;
    const auto shown = m_manager->GetCardInstance();
    EXPECT_EQ(m_manager->card_id, 800);
    EXPECT_EQ(shown->GetID(), 801);
    EXPECT_EQ(m_manager->platinum_showcase_card_ids, (std::vector<int>{17, 25}));

    // An id that is neither the card of the week nor in the showcase has no successor, so the
    // cycle leaves it alone.
    m_manager->card_id = 4242;
    m_manager->CycleToNextCard();
    EXPECT_EQ(m_manager->card_id, 4242);
}

// 9999 is in no record. The fallback 240 is also shown as its final evolution, hence 241, and both
// showcase slots stay empty.
TEST_F(CardOfTheWeekTest, AnUnknownCardOfTheWeekShowsTheFallbackWithoutShowcaseCards)
{
    SetPremiumList({9999});
    const auto shown = m_manager->GetCardInstance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetID(), 241);
    EXPECT_EQ(m_manager->platinum_showcase_card_ids, (std::vector<int>{-1, -1}));
}

TEST_F(CardOfTheWeekTest, MoreThanOneFavouredCardIsReportedAndTheFirstIsTaken)
{
    SetPremiumList({32, 800});
    m_manager->UpdateCardOfTheWeekID();
    EXPECT_EQ(m_manager->cotw_card_id, 32);
    EXPECT_TRUE(m_console.Contains("Why is there more than 1 CotW in the premium draft list?"));
}

// Even with no list and an id of -1 the caller gets a card to show, not null.
TEST_F(CardOfTheWeekTest, WithoutAPremiumListThereIsNoCardOfTheWeek)
{
    m_manager->SetPremiumDraftList(nullptr);
    const auto shown = m_manager->GetCardInstance();
    EXPECT_EQ(m_manager->cotw_card_id, -1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetID(), 241);
}

}  // namespace
