"""Layouts of the achievements, challenges, consent, credits, daily cup, evolve, fame level-up,
level-up (feed), friend store, odds and gallery screens, in the terms of gen_screens.py, which
registers them through add()."""

from gen_screens import (BLUE, BOTTOM, DEEP, GLOSS, GOLD, GREEN, GREY, H, NIGHT, ORANGE, PANEL, RED, ROW, TOP, W,
                         WHITE, at, button, dim, fill, node, pages, px)

STRINGS = {
    "LAYOUT_CREDITS": "Credits", "LAYOUT_FAME_UP": "Level up!", "LAYOUT_FAME_LEVEL": "Fame level",
    "LAYOUT_MAX_ENERGY": "Max energy", "LAYOUT_TEAM_VALUE": "Team value cap", "LAYOUT_DAILY": "Daily",
    "LAYOUT_WEEKLY": "Weekly", "LAYOUT_MONTHLY": "Monthly", "LAYOUT_CHALLENGES": "Challenges",
    "LAYOUT_MATERIALS": "Materials", "LAYOUT_ARROW": ">", "LAYOUT_BRONZE": "Bronze", "LAYOUT_SILVER": "Silver",
    "LAYOUT_GOLD": "Gold", "LAYOUT_PLATINUM": "Platinum", "LAYOUT_DIAMOND": "Diamond", "LAYOUT_LEGEND": "Legend",
}

SHADE = [0, 0, 0, 0.25]
INK_SOFT = [0.78, 0.84, 0.95, 1]


def dim_panel(root, box, panel="LayoutPanel"):
    """The dimmed screen and a panel behind what the builder made."""
    # Each goes first in turn, so the dim ends behind the panel.
    return [at(f"{root}/{panel}", box, make=True, behind=True, colour=PANEL),
            dim(root)]


def corner_close(path, box, make=False):
    """A close button at the panel's top right corner; a made one closes the popup."""
    l, b, r, t = box
    return button(path, *px(r - 54, t - 54, r - 6, t - 6), RED, "LAYOUT_CLOSE", 22,
                  **({"make": True, "action": "close"} if make else {"text": "LayoutText"}))


def top_title(path, box, size=28, make=False, key=None):
    l, b, r, t = box
    extra = {"make": True, "key": key} if make else {}
    return at(path, (l + 62, t - 60, r - 62, t - 8), text=size, bold=True, wrap=False, **extra)


def cells(path, names, lo_x, hi_x, lo_y, hi_y, gap=0.01, **extra):
    """Parts side by side between two widths of their parent."""
    step = (hi_x - lo_x) / max(len(names), 1)
    return [node(f"{path}/{name}", [round(lo_x + i * step + gap / 2, 4), lo_y], [round(lo_x + (i + 1) * step - gap / 2, 4), hi_y],
                 **extra) for i, name in enumerate(names)]


# ---------------------------------------------------------------------------------------------
# Popups.

def athletes_odds():
    root = "AthletesOddsPopup"
    box = (24, 150, W - 24, 870)
    nodes = dim_panel(root, box) + [top_title(f"{root}/Title", box)] + corner_close(f"{root}/CloseButton", box)
    groups = [("Bronze", 1), ("Silver", 2), ("Gold", 3), ("Platinum", 4), ("Diamond", 5), ("Legends", 6)]
    top, height, gap = 800, 82, 6
    for i, (name, rows) in enumerate(groups):
        upper = top - i * (height + gap)
        group = f"{root}/{name}"
        nodes += [at(group, (40, upper - height, W - 40, upper), colour=ROW),
                  node(f"{group}/Title", [0.03, 0.1], [0.3, 0.9], text=20, bold=True, align="MiddleLeft", wrap=False)]
        nodes += cells(group, [f"Row{r}" for r in range(rows)], 0.32, 0.32 + 0.113 * rows, 0.12, 0.88, text=17,
                       least=10, wrap=False, ink=GOLD)
    upper = top - 6 * (height + gap)
    select = f"{root}/SelectFrom"
    nodes += [at(select, (40, upper - height, W - 40, upper), colour=[0.3, 0.22, 0.5, 1]),
              node(f"{select}/Title", [0.03, 0.1], [0.7, 0.9], text=20, bold=True, align="MiddleLeft", wrap=False),
              node(f"{select}/Chance", [0.72, 0.1], [0.97, 0.9], text=22, bold=True, wrap=False, ink=GOLD)]
    return nodes


