/*
 * Checks the exact text of the daily boost's debug print, for an effect that has a name and for a
 * number without one.
 */
#include "model/DailyBoostData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Banner(const std::string& title)
{
    return "\nx,x,x,x,x,x,x,x,x,x," + title + ",x,x,x,x,x,x,x,x,x,x\n\n";
}

TEST(DailyBoostDataTest, PrintStateIsTheBannerAndOneLinePerFieldWithTheEffectByNameWhereItHasOne)
{
    DailyBoostData named;
    named.CurrentEffect = DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY;
    named.ExpiryTime = 9;
    EXPECT_EQ(named.PrintState(), Banner("DAILY BOOST") + "CurrentEffect,BOOST_EFFECT_TOURNAMENT_LAST_DAY\nExpiryTime,9\n");

    DailyBoostData unnamed;
    // 12 lies past the last named effect, so the print falls back to the number.
    unnamed.Read(R"({"effect":12,"expiry":0})");
    EXPECT_EQ(unnamed.PrintState(), Banner("DAILY BOOST") + "CurrentEffect,12\nExpiryTime,0\n");
}

}  // namespace
