/*
 * Exercises TeamManager against decks, cards and user state built by fixtures. Chemistry is
 * checked with a table of hand-made line-ups, while the other tests change the shared user state,
 * the player's deck or the card collection and then ask the manager for totals, permissions or
 * notifications. Line-ups are read from the decks on ReloadTeams, so a deck change has to be
 * followed by a reload before the lists show it. The trade and strip tests also replace single
 * entries in the installed card services.
 */
#include "gamedata/teams/TeamManager.h"

#include <gtest/gtest.h>

#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/MergeDataResource.h"
#include "gamedata/teams/LoadStrips.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using Sub = PositionData::EAthleteSubPosition;
using Personality = PositionData::EAthletePersonality;

// The defaults make {} a complete card, so tests can set just what they care about. Traits fills
// the fields by position, so their order matters.
struct CardTraits
{
    Sub m_sub = Sub::AthleteSubPositionPointGuard;
    std::string m_bio = "ABC";
    std::string m_lastName = "Smith";
    Personality m_personality = Personality::AthletePersonalityAbrasive;
    int m_teamValue = 10;
};

// Builds the card from its own fresh CardData, without the database or the collection, at level 1
// of 10. Changing one card's data therefore cannot affect another's.
std::shared_ptr<CardInstance> MakeCard(const CardTraits& traits, int inventoryId = 1)
{
    auto data = std::make_shared<CardData>();
    data->subPosition = traits.m_sub;
    data->m_bio = traits.m_bio;
    data->m_lastName = traits.m_lastName;
    data->personality = traits.m_personality;
    data->m_cardMetaData.base_team_value = traits.m_teamValue;
    data->m_cardMetaData.max_level = 10;
    return std::make_shared<CardInstance>(inventoryId, data, 1);
}

TeamManager::CardList MakeCards(const std::vector<CardTraits>& traits)
{
    TeamManager::CardList cards;
    // Inventory ids count up from 1, which keeps cards with equal traits distinguishable.
    for (std::size_t i = 0; i < traits.size(); ++i)
        cards.push_back(MakeCard(traits[i], static_cast<int>(i + 1)));
    return cards;
}

// Cards by sub-position, bio, last name and personality.
CardTraits Traits(Sub sub, std::string bio, std::string lastName, Personality personality)
{
    return CardTraits{sub, std::move(bio), std::move(lastName), personality, 10};
}

// m_name becomes the suffix of the generated test name, so it must be unique in the suite and hold
// letters, digits or underscores alone.
struct ChemistryCase
{
    const char* m_name;
    std::vector<CardTraits> m_cards;
    float m_expected;
};

class TeamChemistryTest : public ::testing::TestWithParam<ChemistryCase>
{
protected:
    // Declared ahead of m_manager because members are built in order, and the scene object is
    // created while the fixture is already up.
    DataTableFixture m_engine;
    TeamManager* m_manager = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
};

TEST_P(TeamChemistryTest, ChemistryOfTheCardsMatches)
{
    // The expected values are sums of float terms, hence a tolerance instead of an exact
    // comparison.
    EXPECT_NEAR(m_manager->GetTeamChemistry(MakeCards(GetParam().m_cards)), GetParam().m_expected, 1e-5f);
}

