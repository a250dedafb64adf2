/*
 * Saves, restores and prints the daily boost record. Save and Read share the keys "effect" and
 * "expiry", so a key changed in one must change in the other. The effect is stored as a number and
 * becomes a name just for the debug print.
 */
#include "model/DailyBoostData.h"

#include <array>

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

namespace {

// Indexed by the effect's number, so the order must follow the enumeration's values.
constexpr std::array<const char*, 10> EFFECT_NAMES = {
    "BOOST_EFFECT_NOT_SET",     "BOOST_EFFECT_SOCIAL",
    "BOOST_EFFECT_EVO_DRAFT",   "BOOST_EFFECT_FAME",
    "BOOST_EFFECT_ENERGY_TIME", "BOOST_EFFECT_XP",
    "BOOST_EFFECT_CASH_DRAFT",  "BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES",
    "BOOST_EFFECT_TOURNAMENT_LAST_DAY", "BOOST_EFFECT_END",
};

// A stored number outside the enumeration prints as the number.
std::string EffectName(DailyBoostEffect effect)
{
    const auto value = static_cast<std::int32_t>(effect);
    // Ten names cover 0 to 9; 12 or a negative number goes on to to_string.
    if (value >= 0 && static_cast<std::size_t>(value) < EFFECT_NAMES.size())
        return EFFECT_NAMES[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

}  // namespace

std::string DailyBoostData::Save()
{
    JsonObjectWriter members;
    members.Member("effect", static_cast<std::int32_t>(CurrentEffect));
    members.Member("expiry", ExpiryTime);
    return members.Text();
}

void DailyBoostData::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "DailyBoostData");
    reader.Read("effect", CurrentEffect);
    reader.Read("expiry", ExpiryTime);
}

void DailyBoostData::Reset()
{
    CurrentEffect = DailyBoostEffect::BOOST_EFFECT_NOT_SET;
    ExpiryTime = 0;
}

std::string DailyBoostData::PrintState()
{
    std::string out = RecordText::DebugBanner("DAILY BOOST");
    out += "CurrentEffect,";
    out += EffectName(CurrentEffect);
    // Line starts with the line break that ends the effect's line.
    RecordText::Line(out, "ExpiryTime", ElementText(ExpiryTime));
    out += '\n';
    return out;
}
