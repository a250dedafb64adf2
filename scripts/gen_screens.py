#!/usr/bin/env python3
"""Writes the screens' layouts, "Layouts/<scene name>" (text, JSON), and the menu art (icons, card
frames, button gloss) into content/Resources/, and names their strings for gen_content.py.

A layout is a list of nodes in order. Each node has a "path" from a root object of the scene
("Root/Child/Leaf") and optionally: "make" (created when missing: backdrops, panels, titles),
"behind" (drawn behind its siblings), anchors "min" and "max" (fractions of the parent; the node
fills them), "size" (design pixels added to the anchors' extent, so a node anchored at one point
has that size), "pos" (its offset from the anchors), "pivot", "colour" (an image [r, g, b, a]),
"sprite" (the image's picture, tinted by the colour), "button" (the image takes presses),
"action" ("back" or "close": a button that goes back or closes the popup), "text" (a label of
that size that shrinks to fit its box), "align", "ink" (the label's colour), "bold", "wrap",
"least" (the smallest size it shrinks to, 11 unless given), "key" (the label shows that string key),
"say" (a fixed text), "uv" (the part of a picture a raw image shows), "clip" (children show only
inside it) and "active". The screen is 540 x 960 design pixels;
the HUD's top tray covers the top 85 and its bottom tray the bottom 95.

Run through gen_content.py, which lists the assets in the resources manifest and merges the
strings below; nothing is random and the output is committed.
"""

import json
import math
import re
import struct
import sys
import zlib
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "content" / "Resources"
W, H = 540, 960
MIN_TAP = 46
TOP, BOTTOM = 85, 95

# The palette.
NIGHT = [0.06, 0.09, 0.2, 1]
DEEP = [0.1, 0.16, 0.34, 1]
PANEL = [0.13, 0.2, 0.4, 0.97]
ROW = [0.18, 0.27, 0.5, 1]
DIM = [0, 0, 0, 0.62]
ORANGE = [0.96, 0.55, 0.1, 1]
GREEN = [0.16, 0.62, 0.3, 1]
BLUE = [0.2, 0.42, 0.78, 1]
RED = [0.78, 0.2, 0.2, 1]
GREY = [0.4, 0.43, 0.5, 1]
GOLD = [0.95, 0.75, 0.2, 1]
SILVER, BRONZE = [0.75, 0.77, 0.82, 1], [0.72, 0.45, 0.25, 1]
WHITE = [1, 1, 1, 1]
INK_DARK = [0.08, 0.1, 0.18, 1]
GLOSS = "Sprites/UI/gloss"

# Shown before the content bundles are in: the start screen's and every popup's close button.
GAME_TITLE, GAME_SUBTITLE = "DWK", "Basketball Cards"
BASE_STRINGS = {
    "LAYOUT_CLOSE": "X", "LAYOUT_BACK": "Back", "LAYOUT_GAME_TITLE": GAME_TITLE, "LAYOUT_GAME_SUBTITLE": GAME_SUBTITLE,
}
STRINGS = {
    "LAYOUT_RESTORE_PROFILE": "Restore profile", "LAYOUT_LIKE": "Like us",
    "LAYOUT_TITLE_PLAY": "Play", "LAYOUT_CAMPAIGN": "Campaign", "LAYOUT_DAILY_CUP": "Daily Cup", "LAYOUT_TOURS": "Tours",
    "LAYOUT_MULTIPLAYER": "Tournament", "LAYOUT_ACHIEVEMENTS": "Achievements", "LAYOUT_DAILY_BOOSTS": "Daily boosts",
    "LAYOUT_PLAY_NOW": "Play now", "LAYOUT_CONTINUE": "Continue", "LAYOUT_RETRY": "Retry", "LAYOUT_SHARE": "Share",
    "LAYOUT_WATCH_VIDEO": "Watch a video", "LAYOUT_MVP": "MVP", "LAYOUT_REWARDS": "Rewards",
    "LAYOUT_FIRST_PAGE": "<<", "LAYOUT_PREVIOUS_PAGE": "<", "LAYOUT_NEXT_PAGE": ">", "LAYOUT_LAST_PAGE": ">>",
    "LAYOUT_TOURNAMENT_END": "Season results",
    "LAYOUT_LINE_UP": "Line-up", "LAYOUT_EVOLVE": "Evolve", "LAYOUT_FEED": "Level up", "LAYOUT_SELL": "Sell",
    "LAYOUT_GALLERY": "Gallery", "LAYOUT_TRADE": "Trade up", "LAYOUT_MORE": "+",
    "LAYOUT_SUBSCRIBE": "Subscribe", "LAYOUT_NO_CARDS": "No cards from this match",
    "LAYOUT_ELITE": "Elite", "LAYOUT_NORMAL": "Normal", "LAYOUT_PRIZE": "Cup prize",
    "LAYOUT_IN_TEAM": "In team", "LAYOUT_ON_TOUR": "On tour",
}


# ---------------------------------------------------------------------------------------------
# Art: small images drawn here, pixel by pixel, into PNG files.

