/*
 * Pins the enumeration numbers, position names, skin colours and body defaults of the athlete
 * reference classes. The position checks work on static data, while the colour case constructs a
 * SkinColourData first, as its constructor fills the tables.
 */
#include <gtest/gtest.h>

#include "gamedata/athletes/AthleteDataResource.h"
#include "gamedata/athletes/PositionData.h"
#include "gamedata/athletes/SkinColourData.h"

namespace {

TEST(PositionDataTest, OnlyTheExactUpperCaseNamesMap)
{
    EXPECT_EQ(PositionData::MapStringToAthletePosition("CENTER"), 0);
    EXPECT_EQ(PositionData::MapStringToAthletePosition("GUARD"), 1);
    EXPECT_EQ(PositionData::MapStringToAthletePosition("FORWARD"), 2);
    // "COUNT" stands in the name table but is no position, so it must give -1 like an unknown
    // text.
    for (const char* other : {"Guard", "guard", "COUNT", "", " GUARD"})
        EXPECT_EQ(PositionData::MapStringToAthletePosition(other), -1) << other;
}

TEST(PositionDataTest, EnumerationsKeepTheirNumbers)
{
    EXPECT_EQ(static_cast<int>(PositionData::EAthletePosition::AthletePositionNotSet), -1);
    EXPECT_EQ(static_cast<int>(PositionData::EAthletePosition::NumEAthletePositions), 3);
    EXPECT_EQ(static_cast<int>(PositionData::EAthleteSubPosition::AthleteSubPositionPowerForward), 4);
    EXPECT_EQ(static_cast<int>(PositionData::EAthletePersonality::AthletePersonalityExtroverted), 4);
    EXPECT_EQ(static_cast<int>(AthleteDataResource::EAthletePreThrowMovement::PrethrowMovementMovingOneway), 2);
    EXPECT_EQ(PositionData::ATHLETE_POSITION_LUT[3], "COUNT");
}

TEST(SkinColourDataTest, BuildsTheThreeSetsOfFiveColours)
{
    const SkinColourData data;
    EXPECT_EQ(data.SKIN_COLOUR_LUT[0], "LIGHTER");
    EXPECT_EQ(data.SKIN_COLOUR_LUT[5], "COUNT");

    // Indexed by set, then by colour: [1][4] is the second set's DARKER entry, whose 0.45 breaks
    // the even steps of 0.1 from 1.0 to 0.7 before it.
    const auto& darker = data.SKIN_COLOUR_DATA_VALUES[1][4];
    EXPECT_EQ(darker.skin_colour, SkinColourData::ESkinColour::SKIN_COLOUR_DARKER);
    EXPECT_FLOAT_EQ(darker.index_light_brightness, 0.45f);
    EXPECT_FLOAT_EQ(darker.colour.r, 0.64f);
    EXPECT_FLOAT_EQ(darker.colour.g, 0.38f);
    EXPECT_FLOAT_EQ(darker.colour.b, 0.11f);
    EXPECT_FLOAT_EQ(darker.colour.a, 1.0f);

    const auto& regular = data.SKIN_COLOUR_DATA_VALUES[0][2];
    EXPECT_FLOAT_EQ(regular.colour.g, 0.294f);
    EXPECT_FLOAT_EQ(data.SKIN_COLOUR_DATA_VALUES[2][0].colour.b, 0.7f);
    // Alpha has no column in the value table, so the constructor must supply 1 for every entry.
    for (const auto& set : data.SKIN_COLOUR_DATA_VALUES)
        for (const auto& entry : set)
            EXPECT_FLOAT_EQ(entry.colour.a, 1.0f);
}

TEST(AthleteBodyDataTest, DefaultsToZeroAndTheLightestSkin)
{
    // Nothing is set here, so the values checked come from the members' own initialisers.
    const AthleteDataResource::AthleteBodyData body;
    EXPECT_EQ(body.BodyVariant, 0);
    EXPECT_EQ(body.BodyAcc, 0);
    EXPECT_EQ(body.SkinColour, SkinColourData::ESkinColour::SKIN_COLOUR_LIGHTER);
}

}  // namespace
