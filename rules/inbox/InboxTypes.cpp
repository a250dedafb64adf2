/*
 * Converts inbox enum values to their names and effect text back to values, using constant tables
 * indexed by enum value. Numbers outside a table survive as decimal text, so an effect this build
 * has no name for can still be written and parsed again.
 */
#include "rules/inbox/InboxTypes.h"

#include <array>
#include <string>

#include "core/json/JsonValue.h"
#include "store/SaveRecord.h"

namespace {

// Position is the enum value minus FIRST_EFFECT, so the order must match InboxItemEffect without
// gaps. A new effect needs its name before COUNT and a larger array size; an unfilled slot would
// be an empty name that matches empty text.
constexpr std::array<std::string_view, 33> EFFECT_NAMES = {
    "INBOX_ITEM_EFFECT_NOT_SET",
    "INBOX_ITEM_EFFECT_NONE",
    "INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY",
    "INBOX_ITEM_EFFECT_PREMIUM_CURRENCY",
    "INBOX_ITEM_EFFECT_ADD_CARDS",
    "INBOX_ITEM_EFFECT_ENERGY",
    "INBOX_ITEM_EFFECT_ADD_RIVAL",
    "INBOX_ITEM_EFFECT_ADD_FP",
    "INBOX_ITEM_EFFECT_NO_ADS",
    "INBOX_ITEM_EFFECT_SET_FAME_LEVEL",
    "INBOX_ITEM_EFFECT_RESET_TIMER",
    "INBOX_ITEM_EFFECT_TOGGLE_GUID_CLOUD_SAVES",
    "INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS",
    "INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS",
    "INBOX_ITEM_EFFECT_REDEEM_CODE",
    "INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY",
    "INBOX_ITEM_EFFECT_ADD_IAP_POINTS",
    "INBOX_ITEM_EFFECT_ANALYTICS_SWITCH",
    "INBOX_ITEM_EFFECT_SET_IAP_POINTS_FLOOR",
    "INBOX_ITEM_EFFECT_ADD_PVP_RECORD",
    "INBOX_ITEM_EFFECT_EXPIRE_TOURS",
    "INBOX_ITEM_EFFECT_NEW_USER_SALE",
    "INBOX_ITEM_EFFECT_AD_CAMPAIGN",
    "INBOX_ITEM_EFFECT_AD_CAMPAIGN_DEEPLINK",
    "INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT",
    "INBOX_ITEM_EFFECT_ADD_INVENTORY_SPACE",
    "INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD",
    "INBOX_ITEM_EFFECT_SUBSCRIPTION_BONUS",
    "INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION",
    "INBOX_ITEM_EFFECT_CHALLENGE_REWARD",
    "INBOX_ITEM_EFFECT_CHAMPION_RINGS",
    "INBOX_ITEM_EFFECT_CODE_SHARE_ENABLE",
    "INBOX_ITEM_EFFECT_COUNT",
};
// Value of the first table entry: ENERGY is 4, so its name sits at index 4 - (-1) = 5.
constexpr int FIRST_EFFECT = -1;

constexpr std::array<std::string_view, 8> TYPE_NAMES = {
    "INBOX_ITEM_TYPE_CS_MESSAGE",    "INBOX_ITEM_TYPE_TOURNAMENT_REWARD", "INBOX_ITEM_TYPE_LOCAL",
    "INBOX_ITEM_TYPE_CARD_EFFECT",   "INBOX_ITEM_TYPE_CURRENCY_EFFECT",   "INBOX_ITEM_TYPE_ENERGY_EFFECT",
    "INBOX_ITEM_TYPE_AD_CAMPAIGN",   "INBOX_ITEM_TYPE_UNKNOWN",
};

}  // namespace

std::string InboxItemEffectName(InboxItemEffect effect)
{
    // Widened to signed 64 bits so that subtracting FIRST_EFFECT cannot overflow, even for the
    // largest 32-bit value.
    const auto value = static_cast<std::int64_t>(effect);
    if (value < FIRST_EFFECT || value - FIRST_EFFECT >= static_cast<std::int64_t>(EFFECT_NAMES.size()))
        return std::to_string(value);
    return std::string(EFFECT_NAMES[static_cast<std::size_t>(value - FIRST_EFFECT)]);
}

std::string InboxItemTypeName(InboxItemType type)
{
    const auto value = static_cast<std::int64_t>(type);
    // This table starts at 0, so the value is the index; 7 gives the UNKNOWN name, while 8 gives
    // "8".
    if (value < 0 || value >= static_cast<std::int64_t>(TYPE_NAMES.size()))
        return std::to_string(value);
    return std::string(TYPE_NAMES[static_cast<std::size_t>(value)]);
}

std::optional<InboxItemEffect> ParseInboxItemEffect(std::string_view text)
{
    // Names are tried first and must match exactly, including case; a match at index 5 gives 5 +
    // (-1) = 4.
    for (std::size_t i = 0; i < EFFECT_NAMES.size(); ++i)
        if (EFFECT_NAMES[i] == text)
            return static_cast<InboxItemEffect>(static_cast<int>(i) + FIRST_EFFECT);
    try
    {
        return static_cast<InboxItemEffect>(SaveRecord::ParseInt(JsonValue(std::string(text))));
    }
    catch (const std::exception&)
    {
        // A std::exception from the number parsing means no effect, so it does not reach the
        // caller.
        return std::nullopt;
    }
}
