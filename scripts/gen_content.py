#!/usr/bin/env python3
"""Writes the built-in content bundles under content/ from a fixed seed.

Every name and number is invented. Run it from anywhere; the output is committed, so a change
here goes with the regenerated files:  scripts/gen_content.py
"""

import json
import random
from pathlib import Path

SEED = 3917
ROOT = Path(__file__).resolve().parent.parent / "content"
PLATFORM = ROOT / "DWK" / "Android"
LANGUAGES_FILE = "languages_android.bundle"
CORE_DATA_FILE = "coredata_android.bundle"
AD_CAMPAIGN_FILE = "adcampaign_android.bundle"

XML_HEAD = '<?xml version="1.0" encoding="utf-8"?>\n'

FIRST_NAMES = ["Arlo", "Bex", "Cato", "Dima", "Emre", "Faye", "Gus", "Hana", "Ivo", "Juno", "Kip", "Lior",
               "Mika", "Nell", "Oren", "Pia", "Quin", "Rafe", "Sol", "Tova", "Udo", "Vera", "Wren", "Yael"]
LAST_SYLLABLES = ["bar", "dell", "fin", "gow", "hart", "kes", "lun", "mor", "nack", "pell", "quay", "rost",
                  "sarn", "tull", "vek", "wick"]
TOWNS = ["Brinmoor", "Castlewell", "Dunmere", "Eastholt", "Fenwick Bay", "Glenhollow", "Harrowgate Flats"]
POSITIONS = [("GUARD", "POINT_GUARD"), ("GUARD", "SHOOTING_GUARD"), ("FORWARD", "SMALL_FORWARD"),
             ("FORWARD", "POWER_FORWARD"), ("CENTER", "CENTER")]
PERSONALITIES = ["CHARISMATIC", "EGOCENTRIC", "INTROVERTED", "EXTROVERTED", "ABRASIVE"]
SKINS = ["LIGHTER", "LIGHT", "REGULAR", "DARK", "DARKER"]
SKILLS = ["SKILL_ATTACK", "SKILL_DEFENCE", "SKILL_BOTH", "SKILL_LOCK", "SKILL_CHEMISTRY"]
TEAM_NAMES = ["Harbour Hawks", "Quarry Cranes", "Lantern Lynx", "Meadow Moose", "Copper Comets", "Tidewater Owls"]
EVO_NAMES = ["Bronze", "Silver_0", "Silver_1", "Gold_0", "Gold_1", "Gold_2", "Platinum_0", "Platinum_1",
             "Platinum_2", "Platinum_3", "Diamond_0", "Diamond_1", "Diamond_2", "Diamond_3", "Diamond_4",
             "Legend_0", "Legend_1", "Legend_2", "Legend_3", "Legend_4", "Legend_5"]
ATHLETE_COUNT = 24
FIRST_CARD_ID = 100
# Covers every colour set a new team can start with (the largest starter id is 49).
STRIP_COLOUR_COUNT = 50
# Written by gen_play_tables.py into the core data bundle's tables folder.
PLAY_TABLES = ["opportunities_data", "positions_data", "court_areas_data"]
# Written by gen_product_catalogue.py into the core data bundle's tables folder.
CATALOGUE = "product_catalogue_android"


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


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