// Neighbouring cases isolate single terms. Two centres expect 1.06 and three expect 1.01, so the
// third costs 0.05. Lengthening a lone card's bio from two letters to three lifts 1.08 to 1.12.
// Different locations add 0.02 and a shared one 0.04; different last names add 0.04 and a shared
// one 0.08. The emoji cases matter because such a character takes two UTF-16 units, so the last
// three units of a bio can begin in the middle of one.
INSTANTIATE_TEST_SUITE_P(
    Lineups, TeamChemistryTest,
    ::testing::Values(
        ChemistryCase{"NoCards", {}, 0.9f},
        ChemistryCase{"OneCharismaticCardWithAThreeLetterBio",
                      {Traits(Sub::AthleteSubPositionCenter, "ABC", "Smith", Personality::AthletePersonalityCharismatic)},
                      1.12f},
        ChemistryCase{"AllDifferent",
                      {Traits(Sub::AthleteSubPositionCenter, "in AAA", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionPointGuard, "in BBB", "B", Personality::AthletePersonalityCharismatic),
                       Traits(Sub::AthleteSubPositionShootingGuard, "in CCC", "C", Personality::AthletePersonalityEgocentric),
                       Traits(Sub::AthleteSubPositionSmallForward, "in DDD", "D", Personality::AthletePersonalityIntroverted),
                       Traits(Sub::AthleteSubPositionPowerForward, "in EEE", "E", Personality::AthletePersonalityExtroverted)},
                      1.52f},
        ChemistryCase{"OneLocationAndOneLastNameShared",
                      {Traits(Sub::AthleteSubPositionCenter, "in AAA", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionPointGuard, "at AAA", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionShootingGuard, "AAA", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionSmallForward, "x AAA", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionPowerForward, "y AAA", "A", Personality::AthletePersonalityAbrasive)},
                      1.0f + 0.4f + 0.04f + 0.08f},
        ChemistryCase{"ThreeCentresLoseThePenalty",
                      {Traits(Sub::AthleteSubPositionCenter, "AAA", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionCenter, "BBB", "B", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionCenter, "CCC", "C", Personality::AthletePersonalityAbrasive)},
                      1.0f - 0.05f + 0.02f + 0.04f},
        ChemistryCase{"TwoCentresKeepIt",
                      {Traits(Sub::AthleteSubPositionCenter, "AAA", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionCenter, "BBB", "B", Personality::AthletePersonalityAbrasive)},
                      1.0f + 0.02f + 0.04f},
        ChemistryCase{"AShortBioHasNoLocation",
                      {Traits(Sub::AthleteSubPositionCenter, "AB", "Smith", Personality::AthletePersonalityCharismatic)},
                      1.08f},
        ChemistryCase{"ThreeCharactersCountAsTheGameCountsThem",
                      {Traits(Sub::AthleteSubPositionCenter, "in Zürich", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionCenter, "Munich", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionCenter, "é€😀", "A", Personality::AthletePersonalityAbrasive)},
                      1.0f - 0.05f + 0.02f + 0.08f},
        ChemistryCase{"HalfAPairAtTheEndReadsAsTheSameLocation",
                      {Traits(Sub::AthleteSubPositionCenter, "😀ab", "A", Personality::AthletePersonalityAbrasive),
                       Traits(Sub::AthleteSubPositionCenter, "😁ab", "B", Personality::AthletePersonalityAbrasive)},
                      1.0f + 0.04f + 0.04f},
        ChemistryCase{"APersonalityCountsOnce",
                      {Traits(Sub::AthleteSubPositionCenter, "AAA", "A", Personality::AthletePersonalityExtroverted),
                       Traits(Sub::AthleteSubPositionCenter, "AAA", "A", Personality::AthletePersonalityExtroverted),
                       Traits(Sub::AthleteSubPositionCenter, "AAA", "A", Personality::AthletePersonalityEgocentric)},
                      1.0f - 0.05f + 0.04f + 0.08f + 0.06f + 0.02f}),
    [](const auto& info) { return std::string(info.param.m_name); });

class TeamManagerTest : public ::testing::Test
{
protected:
    TeamManagerTest()
    {
        m_fixture.ReadRecords("", "", "");
        // Must come after the records are read, since it takes the line-ups from the decks as they
        // are now. Passing false reloads the opponent as well as the player.
        m_manager->ReloadTeams(false);
    }

    UserState& User() { return *SingletonsManager::p_instance()->GetSingleton<UserState>().Get(); }
    // The fixture has no item table rows for the state to size its counts by.
    void SetItem(int itemId, int count)
    {
        std::vector<std::int32_t>& items = User().GetUserStateSave()->InventoryItems;
        // Grows the list but never shrinks it, so counts set earlier survive. Setting item 3 in an
        // empty list creates items 0 to 2 with a count of zero.
        if (items.size() <= static_cast<std::size_t>(itemId))
            items.resize(static_cast<std::size_t>(itemId) + 1);
        items[static_cast<std::size_t>(itemId)] = count;
    }
    DeckData& PlayersDeck() { return *m_fixture.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK); }
    std::shared_ptr<CardInstance> AddCard(int cardId, int level = 1)
    {
        // Inventory ids start at 100 and rise with each call, so adding the same card id eight
        // times yields eight separate entries.
        auto card = m_fixture.m_collection->AddCardInstance(std::to_string(m_nextInventoryId++), cardId);
        card->SetLevel(level);
        return card;
    }
    std::shared_ptr<DeckData> OpponentWithSlots(const std::vector<int>& slots)
    {
        auto deck = std::make_shared<DeckData>();
        deck->SetTeamName("Rivals");
        for (const int slot : slots)
        {
            // All slots get the same card id and the same instance id 77, so the cards can be told
            // apart by id only once SetOpponent has renumbered them.
            auto card = m_fixture.m_model.Database().InstantiateCard(2856, "77", 1);
            deck->SetCardSlot(card.get(), slot);
        }
        return deck;
    }

    // Constructed first and destroyed last, so the capture spans the set-up and the tear-down of
    // the members below.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    TeamManager* m_manager = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    int m_nextInventoryId = 100;
};

