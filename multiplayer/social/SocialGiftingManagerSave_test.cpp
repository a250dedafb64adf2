/*
 * Checks how the cooldown record reads, writes and prints its list, using literal JSON texts and
 * comparing whole lists of pairs. The parameterised cases cover which pieces of the text survive,
 * and the single tests cover the warning, the inputs that must leave the list alone and the debug
 * output.
 */
#include "multiplayer/social/SocialGiftingManagerSave.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::LogSeverity;
using Pairs = std::vector<FriendTimerPair>;

struct FriendsCase
{
    std::string m_friends;
    Pairs m_expected;
};

class SocialGiftingFriendsTest : public ::testing::TestWithParam<FriendsCase>
{
};

TEST_P(SocialGiftingFriendsTest, FriendsTextReadsThePiecesThatAreOneIdAndOneTime)
{
    SocialGiftingManagerSave record;
    // The entry already present shows that reading replaces the list and does not append to it.
    record.FriendCoolDownList = {{"old", 1}};
    record.Read(R"({"friends":")" + GetParam().m_friends + R"("})");
    EXPECT_EQ(record.FriendCoolDownList, GetParam().m_expected);
}

// The end 4102444800 does not fit in 32 bits, so that case also checks that times are read as
// 64-bit. "x:" has two parts, but its empty end is no integer, so it is dropped as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, SocialGiftingFriendsTest,
    ::testing::Values(FriendsCase{"a:100,b,c:200", {{"a", 100}, {"c", 200}}}, FriendsCase{"", {}},
                      FriendsCase{"a:1:2,b:4102444800", {{"b", 4102444800}}}, FriendsCase{"x:", {}},
                      FriendsCase{",a:5,", {{"a", 5}}}));

TEST(SocialGiftingManagerSaveTest, EndThatIsNoIntegerDropsThatPieceWithAWarning)
{
    engine::testing::ConsoleCapture console;
    SocialGiftingManagerSave record;
    record.Read(R"({"friends":"a:100,b:soon,c:200"})");
    EXPECT_EQ(record.FriendCoolDownList, Pairs({{"a", 100}, {"c", 200}}));
    // Element 1 is the position of "b:soon" in the text, counted from 0.
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "element 1 of \"friends\""));
}

TEST(SocialGiftingManagerSaveTest, TextWithoutFriendsAndResetBothKeepRunningCooldowns)
{
    SocialGiftingManagerSave record;
    record.FriendCoolDownList = {{"a", 100}};
    record.Read("{}");
    record.Reset();
    EXPECT_EQ(record.FriendCoolDownList, Pairs({{"a", 100}}));
    EXPECT_EQ(record.Save(), R"({"friends":"a:100"})");
}

TEST(SocialGiftingManagerSaveTest, PrintStateWritesTheListAsJson)
{
    SocialGiftingManagerSave record;
    record.FriendCoolDownList = {{"a", 100}};
    EXPECT_EQ(record.PrintState(), "\nx,x,x,x,x,x,x,x,x,x,SOCIAL GIFTING DATA,x,x,x,x,x,x,x,x,x,x\n\n"
                                   "friends,[{\"FriendId\":\"a\",\"TimeRemaining\":100}]\n");
}

}  // namespace
