/*
 * Checks the skills table from XML text to lookup, and the name conversion on its own. The table
 * tests install a fixture, sometimes altered by one replacement, load a fresh SkillsDataResource
 * and look at the skills and at the captured log. The fixture holds SKILL_QUARTER_BOOST twice,
 * before and after SKILL_CLUTCH, and several expectations depend on that order. The conversion
 * tests need no table and call the static functions directly.
 */
#include "gamedata/tables/SkillsDataResource.h"

#include <gtest/gtest.h>

#include "core/util/CollectionErrors.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

// Gives each test its own data tables and log capture. Nothing is installed until Install is
// called, which the missing-table test relies on.
class SkillsDataResourceTest : public ::testing::Test
{
protected:
    static std::string Fixture() { return DataTableFixture::ReadFixture("skills_data.xml"); }
    // Publishes the text under the table's own name, the one that Load asks for.
    void Install(std::string text) { m_tables.InstallBundle({{std::string(SkillsDataResource::TABLE_NAME), std::move(text)}}); }

    DataTableFixture m_tables;
    ConsoleCapture m_console;
};

TEST_F(SkillsDataResourceTest, SkillsLoadByIdWithTheirEnumerations)
{
    Install(Fixture());
    SkillsDataResource skills;
    ASSERT_TRUE(skills.Load());
    // Two ids from three rows, since the repeated id counts once.
    EXPECT_EQ(skills.GetNumSkills(), 2);
    // An empty log shows that a repeated id is accepted without a message.
    EXPECT_TRUE(m_console.Lines().empty());

    const auto clutch = skills.GetSkillData("SKILL_CLUTCH");
    ASSERT_NE(clutch, nullptr);
    EXPECT_EQ(clutch->Id, "SKILL_CLUTCH");
    EXPECT_EQ(clutch->SkillIndex, 4);
    EXPECT_EQ(clutch->ActivatedBy, SkillActivation::WinOneOnOne);
    EXPECT_EQ(clutch->Target, SkillTarget::Opponents);
    EXPECT_EQ(clutch->AffectedStat, SkillAffectedStat::Attack);
    EXPECT_FALSE(clutch->IsPercentage);
    EXPECT_TRUE(clutch->Cumulative);
    // Exact comparison works because these small whole numbers have exact float values; the two
    // trailing zeros are the slots that no attribute fills.
    EXPECT_EQ(clutch->Amounts, (std::array<float, 6>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(clutch->Data, (std::array<float, 6>{}));
}

// The expected values are those of the last SKILL_QUARTER_BOOST row; the next test reads the first
// one.
TEST_F(SkillsDataResourceTest, ALaterRowReplacesTheSkillOfTheSameId)
{
    Install(Fixture());
    SkillsDataResource skills;
    ASSERT_TRUE(skills.Load());
    const auto boost = skills.GetSkillData("SKILL_QUARTER_BOOST");
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->SkillIndex, 9);
    EXPECT_EQ(boost->ActivatedBy, SkillActivation::GameStart);
    EXPECT_EQ(boost->Target, SkillTarget::Self);
    EXPECT_EQ(boost->AffectedStat, SkillAffectedStat::ReflectDebuff);
}

TEST_F(SkillsDataResourceTest, ConstantCaseTextsAndFloatsReadAsWritten)
{
    const std::string text = Fixture();
    // Cutting the text before SKILL_CLUTCH also drops the later SKILL_QUARTER_BOOST row, which
    // would hide the values checked here. The added tag closes the root element again, so the XML
    // stays well formed.
    Install(text.substr(0, text.find("<skill id=\"SKILL_CLUTCH\"")) + "</skills>");
    SkillsDataResource skills;
    ASSERT_TRUE(skills.Load());
    const auto boost = skills.GetSkillData("SKILL_QUARTER_BOOST");
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->ActivatedBy, SkillActivation::QuarterStart);
    EXPECT_EQ(boost->Target, SkillTarget::TeammateBestAtk);
    EXPECT_EQ(boost->AffectedStat, SkillAffectedStat::ThreePointChance);
    EXPECT_EQ(boost->QuarterB, -1);
    EXPECT_TRUE(boost->IsPercentage);
    EXPECT_FALSE(boost->Cumulative);  // only 1 is set
    EXPECT_EQ(boost->Amounts, (std::array<float, 6>{0.5f, 1.0f, 1.5f, 2.0f, 0.0f, 0.0f}));
    // Covers zero, a fraction, a negative and a larger value, all exact in binary, so no tolerance
    // is needed.
    EXPECT_EQ(boost->Data, (std::array<float, 6>{0.0f, 0.25f, -0.25f, 100.0f, 0.0f, 0.0f}));
}