TEST_F(TeamManagerTest, ThePlayersLineUpIsTheDefaultDecksFilledSlots)
{
    const auto team = m_manager->GetAllCardInstancesInTeam(true);
    ASSERT_EQ(team.size(), 5u);
    EXPECT_EQ(m_manager->GetPlayersDeck(), &PlayersDeck());
    // GetID is the card's database id, whereas the athlete lists below hold the instance ids 0 to
    // 4.
    EXPECT_EQ(team[0]->GetID(), 2736);
    EXPECT_EQ(m_manager->GetAllAthletesInTeam(true), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_manager->GetCardInstanceInTeamById(2), team[2]);
    EXPECT_EQ(m_manager->GetCardInstanceInTeamById(42), nullptr);

    // Empties the second slot, index 1. The remaining cards keep their ids, so the list becomes 0,
    // 2, 3, 4 and is not renumbered to close the gap.
    PlayersDeck().ClearCardSlot(CardDeckPos::DeckSlot2);
    m_manager->ReloadTeams(true);
    EXPECT_EQ(m_manager->GetAllAthletesInTeam(true), (std::vector<int>{0, 2, 3, 4}));
    TeamManager::CardList appended{team[0]};
    // This overload appends to the list it is given: one card already there plus the four in the
    // line-up make five.
    m_manager->GetAllCardInstancesInTeam(appended, true);
    EXPECT_EQ(appended.size(), 5u);
}

TEST_F(TeamManagerTest, TotalsSumTheLineUpsCards)
{
    const auto team = m_manager->GetAllCardInstancesInTeam(true);
    int attack = 0;
    int value = 0;
    for (const auto& card : team)
    {
        attack += card->GetStat(CardStat::StatAttack);
        value += card->GetCardData().GetTeamValue();
    }
    // Guards the comparison below, which would prove little if both sides were zero.
    EXPECT_GT(attack, 0);
    EXPECT_EQ(m_manager->GetTeamTotalStat(true, CardStat::StatAttack), attack);
    EXPECT_EQ(m_manager->GetTeamTotalValue(true), value);
    EXPECT_EQ(TeamManager::GetTeamTotalValue(team), value);
    EXPECT_NEAR(m_manager->GetTeamChemistry(true), m_manager->GetTeamChemistry(team), 1e-6f);
}

TEST_F(TeamManagerTest, WithoutAnOpponentItsTotalsAreZeroAndItsChemistryOne)
{
    EXPECT_EQ(m_manager->GetOpponentsDeck(), nullptr);
    EXPECT_TRUE(m_manager->GetAllCardInstancesInTeam(false).empty());
    EXPECT_EQ(m_manager->GetTeamTotalStat(false, CardStat::StatDefense), 0);
    EXPECT_EQ(m_manager->GetTeamTotalValue(false), 0);
    // A missing opponent gives a neutral 1.0, unlike an empty card list, for which the chemistry
    // table expects 0.9.
    EXPECT_FLOAT_EQ(m_manager->GetTeamChemistry(false), 1.0f);
}

