/*
 * Gives compile-time names to the audio strings the game uses, and repeats them in a table, ALL,
 * that code can walk or search at run time. Each constant is a view over a string literal, so
 * nothing is allocated and there is no initialisation order to respect. ALL pairs the text of a
 * constant's identifier with that constant, so editing a path literal updates its table row by
 * itself, while a new or renamed constant needs a matching edit in the table. Since ALL reads the
 * constants while the struct is still being defined, they have to be declared above it.
 */
#pragma once

#include <array>
#include <string_view>

/// The sound events by path. The middleware matches paths character for character, so the
/// spellings here are the content's addresses; several names share one path.
struct AudioConstants
{
    // The three category values are bare words without the "event:/" prefix that the other
    // constants carry. They are also the first three rows of ALL, so a loop that wants only events
    // has to skip them, by testing for the prefix or by starting at index 3. That leaves 143 - 3 =
    // 140 event names.
    static constexpr std::string_view ZUN_AUDIO_CATEGORY_MASTER = "master";
    // The view's length leaves out the literal's terminating zero, but the zero is there in memory
    // because each view covers its whole literal. Passing data() to an interface that expects a C
    // string therefore works for these constants, though it would not for a shortened copy made
    // with substr() or remove_suffix().
    static constexpr std::string_view ZUN_AUDIO_CATEGORY_MUSIC = "music";
    static constexpr std::string_view ZUN_AUDIO_CATEGORY_SFX = "sfx";
    // For the menu_navigation events the last path segment is the constant's name without SFX_, in
    // lower case: SFX_MENU_CLOSE gives menu_close. This is a habit of the group and not a rule of
    // the struct, so a path should be read from its constant and never built from a name.
    static constexpr std::string_view SFX_MENU_BUTTON_PRESS = "event:/master/sfx/ui/menu_navigation/menu_button_press";
    // The capitals in C2A belong to the path. Lowercasing the name would give
    // menu_c2a_button_press, which is a different string and would not match.
    static constexpr std::string_view SFX_MENU_C2A_BUTTON_PRESS = "event:/master/sfx/ui/menu_navigation/menu_C2A_button_press";
    static constexpr std::string_view SFX_MENU_TRANSITION = "event:/master/sfx/ui/menu_navigation/menu_transition";
    static constexpr std::string_view SFX_MENU_DELETE_CONFIRM = "event:/master/sfx/ui/menu_navigation/menu_delete_confirm";
    static constexpr std::string_view SFX_MENU_CLOSE = "event:/master/sfx/ui/menu_navigation/menu_close";
    static constexpr std::string_view SFX_MENU_MODE_SELECT_CONFIRM = "event:/master/sfx/ui/menu_navigation/menu_mode_select_confirm";
    static constexpr std::string_view SFX_MENU_CUP_SELECT_CONFIRM = "event:/master/sfx/ui/menu_navigation/menu_cup_select_confirm";
    static constexpr std::string_view SFX_MENU_ERROR_POP_UP = "event:/master/sfx/ui/menu_navigation/menu_error_pop_up";
    static constexpr std::string_view SFX_MENU_MATCH_SELECT = "event:/master/sfx/ui/menu_navigation/menu_match_select";
    static constexpr std::string_view SFX_MENU_ENERGY_REFILL = "event:/master/sfx/ui/energy_purchase/energy_";
    static constexpr std::string_view SFX_MENU_OPENING_SEQUENCE = "event:/master/sfx/ui/opening_sequence/opening_sequence";
    // The results sounds come from two folders. The ten names from here to
    // SFX_MENU_RESULTS_LEADERBOARD_SLAM live under ui/results_menu, and the six after them live
    // under game/match_play/match_over_sounds. A filter on either folder alone finds just part of
    // the SFX_MENU_RESULTS group.
    static constexpr std::string_view SFX_MENU_RESULTS_LIGHTNING_GOOD = "event:/master/sfx/ui/results_menu/lightning_good";
    static constexpr std::string_view SFX_MENU_RESULTS_LIGHTNING_BAD = "event:/master/sfx/ui/results_menu/lightning_bad";
    static constexpr std::string_view SFX_MENU_RESULTS_CROWD_CHEER = "event:/master/sfx/ui/results_menu/crowd_cheer";
    // The last segment, crowd_boo, also ends the path of SFX_GAME_CROWD_BOO, which sits under
    // game/crowd. The two are separate events, so a cache or log keyed by the last segment alone
    // would mix them up. Use the full path as the key.
    static constexpr std::string_view SFX_MENU_RESULTS_CROWD_BOO = "event:/master/sfx/ui/results_menu/crowd_boo";
    static constexpr std::string_view SFX_MENU_RESULTS_FAME_INCREASE = "event:/master/sfx/ui/results_menu/fame_increase";
    static constexpr std::string_view SFX_MENU_RESULTS_FAME_LEVEL_UP = "event:/master/sfx/ui/results_menu/fame_level_up";
    static constexpr std::string_view SFX_MENU_RESULTS_REWARD_POPUP = "event:/master/sfx/ui/results_menu/reward_popup";
    static constexpr std::string_view SFX_MENU_RESULTS_SELECT_FRIEND = "event:/master/sfx/ui/results_menu/select_friend";
    static constexpr std::string_view SFX_MENU_RESULTS_GIFT_FRIEND = "event:/master/sfx/ui/results_menu/gift_friend";
    static constexpr std::string_view SFX_MENU_RESULTS_LEADERBOARD_SLAM = "event:/master/sfx/ui/results_menu/leaderboard_slam";
    // From here to SFX_MENU_RESULTS_LOSS the names say MENU but the paths sit under sfx/game and
    // not sfx/ui. Code that sorts sounds into menu and match groups gets different answers for
    // these six depending on whether it looks at the name or the path.
    static constexpr std::string_view SFX_MENU_RESULTS_FAME_COUNTER = "event:/master/sfx/game/match_play/match_over_sounds/fame_counter";
    static constexpr std::string_view SFX_MENU_RESULTS_FAME_PAGE_SLIDE = "event:/master/sfx/game/match_play/match_over_sounds/fame_page_slide";
    static constexpr std::string_view SFX_MENU_RESULTS_MATCH_END_THUNDER = "event:/master/sfx/game/match_play/match_over_sounds/match_end_thunder";
    // The name says FAN_FARE and the path says fan_fair. The two are independent: renaming the
    // constant is a source change only, while changing the literal points it at another event.
    static constexpr std::string_view SFX_MENU_RESULTS_WIN_FAN_FARE = "event:/master/sfx/game/match_play/match_over_sounds/win_fan_fair";
    static constexpr std::string_view SFX_MENU_RESULTS_MAX_LEVEL_UP = "event:/master/sfx/game/match_play/match_over_sounds/max_level_up";
    // Separate from SFX_GAME_CROWD_LOSS, whose event is crowd_loss in the crowd folder. Changing
    // one does not affect the other.
    static constexpr std::string_view SFX_MENU_RESULTS_LOSS = "event:/master/sfx/game/match_play/match_over_sounds/loss";
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_IMPACT = "event:/master/sfx/ui/enhance_player/evolve_impact";
    // The path writes the ordinal as 1st and the name as FIRST, because an identifier can't begin
    // a word like this after a dot or stand alone with a leading digit, while a path segment can.
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT = "event:/master/sfx/ui/enhance_player/1st_spin_impact";
    static constexpr std::string_view SFX_MENU_CARD_FEED_FANFARE = "event:/master/sfx/ui/enhance_player/sweep";
    // The five level-up sounds are separate constants, so choosing one by number takes a switch or
    // a table. They are consecutive, and ALL keeps the declaration order, so they fill rows 33 to
    // 37: number n is at row 32 + n, and level_up_3 is at row 35. Inserting a constant anywhere
    // above shifts those rows, which makes a search by name the sturdier choice.
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_LEVELUP_1 = "event:/master/sfx/ui/enhance_player/level_up_sound/level_up_1";
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_LEVELUP_2 = "event:/master/sfx/ui/enhance_player/level_up_sound/level_up_2";
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_LEVELUP_3 = "event:/master/sfx/ui/enhance_player/level_up_sound/level_up_3";
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_LEVELUP_4 = "event:/master/sfx/ui/enhance_player/level_up_sound/level_up_4";
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_LEVELUP_5 = "event:/master/sfx/ui/enhance_player/level_up_sound/level_up_5";
    // Eight numbered variants, again one constant each, at rows 38 to 45 of ALL. The numbering
    // starts at 1 and stops at 8, so a zero-based counter i needs (i % 8) + 1 to stay on an
    // existing name: i = 7 gives 8, and i = 8 wraps round to 1.
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_1 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_1";
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_2 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_2";
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_3 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_3";
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_4 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_4";
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_5 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_5";
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_6 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_6";
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_7 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_7";
    static constexpr std::string_view SFX_MENU_CARD_FEED_CARD_8 = "event:/master/sfx/ui/enhance_player/player_fusing_into_player_sounds/player_fusing_into_player_sound_8";
    static constexpr std::string_view SFX_MENU_CARD_EVOLVE_SWEEP = "event:/master/sfx/ui/feeding/feeding_fanfair";
    // The SFX_MENU_CARD_FEED names span two folders. The numbered card sounds are under
    // enhance_player, while the star, button and stat sounds are under feeding. The shared prefix
    // therefore does not mean a shared folder.
    static constexpr std::string_view SFX_MENU_CARD_FEED_STAR = "event:/master/sfx/ui/feeding/feed_star";
    static constexpr std::string_view SFX_MENU_CARD_FEED_BUTTON = "event:/master/sfx/ui/feeding/feed_button";
    static constexpr std::string_view SFX_MENU_CARD_FEED_STAT_UP = "event:/master/sfx/ui/feeding/feed_stat_up";
    // Shares its path with SFX_MENU_CARD_DRAFT_FRIEND_FANFARE, so both names play the same event.
    // Keeping two names lets one of them move to its own event later by editing a single literal.
    // The hyphen in swipe-draft is part of the path, next to the underscores used elsewhere.
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_PREMIUM_FANFARE = "event:/master/sfx/ui/friend_draft/swipe-draft_fanfair";
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_FRIEND_FANFARE = "event:/master/sfx/ui/friend_draft/swipe-draft_fanfair";
    // This purchase sound is filed under friend_draft and is a different event from
    // SFX_MENU_STORE_IAP_PURCHASE, which is under store.
    static constexpr std::string_view SFX_MENU_FRIEND_STORE_BUY = "event:/master/sfx/ui/friend_draft/friend_store_purchase";
    // The scissor has two events: this one, and scissor_walk_across under
    // SFX_MENU_CARD_DRAFT_SCISSOR_WALK near the end of the list. This path is a leading part of
    // the other, so a prefix match on it would catch both. Compare whole strings.
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_SCISSOR = "event:/master/sfx/ui/5_card_draft/scissor";
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_NORMAL_CHEER = "event:/master/sfx/ui/5_card_draft/normal_cheer";
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_STAR_CHEER = "event:/master/sfx/ui/5_card_draft/star_cheer";
    // The SFX_MENU_CARD_DRAFT names are spread over three folders: friend_draft, 5_card_draft and
    // premium_draft. A new sound for the group has to take the folder its event really has, which
    // the name does not reveal.
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_SWISH = "event:/master/sfx/ui/premium_draft/swish";
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_CROWD = "event:/master/sfx/ui/premium_draft/crowd";
    // Not the same as the numbered level_up sounds under enhance_player, nor as the fame level-up
    // on the results screen. Each of these has its own path, so replacing one leaves the others as
    // they are.
    static constexpr std::string_view SFX_MENU_CARD_LEVEL_UP = "event:/master/sfx/ui/card_management/card_level_up";
    static constexpr std::string_view SFX_MENU_CARD_RANK_UP = "event:/master/sfx/ui/card_management/card_rank_up";
    static constexpr std::string_view SFX_MENU_CARD_PAGE_FORWARD = "event:/master/sfx/ui/card_management/card_page_forward";
    static constexpr std::string_view SFX_MENU_CARD_PAGE_BACK = "event:/master/sfx/ui/card_management/card_page_back";
    static constexpr std::string_view SFX_MENU_CARD_SELL = "event:/master/sfx/ui/card_management/card_sell";
    static constexpr std::string_view SFX_MENU_CARD_PICK_UP = "event:/master/sfx/ui/card_management/card_pick_up";
    static constexpr std::string_view SFX_MENU_CARD_PUT_DOWN = "event:/master/sfx/ui/card_management/card_put_down";
    static constexpr std::string_view SFX_MENU_CARD_MAXIMISE_CARD = "event:/master/sfx/ui/card_management/card_maximise_card";
    // The words are the other way round from the SFX_MENU_CARD_DRAFT names above, and so is the
    // folder: these three are under drafting. A text search for CARD_DRAFT misses them. The sizes
    // are three separate events and not one event with a size setting, so the caller picks the
    // constant.
    static constexpr std::string_view SFX_MENU_DRAFT_CARD_SMALL = "event:/master/sfx/ui/drafting/draft_card_small";
    static constexpr std::string_view SFX_MENU_DRAFT_CARD_MEDIUM = "event:/master/sfx/ui/drafting/draft_card_medium";
    static constexpr std::string_view SFX_MENU_DRAFT_CARD_LARGE = "event:/master/sfx/ui/drafting/draft_card_large";
    static constexpr std::string_view SFX_MENU_STORE_IAP_PURCHASE = "event:/master/sfx/ui/store/store_iap_purchase";
    // RECIEVE is spelled this way in the name, the path and the table row. The name and its row
    // text can be changed together in source, but the path has to stay equal to the event's own
    // spelling.
    static constexpr std::string_view SFX_MENU_RECIEVE_REWARD = "event:/master/sfx/ui/store/recieve_reward";
    static constexpr std::string_view SFX_GAME_CROWD_BOO = "event:/master/sfx/game/crowd/crowd_boo";
    static constexpr std::string_view SFX_GAME_CROWD_DEFENCE_CHANT = "event:/master/sfx/game/crowd/crowd_defence_chant";
    static constexpr std::string_view SFX_GAME_CROWD_LETSGO_CHANT = "event:/master/sfx/game/crowd/crowd_letsgo_chant";
    static constexpr std::string_view SFX_GAME_CROWD_DISAPPOINTED_GASP = "event:/master/sfx/game/crowd/crowd_disappointed_gasp";
    static constexpr std::string_view SFX_GAME_CROWD_DISAPPOINTED_MUTTER = "event:/master/sfx/game/crowd/crowd_disappointed_mutter";
    static constexpr std::string_view SFX_GAME_CROWD_LETDOWN = "event:/master/sfx/game/crowd/crowd_letdown";
    // Lies in the crowd folder like its neighbours, though neither its name nor its last segment
    // contains the word crowd. Select the crowd sounds by folder and not by the SFX_GAME_CROWD
    // prefix if this one is to be included.
    static constexpr std::string_view SFX_GAME_LOUD_CHEER = "event:/master/sfx/game/crowd/loud_cheer";
    static constexpr std::string_view SFX_GAME_CROWD_DISTRACTION_NOISE = "event:/master/sfx/game/crowd/crowd_distraction_noise";
    // The name says MULTI_EVENT, yet the constant holds one path like the others, ending in
    // crowd_loop.
    static constexpr std::string_view SFX_GAME_CROWD_MULTI_EVENT = "event:/master/sfx/game/crowd/crowd_loop";
    // A missed shot and a missed pass share one crowd reaction, so this constant and
    // SFX_GAME_CROWD_MISS_PASS are equal strings. Code that compares paths to decide which of the
    // two happened can't tell them apart and has to keep that fact elsewhere.
    static constexpr std::string_view SFX_GAME_CROWD_BASKET_MISS = "event:/master/sfx/game/crowd/crowd_ohhh_when_miss_shot_or_pass";
    static constexpr std::string_view SFX_GAME_CROWD_MISS_PASS = "event:/master/sfx/game/crowd/crowd_ohhh_when_miss_shot_or_pass";
    static constexpr std::string_view SFX_GAME_CROWD_BASKET_MADE_CROWD = "event:/master/sfx/game/crowd/crowd_basket_made_crowd";
    // The spaces in the last segment are part of the path. Code that splits a list of paths on
    // whitespace would break this one into four pieces, and replacing the spaces with underscores
    // would give a string that no longer matches.
    static constexpr std::string_view SFX_GAME_CROWD_CHOOSE_ATTACKER = "event:/master/sfx/game/crowd/choose your attacker loop";
    static constexpr std::string_view SFX_GAME_CROWD_LOSS = "event:/master/sfx/game/crowd/crowd_loss";
    // The path ties this loop to the opposition having the ball. It is a separate event from
    // SFX_GAME_CROWD_DEFENCE_CHANT, and the shorter name is a leading part of the longer one, so a
    // search by prefix returns both.
    static constexpr std::string_view SFX_GAME_CROWD_DEFENCE = "event:/master/sfx/game/crowd/defence_loop_when_opposition_has_ball";
    static constexpr std::string_view SFX_GAME_CROWD_FAIL_ONE_ON_ONE = "event:/master/sfx/game/crowd/crowd_fail_one_on_one";
    static constexpr std::string_view SFX_GAME_CROWD_GAME_START = "event:/master/sfx/game/crowd/crowd_game_start";
    static constexpr std::string_view SFX_GAME_CROWD_OPENING_APPLAUSE = "event:/master/sfx/game/crowd/crowd_opening_applause";
    static constexpr std::string_view SFX_GAME_CROWD_PASS_SUCCESS = "event:/master/sfx/game/crowd/crowd_pass_success";
    // A made basket has two crowd constants with different events: this one in the fan_fair
    // folder, and SFX_GAME_CROWD_BASKET_MADE_CROWD in the crowd folder. Despite its prefix, this
    // one is not found by filtering on game/crowd. The spelling possitve is part of the path.
    static constexpr std::string_view SFX_GAME_CROWD_BASKET_MAKE = "event:/master/sfx/game/fan_fair/basket_possitve";
    // From here to SFX_GAME_COURT_MISS_PASS the seven sounds share the court_sounds folder, under
    // two name prefixes, BALL and COURT.
    static constexpr std::string_view SFX_GAME_BALL_BOUNCE = "event:/master/sfx/game/court_sounds/ball_bounce";
    static constexpr std::string_view SFX_GAME_BALL_CATCH = "event:/master/sfx/game/court_sounds/ball_catch";
    static constexpr std::string_view SFX_GAME_COURT_SHOE_SQUEEK = "event:/master/sfx/game/court_sounds/court_shoe_squeek";
    static constexpr std::string_view SFX_GAME_COURT_RIM_HIT = "event:/master/sfx/game/court_sounds/rim_hit";
    static constexpr std::string_view SFX_GAME_COURT_SWISH_NET = "event:/master/sfx/game/court_sounds/swish_net";
    static constexpr std::string_view SFX_GAME_COURT_BACKBOARD_HIT = "event:/master/sfx/game/court_sounds/backboard_hit";
    // The court's own sound for a missed pass, apart from the crowd's reaction in
    // SFX_GAME_CROWD_MISS_PASS. Playing one does not bring in the other, as they are different
    // events.
    static constexpr std::string_view SFX_GAME_COURT_MISS_PASS = "event:/master/sfx/game/court_sounds/court_miss_pass";
    // Equal to SFX_GAME_POWER_PLAY_DUNK_PHASER. The name says EFFECTS but the path is in the
    // power_play folder, so moving or renaming the event means editing both literals, or the two
    // names drift apart.
    static constexpr std::string_view SFX_GAME_EFFECTS_DUNK_PHASER_EFFECT = "event:/master/sfx/game/match_play/power_play/dunk_phaser_effect";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_DUNK_PHASER = "event:/master/sfx/game/match_play/power_play/dunk_phaser_effect";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_PASS_SOUND = "event:/master/sfx/game/match_play/power_play/pass_sound";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_POWER_PLAY_BOOM = "event:/master/sfx/game/match_play/power_play/power_play_boom";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_SHOT_SWEEP = "event:/master/sfx/game/match_play/power_play/shot_sweep";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_SHOT_MADE = "event:/master/sfx/game/match_play/power_play/shot_made";
    // The step is spelled out as a word, so these names can't be formed by appending a digit as
    // the LEVELUP names can. There are three steps and no fourth, so a caller counting further
    // successes has to choose which of the three to use or play nothing.
    static constexpr std::string_view SFX_GAME_POWER_PLAY_PASS_SUCCESS_FIRST = "event:/master/sfx/game/match_play/power_play/pass_success_first";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_PASS_SUCCESS_SECOND = "event:/master/sfx/game/match_play/power_play/pass_success_second";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_PASS_SUCCESS_THIRD = "event:/master/sfx/game/match_play/power_play/pass_success_third";
    // Last segments such as success and fail say little without their folder. Keep the full path
    // in logs.
    static constexpr std::string_view SFX_GAME_POWER_PLAY_SUCCESS = "event:/master/sfx/game/match_play/power_play/success";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_FAIL = "event:/master/sfx/game/match_play/power_play/fail";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_ORGAN = "event:/master/sfx/game/match_play/power_play/organ";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_BASKET_MISS = "event:/master/sfx/game/match_play/power_play/basket_miss";
    // Differs from SFX_GAME_COURT_BACKBOARD_HIT, which is under court_sounds. The power play has
    // its own events for misses, and SFX_GAME_POWER_PLAY_BASKET_MISS is likewise separate from the
    // crowd's basket miss.
    static constexpr std::string_view SFX_GAME_POWER_PLAY_BACKBOARD_MISS = "event:/master/sfx/game/match_play/power_play/backboard_miss";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_OPPOSITION_DUNK = "event:/master/sfx/game/match_play/power_play/opposition_dunk";
    static constexpr std::string_view SFX_GAME_POWER_PLAY_OPPOSITION_SCORE = "event:/master/sfx/game/match_play/power_play/opposition_score";
    static constexpr std::string_view SFX_GAME_EFFECTS_SLOW_DOWN_BASKETBALL = "event:/master/sfx/game/effects/slow_down_basketball";
    // The skill sounds sit one folder deeper than the other match_play groups, under new_skills
    // and then a folder for the skill. The lock has three events: start, impact and chain.
    static constexpr std::string_view SFX_GAME_SKILL_LOCK_START = "event:/master/sfx/game/match_play/new_skills/chain_lock/lock_start";
    static constexpr std::string_view SFX_GAME_SKILL_LOCK_IMPACT = "event:/master/sfx/game/match_play/new_skills/chain_lock/lock_impact";
    static constexpr std::string_view SFX_GAME_SKILL_LOCK_CHAIN = "event:/master/sfx/game/match_play/new_skills/chain_lock/lock_chain";
    // The folder is called increase_team_attack and the debuff's folder lower_opposition_stat,
    // while the names and last segments say team_buff and team_debuff. Searching for buff finds
    // the events but not the folders' own wording. Each of the two skills has a start and an
    // impact sound.
    static constexpr std::string_view SFX_GAME_SKILL_TEAM_BUFF_START = "event:/master/sfx/game/match_play/new_skills/increase_team_attack/team_buff_start";
    static constexpr std::string_view SFX_GAME_SKILL_TEAM_BUFF_IMPACT = "event:/master/sfx/game/match_play/new_skills/increase_team_attack/team_buff_impact";
    static constexpr std::string_view SFX_GAME_SKILL_TEAM_DEBUFF_START = "event:/master/sfx/game/match_play/new_skills/lower_opposition_stat/team_debuff_start";
    static constexpr std::string_view SFX_GAME_SKILL_TEAM_DEBUFF_IMPACT = "event:/master/sfx/game/match_play/new_skills/lower_opposition_stat/team_debuff_impact";
    // The segment reads ball_in_hoo_match_play, without a p. It has to stay so for as long as the
    // event has that spelling, whatever the constant is called.
    static constexpr std::string_view SFX_GAME_CARD_GAME_BALL_HOOP = "event:/master/sfx/game/match_play/ball_in_hoo_match_play";
    static constexpr std::string_view SFX_GAME_CARD_GAME_BALL_RELEASE = "event:/master/sfx/game/match_play/ball_release";
    static constexpr std::string_view SFX_GAME_CARD_GAME_START_WHISTLE = "event:/master/sfx/game/match_play/start_whistle";
    // The player's and the opponent's ticks are the same event, and its path mentions both
    // player_team and cpu, so the path does not tell whose score is counting. To give the sides
    // different sounds, change one of the two literals; its row in ALL follows, because the row
    // refers to the constant.
    static constexpr std::string_view SFX_GAME_CARD_GAME_SCORE_TICK_PLAYER = "event:/master/sfx/game/match_play/player_team_count_up/cpu_count_up_sound_1";
    static constexpr std::string_view SFX_GAME_CARD_GAME_SCORE_TICK_OPPONENT = "event:/master/sfx/game/match_play/player_team_count_up/cpu_count_up_sound_1";
    static constexpr std::string_view SFX_GAME_ONE_ON_ONE_START = "event:/master/sfx/game/match_play/one_on_one/start";
    static constexpr std::string_view SFX_GAME_ONE_ON_ONE_SELECT_PLAYER = "event:/master/sfx/game/match_play/one_on_one/select_player";
    static constexpr std::string_view SFX_GAME_ONE_ON_ONE_BUILD_UP = "event:/master/sfx/game/match_play/one_on_one/build_up";
    // The ice sounds are a start and a finish event with separate paths, so playing the first does
    // not by itself select the second.
    static constexpr std::string_view SFX_GAME_ONE_ON_ONE_START_ICE = "event:/master/sfx/game/match_play/one_on_one/start_ice";
    static constexpr std::string_view SFX_GAME_ONE_ON_ONE_FINISH_ICE = "event:/master/sfx/game/match_play/one_on_one/finish_ice";
    static constexpr std::string_view SFX_GAME_ONE_ON_ONE_SUCCESS_ORGAN = "event:/master/sfx/game/match_play/one_on_one/success_organ";
    static constexpr std::string_view SFX_GAME_ONE_ON_ONE_ORGAN_BUILD_UP = "event:/master/sfx/game/match_play/one_on_one/organ_build_up";
    static constexpr std::string_view SFX_GAME_HOT_STREAK_START = "event:/master/sfx/game/match_play/hot_streak/hot_streak_start";
    static constexpr std::string_view SFX_GAME_SLIDE_IN = "event:/master/sfx/game/match_play/slides/slide_in";
    static constexpr std::string_view SFX_GAME_SLIDE_OUT = "event:/master/sfx/game/match_play/slides/slide_out";
    static constexpr std::string_view SFX_GAME_FINAL_BUZZER = "event:/master/sfx/game/final_buzzer/final_buzzer";
    // The tour names leave out MENU although the paths are under sfx/ui. The path words differ
    // too, with start mapped to takeoff and finish to landing, and each last segment contains a
    // space.
    static constexpr std::string_view SFX_TOUR_START = "event:/master/sfx/ui/tour/tour takeoff";
    static constexpr std::string_view SFX_TOUR_FINISH = "event:/master/sfx/ui/tour/tour landing";
    // The one event under /master/music; the other 139 event names are under /master/sfx. It also
    // lacks the SFX_ prefix, so a filter on that prefix drops it along with the three categories.
    static constexpr std::string_view MENU_MUSIC = "event:/master/music/music_no_lyrics";
    // The card reveal's cut and card sounds.
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_SCISSOR_WALK = "event:/master/sfx/ui/5_card_draft/scissor_walk_across";
    // Not the same event as SFX_MENU_CARD_DRAFT_SWISH, whose last segment is plain swish in the
    // same folder. Declared after MENU_MUSIC, this is the last constant and so the last row of
    // ALL, index 142.
    static constexpr std::string_view SFX_MENU_CARD_DRAFT_CARD_SWISH = "event:/master/sfx/ui/premium_draft/card_swish";