def card_records(rng):
    cards = []
    card_id = FIRST_CARD_ID
    for athlete in range(ATHLETE_COUNT):
        position, sub_position = POSITIONS[athlete % len(POSITIONS)]
        first = FIRST_NAMES[athlete]
        last = (rng.choice(LAST_SYLLABLES) + rng.choice(LAST_SYLLABLES)).capitalize()
        start = rng.choice([0, 0, 1, 3, 6])
        evolutions = rng.choice([0, 1, 2, 2, 3])
        base = card_id
        for evolution in range(evolutions + 1):
            this_id = card_id
            card_id += 1
            record = {
                "base_card_id": str(base), "position": position, "sub_position": sub_position,
                "first_name": first, "last_name": last, "bio": f"Grew up in {rng.choice(TOWNS)}",
                "starting_evo_level": str(start), "personality": rng.choice(PERSONALITIES),
                "strip_number": str(rng.randint(0, 11)), "body": str(rng.randint(0, 3)), "head": str(rng.randint(0, 5)),
                "hair": str(rng.randint(0, 7)), "beard": str(rng.randint(-1, 3)), "head_acc": "-1", "body_acc": "-1",
                "skin_colour": rng.choice(SKINS), "hair_colour": str(rng.randint(0, 4)), "beard_colour": str(rng.randint(0, 4)),
                "head_acc_colour": "-1", "body_acc_colour": "-1", "height": f"{rng.uniform(1.78, 2.16):.2f}",
                "tattoo_sheet": "tattoos_a", "right_arm_tat": "-1", "left_arm_tat": "-1", "right_leg_tat": "-1",
                "left_leg_tat": "-1", "card_id": str(this_id), "evolution": str(evolution),
                "max_evolution": str(evolutions), "next_evo_id": str(this_id + 1 if evolution < evolutions else -1),
                "anim_clip": "pose_idle", "has_ball": "TRUE", "is_animated": "false", "is_animated_large": "false",
                "frame_scrub_time": "0.5", "trans_x": "0", "trans_y": "0", "trans_z": "0", "rot_y": "0",
                "cam_x": "0", "cam_y": "1.6", "cam_z": "-3", "cam_look_x": "0", "cam_look_y": "1.2", "cam_look_z": "0",
                "cam_fov": "30", "index_light_x": "0.5", "index_light_y": "0.5", "index_light_z": "0.5",
                "rim_light_x": "-1", "rim_light_y": "0", "rim_light_z": "1", "rim_light_r": "0.9", "rim_light_g": "0.9",
                "rim_light_b": "0.9", "min_attack_stat": "-1", "max_attack_stat": "-1", "min_defense_stat": "-1",
                "max_defense_stat": "-1", "min_attack_multiplier": "1.0", "max_attack_multiplier": "1.0",
                "min_defense_multiplier": "1.0", "max_defense_multiplier": "1.0", "sell_value": "-1",
                "evo_item_00": str(rng.choice([3, 5])) if evolution < evolutions else "-1", "evo_item_01": "-1",
                "evo_item_02": "-1", "evo_item_03": "-1", "evo_item_04": "-1", "evo_item_05": "-1",
                "skill_00": rng.choice(SKILLS) if start + evolution >= 3 else "NONE", "skill_00_rank": str(rng.randint(0, 3)),
                "skill_01": "NONE", "skill_01_rank": "0", "captain_skill_00": "NONE", "captain_skill_00_rank": "0",
            }
            cards.append(record)
    return cards


def opponents(rng, cards):
    first_evolutions = [int(card["card_id"]) for card in cards if card["evolution"] == "0"]
    teams = []
    for index, name in enumerate(TEAM_NAMES):
        team = {"team_strip": f"player_strip_{index % 12}", "team_colours_id": str(index), "team_name": name}
        for slot, card_id in enumerate(rng.sample(first_evolutions, 5)):
            team[str(slot)] = {"inv": str(slot), "id": str(card_id), "exp": "0", "lvl": str(rng.randint(1, 8))}
        teams.append(team)
    return {"DWKOpponents": teams}


def draft_list(name, athlete_weight, evo_weights, select_from=None, chance=0.0):
    weights = {evo: "0" for evo in EVO_NAMES}
    weights.update(evo_weights)
    return {
        "name": name,
        "type_weights": {"ath": str(athlete_weight), "cash": "20", "evo": "10", "xp": str(70 - athlete_weight)},
        "evo_weights": weights,
        "cash_weights": {"0": "3", "1": "1"},
        "evo_card_weights": {"3": "2", "5": "1"},
        "xp_card_weights": {"2": "3", "4": "1"},
        "banned_athlete_cards": {},
        "undraftable_athlete_cards": {},
        "select_from_athlete_ids": {f"s{index}": str(card) for index, card in enumerate(select_from or [])},
        "select_from_chance": str(chance),
    }


def draft_lists(cards):
    stars = [int(card["card_id"]) for card in cards if card["evolution"] == "0"][:4]
    return {"DWKDraftLists": [
        draft_list("friend_draft", 40, {"Bronze": "10", "Silver_0": "4"}),
        draft_list("premium_draft", 50, {"Silver_0": "6", "Gold_0": "3", "Platinum_0": "1"}),
        draft_list("super_draft", 60, {"Gold_0": "6", "Platinum_0": "3", "Diamond_0": "1"}),
        draft_list("champion_draft", 70, {"Gold_0": "1"}, stars, 1.0),
        draft_list("all_gold", 60, {"Gold_0": "5", "Gold_1": "3", "Gold_2": "2"}),
    ]}


