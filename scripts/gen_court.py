#!/usr/bin/env python3
"""Writes the power plays' court model, "Court/court" (an engine model, JSON), into content/Resources/.

The court frame is metres, y up, the centre of the court at the origin, x across (the floor is
15.2 wide) and z along (28.7 long); the player's team attacks toward +z, at the opponents' hoop.
The floor carries its painted lines as thin boxes just above it (the sidelines, baselines and
halfway line, the centre circle, both keys with their free-throw circles and the three-point
lines), each hoop a post, an arm, the backboard, a rim of short segments and a net; around the
floor lies a dark apron with low stands. The parts the game looks up by name (the hoops' markers,
the ball, the hands, the effects) are kept as they are. Nothing is random; the output is committed.
"""

import json
import math
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "content" / "Resources"

HALF_WIDTH, HALF_LENGTH = 7.6, 14.35
LINE_WIDTH, LINE_HEIGHT, LINE_Y = 0.06, 0.004, 0.003
RIM_HEIGHT, RIM_RADIUS = 3.05, 0.23
HOOP_Z = 13.1
# From the baseline: the hoop's centre and the key.
RIM_FROM_BASELINE = HALF_LENGTH - HOOP_Z + 0.375
KEY_WIDTH, KEY_LENGTH = 4.9, 5.8
FREE_THROW_RADIUS, CENTRE_RADIUS, THREE_RADIUS, THREE_SIDE = 1.8, 1.8, 6.75, 6.6

WOOD = [0.82, 0.6, 0.36, 1]
KEY = [0.55, 0.2, 0.18, 1]
LINE = [0.97, 0.96, 0.92, 1]
APRON = [0.16, 0.17, 0.22, 1]
STANDS = [0.24, 0.25, 0.32, 1]
STEEL = [0.35, 0.37, 0.42, 1]
RIM = [0.95, 0.42, 0.08, 1]
NET = [1, 1, 1, 0.6]
BALL = [0.92, 0.45, 0.12, 1]
SEAM = [0.12, 0.06, 0.03, 1]


def material(name, colour, shader="Standard"):
    return {"name": name, "shader": shader, "colors": {"_Color": colour}}


def box(name, position, scale, colour, rotation=None):
    part = {"name": name, "mesh": "Cube", "position": [round(v, 4) for v in position],
            "scale": [round(v, 4) for v in scale], "material": material(name, colour)}
    if rotation is not None:
        part["rotation"] = [round(v, 3) for v in rotation]
    return part


def segment(name, a, b, colour=LINE):
    """A painted line from a to b on the floor (x, z pairs)."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    # The engine turns a box about y by degrees clockwise seen from above: z toward x.
    angle = math.degrees(math.atan2(dx, dz))
    return box(name, [(a[0] + b[0]) / 2, LINE_Y, (a[1] + b[1]) / 2], [LINE_WIDTH, LINE_HEIGHT, length + LINE_WIDTH], colour,
               [0, angle, 0])


def arc(prefix, centre, radius, start, end, pieces):
    """An arc of floor segments around centre (x, z), from angle start to end in degrees (0 = +z)."""
    points = []
    for i in range(pieces + 1):
        t = math.radians(start + (end - start) * i / pieces)
        points.append((centre[0] + radius * math.sin(t), centre[1] + radius * math.cos(t)))
    return [segment(f"{prefix}{i:02d}", points[i], points[i + 1]) for i in range(pieces)]


def end_lines(prefix, sign):
    """One end's key, free-throw circle and three-point line; sign is +1 for the +z end."""
    baseline = sign * HALF_LENGTH
    hoop = (0.0, baseline - sign * RIM_FROM_BASELINE)
    free_throw = baseline - sign * KEY_LENGTH
    parts = [box(f"{prefix}Key", [0, LINE_Y / 2, (baseline + free_throw) / 2], [KEY_WIDTH, LINE_HEIGHT / 2, KEY_LENGTH], KEY),
             segment(f"{prefix}KeyLeft", (-KEY_WIDTH / 2, baseline), (-KEY_WIDTH / 2, free_throw)),
             segment(f"{prefix}KeyRight", (KEY_WIDTH / 2, baseline), (KEY_WIDTH / 2, free_throw)),
             segment(f"{prefix}FreeThrowLine", (-KEY_WIDTH / 2, free_throw), (KEY_WIDTH / 2, free_throw))]
    # The free-throw circle's half away from the hoop.
    parts += arc(f"{prefix}FreeThrowArc", (0.0, free_throw), FREE_THROW_RADIUS, -90 if sign < 0 else 90,
                 90 if sign < 0 else 270, 10)
    # The three-point line: straight near the sidelines, then the arc around the hoop.
    reach = math.sqrt(THREE_RADIUS ** 2 - THREE_SIDE ** 2)
    corner = hoop[1] - sign * reach
    for side, name in [(-1, "Left"), (1, "Right")]:
        parts.append(segment(f"{prefix}Three{name}", (side * THREE_SIDE, baseline), (side * THREE_SIDE, corner)))
    opening = math.degrees(math.asin(THREE_SIDE / THREE_RADIUS))
    facing = 180 if sign > 0 else 0
    parts += arc(f"{prefix}ThreeArc", hoop, THREE_RADIUS, facing - opening, facing + opening, 18)
    return parts


