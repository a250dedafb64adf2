#!/usr/bin/env python3
"""Writes the athletes' built-in resources under content/Resources/Athletes/: the animator
controller with one clip per state (lengths and event markers), the length table, the body model
and placeholder jersey-number atlas pages and tattoo sheets.

Every length is invented (seeded); the output is committed:  scripts/gen_athletes.py
"""

import json
import random
from pathlib import Path

from gen_content import png

OUT = Path(__file__).resolve().parent.parent / "content" / "Resources" / "Athletes"
SEED = 9119

# Event markers: the int each clip's "AnimationEvent" marker carries.
SLOW_MOTION, ATTACH_NOW, RELEASE_NOW, RIGHT_FOOTSTEP, LEFT_FOOTSTEP, BALL_BOUNCE = 1, 2, 4, 8, 16, 32

# The states the athletes, the play handlers and the screens play.
STATES = [
    "atk_2pt_concessnSource", "atk_3pt_concessnSource", "atk_fail01Source", "atk_fail02Source",
    "atk_success01Source", "atk_success02Source", "atk_success03Source",
    "atkball_dunk03_failSource", "atkball_dunk03_successSource", "atkball_dunk04_failSource",
    "atkball_dunk04_successSource", "atkball_dunk05_failSource", "atkball_dunk05_successSource",
    "atkball_layup01_lthand_failSource", "atkball_layup01_lthand_successSource",
    "atkball_layup01_rthand_failSource", "atkball_layup01_rthand_successSource",
    "attacker_dribble_lost01Source", "attacker_receivepass01Source", "attacker_receivepass02Source",
    "attacker_receivepass03Source", "attacker_recievepass_lt01Source", "attacker_recievepass_lt02Source",
    "attacker_recievepass_lt03Source", "attacker_recievepass_rt01Source", "attacker_recievepass_rt02Source",
    "attacker_recievepass_rt03Source", "attacker_shot01Source", "attacker_shot02Source",
    "def_block01Source", "def_block02Source", "def_block03Source", "def_bw_slowSource",
    "def_fw_shuffle_lt01Source", "def_fw_shuffle_rt01Source", "def_fw_slowSource", "def_fw_slow_handoutSource",
    "def_idle01Source", "def_idle_ballask01Source", "def_idle_ballask02Source", "def_idle_lt_02Source",
    "def_idle_ltballask03Source", "def_idle_rt_02Source", "def_idle_rtballask03Source", "def_idle_waveballaskSource",
    "def_lookpast_lt01Source", "def_lookpast_lt02Source", "def_lookpast_rt01Source", "def_lookpast_rt02Source",
    "def_ltsd_med_ctchhndsSource", "def_ltsd_slow_highhandSource", "def_ltsd_slow_lowhandSource",
    "def_lunge_ltSource", "def_lunge_rtSource", "defender_block01Source", "defender_jump_up01Source",
    "field_goal_shootSource", "jump_ball01Source", "jump_ball02Source", "pass_idleSource", "pass_passSource",
    "receiver_calling01Source",
]
DEFAULT_STATE = "def_idle01Source"

# The moving athletes' own states: the passer's pass and the attacker's dribble sequences. A
# sequence is a chain of states, each handing on to the next at its end; the chain ends in a
# looping dribble of the final hand. Only states the list above lacks are added.
PASSER_STATES = ["attacker_pass01"]
DRIBBLE_BANDS = ("Slow", "Medium", "Fast")
DRIBBLE_CHANGES = {"LeftToRight": ("lt", "rt"), "RightToLeft": ("rt", "lt"), "RightToRight": ("rt", "rt")}


def dribble_chains():
    """(state, next state or None) for every dribble state, sequences first."""
    chains = []
    for band in DRIBBLE_BANDS:
        low = band.lower()
        for change, (start, end) in DRIBBLE_CHANGES.items():
            final = f"attacker_dribble_{low}_{end}Source"
            after = final if start == end else f"attacker_dribble_{low}_cross_{start}_{end}Source"
            for variant in ("", "1"):
                chains.append((f"{band}{change}Sequence{variant}", after))
            if start != end:
                chains.append((after, final))
        for hand in ("lt", "rt"):
            chains.append((f"attacker_dribble_{low}_{hand}Source", None))
    unique = {}
    for state, after in chains:
        unique.setdefault(state, after)
    return list(unique.items())

