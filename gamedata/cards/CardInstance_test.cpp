/*
 * Checks owned cards built from a small handmade definition: stats, saved text, prices,
 * experience, skill effects and locks. MakeCard and Skill supply the inputs, and a test changes
 * the few fields it cares about before building its card. The fixture supplies the game services
 * that costs and experience read, so VIP points and the experience boost are set through it before
 * the value is asked for. Cases that differ in numbers alone run as parameterised suites.
 */
#include "gamedata/cards/CardInstance.h"

#include <gtest/gtest.h>

#include "core/util/CollectionErrors.h"
#include "core/util/Exceptions.h"
#include "engine/Random.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/testing/CardModelFixture.h"
#include "store/SaveRecord.h"

namespace {

using Position = PositionData::EAthletePosition;
using SubPosition = PositionData::EAthleteSubPosition;

// Attack runs from 120 to 520 and defence from 110 to 310 over the levels, base values included.
// The pointer is to a non-const card so that a test can edit the definition before handing it to a
// CardInstance.
std::shared_ptr<CardData> MakeCard(int maxLevel = 10, float curve = 1.0f)
{
    auto card = std::make_shared<CardData>();
    card->m_cardId = 2736;
    card->m_cardMetaData.max_level = maxLevel;
    card->m_cardMetaData.stat_lerp_curve = curve;
    card->m_cardMetaData.base_attack_value = 20;
    card->m_cardMetaData.base_defense_value = 10;
    card->m_cardMetaData.sell_increase_per_lvl = 100;
    card->m_cardMetaData.feed_cost = 500;
    card->m_cardMetaData.feed_cost_per_level = 100;
    card->m_cardMetaData.feed_xp = 7;
    card->m_cardMetaData.feed_xp_per_level = 3;
    card->m_cardMetaData.evo_cost_multiplier = 1.5f;
    card->m_minAttackStat = 100;
    card->m_maxAttackStat = 500;
    card->m_minDefenseStat = 100;
    card->m_maxDefenseStat = 300;
    card->m_sellValue = 900;
    return card;
}

// Ranks 0 to 3 get the same amount and the last two get 0. The tests pass rank 0.
SkillData Skill(SkillAffectedStat stat, float amount, bool percentage = false)
{
    SkillData skill;
    skill.AffectedStat = stat;
    skill.IsPercentage = percentage;
    skill.Amounts = {amount, amount, amount, amount, 0.0f, 0.0f};
    return skill;
}

// Members are built in order and destroyed in reverse, so the console capture exists before the
// model is set up and until after it is gone. Each test gets a fresh pair, so VIP points or a
// boost set in one do not reach the next.
class CardInstanceTest : public ::testing::Test
{
protected:
    engine::testing::ConsoleCapture m_console;
    CardModelFixture m_model;
};

// A level, the exponent of the stat curve, and the attack expected from MakeCard's range with a
// top level of 10.
struct StatCase
{
    int m_level;
    float m_curve;
    int m_attack;
};

class CardInstanceStatTest : public CardInstanceTest, public ::testing::WithParamInterface<StatCase>
{
};

TEST_P(CardInstanceStatTest, AttackAtLevelFollowsTheCurve)
{
    CardInstance card(1, MakeCard(10, GetParam().m_curve), GetParam().m_level);
    EXPECT_EQ(card.GetStat(CardStat::StatAttack), GetParam().m_attack);
}

// Levels 1 and 10 give the ends of the range. Level 5 lies 4/9 of the way: with curve 1 that is
// 277.78, cut to 277, plus 20 = 297; with curve 2 it is 179.01, so 199. Level 0 falls below the
// curve and is held at the level 1 value.
INSTANTIATE_TEST_SUITE_P(Levels, CardInstanceStatTest,
                         ::testing::Values(StatCase{1, 1.0f, 120}, StatCase{10, 1.0f, 520}, StatCase{5, 2.0f, 199},
                                           StatCase{5, 1.0f, 297}, StatCase{0, 1.0f, 120}));

// The floor belongs to GetStat alone: GetBaseStat still returns the 95. A lock overrides the floor
// and gives 0.
TEST_F(CardInstanceTest, StatsHaveAFloorOf100AndAreZeroWhileLocked)
{
    auto low = MakeCard();
    low->m_minAttackStat = 75;  // base attack 95
    CardInstance weak(1, low, 1);
    EXPECT_EQ(weak.GetBaseStat(CardStat::StatAttack), 95);
    EXPECT_EQ(weak.GetStat(CardStat::StatAttack), 100);
    EXPECT_EQ(weak.GetBaseStat(CardStat::StatTV), 0);

    auto mid = MakeCard();
    mid->m_minDefenseStat = 140;  // base defence 150
    CardInstance card(1, mid, 1);
    // 150 - 80 = 70, which GetStat lifts to 100, while the bonus itself keeps its full -80.
    card.AddSkillEffect(Skill(SkillAffectedStat::Defense, -80.0f), 0);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatDefense), -80);
    EXPECT_EQ(card.GetStat(CardStat::StatDefense), 100);

    card.AddSkillEffect(Skill(SkillAffectedStat::Locked, 2.0f), 0);
    EXPECT_TRUE(card.IsLocked());
    EXPECT_EQ(card.GetStat(CardStat::StatAttack), 0);
    // Leaves 0.5 of the 2.0, so the card is still locked. The next update uses up exactly the
    // rest, which has to be enough to unlock it.
    card.UpdateLockedTimer(1.5f);
    EXPECT_TRUE(card.IsLocked());
    card.UpdateLockedTimer(0.5f);
    EXPECT_FALSE(card.IsLocked());
    EXPECT_EQ(card.GetStat(CardStat::StatAttack), 120);
}

