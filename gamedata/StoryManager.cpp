/*
 * Turns the text fields of story data into the popup's enums, with one shared search over a
 * constant table per enum. The search tries names first and numbers second, and each public
 * mapping supplies its own default when both fail. The closing count members of the enums are left
 * out of the tables, so neither their names nor their numbers are accepted.
 */
#include "gamedata/StoryManager.h"

#include <array>
#include <optional>
#include <utility>

#include "gamedata/tables/DataNumberParser.h"

namespace {

// A number counts only if a listed member has that value: among the characters "4" gives Captain,
// while "6" gives no result. The empty optional leaves the choice of default to the caller.
template <class E, std::size_t N>
std::optional<E> MapByNameOrNumber(std::string_view text, const std::array<std::pair<std::string_view, E>, N>& members)
{
    for (const auto& [name, value] : members)
    {
        if (text == name)
            return value;
    }
    if (const auto number = DataNumberParser::TryParseInt(text))
    {
        for (const auto& member : members)
        {
            if (static_cast<int>(member.second) == *number)
                return member.second;
        }
    }
    return std::nullopt;
}

using C = StoryManager::Character;
using X = StoryManager::CharacterExpression;
using P = StoryManager::CenterCharacterPos;

// A new enum member needs a row here and a larger array size; without the row its name and number
// fall through to the default.
constexpr std::array<std::pair<std::string_view, C>, 7> CHARACTERS = {{
    {"CharacterNone", C::CharacterNone},
    {"Coach", C::Coach},
    {"Owner", C::Owner},
    {"Cheerleader", C::Cheerleader},
    {"Reporter", C::Reporter},
    {"Captain", C::Captain},
    {"Opponent", C::Opponent},
}};

constexpr std::array<std::pair<std::string_view, X>, 3> EXPRESSIONS = {{
    {"Good", X::Good},
    {"Neutral", X::Neutral},
    {"Bad", X::Bad},
}};

constexpr std::array<std::pair<std::string_view, P>, 9> POSITIONS = {{
    {"TopLeft", P::TopLeft},
    {"TopCenter", P::TopCenter},
    {"TopRight", P::TopRight},
    {"CenterLeft", P::CenterLeft},
    {"CenterCenter", P::CenterCenter},
    {"CenterRight", P::CenterRight},
    {"BottomLeft", P::BottomLeft},
    {"BottomCenter", P::BottomCenter},
    {"BottomRight", P::BottomRight},
}};

}  // namespace

StoryManager::Character StoryManager::MapStringToCharacter(std::string_view character)
{
    // An unknown text and an explicit "CharacterNone" give the same result, so callers cannot tell
    // them apart.
    return MapByNameOrNumber(character, CHARACTERS).value_or(Character::CharacterNone);
}

StoryManager::CharacterExpression StoryManager::MapStringToCharacterExpression(std::string_view expression)
{
    // Names match by exact case, so "bad" is not Bad but falls back to Good, with nothing logged.
    return MapByNameOrNumber(expression, EXPRESSIONS).value_or(CharacterExpression::Good);
}

StoryManager::CenterCharacterPos StoryManager::MapStringToCenterCharacterPos(std::string_view pos)
{
    return MapByNameOrNumber(pos, POSITIONS).value_or(CenterCharacterPos::CenterCenter);
}
