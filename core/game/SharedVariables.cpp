/*
 * Looks up string table entries, treating a negative index differently from one past the end.
 */
#include "core/game/SharedVariables.h"

#include "core/util/Exceptions.h"

std::string StringTableVar::GetValue(int index) const
{
    if (index < 0)
        throw ArgumentOutOfRangeException("index");
    if (index >= GetCount())
        return {};
    return vTable[static_cast<std::size_t>(index)];
}
