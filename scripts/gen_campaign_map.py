#!/usr/bin/env python3
"""Writes the campaign map's built-in assets into content/Resources/:

- "CampaignMap/map_layout" (text, JSON): the map's vertical extent and, per zone (map block), the
  zone artwork's position with its flag locators (by a record's locator index), block end and icon
  locator, all in world units (y up; the camera shows 7.5 units across);
- "CampaignMap/zone_path" (animator controller): the zone models' path states "resetSource",
  "cup_NNSource1" and the unlock states "map_NNN_unlock";
- "CampaignMap/flag_clips" (text, clip file): the flag's poses and transitions, whose targets are
  the flag widget's parts (so not among the UIAnim files, which are checked on a bare node);
- "UIAnim/SinglePlayerCampaign/<node>" (text, clip files): the star's and the separators' clips.

Run through gen_content.py, which passes the number of cups in each zone and lists the text
assets in the resources manifest; the output is committed.
"""

import json
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "content" / "Resources"
ZONE_HEIGHT = 10.0
FLAG_X = 1.6

# The flag widget's children switched by the poses, and each pose's row: 1 shown, 0 hidden,
# None left as it is (2 is shown, dimmed by the code's own pose helper).
POSE_CHILDREN = [
    "flag/cup_info", "flag/cup_info/match_icon_lock", "flag/cup_info/num_cup_outline", "flag/cup_info/match_icon_complete",
    "flag/map_banner_locked", "flag/map_banner_current", "flag/map_banner_unlocked", "flag/map_banner_final",
    "flag/map_bannercrest_final", "flag/map_bannercrest_silver", "flag/crests", "flag/card_starburst", "flag/map_locked_zone"]
_ = None
POSES = {
    "cup_flag_setpos_current": [1, 0, 1, _, 0, 1, 0, 0, 0, 0, 1, 0, 0],
    "cup_flag_setpos_completed": [1, 0, 1, _, 0, 0, 1, 0, 0, 0, 1, 0, 0],
    "cup_flag_setpos_ticked": [_, 0, 0, 1, 0, 0, 1, 0, _, _, _, 0, 0],
    "cup_flag_setpos_locked": [1, 1, 0, _, 1, 0, 0, 0, 0, 0, 1, 0, _],
    "map_banner_locked_zone": [_, 1, 0, _, 0, 0, 0, 0, _, _, _, 0, 1],
    "cup_flag_setpos_final_current": [_, _, _, _, 0, 1, 0, 1, 1, 0, 0, 1, 0],
    "cup_flag_setpos_final_completed": [1, _, _, _, 0, 0, 1, 1, 1, 0, 0, 1, 0],
    "cup_flag_setpos_final_ticked": [_, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0],
    "cup_flag_setpos_final_locked": [1, 1, 0, _, 1, 0, 0, 1, 1, 0, 0, 1, 0],
    "map_banner_locked_zone_final": [_, 1, 0, _, 0, 0, 0, 0, 0, 1, _, _, 1],
    "cup_flag_setpos_semifinal_current": [1, 0, 1, _, 0, 1, 0, 1, 0, 1, 0, 1, 0],
    "cup_flag_setpos_semifinal_completed": [1, 0, 1, _, 0, 0, 1, 1, 0, 1, 0, 1, 0],
    "cup_flag_setpos_semifinal_ticked": [_, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0],
    "cup_flag_setpos_semifinal_locked": [1, 1, 0, _, 1, 0, 0, 1, 0, 1, 0, 1, 0],
    "map_banner_locked_zone_semi_final": [_, 1, 0, _, 0, 0, 0, 0, 0, 1, _, _, 1],
}
TRANSITIONS = [
    "cup_flag_current_to_complete", "cup_flag_current_to_complete_final", "cup_flag_current_to_complete_semifinal",
    "cup_flag_locked_to_current", "cup_flag_locked_to_current_final", "cup_flag_locked_to_current_semifinal",
    "map_banner_locked_zone_to_semi_final", "map_banner_locked_zone_to_final", "map_banner_locked_zone_to_blue",
    "cup_flag_complete_semifinal_to_ticked", "cup_flag_complete_final_to_ticked", "cup_flag_complete_to_ticked"]
BOUNCE = "cup_flag_current_bounce"


def r(value):
    return round(value, 3)


