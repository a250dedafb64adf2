#!/usr/bin/env python3
"""Writes the power plays' three data tables into the core data bundle under content/.

Every number is invented. The core data bundle's manifest lists these files (see PLAY_TABLES in
gen_content.py); the output is committed:  scripts/gen_play_tables.py
"""

from pathlib import Path

TABLES = Path(__file__).resolve().parent.parent / "content" / "DWK" / "Android" / "coredata_android.bundle" / "tables"
XML_HEAD = '<?xml version="1.0" encoding="utf-8"?>\n'

# Attribute order of "opportunities_data" rows (the loader reads them in this order).
OPPORTUNITY_COLUMNS = [
    "base_type", "id", "name_string", "practice_sort_order", "offensive", "opponent_will_score", "enable_steal_timer",
    "enable_match_timer", "show_steal_timer", "allow_floating_layout", "shot_power_scalar", "allow_retry", "intro_length",
    "input_window_length", "input_window_play_speed_min", "input_window_play_speed_max", "vertical_swipe_required",
    "allow_shot", "allow_pass", "popup_prefix", "tutorial_popup", "use_generic_success_popups",
    "use_generic_failure_popups", "instruction_popup_text", "success_ok_popups", "success_great_popups",
    "success_poor_popups", "failure_popups",
]

# id, base type, offensive, opponent scores on failure, timed window, window length, shot, pass, retry
PLAYS = [
    ("pass", "GENERIC", 1, 0, 1, "4", 0, 1, 1),
    ("shot", "GENERIC", 1, 0, 1, "4", 1, 0, 1),
    ("pass_or_shot", "GENERIC", 1, 0, 1, "4", 1, 1, 1),
    ("steal", "STEAL", 0, 1, 1, "2", 0, 0, 1),
    ("intercept", "INTERCEPT", 0, 1, 1, "1.5", 0, 0, 1),
    ("dunk", "DUNK", 1, 0, 0, "1", 0, 0, 1),
    ("dunk_concede", "DUNK_CONCEDE", 0, 1, 0, "0", 0, 0, 0),
    ("tip_off", "TIP_OFF", 0, 0, 1, "1.5", 0, 0, 0),
    ("block_shot", "BLOCK_SHOT", 0, 1, 1, "1.2", 0, 0, 1),
    ("sideline_restart", "SIDELINE_RESTART", 1, 0, 0, "0.5", 0, 1, 0),
    ("buzzer_shot", "GENERIC", 1, 0, 1, "3.5", 1, 0, 0),
    ("shot_concede", "SHOT_CONCEDE", 0, 1, 0, "0", 0, 0, 0),
    ("transition_event", "TRANSITION_EVENT", 1, 0, 0, "0", 0, 0, 0),
]

# Zone class weights of the next play: pass, shot, pass_or_shot, dunk, steal, block_shot,
# intercept, dunk_concede, shot_concede.
WEIGHTS = {
    "CENTER": {"backcourt": [4, 0, 1, 0, 3, 0, 3, 0, 0], "midcourt": [3, 1, 2, 0, 2, 1, 2, 0, 1],
               "circle": [2, 2, 2, 2, 1, 3, 1, 2, 2], "paint": [1, 2, 1, 6, 1, 4, 1, 4, 2]},
    "GUARD": {"backcourt": [5, 0, 2, 0, 3, 0, 4, 0, 0], "midcourt": [4, 2, 3, 0, 3, 1, 3, 0, 1],
              "circle": [3, 4, 3, 1, 2, 2, 2, 1, 3], "paint": [2, 2, 2, 3, 1, 2, 1, 2, 2]},
    "FORWARD": {"backcourt": [4, 0, 2, 0, 3, 0, 3, 0, 0], "midcourt": [3, 2, 3, 0, 2, 1, 2, 0, 1],
                "circle": [2, 3, 3, 2, 2, 2, 2, 2, 2], "paint": [1, 2, 2, 5, 1, 3, 1, 3, 2]},
}
WEIGHT_COLUMNS = ["pass", "shot", "pass_or_shot", "dunk", "steal", "block_shot", "intercept", "dunk_concede", "shot_concede"]
ZONE_CLASSES = ["backcourt", "midcourt", "circle", "paint"]
SCORE_CHANCES = {"CENTER": ["0.05", "0.2", "0.4", "0.7"], "GUARD": ["0.1", "0.35", "0.5", "0.55"],
                 "FORWARD": ["0.08", "0.3", "0.45", "0.6"]}
