/*
 * Tests loading, lookup, filtering and creation of cards against fixture texts. The
 * CardDatabaseTest cases share a fixture that loads the database before the test body runs and
 * captures the console, so they can check the skipped record's log as well as the cards that
 * remain. The file tests instead edit or replace the card text and build their own model from it.
 * Expected ids and numbers depend on the fixture data, so a change there means changing the values
 * here.
 */
#include "gamedata/cards/CardDatabase.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardItem.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/cards/JsonHelper.h"
#include "gamedata/testing/CardModelFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

std::vector<int> Ids(const std::vector<CardDatabase::CardDataPtr>& cards)
{
    std::vector<int> ids;
    for (const auto& card : cards)
        ids.push_back(card->GetID());
    return ids;
}

class CardDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The result is kept and not asserted because the fixture text holds a broken record,
        // which makes Load return false though the other cards load.
        m_loaded = m_model.Database().Load();
    }

    CardDatabase& Db() { return m_model.Database(); }
    // Dereferences the lookup unchecked, so the id must be a loaded one; 50, whose record is
    // skipped, would be a null dereference.
    const CardData& Card(int id) { return *Db().GetCardDataByCardID(id); }

    // Declared before the model, so the capture exists before the model is built and until after
    // it is destroyed.
    ConsoleCapture m_console;
    CardModelFixture m_model;
    bool m_loaded = false;
};

TEST_F(CardDatabaseTest, ABrokenRecordIsLoggedAndSkippedAndTheCardsAfterItLoad)
{
    EXPECT_FALSE(m_loaded);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Card record 9 (card_id \"50\") skipped"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "\"height\" = \"1.8x\""));
    EXPECT_EQ(Ids(Db().Card_list()), (std::vector<int>{16, 17, 18, 24, 25, 32, 40, 41, 42, 51, 56, 57}));
    EXPECT_EQ(Db().GetNumCards(), 12);
}

TEST_F(CardDatabaseTest, DefinitionFieldsComeFromTheRecord)
{
    const CardData& ann = Card(16);
    EXPECT_EQ(ann.GetBaseCardID(), 16);
    EXPECT_EQ(ann.GetName(), "Ann Carter");
    EXPECT_EQ(ann.GetBio(), "Born in ABC");
    EXPECT_EQ(ann.GetAthletePosition(), PositionData::EAthletePosition::AthletePositionGuard);
    EXPECT_EQ(ann.GetAthleteSubPosition(), PositionData::EAthleteSubPosition::AthleteSubPositionPointGuard);
    EXPECT_EQ(ann.GetPersonality(), PositionData::EAthletePersonality::AthletePersonalityCharismatic);
    EXPECT_EQ(ann.GetEvoLevel(), 3);
    EXPECT_EQ(ann.GetMinEvoLevel(), 3);
    EXPECT_EQ(ann.GetMaxEvoLevel(), 5);
    EXPECT_EQ(ann.GetNextEvoID(), 17);
    EXPECT_EQ(ann.GetStripNumber(), 7);
    EXPECT_EQ(ann.GetBodyData().BodyVariant, 1);
    EXPECT_EQ(ann.GetBodyData().BodyAcc, 6);
    EXPECT_EQ(ann.GetBodyData().SkinColour, SkinColourData::ESkinColour::SKIN_COLOUR_DARK);
    EXPECT_EQ(ann.GetBodyAccessoryColour(), -1);
    EXPECT_FLOAT_EQ(ann.GetHeight(), 1.95f);
    EXPECT_FLOAT_EQ(ann.GetRotation().x, 0.0f);
    EXPECT_FLOAT_EQ(ann.GetRotation().y, 45.0f);
    EXPECT_FLOAT_EQ(ann.GetCamPos().z, -3.0f);
    EXPECT_FLOAT_EQ(ann.GetRimLightColour().g, 0.8f);
    EXPECT_FLOAT_EQ(ann.GetRimLightColour().a, 1.0f);
    EXPECT_TRUE(ann.HasBall());  // "TRUE" in any letter case
    EXPECT_FALSE(ann.IsAnimatedLarge());
    EXPECT_EQ(ann.GetTattooSheetResourceName(), "tattoos_a");
    EXPECT_EQ(ann.GetLeftLegTattoo(), 4);
    EXPECT_EQ(ann.GetSellValue(), 900);  // -1 takes the row's
    EXPECT_EQ(Card(18).GetSellValue(), 0);
    EXPECT_EQ(ann.GetMaxLevel(), 10);
}