TEST_F(SkillsDataResourceTest, NoneIsNoSkillAndAnUnknownIdIsAMissingKey)
{
    Install(Fixture());
    SkillsDataResource skills;
    ASSERT_TRUE(skills.Load());
    EXPECT_EQ(skills.GetSkillData("NONE"), nullptr);
    EXPECT_THROW(skills.GetSkillData("SKILL_UNKNOWN"), Tarnby::Core::Collections::KeyNotFoundException);
    // The marker for no skill is case-sensitive, unlike the enumeration names.
    EXPECT_THROW(skills.GetSkillData("none"), Tarnby::Core::Collections::KeyNotFoundException);
}

// Each case spoils one attribute of the SKILL_CLUTCH row and expects the load to report failure
// while the other rows stay usable.
TEST_F(SkillsDataResourceTest, BadRowsAreLoggedAndLeftOut)
{
    struct Case
    {
        const char* m_from;
        const char* m_to;
        // Only a part of the logged line, because the check looks for it inside the message.
        const char* m_log;
    } cases[] = {
        {R"(activated_by="win_one_on_one")", R"(activated_by="SOMETIMES")", "Value \"SOMETIMES\" of attribute \"activated_by\" names no member"},
        {R"(target="opponents")", R"(target="")", "attribute \"target\" names no member"},
        {R"(amount_01="2")", R"(amount_01="2,5")", "Value \"2,5\" of attribute \"amount_01\" can't be parsed to float"},
        {R"(amount_01="2")", R"(amount_01="Infinity")", "Value \"Infinity\" of attribute \"amount_01\" can't be parsed to float"},
        {R"(amount_01="2")", R"(amount_01="NaN")", "Value \"NaN\" of attribute \"amount_01\" can't be parsed to float"},
        {R"(skill_index="4")", "", "Attribute \"skill_index\" does not exists"},
    };
    for (const Case& c : cases)
    {
        // Without this, a message left by the previous case could satisfy the checks of this one.
        m_console.Clear();
        Install(ReplaceOnce(Fixture(), c.m_from, c.m_to));
        SkillsDataResource skills;
        EXPECT_FALSE(skills.Load()) << c.m_to;
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, c.m_log)) << c.m_to;
        // Rows are counted from 0, so row 1 is the second, SKILL_CLUTCH.
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Data table \"skills_data\": row 1 left out")) << c.m_to;
        EXPECT_EQ(skills.GetNumSkills(), 1) << c.m_to;
        EXPECT_THROW(skills.GetSkillData("SKILL_CLUTCH"), Tarnby::Core::Collections::KeyNotFoundException);
        // The value 9 comes from the row after the bad one, which proves that reading went on.
        EXPECT_EQ(skills.GetSkillData("SKILL_QUARTER_BOOST")->SkillIndex, 9) << c.m_to;
    }
}

