#!/usr/bin/env python3
"""Writes the confirm-match screen's built-in layout, "ConfirmMatchMenu/layout" (text, JSON), into
content/Resources/, and names its clip file and texts for gen_content.py.

The layout is a list of nodes in building order. Each node has a "path" under the screen's root
(parents come first), its anchors "min" and "max" (fractions of the parent; the node fills them),
and optionally: "size" (reference pixels added to the anchors' extent, so a node anchored at one
point has that size), "pivot" (its pivot, [0.5, 0.5] unless given), "colour" (an image, [r, g, b, a]), "button" (the image takes presses), "text"
(a label of that size in reference pixels), "align" (the label's anchor, "MiddleCenter" unless
given), "key" (the label shows that string key) and
"active" (false: hidden until the screen shows it). The screen is 540 x 960 design pixels;
the HUD's top tray covers the top 9 per cent.

Run through gen_content.py, which lists the asset in the resources manifest and merges the clips
and strings below; nothing is random and the output is committed.
"""

import json
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "content" / "Resources"
LAYOUT = "ConfirmMatchMenu/layout"
LINE_UP = 5

# The screen's animation component plays the share clips (match/UIConfirmMatch.cpp).
UI_SCREENS = {"ConfirmMatchMenu": {"Window": ["confirm_match_menu_share_flash", "confirm_match_menu_share_on_nocode",
                                              "confirm_match_menu_share_off"]}}

STRINGS = {
    "CONFIRM_MATCH_PLAY": "Play", "CONFIRM_MATCH_GET_ENERGY": "Get energy", "CONFIRM_MATCH_VERSUS": "VS",
    "CONFIRM_MATCH_BACK": "Back", "CONFIRM_MATCH_SHARE": "Share", "CONFIRM_MATCH_AUTO_RECORD": "Record my matches",
    "CONFIRM_MATCH_ENERGY_COST": "Energy",
}

BACKDROP = [0.07, 0.1, 0.22, 1]
OPPONENT_PANEL = [0.55, 0.14, 0.16, 0.45]
PLAYER_PANEL = [0.14, 0.32, 0.6, 0.45]
GOLD = [0.93, 0.72, 0.18, 1]
GREY = [0.42, 0.44, 0.48, 1]
SKILL_PANEL = [0.0, 0.0, 0.0, 0.55]
RINGS = [[0.85, 0.85, 0.85, 1], [0.8, 0.5, 0.25, 1], [0.75, 0.78, 0.82, 1], [0.95, 0.78, 0.2, 1], [0.7, 0.9, 0.95, 1]]
RING_NAMES = ["NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"]


def node(path, lo, hi, **extra):
    entry = {"path": path, "min": lo, "max": hi}
    entry.update(extra)
    return entry


def team(name, lo, hi, panel):
    """One line-up: the name and rank row, the rings, five card slots and the captain's skill panel."""
    nodes = [node(name, lo, hi, colour=panel),
             # Anchored at one point: the name's width follows its text.
             node(f"{name}/TeamName", [0.03, 0.91], [0.03, 0.91], size=[310, 40], pivot=[0, 0.5], text=28, align="MiddleLeft"),
             node(f"{name}/TeamRank", [0.66, 0.84], [0.82, 0.98], text=24, align="MiddleRight"),
             node(f"{name}/Rings", [0.85, 0.84], [0.97, 0.98])]
    nodes += [node(f"{name}/Rings/{ring}", [0, 0], [1, 1], colour=RINGS[i], active=False) for i, ring in enumerate(RING_NAMES)]
    nodes.append(node(f"{name}/Cards", [0.01, 0.3], [0.99, 0.82]))
    width = 1.0 / LINE_UP
    nodes += [node(f"{name}/Cards/Card{i}", [round(i * width + 0.005, 3), 0], [round((i + 1) * width - 0.005, 3), 1])
              for i in range(LINE_UP)]
    nodes += [node(f"{name}/SkillBG", [0.02, 0.02], [0.98, 0.28], colour=SKILL_PANEL, active=False),
              node(f"{name}/SkillNode", [0.02, 0.02], [0.98, 0.28], active=False),
              node(f"{name}/SkillNode/SkillText", [0.02, 0.55], [0.98, 0.98], text=20),
              node(f"{name}/SkillNode/SkillDescription", [0.02, 0.02], [0.98, 0.55], text=16)]
    return nodes


def button(path, lo, hi, colour, key, size=26):
    return [node(path, lo, hi, colour=colour, button=True), node(f"{path}/Text", [0, 0], [1, 1], text=size, key=key)]


def layout():
    nodes = [node("Backdrop", [0, 0], [1, 1], colour=BACKDROP)]
    nodes += button("BackButton", [0.02, 0.82], [0.22, 0.87], GREY, "CONFIRM_MATCH_BACK", 20)
    nodes += button("ShareButton", [0.78, 0.82], [0.98, 0.87], GREY, "CONFIRM_MATCH_SHARE", 20)
    nodes += [node("GoogleBadge", [0.3, 0.82], [0.7, 0.87], colour=[0.1, 0.1, 0.1, 1], active=False),
              node("IosBadge", [0.3, 0.82], [0.7, 0.87], colour=[0.1, 0.1, 0.1, 1], active=False)]
    nodes += team("Opponent", [0.03, 0.5], [0.97, 0.81], OPPONENT_PANEL)
    nodes.append(node("Versus", [0.4, 0.455], [0.6, 0.495], text=30, key="CONFIRM_MATCH_VERSUS"))
    nodes += team("Player", [0.03, 0.15], [0.97, 0.45], PLAYER_PANEL)
    nodes += [node("EnergyLabel", [0.04, 0.1], [0.2, 0.145], text=20, align="MiddleLeft", key="CONFIRM_MATCH_ENERGY_COST"),
              node("EnergyCost", [0.2, 0.1], [0.34, 0.145], text=28, align="MiddleLeft")]
    # The recording switch: its check mark is the first child of its second child.
    nodes += [node("anglebtn_auto_record", [0.5, 0.1], [0.96, 0.145], colour=GREY, button=True),
              node("anglebtn_auto_record/Text", [0.0, 0], [0.8, 1], text=18, key="CONFIRM_MATCH_AUTO_RECORD"),
              node("anglebtn_auto_record/CheckBox", [0.82, 0.1], [0.98, 0.9], colour=[1, 1, 1, 1]),
              node("anglebtn_auto_record/CheckBox/CheckMark", [0.15, 0.15], [0.85, 0.85], colour=[0.2, 0.7, 0.3, 1],
                   active=False)]
    nodes += button("GetEnergyGold", [0.04, 0.02], [0.46, 0.095], GOLD, "CONFIRM_MATCH_GET_ENERGY")
    nodes += button("GetEnergyGray", [0.04, 0.02], [0.46, 0.095], GREY, "CONFIRM_MATCH_GET_ENERGY")
    nodes += button("ConfirmGold", [0.54, 0.02], [0.96, 0.095], GOLD, "CONFIRM_MATCH_PLAY")
    nodes += button("ConfirmGray", [0.54, 0.02], [0.96, 0.095], GREY, "CONFIRM_MATCH_PLAY")
    nodes.append(node("ConfirmGray/GrayEnergyCost", [0.7, 0], [0.98, 1], text=20, align="MiddleRight"))
    return {"nodes": nodes}


def asset_names():
    return [(LAYOUT, "ConfirmMatchMenu/layout.json")]


def strings():
    return dict(STRINGS)


def main():
    path = RESOURCES / "ConfirmMatchMenu" / "layout.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(layout(), indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
