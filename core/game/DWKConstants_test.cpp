#include "core/game/DWKConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using C = DWKConstants;

struct EvoRange { int m_firstEvo; int m_lastEvo; int m_rarity; };

TEST(DWKConstantsTest, EvolutionLevelsMapToRarities)
{
    const EvoRange ranges[] = {{0, 0, 0}, {1, 2, 1}, {3, 5, 2}, {6, 9, 3}, {10, 14, 4}, {15, 20, 5}};
    ASSERT_EQ(C::CARD_EVO_TO_RARITY.size(), 21u);
    for (const auto& r : ranges) {
        for (int evo = r.m_firstEvo; evo <= r.m_lastEvo; ++evo)
            EXPECT_EQ(C::CARD_EVO_TO_RARITY[static_cast<std::size_t>(evo)], r.m_rarity) << "evo " << evo;
    }
}

TEST(DWKConstantsTest, ReflectTargetsAsNumbers)
{
    const int expected[] = {10, 9, 9, 10, 11, 12, 13, 14, 15, 1, 3, 4, 5, 6, 7, 8, 16};
    ASSERT_EQ(C::SKILL_REFLECT_TARGETS.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(static_cast<int>(C::SKILL_REFLECT_TARGETS[i]), expected[i]) << "target " << i;
}

struct ReflectCase { SkillTarget m_target; SkillTarget m_reflectedTwice; };

TEST(DWKConstantsTest, ReflectingTwiceReturnsToTheTargetExceptSelfAndTeammates)
{
    auto reflect = [](SkillTarget t) { return C::SKILL_REFLECT_TARGETS[static_cast<std::size_t>(t)]; };
    const ReflectCase exceptions[] = {
        {SkillTarget::Self, SkillTarget::TeammateRandom},
        {SkillTarget::Teammates, SkillTarget::Team},
    };
    for (int i = 0; i <= static_cast<int>(SkillTarget::NumSkillTargets); ++i) {
        const auto target = static_cast<SkillTarget>(i);
        SkillTarget expected = target;
        for (const auto& e : exceptions) {
            if (e.m_target == target)
                expected = e.m_reflectedTwice;
        }
        EXPECT_EQ(reflect(reflect(target)), expected) << "target " << i;
    }
}

TEST(DWKConstantsTest, StarterCardsAndTours)
{
    EXPECT_EQ((std::array{C::INITIAL_CARD_0, C::INITIAL_CARD_1, C::INITIAL_CARD_2, C::INITIAL_CARD_3,
                          C::INITIAL_CARD_4}),
              (std::array{2736, 2656, 2464, 2896, 904}));
    ASSERT_EQ(C::TOUR_TAGS.size(), static_cast<std::size_t>(C::NUM_TOUR_TYPES));
    ASSERT_EQ(C::TOUR_LENGTHS.size(), static_cast<std::size_t>(C::NUM_TOUR_TYPES));
    for (std::size_t i = 0; i < C::TOUR_TAGS.size(); ++i)
        EXPECT_EQ(std::string(C::TOUR_TAGS[i]), std::to_string(C::TOUR_LENGTHS[i]) + "h");
}

TEST(DWKConstantsTest, HeadTablesEndWithTheCountMarker)
{
    EXPECT_EQ(C::ATHLETE_HEAD_SKIN_COLOUR.back(), "count");
    EXPECT_EQ(C::ATHLETE_HEAD_TEXTURE.back(), "count");
    EXPECT_EQ(C::ATHLETE_HEAD_SKIN_COLOUR[9], "asian");
    EXPECT_EQ(C::ATHLETE_HEAD_TEXTURE[9], "white");
}

TEST(DWKConstantsTest, SampledValuesAndTypes)
{
    static_assert(std::is_same_v<decltype(C::DAILY_CUPS_OPPONENTS_REQUIRED), const std::int64_t>);
    static_assert(std::is_same_v<decltype(C::PUBLIC_USER_STATE_VERSION_NUMBER), const std::uint16_t>);
    static_assert(std::is_same_v<decltype(C::GRAVITY), const float>);
    EXPECT_EQ(C::MATCHES_PER_CUP, 4);
    EXPECT_EQ(C::MAX_CASH_AMOUNT, 999999999);
    EXPECT_FLOAT_EQ(C::COURT_LENGTH_HALF, 14.35f);
    EXPECT_EQ(C::ELITE_COMPLETE_STRINGS[0], "");
    EXPECT_EQ(C::STORE_CATEGORIES[3], "FIRST_TIME");
    EXPECT_EQ(C::CARD_SIZE_STRING_HUD, "hud");
    EXPECT_EQ(C::ATHLETE_OPPOSITION_COLLISION_BOUNDS_WIDTH_HALF, 0.55f);
    EXPECT_EQ(C::MAP_UNLOCKED_SET_POS_STR, "map_{0:000}_unlockSource1");
    EXPECT_EQ(C::ANIM_HOOP_NORMAL_GOAL, C::ANIM_HOOP_SOFT_DUNK);
    EXPECT_EQ(C::ANIM_SHARE_SCREEN_SHOT_FLASH, "%s_share_flash");
    EXPECT_EQ(static_cast<int>(C::SkillStatus::SkillStatusReflected), 2);
    EXPECT_EQ(C::BALL_RESTART_POS_PLAYER.z, -11.0f);
    EXPECT_EQ(C::BALL_RESTART_POS_OPPONENT.z, 11.0f);
    EXPECT_EQ(C::DUNK_CAM_POSITION.y, 2.4f);
    EXPECT_EQ(C::DUNK_CAM_LOOK_AT_DIR.x, -1.0f);
}

}  // namespace
