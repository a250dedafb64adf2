"""Layouts of the small popups and the sale screens: the energy refill, the restore answer, the
week of daily boosts, the collection's limit, too little silver, the language list and the three sales. Each shows
its builder's texts with a caption or an icon beside them, every button with its label, and a way
out."""

from gen_screens import (BLUE, GOLD, GREEN, GLOSS, ORANGE, RED, ROW, W, at, backdrop, button, dim, fill, node, px, screen)

# Opaque, so the screen behind does not show through the texts.
PANEL = [0.13, 0.2, 0.4, 1]
CAPTION = [0.75, 0.82, 0.95, 1]
DARK = [0, 0, 0, 0.55]

GOLD_ICON, CASH_ICON, ENERGY_ICON = "Sprites/UI/icon_gold", "Sprites/UI/icon_cash", "Sprites/UI/icon_energy"
FAME_ICON, FRIEND_ICON, SHIRT_ICON = "Sprites/UI/icon_fame", "Sprites/UI/icon_friend", "Sprites/UI/icon_shirt"
STAR_ICON, BALL_ICON, ROUND = "Sprites/UI/star_fill", "Sprites/UI/icon_ball", "Sprites/UI/round"
CARD_ICON = "Sprites/Cards/frame_gold_sml"

STRINGS = {
    "LAYOUT_ENERGY_TITLE": "Refill energy", "LAYOUT_RESTORE_TITLE": "Restore purchases",
    "LAYOUT_CARD_LIMIT_TITLE": "Collection size", "LAYOUT_CARD_LIMIT_HELD": "Cards held",
    "LAYOUT_CARD_LIMIT_NEW": "New limit", "LAYOUT_CARD_LIMIT_PRICE": "Price", "LAYOUT_CARD_LIMIT_BUY": "Buy 5 places",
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


@screen("RestorePopUp")
def restore_popup():
    """The answer to restoring purchases, and OK."""
    root = "RestorePopUp"
    box = (40, 330, W - 40, 640)
    nodes = panel(root, box, "LAYOUT_RESTORE_TITLE", close=False)
    nodes.append(at(f"{root}/Message", (70, 440, W - 70, 572), text=24, least=14, wrap=True))
    nodes += button(f"{root}/CloseButton", *px(170, 356, W - 170, 416), GREEN, "LAYOUT_OK", 24, text="LayoutText")
    return nodes


@screen("CardLimitPopup")
def card_limit_popup():
    """How full the collection is, the limit five more places make and their price, and the buy."""
    root = "CardLimitPopup"
    box = (40, 270, W - 40, 700)
    l, b, r, t = box
    # The rows' backgrounds go behind first, so the panel, put behind after them, stays under them.
    nodes, values = [], []
    rows = [("CardLimit", "LAYOUT_CARD_LIMIT_HELD", SHIRT_ICON), ("DeckSizeIncrease", "LAYOUT_CARD_LIMIT_NEW", SHIRT_ICON),
            ("DeckSizeIncreaseCost", "LAYOUT_CARD_LIMIT_PRICE", GOLD_ICON)]
    height, gap, top = 64, 10, t - 76
    for i, (name, key, sprite) in enumerate(rows):
        upper = top - i * (height + gap)
        row = (l + 24, upper - height, r - 24, upper)
        nodes += [at(f"{root}/LayoutRow{i}", row, make=True, behind=True, colour=ROW),
                  node(f"{root}/LayoutRow{i}/LayoutIcon", [0, 0.5], [0, 0.5], make=True, size=[44, 44], pivot=[0, 0.5],
                       pos=[10, 0], sprite=sprite),
                  node(f"{root}/LayoutRow{i}/LayoutCaption", [0.15, 0.06], [0.6, 0.94], make=True, text=22, least=13,
                       key=key, align="MiddleLeft", wrap=False, ink=CAPTION)]
        values.append(at(f"{root}/{name}", (row[0] + 276, upper - height + 4, row[2] - 14, upper - 4), text=32, least=16,
                         bold=True, align="MiddleRight", wrap=False))
    nodes += panel(root, box, "LAYOUT_CARD_LIMIT_TITLE", close="CloseButton") + values
    nodes += button(f"{root}/IncreaseButton", *px(110, b + 26, W - 110, b + 92), GREEN, "LAYOUT_CARD_LIMIT_BUY", 26,
                    text="LayoutText")
    return nodes


# The days' boosts in the order the popup shows them: its icon and what it gives.
BOOST_DAYS = [(FRIEND_ICON, "Friends' energy gifts count double"), (STAR_ICON, "Evolution drafts give more"),
              (FAME_ICON, "Fame from matches +50%"), (ENERGY_ICON, "Energy refills twice as fast"),
              (STAR_ICON, "Double XP when you level up cards"), (CASH_ICON, "Cash drafts cost 20% less"),
              (BALL_ICON, "Last day of the tournament: more silver from matches")]
STRINGS.update({f"LAYOUT_BOOST_DAY_{day + 1}": text for day, (_, text) in enumerate(BOOST_DAYS)})


@screen("DailyBoostPopup")
def daily_boost_popup():
    """The week of boosts, a row a day: the day, the boost's icon and what it gives; today's row is
    lit and shows the time it has left."""
    root = "DailyBoostPopup"
    box = (20, 110, W - 20, 860)
    l, b, r, t = box
    nodes = panel(root, box, "LAYOUT_DAILY_BOOSTS", close="CloseButton")
    height, gap, top = 86, 8, t - 72
    for day, (sprite, _) in enumerate(BOOST_DAYS):
        upper = top - day * (height + gap)
        path = f"{root}/Day{day + 1}"
        selected = f"{path}/Selected"
        nodes += [at(path, (l + 16, upper - height, r - 16, upper), colour=ROW),
                  node(selected, [0, 0], [1, 1], colour=[0.95, 0.62, 0.15, 0.9], sprite=GLOSS),
                  node(f"{selected}/DayActive", [0.75, 0.5], [0.98, 0.95], text=20, least=12, bold=True, wrap=False),
                  node(f"{selected}/Timer", [0.75, 0.06], [0.98, 0.5], text=18, least=11, bold=True, wrap=False),
                  node(f"{path}/DayNonActive", [0.02, 0.1], [0.17, 0.9], text=20, least=12, bold=True, wrap=False),
                  picture(f"{path}/LayoutIcon", [0.18, 0.15], [0.29, 0.85], sprite),
                  # Dim until it is today's; the popup lights today's.
                  node(f"{path}/Description", [0.31, 0.06], [0.74, 0.94], text=18, least=11, wrap=True,
                       align="MiddleLeft", key=f"LAYOUT_BOOST_DAY_{day + 1}", ink=[1, 1, 1, 0.5])]
    return nodes


@screen("LanguagePopup")
def language_popup():
    """The languages, one a row with its tick, three in view, and Done."""
    root = "LanguagePopup"
    box = (40, 330, W - 40, 720)
    l, b, r, t = box
    nodes = panel(root, box, title_path="Title", close=False)
    view = (l + 20, b + 100, r - 20, t - 76)
    nodes += [at(f"{root}/Scroll", view, colour=[0, 0, 0, 0.2], clip=True), node(f"{root}/Scroll/List", [0, 0], [1, 1])]
    height, gap, rows = 64, 8, 3
    for i in range(rows):
        row = f"{root}/Scroll/List/Language{i}"
        upper = 1 - i * (height + gap) / (view[3] - view[1])
        lower = upper - height / (view[3] - view[1])
        nodes += [node(row, [0.02, round(lower, 4)], [0.98, round(upper, 4)], optional=True),
                  node(f"{row}/Button", [0, 0], [0.82, 1], colour=BLUE, sprite=GLOSS, button=True, optional=True),
                  node(f"{row}/Button/Text", [0.05, 0.05], [0.95, 0.95], text=24, least=14, bold=True, wrap=False,
                       optional=True),
                  node(f"{row}/CheckboxEmpty", [0.86, 0.12], [0.98, 0.88], colour=[1, 1, 1, 0.35], sprite=ROUND,
                       optional=True),
                  node(f"{row}/CheckboxFull", [0.86, 0.12], [0.98, 0.88], colour=GREEN, sprite=ROUND, optional=True)]
    nodes += button(f"{root}/DoneButton", *px(150, b + 24, W - 150, b + 84), GREEN, size=24, text="Label")
    return nodes


# The sale screens sit between the HUD's trays.
SALE_BOX = (16, 108, W - 16, 868)
STRINGS.update({"LAYOUT_SALE_ENDS": "Ends in"})


def sale_frame(root, parent, rows, title="Title"):
    """A sale's backdrop and panel, its title and close button; `rows` are the (text, icon) rows of
    what the sale gives, from under the title down. Returns the nodes and the bottom of the rows."""
    l, b, r, t = SALE_BOX
    nodes, texts = ([fill(parent)] if parent != root else []), []
    height, gap, top = 64, 10, t - 150
    for i, (name, sprite) in enumerate(rows):
        upper = top - i * (height + gap)
        row = f"{parent}/LayoutRow{i}"
        # The rows' backgrounds go behind first, so the panel, put behind after them, stays under them.
        nodes += [at(row, (l + 30, upper - height, r - 30, upper), make=True, behind=True, colour=ROW),
                  node(f"{row}/LayoutIcon", [0, 0.5], [0, 0.5], make=True, size=[36, 50] if sprite == CARD_ICON else [46, 46],
                       pivot=[0, 0.5], pos=[17 if sprite == CARD_ICON else 12, 0], sprite=sprite)]
        if sprite == CARD_ICON:
            # A card: the gold frame over a gold face.
            nodes[-1].update(sprite=GLOSS, colour=GOLD)
            nodes.append(node(f"{row}/LayoutIcon/LayoutFrame", [0, 0], [1, 1], make=True, sprite=CARD_ICON))
        texts.append(at(f"{parent}/{name}", (l + 100, upper - height + 4, r - 44, upper - 4), text=26, least=14, bold=True,
                        align="MiddleLeft", wrap=False))
    nodes += [at(f"{parent}/LayoutPanel", SALE_BOX, make=True, behind=True, colour=PANEL), backdrop(root, [0.06, 0.09, 0.2, 1]),
              at(f"{parent}/{title}", (l + 60, t - 70, r - 60, t - 12), text=34, least=18, bold=True, wrap=False, ink=GOLD)]
    nodes += texts
    nodes += button(f"{parent}/CloseButton", *px(r - 58, t - 58, r - 8, t - 8), RED, "LAYOUT_CLOSE", 24, text="LayoutText")
    return nodes, top - len(rows) * (height + gap)


def price_and_buy(parent, above=200):
    """The price over the buy button at the panel's foot."""
    l, b, r, t = SALE_BOX
    return [at(f"{parent}/Price", (l + 40, above + 8, r - 40, above + 70), text=40, least=18, bold=True, wrap=False,
               ink=GOLD)] + button(f"{parent}/BuyButton", *px(90, b + 26, W - 90, b + 98), GREEN, size=30, text="Label")


@screen("NewUserSale")
def new_user_sale():
    """The welcome pack: what it gives a row each with its icon, the time it has left, its price and
    the buy."""
    root = "NewUserSale"
    window = f"{root}/Window"
    l, b, r, t = SALE_BOX
    nodes, bottom = sale_frame(root, window, [("Cards", CARD_ICON), ("Gold", GOLD_ICON), ("Silver", CASH_ICON),
                                              ("VipPoints", FAME_ICON), ("DeckLimit", SHIRT_ICON)])
    nodes += [at(f"{window}/LayoutEnds", (l + 40, t - 128, 250, t - 84), make=True, text=20, key="LAYOUT_SALE_ENDS",
                 align="MiddleRight", wrap=False, ink=CAPTION),
              at(f"{window}/Timer", (262, t - 128, r - 40, t - 84), text=24, least=14, bold=True, align="MiddleLeft",
                 wrap=False)]
    return nodes + price_and_buy(window)


@screen("TourSale")
def tour_sale():
    """The tour special: its packs, VIP points and places, its price and the buy."""
    root = "TourSale"
    nodes, bottom = sale_frame(root, root, [("Packs", CARD_ICON), ("VipPoints", FAME_ICON), ("DeckLimit", SHIRT_ICON)])
    return nodes + price_and_buy(root)


@screen("FlashSale")
def flash_sale():
    """The card that started the sale on the left, the two prizes and the gold on the right, the VIP
    points and the price under them, and the buy."""
    root = "FlashSale"
    window = f"{root}/Window"
    l, b, r, t = SALE_BOX
    nodes, _ = sale_frame(root, window, [])
    display = f"{window}/DisplayCard"
    nodes += [at(display, (l + 20, 420, 276, 772)), node(f"{display}/Card_Lrg(Clone)", [0, 0], [1, 1], optional=True)]
    for i, (name, top) in enumerate([("Prize01", 772), ("Prize02", 622)]):
        prize = f"{window}/{name}"
        nodes += [at(prize, (288, top - 142, r - 16, top), colour=ROW),
                  node(f"{prize}/CardHolder", [0.04, 0.04], [0.6, 0.96]),
                  node(f"{prize}/Amount", [0.62, 0.1], [0.96, 0.9], text=40, least=16, bold=True, wrap=False)]
    nodes += [at(f"{window}/LayoutGoldIcon", (300, 424, 346, 470), make=True, sprite=GOLD_ICON),
              at(f"{window}/Gold", (352, 420, r - 16, 474), text=32, least=14, bold=True, align="MiddleLeft", wrap=False),
              at(f"{window}/VipPoints", (l + 30, 340, r - 30, 400), text=28, least=14, bold=True, wrap=False, ink=CAPTION)]
    return nodes + price_and_buy(window, 262)


@screen("NotEnoughSilverPopup")
def not_enough_silver():
    """Why a feed, trade-up or refresh did not happen: the title, the message under a silver coin,
    and OK."""
    root = "NotEnoughSilverPopup"
    box = (40, 300, W - 40, 660)
    nodes = panel(root, box, title_path="Title", close=False)
    nodes += [at(f"{root}/LayoutCoin", (238, 530, 302, 594), make=True, sprite=CASH_ICON),
              at(f"{root}/Message", (70, 410, W - 70, 520), text=24, least=14, wrap=True)]
    nodes += button(f"{root}/OkButton", *px(170, 330, W - 170, 392), GREEN, size=24, text="Label")
    return nodes


@screen("PurchaseConfirmationPopup")
def purchase_confirmation():
    """The thanks after a purchase: its title, the message under a coin, and OK."""
    root = "PurchaseConfirmationPopup"
    box = (40, 300, W - 40, 660)
    nodes = panel(root, box, title_path="Title", close=False)
    nodes += [at(f"{root}/LayoutCoin", (238, 530, 302, 594), make=True, sprite=GOLD_ICON),
              at(f"{root}/Message", (70, 420, W - 70, 520), text=24, least=14, wrap=True)]
    nodes += button(f"{root}/CloseButton", *px(170, 330, W - 170, 392), GREEN, size=24, text="Label")
    return nodes
