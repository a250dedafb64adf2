#!/usr/bin/env python3
"""Writes the built-in content bundles under content/ from a fixed seed.

Every name and number is invented. Run it from anywhere; the output is committed, so a change
here goes with the regenerated files:  scripts/gen_content.py
"""

import json
import math
import random
import re
import shutil
import struct
import zlib
from pathlib import Path

import gen_audio
import gen_tours
import gen_confirm_match
import gen_match_layout
import gen_court
import gen_screens

SEED = 3917
REPO = Path(__file__).resolve().parent.parent
ROOT = REPO / "content"
PLATFORM = ROOT / "DWK" / "Android"
LANGUAGES_FILE = "languages_android.bundle"
CORE_DATA_FILE = "coredata_android.bundle"
AD_CAMPAIGN_FILE = "adcampaign_android.bundle"

XML_HEAD = '<?xml version="1.0" encoding="utf-8"?>\n'

FIRST_NAMES = ["Arlo", "Bex", "Cato", "Dima", "Emre", "Faye", "Gus", "Hana", "Ivo", "Juno", "Kip", "Lior",
               "Mika", "Nell", "Oren", "Pia", "Quin", "Rafe", "Sol", "Tova", "Udo", "Vera", "Wren", "Yael",
               "Zeb", "Alba", "Bram", "Cleo", "Dov", "Elna", "Finn", "Greta", "Hugo", "Isla", "Jory", "Kaia",
               "Lev", "Mara", "Nico", "Odile", "Pax", "Rhea", "Silas", "Tam", "Uma", "Vito", "Wim", "Xavi",
               "Yuri", "Zora"]
LAST_SYLLABLES = ["bar", "dell", "fin", "gow", "hart", "kes", "lun", "mor", "nack", "pell", "quay", "rost",
                  "sarn", "tull", "vek", "wick"]
TOWNS = ["Brinmoor", "Castlewell", "Dunmere", "Eastholt", "Fenwick Bay", "Glenhollow", "Harrowgate Flats"]
POSITIONS = [("GUARD", "POINT_GUARD"), ("GUARD", "SHOOTING_GUARD"), ("FORWARD", "SMALL_FORWARD"),
             ("FORWARD", "POWER_FORWARD"), ("CENTER", "CENTER")]
PERSONALITIES = ["CHARISMATIC", "EGOCENTRIC", "INTROVERTED", "EXTROVERTED", "ABRASIVE"]
SKINS = ["LIGHTER", "LIGHT", "REGULAR", "DARK", "DARKER"]
SKILLS = ["SKILL_ATTACK", "SKILL_DEFENCE", "SKILL_BOTH", "SKILL_LOCK", "SKILL_CHEMISTRY", "SKILL_CROWD",
          "SKILL_CLUTCH", "SKILL_SILVER"]
CAPTAIN_SKILLS = ["SKILL_CHEMISTRY", "SKILL_CROWD"]
TEAM_NAMES = ["Harbour Hawks", "Quarry Cranes", "Lantern Lynx", "Meadow Moose", "Copper Comets", "Tidewater Owls",
              "Basalt Badgers", "Orchard Otters", "Juniper Jackals", "Cinder Stags", "Marsh Herons", "Pebble Pumas",
              "Granite Gulls", "Willow Wolves", "Saltmarsh Seals", "Thistle Tigers", "Bramble Bisons", "Ferry Falcons",
              "Kiln Kestrels", "Lighthouse Lions", "Mill Race Mustangs", "Northgate Narwhals", "Oakridge Ospreys",
              "Pier Panthers", "Riverbend Ravens", "Slate Scorpions", "Tannery Turtles", "Upland Unicorns",
              "Valley Vipers", "Wharf Wasps", "Yardarm Yaks", "Beacon Bears", "Cobble Coyotes", "Dune Dragons",
              "Ember Eagles", "Foundry Foxes"]
EVO_NAMES = ["Bronze", "Silver_0", "Silver_1", "Gold_0", "Gold_1", "Gold_2", "Platinum_0", "Platinum_1",
             "Platinum_2", "Platinum_3", "Diamond_0", "Diamond_1", "Diamond_2", "Diamond_3", "Diamond_4",
             "Legend_0", "Legend_1", "Legend_2", "Legend_3", "Legend_4", "Legend_5"]
# The rarity of each evolution level (bronze 0 ... legend 5).
EVO_TO_RARITY = [0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5]
RARITY_NAMES = ["BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND", "LEGEND"]
RARITY_COLOURS = [(176, 112, 60, 255), (176, 182, 190, 255), (222, 176, 40, 255), (112, 196, 204, 255),
                  (96, 148, 236, 255), (188, 84, 212, 255)]

# Card ids the code names: the new team's starters, the card an unknown id becomes, the fallback
# card of the week and the cards of the fallback public team.
STARTER_CARDS = [2736, 2656, 2464, 2896, 904]
DEFAULT_CARD = 2728
CARD_OF_THE_WEEK_FALLBACK = 240
FALLBACK_DECK_CARDS = [2856, 224, 2680, 2712]
# The levels of the fallback team string, by card.
FALLBACK_DECK_LEVELS = {2728: 3, 2856: 5, 224: 6, 2680: 5, 2712: 1}

# Athlete kinds: (starting evolution level, last evolution level, how many athletes). Every level
# a draft list weights has at least 18 cards, more than the drafted-card history can hold back.
ATHLETE_KINDS = [(0, 5, 16), (1, 6, 10), (3, 9, 12), (6, 13, 6), (10, 17, 4), (15, 20, 2)]
# The fixed ids by kind: starters and the default card are bronze, the fallback team mixed.
FIXED_BY_KIND = {0: STARTER_CARDS + [DEFAULT_CARD, 2712], 1: [2856, 2680], 2: [224, CARD_OF_THE_WEEK_FALLBACK]}
MAX_CARD_ID = 65535

# Inventory items by id: cash 0-9, evolution 10-25, XP 26-34 (26 the bronze XP card, 34 the
# variable-XP card, the last XP item, which the draft lists give no weight).
CASH_IDS = list(range(0, 10))
EVO_ITEM_IDS = list(range(10, 26))
XP_IDS = list(range(26, 35))
BRONZE_XP_CARD = 26
VARIABLE_XP_CARD = 34

STRIP_COUNT = 12
# Covers every colour set a new team can start with (the largest starter id is 49); 26 is the default.
STRIP_COLOUR_COUNT = 50
# Written by gen_play_tables.py into the core data bundle's tables folder.
PLAY_TABLES = ["opportunities_data", "positions_data", "court_areas_data"]
# Kept by hand in the core data bundle's tables folder.
OWN_TABLES = ["challenges_data"]
VIP_LEVELS = 12
CUPS = 12
MATCHES_PER_CUP = 4
ZONES = 3
ACHIEVEMENT_IDS = ["beat_higher_ranked_teams", "challenges_completed", "collect_gold_cards", "complete_tours",
                   "evolve_player_cards", "finish_in_tier", "gift_energy", "matches_played", "pvp_events_competed_in",
                   "reach_fame_level", "use_feeder_cards", "win_daily_cup", "win_rival_clashes_with_skill",
                   "win_three_point_power_plays"]
# Token 0 is the premium token the new-user flow grants for its first draft; 1 is the premium token
# the timed free pack and the cup rewards give.
# Token 0 is the one the new-user flow grants: its draw is the silver athlete that the line-up and
# level-up lessons go on to use.
DRAFT_TOKENS = [("PREMIUM", "premium_draft_first"), ("PREMIUM", "premium_draft"), ("SUPER", "premium_draft"),
                ("FRIEND5", "friend_draft"), ("ALLGOLD", "all_gold"), ("PREMIUM", "premium_draft_b"),
                ("FRIEND", "friend_draft_rareEvoDay"), ("FRIEND", "friend_draft_cashCardDay"),
                ("SUPER", "premium_draft_b"), ("CHAMPION", "champion_draft")]

# Clips that repeat until stopped although their names do not say so.
UI_LOOPS = {"num_cardlimit_blink", "confirm_button_pulse", "anglebtn_sheen", "feed_loop_anim", "fuse_loop_anim",
            "trade_loop_anim"}