NUMBER_PAGES = 5  # jersey numbers 0 to 99 at 23 a page
TATTOO_SHEETS = "abcdef"


def loops(state):
    if state.startswith("attacker_dribble_") and "_cross_" not in state and "lost" not in state:
        return True
    return any(part in state for part in ("idle", "_slow", "shuffle", "calling"))


def markers(state, length):
    """The clip's markers as (fraction of the length, event type)."""
    if state.endswith("Sequence") or state.endswith("Sequence1") or (state.startswith("attacker_dribble_") and "lost" not in state):
        return [(0.25, RIGHT_FOOTSTEP), (0.5, BALL_BOUNCE), (0.75, LEFT_FOOTSTEP)]
    if state in PASSER_STATES:
        return [(0.5, RELEASE_NOW)]
    if any(part in state for part in ("_slow", "shuffle", "lunge", "ltsd")):
        return [(0.25, RIGHT_FOOTSTEP), (0.75, LEFT_FOOTSTEP)]
    if "receivepass" in state or "recievepass" in state or "ctchhnds" in state:
        return [(0.4, ATTACH_NOW)]
    if "dunk" in state or "layup" in state:
        return [(0.2, SLOW_MOTION), (0.6, RELEASE_NOW)]
    if "shot" in state or "shoot" in state or state == "pass_passSource":
        return [(0.5, RELEASE_NOW)]
    if "dribble" in state or state == "pass_idleSource":
        return [(0.5, BALL_BOUNCE)]
    return []


def write(name, text):
    (OUT / name).write_text(text, encoding="utf-8")


def main():
    rng = random.Random(SEED)
    OUT.mkdir(parents=True, exist_ok=True)
    clips, states, lengths = [], [], {}
    chains = dict(dribble_chains())
    all_states = STATES + [state for state in PASSER_STATES + list(chains) if state not in STATES]
    for state in all_states:
        clip = state[: -len("Source")] if state.endswith("Source") else state + "_clip"
        length = round(rng.uniform(0.8, 1.6) if loops(state) else rng.uniform(0.6, 2.2), 2)
        events = [{"time": round(at * length, 3), "function": "AnimationEvent", "int": kind}
                  for at, kind in markers(state, length)]
        entry = {"name": clip, "length": length, "loop": loops(state)}
        if events:
            entry["events"] = events
        clips.append(entry)
        record = {"name": state, "clip": clip}
        if chains.get(state):
            record["transitions"] = [{"to": chains[state], "hasExitTime": True, "exitTime": 1, "duration": 0.1}]
        states.append(record)
        lengths[state] = length
    controller = {"kind": "animatorController", "clips": clips,
                  "layers": [{"name": "Base Layer", "defaultState": DEFAULT_STATE, "states": states}]}
    write("athlete_controller.json", json.dumps(controller, indent=1) + "\n")
    write("athlete_lengths.json", json.dumps(lengths, indent=1) + "\n")

    model = {"kind": "model", "root": {
        "name": "Athlete",
        "animator": "Athletes/athlete_controller",
        "children": [
            {"name": "Body", "mesh": "Capsule", "skinned": True, "position": [0, 1, 0],
             "material": {"name": "Athlete", "shader": "Athlete", "vectors": {"_TilePos": [0, 0, 0, 0]}}},
            {"name": "HeadLocator", "position": [0, 1.85, 0]},
        ]}}
    write("athlete_model.json", json.dumps(model, indent=1) + "\n")

    for page in range(NUMBER_PAGES):
        shade = 200 + 10 * page
        (OUT / f"numbers_page_{page}.png").write_bytes(png(4, 6, (shade, shade, shade, 255)))
        (OUT / f"numbers_alpha_page_{page}.png").write_bytes(png(4, 6, (255, 255, 255, 255)))
    for index, sheet in enumerate(TATTOO_SHEETS):
        (OUT / f"tattoo_sheet_{sheet}.png").write_bytes(png(4, 4, (40 * index, 30, 30, 255)))


if __name__ == "__main__":
    main()