// SetLevel stores the 15 as given, and it is Save that lowers it, both in the text and on the
// card. ClampLevel returns true for the call that lowers the level and false once there is nothing
// left to lower.
TEST_F(CardInstanceTest, LevelIsClampedOnConstructionAndSave)
{
    CardInstance card(12, MakeCard(), 15);
    EXPECT_EQ(card.GetLevel(), 10);
    EXPECT_TRUE(card.IsMaxLevel());
    card.SetLevel(15);
    EXPECT_EQ(card.GetLevel(), 15);
    EXPECT_EQ(card.Save(), R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":10,"nmp":0,"tps":0,"oow":0,"ool":0})");
    EXPECT_EQ(card.GetLevel(), 10);
    card.SetLevel(12);
    EXPECT_TRUE(card.ClampLevel());
    EXPECT_FALSE(card.ClampLevel());
}

// Compares the whole text, so key order, spacing and the zero statistics of a new card are all
// fixed by it.
TEST_F(CardInstanceTest, NewCardText)
{
    CardInstance card(12, MakeCard(), 1);
    EXPECT_EQ(card.Save(), R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":1,"nmp":0,"tps":0,"oow":0,"ool":0})");
}

TEST_F(CardInstanceTest, TextRoundTripsAndClampsTheLevel)
{
    CardInstance source(5, MakeCard(), 3);
    source.SetExp(44);
    source.GetPlayStats()->MatchesPlayed = 9;
    source.GetPlayStats()->TotalPointsScored = 120;
    source.GetPlayStats()->OneOnOneWon = 3;
    source.GetPlayStats()->OneOnOneLost = 2;
    // Built separately rather than cloned, so it has statistics of its own. Equal texts therefore
    // show that the numbers travelled through the JSON.
    CardInstance copy(0, MakeCard(), 1);
    ASSERT_TRUE(copy.Load(source.Save()));
    EXPECT_EQ(copy.Save(), source.Save());

    // Numbers written as strings are accepted, even with spaces around them, and the missing
    // version does no harm. The 25 is lowered to 10 after reading.
    ASSERT_TRUE(copy.Load(R"({"inv":"7","id":2736,"exp":1,"lvl":" 25 "})"));
    EXPECT_EQ(copy.GetInstanceID(), 7);
    EXPECT_EQ(copy.GetLevel(), 10);
    EXPECT_EQ(copy.GetPlayStats()->OneOnOneWon, 3);  // absent statistics keep their values

    // With no statistics in the text, a new card keeps its zeros. The second text then fills in
    // just the two it names.
    CardInstance fresh(0, MakeCard(), 1);
    ASSERT_TRUE(fresh.Load(R"({"inv":1,"id":2736,"exp":0,"lvl":2})"));
    EXPECT_EQ(fresh.GetPlayStats()->MatchesPlayed, 0);
    EXPECT_EQ(fresh.GetPlayStats()->OneOnOneLost, 0);
    ASSERT_TRUE(fresh.Load(R"({"inv":1,"id":2736,"exp":0,"lvl":2,"oow":3,"ool":2})"));
    EXPECT_EQ(fresh.GetPlayStats()->OneOnOneWon, 3);
    EXPECT_EQ(fresh.GetPlayStats()->OneOnOneLost, 2);
}

