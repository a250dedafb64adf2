/*
 * Gathers rules, limits, keys, lookup tables and asset names in one class whose data members are
 * static constexpr, so they are read as DWKConstants::NAME and have no start-up order or run-time
 * state. The tables are joined by position: an enum value, level or type serves as the index, and
 * parallel arrays must keep the same order. Many related values are separate literals rather than
 * computed from each other, so changing one means finding its partners by hand. Patterns come in
 * two styles, printf and numbered braces, and the caller must use the formatter that fits.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game/SkillTarget.h"
#include "engine/math/Vector3.h"

/// The game's named constants. Floats are single precision; distances are in metres, angles
/// of view in degrees, times in seconds unless the name says otherwise. Texts in square
/// brackets are localisation keys; texts with "%" or "{0}" are format patterns.
class DWKConstants
{
public:
    // An instance carries no data, since the members are static. As constexpr statics they are
    // also implicitly inline, so including the header in many source files needs no separate
    // definition.
    DWKConstants() = default;

    // A scoped enum does not convert to int by itself; storing it or using it as an index takes a
    // static_cast. The numbers are written out, so reordering the lines does not change stored
    // values.
    enum class SkillStatus : int
    {
        // Zero is the value-initialised state, so SkillStatus{} means inactive without naming it.
        SkillStatusInactive = 0,
        SkillStatusActive = 1,
        // The change of target is looked up in SKILL_REFLECT_TARGETS, which is not its own
        // inverse: Self becomes OpponentRandom, but OpponentRandom becomes TeammateRandom.
        // Applying it twice can therefore give a different target from the first, so keep the
        // original if it is needed again.
        SkillStatusReflected = 2,
    };
    // Team, match, cup and card rules
    static constexpr int MATCHES_PER_CUP = 4;
    // Five also matches the run INITIAL_CARD_0 to INITIAL_CARD_4, but nothing ties the two
    // together; a new lineup size has to be matched by hand.
    static constexpr int NUM_ATHLETES_IN_TEAM_LINEUP = 5;
    static constexpr int MAX_RIVAL_CLASHES_PER_MATCH = 5;
    static constexpr int MAX_MAX_DECK_SIZE = 250;
    static constexpr int MAX_EVO_ITEMS_REQUIRED = 6;
    static constexpr int MAX_SKILLS_PER_CARD = 2;
    static constexpr int MAX_CAPTAIN_SKILLS_PER_CARD = 1;
    // Rarities run from 0 to 5, and CARD_EVO_TO_RARITY must cover them. With r + 1 levels for
    // rarity r the table has 1 + 2 + 3 + 4 + 5 + 6 = 21 entries, and rarity r starts at level r(r
    // + 1) / 2: rarity 3 starts at level 6 and ends at 9. A seventh rarity would need seven more
    // entries.
    static constexpr int NUM_CARD_RARITIES = 6;
    static constexpr int SKILL_RANDOM_QUARTER_NUM = 5;
    static constexpr int MAX_DRAFT_TOKENS = 99;
    static constexpr int MAX_STORED_DRAFTED_CARDS = 50;
    static constexpr int CHAMPION_DRAFT_TOKEN_ID = 9;
    static constexpr int NUM_PLATINUM_SHOWCASE_CARDS = 2;
    static constexpr int VARIABLE_XP_CARD_INV_ID = 34;
    static constexpr int BRZONE_XP_CARD_INV_ID = 26;
    static constexpr int MAX_FEED_XP_VALUE = 100000;
    static constexpr int REGULAR_GOAL_VALUE = 2;
    static constexpr int THREE_POINT_GOAL_VALUE = 3;
    // Negative markers stay apart from ordinary zero-based cup indexes. Test for this one and
    // DAILY_CUP_INDEX before using a cup index to address an array.
    static constexpr int MULTIPLAYER_CUP_INDEX = -1;
    static constexpr int DAILY_CUP_INDEX = -2;
    static constexpr int MAX_TEAM_NAME_LENGTH = 16;
    // Marks the absence of an athlete. Zero is a different value, so compare with this constant
    // instead of testing the id for truth.
    static constexpr int ATHLETE_ID_NONE = -1;
    // The five starting ids are neither consecutive nor sorted, so they must be listed one by one
    // and cannot be computed from the first.
    static constexpr int INITIAL_CARD_0 = 2736;
    static constexpr int INITIAL_CARD_1 = 2656;
    static constexpr int INITIAL_CARD_2 = 2464;
    static constexpr int INITIAL_CARD_3 = 2896;
    static constexpr int INITIAL_CARD_4 = 904;
    // The three speeds are ordinals, not multipliers: multiplying a duration or rate by the normal
    // speed would give zero.
    static constexpr int CARD_GAME_NORMAL_SPEED = 0;
    static constexpr int CARD_GAME_MID_SPEED = 1;
    static constexpr int CARD_GAME_HIGH_SPEED = 2;
    // TOUR_TAGS and TOUR_LENGTHS have their size 3 written as a literal. A new tour type needs
    // this count, both array sizes and both lists changed together.
    static constexpr int NUM_TOUR_TYPES = 3;
    // This offset is a thousand times STORY_INDEX_OFFSET_NUF_PROGRESS: 999 steps of the smaller
    // one reach 999000, and the next step lands on this value. Changing either alters that
    // spacing.
    static constexpr int STORY_INDEX_OFFSET_NUF_PATH = 1000000;
    static constexpr int STORY_INDEX_OFFSET_NUF_PROGRESS = 1000;
    static constexpr int NUM_DAYS_GRUDGE_MATCHES_ARE_VALID = 7;
    static constexpr float ATHLETE_SELECTION_DONUT_RADIUS = 1.0f;
    // 999 is exactly representable in a float, so an equality test against this constant is
    // reliable as long as the value has been copied and not calculated.
    static constexpr float ATHLETE_MOVEMENT_START_T_RANDOM = 999.0f;

    // Currencies, statistic handles and limits
    static constexpr std::string_view FAME_HANDLE = "FAME_POINTS";
    // These views cover whole string literals, so data() ends in a null character and can be
    // handed to a C interface. That does not hold for a shortened view made with substr or
    // remove_suffix.
    static constexpr std::string_view CASH_HANDLE = "CASH";
    static constexpr std::string_view FP_HANDLE = "FRIENDSHIP_POINTS";
    static constexpr std::string_view ENERGY_HANDLE = "ENERGY";
    static constexpr std::string_view PREMIUM_CURRENCY_HANDLE = "PREMIUM_CURRENCY";
    static constexpr std::string_view PREMIUM_CURRENCY_BOUGHT_HANDLE = "PREMIUM_CURRENCY_BOUGHT";
    static constexpr std::string_view IAP_POINTS_HANDLE = "IAP_POINTS";
    // The cap fits a 32-bit int with room to spare: two full balances add up to 1999999998, still
    // below 2147483647, but three would overflow. Clamp after each addition, or add in 64 bits.
    static constexpr int MAX_CASH_AMOUNT = 999999999;
    static constexpr int MAX_FP_AMOUNT = 99999;
    // Eight nines, against nine for cash and five for MAX_FP_AMOUNT. The caps differ by currency,
    // so a shared clamp has to be told which one applies.
    static constexpr int MAX_PREMIUM_CURRENCY_AMOUNT = 99999999;

    // Time
    static constexpr int SECONDS_PER_MINUTE = 60;
    static constexpr int SECONDS_PER_HOUR = 3600;
    // Equal to 24 * SECONDS_PER_HOUR, though written as its own literal. In 32-bit arithmetic the
    // product days * 86400 fits up to 24855 days; beyond that, widen before multiplying.
    static constexpr int SECONDS_PER_DAY = 86400;
    // A factor that turns days into minutes, 24 * 60, unlike the neighbouring constants, which
    // give seconds. NUM_DAYS_GRUDGE_MATCHES_ARE_VALID thus comes to 7 * 1440 = 10080 minutes, or
    // 604800 seconds.
    static constexpr int DAYS_TO_MINUTES = 1440;
    static constexpr float MAX_SERVER_WAIT_TIME = 20.0f;

    // Backend, leaderboards, daily cups and the public user state
    static constexpr std::string_view DEFAULT_LEADERBOARD_NAME = "DWK_MatchUps";
    static constexpr int MAX_LEADERBOARD_PEER_RESULTS = 32;
    static constexpr int MAX_LEADERBOARD_LEADERS_RESULTS = 5;
    static constexpr std::string_view DAILY_CUPS_GROUP_KEY = "Daily_Cups";
    // Being a 64-bit signed value, it widens an int it is compared with or added to, so the result
    // is 64-bit as well and may need a cast when stored back in an int.
    static constexpr std::int64_t DAILY_CUPS_OPPONENTS_REQUIRED = 4;
    // Must stay one ahead of PUBLIC_USER_STATE_PREVIOUS_VERSION_NUMBER, so raise both together.
    // The 16-bit unsigned type suits the %hu fields of the format below.
    static constexpr std::uint16_t PUBLIC_USER_STATE_VERSION_NUMBER = 4;
    static constexpr std::uint16_t PUBLIC_USER_STATE_PREVIOUS_VERSION_NUMBER = 3;
    // Sixteen comma-separated fields: eleven unsigned shorts, a text, three more unsigned shorts
    // and an int. Arguments must follow this order and these types, as a variadic call does not
    // convert them. A comma inside the text would look like an extra field to a reader that splits
    // on commas, and scanf's %s reads on to white space, so it would take the following commas and
    // numbers too.
    static constexpr std::string_view PUBLIC_USER_STATE_DATA_FORMAT = "%hu,%hu,%hu,%hu,%hu,%hu,%hu,%hu,%hu,%hu,%hu,%s,%hu,%hu,%hu,%i";
    // The keys in this group are matched as exact text. Changing one leaves a value saved under
    // the old text unreachable by the new name.
    static constexpr std::string_view AUTH_SERVICE_NAME = "auth_service_name";
    static constexpr std::string_view AUTH_SERVICE_ID = "auth_service_id";
    static constexpr std::string_view AUTH_SERVICE_TOKEN = "auth_service_token";
    static constexpr std::string_view STORED_ORVANE_ID = "stored_orvane_id";
    static constexpr std::string_view LAST_ORVANE_ID = "last_orvane_id";
    // This key and the next differ by a single letter, "cdcd" for the running count and "cdmcd"
    // for the maximum, so use the constants instead of typing the texts.
    static constexpr std::string_view CHAMPION_DRAFT_CONSECUTIVE_DUPS_KEY = "cdcd";
    static constexpr std::string_view CHAMPION_DRAFT_MAX_CONSECUTIVE_DUPS_KEY = "cdmcd";

    // Drafts, store, VIP and messages
    static constexpr std::string_view MULTIPLAYER_CLUTCH_DRAFT_LIST = "multiplayer_draft";
    static constexpr std::string_view PREMIUM_DRAFT_LIST_NAME = "premium_draft";
    static constexpr std::string_view CHAMPION_DRAFT_LIST_NAME = "champion_draft";
    static constexpr std::string_view GOLD_DRAFT_LIST_NAME = "all_gold";
    static constexpr std::string_view AD_CAMPAIGN_DRAFT_LIST_NAME = "ad_campaign";
    static constexpr std::string_view NUF_DRAFT_LIST_NAME = "Singleplayer_NUF";
    static constexpr std::string_view CASH_CARD_TAG = "cash_card";
    static constexpr std::string_view EVO_CARD_TAG = "evo_card";
    static constexpr std::string_view XP_CARD_TAG = "xp_card";
    static constexpr std::string_view SUBSCRIPTION_STORE_KEY = "com.tarnby.dwk.play.subscription";
    static constexpr std::string_view BRAND_CAMPAIGN_NAME = "[ID_BRAND_CAMPAIGN_NAME]";
    // The plural and singular forms are separate keys because their wording differs beyond the S:
    // this one says TILL and the next says TO. Neither can be built from the other; pick the
    // singular when exactly one point is left.
    static constexpr std::string_view VIP_POINTS_TO_NEXT_LEVEL_TEMPLATE = "VIP_POINTS_TILL_NEXT_LEVEL";
    static constexpr std::string_view VIP_POINT_TO_NEXT_LEVEL_TEMPLATE = "VIP_POINT_TO_NEXT_LEVEL";
    static constexpr std::string_view VIP_LEVEL_UNLOCKED_TEMPLATE = "VIP_UNLOCKED";
    // Level 0 has its own pair of pose and loop animations. The other pair carries the range 1_22
    // as fixed text in its names, so no level number is to be inserted.
    static constexpr std::string_view NO_VIP_SET_POSE_ANIM = "store_popup_vip_level_0_set_pose";
    static constexpr std::string_view NO_VIP_SET_LOOP_ANIM = "store_popup_vip_level_0_loop";
    static constexpr std::string_view VIP_SET_POSE_ANIM = "store_popup_vip_level_1_22_set_pose";
    static constexpr std::string_view VIP_SET_LOOP_ANIM = "store_popup_vip_level_1_22_loop";
    // The number is padded to two digits: 3 gives GAME_LOST_TIPS_03 and 12 gives
    // GAME_LOST_TIPS_12. The stored keys need that leading zero to match.
    static constexpr std::string_view GAME_LOST_TIP_STR = "GAME_LOST_TIPS_%02d";
    // This title and the message texts after it are plain English, not bracketed localisation
    // keys, so a key lookup does not apply to them.
    static constexpr std::string_view SEND_ENERGY_MESSAGE_TITLE_STRING = "YOU RECEIVED ENERGY!";
    static constexpr std::string_view SEND_ENERGY_PUSH_TEMPLATE_STRING = "%s just gave you energy!";
    // Takes the name first, then the amount as an int; the push text above takes the name alone.
    // For %s pass a null-terminated char pointer, since a string_view cannot go through a
    // printf-style call.
    static constexpr std::string_view SEND_ENERGY_MESSAGE_TEMPLATE_STRING = "%s just gave you %i energy!";
    static constexpr std::string_view RIVAL_MESSAGE_TITLE_STRING = "NEW GRUDGE MATCH";
    static constexpr std::string_view RIVAL_MESSAGE_TEMPLATE_STRING = "%s just stole %i points from you!";
    // The animation names further down contain "sml" and "med" as fixed text. Changing a size code
    // here does not change them.
    static constexpr std::string_view CARD_SIZE_STRING_SMALL = "sml";
    static constexpr std::string_view CARD_SIZE_STRING_MEDIUM = "med";
    static constexpr std::string_view CARD_SIZE_STRING_LARGE = "lrg";
    static constexpr std::string_view CARD_SIZE_STRING_HUD = "hud";
    static constexpr std::string_view CARD_INSTANCE_NODE_PROPERTY = "card_instance_id";
    static constexpr std::string_view IS_PLAYERS_ATHLETE_NODE_PROPERTY = "is_players_athlete";

    // Rings
    static constexpr int RINGS_PER_BRONZE_RING = 3;
    // The counts double from 3 to 6 to 12, but platinum is 25 and not 24, so they have to be read
    // from the constants and not calculated by doubling.
    static constexpr int RINGS_PER_SILVER_RING = 6;
    static constexpr int RINGS_PER_GOLD_RING = 12;
    static constexpr int RINGS_PER_PLATINUM_RING = 25;
    // Kept below the ordinary ring, which is 0. A truth test would treat no ring as present and a
    // normal ring as absent, so compare with this constant, and do so before using a ring as an
    // index.
    static constexpr int NO_RING = -1;
    static constexpr int NORMAL_RING = 0;
    static constexpr int BRONZE_RING = 1;
    static constexpr int SILVER_RING = 2;
    static constexpr int GOLD_RING = 3;
    static constexpr int PLATINUM_RING = 4;
    // Equal to RINGS_PER_PLATINUM_RING but written separately; moving the platinum count calls for
    // a check of this limit too.
    static constexpr int RINGS_MAX_RANK = 25;
    // The tags follow the ring numbers 0 to 4 in order. NO_RING has no tag and must be handled
    // before a tag is chosen.
    static constexpr std::string_view NORMAL_RING_TAG = "Normal_Ring";
    static constexpr std::string_view BRONZE_RING_TAG = "Bronze_Ring";
    static constexpr std::string_view SILVER_RING_TAG = "Silver_Ring";
    static constexpr std::string_view GOLD_RING_TAG = "Gold_Ring";
    static constexpr std::string_view PLATINUM_RING_TAG = "Platinum_Ring";

    // Court, ball and physics
    static constexpr float COURT_WIDTH = 15.2f;
    // Exactly half of COURT_WIDTH, also as a float. It is a separate literal, as is
    // COURT_LENGTH_HALF, so resizing the court means editing both the full and the half value.
    static constexpr float COURT_WIDTH_HALF = 7.6f;
    static constexpr float COURT_LENGTH = 28.7f;
    static constexpr float COURT_LENGTH_HALF = 14.35f;
    static constexpr float COURT_PAINT_CORNER_X = 2.5f;
    static constexpr float COURT_PAINT_CORNER_Z = 8.0f;
    static constexpr float THREE_POINT_LINE_RADIUS = 7.24f;
    // The sign is already included and points down the vertical axis: add it to the velocity, do
    // not subtract it. One second of fall changes the vertical speed by -9.8 metres per second.
    static constexpr float GRAVITY = -9.8f;
    // A radius, so the ball is 0.242 metres across; halving it again would make the ball too
    // small.
    static constexpr float BALL_RADIUS_NORMAL = 0.121f;
    static constexpr float BALL_SHADOW_RADIUS_NORMAL = 0.4f;
    static constexpr float BALL_PASS_OPPORTUNITY_HEIGHT = 1.6f;
    static constexpr float BALL_PASS_TARGET_HEIGHT = 1.2f;
    // The two restart points mirror each other about z = 0 and lie 22 metres apart. With the
    // origin at the centre of the court, each is 14.35 - 11 = 3.35 metres inside its end line.
    // Move them together with COURT_LENGTH_HALF.
    static constexpr engine::Vector3 BALL_RESTART_POS_PLAYER{0.0f, 0.0f, -11.0f};
    static constexpr engine::Vector3 BALL_RESTART_POS_OPPONENT{0.0f, 0.0f, 11.0f};

    // Athletes
    static constexpr float ATHLETE_FRIENDLY_COLLISION_BOUNDS_WIDTH = 1.2f;
    // Half of the width above, kept by hand. Two bounds of this width side by side touch when
    // their centres are 1.2 metres apart; with the opposition width the distance is 1.1, so
    // opponents may come closer.
    static constexpr float ATHLETE_FRIENDLY_COLLISION_BOUNDS_WIDTH_HALF = 0.6f;
    static constexpr float ATHLETE_FRIENDLY_COLLISION_BOUNDS_HEIGHT = 2.0f;
    static constexpr float ATHLETE_OPPOSITION_COLLISION_BOUNDS_WIDTH = 1.1f;
    static constexpr float ATHLETE_OPPOSITION_COLLISION_BOUNDS_WIDTH_HALF = 0.55f;
    static constexpr float ATHLETE_OPPOSITION_COLLISION_BOUNDS_HEIGHT = 2.0f;
    static constexpr float ATHLETE_MINIMUM_PRETHROW_MOVE_DISTANCE = 1.0f;
    static constexpr float ATHLETE_ROTATE_ONLY_MOVE_TIME = 3.0f;
    static constexpr float ATHLETE_MINIMUM_POST_THROW_MOVE_DISTANCE = 0.479f;
    // The height ranges join end to end: guards 2.0 to 2.1, forwards 2.1 to 2.2, centers 2.2 to
    // 2.3. A height on a shared limit, such as 2.1, does not tell the position, and shifting one
    // limit without its neighbour opens a gap or an overlap.
    static constexpr float ATHLETE_GUARD_MIN_HEIGHT = 2.0f;
    static constexpr float ATHLETE_GUARD_MAX_HEIGHT = 2.1f;
    static constexpr float ATHLETE_FORWARD_MIN_HEIGHT = 2.1f;
    static constexpr float ATHLETE_FORWARD_MAX_HEIGHT = 2.2f;
    static constexpr float ATHLETE_CENTER_MIN_HEIGHT = 2.2f;
    static constexpr float ATHLETE_CENTER_MAX_HEIGHT = 2.3f;
    // Taken off the court's half extents, this margin leaves 7.6 - 0.7 = 6.9 metres across and
    // 14.35 - 0.7 = 13.65 metres along, measured from the centre.
    static constexpr float ATHLETE_COURT_EDGE_SPACING = 0.7f;

    // Cameras
    static constexpr float CAMERA_Y_OFFSET_STANDARD = 0.48f;
    static constexpr float CAMERA_Z_OFFSET_STANDARD = 1.2f;
    // Degrees, so convert before calling the standard trigonometric functions, which take radians:
    // 55 degrees is about 0.96.
    static constexpr float CAMERA_FOV_STANDARD = 55.0f;
    static constexpr float CAMERA_FOV_STANDARD_WIDE = 70.0f;
    static constexpr float CAMERA_HEIGHT_DEFENSIVE = 1.5f;
    static constexpr float CAMERA_HEIGHT_SIDELINE_RESTART = 6.0f;
    static constexpr float CAMERA_HEIGHT_DEFENSIVE_BLOCK_SHOT = 1.75f;
    static constexpr float CAMERA_HEIGHT_OFFSET_BASE = 2.15f;
    // With the origin at the centre of the court, this camera stands 14.35 - 12.7 = 1.65 metres
    // inside the end line on the positive z side. The position fits that end only; the other needs
    // a mirrored position and direction.
    static constexpr engine::Vector3 DUNK_CAM_POSITION{1.5f, 2.4f, 12.7f};
    // A direction, not a point, so it may be rotated but not translated. Its length is the square
    // root of 1.125, about 1.06, so normalise it wherever a unit vector is required.
    static constexpr engine::Vector3 DUNK_CAM_LOOK_AT_DIR{-1.0f, 0.25f, -0.25f};

    // In both head tables the last entry, "count", closes the list and is no head.
    static constexpr std::array<std::string_view, 16> ATHLETE_HEAD_SKIN_COLOUR = {
        "white", "black", "black", "white", "black", "white", "black", "black",
        "black", "asian", "asian", "asian", "asian", "white", "black", "count"};
    // Shares its index with ATHLETE_HEAD_SKIN_COLOUR, but the two differ at 9 to 12, where four
    // heads use the "white" texture; one table cannot replace the other. Valid heads are 0 to 14,
    // so a random pick must leave out the last entry instead of using size() as its bound.
    static constexpr std::array<std::string_view, 16> ATHLETE_HEAD_TEXTURE = {
        "white", "black", "black", "white", "black", "white", "black", "black",
        "black", "white", "white", "white", "white", "white", "black", "count"};
    /// Rarity by evolution level: rarity r covers r + 1 consecutive levels.
    static constexpr std::array<int, 21> CARD_EVO_TO_RARITY = {
        0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5};
    /// The target a reflected skill hits instead, indexed by the skill's own target.
    static constexpr std::array<SkillTarget, 17> SKILL_REFLECT_TARGETS = {
        SkillTarget::OpponentRandom,   // Self
        SkillTarget::Opponents,        // Team
        SkillTarget::Opponents,        // Teammates
        SkillTarget::OpponentRandom,   // TeammateRandom
        SkillTarget::OpponentBestAtk,  // TeammateBestAtk
        SkillTarget::OpponentBestDef,  // TeammateBestDef
        SkillTarget::OpponentGuards,   // TeammateGuards
        SkillTarget::OpponentForwards, // TeammateForwards
        SkillTarget::OpponentCenters,  // TeammateCenters
        SkillTarget::Team,             // Opponents
        SkillTarget::TeammateRandom,   // OpponentRandom
        SkillTarget::TeammateBestAtk,  // OpponentBestAtk
        SkillTarget::TeammateBestDef,  // OpponentBestDef
        SkillTarget::TeammateGuards,   // OpponentGuards
        SkillTarget::TeammateForwards, // OpponentForwards
        SkillTarget::TeammateCenters,  // OpponentCenters
        SkillTarget::NumSkillTargets,  // NumSkillTargets
    };
    static constexpr std::array<std::string_view, 4> STORE_CATEGORIES = {"STANDARD", "SALE", "BONUS", "FIRST_TIME"};
    // The limited pack takes slot 0, so goldpack_1 to goldpack_3 sit at the index given by their
    // own number. Inserting a pack in front would break that match.
    static constexpr std::array<std::string_view, 4> STORE_PACKS = {
        "goldpack_limited", "goldpack_1", "goldpack_2", "goldpack_3"};
    /// Indexed by elite cup tier; tier 0 (none) has no text.
    static constexpr std::array<std::string_view, 4> ELITE_COMPLETE_STRINGS = {
        "", "ELITE_BRONZE_CUP_CLEARED", "ELITE_SILVER_CUP_CLEARED", "ELITE_GOLD_CUP_CLEARED"};
    static constexpr std::array<std::string_view, 3> CONNECT_MESSAGES = {
        "upsell_bulletpoint_0", "upsell_bulletpoint_1", "upsell_bulletpoint_2"};
    // Contains "SALE", which is itself an entry of STORE_CATEGORIES, so compare whole texts; a
    // substring search would mix up the two.
    static constexpr std::string_view FLASH_SALE = "FLASH_SALE";
    /// Tour tag and length in hours, by tour type.
    static constexpr std::array<std::string_view, 3> TOUR_TAGS = {"2h", "4h", "8h"};
    // Hours, parallel to TOUR_TAGS: type 2 is "8h" and 8, or 8 * SECONDS_PER_HOUR = 28800 seconds.
    // Change a tag and its length together.
    static constexpr std::array<int, 3> TOUR_LENGTHS = {2, 4, 8};

    // Campaign map and cup flags
    static constexpr std::string_view MAP_BANNER_LOCKED_ZONE_FINAL_ANIM = "map_banner_locked_zone_final";
    static constexpr std::string_view MAP_BANNER_LOCKED_ZONE_SEMI_FINAL_ANIM = "map_banner_locked_zone_semi_final";
    // This text is the beginning of the two banner names above, so a prefix test would match those
    // as well; compare the full name.
    static constexpr std::string_view MAP_BANNER_LOCKED_ZONE_ANIM = "map_banner_locked_zone";
    static constexpr std::string_view CUP_FLAG_CURRENT_BOUNCE_ANIM = "cup_flag_current_bounce";
    static constexpr std::string_view CUP_FLAG_SETPOS_CURRENT_ANIM = "cup_flag_setpos_current";
    static constexpr std::string_view CUP_FLAG_SETPOS_COMPLETED_ANIM = "cup_flag_setpos_completed";
    static constexpr std::string_view CUP_FLAG_SETPOS_TICKED_ANIM = "cup_flag_setpos_ticked";
    static constexpr std::string_view CUP_FLAG_SETPOS_LOCKED_ANIM = "cup_flag_setpos_locked";
    // Spelled as one word here, whereas the map banner names use "semi_final". Banner names
    // therefore cannot be put together from this text.
    static constexpr std::string_view CUP_FLAG_SEMIFINAL_STR = "semifinal";
    static constexpr std::string_view CUP_FLAG_FINAL_STR = "final";
    // The marker takes a piece of text: with CUP_FLAG_FINAL_STR the result is
    // cup_flag_setpos_final_completed. The ordinary flag uses CUP_FLAG_SETPOS_COMPLETED_ANIM,
    // which has no such piece; filling the marker with an empty text would leave a double
    // underscore.
    static constexpr std::string_view CUP_FLAG_SETPOS_COMPLETED_STR = "cup_flag_setpos_{0}_completed";
    static constexpr std::string_view CUP_FLAG_SETPOS_CURRENT_STR = "cup_flag_setpos_{0}_current";
    static constexpr std::string_view CUP_FLAG_SETPOS_LOCKED_STR = "cup_flag_setpos_{0}_locked";
    static constexpr std::string_view CUP_FLAG_SETPOS_TICKED_STR = "cup_flag_setpos_{0}_ticked";
    static constexpr std::string_view PROGRESS_TAG = "progress";
    static constexpr std::string_view STAR_EMPTY_TAG = "star_empty";
    static constexpr std::string_view STAR_IN_PROGRESS_TAG = "in_progress";
    static constexpr std::string_view STAR_COMPLETE_TAG = "complete";
    // Uses a numbered brace, while CUP_STR on the next line uses printf style and pads to two
    // digits: for 2 the results are star_2 and cup_02. The two need different formatters.
    static constexpr std::string_view STAR_STR = "star_{0}";
    static constexpr std::string_view CUP_STR = "cup_%02d";
    static constexpr std::string_view CUP_FLAG_STAR_COMPLETE_ANIM = "cup_flag_star_complete";
    static constexpr std::string_view CUP_FLAG_STAR_CURRENT_TO_COMPLETE_ANIM = "cup_flag_current_to_complete";
    // With the "_{0}" ending removed this is the text of CUP_FLAG_STAR_CURRENT_TO_COMPLETE_ANIM.
    // Use that one for the name without a suffix, since this pattern keeps its underscore.
    static constexpr std::string_view CUP_FLAG_CURRENT_TO_COMPLETE_STR = "cup_flag_current_to_complete_{0}";
    static constexpr std::string_view CUP_FLAG_LOCKED_TO_CURRENT_STR = "cup_flag_locked_to_current_{0}";
    static constexpr std::string_view CUP_FLAG_LOCKED_TO_CURRENT_TAG = "cup_flag_locked_to_current";
    static constexpr std::string_view CUP_FLAG_COMPLETE_TO_TICKED = "cup_flag_complete_to_ticked";
    static constexpr std::string_view CUP_FLAG_COMPLETE_SEMI_FINAL_TO_TICKED = "cup_flag_complete_semifinal_to_ticked";
    static constexpr std::string_view CUP_FLAG_COMPLETE_FINAL_TO_TICKED = "cup_flag_complete_final_to_ticked";
    static constexpr std::string_view MAP_BANNER_LOCKED_ZONE_TO_BLUE_ANIM = "map_banner_locked_zone_to_blue";
    static constexpr std::string_view MAP_BANNER_LOCKED_ZONE_TO_SEMI_FINAL_ANIM = "map_banner_locked_zone_to_semi_final";
    static constexpr std::string_view MAP_BANNER_LOCKED_ZONE_TO_FINAL_ANIM = "map_banner_locked_zone_to_final";
    // The 000 is the .NET notation for at least three digits, not that of std::format: 7 is meant
    // to give map_007_unlockSource1. MAP_UNLOCK_ANIM_STR reaches the same padding through printf's
    // %03d, giving map_007_unlock.
    static constexpr std::string_view MAP_UNLOCKED_SET_POS_STR = "map_{0:000}_unlockSource1";
    static constexpr std::string_view MAP_LOCKED_SET_POS_STR = "map_{0:000}_locked_set_pos";
    static constexpr std::string_view MAP_ZONEICON_FADE_IN_ANIM = "map_zoneicon_fade_in";
    static constexpr std::string_view MAP_UNLOCK = "anim";
    static constexpr std::string_view MAP_UNLOCK_CHUNKS = "ui_unlock_chunks";
    static constexpr std::string_view UNLOCK_SEQUENCE_NAME = "unlock_anim";
    static constexpr std::string_view MAP_SEPARATOR_UNLOCK_ANIM = "map_separator_unlock_anim";
    static constexpr std::string_view MAP_SEPARATOR_UNLOCK_ELITE_ANIM = "map_separator_unlock_elite_anim";
    static constexpr std::string_view MAP_UNLOCK_ANIM_STR = "map_%03d_unlock";
    static constexpr std::string_view FLAG_BUTTON_TAG = "button";
    static constexpr std::string_view MAP_SEPARATOR = "map_separator";
    static constexpr std::string_view MAP_ZONE_ICON = "map_zoneicon";

    // Animation names
    static constexpr std::string_view ANIM_STAT_RESET = "card_med_statreset";
    // In these names "off" has two meanings: "offstat" is the attack stat, the counterpart of
    // "defstat", while a final "_on" or "_off" is the state. Searching for "off" alone therefore
    // also finds the animations that switch the effect on.
    static constexpr std::string_view ANIM_ATTACK_UP_ON = "card_med_offstat_up_on";
    static constexpr std::string_view ANIM_ATTACK_UP_OFF = "card_med_offstat_up_off";
    static constexpr std::string_view ANIM_ATTACK_DOWN_ON = "card_med_offstat_down_on";
    static constexpr std::string_view ANIM_ATTACK_DOWN_OFF = "card_med_offstat_down_off";
    static constexpr std::string_view ANIM_DEFENSE_UP_ON = "card_med_defstat_up_on";
    static constexpr std::string_view ANIM_DEFENSE_UP_OFF = "card_med_defstat_up_off";
    static constexpr std::string_view ANIM_DEFENSE_DOWN_ON = "card_med_defstat_down_on";
    static constexpr std::string_view ANIM_DEFENSE_DOWN_OFF = "card_med_defstat_down_off";
    static constexpr std::string_view ANIM_SKILL_TITLE_ON = "card_med_skilltitle_on";
    static constexpr std::string_view ANIM_SKILL_TITLE_OFF = "card_med_skilltitle_off";
    static constexpr std::string_view ANIM_SKILL_FEEDBACK_GOOD = "card_med_skillfeedback_good";
    static constexpr std::string_view ANIM_SKILL_FEEDBACK_BAD = "card_med_skillfeedback_bad";
    static constexpr std::string_view ANIM_CARD_DARKEN_ON = "card_med_darken_on";
    static constexpr std::string_view ANIM_CARD_DARKEN_OFF = "card_med_darken_off";
    static constexpr std::string_view ANIM_SHAKE = "card_med_shake";
    static constexpr std::string_view ANIM_FLASH_TO_BLUE = "card_med_flashtoblue";
    static constexpr std::string_view ANIM_FLASH_TO_RED = "card_med_flashtored";
    static constexpr std::string_view ANIM_FLASH_TO_WHITE = "card_med_flashtowhite";
    // The constant does not mention a size, but its text belongs to the small card; the medium
    // card effects above carry "card_med" instead.
    static constexpr std::string_view ANIM_CARD_PULSE = "card_sml_pulse";
    static constexpr std::string_view ANIM_CARD_MED_REMOVE = "card_med_remove";
    static constexpr std::string_view ANIM_CARD_SML_REMOVE = "card_sml_remove";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_IN = "card_fullscreen_in";
    // The text ends in the singular "skill" though the constant says SKILLS, and the variant
    // without skills ends in the plural. Copy the texts exactly; the endings cannot be derived
    // from the constant names.
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_IN_CAPTAIN_SKILLS = "card_fullscreen_in_captain_skill";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_EVOCASH_IN = "card_fullscreen_evocash_in";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_SHARE_IN = "card_fullscreen_share_in";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_EVO_IN = "card_fullscreen_evoin";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_EVO_IN_NO_SKILLS = "card_fullscreen_evoin_no_skills";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_EVO_IN_CAPTAIN_SKILLS = "card_fullscreen_evoin_captain_skill";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_UNDERGLOW = "card_fullscreen_underglow";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_OUT = "card_fullscreen_out";
    static constexpr std::string_view ANIM_CARD_FULLSCREEN_EVOCASH_OUT = "card_fullscreen_evocash_out";
    static constexpr std::string_view ANIM_CARD_LEVELUP_START = "card_levelup_start";
    static constexpr std::string_view ANIM_CARD_LEVELUP_BUMP = "card_levelup_bump";
    static constexpr std::string_view ANIM_CARD_LEVELUP_DONE = "card_levelup_done";
    static constexpr std::string_view ANIM_EVO_UP_START = "card_evoup_start";
    static constexpr std::string_view ANIM_EVOLVE_READY_GLOW = "card_med_evoready";
    static constexpr std::string_view ANIM_EVO_CARD_TAP = "evocard_sml_tap";
    static constexpr std::string_view ANIM_CARD_SMALL_UNKNOWN = "card_sml_unknown";
    static constexpr std::string_view ANIM_CARD_MED_STATS = "card_med_stats";
    static constexpr std::string_view ANIM_CARD_MED_NO_STATS = "card_med_nostats";
    static constexpr std::string_view ANIM_CARD_MED_HALF_STATS = "card_med_halfstats";
    static constexpr std::string_view ANIM_CARD_SML_NO_STATS = "card_sml_nostats";
    static constexpr std::string_view ANIM_SKILL_EFFECT_TEAMMATES = "card_buffing";
    static constexpr std::string_view ANIM_SKILL_EFFECT_OPPOSITION = "card_debuffing";
    static constexpr std::string_view ANIM_SKILL_EFFECT_LOCKING = "card_locking";
    // The locked and unlocked states are two different words here, not one name with an on or off
    // ending, so the opposite state has to be picked by constant.
    static constexpr std::string_view ANIM_SKILL_CARD_LOCKED_ON = "card_locked";
    static constexpr std::string_view ANIM_SKILL_CARD_LOCKED_OFF = "card_unlocked";
    static constexpr std::string_view ANIM_LOCK_SKILL_PADLOCK = "skills_padlock_anim";
    static constexpr std::string_view ANIM_SCORE_SKILL_ON = "athlete_score_activated";
    static constexpr std::string_view ANIM_SCORE_SKILL_OFF = "athlete_score_deactivated";
    static constexpr std::string_view ANIM_HOOP_RESET = "net_normal";
    // Has the same text as ANIM_HOOP_SOFT_DUNK, so the animation name alone cannot tell a normal
    // goal from a soft dunk. Giving one its own animation means editing only that constant.
    static constexpr std::string_view ANIM_HOOP_NORMAL_GOAL = "net_dunk_soft";
    static constexpr std::string_view ANIM_HOOP_SOFT_DUNK = "net_dunk_soft";
    static constexpr std::string_view ANIM_HOOP_HARD_DUNK = "net_dunk_hard";
    // The ending "Source" belongs to the asset name here and in the hoop names that follow, up to
    // the shot clock; dropping it would ask for a different name.
    static constexpr std::string_view ANIM_HOOP_BOUNCE = "hoop_bounceSource";
    static constexpr std::string_view ANIM_HOOP_BACKBOARD_BOUNCE = "backboard_bounceSource";
    static constexpr std::string_view ANIM_HOOP_NET_2_POINTER = "net_2_pointer01Source";
    static constexpr std::string_view ANIM_HOOP_NET_3_POINTER = "net_3_pointer01Source";
    static constexpr std::string_view ANIM_HOOP_DUNK_HANG = "net_dunk_hangSource";
    static constexpr std::string_view ANIM_HOOP_DUNK_LIGHT = "net_dunk_lightSource";
    static constexpr std::string_view ANIM_HOOP_DUNK_MED = "net_dunk_mediumSource";
    static constexpr std::string_view ANIM_HOOP_DUNK_HEAVY = "net_dunk_heavySource";
    static constexpr std::string_view ANIM_HOOP_SHOT_CLOCK_RESET = "shotclock_offSource";
    static constexpr std::string_view ANIM_HOOP_SHOT_CLOCK_EXPIRE = "shotclock_timeupSource";
    static constexpr std::string_view ANIM_STADIUM_GOAL = "goal";
    static constexpr std::string_view ANIM_ATHLETE_CATCH_BALL = "attacker_receivepass01";
    static constexpr std::string_view ANIM_ATHLETE_HUSTLE_RIGHT = "defender_hustle_right";
    static constexpr std::string_view ANIM_ATHLETE_HUSTLE_LEFT = "defender_hustle_left";
    static constexpr std::string_view ANIM_CARD_GAME_WINDOW_IN = "card_game_window_in";
    static constexpr std::string_view ANIM_CARD_GAME_WINDOW_LOSE = "card_game_window_lose";
    static constexpr std::string_view ANIM_CARD_GAME_WINDOW_WIN = "card_game_window_win";
    static constexpr std::string_view ANIM_WINDOW_DARKEN_ON = "card_game_window_darken_on";
    static constexpr std::string_view ANIM_WINDOW_DARKEN_OFF = "card_game_window_darken_off";
    static constexpr std::string_view ANIM_WINDOW_CAMERA_RUMBLE = "camera_rumble";
    static constexpr std::string_view ANIM_WINDOW_CAMERA_SHAKE = "camera_shake";
    static constexpr std::string_view ANIM_CARD_GAME_CAMERA_SLAM = "camera_slam";
    static constexpr std::string_view ANIM_CONFIRM_BTN_IN = "confirm_btn_in";
    // Stops the pulse started by ANIM_CONFIRM_BUTTON_PULSE. The text leaves out "pulse", and the
    // entry animation above abbreviates button to "btn", so the three names share no common stem
    // to build on.
    static constexpr std::string_view ANIM_CONFIRM_BUTTON_PULSE_STOP = "confirm_button_stop";
    static constexpr std::string_view ANIM_CONFIRM_BUTTON_PULSE = "confirm_button_pulse";
    static constexpr std::string_view ANIM_BUTTON_PULSE = "btn_pulse";
    static constexpr std::string_view ANIM_ANGLE_BUTTON_CLICK = "btn_angled_tap";
    static constexpr std::string_view ANIM_DRAFT_ICON_LOOP = "draft_icon_loop";
    static constexpr std::string_view ANIM_DRAFT_ICON_LOOP_CNY = "draft_icon_loop_cny";
    static constexpr std::string_view ANIM_CURRENCY_GLOW = "menu_currency_glow";
    static constexpr std::string_view ANIM_EVO_MENU_OUT = "evolve_menu_out";
    static constexpr std::string_view ANIM_EVO_MENU_OFF = "evolve_menu_off";
    static constexpr std::string_view ANIM_EVO_MENU_IN = "evolve_menu_in";
    // The text ends in "off" although the constant says OUT; for the menu itself, out and off are
    // two separate animations.
    static constexpr std::string_view ANIM_EVO_MENU_TRAY_OUT = "evolve_menu_top_tray_off";
    static constexpr std::string_view ANIM_EVO_POPUP_IN = "evolve_popup_in";
    static constexpr std::string_view ANIM_STAR_BURST = "star_burst";
    static constexpr std::string_view ANIM_CUP_FLAG_SETPOS_BLUE = "cup_flag_setpos_blue";
    static constexpr std::string_view ANIM_CUP_FLAG_SETPOS_GREY = "cup_flag_setpos_grey";
    static constexpr std::string_view ANIM_RESULTS_VICTORY_INTRO = "results_victory_in";
    static constexpr std::string_view ANIM_RESULTS_VICTORY_INTRO_CHEERLEADERS = "results_victory_in_cheerleaders";
    static constexpr std::string_view ANIM_RESULTS_DEFEAT_INTRO = "results_defeat_in";
    static constexpr std::string_view ANIM_RESULTS_DEFEAT_INTRO_CHEERLEADERS = "results_defeat_in_cheerleaders";
    static constexpr std::string_view ANIM_RESULTS_VICTORY_LOOP = "results_victory_anim";
    // The loops end in the singular "cheerleader", the intros in the plural. Adding one fixed
    // suffix to the plain name would therefore miss one of the two groups.
    static constexpr std::string_view ANIM_RESULTS_VICTORY_LOOP_CHEERLEADERS = "results_victory_anim_cheerleader";
    static constexpr std::string_view ANIM_RESULTS_DEFEAT_LOOP = "results_defeat_anim";
    static constexpr std::string_view ANIM_RESULTS_DEFEAT_LOOP_CHEERLEADERS = "results_defeat_anim_cheerleader";
    // The reward names combine cards or no cards with an outcome or a reward kind, giving two rows
    // of five. A new kind needs an entry in both rows, and the friend entries are spelled
    // "friendship" in the text.
    static constexpr std::string_view ANIM_RESULTS_REWARDS_CARDS_WIN = "results_rewards_cards_win";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_CARDS_LOST = "results_rewards_cards_lost";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_NO_CARDS_WIN = "results_rewards_nocards_win";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_NO_CARDS_LOST = "results_rewards_nocards_lost";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_CARDS_CURRENCY = "results_rewards_cards_currency";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_CARDS_FRIEND = "results_rewards_cards_friendship";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_CARDS_ALL = "results_rewards_cards_all";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_NO_CARDS_CURRENCY = "results_rewards_nocards_currency";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_NO_CARDS_FRIEND = "results_rewards_nocards_friendship";
    static constexpr std::string_view ANIM_RESULTS_REWARDS_NO_CARDS_ALL = "results_rewards_nocards_all";
    static constexpr std::string_view ANIM_FEED_MENU_IN = "feed_menu_in";
    static constexpr std::string_view ANIM_FEED_MENU_OFF = "feed_menu_off";
    static constexpr std::string_view ANIM_FEED_MENU_OUT = "feed_menu_out";
    static constexpr std::string_view ANIM_BCKG = "bckg_anim";
    static constexpr std::string_view ANIM_ORANGE_BCKG = "bckg_orange_anim";
    static constexpr std::string_view ANIM_GREEN_BCKG = "bckg_green_anim";
    static constexpr std::string_view ANIM_RED_BCKG = "bckg_red_anim";
    // The four menu icons share one off name, and their on names come in two kinds: active for
    // play and team, inactive for office and draft. The name does not identify the icon, so the
    // animation has to be started on the right node.
    static constexpr std::string_view ANIM_PLAY_ICON_ON = "menu_btn_on_active";
    static constexpr std::string_view ANIM_PLAY_ICON_OFF = "menu_btn_off";
    static constexpr std::string_view ANIM_TEAM_ICON_ON = "menu_btn_on_active";
    static constexpr std::string_view ANIM_TEAM_ICON_OFF = "menu_btn_off";
    static constexpr std::string_view ANIM_OFFICE_ICON_ON = "menu_btn_on_inactive";
    static constexpr std::string_view ANIM_OFFICE_ICON_OFF = "menu_btn_off";
    static constexpr std::string_view ANIM_DRAFT_ICON_ON = "menu_btn_on_inactive";
    static constexpr std::string_view ANIM_DRAFT_ICON_OFF = "menu_btn_off";
    static constexpr std::string_view ANIM_DRAFT_MENU = "draft_menu_anim";
    static constexpr std::string_view ANIM_OFFICE_MENU = "office_menu_anim";
    static constexpr std::string_view ANIM_FAME_ROUNDEL_FLASH = "roundel_fill_new";
    static constexpr std::string_view ANIM_FAME_STAT_UP = "fame_stat_up";
    static constexpr std::string_view ANIM_FAME_ROUNDEL_LEVEL_UP = "fame_roundel_levelup";
    // A pattern, not a name that can be played as it stands: the prefix comes first, so "results"
    // would give results_share_on. Only the on animation has a variant without a code; off and
    // flash serve both cases.
    static constexpr std::string_view ANIM_SHARE_SCREEN_SHOT_ON = "%s_share_on";
    static constexpr std::string_view ANIM_SHARE_SCREEN_SHOT_ON_NO_CODE = "%s_share_on_nocode";
    static constexpr std::string_view ANIM_SHARE_SCREEN_SHOT_OFF = "%s_share_off";
    static constexpr std::string_view ANIM_SHARE_SCREEN_SHOT_FLASH = "%s_share_flash";
};