def png(width, height, pixel):
    """An RGBA image; pixel(x, y) gives (r, g, b, a) for x from the left and y from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y)))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def coverage(test, x, y, samples=3):
    """How much of the pixel at (x, y) a shape covers, from samples x samples points."""
    hits = 0
    for sy in range(samples):
        for sx in range(samples):
            if test(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def rounded_box(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and left <= x <= right and top <= y <= bottom


def blend(under, over, amount):
    return [u + (o - u) * amount for u, o in zip(under, over)]


def icon(size, layers):
    """Layers are (test(x, y) in 0..1 units, rgba) drawn in order over a clear square."""
    def pixel(x, y):
        colour = [0, 0, 0, 0]
        for test, rgba in layers:
            amount = coverage(lambda u, v: test(u / size, v / size), x, y)
            if amount:
                if colour[3] == 0:
                    colour = list(rgba[:3]) + [rgba[3] * amount]
                else:
                    colour = blend(colour, rgba, amount)
                    colour[3] = max(colour[3], rgba[3] * amount)
        return colour
    return png(size, size, pixel)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    return lambda x, y: inside_polygon(x, y, points)


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        angle = -math.pi / 2 + i * math.pi / points
        radius = outer if i % 2 == 0 else inner
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(corners)


def icons():
    """The HUD's and the screens' icons, 64 pixels square."""
    bolt = [(0.58, 0.06), (0.22, 0.56), (0.46, 0.56), (0.36, 0.94), (0.78, 0.4), (0.54, 0.4), (0.66, 0.06)]
    note = lambda x, y: rounded_box(x, y, 0.06, 0.22, 0.94, 0.78, 0.08)
    return {
        "Sprites/UI/icon_cash": icon(64, [(note, (40, 150, 70, 255)),
                                          (lambda x, y: rounded_box(x, y, 0.12, 0.28, 0.88, 0.72, 0.05), (90, 200, 110, 255)),
                                          (circle(0.5, 0.5, 0.17), (40, 150, 70, 255)),
                                          (circle(0.5, 0.5, 0.09), (170, 240, 180, 255))]),
        "Sprites/UI/icon_gold": icon(64, [(circle(0.5, 0.5, 0.46), (190, 130, 20, 255)),
                                          (circle(0.5, 0.5, 0.38), (250, 200, 60, 255)),
                                          (star(0.5, 0.5, 0.26, 0.11), (200, 140, 25, 255))]),
        "Sprites/UI/icon_friend": icon(64, [(circle(0.34, 0.4, 0.2), (230, 80, 120, 255)),
                                            (circle(0.66, 0.4, 0.2), (230, 80, 120, 255)),
                                            (polygon([(0.15, 0.48), (0.85, 0.48), (0.5, 0.9)]), (230, 80, 120, 255))]),
        "Sprites/UI/icon_energy": icon(64, [(circle(0.5, 0.5, 0.47), (30, 60, 120, 255)),
                                            (polygon(bolt), (255, 220, 60, 255))]),
        "Sprites/UI/icon_fame": icon(64, [(star(0.5, 0.52, 0.48, 0.22), (255, 190, 40, 255)),
                                          (star(0.5, 0.52, 0.34, 0.16), (255, 230, 120, 255))]),
        "Sprites/UI/icon_shirt": icon(64, [(polygon([(0.3, 0.08), (0.42, 0.14), (0.58, 0.14), (0.7, 0.08), (0.94, 0.26),
                                                     (0.82, 0.42), (0.74, 0.36), (0.74, 0.94), (0.26, 0.94), (0.26, 0.36),
                                                     (0.18, 0.42), (0.06, 0.26)]), (70, 110, 200, 255)),
                                            (polygon([(0.42, 0.14), (0.5, 0.24), (0.58, 0.14)]), (240, 240, 250, 255)),
                                            (lambda x, y: 0.5 < y < 0.58 and 0.26 < x < 0.74, (240, 240, 250, 255))]),
        "Sprites/UI/icon_ball": icon(64, [(circle(0.5, 0.5, 0.46), (235, 120, 30, 255)),
                                          (lambda x, y: abs(x - 0.5) < 0.025 or abs(y - 0.5) < 0.025, (60, 25, 10, 255)),
                                          (ring(0.02, 0.5, 0.4, 0.045), (60, 25, 10, 255)),
                                          (ring(0.98, 0.5, 0.4, 0.045), (60, 25, 10, 255)),
                                          (lambda x, y: (x - 0.5) ** 2 + (y - 0.5) ** 2 > 0.46 ** 2, (0, 0, 0, 0))]),
    }


FRAME_FAMILIES = {"blue": ((40, 90, 190), (150, 200, 255)), "white": ((225, 230, 240), (255, 255, 255)),
                  "gold": ((200, 150, 30), (255, 225, 110))}
FRAME_SIZES = {"sml": (96, 132), "med": (128, 176), "lrg": (256, 352)}


def card_frame(width, height, edge, light):
    """A rounded card border in the family's colour with a light inner line; the window is clear."""
    border = max(3, width // 22)
    radius = width * 0.09

    def pixel(x, y):
        cx, cy = x + 0.5, y + 0.5
        outer = rounded_box(cx, cy, 0, 0, width, height, radius)
        inner = rounded_box(cx, cy, border, border, width - border, height - border, max(1, radius - border))
        line = rounded_box(cx, cy, border - 1.5, border - 1.5, width - border + 1.5, height - border + 1.5, radius)
        if not outer:
            return (0, 0, 0, 0)
        if not line:
            return edge + (255,)
        if not inner:
            return light + (255,)
        return (0, 0, 0, 0)
    return png(width, height, pixel)


def card_art():
    art = {}
    for family, (edge, light) in FRAME_FAMILIES.items():
        for size, (width, height) in FRAME_SIZES.items():
            art[f"Sprites/Cards/frame_{family}_{size}"] = card_frame(width, height, edge, light)
    art["Sprites/UI/star_fill"] = icon(32, [(star(0.5, 0.53, 0.48, 0.21), (255, 205, 50, 255))])
    art["Sprites/UI/star_empty"] = icon(32, [(star(0.5, 0.53, 0.48, 0.21), (40, 40, 50, 200))])
    art["Sprites/UI/glow"] = png(64, 64, lambda x, y: (255, 255, 255, max(0, 255 - 255 * math.hypot(x - 31.5, y - 31.5) / 32)))
    art["Sprites/UI/round"] = icon(64, [(circle(0.5, 0.5, 0.48), (255, 255, 255, 255))])
    return art


def grown(box, by):
    left, top, right, bottom, radius = box
    return (left - by, top - by, right + by, bottom + by, radius + by)


def boxes(shapes):
    return lambda x, y: any(rounded_box(x, y, *shape) for shape in shapes)


# The tutorial's pointing hand: a white glove with a dark edge, the index finger up. Its tip is
# at NUF_HAND_TIP (fractions of the picture from the left and the top), where the hand points.
NUF_HAND_TIP = (0.36, 0.03)
NUF_HAND_SHAPES = [(0.28, 0.06, 0.44, 0.62, 0.08),  # index finger
                   (0.43, 0.36, 0.57, 0.62, 0.07), (0.56, 0.39, 0.70, 0.64, 0.07), (0.69, 0.43, 0.82, 0.66, 0.065),
                   (0.26, 0.48, 0.82, 0.86, 0.13),  # palm
                   (0.10, 0.50, 0.34, 0.68, 0.08),  # thumb
                   (0.34, 0.84, 0.76, 0.96, 0.03)]  # cuff
NUF_EDGE = (25, 30, 45, 255)


def nuf_art():
    """The tutorial finger's hand, its touch ring and the dots of its swipe line."""
    edge = [(boxes([grown(shape, 0.035) for shape in NUF_HAND_SHAPES]), NUF_EDGE)]
    glove = [(boxes(NUF_HAND_SHAPES[:-1]), (252, 252, 255, 255)), (boxes(NUF_HAND_SHAPES[-1:]), (255, 200, 40, 255)),
             # the gaps between the fingers
             (lambda x, y: y < 0.6 and any(abs(x - gap) < 0.008 for gap in (0.435, 0.565, 0.695)) and y > 0.4, NUF_EDGE)]
    return {
        "Sprites/UI/nuf_hand": icon(128, edge + glove),
        "Sprites/UI/nuf_touch": icon(64, [(ring(0.5, 0.5, 0.48, 0.16), NUF_EDGE), (ring(0.5, 0.5, 0.44, 0.08), (255, 220, 60, 255))]),
        "Sprites/UI/nuf_dot": icon(32, [(circle(0.5, 0.5, 0.48), NUF_EDGE), (circle(0.5, 0.5, 0.32), (255, 255, 255, 255))]),
    }


def gloss():
    """A white button face, lighter at the top, for tinting."""
    return png(8, 64, lambda x, y: (255, 255, 255, 255) if y < 30 else
               (255 - (y - 30) * 2.2, 255 - (y - 30) * 2.2, 255 - (y - 30) * 2.2, 255))


# ---------------------------------------------------------------------------------------------
# Layouts.

def node(path, lo=None, hi=None, **extra):
    entry = {"path": path}
    # A copy of a card or row template is there only while something is shown in it.
    if "(Clone)" in path:
        entry["optional"] = True
    if lo is not None:
        entry["min"] = lo
        entry["max"] = hi if hi is not None else lo
    entry.update(extra)
    return entry


def px(left, bottom, right, top):
    """Anchors of a box given in design pixels from the bottom left of the screen."""
    return [round(left / W, 4), round(bottom / H, 4)], [round(right / W, 4), round(top / H, 4)]


def fill(path, colour=None, **extra):
    if colour is not None:
        extra["colour"] = colour
    return node(path, [0, 0], [1, 1], **extra)


def dim(root):
    """The dimmed screen behind a popup; it takes the taps that miss the panel, so nothing behind
    the popup is pressed."""
    return node(f"{root}/LayoutDim", [0, 0], [1, 1], make=True, behind=True, colour=DIM, button=True)


def backdrop(root, colour=NIGHT):
    return node(f"{root}/LayoutBackdrop", [0, 0], [1, 1], make=True, behind=True, colour=colour)


def label(path, lo, hi, size, key=None, **extra):
    if key:
        extra["key"] = key
    return node(path, lo, hi, text=size, **extra)


def button(path, lo, hi, colour, key=None, size=22, text="Text", make=False, **extra):
    """A tinted face that takes presses, with its label `text` filling it: the builder's label, or
    a new one showing `key`."""
    nodes = [node(path, lo, hi, colour=colour, sprite=GLOSS, button=True, **({"make": True} if make else {}), **extra)]
    if text:
        nodes.append(node(f"{path}/{text}", [0.04, 0.05], [0.96, 0.95], text=size, bold=True,
                          **({"key": key, "make": True} if key else {})))
    return nodes


def title(root, key, top=H - TOP, height=56, name="LayoutTitle"):
    lo, hi = px(70, top - height, W - 70, top)
    return [node(f"{root}/{name}", lo, hi, make=True, text=30, bold=True, key=key, wrap=False)]


def popup(root, key=None, left=30, bottom=180, right=W - 30, top=H - 150, panel="LayoutPanel"):
    """A dimmed screen, a panel, its title and a close button at its top right corner."""
    lo, hi = px(left, bottom, right, top)
    nodes = [dim(root), node(f"{root}/{panel}", lo, hi, make=True, colour=PANEL)]
    nodes[1]["behind"] = True
    # The dim goes behind the panel, which goes behind what the builder made.
    nodes.reverse()
    if key:
        t_lo, t_hi = px(left + 60, top - 62, right - 60, top - 8)
        nodes.append(node(f"{root}/LayoutTitle", t_lo, t_hi, make=True, text=28, bold=True, key=key, wrap=False))
    c_lo, c_hi = px(right - 56, top - 56, right - 6, top - 6)
    nodes += button(f"{root}/LayoutClose", c_lo, c_hi, RED, "LAYOUT_CLOSE", 24, make=True, action="close")
    return nodes


def back_button(root, top=H - TOP - 8):
    lo, hi = px(10, top - 50, 120, top)
    return button(f"{root}/LayoutBack", lo, hi, GREY, "LAYOUT_BACK", 20, make=True, action="back")


def column(paths, left, top, right, height, gap, colour=BLUE, size=22, **extra):
    """Buttons stacked from `top` down, each `height` tall."""
    nodes = []
    for i, path in enumerate(paths):
        upper = top - i * (height + gap)
        lo, hi = px(left, upper - height, right, upper)
        nodes += button(path, lo, hi, colour, size=size, **extra)
    return nodes


SCREENS = {}


def screen(name):
    def register(function):
        SCREENS[name] = function
        return function
    return register


@screen("StartScreen")
def start_screen():
    lo, hi = px(40, 520, W - 40, 680)
    s_lo, s_hi = px(40, 470, W - 40, 520)
    b_lo, b_hi = px(220, 300, 320, 400)
    return [fill("StartScreen/LayoutBackdrop", NIGHT, make=True),
            node("StartScreen/LayoutBall", b_lo, b_hi, make=True, sprite="Sprites/UI/icon_ball"),
            # Fixed texts: the string tables are read after this screen.
            node("StartScreen/LayoutTitle", lo, hi, make=True, text=120, bold=True, say=GAME_TITLE, ink=GOLD, wrap=False),
            node("StartScreen/LayoutSubtitle", s_lo, s_hi, make=True, text=32, say=GAME_SUBTITLE, wrap=False)]


@screen("MainMenu")
def main_menu():
    t_lo, t_hi = px(40, 700, W - 40, 830)
    b_lo, b_hi = px(210, 560, 330, 680)
    nodes = [backdrop("MainMenu", DEEP),
             node("MainMenu/LayoutBall", b_lo, b_hi, make=True, sprite="Sprites/UI/icon_ball"),
             node("MainMenu/LayoutTitle", t_lo, t_hi, make=True, text=88, bold=True, key="LAYOUT_GAME_TITLE", ink=GOLD,
                  wrap=False)]
    lo, hi = px(90, 420, W - 90, 530)
    nodes += button("MainMenu/PlayButton", lo, hi, ORANGE, size=44)
    nodes += column(["MainMenu/OfficeButton", "MainMenu/StoreButton", "MainMenu/SettingsButton"], 130, 395, W - 130, 62, 14,
                    BLUE, size=24)
    nodes[-4]["colour"] = GREEN
    lo, hi = px(20, 110, 260, 160)
    nodes += button("MainMenu/RestoreProfileButton", lo, hi, GREY, "LAYOUT_RESTORE_PROFILE", 18)
    lo, hi = px(W - 260, 110, W - 20, 160)
    nodes += button("MainMenu/LikeButton", lo, hi, BLUE, "LAYOUT_LIKE", 18)
    return nodes


def tile(path, left, bottom, right, top, colour, key=None, size=30, **extra):
    """A big coloured tile that takes presses, its name along its top."""
    lo, hi = px(left, bottom, right, top)
    nodes = [node(path, lo, hi, colour=colour, sprite=GLOSS, **extra)]
    if key:
        nodes.append(node(f"{path}/LayoutText", [0.04, 0.62], [0.96, 0.96], make=True, text=size, bold=True, key=key,
                          wrap=False))
    return nodes


def band(path, lo_y, hi_y, size=18, left=0.04, right=0.96, **extra):
    """A label across its parent between two heights (fractions)."""
    return node(path, [left, lo_y], [right, hi_y], text=size, **extra)


def badge(path, size=20):
    """A red round counter at the top right corner of its parent."""
    return [node(path, [1, 1], [1, 1], size=[34, 34], pivot=[1, 1], pos=[-4, -4], colour=RED),
            node(f"{path}/Text", [0, 0], [1, 1], text=size, bold=True)]


@screen("PlayMenu")
def play_menu():
    root = "PlayMenu"
    b = f"{root}/Buttons"
    nodes = [backdrop(root, DEEP)] + title(root, "LAYOUT_TITLE_PLAY")
    nodes.append(fill(b))
    nodes += tile(f"{b}/Campaign", 20, 640, W - 20, 805, ORANGE, "LAYOUT_CAMPAIGN", 40, button=True)
    mp = f"{b}/Multiplayer"
    nodes += tile(mp, 20, 470, W - 20, 625, BLUE)
    nodes += [band(f"{mp}/Title", 0.72, 0.97, 28, bold=True, wrap=False)]
    for part in ["NoTournament", "Tournament", "GrandTournament", "FacebookSignIn", "GoogleSignIn"]:
        nodes += button(f"{mp}/{part}", [0.2, 0.05], [0.8, 0.4], GREEN if part != "NoTournament" else GREY,
                        "LAYOUT_PLAY_NOW", 22)
    nodes += [node(f"{mp}/Timer", [0.02, 0.56], [0.98, 0.72]), band(f"{mp}/Timer/Text", 0, 1, 15, wrap=False),
              node(f"{mp}/BigTimer", [0.02, 0.56], [0.98, 0.72]), band(f"{mp}/BigTimer/Text", 0, 1, 15, wrap=False),
              fill(f"{mp}/Lock", [0, 0, 0, 0.45]), band(f"{mp}/Lock/Text", 0.41, 0.56, 15, wrap=False),
              node(f"{mp}/ComingSoon", [0, 0], [1, 1], colour=[0, 0, 0, 0.45])]
    nodes += badge(f"{mp}/Notification")
    for path, left, right, colour, key in [(f"{b}/DailyCup", 20, 262, GREEN, "LAYOUT_DAILY_CUP"),
                                           (f"{b}/Tours", 278, W - 20, [0.5, 0.3, 0.7, 1], "LAYOUT_TOURS")]:
        nodes += tile(path, left, 320, right, 455, colour, key, 26, button=True)
        nodes += [node(f"{path}/Timer", [0.04, 0.05], [0.96, 0.3]), band(f"{path}/Timer/Text", 0, 1, 15, wrap=False),
                  node(f"{path}/Lock", [0, 0], [1, 0.6], colour=[0, 0, 0, 0.5]), band(f"{path}/Lock/Text", 0.05, 0.95, 15)]
    nodes += [node(f"{b}/DailyCup/Completed", [0.04, 0.32], [0.96, 0.6], colour=[1, 1, 1, 0.2]),
              node(f"{b}/DailyCup/New", [0.04, 0.32], [0.96, 0.6], colour=[1, 0.9, 0.3, 0.5]),
              node(f"{b}/DailyCup/LockedBadge", [0.04, 0.32], [0.96, 0.6], colour=[0, 0, 0, 0.4]),
              node(f"{b}/Tours/Boxes", [0.06, 0.32], [0.94, 0.6])]
    for slot in range(3):
        box = f"{b}/Tours/Boxes/Box{slot}"
        nodes += [node(box, [slot / 3 + 0.02, 0], [(slot + 1) / 3 - 0.02, 1], colour=[0, 0, 0, 0.3]),
                  fill(f"{box}/Empty", [1, 1, 1, 0.15]), fill(f"{box}/InProgress", [0.95, 0.75, 0.2, 0.8]),
                  fill(f"{box}/Completed", [0.3, 0.85, 0.4, 0.9])]
    nodes += badge(f"{b}/Tours/Notification")
    nodes[-1]["path"] = f"{b}/Tours/Notification/Count"
    ev = f"{b}/DailyEvents"
    nodes += tile(ev, 20, 200, W - 20, 305, [0.15, 0.5, 0.6, 1], "LAYOUT_DAILY_BOOSTS", 24, button=True)
    nodes += [node(f"{ev}/Icon", [0, 0.5], [0, 0.5], size=[56, 56], pivot=[0, 0.5], pos=[10, -8], sprite="Sprites/UI/icon_energy"),
              band(f"{ev}/Description", 0.08, 0.6, 16, left=0.16, right=0.7),
              node(f"{ev}/Timer", [0.7, 0.08], [0.97, 0.6]), band(f"{ev}/Timer/Text", 0, 1, 15, wrap=False)]
    nodes += tile(f"{root}/Achievements", 20, 105, 262, 185, [0.7, 0.45, 0.15, 1], None, button=True)
    nodes += [node(f"{root}/Achievements/LayoutText", [0.04, 0.1], [0.96, 0.9], make=True, text=22, bold=True,
                   key="LAYOUT_ACHIEVEMENTS", wrap=False),
              # New achievements: a star in the tile's corner.
              node(f"{root}/Achievements/New", [1, 1], [1, 1], size=[30, 30], pos=[-18, -18], colour=GOLD,
                   sprite="Sprites/UI/star_fill")]
    nodes += badge(f"{root}/Achievements/Notification")
    nodes[-1]["path"] = f"{root}/Achievements/Notification/num_achievements_notification_text"
    lo, hi = px(278, 105, W - 20, 185)
    nodes.append(node(f"{root}/ConnectText", lo, hi, text=16))
    return nodes


def card(size):
    """A medium or small athlete card: rarity backdrop, picture, frame, position roundel, level,
    stars, name and attack and defence, at the size its screen gives it."""
    small = size == "sml"
    frames = {"blue": ["card_med_clean", "card_med_half", "card_sml_full"],
              "white": ["card_med_clean_white", "card_med_half_white", "card_sml_full_white"],
              "gold": ["card_med_clean_gold", "card_med_half_gold", "card_sml_full_gold"]}
    grid = "Mask/NineGrid_rounded"
    nodes = [fill("Mask"), fill(grid),
             # Behind the picture: the rarity colour, its glow, the gold stars.
             fill(f"{grid}/gold_stars_bg", [0.85, 0.65, 0.2, 1], behind=True),
             node(f"{grid}/star_burst", [0.05, 0.3], [0.95, 0.95], sprite="Sprites/UI/glow", behind=True),
             fill(f"{grid}/card_bg", [0.4, 0.4, 0.45, 1], behind=True),
             node(f"{grid}/bg_effects", [0, 0], [1, 1], active=False),
             # The picture shows the drawn athlete's head and shoulders.
             node(f"{grid}/card_image", [0.05, 0.26], [0.95, 0.88]),
             node(f"{grid}/card_image/athlete", [0, 0], [1, 1], uv=[0, 0.36, 1, 0.51]),
             fill("frame")]
    for family, names in frames.items():
        for name in names:
            nodes.append(fill(f"frame/{name}", sprite=f"Sprites/Cards/frame_{family}_{size}"))
    # Along the top: the position roundel, the level; the name under the picture; attack and
    # defence along the bottom. Sizes suit cards of 72 x 96 to 90 x 120 design pixels.
    nodes += [node("circle", [0.02, 0.855], [0.3, 0.995]),
              fill("circle/circle_base", sprite="Sprites/UI/round"),
              fill("circle/circle_white", [1, 1, 1, 1], sprite="Sprites/UI/round"),
              node("circle/position", [0, 0], [1, 1], text=11, least=9, bold=True, wrap=False),
              node("level", [0.5, 0.855], [0.97, 0.995]),
              node("level/value", [0, 0], [1, 1], text=12, least=9, bold=True, align="MiddleRight", wrap=False),
              node("level/level_up_arrow", [0, 0.5], [0, 0.5], size=[10, 10], colour=GREEN),
              node("names", [0.03, 0.135], [0.97, 0.27], colour=[0.05, 0.08, 0.16, 0.8]),
              node("names/first_name", [0, 0], [1, 1], active=False),
              node("names/last_name", [0.03, 0], [0.97, 1], text=13 if not small else 12, least=10, bold=True, wrap=False),
              node("stats", [0.03, 0.005], [0.97, 0.135])]
    for stat, lo, hi, ink in [("attack", 0, 0.5, [1, 0.62, 0.45, 1]), ("defence", 0.5, 1, [0.6, 0.85, 1, 1])]:
        nodes += [node(f"stats/{stat}", [lo, 0], [hi, 1]),
                  node(f"stats/{stat}/caption", [0, 0], [0.4, 1], active=False),
                  node(f"stats/{stat}/value", [0.04, 0], [0.96, 1], text=12, least=9, bold=True, ink=ink, wrap=False),
                  node(f"stats/{stat}_up", [lo, 1], [hi, 2.2], colour=[0.1, 0.5, 0.2, 0.9]),
                  node(f"stats/{stat}_up/value", [0, 0], [1, 1], text=12, bold=True, wrap=False)]
    nodes += [node("cash", [0.04, 0.02], [0.96, 0.12], colour=[0.1, 0.3, 0.15, 0.95]),
              node("cash/coin", [0, 0.5], [0, 0.5], size=[14, 14], pivot=[0, 0.5], pos=[2, 0], sprite="Sprites/UI/icon_cash"),
              node("cash/value", [0.22, 0], [0.98, 1], text=12, bold=True, wrap=False),
              node("stars", [0.2, 0.27], [0.8, 0.33])]
    for i in range(6):
        lo, hi = [i / 6, 0], [(i + 1) / 6, 1]
        nodes += [node(f"stars/star_empty_{i}", lo, hi, sprite="Sprites/UI/star_empty"),
                  node(f"stars/star_fill_{i}", lo, hi, sprite="Sprites/UI/star_fill")]
    marks = {"darkenator": [0, 0, 0, 0.55], "gold_frame": [0.95, 0.75, 0.2, 0.35], "outline": [1, 1, 1, 0.25],
             "evolve_ready": [0.3, 0.85, 0.4, 0.3], "icon_remove": [0.8, 0.2, 0.2, 0.6]}
    nodes.append(fill("marks"))
    for mark, colour in marks.items():
        nodes.append(fill(f"marks/{mark}", colour))
    for tag, colour in [("new", ORANGE), ("tour_icon", GREEN)]:
        nodes.append(node(f"marks/{tag}", [0.6, 0.28], [0.97, 0.36], colour=colour))
    # A card that cannot be used on a screen says why across its picture: in the line-up or on a tour.
    for tag, colour, key in [("in_team", BLUE, "LAYOUT_IN_TEAM"), ("tour_blue", BLUE, "LAYOUT_ON_TOUR"),
                             ("tour_white", GREY, "LAYOUT_ON_TOUR"), ("tour_gold", GOLD, "LAYOUT_ON_TOUR")]:
        nodes += [node(f"marks/{tag}", [0.03, 0.38], [0.97, 0.58], colour=colour),
                  node(f"marks/{tag}/LayoutLabel", [0, 0], [1, 1], make=True, key=key, text=14, bold=True, wrap=False,
                       ink=INK_DARK if tag == "tour_gold" else [1, 1, 1, 1])]
    return nodes


LOOKS = ["bronze", "silver", "gold", "plat", "diamond", "legend"]
LOOK_COLOURS = [[0.6, 0.4, 0.28, 1], [0.62, 0.64, 0.7, 1], [0.85, 0.66, 0.2, 1], [0.55, 0.8, 0.85, 1],
                [0.35, 0.72, 0.95, 1], [0.45, 0.15, 0.55, 1]]


def large_card():
    """The full-size card: picture, frame by look, crest, name, position, level, height, attack,
    defence and its stars."""
    grid = "Mask/NineGrid_rounded"
    nodes = [fill("Mask", [0.12, 0.16, 0.3, 1]), fill(grid),
             node(f"{grid}/card_image", [0.05, 0.3], [0.95, 0.95]),
             node(f"{grid}/card_image/athlete", [0, 0], [1, 1], uv=[0, 0.33, 1, 0.56]),
             node(f"{grid}/fuse_silhouette", [0.05, 0.3], [0.95, 0.95], colour=[0, 0, 0, 0.7]),
             fill("frame"),
             fill("frame/card_lrg_blue", sprite="Sprites/Cards/frame_blue_lrg"),
             node("frame/card_lrg_top", [0, 0.9], [1, 1], colour=[0.1, 0.2, 0.5, 0.9]),
             node("frame/card_lrg_bottom", [0, 0], [1, 0.3], colour=[0.06, 0.1, 0.22, 0.95]),
             fill("frame/card_lrg_white_top", sprite="Sprites/Cards/frame_white_lrg"),
             node("frame/card_lrg_white_bottom", [0, 0], [1, 0.3], colour=[0.85, 0.87, 0.92, 0.3]),
             fill("frame/card_lrg_border_gold", sprite="Sprites/Cards/frame_gold_lrg"),
             node("crest", [0.04, 0.82], [0.24, 0.97])]
    for look, colour in zip(LOOKS, LOOK_COLOURS):
        nodes.append(fill(f"crest/crest_{look}", colour, sprite="Sprites/UI/round"))
    nodes += [fill("texts"),
              # The frames take the tint of the card's look; attack and defence keep a dark band.
              node("texts/LayoutStatsBand", [0.05, 0.025], [0.95, 0.125], make=True, behind=True,
                   colour=[0.05, 0.08, 0.16, 0.85]),
              node("texts/position", [0.26, 0.88], [0.72, 0.97], text=16, bold=True, wrap=False, align="MiddleLeft"),
              node("texts/level", [0.74, 0.88], [0.96, 0.97], text=22, bold=True, align="MiddleRight", wrap=False),
              node("texts/name", [0.05, 0.19], [0.95, 0.28], text=28, bold=True, wrap=False),
              node("texts/height", [0.05, 0.13], [0.95, 0.19], text=16, wrap=False, ink=[0.8, 0.85, 0.95, 1]),
              node("texts/attack", [0.05, 0.03], [0.48, 0.12], text=24, bold=True, wrap=False, ink=[1, 0.62, 0.45, 1]),
              node("texts/defence", [0.52, 0.03], [0.95, 0.12], text=24, bold=True, wrap=False, ink=[0.6, 0.85, 1, 1]),
              node("cash", [0.2, 0.03], [0.8, 0.12], colour=[0.1, 0.3, 0.15, 0.95]),
              node("cash/value", [0.05, 0], [0.95, 1], text=20, bold=True, wrap=False),
              fill("darkenator", [0, 0, 0, 0.55]),
              node("max_stat_info", [0.05, 0.3], [0.95, 0.36]),
              node("max_stat_preview", [0.05, 0.3], [0.95, 0.36], colour=[0, 0, 0, 0.6]),
              node("stars", [0.3, 0.28], [0.7, 0.32])]
    for j in range(6):
        holder = f"stars/star_{j}"
        nodes += [node(holder, [j / 6, 0], [(j + 1) / 6, 1]), fill(f"{holder}/empty", sprite="Sprites/UI/star_empty")]
        nodes += [fill(f"{holder}/fill_{look}", sprite="Sprites/UI/star_fill") for look in LOOKS]
    return nodes


SCREENS["Card_Lrg"] = large_card
SCREENS["Card_Med"] = lambda: card("med")
SCREENS["Card_Sml"] = lambda: card("sml")


# The line-up editors' card: as large as a slot of their five allows, shown at 0.8 in their grids;
# its labels are larger than the medium card's, so they still read at that scale.
TEAM_CARD = [98, 131]


def team_card():
    # The name and the figures get taller bands than on the medium card.
    nodes = [node(".", [0.5, 0.5], [0.5, 0.5], size=TEAM_CARD), node("stats", [0.03, 0.005], [0.97, 0.165]),
             node("names", [0.03, 0.165], [0.97, 0.29]), node("stars", [0.22, 0.29], [0.78, 0.34]),
             node("circle/position", [0, 0], [1, 1], text=15, least=9, bold=True, wrap=False),
             node("level/value", [0, 0], [1, 1], text=16, least=9, bold=True, align="MiddleRight", wrap=False),
             node("names/last_name", [0.03, 0], [0.97, 1], text=18, least=10, bold=True, wrap=False)]
    for stat, ink in [("attack", [1, 0.62, 0.45, 1]), ("defence", [0.6, 0.85, 1, 1])]:
        nodes.append(node(f"stats/{stat}/value", [0.04, 0], [0.96, 1], text=17, least=9, bold=True, ink=ink, wrap=False))
    return nodes


SCREENS["TeamCardMed"] = team_card


def popup_title(path, left=30, right=W - 30, top=H - 150, size=28):
    """The builder's title, along the top of the panel."""
    lo, hi = px(left + 60, top - 62, right - 60, top - 8)
    return node(path, lo, hi, text=size, bold=True, wrap=False)


@screen("SettingsPopup")
def settings_popup():
    root = "SettingsPopup"
    top = H - 110
    nodes = popup(root, None, 30, 110, W - 30, top) + [popup_title(f"{root}/Title", top=top)]
    names = ["MusicButton", "SfxButton", "LanguageButton", "GoogleButton", "PlayGamesButton", "CreditsButton",
             "TermsButton", "RestoreButton", "ManageSubscriptionButton"]
    nodes += column([f"{root}/{name}" for name in names], 70, top - 80, W - 70, 56, 10, BLUE, size=20, text="Label")
    for name in ["MusicButton", "SfxButton"]:
        nodes += [node(f"{root}/{name}/On", [1, 0.5], [1, 0.5], size=[22, 22], pos=[-22, 0], colour=GREEN,
                       sprite="Sprites/UI/round"),
                  node(f"{root}/{name}/Off", [1, 0.5], [1, 0.5], size=[22, 22], pos=[-22, 0], colour=GREY,
                       sprite="Sprites/UI/round")]
    lo, hi = px(70, 120, W - 70, 150)
    nodes.append(node(f"{root}/Version", lo, hi, text=14, ink=[0.75, 0.8, 0.9, 1], wrap=False))
    return nodes


def at(path, box, **extra):
    """A node at a box given in screen pixels (left, bottom, right, top) under a full-screen parent."""
    lo, hi = px(*box)
    return node(path, lo, hi, **extra)


def close_button(path, right=W - 26, top=H - 64, make=False):
    return button(path, *px(right - 50, top - 50, right, top), RED, "LAYOUT_CLOSE", 24, make=make,
                  **({"action": "close"} if make else {}))


def perk_rows(path, count, size=11):
    nodes = []
    for i in range(count):
        row = f"{path}/Row{i}"
        nodes += [node(row, [0, 1 - (i + 1) / count], [1, 1 - i / count]), fill(f"{row}/unlocked"),
                  node(f"{row}/unlocked/Text", [0.03, 0], [0.97, 1], text=size, align="MiddleLeft", wrap=False),
                  fill(f"{row}/locked", [0, 0, 0, 0.4])]
    return nodes


@screen("StorePopupVip")
def store_popup():
    root = "StorePopupVip"
    win = f"{root}/Window"
    nodes = [dim(root), fill(win),
             at(f"{win}/LayoutPanel", (20, 60, W - 20, 900), make=True, behind=True, colour=PANEL),
             at(f"{win}/Title", (80, 840, W - 80, 890), text=30, bold=True, wrap=False)]
    nodes += close_button(f"{win}/CloseButton", W - 26, 896)
    # The tabs under the title, the first-time offer and its countdown under the tabs.
    nodes.append(at(f"{win}/Tabs", (30, 792, W - 30, 838)))
    for i in range(3):
        tab = f"{win}/Tabs/Tab{i}"
        # The looks draw the tab: the first-time offer's tab shows neither until the offer is had.
        nodes += [node(tab, [i / 3 + 0.01, 0], [(i + 1) / 3 - 0.01, 1], colour=[0, 0, 0, 0], button=True),
                  node(f"{tab}/Off", [0.03, 0.06], [0.97, 0.94], colour=[0.25, 0.3, 0.45, 1]),
                  node(f"{tab}/Off/Label", [0.04, 0], [0.96, 1], text=18, bold=True, wrap=False),
                  node(f"{tab}/On", [0.03, 0.06], [0.97, 0.94], colour=ORANGE, sprite=GLOSS),
                  node(f"{tab}/On/Label", [0.04, 0], [0.96, 1], text=18, bold=True, wrap=False)]
    # The packs, the subscription and the VIP levels are one page, top to bottom.
    nodes.append(at(f"{win}/Packs", (26, 605, W - 26, 758)))
    for i in range(4):
        slot = f"{win}/Packs/Slot{i}"
        nodes += [node(slot, [i / 4 + 0.005, 0], [(i + 1) / 4 - 0.005, 1], colour=ROW),
                  node(f"{slot}/LayoutIcon", [0.5, 0.83], [0.5, 0.83], make=True, size=[26, 26], sprite="Sprites/UI/icon_gold"),
                  band(f"{slot}/Amount", 0.6, 0.73, 16, bold=True, wrap=False),
                  band(f"{slot}/RegularAmount", 0.52, 0.6, 10, wrap=False, ink=[0.8, 0.8, 0.85, 1]),
                  band(f"{slot}/VipPoints", 0.44, 0.52, 10, wrap=False, ink=GOLD),
                  node(f"{slot}/RegularPrice", [0.05, 0.36], [0.95, 0.44]),
                  band(f"{slot}/RegularPrice/Text", 0, 1, 10, wrap=False, ink=[0.8, 0.8, 0.85, 1]),
                  node(f"{slot}/BuyButton", [0.06, 0.03], [0.94, 0.35], colour=GREEN, sprite=GLOSS, button=True),
                  # The button shows the price (Price) or, during a sale, the sale price (BuyLabel) in its place.
                  band(f"{slot}/Price", 0.08, 0.3, 15, left=0.08, right=0.92, bold=True, wrap=False),
                  band(f"{slot}/BuyLabel", 0.08, 0.3, 15, left=0.08, right=0.92, bold=True, wrap=False),
                  node(f"{slot}/store_sticker", [0.55, 0.9], [0.99, 0.995], colour=RED),
                  band(f"{slot}/store_sticker/Text", 0, 1, 10, bold=True, wrap=False),
                  node(f"{slot}/OffSticker", [0.01, 0.9], [0.45, 0.995]),
                  fill(f"{slot}/OffSticker/Badge", ORANGE),
                  band(f"{slot}/OffSticker/Badge/Text", 0, 1, 10, bold=True, wrap=False)]
    nodes += [at(f"{win}/FirstTimeOffer", (30, 762, 300, 788), colour=[0.95, 0.75, 0.2, 0.35]),
              band(f"{win}/FirstTimeOffer/Label", 0, 1, 14, bold=True, wrap=False),
              at(f"{win}/SaleClock", (310, 762, W - 30, 788), text=14, wrap=False),
              at(f"{win}/Subscription", (26, 490, W - 26, 598), colour=ROW),
              band(f"{win}/Subscription/Title", 0.7, 0.97, 20, left=0.03, right=0.62, bold=True, wrap=False),
              band(f"{win}/Subscription/Price", 0.45, 0.7, 16, left=0.03, right=0.62, wrap=False),
              node(f"{win}/Subscription/BuyButton", [0.65, 0.45], [0.97, 0.95], colour=GREEN, sprite=GLOSS, button=True),
              node(f"{win}/Subscription/BuyButton/LayoutLabel", [0.05, 0.1], [0.95, 0.9], make=True, key="LAYOUT_SUBSCRIBE",
                   text=20, least=12, bold=True, wrap=False),
              band(f"{win}/Subscription/Disclaimer", 0.04, 0.44, 10),
              # Both disclaimer labels carry the same line; one is enough on this screen.
              band(f"{win}/Subscription/Disclaimer2", 0.02, 0.22, 10, active=False)]
    for name, box, colour in [("VideoButton", (30, 120, 265, 168), [0.5, 0.3, 0.7, 1]),
                              ("HotDealsButton", (275, 120, W - 30, 168), ORANGE),
                              ("TermsButton", (30, 66, 265, 114), GREY), ("PrivacyButton", (275, 66, W - 30, 114), GREY)]:
        nodes += [at(f"{win}/{name}", box, colour=colour, sprite=GLOSS, button=True),
                  band(f"{win}/{name}/Label", 0.05, 0.95, 15, left=0.04, right=0.7 if name == "VideoButton" else 0.96,
                       bold=True, wrap=False)]
    nodes.append(band(f"{win}/VideoButton/Reward", 0.05, 0.95, 15, left=0.72, right=0.97, bold=True, wrap=False))
    vip = f"{win}/VipPanel"
    nodes += [at(vip, (26, 175, W - 26, 482), colour=ROW),
              band(f"{vip}/CurrentLevel", 0.88, 0.98, 22, left=0.03, right=0.48, bold=True, wrap=False, ink=GOLD),
              band(f"{vip}/UpsellPoints", 0.81, 0.88, 12, left=0.02, right=0.49),
              band(f"{vip}/PointsToNextLevel", 0.74, 0.81, 12, left=0.02, right=0.49),
              node(f"{vip}/CurrentPerks", [0.02, 0.02], [0.49, 0.73]),
              node(f"{vip}/NextLevel", [0.51, 0.02], [0.98, 0.98]),
              band(f"{vip}/NextLevel/Level", 0.9, 1, 20, bold=True, wrap=False, ink=GOLD),
              node(f"{vip}/NextLevel/NextPerks", [0, 0], [1, 0.72]),
              node(f"{vip}/MaxLevel", [0.51, 0.74], [0.98, 0.88]),
              band(f"{vip}/MaxLevel/Text", 0, 1, 14, wrap=False)]
    nodes += perk_rows(f"{vip}/CurrentPerks", 12) + perk_rows(f"{vip}/NextLevel/NextPerks", 12)
    return nodes


@screen("ResultMenu")
def result_menu():
    root = "ResultMenu"
    win = f"{root}/Window"
    nodes = [backdrop(root, DEEP), fill(win), fill(f"{root}/Camera"),
             at(f"{win}/LayoutScorePanel", (20, 690, W - 20, 865), make=True, behind=True, colour=PANEL),
             at(f"{win}/PlayerTeamName", (30, 800, 265, 855), text=20, bold=True, ink=[0.6, 0.8, 1, 1]),
             at(f"{win}/OpponentTeamName", (275, 800, W - 30, 855), text=20, bold=True, ink=[1, 0.6, 0.6, 1]),
             at(f"{win}/PlayerScore", (30, 700, 265, 795), text=64, bold=True, wrap=False),
             at(f"{win}/OpponentScore", (275, 700, W - 30, 795), text=64, bold=True, wrap=False),
             at(f"{win}/RewardCards", (20, 440, W - 20, 680), colour=[0, 0, 0, 0.25])]
    for i in range(6):
        nodes += [node(f"{win}/RewardCards/Holder{i}", [i / 6 + 0.005, 0.1], [(i + 1) / 6 - 0.005, 0.9]),
                  fill(f"{win}/RewardCards/Holder{i}/empty", [1, 1, 1, 0.08])]
    nodes += [at(f"{win}/NoCards", (20, 440, W - 20, 680)),
              node(f"{win}/NoCards/LayoutText", [0.05, 0.3], [0.7, 0.7], make=True, key="LAYOUT_NO_CARDS", text=20,
                   least=12, wrap=True, ink=[0.78, 0.84, 0.95, 1]),
              # Only the MVP's card and name show: without an MVP nothing stands there.
              at(f"{win}/Mvp", (380, 440, W - 20, 680)),
              node(f"{win}/Mvp/Holder", [0.05, 0.2], [0.95, 0.98]),
              band(f"{win}/Mvp/Text", 0.02, 0.18, 16, bold=True, wrap=False)]
    for name in ["RewardsCards", "RewardsNoCards"]:
        layout = f"{win}/{name}"
        # What the match paid: gold or friendship points on the left, silver on the right, each
        # beside its icon.
        icon = {"size": [40, 40], "pivot": [0, 0.5]}
        nodes += [at(layout, (20, 300, W - 20, 430), colour=[0, 0, 0, 0.25]),
                  node(f"{layout}/LayoutCaption", [0.02, 0.7], [0.98, 0.97], make=True, key="LAYOUT_REWARDS", text=18,
                       bold=True, wrap=False, ink=GOLD),
                  node(f"{layout}/Gold", [0.08, 0.36], [0.08, 0.36], sprite="Sprites/UI/icon_gold", **icon),
                  node(f"{layout}/FriendPoints", [0.08, 0.36], [0.08, 0.36], sprite="Sprites/UI/icon_friend", **icon),
                  node(f"{layout}/Points", [0.18, 0.06], [0.49, 0.66], text=28, least=14, bold=True, wrap=False,
                       align="MiddleLeft"),
                  node(f"{layout}/LayoutSilverIcon", [0.56, 0.36], [0.56, 0.36], make=True, sprite="Sprites/UI/icon_cash",
                       **icon),
                  node(f"{layout}/Silver", [0.66, 0.06], [0.98, 0.66], text=28, least=14, bold=True, wrap=False,
                       align="MiddleLeft")]
    bonuses = f"{win}/Bonuses"
    nodes.append(at(bonuses, (20, 205, W - 20, 295)))
    for i, name in enumerate(["FameSkill", "FameDaily", "MvpSkill"]):
        nodes.append(node(f"{bonuses}/{name}", [i / 3, 0.55], [(i + 1) / 3, 1], colour=[0.3, 0.6, 0.9, 0.4]))
    for i in range(2):
        for kind, row in [("Friend", 0), ("Currency", 1)]:
            part = f"{bonuses}/{kind}{i}"
            nodes += [node(part, [i / 2, row * 0.27], [(i + 1) / 2, row * 0.27 + 0.25]),
                      node(f"{part}/Skill", [0, 0], [0.5, 1], colour=[0.3, 0.8, 0.4, 0.4]),
                      node(f"{part}/Daily", [0.5, 0], [1, 1], colour=[0.9, 0.7, 0.2, 0.4])]
    b = f"{root}/Buttons"
    nodes += [fill(b)]
    nodes += button(f"{b}/Continue", *px(280, 110, W - 20, 190), ORANGE, size=26)
    nodes += button(f"{b}/RetryGold", *px(20, 110, 270, 190), GOLD, text=None)
    nodes += [node(f"{b}/RetryGold/LayoutText", [0.04, 0.45], [0.96, 0.95], make=True, text=22, bold=True,
                   key="LAYOUT_RETRY"),
              node(f"{b}/RetryGold/Cost", [0.04, 0.05], [0.96, 0.45], text=16, bold=True)]
    nodes += button(f"{b}/RetryGrey", *px(20, 110, 270, 190), GREY, None, text=None)
    nodes += [node(f"{b}/RetryGrey/Cost", [0.04, 0.05], [0.96, 0.95], text=18, bold=True)]
    nodes += button(f"{b}/Energy", *px(20, 110, 270, 190), BLUE, "LAYOUT_RETRY", 22, text="LayoutText")
    nodes += [at(f"{b}/WatchVideo", (20, 200, 270, 250))]
    nodes += button(f"{b}/WatchVideo/Video", [0, 0], [1, 1], [0.5, 0.3, 0.7, 1], "LAYOUT_WATCH_VIDEO", 16, text="LayoutText")
    nodes[-1]["max"] = [0.7, 0.95]
    nodes.append(node(f"{b}/WatchVideo/Video/Reward", [0.72, 0.05], [0.97, 0.95], text=16, bold=True, wrap=False))
    nodes += button(f"{b}/Share", *px(380, 200, W - 20, 250), GREY, "LAYOUT_SHARE", 18, text="LayoutText")
    nodes += [fill(f"{root}/Effects"), at(f"{root}/GoogleBadge", (200, 200, 340, 250), colour=[0.1, 0.1, 0.1, 1]),
              at(f"{root}/IosBadge", (200, 200, 340, 250), colour=[0.1, 0.1, 0.1, 1])]
    return nodes


def priced_button(path, box_or_lo, hi=None, colour=GREEN, active=None, coin=None):
    """A draft button: its text above its price; a look paid in a currency shows the currency's
    coin (a sprite) beside the price, which then stands right of the middle."""
    lo, hi = (box_or_lo, hi) if hi is not None else px(*box_or_lo)
    nodes = [node(path, lo, hi, colour=colour, sprite=GLOSS, button=True, **({"active": active} if active is not None else {})),
             node(f"{path}/Text", [0.04, 0.5], [0.96, 0.95], text=18, bold=True, wrap=False)]
    if coin:
        nodes += [node(f"{path}/Coin", [0.44, 0.27], [0.44, 0.27], size=[22, 22], pivot=[1, 0.5], sprite=coin),
                  node(f"{path}/Price", [0.47, 0.05], [0.96, 0.5], text=18, bold=True, wrap=False, align="MiddleLeft")]
    else:
        nodes.append(node(f"{path}/Price", [0.04, 0.05], [0.96, 0.5], text=16, bold=True, wrap=False))
    return nodes


@screen("DraftMenu")
def draft_menu():
    root = "DraftMenu"
    menu = f"{root}/Menu"
    nodes = [backdrop(root, DEEP), fill(menu), at(f"{menu}/Title", (70, 820, W - 70, 870), text=30, bold=True, wrap=False),
             at(f"{menu}/BoostMarker", (W - 70, 820, W - 20, 870), colour=GOLD)]
    # The featured card on the left, its skills under it; the drafts on the right.
    featured = f"{menu}/FeaturedCard"
    nodes += [at(featured, (15, 300, 255, 815), colour=[0, 0, 0, 0.25]),
              band(f"{featured}/Title", 0.92, 0.99, 18, bold=True, wrap=False, ink=GOLD),
              band(f"{featured}/SubHeader", 0.86, 0.92, 13, wrap=False),
              node(f"{featured}/Card_Lrg(Clone)", [0.06, 0.3], [0.94, 0.85]),
              node(f"{featured}/Skills", [0.03, 0.01], [0.97, 0.29])]
    for i in range(4):
        nodes.append(node(f"{featured}/Skills/Layout{i}", [0, 0], [1, 1]))
    for i in range(3):
        skill = f"{featured}/Skills/Skill{i}"
        nodes += [node(skill, [0, round(1 - (i + 1) / 3, 3)], [1, round(1 - i / 3, 3)], colour=ROW),
                  band(f"{skill}/Title", 0.55, 0.98, 13, bold=True, wrap=False),
                  band(f"{skill}/Body", 0.02, 0.55, 11)]
    friend = f"{menu}/FriendDraft"
    nodes += [at(friend, (265, 620, W - 15, 815), colour=[0.15, 0.45, 0.3, 0.9]),
              band(f"{friend}/Title", 0.82, 0.98, 20, bold=True, wrap=False)]
    # The friend draft's two looks carry one label, its price or "free" in words.
    nodes += button(f"{friend}/DailyFreeButton", [0.05, 0.45], [0.95, 0.8], GREEN, size=20)
    nodes += button(f"{friend}/FriendButton", [0.05, 0.45], [0.95, 0.8], GREEN, size=20)
    nodes += button(f"{friend}/FriendStoreButton", [0.05, 0.05], [0.95, 0.4], BLUE, size=16)
    nodes += [node(f"{friend}/FriendStoreButton/NewDeals", [0.6, 0.6], [1, 1.15], colour=RED),
              band(f"{friend}/FriendStoreButton/NewDeals/Label", 0.5, 1, 11, wrap=False),
              band(f"{friend}/FriendStoreButton/NewDeals/Timer", 0, 0.5, 11, wrap=False)]
    nodes[-4]["max"] = [0.58, 0.95]
    premium = f"{menu}/PremiumDraft"
    nodes += [at(premium, (265, 300, W - 15, 610), colour=[0.45, 0.25, 0.6, 0.9]),
              band(f"{premium}/Title", 0.88, 0.98, 20, bold=True, wrap=False),
              node(f"{premium}/PackPremium", [0.3, 0.58], [0.7, 0.87], colour=[0.2, 0.75, 0.3, 1], sprite=GLOSS),
              node(f"{premium}/PackGold", [0.3, 0.58], [0.7, 0.87], colour=GOLD, sprite=GLOSS),
              node(f"{premium}/PackChampion", [0.3, 0.58], [0.7, 0.87], colour=[0.5, 0.2, 0.8, 1], sprite=GLOSS)]
    # Each pack wears the ball, as the pack the reveal opens does.
    for pack in ["PackPremium", "PackGold", "PackChampion"]:
        nodes.append(node(f"{premium}/{pack}/LayoutBall", [0.5, 0.5], [0.5, 0.5], make=True, size=[56, 56],
                          sprite="Sprites/UI/icon_ball"))
    for name in ["DraftButton", "DraftFreeButton", "DraftFreeGoldButton"]:
        nodes += priced_button(f"{premium}/{name}", [0.05, 0.3], [0.95, 0.56],
                               coin="Sprites/UI/icon_gold" if name == "DraftButton" else None)
    nodes += button(f"{premium}/OddsButton", [0.05, 0.04], [0.95, 0.26], GREY, size=16)
    nodes += [node(f"{premium}/TimedPack", [0.05, 0.58], [0.95, 0.87], colour=[0, 0, 0, 0.6]),
              band(f"{premium}/TimedPack/Label", 0.5, 0.95, 14, wrap=False),
              band(f"{premium}/TimedPack/Timer", 0.05, 0.5, 16, bold=True, wrap=False)]
    super_ = f"{menu}/SuperDraft"
    nodes += [at(super_, (15, 105, W - 15, 290), colour=[0.7, 0.3, 0.15, 0.9]),
              band(f"{super_}/Title", 0.75, 0.97, 22, bold=True, wrap=False)]
    for name in ["SuperDraftButton", "SuperDraftBlueButton", "SuperDraftFreeButton", "SuperDraftBlueFreeButton"]:
        nodes += priced_button(f"{super_}/{name}", [0.25, 0.08], [0.75, 0.7], BLUE if "Blue" in name else ORANGE,
                               coin=None if "Free" in name else "Sprites/UI/icon_gold")
    return nodes


INBOX_ICONS = {"Card": "Sprites/UI/icon_fame", "Cash": "Sprites/UI/icon_cash", "Gold": "Sprites/UI/icon_gold",
               "FriendPoints": "Sprites/UI/icon_friend", "Token": "Sprites/UI/icon_ball", "CardCoin": "Sprites/UI/icon_gold",
               "DailyChallenges": "Sprites/UI/icon_fame", "Subscription": "Sprites/UI/icon_fame",
               # A friend's gift of energy.
               "Social": "Sprites/UI/icon_energy"}
INBOX_ICON_NAMES = ["Card", "Cash", "Gold", "Facebook", "Twitter", "Social", "CardCoin", "FriendPoints", "News", "Token",
                    "NewUserSale", "BrandPermanent", "BrandGift", "Subscription", "DailyChallenges"]


def pages(path, names=("FirstPage", "PreviousPage", "NextPage", "LastPage"), number="PageNumber"):
    """Page buttons either side of the page number."""
    keys = ["LAYOUT_FIRST_PAGE", "LAYOUT_PREVIOUS_PAGE", "LAYOUT_NEXT_PAGE", "LAYOUT_LAST_PAGE"]
    slots = [0.02, 0.16, 0.72, 0.86]
    nodes = []
    for name, key, left in zip(names, keys, slots):
        nodes += button(f"{path}/{name}", [left, 0.04], [left + 0.12, 0.96], GREY, key, 20, text="LayoutText")
    nodes.append(node(f"{path}/{number}", [0.3, 0], [0.7, 1], text=18, bold=True, wrap=False))
    return nodes


@screen("OfficeMenu")
def office_menu():
    root = "OfficeMenu"
    nodes = [backdrop(root, DEEP), at(f"{root}/Title", (70, 820, W - 70, 868), text=30, bold=True, wrap=False)]
    banner = f"{root}/Banner"
    nodes += [at(banner, (15, 690, W - 15, 812), colour=[0.6, 0.3, 0.1, 1], sprite=GLOSS, button=True),
              band(f"{banner}/Title", 0.62, 0.95, 20, left=0.03, right=0.72, bold=True, wrap=False, align="MiddleLeft"),
              band(f"{banner}/Body", 0.2, 0.62, 14, left=0.03, right=0.72, align="MiddleLeft"),
              band(f"{banner}/Time", 0.02, 0.2, 12, left=0.03, right=0.72, align="MiddleLeft", wrap=False),
              node(f"{banner}/Pictures", [0.74, 0.06], [0.98, 0.94])]
    for name in ["ChampionPack", "PremiumPack", "GoldPack2", "GoldPack3", "GoldSafe", "FriendPack", "AllGold", "FriendPackFive",
                 "Cheerleader", "AcePack"]:
        nodes.append(fill(f"{banner}/Pictures/{name}", GOLD, sprite="Sprites/UI/icon_gold"))
    nodes += [node(f"{banner}/CardHolder", [0.8, 0.05], [0.97, 0.95]),
              at(f"{root}/GenericBanner", (15, 690, W - 15, 812), colour=[0.3, 0.3, 0.5, 1], button=True),
              fill(f"{root}/GenericBanner/Image", [0.2, 0.25, 0.45, 1]),
              node(f"{root}/GenericBanner/Time", [0.6, 0.02], [0.98, 0.2]),
              band(f"{root}/GenericBanner/Time/Text", 0, 1, 12, wrap=False)]
    general = f"{root}/General"
    nodes += [at(general, (15, 215, W - 15, 680), colour=[0, 0, 0, 0.25]),
              band(f"{general}/NoMessages", 0.45, 0.6, 20), node(f"{general}/List", [0, 0.11], [1, 1])]
    for i in range(5):
        row = f"{general}/List/Row{i}"
        nodes += [node(row, [0.01, round(1 - (i + 1) / 5 + 0.01, 3)], [0.99, round(1 - i / 5 - 0.01, 3)], colour=ROW),
                  node(f"{row}/Icons", [0.01, 0.32], [0.15, 0.96])]
        for name in INBOX_ICON_NAMES:
            nodes.append(fill(f"{row}/Icons/{name}", WHITE if name in INBOX_ICONS else BLUE,
                              sprite=INBOX_ICONS.get(name, "Sprites/UI/round")))
        nodes += [fill(f"{row}/Icons/Token/DraftTokens")]
        nodes += [fill(f"{row}/Icons/Token/DraftTokens/DraftToken{t}") for t in range(4)]
        nodes += [node(f"{row}/CardHolder", [0.01, 0.04], [0.15, 0.96]), node(f"{row}/Card", [0.01, 0.04], [0.15, 0.96]),
                  band(f"{row}/Amount", 0.02, 0.32, 13, left=0.01, right=0.15, bold=True, wrap=False),
                  band(f"{row}/Title", 0.52, 0.96, 16, left=0.17, right=0.72, bold=True, wrap=False, align="MiddleLeft"),
                  band(f"{row}/Description", 0.04, 0.52, 12, left=0.17, right=0.72, align="MiddleLeft")]
        # The time left of a message that expires shows under its button, not over the label.
        for name, colour in [("CollectButton", GREEN), ("CollectedButton", GREY)]:
            nodes += button(f"{row}/{name}", [0.74, 0.36], [0.98, 0.94], colour, size=16)
        nodes += [node(f"{row}/Timer", [0.74, 0.04], [0.98, 0.32], colour=[0, 0, 0, 0.5]),
                  fill(f"{row}/Timer/Text", text=12, wrap=False),
                  node(f"{row}/NewRibbon", [0, 1], [0, 1], size=[44, 18], pivot=[0, 1], colour=RED),
                  fill(f"{row}/NewRibbon/Text", text=11, bold=True, wrap=False)]
    nodes.append(node(f"{general}/Pages", [0, 0], [1, 0.1]))
    nodes += pages(f"{general}/Pages")
    links = f"{root}/Links"
    nodes.append(at(links, (15, 105, W - 15, 205)))
    for i, name in enumerate(["RateGameButton", "SupportButton", "MoreGamesButton"]):
        nodes += button(f"{links}/{name}", [i / 3 + 0.01, 0.52], [(i + 1) / 3 - 0.01, 0.98], BLUE, size=16)
    nodes += button(f"{links}/GamesServiceButton", [0.01, 0.02], [0.49, 0.48], BLUE, size=16)
    nodes += button(f"{links}/TournamentEndButton", [0.51, 0.02], [0.99, 0.48], ORANGE, "LAYOUT_TOURNAMENT_END", 16,
                    text="LayoutText")
    return nodes


def counter_badge(path, background=True):
    """A red counter at the top right corner of a button."""
    nodes = [node(path, [1, 1], [1, 1], size=[28, 28], pivot=[1, 1], pos=[-3, -3])]
    if background:
        nodes.append(fill(f"{path}/Background", RED, sprite="Sprites/UI/round"))
    else:
        nodes[0].update(colour=RED, sprite="Sprites/UI/round")
    nodes.append(fill(f"{path}/Count", text=14, bold=True, wrap=False))
    return nodes


@screen("TeamMenu")
def team_menu():
    root = "TeamMenu"
    nodes = [backdrop(root, DEEP), at(f"{root}/Counters", (20, 822, W - 20, 870), colour=[0, 0, 0, 0.3]),
             node(f"{root}/Counters/GalleryCount", [0.02, 0], [0.4, 1], text=18, bold=True, wrap=False, align="MiddleLeft"),
             node(f"{root}/Counters/CardLimit", [0.42, 0], [0.78, 1], text=18, bold=True, wrap=False, align="MiddleRight")]
    nodes += button(f"{root}/Counters/CardLimitIcon", [0.8, 0], [1, 1], GREEN, "LAYOUT_MORE", 24, text="LayoutText")
    nodes[-1]["ink"] = INK_DARK
    nodes += [node(f"{root}/Counters/XpBoost", [0.78, 0], [0.8, 1], colour=GOLD),
              at(f"{root}/Team", (20, 600, W - 20, 815), colour=[0, 0, 0, 0.25])]
    entries = [("TeamSelectButton", "LAYOUT_LINE_UP", ORANGE, "NewBadge"), ("EvolveButton", "LAYOUT_EVOLVE", BLUE, "EvoBadge"),
               ("FeedButton", "LAYOUT_FEED", BLUE, None), ("SellButton", "LAYOUT_SELL", BLUE, "SellBadge"),
               ("GalleryButton", "LAYOUT_GALLERY", BLUE, None)]
    e = f"{root}/Entries"
    nodes.append(at(e, (20, 160, W - 20, 590)))
    for i, (name, key, colour, badge_) in enumerate(entries):
        top = round(1 - 0.2 * i, 3)
        nodes += button(f"{e}/{name}", [0, round(top - 0.17, 3)], [0.49, top], colour, key, 22, text="LayoutText")
        if badge_:
            nodes += counter_badge(f"{e}/{name}/{badge_}")
    nodes += button(f"{e}/TradeButton", [0.51, 0.83], [1, 1], [0.5, 0.3, 0.7, 1], "LAYOUT_TRADE", 22, text="LayoutText")
    nodes[-1]["min"] = [0.04, 0.5]
    nodes += counter_badge(f"{e}/TradeButton/TradeBadge", background=False)
    nodes += [fill(f"{e}/TradeButton/Lock", [0, 0, 0, 0.6]),
              node(f"{e}/TradeButton/Lock/Rules", [0.04, 0.05], [0.96, 0.5], text=14, wrap=False)]
    nodes += button(f"{e}/CustomiseButton", [0.51, 0.63], [1, 0.8], GREEN, size=22)
    nodes += button(f"{root}/Share", *px(380, 104, W - 20, 152), GREY, "LAYOUT_SHARE", 18, text="LayoutText")
    return nodes


REWARD_PARTS = ["card_bronze", "card_silver", "card_gold", "cash_card_bronze", "cash_card_silver", "cash_card_gold",
                "evo_card_bronze", "evo_card_silver", "evo_card_gold"] + [f"draft_token_{i}" for i in range(6)]
REWARD_COLOURS = {"bronze": [0.7, 0.45, 0.3, 1], "silver": [0.75, 0.78, 0.82, 1], "gold": GOLD}


def reward_final(path):
    nodes = []
    for part in REWARD_PARTS:
        colour = next((c for name, c in REWARD_COLOURS.items() if name in part), ORANGE)
        nodes.append(fill(f"{path}/{part}", colour, sprite="Sprites/UI/icon_fame" if "token" in part else GLOSS))
    return nodes + [fill(f"{path}/card_holder")]


# Between the HUD's trays, where a scrolled map shows.
MAP_LO, MAP_HI = [0, round(BOTTOM / H, 4)], [1, round((H - TOP) / H, 4)]


@screen("SinglePlayerCampaign")
def campaign_map():
    root = "SinglePlayerCampaign"
    nodes = [backdrop(root, [0.12, 0.32, 0.2, 1])]
    for part in ["Separators", "ZoneIcons", "NormalFlags", "EliteFlags"]:
        nodes.append(node(f"{root}/{part}", MAP_LO, MAP_HI, clip=True))
    for zone in range(3):
        for kind in ["ZoneIcon", "EliteZoneIcon"]:
            nodes.append(node(f"{root}/ZoneIcons/{kind}{zone}", [0.5, 0.5], [0.5, 0.5], size=[80, 80],
                              sprite="Sprites/UI/icon_ball"))
    for zone in range(2):
        for kind in ["Separator", "EliteSeparator"]:
            nodes.append(node(f"{root}/Separators/{kind}{zone}", [0.5, 0.5], [0.5, 0.5], size=[W, 8], colour=[1, 1, 1, 0.3]))
    nodes.append(node(f"{root}/Separators/EliteSeparator1/label", [0, 1], [1, 1], size=[0, 30], pivot=[0.5, 0], text=18,
                      bold=True, wrap=False))
    for flags in ["NormalFlags", "EliteFlags"]:
        for i in range(12):
            flag = f"{root}/{flags}/Flag{i}"
            info = f"{flag}/flag/cup_info"
            nodes += [fill(f"{flag}/flag"), node(info, [0.1, 0.3], [0.9, 0.9], colour=[0, 0, 0, 0.35], sprite="Sprites/UI/round"),
                      node(f"{info}/match_icon_lock", [0.7, 0.7], [1, 1], colour=GREY),
                      node(f"{info}/match_icon_complete", [0.72, 0.72], [1, 1], colour=GREEN, sprite="Sprites/UI/round"),
                      node(f"{info}/num_cup_outline", [0, 0], [1, 1], active=False),
                      node(f"{info}/num_cup", [0.05, 0.1], [0.95, 0.9], text=28, bold=True, wrap=False)]
            for banner, colour in [("map_banner_locked", GREY), ("map_banner_current", ORANGE), ("map_banner_unlocked", BLUE),
                                   ("map_banner_final", GOLD)]:
                nodes.append(fill(f"{flag}/flag/{banner}", colour, sprite=GLOSS, behind=True))
            nodes += [node(f"{flag}/flag/map_bannercrest_final", [0.3, 0.88], [0.7, 1.05], sprite="Sprites/UI/icon_fame"),
                      node(f"{flag}/flag/map_bannercrest_silver", [0.3, 0.88], [0.7, 1.05], sprite="Sprites/UI/icon_fame",
                           colour=[0.8, 0.82, 0.9, 1]),
                      node(f"{flag}/flag/crests", [0.3, 0.88], [0.7, 1.05], colour=GOLD),
                      node(f"{flag}/flag/card_starburst", [-0.2, -0.2], [1.2, 1.2], sprite="Sprites/UI/glow", behind=True,
                           colour=[1, 0.9, 0.5, 0.5]),
                      fill(f"{flag}/flag/map_locked_zone", [0, 0, 0, 0.55]),
                      node(f"{flag}/stars", [0.05, 0.04], [0.95, 0.26])]
            # A normal cup's star is complete or not; an elite cup's is won in bronze, silver or gold.
            medals = [("bronze", BRONZE), ("silver", SILVER), ("gold", GOLD)] if flags == "EliteFlags" else [("complete", None)]
            for star in range(4):
                path = f"{flag}/stars/star_{star}"
                nodes += [node(path, [star / 4, 0], [(star + 1) / 4, 1]),
                          fill(f"{path}/empty", sprite="Sprites/UI/star_empty"),
                          fill(f"{path}/progress", [1, 1, 1, 0.7], sprite="Sprites/UI/star_fill")]
                nodes += [fill(f"{path}/{medal}", colour, sprite="Sprites/UI/star_fill") for medal, colour in medals]
            nodes += [fill(f"{flag}/button", [1, 1, 1, 0.01], button=True),
                      node(f"{flag}/reward_regular", [0.1, -0.28], [0.9, -0.02], colour=[0, 0, 0, 0.55]),
                      node(f"{flag}/reward_regular/coins", [0.05, 0], [0.95, 1], text=16, bold=True, wrap=False, ink=GOLD),
                      node(f"{flag}/reward_final", [0.2, -0.4], [0.8, -0.02])]
            nodes += reward_final(f"{flag}/reward_final")
    for name, box, colour, key in [("NormalModeButton", (20, 790, 170, 860), BLUE, "LAYOUT_NORMAL"),
                                   ("EliteModeButton", (W - 170, 790, W - 20, 860), [0.6, 0.2, 0.5, 1], "LAYOUT_ELITE"),
                                   ("EliteLockedButton", (W - 170, 790, W - 20, 860), GREY, "LAYOUT_ELITE")]:
        nodes += button(f"{root}/{name}", *px(*box), colour, key, 20, text="LayoutText")
    return nodes


def cup_list(root, elite):
    nodes = [backdrop(root, [0.12, 0.32, 0.2, 1]), fill(f"{root}/screen"),
             at(f"{root}/screen/zone_icon", (220, 770, 320, 870), sprite="Sprites/UI/icon_ball")]
    nodes += button(f"{root}/screen/BackButton", *px(12, 800, 130, 852), GREY, "LAYOUT_BACK", 20, text="LayoutText")
    nodes += [at(f"{root}/screen/matches", (20, 330, W - 20, 760)), fill(f"{root}/screen/matches/LayoutBox")]
    for i in range(4):
        match = f"{root}/screen/matches/LayoutBox/match_0{i}"
        nodes.append(node(match, [0, round(1 - (i + 1) / 4 + 0.01, 3)], [1, round(1 - i / 4 - 0.01, 3)]))
        for look, colour in [("btn_gold", GOLD), ("btn_normal", BLUE)]:
            b = f"{match}/{look}"
            nodes += [fill(b, colour, sprite=GLOSS, button=True),
                      node(f"{b}/match_num", [0.02, 0.1], [0.2, 0.9], text=24, bold=True, wrap=False),
                      node(f"{b}/team_name", [0.22, 0.4 if elite else 0.1], [0.84, 0.92], text=22, bold=True,
                           align="MiddleLeft", wrap=False),
                      node(f"{b}/arrow", [0.86, 0.3], [0.96, 0.7], colour=WHITE)]
            if look == "btn_normal":
                nodes += [node(f"{b}/map_cuplogo", [0.86, 0.15], [0.98, 0.85], sprite="Sprites/UI/icon_fame"),
                          node(f"{b}/match_icon_lock", [0.88, 0.25], [0.97, 0.75], colour=[0.2, 0.2, 0.25, 1]),
                          node(f"{b}/hud_sheen_0", [0, 0.5], [1, 1], colour=[1, 1, 1, 0.08]),
                          node(f"{b}/hud_sheen_1", [0, 0.5], [1, 1], colour=[1, 1, 1, 0.04])]
            # The medals won on a match show on its normal row only.
            if elite and look == "btn_normal":
                nodes.append(node(f"{b}/stars", [0.22, 0.06], [0.6, 0.38]))
                nodes += [node(f"{b}/stars/star_{s}", [s / 4, 0], [(s + 1) / 4, 1], sprite="Sprites/UI/star_fill")
                          for s in range(4)]
    if elite:
        nodes.append(at(f"{root}/screen/prizes", (20, 110, W - 20, 320), colour=[0, 0, 0, 0.3]))
    else:
        prize = f"{root}/screen/prize"
        nodes += [at(prize, (20, 110, W - 20, 320), colour=[0, 0, 0, 0.3]),
                  node(f"{prize}/LayoutTitle", [0.03, 0.82], [0.97, 0.98], make=True, text=20, bold=True, key="LAYOUT_PRIZE",
                       wrap=False),
                  node(f"{prize}/reward_regular", [0.03, 0.05], [0.4, 0.8]),
                  node(f"{prize}/reward_regular/LayoutIcon", [0.1, 0.3], [0.5, 0.9], make=True, sprite="Sprites/UI/icon_gold"),
                  node(f"{prize}/reward_regular/coins", [0, 0], [1, 0.3], text=22, bold=True, wrap=False, ink=GOLD),
                  node(f"{prize}/reward_final", [0.45, 0.05], [0.97, 0.8])]
        nodes += reward_final(f"{prize}/reward_final")
    return nodes


@screen("TeamSelect")
def team_select():
    """The line-up editor: the five above, the team's figures, the collection's pages below."""
    root = "TeamSelect"
    info = f"{root}/Info"
    nodes = [backdrop(root, DEEP), node(f"{root}/Team", [0.03, 0.66], [0.97, 0.895], colour=[0, 0, 0, 0.25]),
             node(info, [0.03, 0.585], [0.97, 0.655], colour=[0, 0, 0, 0.3]),
             node(f"{info}/Chemistry", [0.02, 0.5], [0.44, 1], text=15, bold=True, align="MiddleLeft", wrap=False),
             node(f"{info}/TeamValue", [0.02, 0], [0.44, 0.5], text=15, bold=True, align="MiddleLeft", wrap=False),
             node(f"{info}/SubPositions", [0.45, 0.05], [0.8, 0.95]),
             node(f"{info}/CardLimit", [0.8, 0], [0.93, 1], text=15, bold=True, wrap=False),
             node(f"{info}/CardLimitIcon", [0.93, 0.2], [0.99, 0.8], sprite="Sprites/UI/icon_fame")]
    for i, position in enumerate(["C", "PG", "SG", "SF", "PF"]):
        marker = f"{info}/SubPositions/{position}"
        nodes += [node(marker, [i / 5, 0], [(i + 1) / 5, 1]),
                  node(f"{marker}/CircleOn", [0.1, 0.05], [0.9, 0.95], colour=GREEN, sprite="Sprites/UI/round"),
                  node(f"{marker}/CircleOff", [0.1, 0.05], [0.9, 0.95], colour=GREY, sprite="Sprites/UI/round"),
                  node(f"{marker}/TextOn", [0, 0], [1, 1]), node(f"{marker}/TextOff", [0, 0], [1, 1])]
    nodes += [node(f"{root}/Cards", [0.03, 0.14], [0.97, 0.575], colour=[0, 0, 0, 0.2]),
              node(f"{root}/Pages", [0.05, 0.105], [0.95, 0.138])]
    nodes += pages(f"{root}/Pages")
    return nodes


@screen("CustomiseMenu")
def customise_menu():
    """The team's name, its strip and colours (a page of choices), and the way on."""
    root = "CustomiseMenu"
    nodes = [backdrop(root, DEEP), at(f"{root}/Title", (40, 800, W - 40, 860)),
             fill(f"{root}/Title/Text", text=28, bold=True, wrap=False),
             at(f"{root}/TeamName", (20, 700, W - 20, 792)),
             node(f"{root}/TeamName/Label", [0, 0.62], [1, 1], text=18, wrap=False),
             node(f"{root}/TeamName/InputField", [0.04, 0.02], [0.96, 0.6], colour=[0.92, 0.94, 0.98, 1], button=True),
             node(f"{root}/TeamName/InputField/Text", [0.03, 0], [0.97, 1], text=22, bold=True, ink=INK_DARK, wrap=False),
             node(f"{root}/TeamName/InputField/Placeholder", [0.03, 0], [0.97, 1], text=20, ink=[0.45, 0.5, 0.6, 1],
                  wrap=False),
             at(f"{root}/Tabs", (20, 630, W - 20, 690))]
    for i, tab in enumerate(["StripsTab", "ColorsTab"]):
        path = f"{root}/Tabs/{tab}"
        nodes += [node(path, [i / 2 + 0.005, 0], [(i + 1) / 2 - 0.005, 1], colour=BLUE, sprite=GLOSS, button=True),
                  fill(f"{path}/Text", text=20, bold=True, wrap=False),
                  node(f"{path}/On", [0, 0], [1, 0.1], colour=ORANGE), node(f"{path}/Off", [0, 0], [1, 0.1], colour=[0, 0, 0, 0.3])]
    nodes += [at(f"{root}/Strips", (20, 330, W - 20, 622), colour=[0, 0, 0, 0.25]),
              at(f"{root}/Colors", (20, 330, W - 20, 622), colour=[0, 0, 0, 0.25]),
              at(f"{root}/Pages", (20, 268, W - 20, 322))]
    nodes += button(f"{root}/Pages/PreviousPage", [0, 0], [0.2, 1], GREY, "LAYOUT_PREVIOUS_PAGE", 22, text="LayoutText")
    nodes += button(f"{root}/Pages/NextPage", [0.8, 0], [1, 1], GREY, "LAYOUT_NEXT_PAGE", 22, text="LayoutText")
    nodes.append(node(f"{root}/Pages/PageNumber", [0.25, 0], [0.75, 1], text=20, bold=True, wrap=False))
    buy = f"{root}/BuyButton"
    nodes += [at(buy, (30, 160, 262, 244), colour=GREEN, sprite=GLOSS, button=True),
              fill(f"{buy}/Price", text=24, bold=True, wrap=False), fill(f"{buy}/PriceOutline", active=False)]
    nodes += button(f"{root}/EquipButton", *px(30, 160, 262, 244), BLUE, size=24)
    nodes += [at(f"{root}/EquippedButton", (30, 160, 262, 244), colour=GREY, sprite=GLOSS),
              fill(f"{root}/EquippedButton/Text", text=24, bold=True, wrap=False)]
    nodes += button(f"{root}/PlayButton", *px(278, 160, W - 30, 244), ORANGE, size=28)
    nodes.append(at(f"{root}/NoNameWarning", (30, 100, W - 30, 152), text=18, bold=True, ink=[1, 0.6, 0.55, 1]))
    return nodes


# The customisation screen's choices, 80 design pixels square.
SCREENS["CustomiseStripButton"] = lambda: [
    node(".", colour=ROW, button=True), node("Icon", [0.12, 0.12], [0.88, 0.88], sprite="Sprites/UI/icon_shirt"),
    fill("On", [0.96, 0.55, 0.1, 0.45]), node("Unlocked", [0.68, 0.68], [0.96, 0.96], colour=GREEN, sprite="Sprites/UI/round"),
    node("Equipped", [0.68, 0.68], [0.96, 0.96], colour=ORANGE, sprite="Sprites/UI/star_fill"),
    node("GoldLocked", [0.04, 0.04], [0.36, 0.36], sprite="Sprites/UI/icon_gold"), fill("InvalidCombo", [0.8, 0.2, 0.2, 0.5])]
SCREENS["CustomiseColorButton"] = lambda: [
    node(".", colour=ROW, button=True), node("Primary", [0.1, 0.1], [0.5, 0.9]), node("Secondary", [0.5, 0.1], [0.9, 0.9]),
    fill("On", [0.96, 0.55, 0.1, 0.45]), fill("InvalidCombo", [0.8, 0.2, 0.2, 0.5])]

SCREENS["CupMatchSelectMenu"] = lambda: cup_list("CupMatchSelectMenu", False)
SCREENS["CupMatchSelectMenuElite"] = lambda: cup_list("CupMatchSelectMenuElite", True)


# ---------------------------------------------------------------------------------------------
# Screens arranged from a description of their parts: each part is [name, kind] or [name, kind,
# parts], kind "c" a group, "t" a label, "b" a button, "i" a picture; "-" marks a part hidden at
# first (an alternative state: it takes the place of the first group beside it); "!" a part
# that is not a UI object (left alone). A group's buttons share a row along its bottom; its other
# parts share the rest, top to bottom.

CLOSE_NAMES = ("CloseButton", "ExitButton", "Close", "BtnClose", "closeButton", "Exit")
OK_WORDS = ("Buy", "Yes", "Ok", "OK", "Confirm", "Collect", "Play", "Accept", "Claim", "Continue", "Rate", "Watch", "Go")
NO_WORDS = ("No", "Cancel", "Never", "Later", "Decline", "Back")


def button_colour(name):
    if any(word in name for word in OK_WORDS):
        return GREEN
    if any(name.startswith(word) for word in NO_WORDS):
        return GREY
    return BLUE


def relative(box, parent):
    """Anchors of an absolute box within an absolute parent box."""
    pl, pb, pr, pt = parent
    l, b, r, t = box
    w, h = max(pr - pl, 1), max(pt - pb, 1)
    return [round((l - pl) / w, 4), round((b - pb) / h, 4)], [round((r - pl) / w, 4), round((t - pb) / h, 4)]


def text_size(box, cap=24):
    return max(11, min(cap, int((box[3] - box[1]) * 0.5)))


# The words a button without a label of its own shows, by the name's words.
BUTTON_WORD_CHANGES = {"Sfx": "Sounds", "Inbox": "To the inbox", "Increase": "Add room"}
BUTTON_STRINGS = {}


def button_words(name):
    """The string key and text of an unlabelled button: its name's words without "Button"."""
    stem = re.sub(r"(Button|Btn|button)$", "", name) or name
    words = re.findall(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])|[0-9]+", stem)
    text = BUTTON_WORD_CHANGES.get(stem, " ".join(words).capitalize())
    key = "LAYOUT_BUTTON_" + "_".join(word.upper() for word in words)
    BUTTON_STRINGS[key] = text
    return key, text