DUNK_CHANCES = {"CENTER": "0.75", "GUARD": "0.5", "FORWARD": "0.65"}

# In court-zone order: defensive paint, defensive circle, mid-court, offensive circle, offensive paint.
COURT_AREAS = [("defensive_paint", "0.5", "0.3", "0.2"), ("defensive_circle", "0.3", "0.35", "0.35"),
               ("mid_court", "0.1", "0.3", "0.6"), ("offensive_circle", "0.3", "0.35", "0.35"),
               ("offensive_paint", "0.5", "0.3", "0.2")]


def rows(root, row, items):
    out = [XML_HEAD, f"<{root}>\n"]
    for attributes in items:
        text = " ".join(f'{key}="{value}"' for key, value in attributes)
        out.append(f"  <{row} {text}/>\n")
    out.append(f"</{root}>\n")
    return "".join(out)


def opportunities():
    items = []
    for order, (play_id, base_type, offensive, opponent_scores, timed, window, shot, pass_, retry) in enumerate(PLAYS):
        prefix = play_id.upper()
        values = {
            "base_type": base_type, "id": play_id, "name_string": f"OPPORTUNITY_NAME_{prefix}", "practice_sort_order": order,
            "offensive": offensive, "opponent_will_score": opponent_scores, "enable_steal_timer": timed,
            "enable_match_timer": 1, "show_steal_timer": timed, "allow_floating_layout": int(base_type == "GENERIC"),
            "shot_power_scalar": "1.1" if play_id == "buzzer_shot" else "1", "allow_retry": retry,
            "intro_length": "1" if offensive else "0.8", "input_window_length": window,
            "input_window_play_speed_min": "0.3", "input_window_play_speed_max": "0.5",
            "vertical_swipe_required": shot, "allow_shot": shot, "allow_pass": pass_, "popup_prefix": prefix,
            "tutorial_popup": 0, "use_generic_success_popups": int(base_type in ("TRANSITION_EVENT", "SIDELINE_RESTART")),
            "use_generic_failure_popups": int(base_type in ("TRANSITION_EVENT", "SIDELINE_RESTART", "SHOT_CONCEDE")),
            "instruction_popup_text": f"INSTRUCTION_{prefix}", "success_ok_popups": 2, "success_great_popups": 3,
            "success_poor_popups": 1, "failure_popups": 2,
        }
        items.append([(column, values[column]) for column in OPPORTUNITY_COLUMNS])
    return rows("opportunities", "opportunity", items)


def positions():
    items = []
    for position, weights in WEIGHTS.items():
        attributes = [("id", position), ("dunk_concede_score_chance", DUNK_CHANCES[position])]
        for index, zone in enumerate(ZONE_CLASSES):
            attributes.append((f"{zone}_score_chance", SCORE_CHANCES[position][index]))
            attributes += [(f"{zone}_{column}_weight", weight) for column, weight in zip(WEIGHT_COLUMNS, weights[zone])]
        attributes += [("defensive_speed_bonus_steal", "0.05"), ("defensive_speed_bonus_intercept", "0.05"),
                       ("defensive_speed_bonus_block_shot", "0.1")]
        items.append(attributes)
    return rows("positions", "position", items)


def court_areas():
    return rows("court_areas", "court_area", [
        [("id", area), ("center_weight", center), ("forward_weight", forward), ("guard_weight", guard)]
        for area, center, guard, forward in COURT_AREAS])


def main():
    TABLES.mkdir(parents=True, exist_ok=True)
    for name, text in (("opportunities_data", opportunities()), ("positions_data", positions()),
                       ("court_areas_data", court_areas())):
        (TABLES / f"{name}.xml").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