def consent():
    root = "ConsentPopup"
    box = (30, 200, W - 30, 800)
    nodes = dim_panel(root, box) + [top_title(f"{root}/Title", box, 26),
                                    at(f"{root}/ConsentText", (54, 400, W - 54, 730), text=20, least=12)]
    place = f"{root}/InPlaceConsent"
    nodes.append(at(place, (44, 214, W - 44, 392)))
    for name, lo, hi, colour in [("AcceptButton", [0, 0.52], [0.49, 0.98], GREEN),
                                 ("DismissButton", [0.51, 0.52], [1, 0.98], GREY),
                                 ("ManageButton", [0, 0.02], [0.49, 0.48], BLUE),
                                 ("PrivacyButton", [0.51, 0.02], [1, 0.48], BLUE)]:
        nodes += button(f"{place}/{name}", lo, hi, colour, size=20, text="Label")
    system = f"{root}/SystemBasedConsent"
    nodes += [at(system, (120, 240, W - 120, 320))]
    nodes += button(f"{system}/ContinueButton", [0, 0], [1, 1], GREEN, size=22, text="Label")
    return nodes


def reward_icons(path, names, lo, hi):
    """Reward pictures, one shown at a time, at one place of their row."""
    sprites = {"cash": "Sprites/UI/icon_cash", "Cash": "Sprites/UI/icon_cash", "gold": "Sprites/UI/icon_gold",
               "Gold": "Sprites/UI/icon_gold", "card_coin": "Sprites/UI/icon_gold", "CardCoin": "Sprites/UI/icon_gold",
               "card": "Sprites/Cards/frame_blue_sml", "Card": "Sprites/Cards/frame_blue_sml",
               "xp_card": "Sprites/Cards/item_drink_blue", "token": "Sprites/UI/icon_fame"}
    return [node(f"{path}/{name}", lo, hi, sprite=sprites[name]) for name in names]


def challenge_row(path, daily):
    """A challenge: its text, reward, progress and claim button, its countdown."""
    nodes = [node(f"{path}/Description", [0.04, 0.6], [0.96, 0.96], text=17, least=11),
             node(f"{path}/Reward", [0.04, 0.3], [0.4, 0.58] if not daily else [0.96, 0.58])]
    nodes += reward_icons(f"{path}/Reward", ["cash", "gold", "card_coin", "card", "xp_card", "token"], [0, 0.05],
                          [0.3 if not daily else 0.3, 0.95])
    nodes += [node(f"{path}/Reward/CardHolder", [0, 0], [0.3, 1]),
              node(f"{path}/Reward/Amount", [0.32, 0], [1, 1], text=18, bold=True, align="MiddleLeft", wrap=False, ink=GOLD),
              node(f"{path}/Progress", [0.04, 0.04], [0.62, 0.26] if not daily else [0.96, 0.16], colour=[0, 0, 0, 0.4]),
              node(f"{path}/Progress/Bar", [0, 0], [1, 1], pivot=[0, 0.5], colour=GREEN),
              node(f"{path}/Progress/Text", [0.02, 0], [0.98, 1], text=13, least=9, bold=True, wrap=False)]
    claim = button(f"{path}/ClaimButton", [0.64, 0.03], [0.96, 0.28] if not daily else [0.96, 0.29], GREEN, size=16)
    if daily:
        claim[0]["min"] = [0.04, 0.17]
    nodes += claim
    nodes.append(node(f"{path}/Timer", [0.42, 0.3], [0.96, 0.58], text=14, wrap=False, align="MiddleRight", ink=INK_SOFT)
                 if not daily else node(f"{path}/Timer", [0, 0], [0, 0], active=False))
    return nodes