def floor_lines():
    parts = [segment("SidelineLeft", (-HALF_WIDTH, -HALF_LENGTH), (-HALF_WIDTH, HALF_LENGTH)),
             segment("SidelineRight", (HALF_WIDTH, -HALF_LENGTH), (HALF_WIDTH, HALF_LENGTH)),
             segment("BaselinePlayers", (-HALF_WIDTH, -HALF_LENGTH), (HALF_WIDTH, -HALF_LENGTH)),
             segment("BaselineOpponents", (-HALF_WIDTH, HALF_LENGTH), (HALF_WIDTH, HALF_LENGTH)),
             segment("HalfwayLine", (-HALF_WIDTH, 0), (HALF_WIDTH, 0))]
    parts += arc("CentreCircle", (0.0, 0.0), CENTRE_RADIUS, 0, 360, 20)
    parts += end_lines("Players", -1)
    parts += end_lines("Opponents", 1)
    return {"name": "Lines", "children": parts}


def surroundings():
    """The apron around the floor and a low stand along each side and end, for depth."""
    parts = [box("Apron", [0, -0.02, 0], [HALF_WIDTH * 2 + 8, 0.02, HALF_LENGTH * 2 + 8], APRON)]
    for name, position, scale in [("StandLeft", [-HALF_WIDTH - 5, 1.0, 0], [3, 2, HALF_LENGTH * 2 + 6]),
                                  ("StandRight", [HALF_WIDTH + 5, 1.0, 0], [3, 2, HALF_LENGTH * 2 + 6]),
                                  ("StandPlayers", [0, 1.0, -HALF_LENGTH - 5], [HALF_WIDTH * 2 + 13, 2, 3]),
                                  ("StandOpponents", [0, 1.0, HALF_LENGTH + 5], [HALF_WIDTH * 2 + 13, 2, 3])]:
        parts.append(box(name, position, scale, STANDS))
    return {"name": "Surroundings", "children": parts}


def hoop(name, z, rotation):
    """A hoop in its own frame: the backboard's face at z 0, the rim in front of it toward -z."""
    rim_z = -0.375
    ring = []
    pieces = 12
    for i in range(pieces):
        a, b = (2 * math.pi * i / pieces, 2 * math.pi * (i + 1) / pieces)
        pa = (RIM_RADIUS * math.sin(a), rim_z + RIM_RADIUS * math.cos(a))
        pb = (RIM_RADIUS * math.sin(b), rim_z + RIM_RADIUS * math.cos(b))
        length = math.hypot(pb[0] - pa[0], pb[1] - pa[1])
        angle = math.degrees(math.atan2(pb[0] - pa[0], pb[1] - pa[1]))
        ring.append(box(f"Rim{i:02d}", [(pa[0] + pb[0]) / 2, RIM_HEIGHT, (pa[1] + pb[1]) / 2], [0.025, 0.025, length + 0.02],
                        RIM, [0, angle, 0]))
    return {
        "name": name,
        "position": [0, 0, z],
        "rotation": rotation,
        "animator": "Court/hoop_controller",
        "children": [
            {"name": "RimCenter", "position": [0, RIM_HEIGHT, rim_z]},
            {"name": "RimEdge", "position": [RIM_RADIUS, RIM_HEIGHT, rim_z]},
            {"name": "Rim", "children": ring},
            {"name": "Net", "mesh": "Cylinder", "position": [0, RIM_HEIGHT - 0.22, rim_z], "scale": [0.4, 0.2, 0.4],
             "material": material("Net", NET)},
            {"name": "Backboard", "mesh": "Cube", "material": {"name": "Backboard", "shader": "Backboard"},
             "position": [0, 3.425, 0.025], "scale": [1.8, 1.05, 0.05], "collider": {"type": "box", "size": [1, 1, 1]}},
            box("Arm", [0, 3.3, 0.6], [0.12, 0.12, 1.1], STEEL),
            box("Post", [0, 1.65, 1.15], [0.22, 3.3, 0.22], STEEL),
            {"name": "BackboardBottomLeft", "position": [-0.9, 2.9, 0]},
            {"name": "BackboardBottomRight", "position": [0.9, 2.9, 0]},
            {"name": "BackboardTopLeft", "position": [-0.9, 3.95, 0]},
            {"name": "BackboardTopRight", "position": [0.9, 3.95, 0]},
        ],
    }