def arrange_button(path, part, box, parent):
    name, kind = part[0], part[1]
    children = part[2] if len(part) > 2 else []
    # Never a tap target under the smallest size a finger hits.
    l, b, r, t = box
    if t - b < MIN_TAP:
        b, t = (b + t - MIN_TAP) / 2, (b + t + MIN_TAP) / 2
    if r - l < MIN_TAP:
        l, r = (l + r - MIN_TAP) / 2, (l + r + MIN_TAP) / 2
    box = (l, b, r, t)
    lo, hi = relative(box, parent)
    nodes = [node(path, lo, hi, colour=button_colour(name), sprite=GLOSS, button=True)]
    labels = [c for c in children if c[1].startswith("t") and "!" not in c[1]]
    others = [c for c in children if not c[1].startswith("t") and "!" not in c[1]]
    if labels:
        rows = len(labels)
        for i, label in enumerate(labels):
            top = 0.95 - i * 0.9 / rows
            nodes.append(node(f"{path}/{label[0]}", [0.05, round(top - 0.9 / rows, 3)], [0.95 if not others else 0.78, round(top, 3)],
                              text=text_size((0, 0, 0, (box[3] - box[1]) / rows), 20), least=9, bold=True, wrap=False))
    else:
        # A button the builder gives no label says what it does in the words of its name.
        key, words = button_words(name)
        nodes.append(node(f"{path}/LayoutText", [0.05, 0.05], [0.95 if not others else 0.78, 0.95], make=True, key=key,
                          text=text_size((0, 0, 0, box[3] - box[1]), 20), least=11, bold=True, wrap=False))
    for i, other in enumerate(others):
        nodes.append(node(f"{path}/{other[0]}", [0.8, 0.15], [0.96, 0.85],
                          **({"colour": [1, 1, 1, 0.25]} if other[1].startswith("i") else {})))
    return nodes


