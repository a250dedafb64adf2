#!/usr/bin/env python3
"""Writes the power plays' court layouts into the built-in resources under content/.

One JSON text per play id, "Resources/OpportunityLayouts/<play id>.json" (format in
content/README.md). Every spot is invented, from a fixed seed. gen_content.py lists the files in
the resources manifest; the output is committed:  scripts/gen_layouts.py
"""

import json
import math
import random
from pathlib import Path

FOLDER = Path(__file__).resolve().parent.parent / "content" / "Resources" / "OpportunityLayouts"
SEED = 65108

HALF_WIDTH = 7.2
HALF_LENGTH = 13.9
# The rim the player's team attacks (the court model's opponents' hoop).
ATTACKED_RIM_Z = 12.725
# At the tip-off the camera is the player's eye: this far behind the jump ball, the toss stays in
# view up to its top, about 2 m above the eye.
TIP_OFF_PLAYER_DISTANCE = 3.0

# play id: (offensive, receivers, opposition roles, floating allowed)
PLAYS = {
    "pass": (True, 2, ["blocker", "blocker", "blocker"], True),
    "shot": (True, 1, ["blocker", "blocker"], True),
    "pass_or_shot": (True, 2, ["blocker", "blocker", "blocker"], True),
    "dunk": (True, 0, ["blocker", "blocker"], False),
    "buzzer_shot": (True, 0, ["blocker", "blocker"], True),
    "sideline_restart": (True, 2, ["blocker", "blocker"], False),
    "transition_event": (True, 0, [], False),
    "steal": (False, 0, ["attacker", "blocker"], False),
    "intercept": (False, 0, ["passer", "blocker", "blocker"], False),
    "block_shot": (False, 0, ["shooter", "blocker"], False),
    "dunk_concede": (False, 0, ["attacker", "blocker"], False),
    "shot_concede": (False, 0, ["shooter", "blocker"], False),
    "tip_off": (False, 0, ["blocker"], False),
}
# Layouts per difficulty 1 to 5; each played type also has one tutorial layout (difficulty 0).
PER_DIFFICULTY = 2


def r(value):
    return round(value, 2)


def clamp(value, limit):
    return max(-limit, min(limit, value))


def spot(x, z):
    return [r(clamp(x, HALF_WIDTH)), 0, r(clamp(z, HALF_LENGTH))]


def athlete(role, x, z, facing, rng, moving):
    dx, dz = (rng.uniform(-2.0, 2.0), rng.uniform(0.5, 2.5)) if moving else (0.0, 0.0)
    forward = 1 if facing == 0 else -1
    return {
        "ObjectId": role,
        "TypeData0": (1 if rng.random() < 0.5 else 2) if moving else 0,
        "TypeData1": r(rng.uniform(0.8, 1.2)) if moving else 1,
        "TypeData2": r(rng.uniform(0.0, 0.4)) if moving else 0,
        "Position": spot(x, z),
        "Rotation": facing,
        "Destination": spot(x + dx, z + forward * dz),
        "DestinationRotation": facing,
    }


def ball_spot(play, offensive, difficulty, index, rng):
    if play == "tip_off":
        return 0.0, 0.0
    if play == "transition_event":
        return rng.uniform(-2.0, 2.0), rng.uniform(-4.0, 0.0)
    if play == "sideline_restart":
        # Restarts from either baseline, near the middle and near a corner.
        end = -11.0 if index % 2 == 0 else 11.0
        return rng.uniform(-5.0, 5.0), end + rng.uniform(-1.0, 1.0)
    if play in ("dunk", "dunk_concede"):
        z = rng.uniform(7.5, 10.5)
        return rng.uniform(-2.0, 2.0), z if offensive else -z
    # Harder plays start farther from the basket the side attacks.
    depth = 10.0 - 2.4 * (difficulty - 1) + rng.uniform(-1.0, 1.0)
    x = rng.uniform(0.5, 6.5) * (1 if index % 2 == 0 else -1)
    return x, depth if offensive else -depth