// The change is a plain function pointer, so the lambdas in the list below must not capture
// anything. The text is what Save has to return after the change.
struct SavedValueCase
{
    const char* m_name;
    void (*m_change)(CardInstance&);
    const char* m_text;
};

class CardInstanceSaveAfterChangeTest : public CardInstanceTest, public ::testing::WithParamInterface<SavedValueCase> {};

// The first Save keeps its text and the second may return it unchanged. The change then has to
// make that kept text invalid, whichever way the value was written.
TEST_P(CardInstanceSaveAfterChangeTest, ASaveAfterAChangeWritesTheNewValue)
{
    CardInstance card(12, MakeCard(), 2);
    const std::string before = card.Save();
    EXPECT_EQ(card.Save(), before);
    GetParam().m_change(card);
    EXPECT_EQ(card.Save(), GetParam().m_text) << GetParam().m_name;
    // A copy does not take over the kept text, so it has to write its own from the current values.
    // A stale text in the original would differ from it.
    EXPECT_EQ(card.Save(), CardInstance(card).Save()) << GetParam().m_name << ": the copy writes its text afresh";
}

// Some cases go around the setters: CardId is written directly, and statistics are changed through
// the pointer or through a clone that is gone before Save runs. Those pass because Save compares
// values. Level 40 must come out as 10.
INSTANTIATE_TEST_SUITE_P(
    Values, CardInstanceSaveAfterChangeTest,
    ::testing::Values(
        SavedValueCase{"inventory id", [](CardInstance& c) { c.SetCardInstance(13); },
                       R"({"v":1,"inv":13,"id":2736,"exp":0,"lvl":2,"nmp":0,"tps":0,"oow":0,"ool":0})"},
        SavedValueCase{"card id", [](CardInstance& c) { c.CardId = 2737; },
                       R"({"v":1,"inv":12,"id":2737,"exp":0,"lvl":2,"nmp":0,"tps":0,"oow":0,"ool":0})"},
        SavedValueCase{"experience", [](CardInstance& c) { c.SetExp(5); },
                       R"({"v":1,"inv":12,"id":2736,"exp":5,"lvl":2,"nmp":0,"tps":0,"oow":0,"ool":0})"},
        SavedValueCase{"level", [](CardInstance& c) { c.SetLevel(3); },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":3,"nmp":0,"tps":0,"oow":0,"ool":0})"},
        SavedValueCase{"level past the maximum", [](CardInstance& c) { c.SetLevel(40); },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":10,"nmp":0,"tps":0,"oow":0,"ool":0})"},
        SavedValueCase{"matches played", [](CardInstance& c) { c.GetPlayStats()->MatchesPlayed = 1; },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":2,"nmp":1,"tps":0,"oow":0,"ool":0})"},
        SavedValueCase{"points", [](CardInstance& c) { c.GetPlayStats()->TotalPointsScored = 7; },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":2,"nmp":0,"tps":7,"oow":0,"ool":0})"},
        SavedValueCase{"duels won", [](CardInstance& c) { c.GetPlayStats()->OneOnOneWon = 2; },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":2,"nmp":0,"tps":0,"oow":2,"ool":0})"},
        SavedValueCase{"duels lost", [](CardInstance& c) { c.GetPlayStats()->OneOnOneLost = 4; },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":2,"nmp":0,"tps":0,"oow":0,"ool":4})"},
        SavedValueCase{"statistics shared by a copy",
                       [](CardInstance& c) { c.Clone()->GetPlayStats()->TotalPointsScored = 3; },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":2,"nmp":0,"tps":3,"oow":0,"ool":0})"},
        SavedValueCase{"statistics replaced",
                       [](CardInstance& c) { c.SetPlayStats(std::make_shared<PlayStats>(PlayStats{6, 0, 0, 0})); },
                       R"({"v":1,"inv":12,"id":2736,"exp":0,"lvl":2,"nmp":6,"tps":0,"oow":0,"ool":0})"},
        SavedValueCase{"a text read", [](CardInstance& c) { c.Load(R"({"inv":12,"id":2736,"exp":9,"lvl":2})"); },
                       R"({"v":1,"inv":12,"id":2736,"exp":9,"lvl":2,"nmp":0,"tps":0,"oow":0,"ool":0})"}));

