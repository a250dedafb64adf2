/*
 * Checks the record's JSON round trip and its debug text; the first test uses 2 because a fresh
 * record's 0 would hide a failed read.
 */
#include "match/CardGameSpeedSave.h"

#include <gtest/gtest.h>

namespace {

TEST(CardGameSpeedSaveTest, SpeedTwoSavesAndReadsBack)
{
    CardGameSpeedSave record;
    record.Speed = 2;
    CardGameSpeedSave read;
    read.Read(record.Save());
    EXPECT_EQ(read.Speed, 2);
}

TEST(CardGameSpeedSaveTest, PrintStateIsTheBannerAndTheSpeed)
{
    CardGameSpeedSave record;
    record.Speed = 1;
    EXPECT_EQ(record.PrintState(), "\nx,x,x,x,x,x,x,x,x,x,CARD GAME SPEED,x,x,x,x,x,x,x,x,x,x\n\nSpeed,1\n");
}

}  // namespace