def facing(from_x, from_z, to_x, to_z):
    """The rotation (degrees about the vertical) that faces from one spot to another."""
    return r(math.degrees(math.atan2(to_x - from_x, to_z - from_z)) % 360.0)


def intercept_layout(difficulty, index, rng):
    # The defender's camera looks where the defender faces, with a narrow portrait view: the pass
    # must come from far up the court toward the view, so the ball is still in flight and on
    # screen when the window opens (the intro runs at full speed). The passer throws over its
    # shoulder (it is turned half a turn when the play starts) to a team-mate behind the defender.
    side = 1 if index % 2 == 0 else -1
    px, pz = side * rng.uniform(0.5, 3.0), -rng.uniform(8.0, 10.0)
    distance = 14.0 + 0.5 * difficulty + rng.uniform(-1.0, 1.0)
    qx, qz = px + side * rng.uniform(0.3, 1.0 + 0.2 * difficulty), pz + distance
    tx, tz = px - side * rng.uniform(1.5, 2.5 + 0.3 * difficulty), pz - rng.uniform(3.0, 4.0)
    moving = difficulty >= 3
    player = athlete("player", px, pz, facing(px, pz, qx, qz), rng, False)
    passer = athlete("passer", qx, qz, r((facing(qx, qz, tx, tz) + 180.0) % 360.0), rng, False)
    target = athlete("blocker", tx, tz, facing(tx, tz, qx, qz), rng, False)
    # The other opponent keeps out of the lane.
    ox, oz = px + side * rng.uniform(3.0, 4.5), pz + rng.uniform(4.0, 7.0)
    other = athlete("blocker", ox, oz, 180, rng, moving)
    return {
        "LayoutName": f"intercept_{difficulty:02d}_{index:03d}",
        "LayoutDifficulty": difficulty,
        "Floating": False,
        "BallLocation": [r(qx), 0, r(qz)],
        "Items": [{"ObjectId": "ball", "Position": [r(qx), 1.6, r(qz)], "Rotation": passer["Rotation"]}, player, passer, target,
                  other],
    }


def steal_layout(difficulty, index, rng):
    # As in an interception the defender's camera looks where the defender faces, so the defender
    # faces the attacker. A moving attacker dribbles to and fro along that line, short of the
    # defender, so it and the ball stay on screen for the whole window.
    offensive, _, _, _ = PLAYS["steal"]
    ax, az = ball_spot("steal", offensive, difficulty, index, rng)
    moving = difficulty >= 3
    distance = rng.uniform(3.4, 4.2) if moving else 1.6
    px, pz = ax + rng.uniform(-1.0, 1.0), az + distance
    toward = facing(ax, az, px, pz)
    # The turn-around spot lies on the line of sight, 2 to 2.4 m in front of the defender, where the
    # ball it carries ahead of it is not yet in the defender's face.
    near = rng.uniform(2.0, 2.4) / distance
    dx, dz = ax + (px - ax) * (1.0 - near), az + (pz - az) * (1.0 - near)
    attacker = {
        "ObjectId": "attacker",
        "TypeData0": 1 if moving else 0,
        "TypeData1": r(rng.uniform(0.8, 1.2)) if moving else 1,
        "TypeData2": r(rng.uniform(0.0, 0.4)) if moving else 0,
        "Position": spot(ax, az),
        "Rotation": toward,
        "Destination": spot(dx, dz) if moving else spot(ax, az),
        "DestinationRotation": toward,
    }
    player = athlete("player", px, pz, facing(px, pz, ax, az), rng, False)
    blocker = athlete("blocker", ax + rng.uniform(-4.0, 4.0), az + rng.uniform(1.5, 4.0), 0, rng, moving)
    return {
        "LayoutName": f"steal_{difficulty:02d}_{index:03d}",
        "LayoutDifficulty": difficulty,
        "Floating": False,
        "BallLocation": [r(ax), 0, r(az)],
        "Items": [{"ObjectId": "ball", "Position": [r(ax), 1.6, r(az)], "Rotation": toward}, player, attacker, blocker],
    }