PAGE_KEYS = {"FirstPage": ("LAYOUT_FIRST_PAGE", 0.02), "PreviousPage": ("LAYOUT_PREVIOUS_PAGE", 0.16),
             "NextPage": ("LAYOUT_NEXT_PAGE", 0.72), "LastPage": ("LAYOUT_LAST_PAGE", 0.86)}


def page_buttons(part):
    """A row of page buttons: its buttons are all page buttons."""
    buttons = [c[0] for c in part[2] if c[1].startswith("b")] if len(part) > 2 else []
    return bool(buttons) and all(name in PAGE_KEYS for name in buttons)


def page_row(path, children):
    """Page buttons either side of the page number, as pages() lays them out."""
    nodes = []
    for child in children:
        if child[0] in PAGE_KEYS:
            key, left = PAGE_KEYS[child[0]]
            nodes += button(f"{path}/{child[0]}", [left, 0.04], [left + 0.12, 0.96], GREY, key, 20, text="LayoutText", make=False)
        elif child[1].startswith("t") and "!" not in child[1]:
            nodes.append(node(f"{path}/{child[0]}", [0.3, 0], [0.7, 1], text=18, bold=True, wrap=False))
    return nodes


def arrange(path, parts, box, parent, depth=0):
    """Places `parts` (the children of `path`) inside the absolute `box`; `parent` is the absolute
    box of `path` itself."""
    nodes = []
    # A path reaches only the first of parts with one name.
    seen = set()
    parts = [p for p in parts if "!" not in p[1] and not p[0].startswith("Layout") and not (p[0] in seen or seen.add(p[0]))]
    buttons = [p for p in parts if p[1].startswith("b")]
    groups = [p for p in parts if not p[1].startswith("b")]
    l, b, r, t = box
    if buttons:
        per_row = 3 if len(buttons) > 2 else len(buttons)
        rows = (len(buttons) + per_row - 1) // per_row
        row_h = min(60, max(46, (t - b) * 0.3 / rows))
        if row_h * rows > (t - b):
            row_h = (t - b) / rows
        for i, part in enumerate(buttons):
            row, col = i // per_row, i % per_row
            width = (r - l) / per_row
            cell = (l + col * width + 4, b + (rows - 1 - row) * row_h + 3, l + (col + 1) * width - 4, b + (rows - row) * row_h - 3)
            nodes += arrange_button(f"{path}/{part[0]}", part, cell, parent)
        b += rows * row_h + 6
    # Hidden groups after a shown one are its alternatives and take its place.
    stacked, first_group = [], None
    for part in groups:
        if part[1].startswith("c") and part[1].endswith("-") and first_group is not None and len(part) > 2:
            stacked.append((part, first_group))
        else:
            if part[1].startswith("c") and len(part) > 2 and first_group is None:
                first_group = part[0]
            stacked.append((part, None))
    slots = [part for part, alias in stacked if alias is None]
    boxes = {}
    if slots and t > b:
        step = (t - b) / len(slots)
        for i, part in enumerate(slots):
            boxes[part[0]] = (l, t - (i + 1) * step + 2, r, t - i * step - 2)
    for part, alias in stacked:
        cell = boxes.get(alias or part[0])
        if not cell:
            continue
        name, kind = part[0], part[1]
        child_path = f"{path}/{name}"
        lo, hi = relative(cell, parent)
        if kind.startswith("t"):
            nodes.append(node(child_path, lo, hi, text=text_size(cell), wrap=(cell[3] - cell[1]) > 40))
        elif kind.startswith("i"):
            side = min(cell[2] - cell[0], cell[3] - cell[1])
            cx = (cell[0] + cell[2]) / 2
            square = (cx - side / 2, cell[1], cx + side / 2, cell[1] + side)
            lo, hi = relative(square, parent)
            nodes.append(node(child_path, lo, hi, colour=[1, 1, 1, 0.2], sprite="Sprites/UI/round"))
        elif page_buttons(part):
            nodes.append(node(child_path, lo, hi))
            nodes += page_row(child_path, part[2])
        else:
            nodes.append(node(child_path, lo, hi))
            if len(part) > 2 and "(Clone)" not in name and depth < 6:
                nodes += arrange(child_path, part[2], (cell[0] + 4, cell[1] + 2, cell[2] - 4, cell[3] - 2), cell, depth + 1)
    return nodes


