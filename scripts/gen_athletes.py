#!/usr/bin/env python3
"""Writes the athletes' built-in resources under content/Resources/Athletes/: the animator
controller with one clip per state (lengths and event markers), the length table, the body model
with its heads, the hair, beard and accessory models of each body type, the colour atlas of
hair, beards and accessories, the jersey-number atlas pages and placeholder tattoo sheets.

Every length is invented (seeded); the output is committed:  scripts/gen_athletes.py
"""

import json
import math
import random
import struct
import zlib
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
# The line-up picture's poses; drawn last so that the states above keep their lengths.
RESULTS_STATES = [f"results_{result}_{side}_0{pose}Source"
                  for result in ("win", "lost") for side in ("left", "middle", "right") for pose in (1, 2, 3)]
# The dunks' run-up and take-off clips and the first dunk's four phases, which the cut-scene
# plays chain by their ends; drawn after the poses so that every state above keeps its length.
DUNK_PATTERNS = ["attacker_dunk_{0}02", "atkball_layup01_rthand_{0}Source", "atkball_layup01_lthand_{0}Source",
                 "atkball_dunk03_{0}Source", "atkball_dunk04_{0}Source", "atkball_dunk05_{0}Source"]
DUNK_RUN_UP_STATES = [p.format(phase) for p in DUNK_PATTERNS for phase in ("entry", "input")]
DUNK_STATES = DUNK_RUN_UP_STATES + [DUNK_PATTERNS[0].format(phase) for phase in ("success", "fail")]
# The card portraits' poses, which the card camera table names; drawn last of all.
PORTRAIT_STATES = ["player_idle01Source", "pose_ball01Source"]
# The customise screen's looping pose; after the portraits so that every state above keeps its length.
CUSTOMISE_STATES = ["player_idle01_customiseSource"]
# The story popup's athlete faces, by expression and side; last, so that every state above keeps its length.
STORY_STATES = [f"player_ui_{mood}_{side}01Source" for side in ("left", "right") for mood in ("good", "neutral", "bad")]
DEFAULT_STATE = "def_idle01Source"
BALL_LOCATOR = [0.3, 1.2, 0.35]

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
NUMBERS_PER_PAGE = 23
NUMBER_COLUMNS, NUMBER_ROWS, NUMBER_CELL = 4, 6, 32  # a page's grid of cells, each this many pixels square
# A 3 x 5 block figure per digit, rows from the top.
DIGITS = {"0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
          "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
          "8": "111101111101111", "9": "111101111001111"}
# Where the number sits on the front and the back of the uniform box, as parts of the face's
# width and height: the chest and the shoulders.
NUMBER_PATCH = ((0.22, 0.78), (0.5, 0.86))
# The model parts; the card table's looks stay within these (scripts/gen_content.py).
BODY_TYPES = ("center", "guard", "forward")
HEADS = 15
HAIRS = 7
BEARDS = 3
HEAD_ACCS = 1
BODY_ACCS = 1
TATTOO_SHEETS = "abcdef"


def loops(state):
    if state.startswith("attacker_dribble_") and "_cross_" not in state and "lost" not in state:
        return True
    return any(part in state for part in ("idle", "_slow", "shuffle", "calling", "results_"))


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
    if state in DUNK_RUN_UP_STATES:
        return []
    if "concessn" in state:
        # The conceded jump shots let go of the ball on their way up.
        return [(0.6, RELEASE_NOW)]
    if "dunk" in state or "layup" in state:
        return [(0.2, SLOW_MOTION), (0.6, RELEASE_NOW)]
    if "shot" in state or "shoot" in state or state == "pass_passSource":
        return [(0.5, RELEASE_NOW)]
    if "dribble" in state or state == "pass_idleSource":
        return [(0.5, BALL_BOUNCE)]
    return []