    // One row of ALL. It is a plain aggregate filled by position, and it holds two views and owns
    // no text. The array size is written by hand: a row too many fails to compile, but a row too
    // few compiles and leaves an empty one at the end. Raising 143 to 144 without adding a row,
    // for example, gives ALL[143] an empty name and an empty path.
    struct Entry
    {
        // The identifier as text, typed by hand. The compiler checks the constant beside it but
        // not this string, so a rename that misses it still builds and a search for the new name
        // fails. Names are unique in the table, which makes this the field to search by. It has to
        // stay the first field: both fields have the same type, so swapping them would compile and
        // silently exchange names and paths in each row.
        std::string_view m_name;
        // The constant's value, which is not unique. Four pairs of names share a path, so the 140
        // event names cover 136 different events. A search by path that stops at the first hit
        // returns the name declared earlier: the swipe-draft path gives
        // SFX_MENU_CARD_DRAFT_PREMIUM_FANFARE and never the FRIEND one. Code that loads or counts
        // events from the table should expect these repeats.
        std::string_view m_path;
    };
    /// Every constant above, in the same order.
    static constexpr std::array<Entry, 143> ALL{{
        {"ZUN_AUDIO_CATEGORY_MASTER", ZUN_AUDIO_CATEGORY_MASTER},
        {"ZUN_AUDIO_CATEGORY_MUSIC", ZUN_AUDIO_CATEGORY_MUSIC},
        {"ZUN_AUDIO_CATEGORY_SFX", ZUN_AUDIO_CATEGORY_SFX},
        {"SFX_MENU_BUTTON_PRESS", SFX_MENU_BUTTON_PRESS},
        {"SFX_MENU_C2A_BUTTON_PRESS", SFX_MENU_C2A_BUTTON_PRESS},
        {"SFX_MENU_TRANSITION", SFX_MENU_TRANSITION},
        {"SFX_MENU_DELETE_CONFIRM", SFX_MENU_DELETE_CONFIRM},
        {"SFX_MENU_CLOSE", SFX_MENU_CLOSE},
        {"SFX_MENU_MODE_SELECT_CONFIRM", SFX_MENU_MODE_SELECT_CONFIRM},
        {"SFX_MENU_CUP_SELECT_CONFIRM", SFX_MENU_CUP_SELECT_CONFIRM},
        {"SFX_MENU_ERROR_POP_UP", SFX_MENU_ERROR_POP_UP},
        {"SFX_MENU_MATCH_SELECT", SFX_MENU_MATCH_SELECT},
        {"SFX_MENU_ENERGY_REFILL", SFX_MENU_ENERGY_REFILL},
        {"SFX_MENU_OPENING_SEQUENCE", SFX_MENU_OPENING_SEQUENCE},
        {"SFX_MENU_RESULTS_LIGHTNING_GOOD", SFX_MENU_RESULTS_LIGHTNING_GOOD},
        {"SFX_MENU_RESULTS_LIGHTNING_BAD", SFX_MENU_RESULTS_LIGHTNING_BAD},
        {"SFX_MENU_RESULTS_CROWD_CHEER", SFX_MENU_RESULTS_CROWD_CHEER},
        {"SFX_MENU_RESULTS_CROWD_BOO", SFX_MENU_RESULTS_CROWD_BOO},
        {"SFX_MENU_RESULTS_FAME_INCREASE", SFX_MENU_RESULTS_FAME_INCREASE},
        {"SFX_MENU_RESULTS_FAME_LEVEL_UP", SFX_MENU_RESULTS_FAME_LEVEL_UP},
        {"SFX_MENU_RESULTS_REWARD_POPUP", SFX_MENU_RESULTS_REWARD_POPUP},
        {"SFX_MENU_RESULTS_SELECT_FRIEND", SFX_MENU_RESULTS_SELECT_FRIEND},
        {"SFX_MENU_RESULTS_GIFT_FRIEND", SFX_MENU_RESULTS_GIFT_FRIEND},
        {"SFX_MENU_RESULTS_LEADERBOARD_SLAM", SFX_MENU_RESULTS_LEADERBOARD_SLAM},
        {"SFX_MENU_RESULTS_FAME_COUNTER", SFX_MENU_RESULTS_FAME_COUNTER},
        {"SFX_MENU_RESULTS_FAME_PAGE_SLIDE", SFX_MENU_RESULTS_FAME_PAGE_SLIDE},
        {"SFX_MENU_RESULTS_MATCH_END_THUNDER", SFX_MENU_RESULTS_MATCH_END_THUNDER},
        {"SFX_MENU_RESULTS_WIN_FAN_FARE", SFX_MENU_RESULTS_WIN_FAN_FARE},
        {"SFX_MENU_RESULTS_MAX_LEVEL_UP", SFX_MENU_RESULTS_MAX_LEVEL_UP},
        {"SFX_MENU_RESULTS_LOSS", SFX_MENU_RESULTS_LOSS},
        {"SFX_MENU_CARD_EVOLVE_IMPACT", SFX_MENU_CARD_EVOLVE_IMPACT},
        {"SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT", SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT},
        {"SFX_MENU_CARD_FEED_FANFARE", SFX_MENU_CARD_FEED_FANFARE},
        {"SFX_MENU_CARD_EVOLVE_LEVELUP_1", SFX_MENU_CARD_EVOLVE_LEVELUP_1},
        {"SFX_MENU_CARD_EVOLVE_LEVELUP_2", SFX_MENU_CARD_EVOLVE_LEVELUP_2},
        {"SFX_MENU_CARD_EVOLVE_LEVELUP_3", SFX_MENU_CARD_EVOLVE_LEVELUP_3},
        {"SFX_MENU_CARD_EVOLVE_LEVELUP_4", SFX_MENU_CARD_EVOLVE_LEVELUP_4},
        {"SFX_MENU_CARD_EVOLVE_LEVELUP_5", SFX_MENU_CARD_EVOLVE_LEVELUP_5},
        {"SFX_MENU_CARD_FEED_CARD_1", SFX_MENU_CARD_FEED_CARD_1},
        {"SFX_MENU_CARD_FEED_CARD_2", SFX_MENU_CARD_FEED_CARD_2},
        {"SFX_MENU_CARD_FEED_CARD_3", SFX_MENU_CARD_FEED_CARD_3},
        {"SFX_MENU_CARD_FEED_CARD_4", SFX_MENU_CARD_FEED_CARD_4},
        {"SFX_MENU_CARD_FEED_CARD_5", SFX_MENU_CARD_FEED_CARD_5},
        {"SFX_MENU_CARD_FEED_CARD_6", SFX_MENU_CARD_FEED_CARD_6},
        {"SFX_MENU_CARD_FEED_CARD_7", SFX_MENU_CARD_FEED_CARD_7},
        {"SFX_MENU_CARD_FEED_CARD_8", SFX_MENU_CARD_FEED_CARD_8},
        {"SFX_MENU_CARD_EVOLVE_SWEEP", SFX_MENU_CARD_EVOLVE_SWEEP},
        {"SFX_MENU_CARD_FEED_STAR", SFX_MENU_CARD_FEED_STAR},
        {"SFX_MENU_CARD_FEED_BUTTON", SFX_MENU_CARD_FEED_BUTTON},
        {"SFX_MENU_CARD_FEED_STAT_UP", SFX_MENU_CARD_FEED_STAT_UP},
        {"SFX_MENU_CARD_DRAFT_PREMIUM_FANFARE", SFX_MENU_CARD_DRAFT_PREMIUM_FANFARE},
        {"SFX_MENU_CARD_DRAFT_FRIEND_FANFARE", SFX_MENU_CARD_DRAFT_FRIEND_FANFARE},
        {"SFX_MENU_FRIEND_STORE_BUY", SFX_MENU_FRIEND_STORE_BUY},
        {"SFX_MENU_CARD_DRAFT_SCISSOR", SFX_MENU_CARD_DRAFT_SCISSOR},
        {"SFX_MENU_CARD_DRAFT_NORMAL_CHEER", SFX_MENU_CARD_DRAFT_NORMAL_CHEER},
        {"SFX_MENU_CARD_DRAFT_STAR_CHEER", SFX_MENU_CARD_DRAFT_STAR_CHEER},
        {"SFX_MENU_CARD_DRAFT_SWISH", SFX_MENU_CARD_DRAFT_SWISH},
        {"SFX_MENU_CARD_DRAFT_CROWD", SFX_MENU_CARD_DRAFT_CROWD},
        {"SFX_MENU_CARD_LEVEL_UP", SFX_MENU_CARD_LEVEL_UP},
        {"SFX_MENU_CARD_RANK_UP", SFX_MENU_CARD_RANK_UP},
        {"SFX_MENU_CARD_PAGE_FORWARD", SFX_MENU_CARD_PAGE_FORWARD},
        {"SFX_MENU_CARD_PAGE_BACK", SFX_MENU_CARD_PAGE_BACK},
        {"SFX_MENU_CARD_SELL", SFX_MENU_CARD_SELL},
        {"SFX_MENU_CARD_PICK_UP", SFX_MENU_CARD_PICK_UP},
        {"SFX_MENU_CARD_PUT_DOWN", SFX_MENU_CARD_PUT_DOWN},
        {"SFX_MENU_CARD_MAXIMISE_CARD", SFX_MENU_CARD_MAXIMISE_CARD},
        {"SFX_MENU_DRAFT_CARD_SMALL", SFX_MENU_DRAFT_CARD_SMALL},
        {"SFX_MENU_DRAFT_CARD_MEDIUM", SFX_MENU_DRAFT_CARD_MEDIUM},
        {"SFX_MENU_DRAFT_CARD_LARGE", SFX_MENU_DRAFT_CARD_LARGE},
        {"SFX_MENU_STORE_IAP_PURCHASE", SFX_MENU_STORE_IAP_PURCHASE},
        {"SFX_MENU_RECIEVE_REWARD", SFX_MENU_RECIEVE_REWARD},
        {"SFX_GAME_CROWD_BOO", SFX_GAME_CROWD_BOO},
        {"SFX_GAME_CROWD_DEFENCE_CHANT", SFX_GAME_CROWD_DEFENCE_CHANT},
        {"SFX_GAME_CROWD_LETSGO_CHANT", SFX_GAME_CROWD_LETSGO_CHANT},
        {"SFX_GAME_CROWD_DISAPPOINTED_GASP", SFX_GAME_CROWD_DISAPPOINTED_GASP},
        {"SFX_GAME_CROWD_DISAPPOINTED_MUTTER", SFX_GAME_CROWD_DISAPPOINTED_MUTTER},
        {"SFX_GAME_CROWD_LETDOWN", SFX_GAME_CROWD_LETDOWN},
        {"SFX_GAME_LOUD_CHEER", SFX_GAME_LOUD_CHEER},
        {"SFX_GAME_CROWD_DISTRACTION_NOISE", SFX_GAME_CROWD_DISTRACTION_NOISE},
        {"SFX_GAME_CROWD_MULTI_EVENT", SFX_GAME_CROWD_MULTI_EVENT},
        {"SFX_GAME_CROWD_BASKET_MISS", SFX_GAME_CROWD_BASKET_MISS},
        {"SFX_GAME_CROWD_MISS_PASS", SFX_GAME_CROWD_MISS_PASS},
        {"SFX_GAME_CROWD_BASKET_MADE_CROWD", SFX_GAME_CROWD_BASKET_MADE_CROWD},
        {"SFX_GAME_CROWD_CHOOSE_ATTACKER", SFX_GAME_CROWD_CHOOSE_ATTACKER},
        {"SFX_GAME_CROWD_LOSS", SFX_GAME_CROWD_LOSS},
        {"SFX_GAME_CROWD_DEFENCE", SFX_GAME_CROWD_DEFENCE},
        {"SFX_GAME_CROWD_FAIL_ONE_ON_ONE", SFX_GAME_CROWD_FAIL_ONE_ON_ONE},
        {"SFX_GAME_CROWD_GAME_START", SFX_GAME_CROWD_GAME_START},
        {"SFX_GAME_CROWD_OPENING_APPLAUSE", SFX_GAME_CROWD_OPENING_APPLAUSE},
        {"SFX_GAME_CROWD_PASS_SUCCESS", SFX_GAME_CROWD_PASS_SUCCESS},
        {"SFX_GAME_CROWD_BASKET_MAKE", SFX_GAME_CROWD_BASKET_MAKE},
        {"SFX_GAME_BALL_BOUNCE", SFX_GAME_BALL_BOUNCE},
        {"SFX_GAME_BALL_CATCH", SFX_GAME_BALL_CATCH},
        {"SFX_GAME_COURT_SHOE_SQUEEK", SFX_GAME_COURT_SHOE_SQUEEK},
        {"SFX_GAME_COURT_RIM_HIT", SFX_GAME_COURT_RIM_HIT},
        {"SFX_GAME_COURT_SWISH_NET", SFX_GAME_COURT_SWISH_NET},
        {"SFX_GAME_COURT_BACKBOARD_HIT", SFX_GAME_COURT_BACKBOARD_HIT},
        {"SFX_GAME_COURT_MISS_PASS", SFX_GAME_COURT_MISS_PASS},
        {"SFX_GAME_EFFECTS_DUNK_PHASER_EFFECT", SFX_GAME_EFFECTS_DUNK_PHASER_EFFECT},
        {"SFX_GAME_POWER_PLAY_DUNK_PHASER", SFX_GAME_POWER_PLAY_DUNK_PHASER},
        {"SFX_GAME_POWER_PLAY_PASS_SOUND", SFX_GAME_POWER_PLAY_PASS_SOUND},
        {"SFX_GAME_POWER_PLAY_POWER_PLAY_BOOM", SFX_GAME_POWER_PLAY_POWER_PLAY_BOOM},
        {"SFX_GAME_POWER_PLAY_SHOT_SWEEP", SFX_GAME_POWER_PLAY_SHOT_SWEEP},
        {"SFX_GAME_POWER_PLAY_SHOT_MADE", SFX_GAME_POWER_PLAY_SHOT_MADE},
        {"SFX_GAME_POWER_PLAY_PASS_SUCCESS_FIRST", SFX_GAME_POWER_PLAY_PASS_SUCCESS_FIRST},
        {"SFX_GAME_POWER_PLAY_PASS_SUCCESS_SECOND", SFX_GAME_POWER_PLAY_PASS_SUCCESS_SECOND},
        {"SFX_GAME_POWER_PLAY_PASS_SUCCESS_THIRD", SFX_GAME_POWER_PLAY_PASS_SUCCESS_THIRD},
        {"SFX_GAME_POWER_PLAY_SUCCESS", SFX_GAME_POWER_PLAY_SUCCESS},
        {"SFX_GAME_POWER_PLAY_FAIL", SFX_GAME_POWER_PLAY_FAIL},
        {"SFX_GAME_POWER_PLAY_ORGAN", SFX_GAME_POWER_PLAY_ORGAN},
        {"SFX_GAME_POWER_PLAY_BASKET_MISS", SFX_GAME_POWER_PLAY_BASKET_MISS},
        {"SFX_GAME_POWER_PLAY_BACKBOARD_MISS", SFX_GAME_POWER_PLAY_BACKBOARD_MISS},
        {"SFX_GAME_POWER_PLAY_OPPOSITION_DUNK", SFX_GAME_POWER_PLAY_OPPOSITION_DUNK},
        {"SFX_GAME_POWER_PLAY_OPPOSITION_SCORE", SFX_GAME_POWER_PLAY_OPPOSITION_SCORE},
        {"SFX_GAME_EFFECTS_SLOW_DOWN_BASKETBALL", SFX_GAME_EFFECTS_SLOW_DOWN_BASKETBALL},
        {"SFX_GAME_SKILL_LOCK_START", SFX_GAME_SKILL_LOCK_START},
        {"SFX_GAME_SKILL_LOCK_IMPACT", SFX_GAME_SKILL_LOCK_IMPACT},
        {"SFX_GAME_SKILL_LOCK_CHAIN", SFX_GAME_SKILL_LOCK_CHAIN},
        {"SFX_GAME_SKILL_TEAM_BUFF_START", SFX_GAME_SKILL_TEAM_BUFF_START},
        {"SFX_GAME_SKILL_TEAM_BUFF_IMPACT", SFX_GAME_SKILL_TEAM_BUFF_IMPACT},
        {"SFX_GAME_SKILL_TEAM_DEBUFF_START", SFX_GAME_SKILL_TEAM_DEBUFF_START},
        {"SFX_GAME_SKILL_TEAM_DEBUFF_IMPACT", SFX_GAME_SKILL_TEAM_DEBUFF_IMPACT},
        {"SFX_GAME_CARD_GAME_BALL_HOOP", SFX_GAME_CARD_GAME_BALL_HOOP},
        {"SFX_GAME_CARD_GAME_BALL_RELEASE", SFX_GAME_CARD_GAME_BALL_RELEASE},
        {"SFX_GAME_CARD_GAME_START_WHISTLE", SFX_GAME_CARD_GAME_START_WHISTLE},
        {"SFX_GAME_CARD_GAME_SCORE_TICK_PLAYER", SFX_GAME_CARD_GAME_SCORE_TICK_PLAYER},
        {"SFX_GAME_CARD_GAME_SCORE_TICK_OPPONENT", SFX_GAME_CARD_GAME_SCORE_TICK_OPPONENT},
        {"SFX_GAME_ONE_ON_ONE_START", SFX_GAME_ONE_ON_ONE_START},
        {"SFX_GAME_ONE_ON_ONE_SELECT_PLAYER", SFX_GAME_ONE_ON_ONE_SELECT_PLAYER},
        {"SFX_GAME_ONE_ON_ONE_BUILD_UP", SFX_GAME_ONE_ON_ONE_BUILD_UP},
        {"SFX_GAME_ONE_ON_ONE_START_ICE", SFX_GAME_ONE_ON_ONE_START_ICE},
        {"SFX_GAME_ONE_ON_ONE_FINISH_ICE", SFX_GAME_ONE_ON_ONE_FINISH_ICE},
        {"SFX_GAME_ONE_ON_ONE_SUCCESS_ORGAN", SFX_GAME_ONE_ON_ONE_SUCCESS_ORGAN},
        {"SFX_GAME_ONE_ON_ONE_ORGAN_BUILD_UP", SFX_GAME_ONE_ON_ONE_ORGAN_BUILD_UP},
        {"SFX_GAME_HOT_STREAK_START", SFX_GAME_HOT_STREAK_START},
        {"SFX_GAME_SLIDE_IN", SFX_GAME_SLIDE_IN},
        {"SFX_GAME_SLIDE_OUT", SFX_GAME_SLIDE_OUT},
        {"SFX_GAME_FINAL_BUZZER", SFX_GAME_FINAL_BUZZER},
        {"SFX_TOUR_START", SFX_TOUR_START},
        {"SFX_TOUR_FINISH", SFX_TOUR_FINISH},
        {"MENU_MUSIC", MENU_MUSIC},
        {"SFX_MENU_CARD_DRAFT_SCISSOR_WALK", SFX_MENU_CARD_DRAFT_SCISSOR_WALK},
        {"SFX_MENU_CARD_DRAFT_CARD_SWISH", SFX_MENU_CARD_DRAFT_CARD_SWISH},
    }};
};
