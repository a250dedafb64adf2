"""The full-screen card: the large card at the top, what it plays for below it (level, top level,
height and team value, the XP bar, its skills, its story), the back and share buttons; an item
card shows its card, its name and what it does instead. No tray of the HUD shows over it."""

from gen_screens import (BLUE, DEEP, GOLD, GREEN, GREY, ORANGE, W, at, backdrop, button, node, px, screen)

ROOT = "CardFullScreen"
INFO = f"{ROOT}/CardInfo"
ITEM = f"{ROOT}/InventoryInfo"
# Where the large card or the item card stands, in screen pixels.
CARD = (140, 520, 400, 884)
INK_SOFT = [0.78, 0.84, 0.95, 1]

STRINGS = {"LAYOUT_CARD_LEVEL": "Level", "LAYOUT_CARD_MAX_LEVEL": "Top level", "LAYOUT_CARD_HEIGHT": "Height",
           "LAYOUT_CARD_VALUE": "Team value"}


def figures():
    """Four figures side by side, each with its caption above it."""
    nodes = []
    cells = [("Level", "LAYOUT_CARD_LEVEL"), ("MaxLevel", "LAYOUT_CARD_MAX_LEVEL"), ("Height", "LAYOUT_CARD_HEIGHT"),
             ("Salary", "LAYOUT_CARD_VALUE")]
    width = (W - 40) / len(cells)
    for i, (name, key) in enumerate(cells):
        left, right = 20 + i * width + 3, 20 + (i + 1) * width - 3
        nodes += [at(f"{INFO}/{name}Cell", (left, 440, right, 506), make=True, behind=True, colour=[0, 0, 0, 0.25]),
                  at(f"{INFO}/{name}Caption", (left + 4, 482, right - 4, 504), make=True, key=key, text=14,
                     wrap=False, ink=INK_SOFT),
                  at(f"{INFO}/{name}", (left + 4, 444, right - 4, 480), text=22, least=12, bold=True, wrap=False)]
    return nodes


def skills():
    """The three skill slots in a column, each its title over its text, on the frame of their count."""
    nodes = [at(f"{INFO}/SkillFrames", (20, 196, W - 20, 398), behind=True)]
    for index in range(4):
        nodes += [node(f"{INFO}/SkillFrames/frame_{index}", [0, 0], [1, 1], colour=[0.05, 0.08, 0.18, 0.6]),
                  node(f"{INFO}/SkillFrames/fill_{index}", [0, 0.97], [1, 1], colour=GOLD if index == 3 else BLUE)]
    nodes.append(at(f"{INFO}/Skills", (20, 196, W - 20, 398)))
    for layout in range(4):
        nodes.append(node(f"{INFO}/Skills/Layout{layout}", [0, 0], [1, 1]))
    for slot in range(3):
        top = 1 - slot / 3
        skill = f"{INFO}/Skills/Skill{slot}"
        nodes += [node(skill, [0.02, top - 1 / 3 + 0.01], [0.98, top - 0.01]),
                  node(f"{skill}/Title", [0.02, 0.56], [0.98, 0.98], text=18, least=12, bold=True, align="MiddleLeft",
                       wrap=False, ink=GOLD),
                  node(f"{skill}/Body", [0.02, 0.02], [0.98, 0.56], text=16, least=11, align="MiddleLeft", wrap=True)]
    return nodes


def stars():
    """The evolutions' stars, which the evolve result lights one by one, under the card."""
    nodes = [at(f"{INFO}/Stars", (150, 508, 390, 520))]
    for star in range(8):
        holder = f"{INFO}/Stars/Star{star}"
        nodes += [node(holder, [star / 8, 0], [(star + 1) / 8, 1]),
                  node(f"{holder}/Empty", [0.3, 0], [0.7, 1], colour=[1, 1, 1, 0.3], sprite="Sprites/UI/star_empty")]
        nodes += [node(f"{holder}/Fill{fill}", [0.3, 0], [0.7, 1], colour=GOLD, sprite="Sprites/UI/star_fill")
                  for fill in range(1, 10)]
    return nodes


@screen(ROOT)
def card_full_screen():
    nodes = [backdrop(ROOT, DEEP),
             node(f"{ROOT}/CardUITools", [0, 0], [0, 0]),
             node(f"{ROOT}/CloseButton", [0, 0], [0, 0]),
             node(INFO, [0, 0], [1, 1]),
             at(f"{INFO}/Underglow", (110, 490, 430, 914), behind=True, colour=[0.95, 0.75, 0.2, 0.35],
                sprite="Sprites/UI/glow"),
             at(f"{INFO}/Card_Lrg(Clone)", CARD),
             at(f"{INFO}/StarBurst", (230, 490, 310, 540), colour=[1, 0.9, 0.5, 0.8], sprite="Sprites/UI/glow"),
             at(f"{INFO}/StartExplosion", (140, 520, 400, 884)),
             at(f"{INFO}/XpTrack", (20, 414, W - 20, 430), make=True, colour=[0, 0, 0, 0.4]),
             at(f"{INFO}/XpBar", (20, 414, W - 20, 430), colour=GREEN),
             at(f"{INFO}/Bio", (30, 144, W - 30, 190), text=16, least=11, wrap=True, ink=INK_SOFT),
             at(f"{INFO}/GalleryWarning", (20, 96, W - 20, 138), colour=[0.6, 0.3, 0.05, 0.95]),
             node(f"{INFO}/GalleryWarning/Text", [0.03, 0.05], [0.97, 0.95], text=15, least=11, bold=True, wrap=True)]
    nodes += figures() + skills() + stars()
    nodes += [node(ITEM, [0, 0], [1, 1]),
              at(f"{ITEM}/InventoryCardHolder", (CARD[0] + 40, CARD[1] + 60, CARD[2] - 40, CARD[3] - 60)),
              at(f"{ITEM}/Header", (30, 430, W - 30, 490), text=28, least=14, bold=True, wrap=False),
              at(f"{ITEM}/Body", (40, 330, W - 40, 420), text=18, least=12, wrap=True, ink=INK_SOFT)]
    # The full-stats button takes no tap in the display; it stays out of sight with what it would show.
    nodes += [at(f"{ROOT}/FullStatsButton", (20, 24, 250, 80), active=False),
              at(f"{ROOT}/FullStatsInfo", CARD),
              at(f"{ROOT}/GooglePlayBadge", (20, 24, 180, 80), colour=GREY),
              at(f"{ROOT}/OtherPlatformBadge", (20, 24, 180, 80), colour=GREY)]
    nodes += button(f"{ROOT}/ExitButton", *px(14, 884, 130, 940), GREY, "LAYOUT_BACK", 20, text="LayoutText")
    nodes += button(f"{ROOT}/ShareButton", *px(W - 250, 24, W - 20, 80), ORANGE, "LAYOUT_SHARE", 22, text="LayoutText")
    return nodes