def challenges():
    root = "challenges"
    box = (20, 110, W - 20, 870)
    nodes = dim_panel(root, box) + [top_title(f"{root}/LayoutTitle", box, make=True, key="LAYOUT_CHALLENGES")]
    nodes += corner_close(f"{root}/LayoutClose", box, make=True)
    daily = f"{root}/Daily"
    nodes += [at(daily, (32, 540, W - 32, 806), colour=SHADE),
              node(f"{daily}/LayoutCaption", [0.03, 0.86], [0.5, 0.99], make=True, text=18, bold=True, key="LAYOUT_DAILY",
                   align="MiddleLeft", wrap=False),
              node(f"{daily}/Timer", [0.5, 0.86], [0.97, 0.99]),
              node(f"{daily}/Completed", [0.03, 0.02], [0.97, 0.84], text=20, bold=True)]
    for name, lo, hi in [("DayOne", 0.01, 0.495), ("DayTwo", 0.505, 0.99)]:
        day = f"{daily}/{name}"
        nodes += [node(day, [lo, 0.02], [hi, 0.85], colour=ROW)] + challenge_row(day, True)
        nodes.append(node(f"{day}/Tick", [0.7, 0.7], [0.96, 0.98], colour=GREEN, sprite="Sprites/UI/round"))
    for name, top, key in [("Weekly", 530, "LAYOUT_WEEKLY"), ("Monthly", 350, "LAYOUT_MONTHLY")]:
        part = f"{root}/{name}"
        nodes += [at(part, (32, top - 170, W - 32, top), colour=SHADE),
                  node(f"{part}/LayoutCaption", [0.03, 0.84], [0.6, 0.99], make=True, text=18, bold=True, key=key,
                       align="MiddleLeft", wrap=False),
                  node(f"{part}/CompleteNode", [0.01, 0.02], [0.99, 0.82], colour=[0.16, 0.62, 0.3, 0.35]),
                  node(f"{part}/CompleteNode/completed_tick", [0.42, 0.1], [0.58, 0.9], colour=GREEN,
                       sprite="Sprites/UI/round"),
                  node(f"{part}/ChallengeNode", [0.01, 0.02], [0.99, 0.82], colour=ROW)]
        nodes += challenge_row(f"{part}/ChallengeNode", False)
    nodes += [at(f"{root}/debug", (0, 0, 1, 1))]
    nodes += button(f"{root}/AchievementsButton", *px(110, 124, W - 110, 172), ORANGE, size=22)
    return nodes


def evolve():
    root = "EvolvePopup"
    box = (20, 150, W - 20, 870)
    nodes = dim_panel(root, box) + corner_close(f"{root}/LayoutClose", box, make=True)
    nodes += [at(f"{root}/Athlete", (180, 570, 360, 810)),
              at(f"{root}/Athlete/EvolvePopupCard(Clone)", (180, 570, 360, 810)),
              at(f"{root}/Name", (40, 520, W - 40, 562), text=24, bold=True, wrap=False),
              at(f"{root}/LayoutCaption", (40, 478, W - 40, 510), make=True, text=18, key="LAYOUT_MATERIALS", wrap=False,
                 ink=INK_SOFT),
              at(f"{root}/Materials", (36, 330, W - 36, 474))]
    for i in range(6):
        slot = f"{root}/Materials/Material{i}"
        nodes += [node(slot, [i / 6 + 0.006, 0.22], [(i + 1) / 6 - 0.006, 1], colour=SHADE),
                  node(f"{slot}/Missing", [0, -0.28], [1, -0.02], text=12, least=9, wrap=False, ink=[1, 0.55, 0.5, 1])]
    nodes += [at(f"{root}/Cost", (40, 270, W - 40, 310), text=22, bold=True, wrap=False, ink=GOLD),
              at(f"{root}/Readiness", (40, 220, W - 40, 268), text=17, least=11)]
    nodes += button(f"{root}/ConfirmButton", *px(130, 160, W - 130, 214), GREEN, "LAYOUT_EVOLVE", 22, text="LayoutText")
    return nodes