TEST_F(TeamManagerTest, SetOpponentRenumbersItsCardsBySlotAndTakesItsName)
{
    const auto deck = OpponentWithSlots({0, 2, 4});
    m_manager->SetOpponent(deck);
    // SetOpponent stores the deck, but the opponent's card list is filled by this reload.
    m_manager->ReloadTeams(false);
    EXPECT_EQ(m_manager->GetOpponentsDeck(), deck.get());
    EXPECT_EQ(m_manager->GetOpponentsTeamName(), "Rivals");
    // The ids equal the slot numbers although the cards were created as 77, gaps at 1 and 3
    // included.
    EXPECT_EQ(m_manager->GetAllAthletesInTeam(false), (std::vector<int>{0, 2, 4}));
    const auto opposition = m_manager->GetAllCardInstancesInTeam(false);
    ASSERT_EQ(opposition.size(), 3u);
    EXPECT_EQ(m_manager->GetTeamTotalStat(false, CardStat::StatAttack), TeamManager::GetTeamTotalStat(opposition, CardStat::StatAttack));
    // The three cards come from one database entry, so the total is three times the value of any
    // of them.
    EXPECT_EQ(m_manager->GetTeamTotalValue(false), 3 * opposition[0]->GetCardData().GetTeamValue());
}

TEST_F(TeamManagerTest, SetOpponentClampsTheLevelsOfBothTeams)
{
    const auto deck = OpponentWithSlots({0});
    deck->GetCardSlot(0)->SetLevel(500);
    PlayersDeck().GetCardSlot(0)->SetLevel(500);
    // The clamp belongs to this call: both levels are read straight from the decks afterwards,
    // with no reload between.
    m_manager->SetOpponent(deck);
    EXPECT_EQ(deck->GetCardSlot(0)->GetLevel(), deck->GetCardSlot(0)->GetCardData().GetMaxLevel());
    EXPECT_EQ(PlayersDeck().GetCardSlot(0)->GetLevel(), PlayersDeck().GetCardSlot(0)->GetCardData().GetMaxLevel());
}

TEST_F(TeamManagerTest, FewerThanFiveCardsCannotFieldATeamAndStayInTheList)
{
    TeamManager::CardList cards = MakeCards({{}, {}, {}, {}});
    // A failed check on too few cards takes nothing out of the caller's list.
    EXPECT_FALSE(m_manager->CanFormValidTeamFromCards(cards));
    EXPECT_EQ(cards.size(), 4u);
}

TEST_F(TeamManagerTest, TheFiveCheapestCardsAreTakenAndJudgedAgainstTheMaximumTeamValue)
{
    const std::vector<int> values = {9, 3, 7, 3, 1, 8, 2, 10, 2, 6};
    std::vector<CardTraits> traits;
    for (const int value : values)
        traits.push_back(CardTraits{Sub::AthleteSubPositionCenter, "ABC", "A", Personality::AthletePersonalityAbrasive, value});
    const TeamManager::CardList all = MakeCards(traits);
    User().SetMaxTeamValue(11);  // 1 + 2 + 2 + 3 + 3
    // Works on a copy, because the call removes the cards it picks. The cards worth 1, 2, 2, 3 and
    // 3 leave, and 9, 7, 8, 10 and 6 stay in their original order.
    TeamManager::CardList cards = all;
    EXPECT_TRUE(m_manager->CanFormValidTeamFromCards(cards));
    ASSERT_EQ(cards.size(), 5u);
    // The remaining cards are the five dearest, in their order; the first 3 went, the second stayed.
    EXPECT_EQ(cards, (TeamManager::CardList{all[0], all[2], all[5], all[7], all[9]}));

    // One below the sum of 11, which passed when it equalled the limit, so the limit is inclusive.
    // The five picked cards are removed even when the answer is false.
    User().SetMaxTeamValue(10);
    cards = all;
    EXPECT_FALSE(m_manager->CanFormValidTeamFromCards(cards));
    EXPECT_EQ(cards.size(), 5u);
}

TEST_F(TeamManagerTest, CumulativeExperienceFollowsTheFeedCurve)
{
    auto data = std::make_shared<CardData>();
    data->m_cardMetaData.max_level = 10;
    data->m_cardMetaData.xp_needed_to_max_base = 100;
    data->m_cardMetaData.xp_needed_to_max_scale = 0.72f;
    data->m_cardMetaData.feed_to_max_curve_value = 1.6f;
    // The card shares this data object, so the later change of max_level reaches it without
    // rebuilding the card.
    const CardInstance card(1, data, 1);
    EXPECT_EQ(TeamManager::GetCumulativeXPToReachLevel(card, 1), 0);
    EXPECT_EQ(TeamManager::GetCumulativeXPToReachLevel(card, 5), 20);  // (4/9)^1.6 x 72 = 19.67
    // At the top level the fraction is 9/9, leaving the full amount of 100 x 0.72 = 72.
    EXPECT_EQ(TeamManager::GetCumulativeXPToReachLevel(card, 10), 72);
    // A card whose maximum level is 1 has no XP to gain at any level.
    data->m_cardMetaData.max_level = 1;
    // A maximum of 1 would make the curve's divisor, maximum minus one, zero; the expected answer
    // is 0. With a maximum of 10, level 2 would need about 2.
    EXPECT_EQ(TeamManager::GetCumulativeXPToReachLevel(card, 2), 0);
}