def pose_clip(name, row):
    targets = [{"path": path, "fadeGroup": False, "graphs": [{"property": "Visible", "keys": [[0, 1 if cell else 0]]}]}
               for path, cell in zip(POSE_CHILDREN, row) if cell is not None]
    return {"name": name, "loop": False, "start": 0, "end": 0.05, "onStart": [], "onLoop": [], "onEnd": [], "targets": targets}


def bump_clip(name, length, loop=False, size=1.12):
    keys = [[0, 1], [r(length / 2), size], [r(length), 1]]
    return {"name": name, "loop": loop, "start": 0, "end": length, "onStart": [], "onLoop": [], "onEnd": [],
            "targets": [{"path": "", "fadeGroup": False,
                         "graphs": [{"property": "ScaleX", "keys": keys}, {"property": "ScaleY", "keys": keys}]}]}


def clip_file(clips):
    return json.dumps({"animationName": clips[0]["name"], "clips": clips}, indent=1) + "\n"


def layout(zone_cups):
    zones = []
    for zone, cups in enumerate(zone_cups):
        base = zone * ZONE_HEIGHT
        # The flags climb the zone in a zig-zag, the first on the left.
        step = (ZONE_HEIGHT - 3.0) / max(cups, 1)
        locators = [[-FLAG_X if k % 2 == 0 else FLAG_X, r(1.8 + step * k), 0] for k in range(cups)]
        zones.append({"position": [0, base, 0], "blockEnd": [0, ZONE_HEIGHT, 0], "iconLocator": [2.6, 0.8, 0],
                      "locators": locators})
    return {"yMin": 0, "yMax": ZONE_HEIGHT * len(zone_cups), "zones": zones}


def zone_path(zone_cups):
    path_ends = sum(zone_cups) + 1
    states = [{"name": "resetSource", "clip": "path_reset"}]
    states += [{"name": f"cup_{k:02d}Source1", "clip": "path_grow"} for k in range(1, path_ends + 1)]
    states += [{"name": f"map_{zone:03d}_unlock", "clip": "zone_unlock"} for zone in range(len(zone_cups))]
    return {"kind": "animatorController", "parameters": [],
            "clips": [{"name": "path_reset", "length": 0.1, "loop": False}, {"name": "path_grow", "length": 1.0, "loop": False},
                      {"name": "zone_unlock", "length": 1.2, "loop": False}],
            "layers": [{"name": "Base Layer", "defaultState": "resetSource", "states": states}]}


def asset_names():
    """The resources manifest's text entries: (asset name, file below Resources/)."""
    names = [("CampaignMap/map_layout", "CampaignMap/map_layout.json"), ("CampaignMap/flag_clips", "CampaignMap/flag_clips.json")]
    names += [(f"UIAnim/SinglePlayerCampaign/{node}", f"UIAnim/SinglePlayerCampaign/{node}.json")
              for node in ["Star", "Separator", "EliteSeparator"]]
    return names


def main(zone_cups):
    folder = RESOURCES / "CampaignMap"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "map_layout.json").write_text(json.dumps(layout(zone_cups), indent=1) + "\n", encoding="utf-8")
    (folder / "zone_path.json").write_text(json.dumps(zone_path(zone_cups), indent=1) + "\n", encoding="utf-8")
    clips = RESOURCES / "UIAnim" / "SinglePlayerCampaign"
    clips.mkdir(parents=True, exist_ok=True)
    flag = [pose_clip(name, row) for name, row in POSES.items()]
    flag += [bump_clip(name, 0.4) for name in TRANSITIONS] + [bump_clip(BOUNCE, 1.0, loop=True, size=1.05)]
    (folder / "flag_clips.json").write_text(clip_file(flag), encoding="utf-8")
    (clips / "Star.json").write_text(clip_file([bump_clip("cup_flag_star_complete", 0.3, size=1.4)]), encoding="utf-8")
    (clips / "Separator.json").write_text(clip_file([bump_clip("map_separator_unlock_anim", 0.6)]), encoding="utf-8")
    (clips / "EliteSeparator.json").write_text(clip_file([bump_clip("map_separator_unlock_elite_anim", 0.6)]), encoding="utf-8")


if __name__ == "__main__":
    raise SystemExit("run scripts/gen_content.py, which passes the cups of each zone")