// Members are read in the order inventory id, card id, experience, level. In the first text the
// experience is missing, so the new inventory id 4 stays while the level is still 1. In the second
// the card id fails, after the 5 was stored.
TEST_F(CardInstanceTest, BadTextFailsAndKeepsWhatWasRead)
{
    CardInstance card(0, MakeCard(), 1);
    EXPECT_THROW(card.Load(R"({"inv":4,"id":2736,"lvl":2})"), Tarnby::Core::Collections::KeyNotFoundException);
    EXPECT_EQ(card.GetInstanceID(), 4);
    EXPECT_EQ(card.GetLevel(), 1);
    EXPECT_THROW(card.Load(R"({"inv":5,"id":"x","exp":0,"lvl":2})"), FormatException);
    EXPECT_EQ(card.GetInstanceID(), 5);
    EXPECT_THROW(card.Load("[1,2]"), SaveRecordValueError);
}

// The statistics are one shared object, so a match played by the copy shows on the source. Skill
// slots are separate: clearing the copy's slot leaves the source's active, since any status but
// inactive counts as active.
TEST_F(CardInstanceTest, CopiesShareTheirPlayStats)
{
    CardInstance source(3, MakeCard(), 2);
    source.SetSkillActive(1, DWKConstants::SkillStatus::SkillStatusReflected);
    const std::unique_ptr<CardInstance> copy = source.Clone();
    copy->GetPlayStats()->MatchesPlayed = 4;
    EXPECT_EQ(source.GetPlayStats()->MatchesPlayed, 4);
    copy->SetSkillActive(1, DWKConstants::SkillStatus::SkillStatusInactive);
    EXPECT_TRUE(source.IsSkillActive(1));
    EXPECT_EQ(copy->GetInstanceID(), 3);
    EXPECT_EQ(copy->GetLevel(), 2);
}

// Compares two ways back to the same saved state: RestoreSavedValues on a card that has been
// through a match, and Load on a new one. Both cards use the same definition, so differing stats
// can come from the card's own state alone.
TEST_F(CardInstanceTest, ACardPutBackFromItsSavedValuesIsAsOneLoadedFromItsText)
{
    const std::shared_ptr<CardData> definition = MakeCard();
    CardInstance card(5, definition, 3);
    card.SetExp(44);
    card.GetPlayStats()->OneOnOneWon = 3;
    const std::string text = card.Save();
    // Holds the statistics by value, so the later write of 4 through the shared object does not
    // alter it.
    const CardInstance::SavedValues values = card.GetSavedValues();

    // A match's worth of changes, to the saved values and to the match state.
    const std::unique_ptr<CardInstance> matchCopy = card.Clone();
    card.ResetMatchValues();
    card.SetExp(90);
    card.SetLevel(6);
    // Reaches matchCopy as well, since the two cards still share their statistics at this point.
    card.GetPlayStats()->OneOnOneWon = 4;
    card.AddSkillEffect(Skill(SkillAffectedStat::Attack, 40.0f), 0);
    card.AddSkillEffect(Skill(SkillAffectedStat::Locked, 2.0f), 0);
    card.SetSkillActive(2, DWKConstants::SkillStatus::SkillStatusReflected);
    card.IncrementPointsScoredThisMatch(6);
    const std::uint64_t changes = CardInstance::SavedValueChanges();

    card.RestoreSavedValues(values);
    CardInstance loaded(0, definition, 1);
    ASSERT_TRUE(loaded.Load(text));
    EXPECT_GT(CardInstance::SavedValueChanges(), changes);
    EXPECT_EQ(card.Save(), text);
    // A lock left over would show here as 0, and a leftover attack bonus as 40 too much.
    for (const CardStat stat : {CardStat::StatAttack, CardStat::StatDefense})
        EXPECT_EQ(card.GetStat(stat), loaded.GetStat(stat));
    EXPECT_EQ(card.IsLocked(), loaded.IsLocked());
    EXPECT_EQ(card.GetNumPointsScoredThisMatch(), loaded.GetNumPointsScoredThisMatch());
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(card.GetSkillStatus(slot), loaded.GetSkillStatus(slot)) << slot;
        // ResetMatchValues drew 1 to 4 for the slots, so they match the loaded card's 0 only if
        // the restore cleared them.
        EXPECT_EQ(card.GetSkillRandomQuarter(slot), loaded.GetSkillRandomQuarter(slot)) << slot;
    }
    // The match's copy keeps the statistics it shared.
    EXPECT_NE(card.GetPlayStats(), matchCopy->GetPlayStats());
    // The restore gave the card a new statistics object holding 3. Writing into the shared one
    // instead would have turned this 4 back into 3.
    EXPECT_EQ(matchCopy->GetPlayStats()->OneOnOneWon, 4);
}