# Popups left only by their own buttons: the cup-complete popups send the player to the inbox,
# which gives the HUD's tabs back; a close of their own would leave them off.
NO_MADE_CLOSE = {"CupCompletePopup", "CupCompletePopupElite"}


def auto_popup(root, parts, panel=(24, 150, W - 24, 870)):
    """A popup: the screen dimmed, a panel, the builder's title along its top, its close button
    (or a new one) at the top right, the rest arranged inside."""
    l, b, r, t = panel
    nodes = [node(f"{root}/LayoutPanel", *px(*panel), make=True, behind=True, colour=PANEL),
             dim(root)]
    parts = [p for p in parts if "!" not in p[1]]
    close = next((p for p in parts if p[0] in CLOSE_NAMES and p[1].startswith("b")), None)
    title = next((p for p in parts if p[0] in ("Title", "Header", "TitleText") and p[1].startswith("t")), None)
    if close:
        nodes += button(f"{root}/{close[0]}", *px(r - 54, t - 54, r - 6, t - 6), RED, "LAYOUT_CLOSE", 22, text="LayoutText")
    elif root not in NO_MADE_CLOSE:
        nodes += button(f"{root}/LayoutClose", *px(r - 54, t - 54, r - 6, t - 6), RED, "LAYOUT_CLOSE", 22, make=True,
                        action="close")
    if title:
        nodes.append(node(f"{root}/{title[0]}", *px(l + 60, t - 60, r - 60, t - 8), text=26, bold=True, wrap=False))
    rest = [p for p in parts if p is not close and p is not title]
    nodes += arrange(root, rest, (l + 14, b + 12, r - 14, t - 66), (0, 0, W, H))
    return nodes


