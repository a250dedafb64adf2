#!/usr/bin/env python3
"""Writes the full-screen card's result effects under content/Resources/CardEffects/: the feed
effect (the fed card, the first consumed card and one small card for each side a later one flies
in from) and the evolve effect (the evolving card and six groups of one to six small cards, also
played by the trade-up), each with its animator controller. The evolve effect's clip calls
"ShowHiddenCardFuse" part-way, where the trade-up reveals its hidden result.

Nothing is random; the output is committed:  scripts/gen_card_effects.py
"""

import json
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "Resources" / "CardEffects"
FEED_START_LENGTH = 1.0
FEED_STEP_LENGTH = 0.6
EVOLVE_LENGTH = 2.0
REVEAL_AT = 1.2
MAX_SMALL_CARDS = 6
# Side index (1 top, 2 side, 3 bottom) -> state, part, where the card starts.
FEED_SIDES = [(1, "feed_top_animSource1", "SmallCardTop", [0, 4, 0]),
              (2, "feed_side_animSource1", "SmallCardSide", [4, 0, 0]),
              (3, "feed_bottom_animSource1", "SmallCardBottom", [0, -4, 0])]


def write(name, document):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / name).write_text(json.dumps(document, indent=1) + "\n", encoding="utf-8")


def fly_in(path, start, length):
    return {"path": path, "property": "localPosition",
            "keys": [{"time": 0, "value": start}, {"time": length, "value": [0, 0, -0.1]}]}


def idle_state():
    return {"name": "Idle", "clip": "effect_idle"}


def feed_controller():
    clips = [{"name": "effect_idle", "length": 1.0, "loop": True},
             {"name": "feed_start", "length": FEED_START_LENGTH, "loop": False,
              "curves": [fly_in("SmallCard0", [0, 0, -3], FEED_START_LENGTH)]}]
    states = [idle_state(), {"name": "feed_start_animSource2", "clip": "feed_start"}]
    for _, state, part, start in FEED_SIDES:
        clip = state.replace("_animSource1", "")
        clips.append({"name": clip, "length": FEED_STEP_LENGTH, "loop": False,
                      "curves": [fly_in(part, start, FEED_STEP_LENGTH)]})
        states.append({"name": state, "clip": clip})
    return {"kind": "animatorController", "parameters": [], "clips": clips, "defaultState": "Idle", "states": states}


def evolve_controller():
    clips = [{"name": "effect_idle", "length": 1.0, "loop": True},
             {"name": "evolve_spin", "length": EVOLVE_LENGTH, "loop": False,
              "events": [{"time": REVEAL_AT, "function": "ShowHiddenCardFuse"}],
              "curves": [{"path": "BigCard", "property": "localEulerAngles",
                          "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": EVOLVE_LENGTH, "value": [0, 720, 0]}]}]}]
    states = [idle_state(), {"name": "animSource", "clip": "evolve_spin"}]
    return {"kind": "animatorController", "parameters": [], "clips": clips, "defaultState": "Idle", "states": states}


def card(name, position, scale=0.4):
    return {"name": name, "mesh": "Quad", "position": position, "scale": [scale, scale * 1.5, 1],
            "material": {"name": name.lower(), "shader": "Card"}}


def feed_model():
    children = [card("BigCard", [0, 0, 0], 1.0), card("SmallCard0", [0, 0, -3])]
    children += [card(part, start) for _, _, part, start in FEED_SIDES]
    return {"kind": "model", "root": {"name": "FeedEffect", "active": False,
                                      "animator": "CardEffects/feed_effect_controller", "children": children}}


def evolve_model():
    groups = []
    for count in range(1, MAX_SMALL_CARDS + 1):
        cards = [card(f"Card{i}", [(i - (count - 1) / 2) * 0.6, -1.6, -0.5]) for i in range(count)]
        groups.append({"name": f"SmallCards{count}", "active": False, "children": cards})
    return {"kind": "model", "root": {"name": "EvolveEffect", "active": False,
                                      "animator": "CardEffects/evolve_effect_controller",
                                      "children": [card("BigCard", [0, 0, 0], 1.0)] + groups}}


def main():
    write("feed_effect_controller.json", feed_controller())
    write("evolve_effect_controller.json", evolve_controller())
    write("feed_effect.json", feed_model())
    write("evolve_effect.json", evolve_model())


if __name__ == "__main__":
    main()