TEST_F(CardDatabaseTest, UnknownEnumerationTextsTakeTheirFallbacks)
{
    const CardData& bo = Card(24);
    EXPECT_EQ(bo.GetAthletePosition(), PositionData::EAthletePosition::AthletePositionNotSet);  // "Guard"
    EXPECT_EQ(bo.GetPersonality(), PositionData::EAthletePersonality::AthletePersonalityAbrasive);
    EXPECT_EQ(bo.GetBodyData().SkinColour, SkinColourData::ESkinColour::SKIN_COLOUR_REGULAR);
    EXPECT_EQ(Card(32).GetName(), "Cy ");
}

TEST_F(CardDatabaseTest, DerivedStatsFollowTheWorkedExample)
{
    // Tier 2, guard multipliers 1.2 / 0.8: hi 300, lo 75, derived 75/300/38/150.
    const CardData& ann = Card(16);
    // Ann's evolution level 3 maps to tier 2 through EVO_LEVEL_TO_STAT_TIER[3]. Attack is 75 x 1.2
    // = 90 and 300 x 1.2 = 360.
    EXPECT_EQ(ann.GetMinAttackStat(), 90);
    EXPECT_EQ(ann.GetMaxAttackStat(), 360);
    // 38 x 0.8 is 30.4, which becomes 30; 150 x 0.8 is 120.
    EXPECT_EQ(ann.GetMinDefenseStat(), 30);
    EXPECT_EQ(ann.GetMaxDefenseStat(), 120);
}

TEST_F(CardDatabaseTest, ExplicitStatsTakeTheCardAndPositionMultipliers)
{
    const CardData& cy = Card(32);
    EXPECT_EQ(cy.GetMinAttackStat(), 495);
    EXPECT_EQ(cy.GetMaxAttackStat(), 720);
    EXPECT_EQ(cy.GetMinDefenseStat(), 400);
    EXPECT_EQ(cy.GetMaxDefenseStat(), 700);
    // Without a position nothing is multiplied.
    EXPECT_EQ(Card(24).GetMinAttackStat(), 100);
    EXPECT_EQ(Card(24).GetMaxDefenseStat(), 500);
}

TEST_F(CardDatabaseTest, EvolutionItemsAreCountedAndSorted)
{
    EXPECT_EQ(Card(16).GetEvoItemsRequired(), (std::vector<CardData::EvoItem>{{3, 1}, {5, 2}}));
    EXPECT_TRUE(Card(17).GetEvoItemsRequired().empty());
}

TEST_F(CardDatabaseTest, ASingleSkillMovesToSlotZero)
{
    const CardData& ann = Card(16);
    const std::vector<CardData::Skill> skills = ann.GetSkills();
    ASSERT_EQ(skills.size(), 2u);
    ASSERT_NE(skills[0].skill, nullptr);
    EXPECT_EQ(skills[0].skill->Id, "SKILL_ATTACK");
    EXPECT_EQ(skills[0].rank, 2);
    EXPECT_EQ(skills[1].skill, nullptr);
    EXPECT_EQ(skills[1].rank, 1);  // ranks are read for empty slots too
    EXPECT_TRUE(ann.HasAnySkills());
    EXPECT_FALSE(ann.HasAnyCaptainSkills());
    EXPECT_FALSE(Card(24).HasAnySkills());

    // Starts with five entries so that a size of 3 proves the list is cleared and not appended to.
    std::vector<CardData::Skill> all(5);
    Card(17).GetAllSkills(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].skill->Id, "SKILL_CHEMISTRY");
}

TEST_F(CardDatabaseTest, TeamValueAddsRankPlusOnePerHeldSkill)
{
    EXPECT_EQ(Card(24).GetTeamValue(), 10);
    // Ann's one skill has rank 2 and adds 3; her empty slot has rank 1 but adds nothing because it
    // holds no skill.
    EXPECT_EQ(Card(16).GetTeamValue(), 10 + 3);
    EXPECT_EQ(Card(17).GetTeamValue(), 10 + 1 + 3 + 2);
}

