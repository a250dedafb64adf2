/*
 * Holds profile key texts and fallback values as compile-time constants; the struct has no
 * instance data and no functions, so it is used without an object. A text identifies an entry in
 * stored profiles, so changing its spelling or letter case makes values saved under the old text
 * unreachable, while renaming the constant leaves stored data alone. Nothing here ties a key to
 * its default: code that reads an entry has to pair the two itself. Three of the texts are
 * printf-style patterns that need an index formatted in before they name an entry.
 */
#pragma once

#include <cstdint>
#include <string_view>

/// The key texts of the player profile and the defaults that have their own names.
struct ZUNPlayerProfileConstants
{
    static constexpr std::string_view PLAYER_PROFILE_VERSION_NAME = "profile_version";
    // The number that goes with the key above, not a key itself; raising it converts no stored
    // values on its own.
    static constexpr std::int32_t PLAYER_PROFILE_VERSION = 1;
    static constexpr std::string_view PLAYER_PROFILE_LANGUAGE_SELECTION = "language";
    static constexpr std::string_view PLAYER_PROFILE_MUSIC_MUTE = "mute_music";
    // The flag is kept in the muted sense, so false leaves the music audible and code asking for
    // "music on" has to negate it.
    static constexpr bool PLAYER_PROFILE_MUSIC_MUTE_DEFAULT = false;
    static constexpr std::string_view PLAYER_PROFILE_SOUNDFX_MUTE = "mute_sfx";
    static constexpr bool PLAYER_PROFILE_SOUNDFX_MUTE_DEFAULT = false;
    static constexpr std::string_view PLAYER_PROFILE_MONEY = "cash";
    static constexpr std::string_view PLAYER_PROFILE_PREMIUM_MONEY = "premium_currency";
    // Same text as PLAYER_PROFILE_PREMIUM_MONEY, so in one store both names reach one entry: an
    // amount written through one is read back through the other. Changing only one of the texts
    // would split the balance in two.
    static constexpr std::string_view PLAYER_PROFILE_CURRENCY_AMOUNT = "premium_currency";
    static constexpr std::string_view PLAYER_PROFILE_MATCHES_PLAYED = "team_matches_played";
    static constexpr std::string_view PLAYER_PROFILE_NEW_USER_FLOW_COMPLETE = "new_user_flow_complete";
    static constexpr std::string_view PLAYER_PROFILE_NEW_USER_FLOW_STAGE = "new_user_flow_stage";
    static constexpr std::string_view PLAYER_PROFILE_FRIENDS_INVITED = "friend_invited";
    static constexpr std::string_view PLAYER_PROFILE_RATE_GAME_DISABLED = "rate_game_disabled";
    static constexpr std::string_view PLAYER_PROFILE_CONTROL_TYPE = "control_type";
    // The fallback is 1, so a reader that falls back to a zero-initialised integer instead would
    // end up with a different control type.
    static constexpr std::int32_t DEFAULT_CONTROL_TYPE = 1;
    static constexpr std::string_view PLAYER_PROFILE_CONTROLS_FLIPPED = "controls_flipped";
    static constexpr std::string_view PLAYER_PROFILE_MONEY_MULTIPLIER = "money_multiplier";
    // 1 is the neutral factor: 250 times 1 stays 250, while a fallback of 0 would turn a
    // multiplied amount into 0.
    static constexpr std::int32_t DEFAULT_MONEY_MULTIPLIER = 1;
    static constexpr std::string_view PLAYER_PROFILE_SESSIONS_COUNT = "sessions_count";
    static constexpr std::string_view PLAYER_PROFILE_XPROMO_LAST_ID = "xpromo_last_id";
    static constexpr std::string_view PLAYER_PROFILE_XPROMO_LAST_DATE = "xpromo_last_date";
    static constexpr std::string_view PLAYER_PROFILE_ADVERTISING_DISABLED = "advertising_disabled";
    // Video ads and interstitial ads have separate view counters and reset dates, so clearing one
    // pair leaves the other as it was.
    static constexpr std::string_view PLAYER_PROFILE_VIDEO_AD_VIEWS = "video_ad_views";
    static constexpr std::string_view PLAYER_PROFILE_VIDEO_AD_LAST_RESET_DATE = "video_ad_last_reset_date";
    static constexpr std::string_view PLAYER_PROFILE_INTERSTITIAL_AD_VIEWS = "interstitial_ad_views";
    static constexpr std::string_view PLAYER_PROFILE_INTERSTITIAL_AD_LAST_RESET_DATE = "interstitial_ad_last_reset_date";
    static constexpr std::string_view PROFILE_TEAM_STRIP_COLOUR_PRIMARY = "team_strip_colour_primary";
    static constexpr std::string_view PROFILE_TEAM_STRIP_COLOUR_SECONDARY = "team_strip_colour_secondary";