def auto_screen(root, parts):
    """A full screen between the HUD's trays: a backdrop, the builder's back button at the top
    left, its title beside it, the rest arranged below."""
    nodes = [backdrop(root, DEEP)]
    parts = [p for p in parts if "!" not in p[1]]
    back = next((p for p in parts if p[0] in ("BackButton", "Back", "ExitButton") and p[1].startswith("b")), None)
    title = next((p for p in parts if p[0] in ("Title", "Header") and p[1].startswith("t")), None)
    top = H - TOP - 6
    if back:
        nodes += button(f"{root}/{back[0]}", *px(10, top - 50, 120, top), GREY, "LAYOUT_BACK", 20, text="LayoutText")
    if title:
        nodes.append(node(f"{root}/{title[0]}", *px(130, top - 50, W - 130, top), text=26, bold=True, wrap=False))
    rest = [p for p in parts if p is not back and p is not title]
    nodes += arrange(root, rest, (14, BOTTOM + 8, W - 14, top - 58), (0, 0, W, H))
    return nodes


def add_arranged():
    import screen_parts
    import screens_part_a
    screens_part_a.add(SCREENS)
    for scene, (root, parts) in screen_parts.POPUPS.items():
        SCREENS.setdefault(scene, lambda root=root, parts=parts: auto_popup(root, parts))
    for scene, (root, parts) in screen_parts.SCREENS.items():
        SCREENS.setdefault(scene, lambda root=root, parts=parts: auto_screen(root, parts))


