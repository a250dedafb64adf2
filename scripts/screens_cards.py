"""The full-screen card: the large card at the top, what it plays for below it (level, top level,
height and team value, the XP bar, its skills, its story), the back and share buttons; an item
card shows its card, its name and what it does instead. No tray of the HUD shows over it."""

from gen_screens import (BLUE, DEEP, GOLD, GREEN, GREY, ORANGE, SCREENS, W, at, backdrop, button, circle, fill, icon,
                         node, polygon, px, ring, rounded_box, screen, star)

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
             # Made here only when no other screen has made the card tools yet.
             node(f"{ROOT}/CardUITools", [0, 0], [0, 0], optional=True),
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


# The large item cards: XP, evolution and cash cards share their parts; the item's look clip shows
# its tier's badge, backdrop and picture.
TIERS = {"bronze": [0.72, 0.45, 0.28, 1], "silver": [0.75, 0.78, 0.84, 1], "gold": [0.95, 0.74, 0.22, 1]}
ITEM_BACKDROPS = {"evocard_bckg_bronze": [0.42, 0.26, 0.16, 1], "evocard_bckg_silver": [0.36, 0.4, 0.48, 1],
                  "evocard_bckg_gold": [0.5, 0.36, 0.08, 1], "cashcard_bckg_bronze": [0.26, 0.32, 0.16, 1],
                  "cashcard_bckg_silver": [0.2, 0.36, 0.32, 1], "cashcard_bckg_gold": [0.16, 0.4, 0.2, 1],
                  "cny_jade": [0.1, 0.42, 0.34, 1], "cny_gold": [0.6, 0.2, 0.12, 1]}
WHITE = [1, 1, 1, 1]
# Each picture: its sprite and tint.
ITEM_PICTURES = {
    "evocard_image_strength": ("item_strength", WHITE), "evocard_image_agility": ("item_agility", WHITE),
    "evocard_image_charisma": ("item_charisma", WHITE), "evocard_image_willpower": ("item_willpower", WHITE),
    "evocard_image_shooting": ("item_shooting", WHITE),
    "xp_card_drink_blue": ("item_drink_blue", WHITE), "xp_card_drink_yellow": ("item_drink_yellow", WHITE),
    "cashcard_smal_jade_ram": ("item_coin", [0.4, 0.85, 0.65, 1]), "cashcard_sml_gold_goat": ("item_coin", TIERS["gold"]),
    "cashcard_med_jade_ram": ("item_coin", [0.4, 0.85, 0.65, 1]), "cashcard_med_gold_goat": ("item_coin", TIERS["gold"]),
    "cashcard_jet_supergold": ("item_jet", [1, 0.86, 0.4, 1]),
}
for thing in ["yacht", "car", "watch", "jet"]:
    for tier, tint in TIERS.items():
        ITEM_PICTURES.setdefault(f"cashcard_{thing}_{tier}", (f"item_{thing}", tint))