def fame_levelup():
    root = "FameLevelupPopup"
    win = f"{root}/Window"
    box = (30, 170, W - 30, 830)
    nodes = [fill(win)] + dim_panel(win, box)
    nodes += [at(f"{win}/LayoutTitle", (92, 770, W - 92, 822), make=True, text=30, bold=True, key="LAYOUT_FAME_UP",
                 wrap=False, ink=GOLD),
              at(f"{win}/Roundel", (195, 600, 345, 750), colour=[0.05, 0.08, 0.16, 1], sprite="Sprites/UI/round")]
    # The fame fills sweep round the roundel, under its star and the level: each goes first in turn.
    nodes.append(node(f"{win}/Roundel/LayoutStar", [0.12, 0.12], [0.88, 0.88], make=True, behind=True,
                      sprite="Sprites/UI/icon_fame"))
    for name, colour in [("GlowSlice", [1, 1, 1, 0.25]), ("NewSlice", [1, 0.85, 0.35, 1]),
                         ("SilverFame", [0.7, 0.72, 0.8, 1]), ("CurrentFame", [0.95, 0.75, 0.2, 1])]:
        nodes.append(fill(f"{win}/Roundel/{name}", colour, sprite="Sprites/UI/round", behind=True))
    nodes.append(node(f"{win}/Roundel/Level", [0.25, 0.25], [0.75, 0.7], text=40, bold=True, wrap=False,
                      ink=[0.3, 0.18, 0.02, 1]))
    for i, (name, key) in enumerate([("FameUp", "LAYOUT_FAME_LEVEL"), ("EnergyUp", "LAYOUT_MAX_ENERGY"),
                                     ("TeamValueUp", "LAYOUT_TEAM_VALUE")]):
        top = 585 - i * 80
        row = f"{win}/{name}"
        nodes += [at(row, (50, top - 70, W - 50, top), colour=ROW),
                  node(f"{row}/LayoutCaption", [0.03, 0.55], [0.97, 0.97], make=True, text=16, key=key, wrap=False,
                       ink=INK_SOFT),
                  node(f"{row}/Previous", [0.05, 0.04], [0.42, 0.55], text=24, bold=True, wrap=False),
                  node(f"{row}/LayoutArrow", [0.44, 0.04], [0.56, 0.55], make=True, text=24, bold=True, key="LAYOUT_ARROW",
                       wrap=False, ink=GOLD),
                  node(f"{row}/New", [0.58, 0.04], [0.95, 0.55], text=24, bold=True, wrap=False, ink=[0.6, 1, 0.6, 1])]
    nodes += [at(f"{win}/UnlockedMode", (50, 280, W - 50, 340), colour=[0.95, 0.75, 0.2, 0.3]),
              node(f"{win}/UnlockedMode/Text", [0.03, 0.05], [0.97, 0.95], text=18, bold=True),
              at(f"{win}/FameSkillBonus", (W - 110, 740, W - 50, 800), sprite="Sprites/UI/icon_fame")]
    nodes += button(f"{win}/CloseButton", *px(280, 190, W - 50, 260), GREEN, "LAYOUT_CONTINUE", 24, text="LayoutText")
    nodes += button(f"{win}/Share", *px(50, 190, 260, 260), BLUE, "LAYOUT_SHARE", 22, text="LayoutText")
    nodes += [at(f"{root}/GoogleBadge", (200, 120, 340, 160), colour=[0.1, 0.1, 0.1, 1]),
              at(f"{root}/IosBadge", (200, 120, 340, 160), colour=[0.1, 0.1, 0.1, 1])]
    return nodes