MANAGERS = "AppStart Managers"
HUD = f"{MANAGERS}/HUD"
LOADING = f"{MANAGERS}/AppManager/LoadingScreen"


def figure_icon(box, sprite):
    """An icon at the left of a HUD figure, its number beside it."""
    return [node(f"{box}/LayoutIcon", [0, 0.5], [0, 0.5], make=True, size=[30, 30], pivot=[0, 0.5], pos=[4, 0], sprite=sprite),
            node(f"{box}/Value", [0.3, 0], [0.98, 1], text=20, bold=True, align="MiddleRight", wrap=False)]


@screen("AppStart")
def app_start():
    """The persistent HUD's icons and the loading panels of the app manager."""
    top = f"{HUD}/TopMenuTray"
    nodes = figure_icon(f"{top}/Cash", "Sprites/UI/icon_cash") + figure_icon(f"{top}/Gold", "Sprites/UI/icon_gold") + \
        figure_icon(f"{top}/FriendPoints", "Sprites/UI/icon_friend")
    # The energy bar shares its row with the team's name, so nothing hangs below the tray.
    nodes += [node(f"{top}/EnergyBar", [0.15, 0.05], [0.55, 0.42], size=[-6, 0], pivot=[0, 0.5], pos=[3, 0]),
              node(f"{top}/EnergyBar/LayoutIcon", [0, 0.5], [0, 0.5], make=True, size=[26, 26], pivot=[0, 0.5], pos=[3, 0],
                   sprite="Sprites/UI/icon_energy"),
              node(f"{top}/EnergyBar/Energy", [0.14, 0], [0.5, 1], text=18, bold=True, wrap=False),
              node(f"{top}/EnergyBar/NextEnergyLabel", [0.5, 0], [0.75, 1], text=12, wrap=False),
              node(f"{top}/EnergyBar/NextEnergyTime", [0.75, 0], [1, 1], text=13, wrap=False),
              node(f"{top}/TeamName", [0.56, 0.2], [0.78, 0.42], text=14, bold=True, align="MiddleLeft", wrap=False),
              node(f"{top}/UserAlias", [0.56, 0.01], [0.78, 0.2], text=11, align="MiddleLeft", wrap=False),
              node(f"{top}/FameRoundel/LayoutIcon", [0.5, 0.5], [0.5, 0.5], make=True, behind=True, size=[60, 60],
                   sprite="Sprites/UI/icon_fame")]
    generic = f"{LOADING}/GenericLoading"
    t_lo, t_hi = px(40, 560, W - 40, 700)
    b_lo, b_hi = px(220, 420, 320, 520)
    bar_lo, bar_hi = px(70, 300, W - 70, 330)
    l_lo, l_hi = px(70, 240, W - 70, 290)
    nodes += [fill(generic, NIGHT, button=False),
              node(f"{generic}/LayoutBall", b_lo, b_hi, make=True, sprite="Sprites/UI/icon_ball"),
              node(f"{generic}/LayoutTitle", t_lo, t_hi, make=True, text=110, bold=True, key="LAYOUT_GAME_TITLE", ink=GOLD,
                   wrap=False),
              node(f"{generic}/Bar", bar_lo, bar_hi, colour=[0, 0, 0, 0.5]),
              node(f"{generic}/Bar/Fill", [0, 0], [1, 1], colour=ORANGE),
              node(f"{generic}/LayoutLabel", l_lo, l_hi, make=True, text=24, key="LOADING", wrap=False)]
    for panel in ["GameLoadingIn", "GameLoadingOut"]:
        path = f"{LOADING}/{panel}"
        nodes.append(fill(path, NIGHT))
        o_lo, o_hi = px(30, 600, W - 30, 680)
        p_lo, p_hi = px(30, 280, W - 30, 360)
        nodes += [node(f"{path}/OpponentTeamName", o_lo, o_hi, text=36, bold=True, ink=[1, 0.6, 0.6, 1]),
                  node(f"{path}/PlayerTeamName", p_lo, p_hi, text=36, bold=True, ink=[0.6, 0.8, 1, 1])]
    o_lo, o_hi = px(170, 500, W - 170, 590)
    p_lo, p_hi = px(170, 370, W - 170, 460)
    nodes += [node(f"{LOADING}/GameLoadingOut/OpponentScore", o_lo, o_hi, text=64, bold=True),
              node(f"{LOADING}/GameLoadingOut/PlayerScore", p_lo, p_hi, text=64, bold=True)]
    return nodes