TEST_F(CardDatabaseTest, LookupsByIdBaseIdAndIndex)
{
    EXPECT_EQ(Ids(Db().GetCardDataByBaseCardID(16)), (std::vector<int>{16, 17, 18}));
    m_console.Clear();
    // 17 is a card id, but its base id is 16, so no card has 17 as its base.
    EXPECT_TRUE(Db().GetCardDataByBaseCardID(17).empty());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "WARNING! CARD DOES NOT EXIST! NEW EXPORT REQUIRED?"));
    m_console.Clear();
    EXPECT_EQ(Db().GetCardDataByCardID(999), nullptr);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "WARNING! CARD DOES NOT EXIST! NEW EXPORT REQUIRED?"));
    EXPECT_EQ(Db().GetCardDataByIndex(3)->GetID(), 24);
    // Twelve cards have indices 0 to 11, so 12 is the first one outside.
    EXPECT_EQ(Db().GetCardDataByIndex(12), nullptr);
    EXPECT_EQ(Db().GetCardDataByIndex(-1), nullptr);
}

TEST_F(CardDatabaseTest, PreviousEvolution)
{
    EXPECT_EQ(Db().GetPreviousEvo(Card(16)), nullptr);
    EXPECT_EQ(Db().GetPreviousEvo(Card(17))->GetID(), 16);
}

TEST_F(CardDatabaseTest, RarityListsAndDraftListExclusion)
{
    EXPECT_EQ(Db().GetCardIdsForRarity(CardRarities::RarityGold), (std::vector<int>{16, 17, 18}));
    EXPECT_EQ(Db().GetCardIdsForRarity(CardRarities::RarityPlatinum), (std::vector<int>{40, 41, 51, 56, 57}));
    EXPECT_EQ(Db().GetCardIdsForRarityExcluding(CardRarities::RarityPlatinum), Db().GetCardIdsForRarity(CardRarities::RarityPlatinum));

    DraftList list;
    // Bans 40 (Platinum, evolving to 41 and the Diamond 42), 16 (Gold) and the unknown 999.
    const JsonValue root = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"));
    ASSERT_TRUE(list.Load(root.AsDictionary().At("DWKDraftLists").AsList()[0].AsDictionary()));
    // The ban on 40 takes 41 with it through the next-evolution id; 42 is on the chain too but is
    // not Platinum anyway.
    EXPECT_EQ(Db().GetCardIdsForRarityExcluding(CardRarities::RarityPlatinum, list), (std::vector<int>{51, 56, 57}));
    // Only 16 is banned, yet 17 and 18 go as its later evolutions, which empties Gold.
    EXPECT_EQ(Db().GetCardIdsForRarityExcluding(CardRarities::RarityGold, list), std::vector<int>{});
    // A ban of another rarity's card excludes nothing here.
    EXPECT_EQ(Db().GetCardIdsForRarityExcluding(CardRarities::RarityDiamond, list), std::vector<int>{42});
    // Of 51, 56 and 57 only 56 is divisible by 8; the others leave remainders of 3 and 1.
    EXPECT_EQ(Db().GetFirstEvoCardIdsForRarityExcluding(CardRarities::RarityPlatinum, list), (std::vector<int>{56}));
    EXPECT_EQ(Db().GetFirstEvoCardIdsForRarityExcluding(CardRarities::RarityBronze, list), (std::vector<int>{24}));
}

TEST_F(CardDatabaseTest, ExclusionOfALoopingChainEnds)
{
    std::vector<CardDatabase::CardDataPtr> cards = Db().Card_list();
    // Setting the list rebuilds the id index that the chain walk depends on; the cards stay the
    // same.
    Db().Card_list(cards);
    const JsonValue root = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"));
    JsonDictionary data = root.AsDictionary().At("DWKDraftLists").AsList()[0].AsDictionary();
    JsonDictionary banned;
    // 56 and 57 name each other as next evolution, so this ban walks 56, 57 and back to 56, where
    // the visited set ends it. Replacing the ban list also frees 40 and 41.
    banned.Set("a", JsonValue("56"));
    data.Set("banned_athlete_cards", JsonValue(std::move(banned)));
    DraftList list;
    ASSERT_TRUE(list.Load(data));
    EXPECT_EQ(Db().GetCardIdsForRarityExcluding(CardRarities::RarityPlatinum, list), (std::vector<int>{40, 41, 51}));
}