# UI clips of the screens built so far: screen -> node -> clips.
UI_SCREENS = {
    "StartScreen": {"Logo": ["logo_in", "idle"]},
    "LoadingScreen": {"GenericLoading": ["loading_in", "loading_loop", "loading_out"],
                      "GameLoadingIn": ["versus_in"], "GameLoadingOut": ["versus_out"]},
    "ErrorPopup": {"Window": ["popup_in", "popup_out"]},
    # The story popup (progression/story/StoryPopupScene.cpp names the files).
    "StoryPopup": {
        "Window": ["story_in", "story_out", "character_pos_l_t", "character_pos_t", "character_pos_r_t", "character_pos_l",
                   "character_pos_c", "character_pos_r", "character_pos_l_b", "character_pos_b", "character_pos_r_b"],
        "Position": ["character_in_l", "character_out_l", "character_in_r", "character_out_r", "character_text_bump",
                     "character_text_in", "character_text_out", "character_darken", "character_lighten"],
        "TapToContinue": ["tap_to_continue_pulse"],
    },
    "MainMenu": {"Buttons": ["menu_in", "idle"]},
    # The full-screen card popup's clips, on its large card (cards/fullscreen/CardFullScreenScene.cpp).
    "CardFullScreen": {"Card": ["card_fullscreen_in", "card_fullscreen_in_captain_skill", "card_fullscreen_out",
                                "card_fullscreen_evocash_in", "card_fullscreen_evocash_out", "card_fullscreen_underglow",
                                "card_fullscreen_share_flash", "card_fullscreen_share_on_nocode",
                                "card_fullscreen_share_off", "card_fullscreen_evoin", "card_fullscreen_evoin_no_skills",
                                "card_fullscreen_evoin_captain_skill", "card_levelup_start", "card_levelup_bump",
                                "card_levelup_done", "card_fullscreen_share_in", "card_fullscreen_evo_skill_captain_in",
                                "card_fullscreen_evo_skill_captain_out", "card_fullscreen_evo_skill_0_in",
                                "card_fullscreen_evo_skill_0_out", "card_fullscreen_evo_skill_1_in",
                                "card_fullscreen_evo_skill_1_out"],
                       # The evolve result's new star.
                       "StarBurst": ["star_burst"]},
    # The evolve menu and its grid card's press (cards/evolve/EvolveMenuScene.cpp).
    "EvolveMenu": {"Menu": ["evolve_menu_in", "evolve_menu_out"], "Card": ["btn_pressed"]},
    # The card gallery's share clips (cards/gallery/GalleryScene.cpp).
    "GalleryMenu": {"Menu": ["gallery_menu_share_flash", "gallery_menu_share_on_nocode", "gallery_menu_share_off"]},
    # The trade-up screen's card limit, confirm button and slots (cards/tradeup/MergeUIScene.cpp).
    "FuseMenu": {"Menu": ["num_cardlimit_blink", "num_cardlimit_blink_reset"],
                 "Confirm": ["confirm_btn_in", "confirm_button_pulse", "anglebtn_sheen", "confirm_button_stop",
                             "confirm_btn_out"],
                 "Slot": ["card_sml_pulse"]},
    # The sell screen's instruction text, sell button and card limit (cards/sell/SellMenuScene.cpp).
    "SellMenu": {"Menu": ["sell_menu_selltxt_in", "sell_menu_selltxt_out"],
                 "Confirm": ["confirm_btn_in", "confirm_button_pulse", "anglebtn_sheen", "confirm_button_stop",
                             "confirm_btn_out"],
                 "CardLimit": ["num_cardlimit_blink", "num_cardlimit_blink_reset"]},
    # The feed menu and the card-limit popup (cards/feed/FeedMenuScene.cpp, cards/feed/CardLimitPopup.cpp).
    "FeedMenu": {"FeedButton": ["confirm_btn_in", "confirm_button_pulse", "anglebtn_sheen", "confirm_button_stop",
                                "confirm_btn_out"],
                 "CardLimit": ["num_cardlimit_blink", "num_cardlimit_blink_reset"],
                 "Pulse": ["card_sml_pulse"], "Card": ["card_med_remove"]},
    "CardLimitPopup": {"CardLimit": ["num_cardlimit_blink", "num_cardlimit_blink_reset"]},
    # The team hub and the line-up editor (cards/team/TeamScenes.cpp).
    "CustomiseMenu": {"Menu": ["customise_menu_in", "customise_menu_out"], "Play": ["anglebtn_sheen"]},
    "TeamMenu": {"Menu": ["feed_loop_anim", "fuse_loop_anim", "trade_loop_anim"],
                 "Share": ["team_menu_share_flash", "team_menu_share_on_nocode", "team_menu_share_off"],
                 "CardLimit": ["num_cardlimit_blink", "num_cardlimit_blink_reset"]},
    "TeamSelect": {"Card": ["card_med_remove"], "Pulse": ["card_sml_pulse"], "CardLimit": ["num_cardlimit_blink"]},
    # The tour team selection (progression/tours/TourSelectScene.cpp).
    "SelectPlayer": {"Window": ["select_players_button_in", "select_players_button_out", "select_players_out"],
                     "Pulse": ["card_sml_pulse"]},
    # The card reveal's skills panel and background (economy/drafts/CardRevealUi.cpp plays them).
    "CardRevealTest": {"SkillsPanel": ["draft_skill_in", "draft_skill_out", "draft_result_menu_2skills", "draft_result_menu_3skills"],
                       "Background": ["bckg_red_anim", "bckg_green_anim", "bckg_orange_anim"]},
    # The match HUD's windows (match/MatchWindowTemplates.cpp names the clips the game plays).
    "MatchPrototype": {
        "CardGameWindow": ["card_game_window_in", "card_game_window_fast_forward_out", "card_game_window_darken_on",
                           "card_game_window_darken_off", "card_game_window_fast_forward_in", "card_game_window_win",
                           "card_game_window_lose", "camera_rumble", "camera_slam"],
        "CardGameFeedback": ["feedback_generic", "feedback_one_vs_one", "feedback_hotstreak", "feedback_infernostreak",
                             "feedback_highlightstart_in", "feedback_highlightstart_loop", "feedback_highlightstart_out",
                             "feedback_highlight_success", "feedback_highlight_defeat", "feedback_oneonone_success",
                             "feedback_oneonone_fail", "feedback_select_player", "feedback_select_player_out",
                             "feedback_skip_success", "feedback_skip_defeat", "banner_auto_fail_retry",
                             "banner_auto_fail_retry_out"],
        # The card game's backboard light and goal flashes (match/MatchScene.cpp).
        "BackboardUI": ["net_dunk_lightSource"],
        "GoalEffect": ["animSource"],
        "ScoreNode": ["score_one_vs_one_in", "score_one_vs_one_out"],
        "PlayerScoreNode": ["score_bump_player"],
        "OpponentScoreNode": ["score_bump_opposition"],
        "TimerNode": ["time_one_vs_one_in", "time_one_vs_one_out", "time_resetcolour", "time_redflash", "timer_bump",
                      "time_white_pulse"],
        # The duel moves a card by its holder (match/CardGameOneOnOneEvent.cpp).
        "CardHolder": ["card_unlocked", "card_med_flashtored", "card_med_flashtoblue", "card_med_flashtowhite",
                       "vs_player_selected", "vs_player_deselect", "vs_player_selected_loop", "vs_player_selected_out",
                       "vs_opposition_selected", "vs_left_in", "vs_right_in", "vs_left_success", "vs_right_success",
                       "vs_left_success_out", "vs_right_success_out", "vs_left_fail", "vs_right_fail", "vs_left_fail_out",
                       "vs_right_fail_out", "vs_top_reset", "vs_bottom_reset"],
        "BackboardLocator": ["backboard_in", "backboard_out"],
        "PauseButton": ["btn_angled_tap"],
        "PauseWindow": ["pause_in", "pause_select_card", "pause_select_another_card_out", "pause_select_another_card_in",
                        "pause_select_card_2_skills", "pause_select_card_3_skills"]
                       + [f"pause_arrow_{team}_{slot:02d}" for team in ["player", "opponent"] for slot in range(5)],
        "PauseCard": ["card_med_darken_on", "card_med_darken_off", "pause_player_selected"],
        "GameFeedback": ["show_feedback", "banner_success", "banner_fail", "banner_fail_retry", "banner_fail_retry_out",
                         "popup_2pts", "popup_3pts", "popup_pass", "popup_dunk_ok", "popup_dunk", "hud_countdown"],
        "RetryTime": ["timer_bump", "timer_bump_low"],
        "Letterbox": ["frames_in", "frames_out"],
    },
    # The results screen and the fame level-up popup (menus/results/ResultsScenes.cpp names the clips).
    "ResultMenu": {
        "Window": ["results_victory_in", "results_victory_in_cheerleaders", "results_defeat_in",
                   "results_defeat_in_cheerleaders", "results_victory_anim", "results_victory_anim_cheerleader",
                   "results_defeat_anim", "results_defeat_anim_cheerleader", "results_menu_share_button_in",
                   "results_mvp_in", "results_mvp_out", "results_menu_share_nocode", "results_menu_share_off",
                   "results_rewards_cards_all", "results_rewards_nocards_all", "results_rewards_cards_currency",
                   "results_rewards_nocards_currency", "results_rewards_cards_win", "results_rewards_cards_lost",
                   "results_rewards_nocards_win", "results_rewards_nocards_lost"],
        "WatchVideoButton": ["btn_pulse"],
        "Camera": ["camera_shake"],
    },
    # The general leaderboard and the league popup (multiplayer/screens/LeaderboardScreenScenes.cpp).
    "LeaderboardMenu": {
        "Window": ["leaderboard_menu_setpos", "leaderboard_results_setpos", "leaderboard_results_placing_1",
                   "leaderboard_results_placing_2", "leaderboard_results_placing_3", "leaderboard_results_placing_4",
                   "leaderboard_common_setpos_ipad", "leaderboard_common_setpos_normal", "leaderboard_menu_share_flash",
                   "leaderboard_menu_share_on_nocode", "leaderboard_menu_share_off"],
        "Row": ["leaderboard_setpos_non_player", "leaderboard_setpos_player_new", "leaderboard_setpos_leader_player",
                "leaderboard_setpos_leader_score_player", "leaderboard_setpos_leader_full_player",
                "leaderboard_setpos_leader_non_player", "leaderboard_setpos_leader_score_non_player",
                "leaderboard_setpos_player_points", "leaderboard_peer_points"],
    },
    "LeagueInfoPopup": {"League": ["league_not_selected", "league_selected"]},
    # The mode select's layouts (multiplayer/screens/MultiplayerModeSelectUIManager.cpp).
    "MultiplayerModeSelect": {"Window": ["multiplayer_mode_setpos_tournament_grudge", "multiplayer_mode_setpos_tournament_no_grudge",
                                         "multiplayer_mode_select_3skills", "multiplayer_mode_select_2skills",
                                         "multiplayer_ms_banner_regular", "multiplayer_ms_banner_torney",
                                         "multiplayer_ms_banner_old_system"]},
    # The matchup list, prize list and tournament popups (multiplayer/screens/).
    "MultiplayerRivalMenu": {"Window": ["multiplayer_rival_menu_out"]},
    "MultiplayerPrizes": {"Window": ["multiplayer_prizes_out"]},
    "TournamentNew": {"Window": [f"tournament_new_league_0{league}" for league in range(6)]
                      + ["tournament_new_promoted", "tournament_new_in_league", "tournament_new_popup_share_flash",
                         "tournament_new_popup_share_on_nocode", "tournament_new_popup_share_off"]},
    "RingsInfoPopup": {"Window": ["rings_info_popup_share_flash", "rings_info_popup_share_on", "rings_info_popup_share_off"]},
    "TournamentResultsPopup": {"Window": ["tournament_results_setpos_first", "tournament_results_setpos_gold",
                                          "tournament_results_setpos_silver", "tournament_results_setpos_bronze",
                                          "tournament_results_setpos_place", "tournament_results_popup_share_flash",
                                          "tournament_results_popup_share_on_nocode", "tournament_results_popup_share_off"]},
    # The tournament leaderboard (multiplayer/screens/LeaderboardPopulatorScenes.cpp).
    "TournamentLeaderboardMenu": {
        "Window": ["leaderboard_results_placing_1", "leaderboard_results_placing_2", "leaderboard_results_placing_3",
                   "leaderboard_results_placing_4", "leaderboard_menu_share_flash", "leaderboard_menu_share_on_nocode",
                   "leaderboard_menu_share_off"],
        "Row": ["leaderboard_setpos_non_player", "leaderboard_setpos_player_new", "leaderboard_setpos_leader_player",
                "leaderboard_setpos_leader_non_player", "leaderboard_setpos_leader_score_player",
                "leaderboard_setpos_leader_score_non_player"],
    },
    # The daily boost popup (multiplayer/dailycup/UIDailyBoostPopup.cpp).
    "DailyBoostPopup": {"Day": ["daily_event_selected"]},
    # The play menu hub (menus/playmenu/PlayMenuScenes.cpp).
    "PlayMenu": {"FacebookSignIn": ["cup_anim"], "GoogleSignIn": ["cup_anim"],
                 "GrandTournament": ["map_btn_starburst_anim"]},
    # The inbox screen (menus/inbox/InboxScenes.cpp names the files, InboxPopulator the clips).
    "OfficeMenu": {
        "General": ["office_menu_messages", "office_menu_nomessages"],
        "Row": ["inbox_message_setpos_cash", "inbox_message_setpos_gold", "inbox_message_setpos_card",
                "inbox_message_setpos_social", "inbox_message_setpos_card_coin", "inbox_message_setpos_friend_points",
                "inbox_message_setpos_new_user_sale", "inbox_message_setpos_news", "inbox_message_setpose_subscription",
                "inbox_message_setpos_ad_campaign_permanent", "inbox_message_setpos_ad_campaign_gift",
                "inbox_whiteflash"] + [f"inbox_message_setpos_draft_token_{kind}" for kind in range(4)],
    },
    # The achievements list (menus/achievements/AchievementsScreen.cpp; the manager plays the claim's clips).
    "AchievementsList": {
        "Row": ["achievement_setpos_active", "achievement_setpos_active_gallery", "achievement_setpos_tier_complete",
                "achievement_setpos_tier_complete_gallery", "achievement_setpos_complete",
                "achievement_setpos_complete_gallery", "achievement_claim_reward", "achievement_new_tier"],
    },
    # The challenges popup (menus/challenges/ChallengePopUp.cpp).
    "ChallengesPopup": {"Row": ["button_send_to_inbox_anim"]},
    # The store popup and its VIP panel (economy/store/StoreScenes.cpp names the clips).
    "StorePopupVip": {
        "Window": ["store_popup_standard", "store_popup_tokensale", "store_popup_specialoffer"],
        "VipPanel": ["store_popup_vip_level_0_set_pose", "store_popup_vip_level_0_loop",
                     "store_popup_vip_level_1_22_set_pose", "store_popup_vip_level_1_22_loop"],
    },
    # The draft menu and the friend store popup (economy/drafts/DraftScenes.cpp names the files).
    "DraftMenu": {"Menu": ["draft_menu_anim", "draft_menu_card_cycle_intro", "draft_menu_card_cycle_cotw_outro",
                           "draft_menu_card_cycle_plat_outro", "draft_menu_3skills", "draft_menu_2skills",
                           "draft_friend_store_button_ping"]},
    "FriendStorePopup": {"Window": ["friends_store_popup_loop"], "Slot": ["special_deals_claiming"]},
    # The flash sale's screen (economy/sales/SaleScreens.cpp).
    "FlashSale": {"Window": ["flash_sale_loop"]},
    "NewUserSale": {"Window": ["new_use_sale_loop"]},
    "FameLevelupPopup": {
        "Window": ["popup_in", "popup_out"],
        "Roundel": ["roundel_fill_new", "fame_roundel_levelup"],
        "FameUp": ["fame_stat_up"], "EnergyUp": ["fame_stat_up"], "TeamValueUp": ["fame_stat_up"],
        "Share": ["fame_levelup_popup_share_flash", "fame_levelup_popup_share_on_nocode", "fame_levelup_popup_share_off"],
    },
    # The persistent HUD (app/hud/HUDLayout.cpp names the clips).
    "HUD": {"TopMenuTray": ["menu_tray_silver_received", "menu_tray_friend_points_received"],
            "FameRoundel": ["fame_roundel_levelup"], "EnergyBar": ["energy_bar_flash", "num_energy_anim"],
            "StoreButton": ["store_btn_loop_normal", "store_btn_loop_02", "store_btn_loop_sale"],
            "Draft": ["draft_icon_loop", "draft_icon_loop_stop"]},
    # The social popup's layouts (multiplayer/social/SocialPopupScene.cpp).
    "MultiplayerPopupSocial": {"Window": ["multiplayer_popup_social_friends", "multiplayer_popup_social_only_invite",
                                          "multiplayer_popup_social_nofriends"]},
    # The cup-complete popups (menus/results/ResultsScenes.cpp names the clips).
    "CupCompletePopup": {
        "Window": ["popup_in", "popup_out", "cup_complete_setpos_zone", "cup_complete_setpos_cup", "cup_complete_setpos_card",
                   "cup_complete_setpos_currency"],
        "Share": ["cup_complete_popup_share_flash", "cup_complete_popup_share_on_nocode", "cup_complete_popup_share_off"],
    },
    "CupCompletePopupElite": {
        "Window": ["popup_in", "cup_complete_setpos_cup"],
        "Share": ["cup_complete_popup_elite_share_flash", "cup_complete_popup_elite_share_on_nocode",
                  "cup_complete_popup_elite_share_off"],
    },
}
UI_SCREENS.update(gen_tours.UI_SCREENS)
UI_SCREENS.update(gen_confirm_match.UI_SCREENS)
# Clips that leave the node's alpha to the screen (the league popup dims the other leagues itself).
UI_KEEP_ALPHA = {"league_selected", "league_not_selected"}
# The card-game window's own clips play over the whole window, which stays in sight: the clutch
# offer and the duel are on it.
UI_KEEP_ALPHA |= {"card_game_window_fast_forward_out", "card_game_window_fast_forward_in", "card_game_window_darken_on",
                  "card_game_window_darken_off", "card_game_window_win", "card_game_window_lose", "camera_rumble",
                  "camera_slam"}
# The match's score bar and clock stay in sight through a duel; a duel card that slides back to
# its slot stays drawn there.
UI_KEEP_ALPHA |= {"score_one_vs_one_in", "score_one_vs_one_out", "time_one_vs_one_in", "time_one_vs_one_out",
                  "vs_player_selected_out", "vs_left_success_out", "vs_right_success_out", "vs_left_fail_out",
                  "vs_right_fail_out"}