def friend_store():
    root = "FriendStorePopup"
    win = f"{root}/Window"
    box = (20, 110, W - 20, 870)
    nodes = [fill(win)] + dim_panel(win, box)
    nodes += [top_title(f"{win}/Title", box)] + corner_close(f"{win}/CloseButton", box)
    nodes += [at(f"{win}/Timer", (40, 768, W - 40, 800), text=16, wrap=False, ink=INK_SOFT),
              # Without a sale its message says why, above the deals.
              at(f"{win}/Message", (40, 560, W - 40, 614), text=18, least=11)]
    drafts = f"{win}/FriendDrafts"
    nodes.append(at(drafts, (36, 672, W - 36, 762)))
    for name, lo, hi in [("DailyFreeButton", 0, 0.49), ("FriendButton", 0, 0.49), ("FiveFriendButton", 0.51, 1)]:
        b = f"{drafts}/{name}"
        nodes += [node(b, [lo, 0], [hi, 1], colour=GREEN if name == "DailyFreeButton" else BLUE, sprite=GLOSS, button=True),
                  node(f"{b}/Text", [0.04, 0.55], [0.96, 0.95], text=18, bold=True, wrap=False)]
        # A price in friendship points under the middle, as the popup places the five packs' one
        # (10 px right of the middle, or in it for a token count), its heart just after it.
        if name != "DailyFreeButton":
            nodes += [node(f"{b}/Price", [0.5, 0.5], [0.5, 0.5], size=[130, 30], pos=[10, -4.6], text=18, bold=True,
                           wrap=False, ink=GOLD),
                      node(f"{b}/{'Icon' if name == 'FiveFriendButton' else 'LayoutIcon'}", [0.5, 0.5], [0.5, 0.5],
                           size=[24, 24], pos=[34, -4.6], pivot=[0, 0.5], sprite="Sprites/UI/icon_friend",
                           **({} if name == "FiveFriendButton" else {"make": True}))]
    nodes += button(f"{win}/OddsButton", *px(170, 618, W - 170, 664), GREY, size=18)
    deals = f"{win}/SpecialDeals"
    nodes += [at(deals, (32, 130, W - 32, 554), colour=SHADE),
              node(f"{deals}/Title", [0.03, 0.9], [0.97, 0.99], text=22, bold=True, wrap=False)]
    for i in range(6):
        col, row = i % 3, i // 3
        slot = f"{deals}/Slot{i}"
        nodes += [node(slot, [col / 3 + 0.01, 0.45 - row * 0.45 + 0.01], [(col + 1) / 3 - 0.01, 0.89 - row * 0.45],
                       colour=ROW),
                  node(f"{slot}/CardHolder", [0.2, 0.3], [0.8, 0.98]),
                  node(f"{slot}/BuyButton", [0.06, 0.03], [0.94, 0.28], colour=GREEN, sprite=GLOSS, button=True),
                  node(f"{slot}/BuyButton/Text", [0.04, 0.5], [0.96, 0.96], text=13, least=9, bold=True, wrap=False),
                  node(f"{slot}/BuyButton/Price", [0.04, 0.04], [0.96, 0.5], text=14, least=9, bold=True, wrap=False),
                  node(f"{slot}/ClaimedTick", [0.6, 0.7], [0.95, 0.97], colour=GREEN, sprite="Sprites/UI/round"),
                  node(f"{slot}/ClaimedTex", [0.05, 0.3], [0.95, 0.6], colour=[0.16, 0.62, 0.3, 0.8]),
                  fill(f"{slot}/ClaimedDark", [0, 0, 0, 0.5]),
                  fill(f"{slot}/Confetti", [1, 0.9, 0.3, 0.3])]
    nodes.append(fill(f"{root}/DisableStore", [0, 0, 0, 0.4]))
    return nodes


# ---------------------------------------------------------------------------------------------
# Screens.

def achievement_row(path):
    nodes = [node(f"{path}/debug", [0, 0], [0, 0]),
             node(f"{path}/Heading", [0.03, 0.74], [0.68, 0.97], text=19, bold=True, align="MiddleLeft", wrap=False),
             node(f"{path}/Description", [0.03, 0.4], [0.68, 0.74], text=14, least=10, align="MiddleLeft"),
             node(f"{path}/TierLevels", [0.7, 0.8], [0.97, 0.96])]
    for level in range(1, 6):
        mark = f"{path}/TierLevels/level_{level}"
        nodes += [node(mark, [(level - 1) / 5 + 0.02, 0], [level / 5 - 0.02, 1], sprite="Sprites/UI/star_empty"),
                  fill(f"{mark}/full", sprite="Sprites/UI/star_fill")]
    nodes += [node(f"{path}/Reward", [0.7, 0.5], [0.97, 0.78])]
    nodes += reward_icons(f"{path}/Reward", ["Cash", "Card", "Gold", "CardCoin"], [0, 0.05], [0.32, 0.95])
    nodes += [node(f"{path}/Reward/CardFrame", [0, 0], [0.32, 1]),
              fill(f"{path}/Reward/CardFrame/CardHolder"),
              node(f"{path}/Reward/Amount", [0.36, 0], [1, 1], text=17, bold=True, align="MiddleLeft", wrap=False, ink=GOLD),
              node(f"{path}/Progress", [0.03, 0.08], [0.68, 0.32], colour=[0, 0, 0, 0.4]),
              node(f"{path}/Progress/Bar", [0, 0], [1, 1], pivot=[0, 0.5], colour=GREEN),
              node(f"{path}/Progress/Text", [0.02, 0], [0.98, 1], text=13, least=9, bold=True, wrap=False)]
    nodes += button(f"{path}/CollectButton", [0.7, 0.05], [0.97, 0.47], ORANGE, size=18)
    return nodes


ACHIEVEMENT_ROW = 140


