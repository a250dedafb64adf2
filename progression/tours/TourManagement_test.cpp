/*
 * Checks the tours record through its text forms: a save and read round trip, the earlier form,
 * damaged input and the debug print. The cases share one sample tour and one field-by-field
 * comparison. The expected texts are spelled out, so a change in key order, escaping or labels
 * fails here.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"
#include "progression/tours/TourManagement.h"

namespace {

// An XP tour for slot 1. Both spans are 7200 seconds (8200 − 1000 and 8300 − 1100), but the server
// times lie 100 seconds below the local ones, so a reader that swaps the two pairs is caught.
Tour LiveXpTour()
{
    Tour tour(8200, 1000, 8300, 1100, true, {3, 4, 5, 6, 7}, 0, {150, 300}, 6, 1, false);
    // Set away from the default NOT_YET_CHECKED, so a reader that ignores "valid" shows up.
    tour.m_validationState = VALIDATION_STATE::CHECKED_VALID;
    return tour;
}

// Compares the members that the tour's text carries; the bonus gold chance is not among them and
// is left out.
void ExpectSameTour(const Tour& read, const Tour& written)
{
    EXPECT_EQ(read.m_endingTime, written.m_endingTime);
    EXPECT_EQ(read.m_startingTime, written.m_startingTime);
    EXPECT_EQ(read.m_serverEndingTime, written.m_serverEndingTime);
    EXPECT_EQ(read.m_serverStartingTime, written.m_serverStartingTime);
    EXPECT_EQ(read.m_startReliable, written.m_startReliable);
    EXPECT_EQ(read.m_cardInstanceIdsInTours, written.m_cardInstanceIdsInTours);
    EXPECT_EQ(read.m_xpRewards, written.m_xpRewards);
    EXPECT_EQ(read.m_silverReward, written.m_silverReward);
    EXPECT_EQ(read.m_bonusGold, written.m_bonusGold);
    EXPECT_EQ(read.m_tourSlot, written.m_tourSlot);
    EXPECT_EQ(read.m_isSilver, written.m_isSilver);
    EXPECT_EQ(read.m_shouldRewardGold, written.m_shouldRewardGold);
    EXPECT_EQ(read.m_tourIsNull, written.m_tourIsNull);
    EXPECT_EQ(read.m_tourState, written.m_tourState);
    EXPECT_EQ(read.m_validationState, written.m_validationState);
}

TEST(TourManagementTest, SaveWritesTheToursAsATextOfTourTextsAndReadRestoresThem)
{
    TourManagement record;
    record.Reset();
    // The empty tour in front puts the sample at index 1, matching its slot, and shows that an
    // empty slot survives the round trip.
    record.Tours = {Tour(), LiveXpTour()};
    // Above the 32-bit maximum of 2,147,483,647, so a total narrowed on the way out or in would
    // fail.
    record.NumSilverEarnedFromTours = 5'000'000'000;
    record.XpEarnedFromTours = 450;
    record.NumToursCompleted = 3;
    record.ShouldShowOffer = false;
    const std::string text = record.Save();
    EXPECT_EQ(record.Tours[1].Save(),
              R"({"end":8300,"start":1100,"send":8200,"sstart":1000,"slot":1,"silver":0,"gold":6,"xpr":"[150,300]",)"
              R"("cards":"[3,4,5,6,7]","state":0,"bonus":0,"issilver":0,"reliable":1,"tourNull":0,"valid":1})");
    // The quotes around "end" are escaped twice, once inside the array's text and again inside the
    // record's text.
    EXPECT_EQ(text.find(R"({"tours":"[\"{\\\"end\\\":0,)"), 0u) << text;
    EXPECT_NE(text.find(R"("silver_earned":5000000000,"xp_earned":450,"tours_completed":3,"off":0})"), std::string::npos);

    TourManagement read;
    read.Read(text);
    ASSERT_EQ(read.Tours.size(), 2u);
    ExpectSameTour(read.Tours[0], Tour());
    ExpectSameTour(read.Tours[1], record.Tours[1]);
    EXPECT_EQ(read.NumSilverEarnedFromTours, 5'000'000'000);
    EXPECT_EQ(read.XpEarnedFromTours, 450);
    EXPECT_EQ(read.NumToursCompleted, 3);
    EXPECT_FALSE(read.ShouldShowOffer);
}

TEST(TourManagementTest, TheEarlierFormReadsCommaListsAndAMissingTourNull)
{
    TourManagement record;
    // "xpr" has brackets and "cards" has none, so both spellings of a list must read. "tourNull"
    // is left out and must come back false, as in the sample.
    record.ReadOld(R"({"tours":[{"end":8300,"start":1100,"send":8200,"sstart":1000,"slot":1,"silver":0,"gold":6,)"
                   R"("xpr":"[150, 300]","cards":"3,4,5,6,7","state":0,"bonus":0,"issilver":0,"reliable":1,"valid":1}],)"
                   R"("silver_earned":10,"xp_earned":450,"tours_completed":1,"off":1})");
    ASSERT_EQ(record.Tours.size(), 1u);
    ExpectSameTour(record.Tours[0], LiveXpTour());
    EXPECT_EQ(record.NumSilverEarnedFromTours, 10);
    EXPECT_TRUE(record.ShouldShowOffer);
}

TEST(TourManagementTest, MalformedTextIsLoggedAndKeepsTheSlotsAndTheOtherMembers)
{
    // Must exist before the reads whose warnings are looked up below.
    engine::testing::ConsoleCapture console;
    // The first tour lacks "valid", the record lacks "xp_earned".
    std::string broken = Tour().Save();
    const std::string validKey = ",\"valid\":0";
    // Needs the key in exactly this form: if find misses it, erase throws std::out_of_range and
    // the test stops here.
    broken.erase(broken.find(validKey), validKey.size());
    JsonDictionary members;
    // Serialised separately to give the string member that Save writes, not a plain array.
    members.Set("tours", JSON::Serialise(JsonValue(JsonList{JsonValue(broken), JsonValue(LiveXpTour().Save())}), false, false));
    members.Set("silver_earned", 5);
    members.Set("tours_completed", 1);
    members.Set("off", 0);
    const std::string text = JSON::Serialise(JsonValue(std::move(members)), false, false);

    TourManagement record;
    record.Read(text);
    ASSERT_EQ(record.Tours.size(), 2u) << "the unreadable tour stays an empty tour in its slot";
    EXPECT_TRUE(record.Tours[0].m_tourIsNull);
    ExpectSameTour(record.Tours[1], LiveXpTour());
    EXPECT_EQ(record.XpEarnedFromTours, 0);
    EXPECT_TRUE(console.Contains("valid"));
    EXPECT_TRUE(console.Contains("xp_earned"));

    TourManagement old;
    // A string where the earlier form needs an array makes the whole tour list fail, not just one
    // element.
    old.ReadOld(R"({"tours":"nonsense","silver_earned":7,"xp_earned":1,"tours_completed":1,"off":0})");
    EXPECT_TRUE(old.Tours.empty());
    EXPECT_EQ(old.NumSilverEarnedFromTours, 7) << "the totals still read";
    EXPECT_TRUE(console.Contains("Check Tours OLD READ"));

    TourManagement notJson;
    // With no object to take members from, the error reaches the caller instead of being logged.
    EXPECT_ANY_THROW(notJson.Read("not json"));
}

TEST(TourManagementTest, PrintStateListsEachTourAndTheTotals)
{
    TourManagement record;
    // Sets the offer flag, which is otherwise false; the last printed line expects True.
    record.Reset();
    record.Tours = {LiveXpTour()};
    EXPECT_EQ(record.PrintState(),
              "\nx,x,x,x,x,x,x,x,x,x,Tour Management,x,x,x,x,x,x,x,x,x,x\n\nTours\n,--Tour 1--\n,EndingTime,8300\n"
              ",StartingTime,1100\n,ServerStartingTime,1000\n,ServerEndingTime,8200\n,StartReliable,True\n,m_tourIsNull,False\n"
              ",m_silverReward,0\n,m_bonusGold,6\n,m_tourSlot,1\n,m_tourState,TOUR_IN_PROGRESS\n"
              ",m_validationState,CHECKED_VALID\n\n\nTourTimeLengths,\nNextCompleting,-1\nNumToursCompleted,0\n"
              "XpEarnedFromTours,0\nNumSilverEarnedFromTours,0\nShouldShowOffer,True\n");
}

}  // namespace
