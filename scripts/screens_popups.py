"""Layouts of the small popups and the sale screens: the energy refill, the restore answer, the
week of daily boosts, the collection's limit, the language list and the three sales. Each shows
its builder's texts with a caption or an icon beside them, every button with its label, and a way
out."""

from gen_screens import (BLUE, DIM, GOLD, GREEN, GREY, GLOSS, ORANGE, RED, ROW, W, at, backdrop, button, dim, node, px,
                         screen)

# Opaque, so the screen behind does not show through the texts.
PANEL = [0.13, 0.2, 0.4, 1]
CAPTION = [0.75, 0.82, 0.95, 1]
DARK = [0, 0, 0, 0.55]

GOLD_ICON, CASH_ICON, ENERGY_ICON = "Sprites/UI/icon_gold", "Sprites/UI/icon_cash", "Sprites/UI/icon_energy"
FAME_ICON, FRIEND_ICON, SHIRT_ICON = "Sprites/UI/icon_fame", "Sprites/UI/icon_friend", "Sprites/UI/icon_shirt"
STAR_ICON, BALL_ICON, ROUND = "Sprites/UI/star_fill", "Sprites/UI/icon_ball", "Sprites/UI/round"

STRINGS = {
    "LAYOUT_ENERGY_TITLE": "Refill energy", "LAYOUT_ENERGY_FREE": "Free gold",
}


def panel(root, box, title_key=None, title_path=None, close=None):
    """The dimmed screen, the panel `box` (pixels, left bottom right top), its title along its top
    and a red close button in its top right corner: the builder's `close`, or a new one."""
    l, b, r, t = box
    nodes = [at(f"{root}/LayoutPanel", box, make=True, behind=True, colour=PANEL), dim(root)]
    t_box = (l + 62, t - 62, r - 62, t - 10)
    if title_path:
        nodes.append(at(f"{root}/{title_path}", t_box, text=28, least=16, bold=True, wrap=False))
    elif title_key:
        nodes.append(at(f"{root}/LayoutTitle", t_box, make=True, text=28, least=16, bold=True, key=title_key, wrap=False))
    c_box = px(r - 56, t - 56, r - 8, t - 8)
    if close:
        nodes += button(f"{root}/{close}", *c_box, RED, "LAYOUT_CLOSE", 24, text="LayoutText")
    elif close is None:
        nodes += button(f"{root}/LayoutClose", *c_box, RED, "LAYOUT_CLOSE", 24, make=True, action="close")
    return nodes


def picture(path, lo, hi, sprite, **extra):
    """A made icon, square in its box's height."""
    return node(path, lo, hi, make=True, sprite=sprite, **extra)


def made_label(path, lo, hi, size, key, **extra):
    return node(path, lo, hi, make=True, text=size, key=key, **extra)


@screen("EnergyUpsellPopup")
def energy_upsell():
    """Three packs of energy for gold, one a row: the energy on the left, the price on the right, the
    extra sticker in the corner; under them the free-gold video and the offers."""
    root = "EnergyUpsellPopup"
    box = (24, 200, W - 24, 800)
    nodes = panel(root, box, "LAYOUT_ENERGY_TITLE")
    height, gap, top = 104, 16, box[3] - 74
    for tier in range(3):
        upper = top - tier * (height + gap)
        option = f"{root}/Option{tier}"
        nodes += [at(option, (54, upper - height, W - 54, upper), colour=GREEN, sprite=GLOSS, button=True),
                  # Behind the option's texts, so its cover darkens them too while energy is full.
                  picture(f"{option}/LayoutEnergyIcon", [0.03, 0.2], [0.17, 0.8], ENERGY_ICON, behind=True),
                  node(f"{option}/Energy", [0.18, 0.08], [0.46, 0.92], text=44, least=20, bold=True, align="MiddleLeft",
                       wrap=False),
                  picture(f"{option}/LayoutGoldIcon", [0.48, 0.3], [0.58, 0.7], GOLD_ICON, behind=True),
                  node(f"{option}/Cost", [0.59, 0.12], [0.78, 0.88], text=34, least=16, bold=True, align="MiddleLeft",
                       wrap=False),
                  node(f"{option}/DiscountSticker", [0.8, 0.1], [0.98, 0.9], colour=ORANGE, sprite=ROUND),
                  node(f"{option}/DiscountSticker/Text", [0.08, 0.1], [0.92, 0.9], text=16, least=10, bold=True),
                  node(f"{option}/Darkenator", [0, 0], [1, 1], colour=DARK)]
    video = f"{root}/VideoButton"
    nodes += [at(video, (54, 300, W - 54, 366), colour=[0.5, 0.3, 0.7, 1], sprite=GLOSS, button=True),
              made_label(f"{video}/LayoutText", [0.04, 0.05], [0.6, 0.95], 22, "STORE_WATCH_VIDEO", bold=True, wrap=False),
              picture(f"{video}/LayoutGoldIcon", [0.66, 0.2], [0.76, 0.8], GOLD_ICON),
              node(f"{video}/Reward", [0.77, 0.05], [0.96, 0.95], text=26, bold=True, align="MiddleLeft", wrap=False)]
    nodes += button(f"{root}/HotDealsButton", *px(54, 222, W - 54, 288), BLUE, "STORE_HOT_DEALS", 22, text="LayoutText")
    return nodes