def game_settings():
    settings = [("friend_draft_cost", "250"), ("friend_draft_five_cost", "1100"), ("premium_draft_cost", "40"),
                ("super_draft_cost", "90"), ("max_drafted_cards_without_gold", "14"), ("draft_b_currency", "0"),
                ("free_draft_token_with_ace_pack", "1"), ("fp_for_social_gifting", "10"),
                ("pvp_record_fp_victory", "5"), ("pvp_record_fp_defeat", "1"), ("tour_bonus_gold_chance", "0.2")]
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
        items.append({
            "evo_level": level, "max_level": 10 + 2 * level, "base_team_value": 10 + 3 * level,
            "sell_value": 200 + 150 * level, "sell_increase_per_lvl": 20 + 5 * level, "evo_cost_multiplier": "1.5",
            "feed_cost": 300 + 100 * level, "feed_cost_per_level": 50 + 10 * level, "feed_xp": 5 + level,
            "feed_xp_per_level": 2, "xp_needed_to_max_base": 100 + 40 * level, "xp_needed_to_max_scale": "0.7",
            "feed_to_max_curve_value": "1.5", "global_max_evo_level": len(EVO_NAMES) - 1,
            "global_max_card_stat_value": 1200, "base_attack_value": 20 + 10 * level,
            "base_defense_value": 15 + 10 * level, "stat_lerp_curve": "1.0", "attack_defense_curve_tweak": "1.0",
            "attack_defense_min_divider": "4.0", "attack_tweak_value": "1.0", "defense_tweak_value": "0.6",
            "center_attack_multiplier": "0.9", "forward_attack_multiplier": "1.0", "guard_attack_multiplier": "1.1",
            "center_defense_multiplier": "1.1", "forward_defense_multiplier": "1.0", "guard_defense_multiplier": "0.9",
        })
    return rows("card_meta", "card_meta_data", items)


def skills():
    stats = {"SKILL_ATTACK": ("ATTACK", "SELF"), "SKILL_DEFENCE": ("DEFENSE", "SELF"), "SKILL_BOTH": ("BOTH", "SELF"),
             "SKILL_LOCK": ("LOCKED", "OPPONENTS"), "SKILL_CHEMISTRY": ("TEAM_CHEMISTRY", "TEAM")}
    items = []
    for index, (skill, (stat, target)) in enumerate(stats.items(), start=1):
        items.append({"id": skill, "skill_index": index, "quarter": 1, "quarter_b": 0, "is_percentage": 1,
                      "cumulative": 0, "amount_00": "0.05", "amount_01": "0.1", "amount_02": "0.15", "amount_03": "0.2",
                      "data_00": 0, "data_01": 0, "data_02": 0, "data_03": 0, "activated_by": "QUARTER_START",
                      "target": target, "affected_stat": stat})
    return rows("skills", "skill", items)


def single_player_matches(rng):
    items = []
    for match in range(12):
        items.append({"id": 100 + match, "map_block": match // 4, "locator_index": match % 4, "cup_id": match // 4,
                      "checkpoint_icon": 1 if match % 4 == 3 else 0, "fame_required": 30 * match,
                      "card_reward": -1, "inventory_reward": rng.choice([0, 2, 3]), "draft_token_reward": 1 if match % 4 == 3 else -1,
                      "premium_currency_reward": 5 if match % 4 == 3 else 0, "opponent_id": match % len(TEAM_NAMES),
                      "clutch_rewards_draft_list": "friend_draft", "victory_draft_list": "premium_draft",
                      "elite_opponent_id": (match + 1) % len(TEAM_NAMES), "elite_bronze_inventory_reward": 0,
                      "elite_silver_inventory_reward": 2, "elite_gold_inventory_reward": 3})
    return rows("single_player_matches", "single_player_match", items)