    // Each sort key has a partner whose text is the same plus "_direction": "sell_sort" goes with
    // "sell_sort_direction", and "players_select" with "players_select_direction". A new pair
    // should keep to this, and both texts have to change together.
    static constexpr std::string_view SELL_SORT = "sell_sort";
    static constexpr std::string_view FEED_SORT = "feed_sort";
    static constexpr std::string_view TEAM_SORT = "team_sort";
    static constexpr std::string_view EVOLVE_SORT = "evolve_sort";
    static constexpr std::string_view PLAYERS_SELECT_SORT = "players_select";
    static constexpr std::string_view MERGE_MENU_SORT = "merge_menu";
    static constexpr std::string_view SELL_SORT_DIRECTION = "sell_sort_direction";
    static constexpr std::string_view FEED_SORT_DIRECTION = "feed_sort_direction";
    static constexpr std::string_view TEAM_SORT_DIRECTION = "team_sort_direction";
    static constexpr std::string_view EVOLVE_SORT_DIRECTION = "evolve_sort_direction";
    static constexpr std::string_view PLAYERS_SELECT_SORT_DIRECTION = "players_select_direction";
    static constexpr std::string_view MERGE_MENU_SORT_DIRECTION = "merge_menu_direction";

    // The name and its two flags are three separate entries, so writing a new name does not by
    // itself change whether it counts as validated or dirty.
    static constexpr std::string_view PLAYER_TEAM_NAME = "player_team_name";
    static constexpr std::string_view PLAYER_TEAM_NAME_VALIDATED = "player_team_name_validated";
    static constexpr std::string_view PLAYER_TEAM_NAME_DIRTY = "player_team_name_dirty";
    static constexpr std::string_view CARDS_OWNED = "cards_owned";
    // The tier suffix starts at 1, so code with a zero-based tier index has to add 1 before
    // choosing a key.
    static constexpr std::string_view TOURNAMENTS_FINISHED_TIER_1 = "tournaments_finished_1";
    static constexpr std::string_view TOURNAMENTS_FINISHED_TIER_2 = "tournaments_finished_2";
    static constexpr std::string_view TOURNAMENTS_FINISHED_TIER_3 = "tournaments_finished_3";
    // This text and the next differ by a single letter, "cdcd" and "cdmcd"; mixing them up would
    // overwrite the running count with the maximum, or the reverse.
    static constexpr std::string_view CHAMPION_DRAFT_CONSECUTIVE_DUPS_KEY = "cdcd";
    static constexpr std::string_view CHAMPION_DRAFT_MAX_CONSECUTIVE_DUPS_KEY = "cdmcd";
    static constexpr std::string_view AD_ID_TRACKING = "ad_id_tracking";
    static constexpr std::string_view GALLERY_CARDS = "gallery_cards";
    /// "%02d" is the draft index in two digits, 00 to 49.
    static constexpr std::string_view PROFILE_LAST_DRAFTED_CARD_FORMAT = "last_drafted_card_%02d";
    // The exclusive upper bound for the index in the pattern above: index 7 gives
    // "last_drafted_card_07", and a loop has to stop before 50. Lowering it would leave entries
    // with higher indexes unvisited by loops that use it.
    static constexpr std::int32_t LAST_DRAFTED_CARD_COUNT = 50;
    static constexpr std::string_view GAME_LOST_TIP_ID = "game_lost_tip_id";
    static constexpr std::string_view NUM_CARDS_DRAFTED_KEY = "num_cards_drafted";
    static constexpr std::string_view SHOW_RING_INFO_BADGE = "ring_info_badge";

