#pragma once

#include <string_view>

/// The story screen's vocabulary: who speaks in a story panel, with which expression, and where
/// the centre character stands. The story data table reads its texts through these mappings.
class StoryManager
{
public:
    enum class Character : int
    {
        CharacterNone = -1,
        Coach = 0,
        Owner = 1,
        Cheerleader = 2,
        Reporter = 3,
        Captain = 4,
        Opponent = 5,
    };

    enum class CharacterExpression : int
    {
        Good = 0,
        Neutral = 1,
        Bad = 2,
    };

    enum class CenterCharacterPos : int
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        CenterLeft = 3,
        CenterCenter = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };

    /// The member named by the text (exact case) or by its number; CharacterNone otherwise.
    static Character MapStringToCharacter(std::string_view character);
    /// The member named by the text or by its number; Good otherwise.
    static CharacterExpression MapStringToCharacterExpression(std::string_view expression);
    /// The member named by the text or by its number; CenterCenter otherwise.
    static CenterCharacterPos MapStringToCenterCharacterPos(std::string_view pos);
};