// 900 + 100 x 3 = 1200: the first level counts too.
TEST_F(CardInstanceTest, SellValueGrowsPerLevel)
{
    EXPECT_EQ(CardInstance(0, MakeCard(), 3).GetSellValue(), 1200);
}

// The VIP points choose the reduction; the two cost fields replace those in MakeCard's definition.
struct FeedCostCase
{
    int m_vipPoints;
    int m_feedCost;
    int m_perLevel;
    int m_level;
    int m_expected;
};

class FeedCostTest : public CardInstanceTest, public ::testing::WithParamInterface<FeedCostCase>
{
};

// At level 3 the cost is 500 + 2 x 100 = 700, and 15 percent off makes 595. The small costs test
// the rounding at 25 percent off: 7.5 gives 8, 6.75 gives 7, 1.5 gives 2 and 10.5 gives 10.
// Rounding halves up would turn the last into 11.
TEST_P(FeedCostTest, VipReductionRoundsHalfToEven)
{
    m_model.SetVIPPoints(GetParam().m_vipPoints);
    auto data = MakeCard();
    data->m_cardMetaData.feed_cost = GetParam().m_feedCost;
    data->m_cardMetaData.feed_cost_per_level = GetParam().m_perLevel;
    EXPECT_EQ(CardInstance(0, data, GetParam().m_level).GetCostToFeedIntoThisCard(), GetParam().m_expected);
}

// VIP level 1 takes 15% off, level 2 25%.
INSTANTIATE_TEST_SUITE_P(Costs, FeedCostTest,
                         ::testing::Values(FeedCostCase{0, 500, 100, 3, 700}, FeedCostCase{10, 500, 100, 3, 595},
                                           FeedCostCase{20, 10, 0, 1, 8}, FeedCostCase{20, 9, 0, 1, 7},
                                           FeedCostCase{20, 2, 0, 1, 2}, FeedCostCase{20, 14, 0, 1, 10}));

// The same card is asked again after each change of VIP points, which shows that the cost is
// worked out on every call and not kept on the card.
TEST_F(CardInstanceTest, EvolveCostSumsItemsAndTakesTheVipReduction)
{
    m_model.Database().Load();
    const std::unique_ptr<CardInstance> ann = m_model.Database().InstantiateCard(16, 1);
    // Items (3, 1) and (5, 2) cost 12 + 2 x 5 = 22; x 1.5 = 33.
    EXPECT_EQ(ann->GetEvoCost(), 33);
    m_model.SetVIPPoints(10);
    EXPECT_EQ(ann->GetEvoCost(), 30);  // 0.9 x 33 = 29.7
    m_model.SetVIPPoints(20);
    EXPECT_EQ(ann->GetEvoCost(), 16);  // 0.5 x 33 = 16.5, half to even

    // Item 77 is not in the table and adds nothing despite its count of 5. That leaves 2 x 12 =
    // 24, times 1.5 = 36.
    auto unknownItem = MakeCard();
    unknownItem->m_evoItemsRequired = {{3, 2}, {77, 5}};
    // Takes back the 50 percent reduction set above, which would otherwise halve the expected 36.
    m_model.SetVIPPoints(0);
    EXPECT_EQ(CardInstance(0, unknownItem, 1).GetEvoCost(), 36);
}