def core_data(rng):
    cards = card_records(rng)
    tables = {
        "single_player_matches_data": ("xml", single_player_matches(rng)),
        "draft_tokens_data": ("xml", rows("draft_tokens", "draft_token", [
            {"id": 0, "draft_type": "FRIEND", "draft_list": "friend_draft"},
            {"id": 1, "draft_type": "PREMIUM", "draft_list": "premium_draft"},
            {"id": 2, "draft_type": "SUPER", "draft_list": "super_draft"},
            {"id": 3, "draft_type": "CHAMPION", "draft_list": "champion_draft"},
            {"id": 4, "draft_type": "FRIEND5", "draft_list": "friend_draft"},
            {"id": 5, "draft_type": "ALLGOLD", "draft_list": "all_gold"}])),
        "inventory_items_data": ("xml", rows("inventory_items", "inventory_item", [
            {"id": 0, "name": "[ITEM_CASH_SMALL]", "sell_value": 150, "evo_cost": 0, "xp_value": 0, "rarity": 0, "anim_name": "cash_%s_bronze"},
            {"id": 1, "name": "[ITEM_CASH_LARGE]", "sell_value": 600, "evo_cost": 0, "xp_value": 0, "rarity": 2, "anim_name": "cash_%s_gold"},
            {"id": 2, "name": "[ITEM_XP_SMALL]", "sell_value": 100, "evo_cost": 0, "xp_value": 60, "rarity": 0, "anim_name": "xp_%s_bronze"},
            {"id": 3, "name": "[ITEM_EVO_SILVER]", "sell_value": 300, "evo_cost": 8, "xp_value": 0, "rarity": 1, "anim_name": "evo_%s_silver"},
            {"id": 4, "name": "[ITEM_XP_LARGE]", "sell_value": 250, "evo_cost": 0, "xp_value": 200, "rarity": 1, "anim_name": "xp_%s_silver"},
            {"id": 5, "name": "[ITEM_EVO_GOLD]", "sell_value": 500, "evo_cost": 4, "xp_value": 0, "rarity": 2, "anim_name": "evo_%s_gold"}])),
        "story_data": ("xml", rows("story_data", "story_data", [
            {"story_id": 0, "panel_id": 0, "left_character": "Coach", "right_character": "CharacterNone",
             "center_character": "CharacterNone", "left_expression": "Good", "right_expression": "Neutral",
             "center_expression": "Neutral", "left_speech": "STORY_WELCOME_0", "right_speech": "", "center_speech": "",
             "center_position": "BottomRight", "takes_input": 1, "darkenator_on": 0},
            {"story_id": 0, "panel_id": 1, "left_character": "Coach", "right_character": "Owner",
             "center_character": "CharacterNone", "left_expression": "Neutral", "right_expression": "Good",
             "center_expression": "Neutral", "left_speech": "", "right_speech": "STORY_WELCOME_1", "center_speech": "",
             "center_position": "BottomRight", "takes_input": 1, "darkenator_on": 0}])),
        "team_odds_data": ("xml", rows("team_odds", "team_odd", [
            {"power_difference": -20, "simulation_odds": 15}, {"power_difference": -10, "simulation_odds": 30},
            {"power_difference": 0, "simulation_odds": 50}, {"power_difference": 10, "simulation_odds": 70},
            {"power_difference": 20, "simulation_odds": 85}])),
        "opp_difficulty_tiers_data": ("xml", rows("opp_difficulty_tiers", "opp_difficulty_tier", [
            {"stat_value": 0, "diff_1": "0.5", "diff_2": "0.3", "diff_3": "0.1", "diff_4": "0.05", "diff_5": "0.05"},
            {"stat_value": 200, "diff_1": "0.2", "diff_2": "0.3", "diff_3": "0.3", "diff_4": "0.1", "diff_5": "0.1"},
            {"stat_value": 500, "diff_1": "0.05", "diff_2": "0.15", "diff_3": "0.3", "diff_4": "0.3", "diff_5": "0.2"}])),
        "merge_items_data": ("xml", rows("merge_items", "merge_item", [
            {"rarity": "bronze", "silver_cost": 800}, {"rarity": "silver", "silver_cost": 2000},
            {"rarity": "gold", "silver_cost": 4500}])),
        "zun_game_settings": ("xml", game_settings()),
        "card_meta_data": ("xml", card_meta()),
        "skills_data": ("xml", skills()),
        "flash_sale_items_data": ("xml", rows("flash_sale_items", "flash_sale_item", [
            {"inventory": "3,3", "athlete": "", "draft_tokens": "1", "deck_limit": 5, "gold": 60, "silver": 1500,
             "friend_points": 0, "energy": 10}])),
        "vip_perks_data": ("xml", rows("vip_perks", "vip_perks", [
            {"level": level, "required": required, "ads_disabled": int(level > 0), "elite_zone1_unlocked": int(level > 0),
             "elite_zone2_unlocked": int(level > 1), "elite_zone3_unlocked": int(level > 2),
             "auto_power_play_unlocked": int(level > 1), "energy_recharge_bonus": 5 * level, "friend_draft_bonus": level,
             "level_up_cost_bonus": 10 * level, "evolve_bonus": 5 * level, "invite_code_bonus": 2 * level,
             "pro_pack_cost_bonus": 3 * level, "ace_pack_cost_bonus": 4 * level}
            for level, required in enumerate([0, 100, 300, 700])])),
        "gallery_achievements_data": ("xml", rows("gallery_achievements", "gallery_achievement", [
            {"card_count": 10, "inventory_id": 3}, {"card_count": 25, "inventory_id": 5}])),
        "friend_sale_items_data": ("xml", rows("friend_sale_items", "friend_sale_item", [
            {"inventory": 3, "athlete": -1, "price": 150, "id": 1}, {"inventory": 4, "athlete": -1, "price": 90, "id": 2}])),
        "friend_sales_data": ("xml", rows("friend_sales", "friend_sale", [{"id": 1, "items": "1,2"}])),
        "card_camera_defaults_data": ("xml", rows("card_camera_defaults", "card_camera_default", [
            {"rarity": rarity, "position": position, "card_size": size, "fov": 32, "cam_pos_x": 0, "cam_pos_y": "1.6",
             "cam_pos_z": -3, "cam_lookat_x": 0, "cam_lookat_y": "1.2", "cam_lookat_z": 0, "index_light_x": "0.5",
             "index_light_y": "0.5", "index_light_z": "0.5", "rim_light_x": -1, "rim_light_y": 0, "rim_light_z": 1,
             "rim_light_r": "0.9", "rim_light_g": "0.9", "rim_light_b": "0.9", "anim_clip": "pose_idle", "has_ball": 1,
             "frame_scrub_time": "0.5", "is_animated": 0, "is_animated_large": 0}
            for rarity in range(6) for position in range(3) for size in ("sml", "med", "lrg")])),
        "card_data": ("json", json.dumps({"DWKCardData": cards}, indent=1) + "\n"),
        "strip_colours_data": ("xml", rows("strip_colours", "strip_colour", [
            {"id": index, "PrimaryR": rng.randint(0, 255), "PrimaryG": rng.randint(0, 255), "PrimaryB": rng.randint(0, 255),
             "SecondaryR": rng.randint(0, 255), "SecondaryG": rng.randint(0, 255), "SecondaryB": rng.randint(0, 255),
             "StadiumPrimaryR": rng.randint(0, 255), "StadiumPrimaryG": rng.randint(0, 255), "StadiumPrimaryB": rng.randint(0, 255),
             "StadiumSecondaryR": rng.randint(0, 255), "StadiumSecondaryG": rng.randint(0, 255),
             "StadiumSecondaryB": rng.randint(0, 255), "ExcludedPatterns": "B" if index % 5 == 4 else ""}
            for index in range(STRIP_COLOUR_COUNT)])),
        "strips_data": ("xml", rows("strips", "strip", [{"id": index, "cost": 0 if index < 8 else 25} for index in range(12)])),
        "opponents": ("json", json.dumps(opponents(rng, cards), indent=1) + "\n"),
        "draft_lists": ("json", json.dumps(draft_lists(cards), indent=1) + "\n"),
    }
    return tables