def item_card(kind):
    """A large item card filling its holder: the tier badge at the top, the picture, then the XP
    an XP card gives, or the cash a cash card is worth, in large figures over what it sells for."""
    grid = "Mask/NineGrid_rounded"
    # The builder makes the figures first: the band, then the card's backdrop, go behind them.
    nodes = [fill("."), node("LayoutBand", [0.06, 0.05], [0.94, 0.34], make=True, behind=True, colour=[0.04, 0.06, 0.14, 0.85]),
             # Inside the frame's rounded corners.
             node("Mask", [0.02, 0.015], [0.98, 0.985], colour=[0.08, 0.1, 0.2, 1], behind=True), fill(grid),
             fill(f"{grid}/bckg")]
    for name, colour in ITEM_BACKDROPS.items():
        nodes.append(fill(f"{grid}/bckg/{name}", colour))
    for burst in ["card_star_burst_01", "card_star_burst_02"]:
        nodes.append(node(f"{grid}/bckg/{burst}", [0.02, 0.3], [0.98, 0.9], colour=[1, 0.92, 0.6, 0.55],
                          sprite="Sprites/UI/glow"))
    nodes.append(node(f"{grid}/card_image", [0.14, 0.36], [0.86, 0.82]))
    for name, (sprite, tint) in ITEM_PICTURES.items():
        nodes.append(fill(f"{grid}/card_image/{name}", tint, sprite=f"Sprites/Cards/{sprite}"))
    nodes += [fill("frame"), fill("frame/card_med_clean", sprite="Sprites/Cards/frame_white_lrg"),
              fill("frame/card_sml_clean", active=False),
              fill("frame/card_cny_gold", sprite="Sprites/Cards/frame_gold_lrg", active=False),
              fill("frame/card_cny_jade", sprite="Sprites/Cards/frame_blue_lrg", active=False),
              # A round badge on a card five wide by seven high.
              node("evo_shield", [0.39, 0.825], [0.61, 0.982]),
              fill("evo_shield/circle_base", [0.05, 0.07, 0.15, 1], sprite="Sprites/UI/round", behind=True),
              fill("evo_shield/circle_cny_gold", TIERS["gold"], sprite="Sprites/UI/round"),
              fill("evo_shield/circle_cny_jade", [0.4, 0.85, 0.65, 1], sprite="Sprites/UI/round")]
    for tier, colour in TIERS.items():
        nodes.append(node(f"evo_shield/card_shield_{tier}", [0.16, 0.16], [0.84, 0.84], colour=colour,
                          sprite="Sprites/UI/icon_fame"))
    # The figure the card is about, on a dark band: an XP card's XP over what it sells for, a cash
    # card's worth, an evolution card's price.
    big = {"text": 40, "least": 14, "bold": True, "wrap": False}
    small = {"text": 20, "least": 11, "bold": True, "wrap": False, "align": "MiddleLeft"}
    rows = {"xp": ((0.06, 0.17), small, (0.17, 0.33)), "cash": ((0.1, 0.29), big, None),
            "evo": ((0.12, 0.28), small, None)}
    (bottom, top), style, xp = rows[kind]
    left = 0.1 if style is big else 0.2
    nodes += [node("LayoutSellIcon", [left, (bottom + top) / 2], [left, (bottom + top) / 2], make=True,
                   size=[30 if style is big else 22] * 2, pivot=[0, 0.5], sprite="Sprites/UI/icon_cash"),
              node("sell_value", [left + 0.14, bottom], [0.92, top], **style)]
    if style is big:
        nodes[-1]["ink"] = [0.55, 0.95, 0.55, 1]
    if xp:
        nodes.append(node("xp_value", [0.08, xp[0]], [0.92, xp[1]], ink=[0.6, 0.85, 1, 1], **big))
    else:
        nodes.append(node("xp_value", [0.08, 0.17], [0.92, 0.33], active=False))
    return nodes


def small_item_card(size):
    """A small or medium item card filling its holder, drawn as the large one is: the frame, the tier
    badge at the top, the picture, and its one line (what it gives, its name or its price) on a dark
    band at the bottom, large enough to read in a grid. The look table switches the parts."""
    grid = "Mask/NineGrid_rounded"
    other = "med" if size == "sml" else "sml"
    line = {"sml": 13, "med": 15}[size]
    nodes = [fill("."), node("LayoutBand", [0.05, 0.03], [0.95, 0.31], make=True, behind=True, colour=[0.04, 0.06, 0.14, 0.88]),
             node("Mask", [0.03, 0.02], [0.97, 0.98], colour=[0.08, 0.1, 0.2, 1], behind=True), fill(grid),
             fill(f"{grid}/bckg")]
    # A look switches only the parts of its kind: what it leaves alone starts hidden.
    for name, colour in ITEM_BACKDROPS.items():
        nodes.append(fill(f"{grid}/bckg/{name}", colour, active=False))
    for burst in ["card_star_burst_01", "card_star_burst_02"]:
        nodes.append(node(f"{grid}/bckg/{burst}", [0.02, 0.32], [0.98, 0.88], colour=[1, 0.92, 0.6, 0.55],
                          sprite="Sprites/UI/glow", active=False))
    nodes.append(node(f"{grid}/card_image", [0.16, 0.33], [0.84, 0.78]))
    for name, (sprite, tint) in ITEM_PICTURES.items():
        nodes.append(fill(f"{grid}/card_image/{name}", tint, sprite=f"Sprites/Cards/{sprite}", active=False))
    nodes += [fill("frame"), fill(f"frame/card_{size}_clean", sprite=f"Sprites/Cards/frame_white_{size}"),
              fill(f"frame/card_{other}_clean", active=False),
              fill("frame/card_cny_gold", sprite=f"Sprites/Cards/frame_gold_{size}", active=False),
              fill("frame/card_cny_jade", sprite=f"Sprites/Cards/frame_blue_{size}", active=False),
              node("evo_shield", [0.34, 0.79], [0.66, 0.98]),
              fill("evo_shield/circle_base", [0.05, 0.07, 0.15, 1], sprite="Sprites/UI/round", behind=True),
              fill("evo_shield/circle_cny_gold", TIERS["gold"], sprite="Sprites/UI/round", active=False),
              fill("evo_shield/circle_cny_jade", [0.4, 0.85, 0.65, 1], sprite="Sprites/UI/round", active=False)]
    for tier, colour in TIERS.items():
        nodes.append(node(f"evo_shield/card_shield_{tier}", [0.16, 0.16], [0.84, 0.84], colour=colour,
                          sprite="Sprites/UI/icon_fame"))
    # The name and the price take turns on the band; a long name takes two lines.
    for name in ["name_line", "price_line"]:
        nodes.append(node(name, [0.06, 0.04], [0.94, 0.3], text=line, least=11, bold=True, wrap=True))
    nodes += [node("darkenator", [0.03, 0.02], [0.97, 0.98], colour=[0, 0, 0, 0.55]),
              node("green_frame", [0, 0], [1, 1], colour=[0.3, 0.95, 0.4, 1], sprite=f"Sprites/Cards/frame_white_{size}"),
              node("gold_frame", [0, 0], [1, 1], colour=TIERS["gold"], sprite=f"Sprites/Cards/frame_white_{size}")]
    return nodes