// The two definitions share a position and differ in sub-position, which is enough to lose the
// bonus.
TEST_F(CardInstanceTest, FeedExperienceTakesThePositionBonusAndTheBoost)
{
    auto pointGuard = MakeCard();
    pointGuard->position = Position::AthletePositionGuard;
    pointGuard->subPosition = SubPosition::AthleteSubPositionPointGuard;
    auto shootingGuard = MakeCard();
    shootingGuard->position = Position::AthletePositionGuard;
    shootingGuard->subPosition = SubPosition::AthleteSubPositionShootingGuard;

    // A level 4 card is worth 7 + 3 x 4 = 19. The same sub-position makes 19 x 1.1 = 20.9, cut to
    // 20. The boost of 1.5 makes 28.5, cut to 28.
    const CardInstance fed(0, pointGuard, 4);
    EXPECT_EQ(fed.GetExpForFeedingThisCard(CardInstance(0, pointGuard, 1)), 20);
    EXPECT_EQ(fed.GetExpForFeedingThisCard(CardInstance(0, shootingGuard, 1)), 19);
    m_model.SetXPBoost(1.5f);
    EXPECT_EQ(fed.GetExpForFeedingThisCard(CardInstance(0, shootingGuard, 1)), 28);
}

// Walks one card through the kinds of effect in turn, taking the attack and defence bonuses back
// to 0 so that later expectations start clean.
TEST_F(CardInstanceTest, SkillEffectsChangeBonusesAndCounters)
{
    CardInstance card(0, MakeCard(), 1);  // base attack 120, base defence 110
    card.AddSkillEffect(Skill(SkillAffectedStat::Attack, 0.25f, true), 0);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatAttack), 30);
    EXPECT_TRUE(card.DidSkillHelpOneOnOne());
    // Both percentages are taken from the base of 120, so attack gains 12 and reaches 42.
    // Compounding on 150 would have given 45.
    card.AddSkillEffect(Skill(SkillAffectedStat::Both, 0.1f, true), 0);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatAttack), 42);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatDefense), 11);
    card.RemoveSkillEffect(Skill(SkillAffectedStat::Both, 0.1f, true), 0);
    card.RemoveSkillEffect(Skill(SkillAffectedStat::Attack, 0.25f, true), 0);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatAttack), 0);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatDefense), 0);
    EXPECT_FALSE(card.DidSkillHelpOneOnOne());

    // The fraction is cut towards zero in both directions: 15.9 adds 15 and its removal takes 15.
    // Rounding down would have taken 16 and left -1.
    card.AddSkillEffect(Skill(SkillAffectedStat::Defense, 15.9f), 0);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatDefense), 15);
    card.RemoveSkillEffect(Skill(SkillAffectedStat::Defense, 15.9f), 0);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatDefense), 0);

    card.AddSkillEffect(Skill(SkillAffectedStat::ThreePointChance, 0.2f), 0);
    card.AddSkillEffect(Skill(SkillAffectedStat::TeamChemistry, 1.5f), 0);
    card.AddSkillEffect(Skill(SkillAffectedStat::DefensivePowerPlaySpeed, 0.5f), 0);
    EXPECT_FLOAT_EQ(card.GetExtra3PointChance(), 0.2f);
    EXPECT_FLOAT_EQ(card.GetTeamChemistryBoost(), 1.5f);
    EXPECT_FLOAT_EQ(card.GetDefensivePowerPlaySpeedBoost(), 0.5f);

    // 2.9 is cut to 2 retries. Removing 3 then stops at 0 instead of reaching -1.
    card.AddSkillEffect(Skill(SkillAffectedStat::FreeClutchRetry, 2.9f), 0);
    card.AddSkillEffect(Skill(SkillAffectedStat::ShowOneOnOneChoice, 1.0f), 0);
    card.AddSkillEffect(Skill(SkillAffectedStat::ReflectDebuff, 1.0f), 0);
    EXPECT_EQ(card.GetNumFreeClutchRetries(), 2);
    card.RemoveSkillEffect(Skill(SkillAffectedStat::FreeClutchRetry, 3.0f), 0);
    EXPECT_EQ(card.GetNumFreeClutchRetries(), 0);  // not below 0
    card.UseReflectDebuff();
    // A second use with none left has no effect, and the same goes for the one-on-one choice
    // below.
    card.UseReflectDebuff();
    EXPECT_EQ(card.GetNumReflectDebuffs(), 0);
    card.UseShowAIOneOnOneChoice();
    card.UseShowAIOneOnOneChoice();
    EXPECT_EQ(card.GetNumShowAIOneOnOneChoice(), 0);

    card.AddSkillEffect(Skill(SkillAffectedStat::Fame, 9.0f), 0);  // read elsewhere
    EXPECT_EQ(card.GetStatBonus(CardStat::StatAttack), 0);
}