    // Kept for stored profiles of earlier builds; nothing reads or writes them.
    static constexpr std::string_view PLAYER_PROFILE_PLAYER_NAME = "player_name";
    static constexpr std::string_view PLAYER_PROFILE_DISPLAY_CONFIG = "display_config";
    // The capitals belong to this text and to several below it; "rumble_strength" would be a
    // different key.
    static constexpr std::string_view PLAYER_PROFILE_RUMBLE_STRENGTH = "Rumble_Strength";
    static constexpr std::string_view PLAYER_PROFILE_DIFFICULTY = "Difficulty";
    static constexpr std::string_view PLAYER_PROFILE_MOVEMENT = "Movement";
    static constexpr std::string_view PLAYER_PROFILE_SENSITIVITY = "Sensitivity";
    static constexpr float PLAYER_PROFILE_SENSITIVITY_DEFAULT = 1.0f;
    static constexpr std::string_view PLAYER_PROFILE_CONTROLLER_CONFIG = "Controller_Config";
    static constexpr std::string_view PLAYER_PROFILE_SINGLEPLAYER_CONTROLLER = "singleplayer_controller_guid";
    static constexpr std::string_view PLAYER_PROFILE_SAFE_ZONE = "safe_zone";
    static constexpr std::string_view PLAYER_PROFILE_INVERT_Y = "invert_y";
    static constexpr std::string_view PLAYER_PROFILE_CONSTANT_SPEED_CONTROLS = "constant_speed_controls";
    // The index is not padded, so 7 gives "achievement_7" and 12 gives "achievement_12"; sorted as
    // text, the second comes before the first.
    static constexpr std::string_view PLAYER_PROFILE_ACHIEVEMENT_FORMAT = "achievement_%d";
    static constexpr std::string_view PLAYER_PROFILE_CHAMPIONSHIP_NUMBER = "championship";
    static constexpr std::string_view PLAYER_PROFILE_CHAMPIONSHIP_STARS_NUMBER = "champion_stars";
    static constexpr std::string_view PLAYER_PROFILE_STARS = "stars";
    static constexpr std::string_view PLAYER_PROFILE_TRACK_STARS = "track_stars";
    static constexpr std::string_view PLAYER_PROFILE_EVENT_NAME = "event";
    static constexpr std::string_view PLAYER_PROFILE_ICLOUD = "enable_iCloud";
    static constexpr std::string_view PLAYER_PROFILE_UNLOCKED_CLASS = "unlocked_class";
    static constexpr std::string_view PLAYER_PROFILE_SELECTED_CLASS = "selected_class";
    static constexpr std::string_view PLAYER_PROFILE_DRIVING_POINTS = "driving_points";
    static constexpr std::string_view PLAYER_PROFILE_DRIVER_RANK = "driver_rank";
    static constexpr std::string_view PLAYER_PROFILE_NEW_USER_EVENTS = "new_user_events";
    static constexpr std::string_view PLAYER_PROFILE_LAST_PLAYED_NAME = "last_played";
    static constexpr std::string_view PLAYER_PROFILE_REDEEMED_CODES = "redeemed_codes";
    // Pads to at least four digits: 37 gives "card_instance_card_id_0037", while 10000 keeps all
    // five of its digits.
    static constexpr std::string_view PROFILE_CARD_INSTANCE_CARD_ID = "card_instance_card_id_%04d";

    static constexpr std::int32_t DEFAULT_PLAYER_PROFILE_MONEY = 0;
    static constexpr std::int32_t DEFAULT_PLAYER_PROFILE_PREMIUM_MONEY = 0;
    static constexpr std::int32_t DEFAULT_PLAYER_PROFILE_MATCHES_PLAYED = 0;
    static constexpr bool DEFAULT_PLAYER_NEW_USER_FLOW_COMPLETE = false;
    static constexpr std::int32_t DEFAULT_PLAYER_NEW_USER_FLOW_STAGE = 0;
    static constexpr bool DEFAULT_PLAYER_INVITED_FRIENDS = false;
    static constexpr bool DEFUALT_RATE_GAME_DISABLED = false;
    static constexpr bool DEFAULT_CONTROL_FLIPPED = false;
    static constexpr std::int32_t DEFAULT_SESSIONS_COUNT = 0;
    static constexpr std::int32_t DEFAULT_XPROMO_LAST_ID = 0;
    // With 0 as the fallback, an absent date cannot be told apart from a stored 0.
    static constexpr std::int32_t DEFAULT_XPROMO_LAST_DATE = 0;
    static constexpr bool DEFAULT_FRIENDS_INVITED = false;
    static constexpr bool DEFAULT_ADVERTISING_DISABLED = false;
    static constexpr std::int32_t DEFAULT_VIDEO_AD_VIEW_COUNT = 0;
    static constexpr std::int32_t DEFAULT_VIDEO_AD_LAST_RESET_DATE = 0;
    static constexpr std::int32_t DEFAULT_INTERSTITIAL_AD_VIEW_COUNT = 0;
    static constexpr std::int32_t DEFAULT_INTERSTITIAL_AD_LAST_RESET_DATE = 0;
    // Has to stay equal to DEFAULT_PLAYER_PROFILE_PREMIUM_MONEY, because both key names share one
    // text; otherwise an absent balance would read differently depending on the name used.
    static constexpr std::int32_t DEFAULT_CURRENCY_AMOUNT = 0;
};