def ball_seams():
    """Thin discs a little wider than the ball, edge-on as its seams: they show as dark lines round
    it and turn with its spin."""
    def seam(name, scale, rotation):
        return {"name": name, "mesh": "Sphere", "scale": scale, "rotation": rotation, "material": material("BallSeam", SEAM)}
    return [seam("SeamEquator", [1.03, 0.05, 1.03], [0, 0, 0]), seam("SeamMeridian", [0.05, 1.03, 1.03], [0, 0, 0]),
            seam("SeamCrossLeft", [0.05, 1.03, 1.03], [0, 50, 0]), seam("SeamCrossRight", [0.05, 1.03, 1.03], [0, -50, 0])]


def ball_trails():
    """The ribbons the ball leaves in flight, one per kind of throw; the ball's effects switch them."""
    trails = [("PlayerTrail", [1, 0.78, 0.3, 0.8]), ("OppositionTrail", [0.95, 0.3, 0.25, 0.8]),
              ("ScrollingTrail", [1, 1, 1, 0.7]), ("FlamingTrail", [1, 0.45, 0.1, 0.85])]
    return [{"name": name, "active": False, "trail": {"time": 0.4, "minVertexDistance": 0.05, "width": 0.18},
             "material": material(name, colour, "Unlit/Trail")} for name, colour in trails]


def effects():
    names = ["RingDunk", "FxPlayerCatch", "FxOponentCatch", "Ring2Pointer", "Ring3Pointer", "Ring2PointerOpponent",
             "Ring3PointerOpponent", "CameraFlash", "BackBoardOpponent", "BackBoard", "BackboardDunk", "BackboardDunkOpponent"]
    return {"name": "Effects",
            "children": [{"name": name, "active": False, "animator": "Court/effect_controller"} for name in names]}


def undo_floor_scale(group):
    """Hung under the floor box, whose scale its children would inherit: the group's own scale and
    position cancel the floor's, so its parts are placed in court metres."""
    group["position"] = [0, 0.5, 0]
    group["scale"] = [round(1 / (HALF_WIDTH * 2), 8), 100, round(1 / (HALF_LENGTH * 2), 8)]
    return group


def court():
    return {"kind": "model", "root": {"name": "Court", "children": [
        {"name": "Arena", "mesh": "Cube", "position": [0, -0.005, 0], "scale": [HALF_WIDTH * 2, 0.01, HALF_LENGTH * 2],
         "material": {"name": "CourtCenterSides", "shader": "Court", "colors": {"_Color": WOOD}},
         "children": [undo_floor_scale(floor_lines()), undo_floor_scale(surroundings())]},
        hoop("PlayersHoop", -HOOP_Z, [0, 180, 0]),
        hoop("OpponentsHoop", HOOP_Z, [0, 0, 0]),
        {"name": "Ball", "position": [0, 1.6, 0], "collider": {"type": "sphere", "radius": 0.121, "rigidbody": True},
         "children": [{"name": "BallModel", "mesh": "Sphere", "scale": [0.242, 0.242, 0.242],
                       "material": material("Ball", BALL), "children": ball_seams()}] + ball_trails()},
        {"name": "BallTarget", "position": [0, 0, 0]},
        {"name": "PlayerHands", "position": [0, 1.5, -10], "animator": "Court/hands_controller",
         "children": [{"name": "BallLocator", "position": [0, 0, 0.25]}, {"name": "HandShadow", "position": [0, -1.5, 0]}]},
        {"name": "Banners", "animator": "Court/banners_controller"},
        {"name": "RingDunkEffect", "active": False, "animator": "Court/effect_controller", "position": [0, 3.05, 12.725]},
        {"name": "RingDunkEffectOpponent", "active": False, "animator": "Court/effect_controller",
         "position": [0, 3.05, -12.725]},
        effects(),
    ]}}


def main():
    path = RESOURCES / "Court" / "court.json"
    path.write_text(json.dumps(court(), indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