// The second lock adds its 1 to the running 2, while the length stays at the longer 2. After the
// timer has run out, removing a lock of 1 starts a new one, and it lasts 2 because the length
// outlives the timer.
TEST_F(CardInstanceTest, LockEffectsExtendAndRemovingOneLocksToo)
{
    CardInstance card(0, MakeCard(), 1);
    card.AddSkillEffect(Skill(SkillAffectedStat::Locked, 2.0f), 0);
    EXPECT_FLOAT_EQ(card.GetLockedTimer(), 2.0f);
    card.AddSkillEffect(Skill(SkillAffectedStat::Locked, 1.0f), 0);
    EXPECT_FLOAT_EQ(card.GetLockedLength(), 2.0f);
    EXPECT_FLOAT_EQ(card.GetLockedTimer(), 3.0f);
    card.UpdateLockedTimer(5.0f);
    EXPECT_FALSE(card.IsLocked());
    card.RemoveSkillEffect(Skill(SkillAffectedStat::Locked, 1.0f), 0);
    EXPECT_TRUE(card.IsLocked());
    EXPECT_FLOAT_EQ(card.GetLockedTimer(), 2.0f);
}

// Fills a bonus, a lock, a skill slot and the points first, so that each check after the reset has
// something to clear.
TEST_F(CardInstanceTest, ResetMatchValuesClearsTheMatchAndDrawsQuarters)
{
    CardInstance card(0, MakeCard(), 1);
    card.AddSkillEffect(Skill(SkillAffectedStat::Attack, 10.0f), 0);
    card.AddSkillEffect(Skill(SkillAffectedStat::Locked, 2.0f), 0);
    card.SetSkillActive(2, DWKConstants::SkillStatus::SkillStatusActive);
    EXPECT_EQ(card.IncrementPointsScoredThisMatch(3), 3);
    EXPECT_EQ(card.IncrementPointsScoredThisMatch(2), 5);
    // A fixed seed makes the three drawn quarters the same on every run.
    engine::Random::InitState(11);
    card.ResetMatchValues();
    EXPECT_EQ(card.GetNumPointsScoredThisMatch(), 0);
    EXPECT_FALSE(card.IsLocked());
    EXPECT_EQ(card.GetLockedLength(), -1.0f);
    EXPECT_EQ(card.GetStatBonus(CardStat::StatAttack), 0);
    EXPECT_FALSE(card.IsSkillActive(2));
    // A new card's quarters are 0, so the lower bound also shows that each slot was drawn.
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_GE(card.GetSkillRandomQuarter(slot), 1);
        EXPECT_LE(card.GetSkillRandomQuarter(slot), 4);
    }
    // There are three slots, 0 to 2. A slot of -1 turns into a huge unsigned index, so the same
    // bounds check rejects it.
    EXPECT_THROW(card.GetSkillStatus(3), std::out_of_range);
    EXPECT_THROW(card.GetSkillRandomQuarter(-1), std::out_of_range);
}

}  // namespace