def english_strings():
    return {
        "STORY_WELCOME_0": "Welcome to the club, coach.",
        "STORY_WELCOME_1": "The season starts next week. Build us a team!",
        "ITEM_CASH_SMALL": "Small purse", "ITEM_CASH_LARGE": "Big purse", "ITEM_XP_SMALL": "Practice drill",
        "ITEM_XP_LARGE": "Training camp", "ITEM_EVO_SILVER": "Silver boost", "ITEM_EVO_GOLD": "Gold boost",
        "MAIN_MENU_PLAY": "Play", "MAIN_MENU_TEAM": "Team", "LOADING": "Loading...",
    }


def main():
    rng = random.Random(SEED)

    # The app's built-in resources.
    resources = ROOT / "Resources"
    write(resources / "BaseLocalisation" / "manifest.json", json.dumps({"sortingOrder": 0, "supportedLanguages": ["english"]}) + "\n")
    write(resources / "BaseLocalisation" / "english.json", strings({"LOADING": "Loading...", "OK": "OK", "CANCEL": "Cancel"}))
    write(resources / "ProjectConfig.json", json.dumps({
        "appName": "DWK", "appShortName": "dwk", "buildNumber": "1", "buildTime": "2026-01-01T00:00:00Z",
        "buildBundleIdentifier": "com.example.dwk", "buildVersion": "0.1.0",
        "iTunesApplicationIdentifier": "", "googlePlayProjectIdentifier": ""}, indent=1) + "\n")
    write(resources / "ConfigManagerData.json", json.dumps({"configs": [
        {"type": "LinksConfig", "BackendWebHost": "https://web.example.invalid", "SupportSite": "https://support.example.invalid"},
        {"type": "CrossPromoConfig", "BackButtonCloses": True}]}, indent=1) + "\n")
    write(resources / "PayloadData" / "achievements_data.xml", rows("achievements", "achievement", [
        {"id": "win_matches", "name_string_id": "ACH_WIN_NAME", "description_string_id": "ACH_WIN_DESC",
         "description_string_id_singular": "ACH_WIN_DESC_1", "custom_progression": 0,
         "t0_target": 1, "t0_vc": 100, "t0_fp": 5, "t1_target": 10, "t1_vc": 500, "t1_fp": 10}]))
    write(resources / "bundle.xml", manifest("Resources", 1, [
        ("BaseLocalisation/BaseLocalisationManifest", "LocalisationBaseManifest", "BaseLocalisation/manifest.json"),
        ("BaseLocalisation/strings_english", "StringTableData", "BaseLocalisation/english.json"),
        ("PayloadData/achievements_data", None, "PayloadData/achievements_data.xml"),
        ("ProjectConfig", "ProjectConfig", "ProjectConfig.json"),
        ("ConfigManagerData", "ConfigManagerData", "ConfigManagerData.json"),
    ]))

    # The language bundle: the names of the languages in their own words.
    languages = PLATFORM / LANGUAGES_FILE
    write(languages / "strings" / "manifest.json", json.dumps({"sortingOrder": 2, "supportedLanguages": ["english"]}) + "\n")
    write(languages / "strings" / "english.json", strings({"LANGUAGE_ENGLISH": "English"}))
    write(languages / "bundle.xml", manifest(LANGUAGES_FILE, 1, [
        ("DynamicLocalisationManifest", "LocalisationManifest", "strings/manifest.json"),
        ("strings_english", "StringTableData", "strings/english.json")]))

    # The core data bundle: every data table and the game's string tables.
    core = PLATFORM / CORE_DATA_FILE
    assets = []
    for name, (kind, text) in core_data(rng).items():
        write(core / "tables" / f"{name}.{kind}", text)
        assets.append((name, None, f"tables/{name}.{kind}"))
    for name in PLAY_TABLES:
        assets.append((name, None, f"tables/{name}.xml"))
    assets.append((CATALOGUE, None, f"tables/{CATALOGUE}.json"))
    write(core / "strings" / "manifest.json", json.dumps({"sortingOrder": 5, "supportedLanguages": ["english"]}) + "\n")
    write(core / "strings" / "english.json", strings(english_strings()))
    assets.append(("DynamicLocalisationManifest", "LocalisationManifest", "strings/manifest.json"))
    assets.append(("strings_english", "StringTableData", "strings/english.json"))
    write(core / "bundle.xml", manifest(CORE_DATA_FILE, 1, assets))

    # The ad-campaign bundle: no campaign runs, so its overrides are empty.
    campaign = PLATFORM / AD_CAMPAIGN_FILE
    write(campaign / "campaign.json", json.dumps({"campaign": "", "overrides": {}}) + "\n")
    write(campaign / "bundle.xml", manifest(AD_CAMPAIGN_FILE, 1, [("ad_campaign", None, "campaign.json")]))


if __name__ == "__main__":
    main()
