/*
 * Checks how story text is turned into enumerators by three static mapping functions of
 * StoryManager, each accepting a name in its exact spelling or a number written as text. Whatever
 * matches neither ends at a fixed fallback, so the functions report no error. No case needs an
 * object or setup, and their order is free.
 */
#include "gamedata/StoryManager.h"

#include <gtest/gtest.h>

namespace {

using Character = StoryManager::Character;
using Expression = StoryManager::CharacterExpression;
using Pos = StoryManager::CenterCharacterPos;

TEST(StoryManagerTest, CharactersMapByExactNameOrNumber)
{
    EXPECT_EQ(StoryManager::MapStringToCharacter("Coach"), Character::Coach);
    EXPECT_EQ(StoryManager::MapStringToCharacter("Opponent"), Character::Opponent);
    EXPECT_EQ(StoryManager::MapStringToCharacter("3"), Character::Reporter);
    EXPECT_EQ(StoryManager::MapStringToCharacter("CharacterNone"), Character::CharacterNone);
    // 6 lies outside the accepted numbers, and a wrong case or a trailing blank is enough to break
    // a match.
    for (const char* other : {"coach", "COACH", "", "6", "Coach "})
        EXPECT_EQ(StoryManager::MapStringToCharacter(other), Character::CharacterNone) << other;
}

TEST(StoryManagerTest, ExpressionsFallBackToGood)
{
    EXPECT_EQ(StoryManager::MapStringToCharacterExpression("Neutral"), Expression::Neutral);
    EXPECT_EQ(StoryManager::MapStringToCharacterExpression("2"), Expression::Bad);
    // Good is a real value too, so a caller can't tell an unknown text from a genuine Good.
    for (const char* other : {"bad", "", "3", "Happy"})
        EXPECT_EQ(StoryManager::MapStringToCharacterExpression(other), Expression::Good) << other;
}

TEST(StoryManagerTest, CentrePositionsFallBackToCenterCenter)
{
    EXPECT_EQ(StoryManager::MapStringToCenterCharacterPos("TopLeft"), Pos::TopLeft);
    EXPECT_EQ(StoryManager::MapStringToCenterCharacterPos("BottomRight"), Pos::BottomRight);
    EXPECT_EQ(StoryManager::MapStringToCenterCharacterPos("7"), Pos::BottomCenter);
    for (const char* other : {"topleft", "", "9", "Middle"})
        EXPECT_EQ(StoryManager::MapStringToCenterCharacterPos(other), Pos::CenterCenter) << other;
}

}  // namespace