TEST_F(TeamManagerTest, CanEvolveNeedsMaxLevelANextEvolutionTheItemsAndTheCash)
{
    // A copy, so the edits below do not reach the database's own entry.
    auto data = std::make_shared<CardData>(*m_fixture.m_model.Database().GetCardDataByCardID(2734));
    data->m_evoItemsRequired = {{3, 2}};  // evo_a costs 12 each
    data->m_cardMetaData.evo_cost_multiplier = 2.0f;
    const int maxLevel = data->GetMaxLevel();
    CardInstance card(1, data, maxLevel);
    // Two items at 12 each, times the multiplier 2, give 48. An assertion stops the test here,
    // since the cash limits below rest on that number.
    ASSERT_EQ(card.GetEvoCost(), 48);
    SetItem(3, 2);
    User().SetCash(48);
    // The baseline, with exactly the items and cash needed. The blocks after it break one
    // condition at a time and restore it before the next.
    EXPECT_TRUE(m_manager->CanEvolve(card));

    User().SetCash(47);
    EXPECT_FALSE(m_manager->CanEvolve(card));
    User().SetCash(48);

    card.SetLevel(maxLevel - 1);
    // Items and cash are plentiful here, so the level, one short of the maximum, is the sole
    // reason for refusal.
    SetItem(3, 100);
    User().SetCash(1'000'000);
    EXPECT_FALSE(m_manager->CanEvolve(card));
    card.SetLevel(maxLevel);

    // Needs 500 of an item of which the user now holds 100.
    data->m_evoItemsRequired = {{3, 500}};
    EXPECT_FALSE(m_manager->CanEvolve(card));
    data->m_evoItemsRequired = {{3, 2}};

    data->m_nextEvoId = -1;
    EXPECT_FALSE(m_manager->CanEvolve(card));
}

TEST_F(TeamManagerTest, CardsReadyForEvolutionAreCountedOverTheCollection)
{
    User().SetCash(1'000'000);
    SetItem(3, 1);
    SetItem(5, 2);
    // Cash and items are in place, yet the starting cards yield no candidate; the count rises once
    // a card at its maximum level is added.
    EXPECT_EQ(m_manager->CountCardsReadyForEvo(), 0);
    const auto card = AddCard(2734);
    card->SetLevel(card->GetCardData().GetMaxLevel());
    AddCard(2737)->SetLevel(100);  // the end of its chain
    EXPECT_EQ(m_manager->CountCardsReadyForEvo(), 1);
}

class TeamTradeTest : public TeamManagerTest
{
protected:
    TeamTradeTest()
    {
        m_fixture.m_model.m_tables.AddResource(MergeDataResource::TABLE_NAME, DataTableFixture::ReadFixture("merge_items_data.xml"));
        m_merge.Allocate();
        // Starts from the services already installed and swaps one pointer, so the base fixture's
        // other services stay in use. The pointer refers to a member, which therefore has to
        // outlive its use.
        CardModelServices services = CardModelServices::Current();
        services.m_mergeDataResource = &m_merge;
        CardModelServices::Install(services);
    }

    MergeDataResource m_merge;
};

TEST_F(TeamTradeTest, EightSpareSilverCardsTradeWhenTheCashCoversTheMerge)
{
    // Seven spare cards are one short of a trade. The eighth tips the answer, and cash equal to
    // the cost is enough while one less is not.
    for (int i = 0; i < 7; ++i)
        AddCard(2735);
    User().SetCash(2500);  // the silver merge cost
    // The team's silver starters do not count.
    EXPECT_FALSE(m_manager->CardsToTrade());
    AddCard(2735);
    EXPECT_TRUE(m_manager->CardsToTrade());
    User().SetCash(2499);
    EXPECT_FALSE(m_manager->CardsToTrade());
}