TEST_F(CardDatabaseTest, MaxEvolutionFollowsTheChainAndSurvivesALoop)
{
    EXPECT_EQ(GameDataUtils::GetAthleteMaxEvoData(Card(16))->GetID(), 18);
    EXPECT_EQ(GameDataUtils::GetAthleteMaxEvoData(Card(18))->GetID(), 18);
    EXPECT_EQ(GameDataUtils::GetAthleteMaxEvoData(Card(40))->GetID(), 42);
    m_console.Clear();
    // The walk stops at 57, the last card before the chain returns to its start, and logs the
    // loop.
    EXPECT_EQ(GameDataUtils::GetAthleteMaxEvoData(Card(56))->GetID(), 57);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "loop back to card 56"));
}

TEST_F(CardDatabaseTest, SearchByTextIgnoresLetterCaseAndTakesNewInventoryIds)
{
    m_model.SetNextInventoryIDs(100);
    const auto found = Db().GetCardIdsWhithText("ann");
    ASSERT_EQ(found.size(), 6u);  // "Ann Carter" three times, "Dee Joanne" three times
    EXPECT_EQ(found[0]->GetID(), 16);
    EXPECT_EQ(found[0]->GetInstanceID(), 100);
    EXPECT_EQ(found[5]->GetInstanceID(), 105);
    EXPECT_EQ(found[5]->GetLevel(), 1);
    EXPECT_TRUE(Db().GetCardIdsWhithText("").empty());
    EXPECT_EQ(Db().GetCardIdsWhithText("zz").size(), 0u);
    // 106 follows 105 directly, which shows that the empty search and the one without hits took no
    // inventory ids.
    EXPECT_EQ(Db().GetCardIdsWhithText("A")[0]->GetInstanceID(), 106);
}

TEST_F(CardDatabaseTest, AccessoryColourCardsSkipARepeatedName)
{
    const auto cards = Db().GetCardWithAccColors();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->GetID(), 24);
    EXPECT_EQ(cards[1]->GetID(), 32);
}

TEST_F(CardDatabaseTest, FactoriesClampTheLevelAndMissUnknownIds)
{
    const auto card = Db().InstantiateCard(16, 15);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetLevel(), 10);
    EXPECT_EQ(card->GetInstanceID(), 0);
    EXPECT_EQ(Db().InstantiateCard(999, 1), nullptr);
    EXPECT_EQ(Db().InstantiateCard(17, " 42 ", 3)->GetInstanceID(), 42);
    // The card id must be a known one here: an unknown id returns null before the inventory text
    // is parsed, and nothing would be thrown.
    EXPECT_THROW(Db().InstantiateCard(17, "4x", 3), FormatException);
    // The text carries inventory id 12 and level 4, and neither is taken over: only "id" is read.
    const auto fromText = Db().InstantiateCard(R"({"v":1,"inv":12,"id":"25","exp":3,"lvl":4})");
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->GetID(), 25);
    EXPECT_EQ(fromText->GetInstanceID(), 0);
    EXPECT_EQ(fromText->GetLevel(), 1);
}

TEST_F(CardDatabaseTest, RandomCardLoadsAnEmptyDatabaseFirst)
{
    Db().Clear();
    ASSERT_EQ(Db().GetNumCards(), 0);
    m_model.SetNextInventoryIDs(7);
    // With true the card gets id 0 without asking the provider, so 7 is still unused for the
    // second call.
    const auto fixed = Db().InstatiateRandomCard(true);
    ASSERT_NE(fixed, nullptr);
    // The load brings back 12 cards even though it reports false for the broken record.
    EXPECT_EQ(Db().GetNumCards(), 12);
    EXPECT_EQ(fixed->GetInstanceID(), 0);
    EXPECT_EQ(Db().InstatiateRandomCard(false)->GetInstanceID(), 7);
}