def layouts():
    import screens_story  # noqa: F401  (registers its screen)
    import screens_sell  # noqa: F401
    import screens_cards  # noqa: F401
    import screens_leaderboard  # noqa: F401
    import screens_multiplayer  # noqa: F401
    import screens_vip  # noqa: F401
    import screens_reveal  # noqa: F401
    import screens_popups  # noqa: F401
    add_arranged()
    return {name: {"nodes": build()} for name, build in SCREENS.items()}


def art():
    pictures = icons()
    pictures.update(card_art())
    pictures.update(nuf_art())
    pictures[GLOSS] = gloss()
    import screens_story
    import screens_cards
    pictures.update(screens_story.art())
    pictures.update(screens_cards.art())
    return pictures


def asset_names():
    return [(f"Layouts/{name}", f"Layouts/{name}.json") for name in sorted(SCREENS)]


def base_strings():
    return dict(BASE_STRINGS)


def strings():
    import screens_part_a
    import screens_cards
    import screens_leaderboard
    import screens_multiplayer
    import screens_popups
    import screens_reveal
    # Arranging the screens names the words of their unlabelled buttons.
    layouts()
    return {**STRINGS, **screens_part_a.STRINGS, **screens_cards.STRINGS, **screens_leaderboard.STRINGS,
            **screens_reveal.STRINGS, **screens_popups.STRINGS, **screens_multiplayer.STRINGS, **BUTTON_STRINGS}


def main():
    folder = RESOURCES / "Layouts"
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.json"):
        old.unlink()
    for name, layout in layouts().items():
        paths = [entry["path"] for entry in layout["nodes"]]
        repeated = sorted({path for path in paths if paths.count(path) > 1})
        assert not repeated, f"{name}: {repeated} come twice"
        (folder / f"{name}.json").write_text(json.dumps(layout, indent=1) + "\n", encoding="utf-8")
    for name, data in art().items():
        path = RESOURCES / f"{name}.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


import screens_part_b  # noqa: E402
screens_part_b.register(sys.modules[__name__])


if __name__ == "__main__":
    main()