// The slot shares ownership of the skill, so clearing the table's map drops only the map's
// reference.
TEST_F(SkillsDataResourceTest, ACardsSkillOutlivesTheTable)
{
    Install(Fixture());
    SkillsDataResource skills;
    ASSERT_TRUE(skills.Load());
    const SkillsDataResource::Skill slot{skills.GetSkillData("SKILL_CLUTCH"), 2};
    skills.FreeAllocated();
    EXPECT_EQ(skills.GetNumSkills(), 0);
    ASSERT_NE(slot.skill, nullptr);
    EXPECT_EQ(slot.skill->Id, "SKILL_CLUTCH");
    EXPECT_EQ(slot.rank, 2);
}

TEST_F(SkillsDataResourceTest, AMissingTableLoadsNoSkills)
{
    SkillsDataResource skills;
    EXPECT_FALSE(skills.Load());
    EXPECT_EQ(skills.GetNumSkills(), 0);
}

// A text and the conversion expected for it.
struct PascalCase
{
    const char* m_constant;
    const char* m_pascal;
};

class ConstantCaseToPascalCaseTest : public ::testing::TestWithParam<PascalCase> {};

TEST_P(ConstantCaseToPascalCaseTest, JoinsTheWordsAndCapitalisesThem)
{
    EXPECT_EQ(SkillsDataResource::ConstantCaseToPascalCase(GetParam().m_constant), GetParam().m_pascal);
}

// The cases cover plain words, a leading, doubled and trailing underscore, a digit and a bracket
// after an underscore, and the empty text. They are named by index because test names may not
// contain characters such as "[".
INSTANTIATE_TEST_SUITE_P(Texts, ConstantCaseToPascalCaseTest,
                         ::testing::Values(PascalCase{"WIN_ONE_ON_ONE", "WinOneOnOne"}, PascalCase{"THREE_POINT_CHANCE", "ThreePointChance"},
                                           PascalCase{"quarter_start", "QuarterStart"}, PascalCase{"MVP_XP", "MvpXp"},
                                           PascalCase{"SELF", "Self"}, PascalCase{"_SELF", "Self"}, PascalCase{"A__B", "Ab"},
                                           PascalCase{"X_1", "X_1"}, PascalCase{"END_", "End_"}, PascalCase{"A_[B", "A[b"},
                                           PascalCase{"", ""}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SkillsDataResourceMappingTest, NamesMatchIgnoringCaseAfterConversion)
{
    EXPECT_EQ(SkillsDataResource::MapStringToSkillActivation("QUARTER_START"), SkillActivation::QuarterStart);
    EXPECT_EQ(SkillsDataResource::MapStringToSkillActivation("quarter_start"), SkillActivation::QuarterStart);
    // Without underscores the conversion gives "Quarterstart", which matches only because case is
    // ignored.
    EXPECT_EQ(SkillsDataResource::MapStringToSkillActivation("QUARTERSTART"), SkillActivation::QuarterStart);
    EXPECT_EQ(SkillsDataResource::MapStringToSkillActivation("X_POINTS_CONCEDED"), SkillActivation::XPointsConceded);
    EXPECT_EQ(SkillsDataResource::MapStringToSkillActivation("NEVER"), std::nullopt);
    EXPECT_EQ(SkillsDataResource::MapStringToSkillActivation("3"), std::nullopt);
    EXPECT_EQ(SkillsDataResource::MapStringToSkillTarget("OPPONENT_BEST_DEF"), SkillTarget::OpponentBestDef);
    // The counting member is matched like any other name.
    EXPECT_EQ(SkillsDataResource::MapStringToSkillTarget("NUM_SKILL_TARGETS"), SkillTarget::NumSkillTargets);
    EXPECT_EQ(SkillsDataResource::MapStringToSkillAffectedStat("DEFENSIVE_POWER_PLAY_SPEED"), SkillAffectedStat::DefensivePowerPlaySpeed);
    // "DEFENCE" is as long as "Defense", so it is the comparison by character that rejects it, at
    // the sixth letter.
    EXPECT_EQ(SkillsDataResource::MapStringToSkillAffectedStat("DEFENCE"), std::nullopt);
}

}  // namespace