for kind in ["xp", "evo", "cash"]:
    SCREENS[f"{kind}_card_lrg"] = lambda kind=kind: item_card(kind)
    for size in ["sml", "med"]:
        SCREENS[f"{kind}_card_{size}"] = lambda size=size: small_item_card(size)


def art():
    """The item cards' pictures, 128 pixels square: drinks, the five evolution traits, and the
    cash prizes drawn light so their tier tints them."""
    steel, dark, light = (150, 156, 170, 255), (40, 44, 56, 255), (235, 238, 245, 255)
    bolt = [(0.58, 0.04), (0.2, 0.56), (0.46, 0.56), (0.34, 0.96), (0.8, 0.4), (0.54, 0.4), (0.68, 0.04)]

    def drink(liquid):
        return icon(128, [(lambda x, y: rounded_box(x, y, 0.3, 0.3, 0.7, 0.94, 0.1), (225, 235, 245, 255)),
                          (lambda x, y: rounded_box(x, y, 0.34, 0.42, 0.66, 0.9, 0.07), liquid),
                          (lambda x, y: 0.42 <= x <= 0.58 and 0.12 <= y <= 0.32, (225, 235, 245, 255)),
                          (lambda x, y: 0.4 <= x <= 0.6 and 0.05 <= y <= 0.14, (220, 60, 60, 255)),
                          (lambda x, y: rounded_box(x, y, 0.3, 0.56, 0.7, 0.74, 0.02), light),
                          (polygon([(0.52, 0.57), (0.44, 0.66), (0.5, 0.66), (0.47, 0.73), (0.56, 0.63), (0.5, 0.63)]),
                           liquid)])

    return {
        "Sprites/Cards/item_drink_blue": drink((50, 130, 235, 255)),
        "Sprites/Cards/item_drink_yellow": drink((250, 200, 40, 255)),
        "Sprites/Cards/item_strength": icon(128, [(lambda x, y: 0.2 <= x <= 0.8 and 0.46 <= y <= 0.54, steel),
                                                  (lambda x, y: rounded_box(x, y, 0.14, 0.28, 0.26, 0.72, 0.03), dark),
                                                  (lambda x, y: rounded_box(x, y, 0.74, 0.28, 0.86, 0.72, 0.03), dark),
                                                  (lambda x, y: rounded_box(x, y, 0.06, 0.36, 0.14, 0.64, 0.02), steel),
                                                  (lambda x, y: rounded_box(x, y, 0.86, 0.36, 0.94, 0.64, 0.02), steel)]),
        "Sprites/Cards/item_agility": icon(128, [(circle(0.5, 0.5, 0.46), (40, 90, 170, 255)),
                                                 (polygon(bolt), (255, 225, 70, 255))]),
        "Sprites/Cards/item_charisma": icon(128, [(circle(0.5, 0.5, 0.46), (150, 50, 120, 255)),
                                                  (star(0.5, 0.52, 0.38, 0.16), (255, 215, 90, 255))]),
        "Sprites/Cards/item_willpower": icon(128, [(circle(0.5, 0.66, 0.26), (235, 90, 30, 255)),
                                                   (polygon([(0.24, 0.62), (0.5, 0.06), (0.76, 0.62)]), (235, 90, 30, 255)),
                                                   (circle(0.5, 0.72, 0.15), (255, 200, 60, 255)),
                                                   (polygon([(0.36, 0.7), (0.5, 0.36), (0.64, 0.7)]), (255, 200, 60, 255))]),
        "Sprites/Cards/item_shooting": icon(128, [(ring(0.5, 0.3, 0.3, 0.05), (230, 60, 40, 255)),
                                                  (circle(0.5, 0.62, 0.3), (235, 120, 30, 255)),
                                                  (lambda x, y: abs(x - 0.5) < 0.02 and abs(y - 0.62) < 0.3, (60, 25, 10, 255)),
                                                  (lambda x, y: abs(y - 0.62) < 0.02 and abs(x - 0.5) < 0.3, (60, 25, 10, 255))]),
        "Sprites/Cards/item_coin": icon(128, [(circle(0.5, 0.5, 0.44), (200, 200, 205, 255)),
                                              (circle(0.5, 0.5, 0.36), light),
                                              (star(0.5, 0.52, 0.24, 0.1), (170, 170, 180, 255))]),
        "Sprites/Cards/item_car": icon(128, [(polygon([(0.24, 0.5), (0.34, 0.3), (0.66, 0.3), (0.78, 0.5)]), light),
                                             (polygon([(0.3, 0.48), (0.38, 0.34), (0.49, 0.34), (0.49, 0.48)]), dark),
                                             (polygon([(0.53, 0.48), (0.53, 0.34), (0.63, 0.34), (0.71, 0.48)]), dark),
                                             (lambda x, y: rounded_box(x, y, 0.06, 0.48, 0.94, 0.7, 0.07), light),
                                             (circle(0.28, 0.72, 0.1), dark), (circle(0.72, 0.72, 0.1), dark),
                                             (circle(0.28, 0.72, 0.04), steel), (circle(0.72, 0.72, 0.04), steel)]),
        "Sprites/Cards/item_watch": icon(128, [(lambda x, y: 0.38 <= x <= 0.62 and (y < 0.3 or y > 0.7), steel),
                                               (circle(0.5, 0.5, 0.3), light), (circle(0.5, 0.5, 0.24), (250, 250, 252, 255)),
                                               (ring(0.5, 0.5, 0.3, 0.04), steel),
                                               (lambda x, y: abs(x - 0.5) < 0.02 and 0.32 <= y <= 0.5, dark),
                                               (lambda x, y: abs(y - 0.5) < 0.02 and 0.5 <= x <= 0.66, dark)]),
        "Sprites/Cards/item_yacht": icon(128, [(polygon([(0.52, 0.1), (0.52, 0.6), (0.86, 0.6)]), light),
                                               (polygon([(0.48, 0.2), (0.48, 0.6), (0.2, 0.6)]), light),
                                               (lambda x, y: 0.48 <= x <= 0.52 and 0.08 <= y <= 0.64, steel),
                                               (polygon([(0.08, 0.64), (0.92, 0.64), (0.78, 0.8), (0.22, 0.8)]), steel),
                                               (lambda x, y: 0.04 <= x <= 0.96 and 0.84 <= y <= 0.88, (90, 160, 230, 255))]),
        "Sprites/Cards/item_jet": icon(128, [(polygon([(0.38, 0.5), (0.6, 0.5), (0.48, 0.14)]), steel),
                                             (polygon([(0.38, 0.5), (0.6, 0.5), (0.48, 0.86)]), steel),
                                             (polygon([(0.08, 0.5), (0.2, 0.5), (0.1, 0.3)]), steel),
                                             (lambda x, y: rounded_box(x, y, 0.06, 0.44, 0.94, 0.56, 0.06), light),
                                             (lambda x, y: 0.62 <= x <= 0.82 and 0.47 <= y <= 0.5, (90, 160, 230, 255))]),
    }