def layout(play, difficulty, index, rng):
    if play == "intercept":
        return intercept_layout(difficulty, index, rng)
    offensive, receivers, opposition, floating_allowed = PLAYS[play]
    bx, bz = ball_spot(play, offensive, difficulty, index, rng)
    # The player's team attacks toward +z; the defenders face their own basket's attacker.
    ahead = 1 if offensive else -1
    # An attacker with the ball faces the rim, so the view behind the ball holds the hoop; at the
    # tip-off the player faces the jump ball and its rival.
    facing_player = r(math.degrees(math.atan2(-bx, ATTACKED_RIM_Z - (bz - 0.3)))) if offensive and play != "transition_event" else (
        0 if offensive or play == "tip_off" else 180)
    facing_opponent = 180 if offensive else 0
    moving = difficulty >= 3
    items = [{"ObjectId": "ball", "Position": [r(bx), 1.6, r(bz)], "Rotation": facing_player}]
    if offensive:
        items.append(athlete("player", bx, bz - 0.3, facing_player, rng, False))
        items.append({"ObjectId": "ball_target", "Position": spot(bx, bz + 3.0)})
        for k in range(receivers):
            side = -1 if k % 2 == 0 else 1
            items.append(athlete("receiver", bx + side * rng.uniform(2.5, 4.5), bz + rng.uniform(1.0, 4.0), 0, rng, moving))
        for k, role in enumerate(opposition):
            items.append(athlete(role, bx + (k - 1) * 1.8, bz + 1.5 + 0.7 * k, facing_opponent, rng, moving and k > 0))
    else:
        items.append(athlete("player", bx + rng.uniform(-1.0, 1.0), bz - ahead * 1.6, facing_player, rng, False))
        for k, role in enumerate(opposition):
            if play == "tip_off":
                items.append(athlete(role, 0.0, 0.6, 180, rng, False))
            elif k == 0:
                items.append(athlete(role, bx, bz, facing_opponent, rng, moving))
            else:
                items.append(athlete(role, bx + rng.uniform(-4.0, 4.0), bz + ahead * rng.uniform(-4.0, -1.5), facing_opponent, rng,
                                     moving))
        if play == "tip_off":
            items[1]["Position"] = spot(0.0, -TIP_OFF_PLAYER_DISTANCE)
            items[1]["Destination"] = spot(0.0, -TIP_OFF_PLAYER_DISTANCE)
    return {
        "LayoutName": f"{play}_{difficulty:02d}_{index:03d}",
        "LayoutDifficulty": difficulty,
        "Floating": floating_allowed and index % 2 == 1,
        "BallLocation": [r(bx), 0, r(bz)],
        "Items": items,
    }


def layouts(play, rng):
    plan = [(0, 0)] + [(difficulty, index) for difficulty in range(1, 6) for index in range(PER_DIFFICULTY)]
    written = [layout(play, difficulty, index, rng) for difficulty, index in plan]
    if play == "steal":
        # Drawn from a stream of their own: the shared one still advances as it did, so the plays
        # after this one keep their spots.
        own = random.Random(f"{SEED}:steal")
        written = [steal_layout(difficulty, index, own) for difficulty, index in plan]
    return written


def asset_names():
    """The resources manifest's entries: (asset name, file below Resources/)."""
    return [(f"OpportunityLayouts/{play}", f"OpportunityLayouts/{play}.json") for play in PLAYS]


def main():
    rng = random.Random(SEED)
    FOLDER.mkdir(parents=True, exist_ok=True)
    for old in FOLDER.glob("*.json"):
        old.unlink()
    for play in PLAYS:
        text = json.dumps({"OpportunityLayoutType": play, "Layouts": layouts(play, rng)}, indent=1) + "\n"
        (FOLDER / f"{play}.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