def png_cells(width, height, pixels):
    """A PNG of one RGBA pixel per cell, rows from the top."""
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in pixels[row * width:(row + 1) * width]) for row in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def number_cell(number):
    """The cell of one number: (cover, is outline) per pixel, rows from the top. White figures
    with a dark edge read on any strip."""
    text = str(number)
    scale = 4 if len(text) <= 2 else 2
    gap = scale
    width = len(text) * 3 * scale + (len(text) - 1) * gap
    left, top = (NUMBER_CELL - width) // 2, (NUMBER_CELL - 5 * scale) // 2
    figure = set()
    for i, digit in enumerate(text):
        x0 = left + i * (3 * scale + gap)
        for bit, on in enumerate(DIGITS[digit]):
            if on == "1":
                bx, by = x0 + (bit % 3) * scale, top + (bit // 3) * scale
                figure.update((bx + dx, by + dy) for dx in range(scale) for dy in range(scale))
    edge = {(x + dx, y + dy) for x, y in figure for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - figure
    return figure, edge


def number_pages():
    """Each page's colour and cover images: number page * 23 + cell in the cells read left to right,
    top to bottom; the 24th cell stays empty."""
    width, height = NUMBER_COLUMNS * NUMBER_CELL, NUMBER_ROWS * NUMBER_CELL
    pages = []
    for page in range(NUMBER_PAGES):
        colour = [(20, 20, 24, 255)] * (width * height)
        cover = [(0, 0, 0, 255)] * (width * height)
        for cell in range(NUMBERS_PER_PAGE):
            cx, cy = (cell % NUMBER_COLUMNS) * NUMBER_CELL, (cell // NUMBER_COLUMNS) * NUMBER_CELL
            figure, edge = number_cell(page * NUMBERS_PER_PAGE + cell)
            for (x, y), shade in [(p, 250) for p in figure] + [(p, 20) for p in edge]:
                at = (cy + y) * width + cx + x
                colour[at] = (shade, shade, shade, 255)
                cover[at] = (255, 255, 255, 255)
        pages.append((png_cells(width, height, colour), png_cells(width, height, cover)))
    return pages


def number_patch_uvs():
    """The uniform box's second uv channel: on its back (-z) and front (+z) faces the corners
    carry their place relative to the number patch, so the patch reads 0 to 1; every other face
    reads -1, outside any number. A box face's corners have the uvs (0, 0), (0, 1), (1, 1), (1, 0)."""
    (u0, u1), (v0, v1) = NUMBER_PATCH
    corners = [[round((u - u0) / (u1 - u0), 4), round((v - v0) / (v1 - v0), 4)] for u, v in ((0, 0), (0, 1), (1, 1), (1, 0))]
    faces = [corners, corners] + [[[-1, -1]] * 4] * 4
    return {"1": [pair for face in faces for pair in face]}


def write(name, text):
    path = OUT / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


# The skin's own colour, under the tint of the card's skin tone: the tone table's tints are shades
# of a skin, so its lightest tone (a white tint) is this light skin, not a white surface.
SKIN_TEXTURE = "Athletes/skin"
SKIN_BASE = (242, 201, 168, 255)


def surface(name):
    return {"name": name, "shader": "Athlete",
            "floats": {"_SkinBlendFactor": 0.5}, "colors": {"_SkinTint": [1, 1, 1, 1]},
            "textures": {"_MainTex": SKIN_TEXTURE}}


def tattoo_regions():
    """The body's tattoo channels 1 to 4 (right arm, left arm, right leg twice): the vertices of a
    region carry their place in one tattoo cell, all others (0, 0). The body is a box shape of 24
    vertices, four per face: +x is the right arm, -x the left, the front's lower corners the leg."""
    corners = [[0.03, 0.03], [0.22, 0.03], [0.22, 0.47], [0.03, 0.47]]
    regions = {"1": range(8, 12), "2": range(12, 16), "3": (0, 1), "4": (4, 5)}
    channels = {}
    for channel, vertices in regions.items():
        channels[channel] = [corners[v % 4] if v in vertices else [0, 0] for v in range(24)]
    return channels


def head(n):
    # In the head's own units (a sphere of radius 0.5): the eyes sit on its front, dark so they read.
    eye = lambda side, x: {"name": f"{side}_eye", "mesh": "Sphere", "position": [x, 0.08, 0.42], "scale": [0.15, 0.13, 0.15],
                           "material": {"name": "AthleteEye", "shader": "Athlete", "colors": {"_Color": [0.08, 0.07, 0.07, 1]}}}
    return {"name": f"Head{n:02d}", "mesh": "Sphere", "scale": [0.25, 0.28, 0.25], "material": surface("AthleteHead"),
            "children": [{"name": "Face", "children": [eye("left", -0.17), eye("right", 0.17)]}]}


def part(name, mesh, position, scale):
    """A placeholder part model coloured from the atlas."""
    return {"kind": "model", "root": {"name": name, "children": [
        {"name": f"{name}_mesh", "mesh": mesh, "position": position, "scale": scale,
         "material": {"name": name, "shader": "AthleteAccessory", "vectors": {"_OffsetUV": [0, 0, 0, 0]}}}]}}


def write_parts():
    """Every part a card's looks can name: "Athletes/<type>/…" as the model assembly builds it."""
    for body in BODY_TYPES:
        for acc in range(1, BODY_ACCS + 1):
            name = f"player_{body}_01_body_acc_{acc:02d}"
            write(f"{body}/BodyAcc/{name}.json", json.dumps(part(name, "Cube", [0, 1.2, 0], [0.5, 0.1, 0.5])) + "\n")
        for h in range(1, HEADS + 1):
            head_name = f"player_{body}_01_head_{h:02d}"
            for folder, kind, count, mesh, position, scale in (
                    ("Hair", "hair", HAIRS, "Sphere", [0, 1.98, 0], [0.26, 0.12, 0.26]),
                    ("Beard", "beard", BEARDS, "Cube", [0, 1.75, 0.08], [0.16, 0.08, 0.06]),
                    ("Accesories", "head_acc", HEAD_ACCS, "Cylinder", [0, 1.92, 0], [0.27, 0.03, 0.27])):
                for variant in range(1, count + 1):
                    name = f"{head_name}_{kind}_{variant:02d}"
                    write(f"{body}/{folder}/{h:02d}/{name}.json",
                          json.dumps(part(name, mesh, position, scale)) + "\n")


# The torso box (a 1 x 2 x 1 shape) and the figure's joints, in metres above the floor; the
# athlete faces +z and its left is -x.
TORSO_CENTRE = [0, 1.3, 0]
TORSO_SCALE = [0.36, 0.15, 0.22]
SHOULDER = [0.3, 1.56, 0]
HIP = [0.12, 0.84, 0]
ARM_LENGTH, LEG_LENGTH = 0.7, 0.8
SHOE = [0.14, 0.08, 0.28]


def under_torso(part, centre, size):
    """A part placed in metres inside the torso, whose scale its children inherit."""
    part["position"] = [round((c - t) / s, 4) for c, t, s in zip(centre, TORSO_CENTRE, TORSO_SCALE)]
    part["scale"] = [round(n / s, 4) for n, s in zip(size, TORSO_SCALE)]
    return part


def limbs():
    """Arms and legs hang from their joints, so a clip turns them about the shoulder or hip; the
    skin parts take the body's skin tone, the shoes keep their own colour."""
    def limb(name, joint, length, width, extra=()):
        return {"name": name, "position": joint, "children": [
            {"name": f"{name}Skin", "mesh": "Capsule", "position": [0, -length / 2, 0],
             "scale": [width, length / 2, width], "material": surface("AthleteSkin")}] + list(extra)}

    def shoe(side):
        return {"name": f"{side}Shoe", "mesh": "Cube", "position": [0, -LEG_LENGTH + SHOE[1] / 2, 0.05], "scale": SHOE,
                "material": {"name": "AthleteShoe", "shader": "Athlete", "colors": {"_Color": [0.12, 0.12, 0.14, 1]}}}
    return {"name": "Limbs", "children": [
        {"name": "Neck", "mesh": "Capsule", "position": [0, 1.68, 0], "scale": [0.13, 0.06, 0.13],
         "material": surface("AthleteSkin")},
        limb("LeftArm", [-SHOULDER[0], SHOULDER[1], 0], ARM_LENGTH, 0.11),
        limb("RightArm", [SHOULDER[0], SHOULDER[1], 0], ARM_LENGTH, 0.11),
        limb("LeftLeg", [-HIP[0], HIP[1], 0], LEG_LENGTH, 0.16, [shoe("Left")]),
        limb("RightLeg", [HIP[0], HIP[1], 0], LEG_LENGTH, 0.16, [shoe("Right")]),
    ]}


def limb_curves(state, length, release):
    """Arms and legs swing in the stepping and dribbling clips and go up for shots, blocks and
    jumps; every clip keys them, so none keeps another's pose."""
    def curve(path, keys):
        return {"path": f"Limbs/{path}", "property": "localEulerAngles",
                "keys": [{"time": round(t, 3), "value": [round(a, 1), 0, round(z, 1)]} for t, a, z in keys]}
    reach = any(part in state for part in ("shot", "shoot", "block", "jump", "dunk", "layup", "concessn", "ballask", "calling"))
    steps = any(part in state for part in ("_slow", "shuffle", "lunge", "dribble", "Sequence", "receivepass", "recievepass"))
    quarter = [length * f for f in (0, 0.25, 0.5, 0.75, 1)]
    if reach:
        up = release if release else length * 0.5
        arm = [(0, -20, 0), (up, -165, 0), (length, -40, 0)]
        return [curve("LeftArm", [(t, a, -z - 8) for t, a, z in arm]), curve("RightArm", [(t, a, z + 8) for t, a, z in arm]),
                curve("LeftLeg", [(0, 0, 0), (length, 0, 0)]), curve("RightLeg", [(0, 0, 0), (length, 0, 0)])]
    if steps:
        swing = [0, 28, 0, -28, 0]
        return [curve("LeftArm", [(t, -s * 0.8, -8) for t, s in zip(quarter, swing)]),
                curve("RightArm", [(t, s * 0.8 - (35 if "dribble" in state else 0), 8) for t, s in zip(quarter, swing)]),
                curve("LeftLeg", [(t, s, 0) for t, s in zip(quarter, swing)]),
                curve("RightLeg", [(t, -s, 0) for t, s in zip(quarter, swing)])]
    sway = [(t, 4 * math.sin(2 * math.pi * t / length) if length else 0, 0) for t in quarter]
    return [curve("LeftArm", [(t, a, -8) for t, a, _ in sway]), curve("RightArm", [(t, -a, 8) for t, a, _ in sway]),
            curve("LeftLeg", [(0, 0, 0), (length, 0, 0)]), curve("RightLeg", [(0, 0, 0), (length, 0, 0)])]


def main():
    rng = random.Random(SEED)
    OUT.mkdir(parents=True, exist_ok=True)
    clips, states, lengths = [], [], {}
    chains = dict(dribble_chains())
    # The results poses come last so that the other clips keep their generated lengths.
    all_states = STATES + [state for state in PASSER_STATES + list(chains) if state not in STATES] + RESULTS_STATES + DUNK_STATES + PORTRAIT_STATES + CUSTOMISE_STATES + STORY_STATES
    for state in all_states:
        clip = state[: -len("Source")] if state.endswith("Source") else state + "_clip"
        length = round(rng.uniform(0.8, 1.6) if loops(state) else rng.uniform(0.6, 2.2), 2)
        events = [{"time": round(at * length, 3), "function": "AnimationEvent", "int": kind}
                  for at, kind in markers(state, length)]
        entry = {"name": clip, "length": length, "loop": loops(state)}
        if events:
            entry["events"] = events
        release = [e["time"] for e in events if e["int"] == RELEASE_NOW]
        entry["curves"] = limb_curves(state, length, release[0] if release else None)
        if release:
            # The hand carries the ball up to where it lets go.
            entry["curves"].append({"path": "BallLocator", "property": "localPosition", "keys": [
                {"time": 0, "value": BALL_LOCATOR}, {"time": release[0], "value": [0.1, 2.4, 0.3]}]})
        clips.append(entry)
        record = {"name": state, "clip": clip}
        if chains.get(state):
            record["transitions"] = [{"to": chains[state], "hasExitTime": True, "exitTime": 1, "duration": 0.1}]
        states.append(record)
        lengths[state] = length
    # An athlete that has played nothing yet is in the entry state; stopping it there holds the idle
    # pose. Its clip is the idle's, so no other clip changes.
    states.append({"name": "EntryState", "clip": DEFAULT_STATE[: -len("Source")]})
    lengths["EntryState"] = lengths[DEFAULT_STATE]
    controller = {"kind": "animatorController", "clips": clips,
                  "layers": [{"name": "Base Layer", "defaultState": DEFAULT_STATE, "states": states}]}
    write("athlete_controller.json", json.dumps(controller, indent=1) + "\n")
    write("athlete_lengths.json", json.dumps(lengths, indent=1) + "\n")

    model = {"kind": "model", "root": {
        "name": "Athlete",
        "animator": "Athletes/athlete_controller",
        "children": [
            # The torso's skin under the jersey, which carries the jersey-and-shorts uniform.
            {"name": "Body", "mesh": "Capsule", "skinned": True, "position": TORSO_CENTRE, "scale": TORSO_SCALE,
             "material": surface("AthleteSkin"), "uvs": tattoo_regions(),
             "children": [
                 under_torso({"name": "Armpits", "mesh": "Cube", "skinned": True, "material": surface("AthleteArmpits")},
                             [0, 1.5, 0], [0.42, 0.08, 0.2]),
                 under_torso({"name": "Uniform", "mesh": "Cube", "skinned": True, "uvs": number_patch_uvs(),
                              "material": {"name": "AthleteUniform", "shader": "Athlete",
                                           "vectors": {"_TilePos": [0, 0, 0, 0],
                                                       "_TileSize": [1 / NUMBER_COLUMNS, 1 / NUMBER_ROWS, 0, 0],
                                                       "_RimLightDirectionBody": [0, 0, 0, 0]}}},
                             [0, 1.21, 0], [0.48, 0.82, 0.28]),
             ]},
            limbs(),
            {"name": "Heads", "position": [0, 1.85, 0], "children": [head(n) for n in range(1, HEADS + 1)]},
            {"name": "BodyAccessories"},
            {"name": "HeadLocator", "position": [0, 1.85, 0]},
            {"name": "BallLocator", "position": BALL_LOCATOR},
            {"name": "LeftToes", "position": [-0.15, 0.05, 0.15]},
            {"name": "CameraLookAt", "position": [0, 1.6, 0]},
        ]}}
    write("athlete_model.json", json.dumps(model, indent=1) + "\n")

    write_parts()
    # 16 × 16 colours, one per cell of the atlas.
    atlas_rng = random.Random(SEED + 1)
    cells = [tuple(atlas_rng.randint(0, 255) for _ in range(3)) + (255,) for _ in range(256)]
    (OUT / "hair_acc_colour_atlas.png").write_bytes(png_cells(16, 16, cells))
    for page, (colour, cover) in enumerate(number_pages()):
        (OUT / f"numbers_page_{page}.png").write_bytes(colour)
        (OUT / f"numbers_alpha_page_{page}.png").write_bytes(cover)
    (OUT / "skin.png").write_bytes(png(4, 4, SKIN_BASE))
    for index, sheet in enumerate(TATTOO_SHEETS):
        (OUT / f"tattoo_sheet_{sheet}.png").write_bytes(png(4, 4, (40 * index, 30, 30, 255)))


if __name__ == "__main__":
    main()