def achievements():
    root = "AchievementsList"
    top = H - TOP - 6
    nodes = [at(f"{root}/LayoutBackdrop", (0, 0, W, H), make=True, behind=True, colour=DEEP),
             at(f"{root}/Title", (40, top - 50, W - 40, top), text=28, bold=True, wrap=False)]
    view = (10, BOTTOM + 6, W - 10, top - 58)
    rows = [f"Achievement{i}" for i in range(14)] + ["GalleryAchievement"]
    # The rows scroll inside the view; the list is as tall as its rows.
    nodes += [at(f"{root}/Scroll", view, colour=[0, 0, 0, 0.2], clip=True),
              node(f"{root}/Scroll/List", [0, 1], [1, 1], size=[0, len(rows) * ACHIEVEMENT_ROW], pivot=[0.5, 1])]
    for i, name in enumerate(rows):
        path = f"{root}/Scroll/List/{name}"
        nodes.append(node(path, [0, 1], [1, 1], size=[-8, ACHIEVEMENT_ROW - 8], pivot=[0.5, 1], pos=[0, -i * ACHIEVEMENT_ROW - 4],
                          colour=ROW))
        nodes += achievement_row(path)
    return nodes


def credits():
    root = "Credits"
    nodes = [at(f"{root}/LayoutBackdrop", (0, 0, W, H), make=True, behind=True, colour=NIGHT)]
    nodes += button(f"{root}/BackButton", *px(10, 890, 120, 944), GREY, "LAYOUT_BACK", 20, text="LayoutText")
    nodes += [at(f"{root}/LayoutTitle", (130, 890, W - 130, 944), make=True, text=30, bold=True, key="LAYOUT_CREDITS",
                 wrap=False, ink=GOLD),
              # The column moves up through the view from below it, from its top centre.
              at(f"{root}/Viewport", (0, 180, W, 880), clip=True, pivot=[0, 0]),
              node(f"{root}/Viewport/CreditsColumn", [0, 0], [0, 0], size=[W, 1200], pivot=[0.5, 1])]
    for i, name in enumerate(["AccountId", "SignInStatus", "SignInService", "Platform"]):
        top = 170 - i * 38
        nodes.append(at(f"{root}/{name}", (20, top - 34, W - 20, top), text=18, least=11, wrap=False, ink=INK_SOFT))
    return nodes


def daily_cup():
    root = "DailyCupMatchSelectMenu"
    top = H - TOP - 8
    nodes = [at(f"{root}/LayoutBackdrop", (0, 0, W, H), make=True, behind=True, colour=[0.12, 0.32, 0.2, 1]),
             at(f"{root}/LayoutTitle", (60, top - 50, W - 60, top), make=True, text=30, bold=True, key="LAYOUT_DAILY_CUP",
                wrap=False),
             at(f"{root}/Timer", (40, top - 86, W - 40, top - 54), text=18, wrap=False, ink=INK_SOFT)]
    height, gap = 150, 14
    for i in range(4):
        upper = top - 100 - i * (height + gap)
        match = f"{root}/Match{i}"
        nodes += [at(match, (24, upper - height, W - 24, upper), colour=ROW, sprite=GLOSS, button=True),
                  node(f"{match}/LayoutNumber", [0.02, 0.2], [0.12, 0.8], make=True, text=40, bold=True, say=str(i + 1),
                       wrap=False, ink=GOLD),
                  node(f"{match}/CardHolder", [0.14, 0.06], [0.34, 0.94]),
                  node(f"{match}/Arrow", [0.9, 0.3], [0.98, 0.7], colour=WHITE, sprite="Sprites/UI/round")]
        for state, ink in [("Current", WHITE), ("Completed", [0.6, 1, 0.6, 1]), ("Locked", [0.7, 0.72, 0.8, 1])]:
            part = f"{match}/{state}"
            nodes += [node(part, [0.36, 0.06], [0.88, 0.94]),
                      node(f"{part}/TeamName", [0, 0.5], [1, 0.95], text=22, least=12, bold=True, align="MiddleLeft",
                           wrap=False, ink=ink),
                      node(f"{part}/Reward", [0, 0.08], [1, 0.48], text=18, least=11, align="MiddleLeft", wrap=False,
                           ink=GOLD)]
    return nodes


