/*
 * Turns a base type's text into its enumerator by its position in a name list, so list and
 * enumeration must keep the same order: "DUNK" stands at 4, the value of BaseTypeDunk.
 */
#include "gamedata/plays/OpportunityDefines.h"

#include <array>

OpportunityDefines::EBaseType OpportunityDefines::BaseTypeFromName(std::string_view name)
{
    // In EBaseType order from 0.
    static constexpr std::array<std::string_view, static_cast<int>(EBaseType::NumBaseTypes)> s_names = {
        "GENERIC", "STEAL", "BLOCK_SHOT", "INTERCEPT", "DUNK", "DUNK_CONCEDE", "TIP_OFF", "SIDELINE_RESTART", "SHOT_CONCEDE",
        "TRANSITION_EVENT"};
    for (std::size_t i = 0; i < s_names.size(); ++i)
    {
        if (s_names[i] == name)
            return static_cast<EBaseType>(i);
    }
    return EBaseType::BaseTypeNotSet;
}
