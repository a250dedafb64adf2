#!/usr/bin/env python3
"""Writes the card reveal's built-in resources under content/Resources/CardReveal/: the pack model
(the pack on "3dPack" with the draft animator, the card with its two pack halves, the scissors,
the burn background, three particle emitters, the swipe trail and the five pack materials) and
the three animator controllers whose clips call the reveal back.

Nothing is random; the output is committed:  scripts/gen_card_reveal.py
"""

import json
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "Resources" / "CardReveal"
MAX_CARDS = 5
# Each card's clip: the button waits, the card swishes in with its skills, then the button frees,
# after the button routine's own 1.5 s so that no earlier routine frees it during the next card.
CARD_CLIP_LENGTH = 1.7
SKILL_IN_AT = 0.5
ANIM_END_AT = 1.6
PACK_MATERIALS = [("Friend", [0.85, 0.2, 0.2, 1]), ("Gold", [0.95, 0.8, 0.2, 1]), ("Premium", [0.2, 0.75, 0.3, 1]),
                  ("Super", [0.95, 0.5, 0.1, 1]), ("Champion", [0.5, 0.2, 0.8, 1])]


def write(name, document):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / name).write_text(json.dumps(document, indent=1) + "\n", encoding="utf-8")


def event(time, function, value=None):
    entry = {"time": time, "function": function}
    if value is not None:
        entry["int"] = value
    return entry


def card_clip(name, index, first):
    events = [event(0.02, "DeactivateActivateBtn")]
    if first:
        events.append(event(0.05, "DoBackgroundChangeAnim"))
    events += [event(SKILL_IN_AT, "SkillIn", index), event(ANIM_END_AT, "AnimEnd")]
    return {"name": name, "length": CARD_CLIP_LENGTH, "loop": False, "events": events,
            "curves": [{"path": "Card", "property": "localScale",
                        "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": SKILL_IN_AT, "value": [1.2, 1.2, 1.2]}]}]}


def draft_controller():
    clips = [{"name": "intro", "length": 1.0, "loop": False, "events": [event(0.95, "IntroAnimationEnded")]},
             {"name": "wait_for_cut", "length": 1.0, "loop": True},
             card_clip("reveal_single", 0, True)]
    clips += [card_clip(f"reveal_card_{n}", n - 1, n == 1) for n in range(1, MAX_CARDS + 1)]
    start = {"parameter": "StartDraft", "mode": "if"}
    states = [
        {"name": "Intro", "clip": "intro", "transitions": [{"to": "WaitForCut", "hasExitTime": True, "exitTime": 1, "duration": 0}]},
        {"name": "WaitForCut", "clip": "wait_for_cut", "transitions": [
            {"to": "SingleCard", "conditions": [start, {"parameter": "IsSingleCard", "mode": "if"}], "duration": 0},
            {"to": "Card1", "conditions": [start, {"parameter": "IsSingleCard", "mode": "ifNot"}], "duration": 0}]},
        {"name": "SingleCard", "clip": "reveal_single"},
    ]
    for n in range(1, MAX_CARDS + 1):
        state = {"name": f"Card{n}", "clip": f"reveal_card_{n}"}
        if n < MAX_CARDS:
            state["transitions"] = [{"to": f"Card{n + 1}", "conditions": [
                {"parameter": "NumCards", "mode": "greater", "threshold": n}], "duration": 0}]
        states.append(state)
    return {"kind": "animatorController",
            "parameters": [{"name": "NumCards", "type": "int", "default": 1},
                           {"name": "IsSingleCard", "type": "bool"}, {"name": "StartDraft", "type": "bool"}],
            "clips": clips, "layers": [{"name": "Base Layer", "defaultState": "Intro", "states": states}]}


def card_controller():
    return {"kind": "animatorController",
            "parameters": [{"name": "SwipeCompleted", "type": "bool"}],
            "clips": [{"name": "card_idle", "length": 1.0, "loop": True},
                      {"name": "card_cut", "length": 0.6, "loop": False,
                       "events": [event(0.3, "SetSortOrder", 2)],
                       "curves": [{"path": "PackTop", "property": "localPosition",
                                   "keys": [{"time": 0, "value": [0, 0.5, 0]}, {"time": 0.6, "value": [0, 1.5, 0]}]}]}],
            "states": [{"name": "Idle", "clip": "card_idle", "transitions": [
                           {"to": "Cut", "conditions": [{"parameter": "SwipeCompleted", "mode": "if"}], "duration": 0}]},
                       {"name": "Cut", "clip": "card_cut"}],
            "defaultState": "Idle"}


def scissors_controller():
    return {"kind": "animatorController",
            "parameters": [{"name": "ShowScissors", "type": "bool", "default": True}],
            "clips": [{"name": "scissors_idle", "length": 1.0, "loop": True},
                      {"name": "scissors_hide", "length": 0.3, "loop": False,
                       "curves": [{"path": "", "property": "localScale",
                                   "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.3, "value": [0, 0, 0]}]}]}],
            "states": [{"name": "Shown", "clip": "scissors_idle", "transitions": [
                           {"to": "Hidden", "conditions": [{"parameter": "ShowScissors", "mode": "ifNot"}], "duration": 0}]},
                       {"name": "Hidden", "clip": "scissors_hide"}],
            "defaultState": "Shown"}


def pack_material(name, colour):
    return {"name": f"pack_{name.lower()}", "shader": "CardPack", "colors": {"_Color": colour}}


def model():
    friend = pack_material(*PACK_MATERIALS[0])
    return {"kind": "model", "root": {
        "name": "3dPack", "animator": "CardReveal/draft_controller",
        "children": [
            {"name": "Card", "animator": "CardReveal/card_controller", "children": [
                {"name": "PackTop", "mesh": "Cube", "position": [0, 0.5, 0], "scale": [1.2, 1, 0.1], "material": friend},
                {"name": "PackBot", "mesh": "Cube", "position": [0, -0.5, 0], "scale": [1.2, 1, 0.1], "material": friend}]},
            {"name": "Scissors", "mesh": "Quad", "position": [-0.8, 0.1, -0.2], "scale": [0.3, 0.3, 1],
             "animator": "CardReveal/scissors_controller"},
            {"name": "BurnBackground", "mesh": "Quad", "position": [0, 0, 2], "scale": [8, 8, 1], "active": False,
             "material": {"name": "burn_background", "shader": "BurnBackground", "floats": {"_StartTime": 0}}},
            {"name": "Particles0", "position": [-1, 1, 0], "particles": {"loop": True, "duration": 2}},
            {"name": "Particles1", "position": [1, 1, 0], "particles": {"loop": True, "duration": 2}},
            {"name": "Particles2", "position": [0, -1, 0], "particles": {"loop": True, "duration": 2}},
            {"name": "SwipeTrail", "trail": {"time": 0.25, "minVertexDistance": 0.02, "emitting": False}},
            {"name": "PackMaterials", "active": False, "children": [
                {"name": name, "mesh": "Quad", "material": pack_material(name, colour)} for name, colour in PACK_MATERIALS]},
        ]}}


def main():
    write("draft_controller.json", draft_controller())
    write("card_controller.json", card_controller())
    write("scissors_controller.json", scissors_controller())
    write("card_reveal.json", model())


if __name__ == "__main__":
    main()