def feed_menu():
    root = "FeedMenu"
    top = H - TOP
    nodes = [at(f"{root}/LayoutBackdrop", (0, 0, W, H), make=True, behind=True, colour=DEEP),
             at(f"{root}/LayoutTitle", (60, top - 50, W - 60, top - 6), make=True, text=28, bold=True, key="LAYOUT_FEED",
                wrap=False)]
    upper = f"{root}/Upper"
    nodes += [at(upper, (10, 520, W - 10, top - 54), colour=SHADE),
              # The card to level up at the left, the eight to feed it in two rows beside it.
              node(f"{upper}/LevelUpCard", [0.02, 0.3], [0.3, 0.98], colour=[0, 0, 0, 0.3])]
    for i in range(8):
        col, row = i % 4, i // 4
        slot = f"{upper}/FeedCard{i}"
        nodes += [node(slot, [0.32 + col * 0.17, 0.66 - row * 0.35], [0.32 + (col + 1) * 0.17 - 0.01, 0.98 - row * 0.35]),
                  fill(f"{slot}/Empty", [1, 1, 1, 0.12]),
                  fill(f"{slot}/Pulse", [1, 0.9, 0.3, 0.3])]
    preview = f"{upper}/Preview"
    nodes += [node(preview, [0.02, 0.02], [0.98, 0.28]),
              node(f"{preview}/XpCaption", [0, 0.55], [0.3, 1], text=18, bold=True, align="MiddleLeft", wrap=False),
              node(f"{preview}/XpValue", [0.3, 0.55], [0.66, 1], text=18, bold=True, align="MiddleRight", wrap=False,
                   ink=GOLD),
              node(f"{preview}/XpBar", [0, 0.05], [0.66, 0.45], colour=[0, 0, 0, 0.45]),
              node(f"{preview}/XpBar/Current", [0, 0], [1, 1], pivot=[0, 0.5], colour=BLUE),
              node(f"{preview}/XpBar/Adding", [0, 0], [1, 1], pivot=[0, 0.5], colour=[0.3, 0.85, 0.4, 0.7]),
              node(f"{preview}/XpBar/FullGlow", [0, 0], [1, 1], colour=[1, 0.9, 0.4, 0.4]),
              node(f"{preview}/Cost", [0.68, 0.55], [1, 1], text=18, bold=True, wrap=False, ink=GOLD)]
    nodes += button(f"{preview}/FeedButton", [0.68, 0.02], [1, 0.52], GREEN, size=20, text=None)
    lower = f"{root}/Lower"
    nodes += [at(lower, (10, BOTTOM + 6, W - 10, 512)),
              node(f"{lower}/Cards", [0, 0.2], [1, 1], colour=[0, 0, 0, 0.2]),
              node(f"{lower}/Pages", [0, 0.02], [0.78, 0.18]),
              node(f"{lower}/CardLimit", [0.8, 0.02], [1, 0.18]),
              node(f"{lower}/CardLimit/Icon", [0, 0.2], [0.3, 0.8], sprite="Sprites/UI/icon_fame"),
              node(f"{lower}/CardLimit/Count", [0.32, 0], [1, 1], text=18, bold=True, wrap=False)]
    nodes += pages(f"{lower}/Pages")
    nodes.append(at(f"{root}/CardHolder", (0, 0, 1, 1)))
    # A card dragged anywhere over the slots goes in, anywhere over the grid comes back.
    nodes += [at(f"{root}/top_drag_target", (10, 520, W - 10, top - 54)), at(f"{root}/bottom_drag_target", (10, BOTTOM + 6, W - 10, 512))]
    return nodes


RARITY_TABS = [("Bronze", [0.6, 0.4, 0.28, 1]), ("Silver", [0.55, 0.57, 0.64, 1]), ("Gold", [0.8, 0.6, 0.15, 1]),
               ("Platinum", [0.4, 0.65, 0.7, 1]), ("Diamond", [0.3, 0.55, 0.85, 1]), ("Legend", [0.45, 0.15, 0.55, 1])]