TEST_F(TeamTradeTest, BronzeCardsNeverTrade)
{
    User().SetCash(1'000'000);
    // More than the eight cards a silver trade takes, with ample cash, so the rarity alone
    // decides.
    for (int i = 0; i < 12; ++i)
        AddCard(2734);
    EXPECT_FALSE(m_manager->CardsToTrade());
}

TEST_F(TeamTradeTest, ARarityWithoutAMergeEntryCostsNothing)
{
    // With no cash at all, the trade can pass only if the missing entry is read as a cost of zero.
    User().SetCash(0);
    for (int i = 0; i < 8; ++i)
        AddCard(2856);  // gold, which the table misspells
    EXPECT_TRUE(m_manager->CardsToTrade());
}

// Uses a plain test because the legend card must be in the list handed to the DeckModelFixture
// constructor, which the shared fixture builds without it.
TEST(TeamLegendTradeTest, LegendCardsNeverTrade)
{
    engine::testing::ConsoleCapture console;
    std::vector<DeckModelFixture::TestCard> cards = DeckModelFixture::DefaultCards();
    cards.push_back({2744, 15, -1});
    DeckModelFixture fixture(cards);
    fixture.ReadRecords("", "", "");
    auto* manager = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    SingletonsManager::p_instance()->GetSingleton<UserState>()->SetCash(1'000'000);
    for (int i = 0; i < 8; ++i)
        fixture.m_collection->AddCardInstance(std::to_string(200 + i), 2744);
    EXPECT_FALSE(manager->CardsToTrade());
}

TEST_F(TeamManagerTest, CashCardsReadyForSellAreCounted)
{
    EXPECT_EQ(m_manager->CountCardsReadyForSell(), 0);
    SetItem(0, 2);
    SetItem(1, 3);
    SetItem(2, 50);  // an XP card
    // Items 0 and 1 add up to 2 + 3 = 5; the 50 of item 2 are left out.
    EXPECT_EQ(m_manager->CountCardsReadyForSell(), 5);
    EXPECT_TRUE(m_manager->ShouldShowNotificationOnFrame());
}

TEST_F(TeamManagerTest, TheCardLimitLightsTheNotification)
{
    // A limit of 5 leaves the notification off until one more card joins the collection.
    User().SetMaxDeckSize(5);
    EXPECT_FALSE(m_manager->ShouldShowNotificationOnFrame());
    AddCard(2734);
    EXPECT_TRUE(m_manager->ShouldShowNotificationOnFrame());
}

TEST_F(TeamManagerTest, PremiumStripsLightTheCustomiseButtonFromTheUnlockLevelUntilSeen)
{
    // The loader is given this same shared object, and the test keeps its pointer to change a
    // strip's cost later.
    auto strips = std::make_shared<Strips>();
    strips->m_strips.resize(3);
    strips->m_strips[2].m_cost = 500;
    const LoadStrips loader(strips);
    CardModelServices services = CardModelServices::Current();
    services.m_loadStripsData = &loader;
    CardModelServices::Install(services);

    // Level 3 is the last one without the notification and 4 the first with it.
    User().SetFameLevel(3);
    EXPECT_FALSE(m_manager->ShouldShowCustomiseButtonNotification());
    User().SetFameLevel(4);
    EXPECT_TRUE(m_manager->ShouldShowCustomiseButtonNotification());
    EXPECT_TRUE(m_manager->ShouldShowNotificationOnFrame());
    User().SetPremiumStripsSeen();
    EXPECT_FALSE(m_manager->ShouldShowCustomiseButtonNotification());

    User().SetFameLevel(40);
    strips->m_strips[2].m_cost = 0;
    EXPECT_FALSE(m_manager->ShouldShowNotificationOnFrame());
}

TEST_F(TeamManagerTest, ReloadingThePlayersTeamOnlyLeavesTheOpponentAlone)
{
    const auto deck = OpponentWithSlots({1});
    m_manager->SetOpponent(deck);
    m_manager->ReloadTeams(true);
    // Empty because SetOpponent does not fill the list and a reload with true skips the opponent;
    // the reload with false then brings in its one card.
    EXPECT_TRUE(m_manager->GetAllCardInstancesInTeam(false).empty());
    m_manager->ReloadTeams(false);
    EXPECT_EQ(m_manager->GetAllCardInstancesInTeam(false).size(), 1u);
}

}  // namespace