# The evolve result's skill reveals move the skill boxes, not the whole card.
UI_KEEP_ALPHA |= {f"card_fullscreen_evo_skill_{slot}_{way}" for slot in ("captain", "0", "1") for way in ("in", "out")}
# Clips that switch their node on or off as they play, by the node's own visibility.
UI_VISIBILITY = {"frames_in": [[0, 1]], "frames_out": [[0, 1], [0.3, 0]]}
# Clips that set a row's pose: which of its parts each shows (1) or hides (0).
UI_POSES = {
    # The inbox's empty note shows only while there is nothing to list.
    "office_menu_messages": {"NoMessages": 0}, "office_menu_nomessages": {"NoMessages": 1},
    # An inbox row's pose shows its message's icon; the screen hides them all before it plays one.
    **{f"inbox_message_setpos_{pose}": {f"Icons/{icon}": 1} for pose, icon in [
        ("cash", "Cash"), ("gold", "Gold"), ("social", "Social"), ("card_coin", "CardCoin"),
        ("friend_points", "FriendPoints"), ("new_user_sale", "NewUserSale"), ("news", "News"),
        ("ad_campaign_permanent", "BrandPermanent"), ("ad_campaign_gift", "BrandGift")]},
    "inbox_message_setpose_subscription": {"Icons/Subscription": 1},
    **{f"inbox_message_setpos_draft_token_{kind}": {"Icons/Token": 1} for kind in range(4)},
    **{f"achievement_setpos_active{end}": {"CollectButton": 0, "Progress": 1} for end in ["", "_gallery"]},
    **{f"achievement_setpos_tier_complete{end}": {"CollectButton": 1, "Progress": 0} for end in ["", "_gallery"]},
    **{f"achievement_setpos_complete{end}": {"CollectButton": 0, "Progress": 0, "Reward": 0} for end in ["", "_gallery"]},
}
CHALLENGE_DESCRIPTIONS = [
    "Win %s daily cup matches", "Level up athletes %s times", "Complete %s tours", "Complete %i tours of %s hours",
    "Score %s points", "Win %s rival clashes", "Win %s power plays", "Beat %s higher-ranked tournament teams",
    "Play %s tournament matches against higher-ranked teams", "Earn %s friend points",
    "Win %i matches by %s or more points", "Evolve %s athletes", "Win %s campaign matches", "Play %s campaign matches",
    "Collect the free variety pack %s times", "Earn %s silver selling cash cards", "Earn %s XP cards from tours",
    "Earn %s silver from tours", "Earn %s gold from tours", "Have %s tours running at once %i times", "Win %s matches",
    "Send energy to %s friends", "Earn %s silver from matches", "Win the MVP award with your captain in %s matches",
    "Lock an opposing athlete with a skill %s times", "Weaken an opposing athlete %s times",
    "Boost your athletes %s times", "Complete %s daily challenges", "Open %s variety packs",
    "Win every daily cup match %s times", "Trade up for new athletes %s times", "Complete %s weekly challenges",
    "Finish in tournament tier %s or above %i times",
]
# Written by gen_product_catalogue.py into the core data bundle's tables folder.
CATALOGUE = "product_catalogue_android"


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def write_bytes(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def manifest(name, version, assets):
    lines = [XML_HEAD, f'<bundle name="{name}" version="{version}">\n']
    for asset_name, asset_type, file in assets:
        type_attr = f' type="{asset_type}"' if asset_type else ""
        lines.append(f'  <asset name="{asset_name}"{type_attr} file="{file}"/>\n')
    lines.append("</bundle>\n")
    return "".join(lines)


def rows(root, row, items):
    out = [XML_HEAD, f"<{root}>\n"]
    for attributes in items:
        text = " ".join(f'{key}="{value}"' for key, value in attributes.items())
        out.append(f"  <{row} {text}/>\n")
    out.append(f"</{root}>\n")
    return "".join(out)


def strings(entries):
    return json.dumps(entries, indent=1, ensure_ascii=False) + "\n"


def key_of(name):
    """The string key of a table's "[ID_KEY]" text."""
    return name.replace("[ID_", "").replace("[", "").replace("]", "")


# ---------------------------------------------------------------------------------------------
# Athletes and cards


def athlete_plan(rng):
    """(base id, kind index) per athlete, fixed ids first within each kind."""
    fixed = {card for cards in FIXED_BY_KIND.values() for card in cards}
    free_blocks = [block * 8 for block in range(2, 1200) if block * 8 not in fixed]
    rng.shuffle(free_blocks)
    plan = []
    for kind, (_, _, count) in enumerate(ATHLETE_KINDS):
        bases = list(FIXED_BY_KIND.get(kind, []))
        while len(bases) < count:
            bases.append(free_blocks.pop())
        plan.extend((base, kind) for base in bases)
    return plan


def evo_items_for(rng, level, position):
    """The evolution items (ids, at most six) that evolving a card at `level` consumes."""
    rarity = EVO_TO_RARITY[level + 1]
    position_index = {"GUARD": 0, "FORWARD": 1, "CENTER": 2}[position]
    specific = 10 + (rarity - 1) * 3 + position_index if rarity >= 1 else 25
    items = [specific] * rng.randint(1, 2)
    if rng.random() < 0.3:
        items.append(25)
    return items + [-1] * (6 - len(items))


# Card stats. A card's attack (and defence) at level L of evolution e is the row's base value plus a
# curve from its level-1 value to its top-level value; the position and the athlete's own
# multipliers scale the curve, not the base. The targets are for a forward whose multipliers are 1:
# every level-1 card sits well above the stat floor of 100, an evolved card starts a little under its
# previous evolution's top and climbs far past it, and each rarity band clearly beats the one below,
# so levelling up, evolving and drafting rarer cards each win duels a player can feel.
STAT_TIER = [0, 1, 3, 2, 4, 6, 5, 7, 8, 9, 5, 7, 8, 9, 10, 5, 7, 8, 9, 10, 11]
STAT_GLOBAL_MAX_EVO = 12
# Attack at level 1 of each evolution level: 18 % up per evolution at first, 14 % at the end.
STAT_LEVEL_1 = [150]
for _evo in range(1, len(EVO_NAMES)):
    STAT_LEVEL_1.append(round(STAT_LEVEL_1[-1] * (1.18 - 0.002 * _evo)))
# Top-level attack: a level-1 card grows by 50 % (bronze) to 30 % (the last legend) over its levels.
STAT_TOP_LEVEL = [round(first * (1.5 - 0.01 * evo)) for evo, first in enumerate(STAT_LEVEL_1)]
# The share of the level-1 value that no multiplier touches.
STAT_BASE_SHARE = 0.2
# Defence runs a little under attack, so an attacker of the same strength usually wins the duel.
DEFENCE_FACTOR = 0.95
# Position multipliers of the curve: guards score, centres defend.
POSITION_ATTACK = {"GUARD": 1.2, "FORWARD": 1.0, "CENTER": 0.8}
POSITION_DEFENCE = {"GUARD": 0.8, "FORWARD": 1.0, "CENTER": 1.2}
# Each athlete's own multipliers of the curve: the starters are promising, the rookies (the last
# bronze athletes, the first opponents' line-up) raw; everyone else spreads around 1.
ATHLETE_MULTIPLIERS = {"starter": (0.98, 1.1), "rookie": (0.75, 0.85), "other": (0.82, 1.18)}
ROOKIES = 5
# Team value of each evolution level (skills add their rank + 1): a new player's five bronze starters
# are worth 10 under the first salary cap of 15 (one more per fame level), and with any card of the
# first premium draft as captain at most 15; a gold line-up is worth about 20, a diamond one about
# 70, so the cap paces how fast a player can field rarer cards.
BASE_TEAM_VALUE = [2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 8, 8, 9, 9, 10, 12, 12, 13, 13, 14, 15]


def stat_row(evo):
    """The meta row's stat fields that give the targets of `evo`."""
    first, top = STAT_LEVEL_1[evo], STAT_TOP_LEVEL[evo]
    base = round(first * STAT_BASE_SHARE)
    low, high = first - base, top - base
    return {"base_attack_value": base, "base_defense_value": round(base * DEFENCE_FACTOR),
            "global_max_card_stat_value": round(high * STAT_GLOBAL_MAX_EVO / (STAT_TIER[evo] + 1)),
            "attack_defense_min_divider": f"{high / low:.4f}", "defense_tweak_value": f"{DEFENCE_FACTOR}"}


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def card_stats(card, level):
    """(attack, defence) of a card record at a level, as the card model computes them."""
    evo = int(card["starting_evo_level"]) + int(card["evolution"])
    row = stat_row(evo)
    high = f32(f32((STAT_TIER[evo] + 1) / STAT_GLOBAL_MAX_EVO) * row["global_max_card_stat_value"])
    low = f32(high / f32(float(row["attack_defense_min_divider"])))
    tweak = f32(DEFENCE_FACTOR)
    bounds = [math.ceil(low), math.ceil(high), math.ceil(f32(low * tweak)), math.ceil(f32(high * tweak))]
    position = card["position"]
    multipliers = [float(card["min_attack_multiplier"]) * POSITION_ATTACK[position],
                   float(card["max_attack_multiplier"]) * POSITION_ATTACK[position],
                   float(card["min_defense_multiplier"]) * POSITION_DEFENCE[position],
                   float(card["max_defense_multiplier"]) * POSITION_DEFENCE[position]]
    bounds = [int(f32(bound * factor)) for bound, factor in zip(bounds, multipliers)]
    top = 10 + 2 * evo
    x = min(1.0, max(0.0, (min(level, top) - 1) / (top - 1)))
    attack = row["base_attack_value"] + int(x * (bounds[1] - bounds[0]) + bounds[0])
    defence = row["base_defense_value"] + int(x * (bounds[3] - bounds[2]) + bounds[2])
    return max(attack, 100), max(defence, 100)


def card_records(rng):
    cards = []
    # The stat multipliers come from their own generator, so the rest of the content keeps its draws.
    stat_rng = random.Random(SEED + 1)
    bronze_athletes = ATHLETE_KINDS[0][2]
    for athlete, (base, kind) in enumerate(athlete_plan(rng)):
        group = "starter" if athlete < len(STARTER_CARDS) else "rookie" if bronze_athletes - ROOKIES <= athlete < bronze_athletes else "other"
        low_multiplier, high_multiplier = ATHLETE_MULTIPLIERS[group]
        attack_multiplier = f"{stat_rng.uniform(low_multiplier, high_multiplier):.2f}"
        defence_multiplier = f"{stat_rng.uniform(low_multiplier, high_multiplier):.2f}"
        start, last, _ = ATHLETE_KINDS[kind]
        position, sub_position = POSITIONS[athlete % len(POSITIONS)]
        first = FIRST_NAMES[athlete]
        last_name = (rng.choice(LAST_SYLLABLES) + rng.choice(LAST_SYLLABLES)).capitalize()
        bio = f"Grew up in {rng.choice(TOWNS)}"
        personality = rng.choice(PERSONALITIES)
        # Heads count from 1; no beard is 0 (the model parts are in scripts/gen_athletes.py).
        looks = {"strip_number": str(rng.randint(0, 99)), "body": str(rng.randint(0, 3)), "head": str(rng.randint(0, 5) or 1),
                 "hair": str(rng.randint(0, 7)), "beard": str(max(0, rng.randint(-1, 3))), "skin_colour": rng.choice(SKINS),
                 "hair_colour": str(rng.randint(0, 4)), "beard_colour": str(rng.randint(0, 4)),
                 "height": f"{rng.uniform(1.78, 2.16):.2f}"}
        skill = rng.choice(SKILLS)
        second_skill = rng.choice([s for s in SKILLS if s != skill])
        captain = rng.choice(CAPTAIN_SKILLS)
        evolutions = last - start
        for evolution in range(evolutions + 1):
            level = start + evolution
            this_id = base + evolution
            evo_items = evo_items_for(rng, level, position) if evolution < evolutions else [-1] * 6
            record = {
                "base_card_id": str(base), "position": position, "sub_position": sub_position,
                "first_name": first, "last_name": last_name, "bio": bio,
                "starting_evo_level": str(start), "personality": personality,
                "strip_number": looks["strip_number"], "body": looks["body"], "head": looks["head"],
                "hair": looks["hair"], "beard": looks["beard"], "head_acc": "0", "body_acc": "0",
                "skin_colour": looks["skin_colour"], "hair_colour": looks["hair_colour"],
                "beard_colour": looks["beard_colour"], "head_acc_colour": "-1", "body_acc_colour": "-1",
                "height": looks["height"], "tattoo_sheet": "tattoos_a", "right_arm_tat": "-1", "left_arm_tat": "-1",
                "right_leg_tat": "-1", "left_leg_tat": "-1", "card_id": str(this_id), "evolution": str(evolution),
                "max_evolution": str(evolutions), "next_evo_id": str(this_id + 1 if evolution < evolutions else -1),
                "anim_clip": "pose_idle", "has_ball": "TRUE", "is_animated": "false",
                "is_animated_large": "true" if level >= 10 else "false",
                "frame_scrub_time": "0.5", "trans_x": "0", "trans_y": "0", "trans_z": "0", "rot_y": "0",
                "cam_x": "0", "cam_y": "1.6", "cam_z": "-3", "cam_look_x": "0", "cam_look_y": "1.2", "cam_look_z": "0",
                "cam_fov": "30", "index_light_x": "0.5", "index_light_y": "0.5", "index_light_z": "0.5",
                "rim_light_x": "-1", "rim_light_y": "0", "rim_light_z": "1", "rim_light_r": "0.9", "rim_light_g": "0.9",
                "rim_light_b": "0.9", "min_attack_stat": "-1", "max_attack_stat": "-1", "min_defense_stat": "-1",
                "max_defense_stat": "-1", "min_attack_multiplier": attack_multiplier, "max_attack_multiplier": attack_multiplier,
                "min_defense_multiplier": defence_multiplier, "max_defense_multiplier": defence_multiplier, "sell_value": "-1",
            }
            for slot, item in enumerate(evo_items):
                record[f"evo_item_0{slot}"] = str(item)
            record.update({
                "skill_00": skill if level >= 3 else "NONE", "skill_00_rank": str(min(3, level // 5)),
                "skill_01": second_skill if level >= 6 else "NONE", "skill_01_rank": str(min(3, level // 7)),
                "captain_skill_00": captain if level >= 10 else "NONE", "captain_skill_00_rank": "0",
            })
            cards.append(record)
    return cards


# Opponent strength as a multiple of the new player's starter line-up's power (attack plus defence
# of the five starters at level 1). The campaign's cups take two teams each (the first three
# matches, then the final): the first cups are won by the starters most of the time, the middle of
# the map needs a grown collection and its last zone evolved cards. The elite cups (one team each,
# after the campaign's) start where a grown collection stands and end with the strongest line-up the
# cards allow (None).
CAMPAIGN_POWER = [0.85, 0.9, 0.94, 0.98, 1.02, 1.07, 1.12, 1.18,
                  1.3, 1.45, 1.6, 1.8, 2.0, 2.25, 2.5, 2.8,
                  3.1, 3.5, 3.9, 4.3, 4.8, 5.3, 5.9, 6.5]
ELITE_POWER = [1.3, 1.6, 2.0, 2.4, 3.0, 3.6, 4.4, 5.3, 6.5, 8.0, 10.0, None]
FIRST_ELITE_TEAM = len(CAMPAIGN_POWER)
# A line-up's cards are at most this many evolution levels under its strongest.
OPPONENT_EVO_WINDOW = 2


def line_up_power(line_up):
    return sum(sum(card_stats(card, level)) for card, level in line_up)


def athletes_by_base(cards):
    """Each athlete's records in evolution order, athletes in plan order."""
    athletes = {}
    for card in cards:
        athletes.setdefault(card["base_card_id"], []).append(card)
    return list(athletes.values())


def strongest_line_up(rng, athletes, evo):
    """Five athletes' cards at evolution `evo` or just under it."""
    def at(chain):
        return [card for card in chain if int(card["starting_evo_level"]) + int(card["evolution"]) <= evo][-1]
    pool = [chain for chain in athletes
            if int(chain[0]["starting_evo_level"]) <= evo and int(chain[-1]["starting_evo_level"]) + len(chain) - 1 >= evo - OPPONENT_EVO_WINDOW]
    return [at(chain) for chain in rng.sample(pool, 5)] if len(pool) >= 5 else None


def line_up_for(rng, athletes, target):
    """The weakest line-up of the lowest evolution whose power reaches `target` (the strongest when None)."""
    strongest = None
    for evo in range(len(EVO_NAMES)):
        cards = strongest_line_up(rng, athletes, evo)
        if cards is None:
            continue
        for step in range(21):
            line_up = [(card, 1 + round(step / 20 * (9 + 2 * (int(card["starting_evo_level"]) + int(card["evolution"])))))
                       for card in cards]
            if target is not None and line_up_power(line_up) >= target:
                return line_up
        if strongest is None or line_up_power(line_up) > line_up_power(strongest):
            strongest = line_up
    return strongest


def opponents(rng, cards):
    athletes = athletes_by_base(cards)
    starters = [(next(card for card in cards if card["card_id"] == str(card_id)), 1) for card_id in STARTER_CARDS]
    starter_power = line_up_power(starters)
    bronze = ATHLETE_KINDS[0][2]
    rookies = [(chain[0], 1) for chain in athletes[bronze - ROOKIES:bronze]]
    teams = []
    for index, name in enumerate(TEAM_NAMES):
        ratio = (CAMPAIGN_POWER + ELITE_POWER)[index]
        line_up = rookies if index == 0 else line_up_for(rng, athletes, None if ratio is None else ratio * starter_power)
        team = {"team_strip": f"player_strip_{index % STRIP_COUNT}",
                "team_colours_id": str(rng.randrange(STRIP_COLOUR_COUNT)), "team_name": name}
        for slot, (card, level) in enumerate(line_up):
            team[str(slot)] = {"inv": str(slot), "id": card["card_id"], "exp": "0", "lvl": str(level)}
        teams.append(team)
    return {"DWKOpponents": teams}


# ---------------------------------------------------------------------------------------------
# Draft lists


def draft_list(name, type_weights, evo_weights, select_from=None, chance=0.0, banned=None):
    weights = {evo: "0" for evo in EVO_NAMES}
    weights.update({evo: str(weight) for evo, weight in evo_weights.items()})
    ath, cash, evo, xp = type_weights
    return {
        "name": name,
        "type_weights": {"ath": str(ath), "cash": str(cash), "evo": str(evo), "xp": str(xp)},
        "evo_weights": weights,
        # Smaller cash and lower evolution items are the common ones.
        "cash_weights": {str(item): str(10 - item) for item in CASH_IDS},
        "evo_card_weights": {str(item): str(1 if item == 25 else 6 - (item - 10) // 3) for item in EVO_ITEM_IDS},
        "xp_card_weights": {str(item): str(9 - (item - 26)) for item in XP_IDS if item != VARIABLE_XP_CARD},
        "banned_athlete_cards": {f"b{index}": str(card) for index, card in enumerate(banned or [])},
        "undraftable_athlete_cards": {},
        "select_from_athlete_ids": {f"s{index}": str(card) for index, card in enumerate(select_from or [])},
        "select_from_chance": str(chance),
    }


def draft_lists(cards):
    platinum_firsts = [int(c["card_id"]) for c in cards if c["evolution"] == "0" and c["starting_evo_level"] in ("6", "10")]
    friend = {"Bronze": 10, "Silver_0": 4, "Silver_1": 2}
    premium = {"Silver_0": 4, "Silver_1": 3, "Gold_0": 6, "Gold_1": 2, "Gold_2": 1, "Platinum_0": 1}
    return {"DWKDraftLists": [
        draft_list("friend_draft", (40, 20, 10, 30), friend),
        draft_list("friend_draft_rareEvoDay", (35, 10, 35, 20), friend),
        draft_list("friend_draft_cashCardDay", (35, 40, 5, 20), friend),
        draft_list("premium_draft", (60, 10, 15, 15), premium),
        draft_list("premium_draft_b", (60, 10, 15, 15), {"Silver_0": 4, "Silver_1": 3, "Gold_0": 6}),
        draft_list("premium_draft_first", (100, 0, 0, 0), {"Silver_0": 1}),
        draft_list("champion_draft", (100, 0, 0, 0), {"Gold_0": 1}, platinum_firsts, 1.0),
        draft_list("all_gold", (100, 0, 0, 0), {"Gold_0": 5, "Gold_1": 3, "Gold_2": 2}),
        draft_list("ad_campaign", (100, 0, 0, 0), {"Gold_0": 4, "Gold_1": 2, "Platinum_0": 1}),
        draft_list("Singleplayer_NUF", (0, 0, 0, 100), friend),
        draft_list("multiplayer_draft", (30, 30, 20, 20), {"Bronze": 6, "Silver_0": 4, "Silver_1": 2, "Gold_0": 1}),
    ]}


# ---------------------------------------------------------------------------------------------
# XML tables


def game_settings():
    settings = [("friend_draft_cost", "250"), ("friend_draft_five_cost", "1100"), ("premium_draft_cost", "40"),
                ("super_draft_cost", "90"), ("max_drafted_cards_without_gold", "14"),
                ("free_draft_token_with_ace_pack", "1"), ("fp_for_social_gifting", "10"),
                ("pvp_record_fp_victory", "5"), ("pvp_record_fp_defeat", "1"), ("tour_bonus_gold_chance", "0.2"),
                ("cash_per_energy_for_win", "25"), ("cash_per_energy_for_lose", "8"),
                ("fp_reward_results_authenticated", "10"), ("fp_reward_results_noauth", "5")]
    out = [XML_HEAD, '<KelEVDSContainer version="2">\n  <events>\n']
    for name, value in settings:
        out.append(f"    <KelEVDSEvent>\n      <name>{name}</name>\n      <properties>\n"
                   f"        <property><name>value</name><val>{value}</val></property>\n"
                   f"      </properties>\n    </KelEVDSEvent>\n")
    out.append("  </events>\n</KelEVDSContainer>\n")
    return "".join(out)


def card_meta():
    items = []
    for level in range(len(EVO_NAMES)):
        stat = stat_row(level)
        items.append({
            "evo_level": level, "max_level": 10 + 2 * level, "base_team_value": BASE_TEAM_VALUE[level],
            "sell_value": 200 + 150 * level, "sell_increase_per_lvl": 20 + 5 * level, "evo_cost_multiplier": "1.5",
            "feed_cost": 300 + 100 * level, "feed_cost_per_level": 50 + 10 * level, "feed_xp": 5 + level,
            "feed_xp_per_level": 2, "xp_needed_to_max_base": 100 + 40 * level, "xp_needed_to_max_scale": "0.7",
            "feed_to_max_curve_value": "1.5", "global_max_evo_level": STAT_GLOBAL_MAX_EVO,
            "global_max_card_stat_value": stat["global_max_card_stat_value"], "base_attack_value": stat["base_attack_value"],
            "base_defense_value": stat["base_defense_value"], "stat_lerp_curve": "1.0", "attack_defense_curve_tweak": "1.0",
            "attack_defense_min_divider": stat["attack_defense_min_divider"], "attack_tweak_value": "1.0",
            "defense_tweak_value": stat["defense_tweak_value"],
            "center_attack_multiplier": POSITION_ATTACK["CENTER"], "forward_attack_multiplier": POSITION_ATTACK["FORWARD"],
            "guard_attack_multiplier": POSITION_ATTACK["GUARD"], "center_defense_multiplier": POSITION_DEFENCE["CENTER"],
            "forward_defense_multiplier": POSITION_DEFENCE["FORWARD"], "guard_defense_multiplier": POSITION_DEFENCE["GUARD"],
        })
    return rows("card_meta", "card_meta_data", items)


SKILL_TEXTS = {"SKILL_ATTACK": ("Sharpshooter", "attack"), "SKILL_DEFENCE": ("Lockdown", "defence"),
               "SKILL_BOTH": ("All-rounder", "attack and defence"), "SKILL_LOCK": ("Shutdown", "a random opponent locked"),
               "SKILL_CHEMISTRY": ("Playmaker", "team chemistry"), "SKILL_CROWD": ("Crowd pleaser", "teammates' attack"),
               "SKILL_CLUTCH": ("Clutch", "fame"), "SKILL_SILVER": ("Showman", "silver")}


def skill_key_index(index):
    """The skill's index as its string keys spell it: one digit gets "00" in front, more "0"."""
    return ("00" if index < 10 else "0") + str(index)


def skill_strings():
    entries = {}
    for index, skill in enumerate(SKILL_TEXTS, start=1):
        title, effect = SKILL_TEXTS[skill]
        entries[f"SKILL_TITLE_{skill_key_index(index)}"] = title
        for rank in range(4):
            entries[f"SKILL_BODY_{skill_key_index(index)}_0{rank}"] = f"+{5 * (rank + 1)}% {effect}"
    return entries


def skills():
    stats = {"SKILL_ATTACK": ("QUARTER_START", "SELF", "ATTACK"), "SKILL_DEFENCE": ("QUARTER_START", "SELF", "DEFENSE"),
             "SKILL_BOTH": ("WIN_ONE_ON_ONE", "SELF", "BOTH"), "SKILL_LOCK": ("GAME_START", "OPPONENT_RANDOM", "LOCKED"),
             "SKILL_CHEMISTRY": ("GAME_START", "TEAM", "TEAM_CHEMISTRY"),
             "SKILL_CROWD": ("LOSING", "TEAMMATES", "ATTACK"), "SKILL_CLUTCH": ("WIN_CLUTCH", "TEAM", "FAME"),
             "SKILL_SILVER": ("WINNING", "SELF", "SILVER")}
    items = []
    for index, (skill, (activation, target, stat)) in enumerate(stats.items(), start=1):
        items.append({"id": skill, "skill_index": index, "quarter": 1, "quarter_b": 0, "is_percentage": 1,
                      "cumulative": 0, "amount_00": "0.05", "amount_01": "0.1", "amount_02": "0.15", "amount_03": "0.2",
                      "data_00": 0, "data_01": 0, "data_02": 0, "data_03": 0, "activated_by": activation,
                      "target": target, "affected_stat": stat})
    return rows("skills", "skill", items)


def single_player_matches(rng, cards):
    rewards = [int(c["base_card_id"]) // 8 for c in cards if c["evolution"] == "0" and c["starting_evo_level"] == "3"]
    items = []
    for match in range(CUPS * MATCHES_PER_CUP):
        cup = match // MATCHES_PER_CUP
        last_of_cup = match % MATCHES_PER_CUP == MATCHES_PER_CUP - 1
        opponent = 2 * cup + (1 if last_of_cup else 0)
        # A cup's flag stands on its zone's locator of the cup's place in the zone.
        zone = cup * ZONES // CUPS
        locator = cup - min(c for c in range(CUPS) if c * ZONES // CUPS == zone)
        items.append({"id": match, "map_block": zone, "locator_index": locator,
                      "cup_id": cup, "checkpoint_icon": 1 if last_of_cup else 0, "fame_required": 30 * match,
                      "card_reward": rewards[cup % len(rewards)] if last_of_cup and cup % 4 == 3 else -1,
                      "inventory_reward": rng.choice([0, 2, BRONZE_XP_CARD, 27]),
                      "draft_token_reward": 1 if last_of_cup else -1,
                      "premium_currency_reward": 5 if last_of_cup else 0, "opponent_id": opponent,
                      "clutch_rewards_draft_list": "Singleplayer_NUF" if match < 2 else "friend_draft",
                      "victory_draft_list": "premium_draft",
                      "elite_opponent_id": FIRST_ELITE_TEAM + cup, "elite_bronze_inventory_reward": 0,
                      "elite_silver_inventory_reward": 10, "elite_gold_inventory_reward": 13})
    return rows("single_player_matches", "single_player_match", items)


# Each item's look: its kind, its metal ("plat" past gold) and, for evolution and cash cards, what
# its picture shows; "%s" takes the size of the card ("xpcard_sml_plat", "cashcard_lrg_gold_yacht").
CASH_LOOKS = {"bronze": "bronze_car", "silver": "silver_watch", "gold": "gold_yacht", "supergold": "gold_jet",
              "ultragold": "plat_jet"}
EVO_LOOKS = {"silver": "silver_agility", "gold": "gold_strength", "platinum": "gold_shooting", "diamond": "gold_willpower",
             "legend": "gold_charisma"}
XP_LOOKS = {"platinum": "plat", "diamond": "plat", "legend": "plat", "drill": "bronze", "camp": "bronze"}


def inventory_item_rows():
    items = []
    cash_names = ["BRONZE", "SILVER", "GOLD", "SUPERGOLD", "ULTRAGOLD"]
    for item in CASH_IDS:
        rarity = item // 2
        size = "SMALL" if item % 2 == 0 else "LARGE"
        items.append({"id": item, "name": f"[ID_ITEM_CASH_{cash_names[rarity]}_{size}]",
                      "sell_value": (150 if item % 2 == 0 else 400) * (rarity + 1) ** 2, "evo_cost": 0, "xp_value": 0,
                      "rarity": rarity, "anim_name": f"cashcard_%s_{CASH_LOOKS[cash_names[rarity].lower()]}"})
    for item in EVO_ITEM_IDS:
        if item == 25:
            name, rarity = "ITEM_EVO_UNIVERSAL", 2
        else:
            rarity = 1 + (item - 10) // 3
            name = f"ITEM_EVO_{RARITY_NAMES[rarity]}_{['GUARD', 'FORWARD', 'CENTER'][(item - 10) % 3]}"
        items.append({"id": item, "name": f"[ID_{name}]", "sell_value": 250 * rarity, "evo_cost": 4 * rarity,
                      "xp_value": 0, "rarity": rarity, "anim_name": f"evocard_%s_{EVO_LOOKS[RARITY_NAMES[rarity].lower()]}"})
    xp_names = ["BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND", "LEGEND", "DRILL", "CAMP"]
    for item in XP_IDS:
        if item == VARIABLE_XP_CARD:
            # Its XP is held per card; the row's value only marks it an XP card.
            items.append({"id": item, "name": "[ID_ITEM_XP_VARIABLE]", "sell_value": 100, "evo_cost": 0, "xp_value": 1,
                          "rarity": 0, "anim_name": "xpcard_%s_bronze"})
            continue
        index = item - 26
        items.append({"id": item, "name": f"[ID_ITEM_XP_{xp_names[index]}]", "sell_value": 80 * (index + 1),
                      "evo_cost": 0, "xp_value": 60 * (index + 1) ** 2, "rarity": min(index, 5),
                      "anim_name": f"xpcard_%s_{XP_LOOKS.get(xp_names[index].lower(), xp_names[index].lower())}"})
    return items


def inventory_items():
    return rows("inventory_items", "inventory_item", inventory_item_rows())


def large_inventory_looks():
    """The large item card's clip per item look ("xpcard_lrg_gold"): each of its shields, backgrounds
    and pictures (app/cards/CardTemplates.cpp) shown (1) or hidden (0), as the small and medium cards'
    look of the same key shows them; past gold ("plat") the card keeps the gold metal and gains the
    star bursts."""
    metals = ["bronze", "silver", "gold"]
    grid = "Mask/NineGrid_rounded/"
    pictures = ([f"evocard_image_{skill}" for skill in ["strength", "agility", "charisma", "willpower", "shooting"]] +
                [f"cashcard_{item}_{metal}" for item in ["yacht", "car", "watch", "jet"] for metal in metals] +
                ["cashcard_jet_supergold", "cashcard_smal_jade_ram", "cashcard_sml_gold_goat", "cashcard_med_jade_ram",
                 "cashcard_med_gold_goat", "xp_card_drink_blue", "xp_card_drink_yellow"])
    looks = {}
    for item in inventory_item_rows():
        kind, look = item["anim_name"].split("_%s_")
        tier, _, thing = look.partition("_")
        rare = tier == "plat"
        metal = "gold" if rare else tier
        shield = metal
        if kind == "cashcard":
            shown = "cashcard_jet_supergold" if rare else f"cashcard_{thing}_{tier}"
            shield = "silver" if tier == "bronze" and thing == "yacht" else metal
        elif kind == "evocard":
            shown = f"evocard_image_{thing}"
        else:
            shown = "xp_card_drink_yellow" if rare else "xp_card_drink_blue"
        family = "cashcard" if kind == "cashcard" else "evocard"
        pose = {f"evo_shield/card_shield_{other}": int(other == shield) for other in metals}
        pose.update({"evo_shield/circle_base": 1, "evo_shield/circle_cny_gold": 0, "evo_shield/circle_cny_jade": 0})
        for owner in ["evocard", "cashcard"]:
            for other in metals:
                pose[f"{grid}bckg/{owner}_bckg_{other}"] = int(owner == family and other == metal)
        pose.update({f"{grid}bckg/cny_jade": 0, f"{grid}bckg/cny_gold": 0,
                     f"{grid}bckg/card_star_burst_01": int(rare), f"{grid}bckg/card_star_burst_02": int(rare)})
        pose.update({f"{grid}card_image/{picture}": int(picture == shown) for picture in pictures})
        looks[item["anim_name"].replace("%s", "lrg")] = pose
    return looks


def achievements():
    items = []
    for index, achievement in enumerate(ACHIEVEMENT_IDS):
        key = achievement.upper()
        row = {"id": achievement, "name_string_id": f"ACH_{key}_NAME", "description_string_id": f"ACH_{key}_DESC",
               "description_string_id_singular": f"ACH_{key}_DESC_1", "custom_progression": 1 if index == 5 else 0}
        for tier in range(5):
            row.update({f"t{tier}_target": (tier + 1) * (5 if index % 2 else 10), f"t{tier}_vc": 250 * (tier + 1),
                        f"t{tier}_pc": tier, f"t{tier}_fp": 5 * (tier + 1), f"t{tier}_cc_{min(tier, 4)}": 1,
                        f"t{tier}_ec_{min(tier, 4)}": 1 if tier >= 2 else 0, f"gp_id_{tier}": f"dwk_{achievement}_{tier + 1}"})
        items.append(row)
    return rows("achievements", "achievement", items)


# The new-user flow's stories: (story id, [(left, centre, right, speaker position, key, takes input, backdrop)]).
# Ids are 1,000,000 x (path + 1) + step x 1000 + sub-step; the speaker's expression is Good.
NUF_STORIES = [
    (1001000, [("Coach", "CharacterNone", "Owner", "left", "NUF_FIRST_MATCH_INTRO_0", 1, 1),
               ("Coach", "CharacterNone", "Owner", "right", "NUF_FIRST_MATCH_INTRO_1", 1, 1)]),
    (1001001, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_ONE_ON_ONE_INTRO", 1, 1)]),
    (1001002, [("CharacterNone", "Captain", "CharacterNone", "center", "NUF_ONE_ON_ONE_SUCCESS", 1, 0)]),
    # The play stories stay up while the player swipes: their panels let the touches through and
    # the match script closes them when the play succeeds. The intercept's first panel is read on.
    (1001003, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_INTERCEPT_INTRO", 1, 0),
               ("Coach", "CharacterNone", "CharacterNone", "left", "NUF_INTERCEPT", 0, 0)]),
    (1001004, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_PASS", 0, 0)]),
    (1001005, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_DUNK", 0, 0)]),
    (1001006, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_STEAL", 0, 0)]),
    (1001007, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_SHOT", 0, 0)]),
    (1001008, [("Reporter", "CharacterNone", "Coach", "left", "NUF_FAME_LEVEL_UP", 1, 1)]),
    # The rewards story's panels point at the cash won, then at the cards won.
    (1001009, [("Owner", "CharacterNone", "CharacterNone", "left", "NUF_RESULTS", 1, 1),
               ("Owner", "CharacterNone", "CharacterNone", "left", "NUF_RESULTS_CARDS", 1, 1)]),
    (1002000, [("Coach", "CharacterNone", "Owner", "right", "NUF_DRAFT", 1, 1)]),
    (1003000, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_TEAM_LINEUP", 1, 1)]),
    (1004000, [("Coach", "CharacterNone", "Opponent", "right", "NUF_SP_FLOW", 1, 1)]),
    # The pause lesson's stories let the taps on the pause button and the captain's card through.
    (1004002, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_PAUSE", 0, 0)]),
    (1004003, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_PAUSE_CAPTAIN", 0, 0)]),
    (1005000, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_FEED", 1, 1)]),
    (1006000, [("Reporter", "CharacterNone", "CharacterNone", "left", "NUF_MULTIPLAYER", 1, 1)]),
    (2000000, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_EVOLVING", 1, 1)]),
    (7000000, [("CharacterNone", "Coach", "CharacterNone", "center", "NUF_BUZZER_SHOT", 1, 0)]),
    (8000000, [("Cheerleader", "CharacterNone", "CharacterNone", "left", "NUF_GALLERY", 1, 1)]),
    (9000000, [("Reporter", "CharacterNone", "CharacterNone", "left", "NUF_DAILY_CUP", 1, 1)]),
    (10000000, [("Coach", "CharacterNone", "Captain", "right", "NUF_CAPTAIN_SKILL", 1, 1)]),
    # The draft menu's premium draft lesson and the multiplayer step's story (shown at its sub-step 1).
    (1002001, [("Owner", "CharacterNone", "CharacterNone", "left", "NUF_DRAFT_PREMIUM", 1, 1)]),
    (1006001, [("Reporter", "CharacterNone", "CharacterNone", "left", "NUF_MULTIPLAYER", 1, 1)]),
]
# The line-up editor's captain lesson and the feed lesson.
NUF_STORIES += [
    (1003001, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_SELECT_CAPTAIN", 1, 1)]),
    (1003002, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_GET_ON_COURT", 1, 1)]),
    (1005001, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_FEED_SELECT_BASE", 1, 1)]),
    (1005004, [("Coach", "CharacterNone", "CharacterNone", "left", "NUF_FEED_DONE", 1, 1)]),
]


def story():
    panels = [
        (0, 0, "Coach", "CharacterNone", "Good", "Neutral", "STORY_WELCOME_0", ""),
        (0, 1, "Coach", "Owner", "Neutral", "Good", "", "STORY_WELCOME_1"),
        (1, 0, "Reporter", "Coach", "Neutral", "Good", "STORY_FIRST_CUP_0", ""),
        (1, 1, "Captain", "Coach", "Good", "Good", "STORY_FIRST_CUP_1", ""),
        (2, 0, "Opponent", "Coach", "Bad", "Neutral", "STORY_RIVAL_0", "STORY_RIVAL_1"),
    ]
    items = [
        {"story_id": story_id, "panel_id": panel, "left_character": left, "right_character": right,
         "center_character": "CharacterNone", "left_expression": left_face, "right_expression": right_face,
         "center_expression": "Neutral", "left_speech": left_speech, "right_speech": right_speech, "center_speech": "",
         "center_position": "BottomRight", "takes_input": 1, "darkenator_on": 0}
        for story_id, panel, left, right, left_face, right_face, left_speech, right_speech in panels]
    for story_id, nuf_panels in NUF_STORIES:
        for panel, (left, centre, right, speaker, key, takes_input, backdrop) in enumerate(nuf_panels):
            speech = {side: f"[ID_{key}]" if side == speaker else "" for side in ["left", "center", "right"]}
            items.append({
                "story_id": story_id, "panel_id": panel, "left_character": left, "right_character": right,
                "center_character": centre, "left_expression": "Good" if speaker == "left" else "Neutral",
                "right_expression": "Good" if speaker == "right" else "Neutral",
                "center_expression": "Good" if speaker == "center" else "Neutral", "left_speech": speech["left"],
                "right_speech": speech["right"], "center_speech": speech["center"], "center_position": "BottomCenter",
                "takes_input": takes_input, "darkenator_on": backdrop})
    return rows("story_data", "story_data", items)


def core_data(rng):
    cards = card_records(rng)
    tables = {
        "single_player_matches_data": ("xml", single_player_matches(rng, cards)),
        "draft_tokens_data": ("xml", rows("draft_tokens", "draft_token", [
            {"id": token, "draft_type": kind, "draft_list": name} for token, (kind, name) in enumerate(DRAFT_TOKENS)])),
        "inventory_items_data": ("xml", inventory_items()),
        "story_data": ("xml", story()),
        # The player's chance by how much stronger the opponent is, in steps of 1000 as the match rounds it.
        # Hours until the next free pack, by packs already collected; the last row repeats.
        "pack_times_data": ("xml", rows("pack_times", "pack_time", [{"hours_for_next": h} for h in (24, 48, 72)])),
        # A line-up of five bronze starters has about 1,400 power and the strongest one about 40,000, so
        # the automatic power play stays near even between neighbours on the map and is lost against a
        # team of another rarity band.
        "team_odds_data": ("xml", rows("team_odds", "team_odd", [
            {"power_difference": difference, "simulation_odds": odds} for difference, odds in
            [(-12000, 95), (-8000, 88), (-5000, 80), (-3000, 70), (-2000, 63), (-1000, 56), (0, 50), (1000, 42),
             (2000, 33), (3000, 25), (5000, 16), (8000, 9), (12000, 5)]])),
        "opp_difficulty_tiers_data": ("xml", rows("opp_difficulty_tiers", "opp_difficulty_tier", [
            {"stat_value": 0, "diff_1": "0.5", "diff_2": "0.3", "diff_3": "0.1", "diff_4": "0.05", "diff_5": "0.05"},
            {"stat_value": 200, "diff_1": "0.2", "diff_2": "0.3", "diff_3": "0.3", "diff_4": "0.1", "diff_5": "0.1"},
            {"stat_value": 500, "diff_1": "0.05", "diff_2": "0.15", "diff_3": "0.3", "diff_4": "0.3", "diff_5": "0.2"}])),
        "merge_items_data": ("xml", rows("merge_items", "merge_item", [
            {"rarity": rarity, "silver_cost": cost} for rarity, cost in
            [("bronze", 800), ("silver", 2000), ("gold", 4500), ("platinum", 9000), ("diamond", 18000)]])),
        "zun_game_settings": ("xml", game_settings()),
        "card_meta_data": ("xml", card_meta()),
        "skills_data": ("xml", skills()),
        "flash_sale_items_data": ("xml", rows("flash_sale_items", "flash_sale_item", [
            {"inventory": inventory, "athlete": athlete, "draft_tokens": tokens, "deck_limit": limit, "gold": gold,
             "silver": silver, "friend_points": fp, "energy": energy}
            for inventory, athlete, tokens, limit, gold, silver, fp, energy in [
                ("13,13,16", "", "1", 5, 60, 1500, 0, 10), ("26,26,27", "", "", 0, 30, 3000, 50, 0),
                ("16,19", str(CARD_OF_THE_WEEK_FALLBACK), "1,1", 10, 120, 0, 0, 20), ("", "", "9", 10, 100, 5000, 100, 0),
                ("19,22,25", "-1", "2", 15, 200, 10000, 0, 30), ("20,20,23", "", "5,5", 20, 400, 20000, 0, 50)]])),
        "vip_perks_data": ("xml", rows("vip_perks", "vip_perks", [
            {"level": level, "required": 0 if level == 0 else 100 * level * level, "ads_disabled": int(level > 0),
             "elite_zone1_unlocked": int(level > 0), "elite_zone2_unlocked": int(level > 2),
             "elite_zone3_unlocked": int(level > 4), "auto_power_play_unlocked": int(level > 1),
             "energy_recharge_bonus": 5 * level, "friend_draft_bonus": level, "level_up_cost_bonus": 2 * level,
             "evolve_bonus": 2 * level, "invite_code_bonus": level, "pro_pack_cost_bonus": level // 2,
             "ace_pack_cost_bonus": level} for level in range(VIP_LEVELS)])),
        "gallery_achievements_data": ("xml", rows("gallery_achievements", "gallery_achievement", [
            {"card_count": count, "inventory_id": item} for count, item in
            [(10, 13), (25, 16), (50, 19), (100, 22), (200, 25)]])),
        "friend_sale_items_data": ("xml", rows("friend_sale_items", "friend_sale_item", [
            {"inventory": 13, "athlete": -1, "price": 150, "id": 1}, {"inventory": 27, "athlete": -1, "price": 90, "id": 2},
            {"inventory": -1, "athlete": 2856, "price": 400, "id": 3}, {"inventory": 2, "athlete": -1, "price": 60, "id": 4}])),
        "friend_sales_data": ("xml", rows("friend_sales", "friend_sale", [{"id": 1, "items": "1,2"}, {"id": 2, "items": "3,4"}])),
        "card_camera_defaults_data": ("xml", rows("card_camera_defaults", "card_camera_default", [
            # The athlete faces +z: the camera stands in front of it, framing the head and the chest.
            {"rarity": rarity, "position": position, "card_size": size, "fov": 30 if size == "med" else 28, "cam_pos_x": 0,
             "cam_pos_y": "1.78" if size == "med" else "1.8", "cam_pos_z": "2.1" if size == "med" else "2.4",
             "cam_lookat_x": 0, "cam_lookat_y": "1.6" if size == "med" else "1.5", "cam_lookat_z": 0,
             "index_light_x": "0.5", "index_light_y": "0.5", "index_light_z": "0.5", "rim_light_x": -1, "rim_light_y": 0,
             "rim_light_z": 1, "rim_light_r": "0.9", "rim_light_g": "0.9", "rim_light_b": "0.9",
             # Guards pose with the ball; the clips are athlete states (scripts/gen_athletes.py).
             "anim_clip": "pose_ball01" if position == 1 else "player_idle01",
             "has_ball": int(position == 1), "frame_scrub_time": "0.5", "is_animated": 0, "is_animated_large": int(rarity >= 4)}
            for rarity in range(6) for position in range(3) for size in ("med", "lrg")])),
        "card_data": ("json", json.dumps({"DWKCardData": cards}, indent=1) + "\n"),
        "strip_colours_data": ("xml", rows("strip_colours", "strip_colour", [
            {"id": index, "PrimaryR": rng.randint(0, 255), "PrimaryG": rng.randint(0, 255), "PrimaryB": rng.randint(0, 255),
             "SecondaryR": rng.randint(0, 255), "SecondaryG": rng.randint(0, 255), "SecondaryB": rng.randint(0, 255),
             "StadiumPrimaryR": rng.randint(0, 255), "StadiumPrimaryG": rng.randint(0, 255), "StadiumPrimaryB": rng.randint(0, 255),
             "StadiumSecondaryR": rng.randint(0, 255), "StadiumSecondaryG": rng.randint(0, 255),
             "StadiumSecondaryB": rng.randint(0, 255), "ExcludedPatterns": "B" if index % 5 == 4 else ""}
            for index in range(STRIP_COLOUR_COUNT)])),
        "strips_data": ("xml", rows("strips", "strip", [{"id": index, "cost": 0 if index < 8 else 25} for index in range(STRIP_COUNT)])),
        # The leagues by fame level: numbered from 1 in row order, each range up to the next one's start.
        "partitions_data": ("xml", rows("partitions", "partition", [
            {"id": league + 1, "min": low, "max": high} for league, (low, high) in
            enumerate([(0, 10), (10, 25), (25, 45), (45, 70), (70, 1000)])])),
        "opponents": ("json", json.dumps(opponents(rng, cards), indent=1) + "\n"),
        "draft_lists": ("json", json.dumps(draft_lists(cards), indent=1) + "\n"),
        "tours_data": ("xml", gen_tours.tours_data(rows)),
    }
    return tables


# ---------------------------------------------------------------------------------------------
# String tables


def base_strings():
    """The built-in set: what shows before the bundles are in, and when they cannot load."""
    return {
        "LOADING": "Loading...", "OK": "OK", "CANCEL": "Cancel", "RETRY": "Retry",
        "CONTENT_LOAD_ERROR": "The game data could not be loaded. Please restart the game.",
        "ErrorPopup_Title": "Oops!", "ErrorPopup_OfflineTitle": "No connection",
        "ErrorPopup_Offline": "No connection found.\\n Please check your internet connection and try again",
        "ErrorPopup_Retry": "Retry", "ErrorPopup_Cancel": "Cancel", "ErrorPopup_Ok": "OK",
        "OFFLINE_MODE": "Playing offline", "PROCESSING_TRANSACTION": "Processing your purchase...",
        "SETTINGS_RESTORE_SUCCESS": "Your purchases have been restored.",
        "USER_BANNED_STRING": "This account has been suspended.",
        "Common_Button_OK": "OK",
        "SAVE_RECOVERED_KEPT": "Your save file was damaged. Everything that could be read from it has been kept.\\n"
                               "A copy of the damaged file is kept beside the save in the game's data folder.",
        "SAVE_RECOVERED_PREVIOUS": "Your save file was damaged. Its last good copy has been used instead.\\n"
                                   "A copy of the damaged file is kept beside the save in the game's data folder.",
        "SAVE_RECOVERED_NEW_PROFILE": "Your save could not be read, so a new profile has been started.\\n"
                                      "A copy of the damaged file is kept beside the save in the game's data folder.",
        "ACCOUNT_UNREADABLE_TITLE": "Account not readable",
        "ACCOUNT_UNREADABLE_SOCIAL": "Your account on this device could not be read. Your progress here is kept. "
                                     "Sign in again to get your account back, or start a new account.",
        "ACCOUNT_UNREADABLE_GUEST": "Your account on this device could not be read. Your progress here is kept. "
                                    "You can start a new account, or decide later.",
        "ACCOUNT_START_NEW": "New account", "ACCOUNT_SIGN_IN_AGAIN": "Sign in", "ACCOUNT_LATER": "Later",
        **gen_screens.base_strings(),
    }


def code_strings():
    """Keys the built code asks for by name."""
    entries = {
        "VIP_LEVEL_STORE_TAG": "VIP {0}", "MAX_DECK_SIZE_POPUP": "Your collection is full. Sell or feed cards to make room.",
        "XP_CARD_TEXT": "%s XP", "EVOLVE_TO_UNLOCK_SKILL": "Evolve to unlock this skill", "NO_SKILLS": "No skills",
        "ELITE_BRONZE_CUP_CLEARED": "Elite bronze cup cleared!", "ELITE_SILVER_CUP_CLEARED": "Elite silver cup cleared!",
        "ELITE_GOLD_CUP_CLEARED": "Elite gold cup cleared!",
        # The coach's tips after a lost match, shown in turn.
        "GAME_LOST_TIPS_00": "Level up your athletes on the feed screen: stronger cards win more duels.",
        "GAME_LOST_TIPS_01": "Pick the card with the best stat for the moment: attack when attacking, defence when defending.",
        "GAME_LOST_TIPS_02": "Swipe through the ball toward the hoop to win the power plays.",
        "GAME_LOST_TIPS_03": "Draft new athletes in the draft menu to strengthen your line-up.",
        "GAME_LOST_TIPS_04": "Your captain's skill helps the whole team: choose your captain with care.",
        "VIP_POINTS_TILL_NEXT_LEVEL": "{0} points to VIP {1}", "VIP_POINT_TO_NEXT_LEVEL": "1 point to VIP {0}",
        "VIP_UNLOCKED": "VIP {0} unlocked!", "BRAND_CAMPAIGN_NAME": "Court Festival",
        "DEFAULT_BANNER_BODY": "New cards are waiting in the store!", "LEGENDARY_RARE": "Legendary",
        "VIP_DRAFT_TOKEN_TITLE": "VIP reward", "VIP_DRAFT_TOKEN_BODY": "A free draft token for reaching VIP {0}",
        "FACEBOOK_CLOUD_SAVE_TEXT": "Your progress is saved to your social account.",
        "GOOGLE_CLOUD_SAVE_TEXT": "Your progress is saved to your games account.",
        "PROFILE_RESTORE_COMPLETE": "Your profile has been restored.",
        "PROFILE_RESTORE_FAILED": "Your profile could not be restored.",
        "CONSENT_MESSAGE_DEFAULT": "We use your data to run the game and improve it.",
        "CONSENT_MESSAGE_INCENTIVISED": "Agree and receive a gift!",
        "HOW_TO_EARN_FRIEND_POINTS": "Earn friend points by playing with friends and gifting energy.",
        "FRIEND_DRAFT_TOKE": "Friend draft", "PREMIUM_DRAFT_TOKEN": "Premium draft", "SUPER_DRAFT_TOKEN": "Super draft",
        "CHAMPION_DRAFT_TOKEN": "Champion draft",
        "SOCIAL_POPUP_TITLE": "Friends", "SOCIAL_SEND_ENERGY": "Send energy", "SOCIAL_INVITE_FRIENDS": "Invite friends",
        "SOCIAL_RESEND_IN": "Send again in", "SOCIAL_CLOSE": "Close", "MODE_SELECT_FRIENDS": "Friends",
        # A friend's gift of energy in the inbox (its title and body keys come with the message).
        "SEND_ENERGY_MESSAGE_TITLE": "Energy from a friend",
        "SEND_ENERGY_MESSAGE_TEMPLATE_TOKENS": "{1.name} sent you energy!",
        "HUD_STORE": "Store", "HUD_TAB_OFFICE": "Office", "HUD_TAB_TEAM": "Team", "HUD_TAB_DRAFT": "Draft",
        "HUD_TAB_PLAY": "Play", "QUIT_GAME_TITLE": "Quit the game?", "QUIT_GAME_MESSAGE": "Your progress is saved.",
        "QUIT_GAME_YES": "Yes", "QUIT_GAME_NO": "No", "MAIN_MENU_PLAY": "Play", "MAIN_MENU_SETTINGS": "Settings", "MAIN_MENU_TEAM": "Team", "LANGUAGE_ENGLISH": "English",
        "LOGIN_FAILED_ERROR": "We could not sign you in. Please try again later.",
        "CONSENT_POPUP_TITLE": "Your privacy", "CONSENT_POPUP_ACCEPT": "Accept", "CONSENT_POPUP_DISMISS": "No thanks",
        "CONSENT_POPUP_MANAGE": "Manage choices", "CONSENT_POPUP_PRIVACY": "Privacy policy",
        "CONSENT_POPUP_CONTINUE": "Continue",
        "ENERGY_UPSELL_EXTRA": "extra!", "ENERGY_FULL": "Your energy is already full.",
        "ENERGY_RESTORED_NOTIFICATION_TITLE": "Energy restored",
        "ENERGY_RESTORED_NOTIFICATION_MSG_ANDROID": "Your team is rested and ready to play!",
        "TOUR_TITLE": "Tour complete", "TOUR_MESSAGE": "Your athletes are back from their tour.",
        "MATCH_END_TITLE": "Full time!", "MATCH_WON_BODY": "You won the match!", "MATCH_LOST_BODY": "You lost this one.",
        "btn_next": "Next", "GIVE_UP": "Give up", "txt_xp": "XP", "max_xp": "Max level",
        "MODE_UNLOCKED": "New mode unlocked: %s", "MULTIPLAYER": "Multiplayer", "DAILY_CUP_TITLE": "Daily Cup",
        "TOUR_MODE_NAME": "Tours", "TRADE_UP_MODE_NAME": "Trade-up",
        # Inbox claims and the subscription.
        "SUBSCRIPTION_REWARD_UNCLAIMABLE": "Go online and sign in to collect your VIP reward.",
        "INVALID_REWARD_ERROR": "This reward is no longer valid.",
        "REWARD_ALREADY_CLAIMED_ERROR": "You have already collected this reward.",
        "SUBSCRIPTION_FIRST_DAY_TITLE": "Welcome to VIP!", "SUBSCRIPTION_FIRST_DAY_BODY": "Your VIP welcome bonus.",
        "SUBSCRIPTION_RECURRING_TITLE": "Daily VIP reward",
        "SUBSCRIPTION_RECURRING_BODY": "Your daily VIP reward is here.",
        "SUBSCRIPTION_ONE_DAY_REMAINING_BODY": "Your daily VIP reward is here. One day of VIP remains.",
        "SUBSCRIPTION_REWARD_EXPIRING_NOTIFICATION_TITLE": "VIP reward expiring",
        "SUBSCRIPTION_REWARD_EXPIRING_NOTIFICATION_MSG": "Collect your VIP reward before it expires!",
        "SUBSCRIPTION_REWARD_REMINDER_NOTIFICATION_TITLE": "New VIP reward",
        "SUBSCRIPTION_REWARD_REMINDER_NOTIFICATION_MSG": "A new VIP reward is waiting in your inbox.",
        "SUBSCRIPTION_NOTIFY_MESSAGE_TITLE": "VIP is here", "SUBSCRIPTION_NOTIFY_MESSAGE_BODY": "Subscribe for daily gold rewards.",
        "NEXT_DELIVERY_TIMER": "Next delivery %s", "SUBSCRIPTION_DAILY_VIP": "+1 VIP point daily",
        "DAILY_EVENTS_OFFLINE": "Daily events are offline", "DAILY_EVENTS_COMING_SOON": "Daily events coming soon",
        "MODES_UNLOCK_RULES": "Unlocks at fame level %d", "CONNECTION_LOST": "The connection was lost.",
        "PURCHASE_OFFLINE": "You are offline. Purchases need a connection.",
        "multiplayer_tournament_name": "Tournament", "upsell_bulletpoint_0": "Play against real teams",
        "upsell_bulletpoint_1": "Win tournament prizes", "upsell_bulletpoint_2": "Save your progress online",
    }
    for day, event in enumerate(["Social day", "Draft day", "Fame day", "Energy day", "XP day", "Cash draft day",
                                 "Tournament last day", "Extra silver day"], start=1):
        entries[f"DAY_{day}_EVENT"] = event
    # The settings popup, its language and games-service popups, credits and the small popups.
    entries.update({
        "SETTINGS_TITLE": "Settings", "SETTINGS_MUSIC": "Music", "SETTINGS_SFX": "Sound effects",
        "SETTINGS_GOOGLE_SIGN_IN": "Sign in", "SETTINGS_CREDITS": "Credits", "SETTINGS_TERMS": "Terms of use",
        "SETTINGS_RESTORE": "Restore purchases", "SETTINGS_MANAGE_SUBSCRIPTION": "Manage subscription",
        "SETTINGS_LANGUAGE": "Language", "SETTINGS_PLAY_GAMES": "Games service",
        "LANGUAGE_POPUP_TITLE": "Language", "LANGUAGE_POPUP_DONE": "Done",
        "PLAY_GAMES_POPUP_TITLE": "Games service", "PLAY_GAMES_ACHIEVEMENTS": "Achievements",
        "PLAY_GAMES_LEADERBOARDS": "Leaderboards", "PLAY_GAMES_QUESTS": "Quests",
        "RATE_GAME_QUESTION": "Are you enjoying the game?", "RATE_GAME_YES": "Yes!", "RATE_GAME_NO": "Not really",
        "RATE_GAME_MESSAGE": "Would you rate us in the store?", "RATE_GAME_RATE": "Rate now",
        "RATE_GAME_NEVER": "No, thanks", "RATE_GAME_SUPPORT_MESSAGE": "Tell us what we can do better.",
        "RATE_GAME_SUPPORT": "Contact support",
        "ELITE_RULES_TITLE": "Elite mode", "ELITE_RULES_TEXT": "Replay cleared cups against tougher teams to earn stars.",
        "VIP_ELITE MODE_UNLOCK_MESSAGE_TEMPLATE": "Elite mode unlocks at VIP %i.",
        "PERMISSION_DENIED_INFO": "The game needs this permission to run.", "PERMISSION_DENIED_QUIT": "Quit",
        "PERMISSION_DENIED_SETTINGS": "Settings",
        "ORVANE_STATUS": "Account status:", "PLATFORM_TITLE_ANDROID": "Android",
    })
    # The inbox screen, its rows' buttons and the first-purchase banner it shows by default.
    entries.update({
        "OFFICE_MENU_TITLE": "Inbox", "OFFICE_MENU_NO_MESSAGES": "No new messages. Check back soon!",
        "OFFICE_MENU_RATE_GAME": "Rate us", "OFFICE_MENU_SUPPORT": "Support", "OFFICE_MENU_MORE_GAMES": "More games",
        "OFFICE_MENU_GAMES_SERVICE": "Games service", "OFFICE_MENU_COLLECTED": "Collected", "OFFICE_MENU_NEW": "New!",
        "MAIN_MENU_INBOX": "Inbox", "COLLECT": "Collect", "REDEEM_CODE_INBOX": "Redeem",
        "NEW_USER_SALE_INBOX_BUTTON": "See offer", "AD_CAMPAIGN_DEEPLINK_GO": "Go!", "DISMISS_MESSAGE": "Dismiss",
        "ACHIEVEMENTS_TITLE": "Achievements", "ACHIEVEMENT_COMPLETE": "Achievement complete!",
        "GALLERY_ACHIEVEMENT_NAME": "Gallery", "GALLERY_ACHIEVEMENT_DESCRIPTION": "Discover %d cards",
        "GALLERY_ACHIEVEMENT_COMPLETE": "Discovered %d cards!",
        "CHALLENGE_SEND_TO_INBOX": "Send to inbox", "CHALLENGE_DAILY_COMPLETED": "Daily challenges complete! Come back tomorrow.",
        "FirstTimeBuyerBannerTitle": "First purchase bonus",
        "FirstTimeBuyerBannerBody": "Double value on your first gold pack!",
    })
    # The challenges popup's descriptions, by challenge type number: X alone as "%s", or X as "%i" and Y as "%s".
    for number, text in enumerate(CHALLENGE_DESCRIPTIONS):
        entries[f"CHALLENGE_{number}_DESC"] = text
    # The campaign map's texts.
    entries.update({"MUST_COMPLETE_NORMAL_FIRST": "Win the first eleven cups to open elite mode.",
                    "VIP_UNLOCK_MESSAGE_ON_MAP": "Reach VIP %s to open this elite zone."})
    # The store popup, the VIP panel and level-up popup, the thank-you and restore popups, and too little silver.
    entries.update({
        "STORE_TITLE": "Store", "STORE_TAB_GOLD": "Gold", "STORE_TAB_OFFERS": "Offers", "STORE_TAB_VIP": "VIP",
        "GAIN_VIP_POINTS_TEMPLATE": "+%i VIP points", "STORE_OFF": "%s off", "txt_eventend": "Sale ends:",
        "STORE_FIRST_TIME_OFFER": "Welcome offer!", "STORE_SUBSCRIPTION_TITLE": "VIP subscription",
        "SUBSCRIPTION_CANCEL": "Cancel any time in your store account settings.",
        "STORE_WATCH_VIDEO": "Watch a video", "STORE_HOT_DEALS": "Hot deals", "STORE_TERMS": "Terms of use",
        "STORE_PRIVACY": "Privacy policy", "MAIN_MENU_STORE": "Store",
        "STORE_THANKS_TITLE": "Thank you!", "STORE_THANKS_MESSAGE": "Your purchase is complete.",
        "NOT_ENOUGH_SILVER_TITLE": "Not enough silver",
        "NOT_ENOUGH_SILVER_MESSAGE": "You don't have enough silver for that yet. Win matches, bring tours home and "
                                     "sell cards to earn more.",
        "STORE_THANKS_SUBSCRIPTION_MESSAGE": "Welcome to VIP! Your daily rewards start today.",
        "SETTINGS_RESTORE_FAIL": "There were no purchases to restore.",
        "VIP_MAX_LEVEL": "Top VIP level reached!", "VIP_LEVEL_UP_THANKS": "Thank you for your support!",
        "VIP_00_ACHIEVED": "No ads", "VIP_01_ACHIEVED": "Elite zone 1 unlocked",
        "VIP_02_ACHIEVED": "Energy recharges %i percent faster", "VIP_03_ACHIEVED": "Friend drafts cost %i less",
        "VIP_04_ACHIEVED": "Level-ups cost %i percent less", "VIP_05_ACHIEVED": "Evolving costs %i percent less",
        "VIP_06_ACHIEVED": "Pro drafts cost %i percent less", "VIP_07_ACHIEVED": "Ace drafts cost %i percent less",
        "VIP_08_ACHIEVED": "Invite codes give %i more", "VIP_09_ACHIEVED": "Elite zone 2 unlocked",
        "VIP_10_ACHIEVED": "Elite zone 3 unlocked", "VIP_11_ACHIEVED": "Automatic power plays",
    })
    # The flash sale's screen and the sale confirmation popup.
    entries.update({
        "FLASH_SALE_TITLE": "Flash sale!", "FLASH_SALE_BUY": "Buy now",
        "STORE_IAP_DISABLED_ANDROID": "Purchases are not available right now. Please try again later.",
        "SALES_CONFIRM_MESSAGE": "Are you sure? This offer will not come back.",
        "SALES_CONFIRM_DONT_ASK": "Don't ask me again", "SALES_CONFIRM_STAY": "Keep the offer",
        "SALES_CONFIRM_LEAVE": "Leave", "TOUR_SALE_TITLE": "Tour special!",
        "SALE_PRIZE_ACE_PACK": "Ace packs x%s", "SALE_PRIZE_VIP_POINTS": "%s VIP points",
        "SALE_PRIZE_DECK_LIMIT": "+%s deck slots", "SALE_PRIZE_GOLD_CARD": "Gold cards x%s",
        "SALE_PRIZE_GOLD_COINS": "%s gold", "SALE_PRIZE_SILVER_COINS": "%s silver",
        "NEW_USER_SALE_TITLE": "Welcome pack!", "NEW_USER_SALE_BODY": "A special welcome pack is waiting for you. Hurry, it won't last!",
    })
    # The draft menu, its odds popups, the friend store and the simple reveal.
    entries.update({
        "DRAFT_MENU_TITLE": "Drafts", "DRAFT_FRIEND_TITLE": "Variety pack", "DRAFT_PREMIUM_TITLE": "Pro pack",
        "DRAFT_SUPER_TITLE": "Ace pack (5 cards)", "DRAFT_FRIEND_BUTTON_TEXT": "Open",
        "DRAFT_OPEN_BUTTON_TEXT": "Open",
        "DRAFT_FREE_BUTTON_TEXT": "Free!", "DRAFT_TOKEN_BUTTON_TEXT": "%dx FREE",
        "DRAFT_FRIEND_STORE_BUTTON": "Friend store", "DRAFT_NEW_DEALS": "New deals end in",
        "DRAFT_ODDS_BUTTON": "Odds", "DRAFT_NEXT_FREE_PACK": "Next free pack in",
        "DRAFT_BANNER_BODY": "Card of the week: find it in pro packs!",
        "PLATINUM_SHOWCASE_TITLE": "Platinum showcase", "PLATINUM_SHOWCASE_SUBHEADER": "Pull a platinum athlete from a pro pack",
        "FRIEND_STORE_TITLE": "Friend store", "FRIEND_STORE_OFFLINE": "Sign in to see the friend store's deals.",
        "FRIEND_STORE_COMING_SOON": "New deals are coming soon!", "FRIEND_STORE_SPECIAL_DEALS": "Special deals",
        "FRIEND_STORE_DRAFT_FIVE": "5 variety packs", "FRIEND_STORE_BUY": "Buy",
        "ODDS_POPUP_TITLE": "Pack odds", "ODDS_SELECT_FROM": "Featured athletes",
        "ODDS_BRONZE": "Bronze", "ODDS_SILVER": "Silver", "ODDS_GOLD": "Gold", "ODDS_PLATINUM": "Platinum",
        "ODDS_DIAMOND": "Diamond", "ODDS_LEGENDS": "Legends", "ODDS_ATHLETE": "Athlete cards", "ODDS_CASH": "Cash cards",
        "ODDS_EVO": "Evolution cards", "ODDS_XP": "XP cards", "DRAFT_TEMPORARY_TITLE": "Your cards",
    })
    for index, name in enumerate(["C", "PG", "SG", "SF", "PF"]):
        entries[f"SUB_POSITION_SHORT_0{index}"] = name
    # The leaderboard screens' coach, prize bracket, points and league texts.
    entries.update({
        "LEADERBOARD_COACH_SPEECH_LOW_TIER_SINGULAR": "Climb <COL=26,129,254,255>1</COL> place to reach the next prize!",
        "LEADERBOARD_COACH_SPEECH_LOW_TIER_PLURAL": "Climb <COL=26,129,254,255>%s</COL> places to reach the next prize!",
        "LEADERBOARD_COACH_SPEECH_TOP_TIER": "You are <COL=26,129,254,255>%s</COL> points behind the leader.",
        "LEADERBOARD_COACH_SPEECH_TOP_TIER_FIRST_PLACE": "You are in first place. Stay there!",
        "LEADERBOARD_COACH_SPEECH_TOP_TIER_SECOND_PLACE_SINGULAR": "Just <COL=26,129,254,255>1</COL> point from first place!",
        "LEADERBOARD_COACH_SPEECH_TOP_TIER_SECOND_PLACE_PLURAL": "Just <COL=26,129,254,255>%s</COL> points from first place!",
        "LEADERBOARD_COACH_SPEECH_TOP_TIER_NEAR_TOP_SINGULAR": "Just <COL=26,129,254,255>1</COL> point to climb a place!",
        "LEADERBOARD_COACH_SPEECH_TOP_TIER_NEAR_TOP_PLURAL": "Just <COL=26,129,254,255>%s</COL> points to climb a place!",
        "PRIZE_BRACKET_TEMPLATE": "Ranks %i - %s", "LEAGUES_FAME": "Fame %i - %s",
        "num_points_won": "+%i points", "num_points_won_team": "%i points taken from %s",
    })
    # The matchup list, prize list, match records and the tournament popups.
    entries.update({
        "EVENT_RANK_TEMPLATE": "Your rank: #%d", "EVENT_RANK_TEMPLATE_STRING": "Your rank: #%s",
        "NO_TOURNAMENT_TXT_BUBBLE": "No tournament is running. Beat rivals to get ready for the next one!",
        "MULTIPLAYER_RIVALS_SPEECH": "Pick a rival and take their points!",
        "CHALLENGE_REWARDS_YOU_WON": "Won %i - %s", "CHALLENGE_REWARDS_YOU_LOST": "Lost %i - %s",
        "CHALLENGE_REWARDS_FRIENDS_POINTS": "Claim %i friend points", "current_tier_text": "You: #%s",
        "EARN_RINGS": "Finish in the top %s of the top league to earn a ring!",
        "POINTS_TEMPLATE_STRING": "%s points", "RANK_TEMPLATE_STRING": "#%s",
    })
    # The daily boost popup and the daily cup.
    entries.update({"DAILY_BOOST_TEMPLATE": "Day %i", "banned_user": "This account can no longer play online."})
    # The full-screen card.
    for index, name in enumerate(["Center", "Point guard", "Shooting guard", "Small forward", "Power forward"]):
        entries[f"SUB_POSITION_LONG_0{index}"] = name
    entries.update({
        "HEIGHT": "%i cm", "EVO_CARD_DESC": "Use this card to evolve an athlete to the next star.",
        "XP_CARD_DESC": "Feed this card to an athlete to give it XP.",
        "CASH_CARD_DESC": "Sell this card for silver.",
        "GALLERY_CARD_WARNING": "Gallery card: collect it to add it to your team.",
        "NO_EVOLVE_CARDS": "None of your cards can evolve any further.",
        # The trade-up and sell screens' refusals (cards/tradeup/).
        "FUSE_LESS THAN_8_CARDS_INSTRUCTION": "Place 8 cards of the same rarity to trade up.",
        "LEFT_UNABLE_TO_FORM_TEAM": "You would not have enough cards left to form a team.",
        "SELL_MENU_INSTRUCTION": "Drag up to 12 cards here to sell them for silver.",
    })
    # The evolve popup and the feed menu.
    entries.update({
        "MAX_EVO_LEVEL": "This athlete is at the last evolution.", "MUST_BE_MAX": "Level this athlete to the maximum first.",
        "COLLECT_EVO_MATERIALS": "Collect the missing evolution cards.", "NOT_ENOUGH_CASH": "Not enough silver.",
        "CANT_EVOLVE_TOUR": "This athlete is on a tour.", "EVOLVE_READY": "Ready to evolve!",
        "WAIT_TOUR_FINISH": "Wait for the tour to finish.", "EVO_MATERIAL_MISSING": "Missing",
        "LEFT_UNABLE_TO_FORM_TEAM": "Your remaining cards could not form a team.",
        "ID_LEFT_UNABLE_TO_FORM_TEAM": "Your remaining cards could not form a team.",
    })
    # The line-up editor and the tour team selection.
    entries.update({
        "CHEMISTRY_BONUS_TEXT": "Chemistry %d", "TEAM_VALUE_FORMAT": "Team value %d/%d",
        "team_limit_warningtxt": "Your team is over the salary cap.", "TOUR_DURATION": "Duration %s",
        "CONFIRM_MATCH_OPPONENT_INCOMPLETE": "This opponent has no full team yet. Pick another match.",
    })
    # The team customisation screen.
    entries.update({
        "CUSTOMISE_TITLE": "Customise your team", "CUSTOMISE_TEAM_NAME": "Team name", "CUSTOMISE_STRIPS": "Strips",
        "CUSTOMISE_COLOURS": "Colours", "CUSTOMISE_EQUIP": "Equip", "CUSTOMISE_EQUIPPED": "Equipped",
        "CUSTOMISE_BUY": "Buy", "TEAM_CUSTOMISE": "Customise", "CUSTOMISE_PLAY": "Play",
        "CUSTOMISE_TEAM_NAME_HINT": "Type your team's name", "CUSTOMISE_NO_NAME": "Give your team a name to play.",
    })
    for league in range(1, 11):
        entries[f"LEAGUE{league}"] = f"League {league}"
    return entries


def play_strings():
    """The power-play texts the play tables name: titles, instructions and feedback variants."""
    import gen_play_tables

    entries = {"HUD_OPPORTUNITY_FAILURE_TOO_LATE_00": "Too late!", "HUD_POPUP_GENERIC_FAILURE_00": "Missed it!",
               "HUD_POPUP_GENERIC_SUCCESS_GREAT_00": "Brilliant!", "HUD_POPUP_GENERIC_SUCCESS_OK_00": "Nice!",
               "HUD_POPUP_GENERIC_SUCCESS_POOR_00": "Just made it!"}
    feedback = {"SUCCESS_GREAT": ["Brilliant!", "Superb!", "Unstoppable!"], "SUCCESS_OK": ["Nice!", "Good work!"],
                "SUCCESS_POOR": ["Just made it!"], "FAILURE": ["Missed it!", "So close!"]}
    for play in gen_play_tables.PLAYS:
        play_id = play[0]
        prefix = play_id.upper()
        title = play_id.replace("_", " ").capitalize()
        entries[f"OPPORTUNITY_NAME_{prefix}"] = title
        entries[f"INSTRUCTION_{prefix}"] = f"Swipe to play the {title.lower()}!"
        for kind, texts in feedback.items():
            for index, text in enumerate(texts):
                entries[f"{prefix}_{kind}_{index:02d}"] = text
    return entries


def table_strings():
    entries = {
        "STORY_WELCOME_0": "Welcome to the club, coach.",
        "STORY_WELCOME_1": "The season starts next week. Build us a team!",
        "STORY_FIRST_CUP_0": "Coach, the whole town is talking about your first cup!",
        "STORY_FIRST_CUP_1": "We did it! Next stop, the big leagues.",
        "STORY_RIVAL_0": "Your team will never beat us.", "STORY_RIVAL_1": "We'll see about that.",
        # The story popup's names and the new-user flow's stories.
        "COACH_NAME": "Coach", "OWNER_NAME": "Owner", "CHEERLEADER_NAME": "Cheerleader", "REPORTER_NAME": "Reporter",
        "ATHLETE_NAME": "Captain", "TAP_TO_CONTINUE": "Tap to continue",
        "NUF_FIRST_MATCH_INTRO_0": "Welcome, coach! Time for your first match.",
        "NUF_FIRST_MATCH_INTRO_1": "Show the town what this team can do.",
        "NUF_ONE_ON_ONE_INTRO": "A one-on-one! Pick your best attacker.",
        "NUF_ONE_ON_ONE_SUCCESS": "That's how it's done!",
        "NUF_INTERCEPT_INTRO": "They're passing the ball. Let's steal it!",
        "NUF_INTERCEPT": "Swipe the ball to intercept the pass!",
        "NUF_PASS": "Swipe from the ball to a team-mate to pass.",
        "NUF_DUNK": "Now swipe the ball to the hoop to dunk!",
        "NUF_STEAL": "Swipe the ball away to steal it!",
        "NUF_SHOT": "Swipe the ball to the hoop to shoot!",
        "NUF_FAME_LEVEL_UP": "Winning increases our fame.",
        "NUF_RESULTS": "Every win brings more rewards.",
        "NUF_RESULTS_CARDS": "And look at the cards we won!",
        "NUF_DRAFT": "We need a star player. Let's draft one!",
        "NUF_TEAM_LINEUP": "We need this athlete in our line-up.",
        "NUF_SP_FLOW": "Let's get on the court and win the first cup.",
        "NUF_PAUSE": "Tap pause to look at your team.",
        "NUF_PAUSE_CAPTAIN": "Tap your captain to see the captain's skill.",
        "NUF_FEED": "Levelling up is critical. Feed a card to your team.",
        "NUF_MULTIPLAYER": "Time to join the world tournament!",
        "NUF_EVOLVING": "Evolve a card to make it stronger.",
        "NUF_BUZZER_SHOT": "The clock is running out. Take the buzzer shot!",
        "NUF_GALLERY": "Collect cards to fill your gallery.",
        "NUF_DAILY_CUP": "A new cup every day, with a prize for the winner.",
        "NUF_CAPTAIN_SKILL": "This athlete has a captain skill. Make them your leader!",
        "NUF_DRAFT_PREMIUM": "Gold is used to draft premium players. Tap the premium draft!",
    }
    for rarity in ["BRONZE", "SILVER", "GOLD", "SUPERGOLD", "ULTRAGOLD"]:
        word = rarity.capitalize().replace("gold", " gold")
        entries[f"ITEM_CASH_{rarity}_SMALL"] = f"{word} purse"
        entries[f"ITEM_CASH_{rarity}_LARGE"] = f"{word} chest"
    for rarity in RARITY_NAMES[1:]:
        for position in ["GUARD", "FORWARD", "CENTER"]:
            entries[f"ITEM_EVO_{rarity}_{position}"] = f"{rarity.capitalize()} {position.lower()} boost"
    entries["ITEM_EVO_UNIVERSAL"] = "All-round boost"
    for name in ["BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND", "LEGEND"]:
        entries[f"ITEM_XP_{name}"] = f"{name.capitalize()} practice"
    entries.update(skill_strings())
    entries.update({"ITEM_XP_DRILL": "Team drill", "ITEM_XP_CAMP": "Training camp", "ITEM_XP_VARIABLE": "Scouting report"})
    for achievement in ACHIEVEMENT_IDS:
        words = achievement.replace("_", " ")
        key = achievement.upper()
        entries[f"ACH_{key}_NAME"] = words.capitalize()
        entries[f"ACH_{key}_DESC"] = f"{words.capitalize()}: %s times"
        entries[f"ACH_{key}_DESC_DONE"] = f"{words.capitalize()}: %s times. Done!"
        entries[f"ACH_{key}_DESC_1"] = f"{words.capitalize()}: once"
        entries[f"ACH_{key}_DESC_1_DONE"] = f"{words.capitalize()}: once. Done!"
    # The captain and feed lessons, and the gift at the end of the feed lesson.
    entries.update({
        "NUF_SELECT_CAPTAIN": "Drag your new athlete into the captain's slot.",
        "NUF_GET_ON_COURT": "Great team! Let's get on the court.",
        "NUF_FEED_SELECT_BASE": "Drag the card you want to level up into the slot, then feed it two scouting reports.",
        "NUF_FEED_DONE": "Level up the team whenever you can.",
        "INSTALL_GIFT_TITLE": "Welcome gift",
        "INSTALL_GIFT_BODY": "Thanks for playing! Here is some gold to get you started.",
    })
    return entries


# ---------------------------------------------------------------------------------------------
# Placeholder media


def png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def png_rows(width, height, row):
    """An RGBA image whose row y (from the top) is the bytes row(y) gives."""
    raw = b"".join(b"\x00" + row(y) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# Index textures carry a palette position in the red channel: with the uniforms' power 2.2, red
# 186 lands on the primary colour and 211 on the secondary; 150 is a lighter primary trim.
UNIFORM_INDEX_SIZE = 512
INDEX_PRIMARY, INDEX_SECONDARY, INDEX_TRIM = 186, 211, 150
INDEX_BANNERS = [("banner_lighting", 128, 32), ("banner_add", 128, 32), ("banner_side", 128, 32),
                 ("tables", 64, 32), ("backboard", 64, 64), ("banner_back", 128, 32)]
COURT_POINT_FLOORS = [(170, 120, 70, 255), (120, 80, 50, 255)]


def strip_index_png(index):
    """A 512 square kit pattern per strip: vertical stripes for even ids, hoops for odd ones, a trim band at the top."""
    size = UNIFORM_INDEX_SIZE
    width = 16 + 8 * (index % 6)
    def grey(value):
        return bytes((value, value, value, 255))
    stripes = b"".join(grey(INDEX_PRIMARY if (x // width) % 2 == 0 else INDEX_SECONDARY) for x in range(size))
    trim = grey(INDEX_TRIM) * size
    def row(y):
        if y < 24:
            return trim
        if index % 2 == 0:
            return stripes
        return grey(INDEX_PRIMARY if (y // width) % 2 == 0 else INDEX_SECONDARY) * size
    return png_rows(size, size, row)


def strip_button_png(index):
    """The customise screen's button of a strip: a shirt in the kit's pattern (as strip_index_png
    lays it out), white on charcoal; the colours are the colour set's choice."""
    width = (16 + 8 * (index % 6)) / UNIFORM_INDEX_SIZE * 1.6
    def pattern(x, y):
        if y < 0.22:
            return True
        return int((x if index % 2 == 0 else y) / width) % 2 == 0
    shirt = gen_screens.polygon([(0.3, 0.08), (0.42, 0.14), (0.58, 0.14), (0.7, 0.08), (0.94, 0.26), (0.82, 0.42),
                                 (0.74, 0.36), (0.74, 0.94), (0.26, 0.94), (0.26, 0.36), (0.18, 0.42), (0.06, 0.26)])
    return gen_screens.icon(64, [(shirt, (55, 58, 70, 255)),
                                 (lambda x, y: shirt(x, y) and pattern(x, y), (245, 245, 250, 255))])


def ramp_index_png(width, height):
    """A banner index texture: a left-to-right ramp through the whole palette."""
    line = b"".join(bytes((v, v, v, 255)) for v in (x * 255 // (width - 1) for x in range(width)))
    return png_rows(width, height, lambda y: line)


def audio_event_paths():
    """Every event path of the game's sound constants, in their order, without repeats."""
    text = (REPO / "app" / "audio" / "AudioConstants.h").read_text(encoding="utf-8")
    paths = []
    # The inbox row's collect sound is named by the row itself.
    text += (REPO / "menus" / "inbox" / "InboxPopulator.h").read_text(encoding="utf-8")
    for path in re.findall(r'"(event:/[^"]*)"', text):
        if path not in paths:
            paths.append(path)
    return paths


def placeholder_media(resources, rng):
    for folder in ["Sprites", "IndexTextures", "Audio", "UIAnim"]:
        shutil.rmtree(resources / folder, ignore_errors=True)
    for index in range(STRIP_COUNT):
        write_bytes(resources / "IndexTextures" / f"strip_{index:02d}.png", strip_index_png(index))
        write_bytes(resources / "Sprites" / "Strips" / f"strip_button_{index:02d}.png", strip_button_png(index))
    for name, width, height in INDEX_BANNERS:
        write_bytes(resources / "IndexTextures" / f"{name}.png", ramp_index_png(width, height))
    for index, rgba in enumerate(COURT_POINT_FLOORS):
        write_bytes(resources / "IndexTextures" / f"court_points_{index}.png", png(16, 16, rgba))
    for name in ["CrossClose", "BannerBG", "LoadingSpinner", "ErrorIcon", "NoWifiIcon"]:
        write_bytes(resources / "Sprites" / "MENU" / f"{name}.png", png(4, 4, (200, 200, 200, 255)))
    # Each rarity's card frame has a colour of its own, so a card's band shows at a glance.
    for rarity, colour in zip(RARITY_NAMES, RARITY_COLOURS):
        for size in ["sml", "med", "lrg"]:
            write_bytes(resources / "Sprites" / "Cards" / f"card_{rarity.lower()}_{size}.png", png(4, 6, colour))

    # One synthesised sound per event path (gen_audio.py); the map is what a player of the sounds reads.
    events = gen_audio.write_audio(resources / "Audio", audio_event_paths())
    write(resources / "Audio" / "event_map.json", json.dumps({"events": events}, indent=1) + "\n")

    # The clips are text assets named by their path without the ending ("UIAnim/ErrorPopup/Window").
    clip_assets = []
    # The large item card (app/cards/CardTemplates.cpp) plays its item's look.
    inventory_looks = large_inventory_looks()
    poses = {**UI_POSES, **inventory_looks}
    for screen, nodes in {**UI_SCREENS, "InventoryCard": {"Large": sorted(inventory_looks)}}.items():
        for node, clips in nodes.items():
            clip_assets.append(f"UIAnim/{screen}/{node}")
            entries = []
            for clip in clips:
                entering = clip.endswith("_in")
                leaving = clip.endswith("_out")
                loop = clip == "idle" or clip.endswith("_loop") or clip in UI_LOOPS
                alpha = [[0, 0], [0.3, 1]] if entering else [[0, 1], [0.3, 0]] if leaving else [[0, 1], [1, 1]]
                graphs = [{"property": "ScaleX", "keys": [[0, 1], [0.3, 1]]}] if clip in UI_KEEP_ALPHA else \
                    [{"property": "Alpha", "keys": alpha}]
                if clip in UI_VISIBILITY:
                    graphs.append({"property": "Visible", "keys": UI_VISIBILITY[clip]})
                entries.append({
                    "name": clip, "loop": loop, "start": 0, "end": 1 if loop else 0.3,
                    "onStart": [], "onLoop": [],
                    "onEnd": [{"call": "PlayAnimByName", "arg": "idle"}] if entering and "idle" in clips else [],
                    "targets": [{"path": "", "fadeGroup": True, "graphs": graphs}] +
                               [{"path": part, "graphs": [{"property": "Visible", "keys": [[0, shown], [1, shown]]}]}
                                for part, shown in poses.get(clip, {}).items()],
                })
            write(resources / "UIAnim" / screen / f"{node}.json",
                  json.dumps({"animationName": clips[0], "clips": entries}, indent=1) + "\n")
    return clip_assets


def credits_xml():
    """The credits screen's lines: attributes by position (text, id, font, colour, scale, -, -, height)."""
    def entry(text, font, colour, scale, height):
        return (f'   <entry text="{text}" id="" font="{font}" colour="{colour}" scale="{scale}" '
                f'x="" y="" height="{height}"/>')
    heading = lambda text: entry("department_heading", "fishmonger_italstroke_48pt", "1,1,1,1", "1", "20")
    lines = [entry("DWK", "fishmonger_italstroke_72pt", "1,0.8,0.2,1", "1.2", "30"),
             entry("V[PLT_GetAppVersion()]", "fishmonger_28pt", "1,1,1,1", "1", "12")]
    for department, names in [("Game design", ["Ada Brightwater", "Oskar Lindqvist"]),
                              ("Programming", ["Mira Okafor", "Tomas Reyes", "June Halvorsen"]),
                              ("Art", ["Priya Natarajan", "Leon Varga"]), ("Audio", ["Sol Amari"]),
                              ("Quality assurance", ["Iris Calloway", "Ben Oduya"])]:
        lines.append(heading(department))
        lines.append(entry(department, "fishmonger_italic_40pt", "0.55,0.8,1,1", "1", "16"))
        lines += [entry(name, "fishmonger_32pt", "1,1,1,1", "1", "12") for name in names]
        lines.append(entry("", "fishmonger_32pt", "1,1,1,0", "1", "0"))
    lines.append(entry("Thanks for playing!", "fishmonger_italstroke_48pt", "1,0.8,0.2,1", "1.1", "20"))
    return ("<KelStream>\n <credits_text_data_entries>\n  <xds_text_data_entries>\n" + "\n".join(lines)
            + "\n  </xds_text_data_entries>\n </credits_text_data_entries>\n</KelStream>\n")


def daily_boosts():
    """The boost of each effect, by position from effect 0 (none) to 8 (the tournament's last day)."""
    boosts = [(0, 1.0, ""), (1, 2.0, "boost_social"), (2, 1.5, "boost_evo_draft"), (3, 1.5, "boost_fame"),
              (4, 0.5, "boost_energy_time"), (5, 2.0, "boost_xp"), (6, 0.8, "boost_cash_draft"),
              (7, 1.5, "boost_extra_silver"), (8, 2.0, "boost_tournament_last_day")]
    return json.dumps({"active_boosts": "1,2,3,4,5,6,8",
                       "DWKDailyBoosts": [{"effect": e, "value": v, "icon": i} for e, v, i in boosts]}, indent=1) + "\n"


def main():
    rng = random.Random(SEED)

    # The app's built-in resources.
    resources = ROOT / "Resources"
    write(resources / "BaseLocalisation" / "manifest.json", json.dumps({"sortingOrder": 0, "supportedLanguages": ["english"]}) + "\n")
    write(resources / "BaseLocalisation" / "english.json", strings(base_strings()))
    write(resources / "ProjectConfig.json", json.dumps({
        "appName": "DWK", "appShortName": "dwk", "buildNumber": "1", "buildTime": "2026-01-01T00:00:00Z",
        "buildBundleIdentifier": "com.example.dwk", "buildVersion": "0.1.0",
        "iTunesApplicationIdentifier": "", "googlePlayProjectIdentifier": ""}, indent=1) + "\n")
    write(resources / "ConfigManagerData.json", json.dumps({"configs": [
        {"type": "LinksConfig", "BackendWebHost": "https://web.example.invalid", "SupportSite": "https://support.example.invalid"},
        {"type": "CrossPromoConfig", "BackButtonCloses": True}]}, indent=1) + "\n")
    write(resources / "PayloadData" / "achievements_data.xml", achievements())
    write(resources / "Credits" / "pc_english_credits_data.xml", credits_xml())
    write(resources / "PayloadData" / "daily_boosts.json", daily_boosts())
    clips = placeholder_media(resources, rng)
    # The play layouts come from their own generator, with their own seed.
    import gen_layouts
    gen_layouts.main()
    # The campaign map's layout, path animator and clips (after the clip folder was emptied).
    import gen_campaign_map
    gen_campaign_map.main([sum(1 for cup in range(CUPS) if cup * ZONES // CUPS == zone) for zone in range(ZONES)])
    # The confirm-match screen's layout.
    gen_confirm_match.main()
    # The match windows' layout and the court model.
    gen_match_layout.main()
    gen_court.main()
    # The screens' layouts and the menu art (after the sprite folder was emptied).
    gen_screens.main()
    write(resources / "bundle.xml", manifest("Resources", 1, [
        ("BaseLocalisation/BaseLocalisationManifest", "LocalisationBaseManifest", "BaseLocalisation/manifest.json"),
        ("BaseLocalisation/strings_english", "StringTableData", "BaseLocalisation/english.json"),
        ("PayloadData/achievements_data", None, "PayloadData/achievements_data.xml"),
        ("Credits/pc_english_credits_data", None, "Credits/pc_english_credits_data.xml"),
        ("PayloadData/daily_boosts", None, "PayloadData/daily_boosts.json"),
        ("ProjectConfig", "ProjectConfig", "ProjectConfig.json"),
        ("ConfigManagerData", "ConfigManagerData", "ConfigManagerData.json"),
    ] + [(clip, None, f"{clip}.json") for clip in clips]
      + [(name, None, file) for name, file in gen_layouts.asset_names()]
      + [(name, None, file) for name, file in gen_campaign_map.asset_names()]
      + [(name, None, file) for name, file in gen_confirm_match.asset_names()]
      + [(name, None, file) for name, file in gen_match_layout.asset_names()]
      + [(name, None, file) for name, file in gen_screens.asset_names()]))

    # The language bundle: only its arrival is waited for, so it holds nothing.
    languages = PLATFORM / LANGUAGES_FILE
    shutil.rmtree(languages, ignore_errors=True)
    write(languages / "bundle.xml", manifest(LANGUAGES_FILE, 1, []))

    # The core data bundle: every data table and the game's string tables.
    core = PLATFORM / CORE_DATA_FILE
    assets = []
    for name, (kind, text) in core_data(rng).items():
        write(core / "tables" / f"{name}.{kind}", text)
        assets.append((name, None, f"tables/{name}.{kind}"))
    for name in PLAY_TABLES + OWN_TABLES:
        assets.append((name, None, f"tables/{name}.xml"))
    main_strings = code_strings()
    main_strings.update(table_strings())
    main_strings.update(play_strings())
    main_strings.update(gen_tours.strings())
    main_strings.update(gen_confirm_match.strings())
    main_strings.update(gen_match_layout.strings())
    main_strings.update(gen_screens.strings())
    assets.append((CATALOGUE, None, f"tables/{CATALOGUE}.json"))
    write(core / "strings" / "manifest.json", json.dumps({"sortingOrder": 5, "supportedLanguages": ["english"]}) + "\n")
    write(core / "strings" / "english.json", strings(main_strings))
    assets.append(("DynamicLocalisationManifest", "LocalisationManifest", "strings/manifest.json"))
    assets.append(("strings_english", "StringTableData", "strings/english.json"))
    write(core / "bundle.xml", manifest(CORE_DATA_FILE, 1, assets))

    # The ad-campaign bundle: no campaign runs, so its overrides are empty.
    campaign = PLATFORM / AD_CAMPAIGN_FILE
    write(campaign / "campaign.json", json.dumps({"campaign": "", "overrides": {}}) + "\n")
    write(campaign / "bundle.xml", manifest(AD_CAMPAIGN_FILE, 1, [("ad_campaign", None, "campaign.json")]))


if __name__ == "__main__":
    main()