TEST_F(CardDatabaseTest, DefinitionsOutliveAReload)
{
    const CardDatabase::CardDataPtr kept = Db().GetCardDataByCardID(16);
    const auto card = Db().InstantiateCard(16, 1);
    // Clear drops just the database's own references; the pointer and the owned card each keep the
    // definition alive.
    Db().Clear();
    EXPECT_EQ(kept->GetName(), "Ann Carter");
    EXPECT_EQ(card->GetCardData().GetID(), 16);
}

TEST(CardDataTest, BaseIdsAndRoundDown)
{
    struct Case
    {
        int m_id;
        int m_base;
    };
    // The base id is the nearest multiple of 8 at or below the id: 21 - 5 is 16, and 7 - 7 is 0.
    for (const Case& c : {Case{21, 16}, Case{16, 16}, Case{7, 0}})
        EXPECT_EQ(c.m_id - c.m_id % 8, c.m_base);
    EXPECT_EQ(CardData::RoundDown(17, 5), 15);
    // Integer division truncates toward zero: -17 / 5 is -3, so the result is -15 and not -20.
    EXPECT_EQ(CardData::RoundDown(-17, 5), -15);
}

TEST(CardDatabaseFileTest, EvolutionLevelsAddToTheStartingLevel)
{
    ConsoleCapture console;
    std::vector<CardItem> items = JsonHelper::FromJson<CardItem>(DataTableFixture::ReadFixture("card_data.json"));
    for (CardItem& item : items)
        if (item.card_id == "32")
        {
            // The two evolution fields are offsets from the starting level: 3 + 2 gives level 5, 3
            // + 5 gives maximum 8, and the minimum is the starting level itself.
            item.starting_evo_level = "3";
            item.evolution = "2";
            item.max_evolution = "5";
        }
    const std::string text = JsonHelper::ToJson(items, true);
    CardModelFixture model(&text);
    model.Database().Load();
    const CardData& cy = *model.Database().GetCardDataByCardID(32);
    EXPECT_EQ(cy.GetEvoLevel(), 5);
    EXPECT_EQ(cy.GetMinEvoLevel(), 3);
    EXPECT_EQ(cy.GetMaxEvoLevel(), 8);
}

TEST(CardDatabaseFileTest, AnUnknownSkillSkipsOnlyItsCard)
{
    ConsoleCapture console;
    const std::string text = ReplaceOnce(DataTableFixture::ReadFixture("card_data.json"), R"("skill_01": "SKILL_LOCK")",
                                         R"("skill_01": "SKILL_MISSING")");
    CardModelFixture model(&text);
    EXPECT_FALSE(model.Database().Load());
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "unknown skill \"SKILL_MISSING\""));
    EXPECT_EQ(model.Database().GetCardDataByCardID(17), nullptr);
    // 18 is the evolution after 17 and still loads, as a definition does not need its predecessor
    // to be present.
    EXPECT_NE(model.Database().GetCardDataByCardID(18), nullptr);
}

TEST(CardDatabaseFileTest, ATextThatGivesNoCardsFailsItsLoad)
{
    for (const std::string text : {"not json", "", "[1,2]", "{}", R"({"DWKCardData": []})", R"({"DWKCardData": {"a": 1}})",
                                   R"({"DWKCardData": [)"})
    {
        // New for each text, so an error from an earlier case cannot satisfy the check.
        ConsoleCapture console;
        CardModelFixture model(&text);
        EXPECT_FALSE(model.Database().Load()) << text;
        EXPECT_EQ(model.Database().GetNumCards(), 0) << text;
        // The messages for an unreadable text and for a text without records both start with these
        // words.
        EXPECT_TRUE(console.Contains(LogSeverity::Error, "Card definitions")) << text;
    }
}

TEST(JsonHelperTest, RecordsRoundTripThroughTheWrapper)
{
    CardItem item;
    item.card_id = "8";
    item.first_name = "Zoë";
    const std::string text = JsonHelper::ToJson(std::vector<CardItem>{item});
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test.
    // It fixes the wrapper key and base_card_id as the first field.
    EXPECT_EQ(text.rfind(R"({"DWKCardData":[{"base_card_id":"")", 0), 0u);
    const std::vector<CardItem> back = JsonHelper::FromJson<CardItem>(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].card_id, "8");
    EXPECT_EQ(back[0].first_name, "Zoë");
    EXPECT_EQ(CardItem::Fields().size(), 76u);
}

}  // namespace