def gallery():
    root = "GalleryMenu"
    g = f"{root}/Gallery"
    top = H - TOP
    nodes = [at(f"{root}/LayoutBackdrop", (0, 0, W, H), make=True, behind=True, colour=DEEP), fill(g),
             at(f"{g}/LayoutTitle", (60, top - 50, W - 60, top - 6), make=True, text=28, bold=True, key="LAYOUT_GALLERY",
                wrap=False),
             at(f"{g}/TabButtons", (10, top - 116, W - 10, top - 56))]
    for i, (name, colour) in enumerate(RARITY_TABS):
        tab = f"{g}/TabButtons/{name}Tab"
        nodes += [node(tab, [i / 6 + 0.004, 0], [(i + 1) / 6 - 0.004, 1], colour=colour, sprite=GLOSS, button=True),
                  node(f"{tab}/LayoutName", [0.04, 0.5], [0.96, 0.96], make=True, text=15, least=9, bold=True,
                       key=f"LAYOUT_{name.upper()}", wrap=False)]
        # The chosen tab lights up over its own look; both hold the same counts, so the lit one's stay clear.
        for state, tint, ink in [("Off", [0, 0, 0, 0.3], WHITE), ("On", [1, 1, 1, 0.3], [1, 1, 1, 0])]:
            part = f"{tab}/{state}"
            nodes += [fill(part, tint),
                      node(f"{part}/Count", [0.04, 0.04], [0.96, 0.5], text=14, least=9, bold=True, wrap=False, ink=ink),
                      node(f"{part}/NewBadge", [1, 1], [1, 1], size=[24, 24], pivot=[1, 1], pos=[2, 2],
                           colour=RED if state == "Off" else [1, 1, 1, 0], sprite="Sprites/UI/round"),
                      node(f"{part}/NewBadge/Count", [0, 0], [1, 1], text=12, least=8, bold=True, wrap=False, ink=ink)]
    # Six columns of five 75 x 100 entries.
    nodes.append(at(f"{g}/Tabs", (20, 200, W - 20, top - 124)))
    for name, _ in RARITY_TABS:
        nodes.append(node(f"{g}/Tabs/{name}Node", [0.5, 0.5], [0.5, 0.5], size=[450, 500]))
    nodes += [at(f"{g}/PageControls", (20, 152, W - 20, 200))]
    nodes += pages(f"{g}/PageControls")
    nodes += button(f"{g}/ShareButton", *px(W - 150, BOTTOM + 4, W - 20, 148), BLUE, "LAYOUT_SHARE", 18, text="LayoutText")
    nodes += [at(f"{g}/GoogleBadge", (20, BOTTOM + 4, 160, 148), colour=[0.1, 0.1, 0.1, 1]),
              at(f"{g}/IosBadge", (20, BOTTOM + 4, 160, 148), colour=[0.1, 0.1, 0.1, 1])]
    return nodes


def gallery_entry():
    """An album entry of 75 x 100: the card, or the undiscovered look with the last name."""
    return [fill("AthleteCard"), fill("Undiscovered", [0.2, 0.22, 0.3, 1]),
            node("Undiscovered/LayoutBall", [0.2, 0.4], [0.8, 0.85], make=True, sprite="Sprites/UI/icon_ball",
                 colour=[0.4, 0.42, 0.5, 1]),
            node("Undiscovered/LastName", [0.04, 0.04], [0.96, 0.36], text=12, least=8, bold=True, wrap=False)]


def evolve_material():
    """A material card of the evolve popup, 72 x 100 about its slot's centre: its name and price
    along the bottom, the marks that darken or frame it over it."""
    def box(name, left, bottom, right, top, **extra):
        return node(name, [0.5, 0.5], [0.5, 0.5], size=[right - left, top - bottom],
                    pos=[(left + right) / 2, (bottom + top) / 2], **extra)
    # The picture and the frame go under the texts, which the card makes first.
    nodes = [box("frame", -36, -50, 36, 50, behind=True), box("Mask", -36, -50, 36, 50, behind=True),
             fill("Mask/NineGrid_rounded", [0.16, 0.2, 0.32, 1]),
             fill("frame/card_sml_clean", sprite="Sprites/Cards/frame_white_sml"),
             box("evo_shield", -32, 24, -8, 46),
             box("name_line", -33, -48, 33, -22, text=11, least=7, bold=True),
             box("price_line", -33, -22, 33, -10, text=10, least=7, bold=True, wrap=False, ink=GOLD)]
    for name, colour in [("darkenator", [0, 0, 0, 0.55]), ("green_frame", [0.3, 0.85, 0.4, 0.3]),
                         ("gold_frame", [0.95, 0.75, 0.2, 0.35])]:
        nodes.append(box(name, -36, -50, 36, 50, colour=colour))
    return nodes


LAYOUTS = {
    "EvolveMaterialCard": evolve_material,
    "AthletesOddsPopup": athletes_odds, "ConsentPopup": consent, "ChallengesPopup": challenges, "EvolvePopup": evolve,
    "FameLevelupPopup": fame_levelup, "FriendStorePopup": friend_store, "AchievementsList": achievements,
    "Credits": credits, "DailyCupMatchSelectMenu": daily_cup, "FeedMenu": feed_menu, "GalleryMenu": gallery,
    "GalleryCollectionCard": gallery_entry,
}


def add(screens):
    screens.update(LAYOUTS)
