#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The kind of an inbox item, used for sorting and display.
enum class InboxItemType : std::int32_t
{
    INBOX_ITEM_TYPE_CS_MESSAGE = 0,
    INBOX_ITEM_TYPE_TOURNAMENT_REWARD = 1,
    INBOX_ITEM_TYPE_LOCAL = 2,
    INBOX_ITEM_TYPE_CARD_EFFECT = 3,
    INBOX_ITEM_TYPE_CURRENCY_EFFECT = 4,
    INBOX_ITEM_TYPE_ENERGY_EFFECT = 5,
    INBOX_ITEM_TYPE_AD_CAMPAIGN = 6,
    INBOX_ITEM_TYPE_UNKNOWN = 7,
};

/// What an inbox message does when it is applied. Stored and sent by number.
enum class InboxItemEffect : std::int32_t
{
    INBOX_ITEM_EFFECT_NOT_SET = -1,
    INBOX_ITEM_EFFECT_NONE = 0,
    INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY = 1,
    INBOX_ITEM_EFFECT_PREMIUM_CURRENCY = 2,
    INBOX_ITEM_EFFECT_ADD_CARDS = 3,
    INBOX_ITEM_EFFECT_ENERGY = 4,
    INBOX_ITEM_EFFECT_ADD_RIVAL = 5,
    INBOX_ITEM_EFFECT_ADD_FP = 6,
    INBOX_ITEM_EFFECT_NO_ADS = 7,
    INBOX_ITEM_EFFECT_SET_FAME_LEVEL = 8,
    INBOX_ITEM_EFFECT_RESET_TIMER = 9,
    INBOX_ITEM_EFFECT_TOGGLE_GUID_CLOUD_SAVES = 10,
    INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS = 11,
    INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS = 12,
    INBOX_ITEM_EFFECT_REDEEM_CODE = 13,
    INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY = 14,
    INBOX_ITEM_EFFECT_ADD_IAP_POINTS = 15,
    INBOX_ITEM_EFFECT_ANALYTICS_SWITCH = 16,
    INBOX_ITEM_EFFECT_SET_IAP_POINTS_FLOOR = 17,
    INBOX_ITEM_EFFECT_ADD_PVP_RECORD = 18,
    INBOX_ITEM_EFFECT_EXPIRE_TOURS = 19,
    INBOX_ITEM_EFFECT_NEW_USER_SALE = 20,
    INBOX_ITEM_EFFECT_AD_CAMPAIGN = 21,
    INBOX_ITEM_EFFECT_AD_CAMPAIGN_DEEPLINK = 22,
    INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT = 23,
    INBOX_ITEM_EFFECT_ADD_INVENTORY_SPACE = 24,
    INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD = 25,
    INBOX_ITEM_EFFECT_SUBSCRIPTION_BONUS = 26,
    INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION = 27,
    INBOX_ITEM_EFFECT_CHALLENGE_REWARD = 28,
    INBOX_ITEM_EFFECT_CHAMPION_RINGS = 29,
    INBOX_ITEM_EFFECT_CODE_SHARE_ENABLE = 30,
    /// The number of effects; never applied.
    INBOX_ITEM_EFFECT_COUNT = 31,
};

/// The member's name; the number's decimal text for a value that names no member.
std::string InboxItemEffectName(InboxItemEffect effect);
/// The member's name; the number's decimal text for a value that names no member.
std::string InboxItemTypeName(InboxItemType type);
/// A member name ("INBOX_ITEM_EFFECT_ENERGY") or a 32-bit decimal number ("4", any value, as
/// the backend may send effects this build does not know); none for anything else.
std::optional<InboxItemEffect> ParseInboxItemEffect(std::string_view text);
