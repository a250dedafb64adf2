"""The tournament screens: the mode select hub, the rivals, the prize list, the match records, the
standings and their popups (rings, leagues, the new season, the season's results), in the terms of
gen_screens.py. Lists that fill from the backend show, while empty, a line saying what comes."""

from gen_screens import (BLUE, BOTTOM, DEEP, GOLD, GREEN, GREY, H, ORANGE, PANEL, RED, ROW, TOP, W, at,
                         backdrop, button, dim, fill, node, px, screen)

INK_SOFT = [0.78, 0.84, 0.95, 1]
SILVER, BRONZE = [0.75, 0.77, 0.82, 1], [0.72, 0.45, 0.25, 1]
PLATINUM, DIAMOND = [0.6, 0.85, 0.9, 1], [0.45, 0.75, 1, 1]
SHADE = [0, 0, 0, 0.25]
ROUND = "Sprites/UI/round"
# Gold, silver, bronze and the numbered lower tiers.
TIER_COLOURS = [GOLD, SILVER, BRONZE, BLUE]
# The ring badges by level: none-yet, bronze, silver, gold, platinum.
RINGS = ["NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"]
RING_COLOURS = [GREY, BRONZE, SILVER, GOLD, PLATINUM]
# The draft tokens by draft type: friend, premium, super, champion, friend-5, all-gold.
TOKEN_COLOURS = [GREEN, [0.55, 0.3, 0.75, 1], ORANGE, RED, [0.2, 0.65, 0.45, 1], GOLD]

STRINGS = {
    "LAYOUT_MP_PRIZES": "Prizes", "LAYOUT_MP_RECORDS": "Records", "LAYOUT_MP_RINGS": "Rings",
    "LAYOUT_MP_STANDINGS": "Standings", "LAYOUT_MP_LEAGUES": "Leagues", "LAYOUT_MP_TOP_PRIZE": "Top prize",
    "LAYOUT_MP_ENDS_IN": "Ends in", "LAYOUT_MP_PRIZE_TIER": "Prize tier", "LAYOUT_MP_TO": "to",
    "LAYOUT_MP_UNRANKED": "No rank yet: beat a rival to join the standings!",
    "LAYOUT_MP_RIVALS": "Rivals", "LAYOUT_MP_PLAY": "Play", "LAYOUT_MP_NEW_RIVALS": "New rivals",
    "MULTIPLAYER_NO_RIVAL": "No rival here yet: tap New rivals to find more.",
    "LAYOUT_MP_GOLD_TIER": "Gold tier", "LAYOUT_MP_SILVER_TIER": "Silver tier",
    "LAYOUT_MP_BRONZE_TIER": "Bronze tier", "LAYOUT_MP_TIER": "Tier",
    "MULTIPLAYER_NO_PRIZES": "The prizes are announced when the next tournament starts.",
    "LAYOUT_MP_CLAIM_ALL": "Claim all",
    "LAYOUT_MP_RECORDS_INFO": "Every match against a rival earns friend points: 3 for a win, 1 for a loss.",
    "LAYOUT_MP_RINGS_TITLE": "Championship rings",
    "LAYOUT_MP_PROMOTED": "Promoted!", "LAYOUT_MP_NEW_TOURNAMENT": "A new tournament begins",
    "LAYOUT_MP_NEXT_FAME": "Fame to your next level",
    "LAYOUT_MP_PRIZE_SOON": "The top prize shows here while a tournament runs.",
    "MP_BANNER_PREMIUM_PACK_TEXT": "Finish first to win a premium draft: one of these stars could be yours!",
    "PRIZE_TOURNAMENT": "Finish first to win a champion draft: one of these stars could be yours!",
}


@screen("MultiplayerModeSelect")
def mode_select():
    root = "MultiplayerModeSelect"
    top = H - TOP
    ranked = f"{root}/Ranked"
    prize = (16, 335, W - 16, top - 252)
    card = (26, 345, 186, prize[3] - 10)
    # Made parts behind the builder's go first, so the backdrop ends behind them all.
    nodes = [at(f"{root}/LayoutCardBack", card, make=True, behind=True, colour=[1, 1, 1, 0.3],
                sprite="Sprites/Cards/frame_gold_lrg"),
             at(f"{root}/LayoutPrizePanel", prize, make=True, behind=True, colour=SHADE),
             backdrop(root, DEEP), fill(f"{root}/Backdrop", [0, 0, 0, 0]),
             at(f"{root}/LayoutTitle", (16, top - 52, 290, top - 6), make=True, text=30, bold=True, wrap=False,
                align="MiddleLeft", key="LAYOUT_MULTIPLAYER"),
             # The clock: its caption, then the time left.
             at(f"{root}/Timer", (296, top - 48, 384, top - 10), colour=ROW),
             node(f"{root}/Timer/LayoutText", [0.05, 0], [0.95, 1], make=True, text=15, wrap=False, ink=INK_SOFT,
                  key="LAYOUT_MP_ENDS_IN"),
             at(f"{root}/BannerTime", (390, top - 48, W - 16, top - 10), text=20, bold=True, wrap=False, ink=GOLD),
             at(f"{root}/LeagueText", (16, top - 96, W - 16, top - 58), text=22, bold=True, wrap=False, ink=GOLD,
                align="MiddleLeft"),
             at(f"{root}/Strip", (16, top - 102, W - 16, top - 98), colour=GOLD)]
    # The player's standing: rank, points and prize tier, or a word on how to get one.
    stand = (16, top - 240, W - 16, top - 110)
    nodes += [at(ranked, stand, colour=ROW),
              node(f"{ranked}/Rank", [0.22, 0.5], [0.6, 0.95], text=34, bold=True, wrap=False, align="MiddleLeft"),
              node(f"{ranked}/Points", [0.22, 0.08], [0.6, 0.48], text=20, wrap=False, align="MiddleLeft",
                   ink=INK_SOFT),
              node(f"{ranked}/LayoutTier", [0.62, 0.55], [0.98, 0.92], make=True, text=16, wrap=False, ink=INK_SOFT,
                   key="LAYOUT_MP_PRIZE_TIER"),
              node(f"{ranked}/TierMin", [0.62, 0.1], [0.78, 0.52], text=20, bold=True, wrap=False),
              node(f"{ranked}/LayoutTo", [0.78, 0.1], [0.82, 0.52], make=True, text=14, least=9, wrap=False,
                   key="LAYOUT_MP_TO", ink=INK_SOFT),
              node(f"{ranked}/TierMax", [0.82, 0.1], [0.98, 0.52], text=20, bold=True, wrap=False)]
    for i, colour in enumerate(TIER_COLOURS):
        nodes += [node(f"{ranked}/RankBanner{i}", [0.03, 0.12], [0.03, 0.88], size=[80, 0], pivot=[0, 0.5],
                       colour=colour, sprite=ROUND),
                  node(f"{ranked}/RankLine{i}", [0, 0], [1, 0.05], colour=colour)]
    nodes += [node(f"{ranked}/RankBanner3/TierNum", [0.1, 0.1], [0.9, 0.9], text=30, bold=True, wrap=False),
              at(f"{root}/Unranked", stand, colour=ROW),
              node(f"{root}/Unranked/LayoutText", [0.05, 0.1], [0.95, 0.9], make=True, text=22, least=14,
                   key="LAYOUT_MP_UNRANKED")]
    # The top prize: the featured card or the cycling cards of the prize draft, its token, its word.
    nodes += [at(f"{root}/LayoutPrizeTitle", (200, prize[3] - 44, W - 28, prize[3] - 6), make=True, text=22, bold=True,
                 wrap=False, align="MiddleLeft", ink=GOLD, key="LAYOUT_MP_TOP_PRIZE"),
              at(f"{root}/PrizeCard", card), at(f"{root}/CyclingCard", card),
              at(f"{root}/PrizeDescription", (200, 405, W - 28, prize[3] - 54), text=18, least=13, align="UpperLeft",
                 key="LAYOUT_MP_PRIZE_SOON")]
    for i, colour in enumerate(TOKEN_COLOURS):
        nodes.append(at(f"{root}/DraftToken{i}", (56, 420, 156, 520), colour=colour, sprite="Sprites/UI/icon_fame",
                        active=False))
    nodes += button(f"{root}/PrizesButton", *px(W - 190, 345, W - 28, 397), BLUE, "LAYOUT_MP_PRIZES", 22,
                    text="LayoutText")
    # Play: the rivals, then the rest in two rows.
    nodes += button(f"{root}/RivalsButton", *px(16, 238, W - 16, 325), ORANGE, "LAYOUT_RIVALS", 36,
                    text="LayoutText")
    grid = [("RecordsButton", "LAYOUT_MP_RECORDS", GREEN), ("RingsButton", "LAYOUT_MP_RINGS", BLUE),
            ("StandingsButton", "LAYOUT_MP_STANDINGS", BLUE), ("LeaderboardButton", "LAYOUT_LEADERBOARD", BLUE),
            ("SocialButton", None, [0.7, 0.3, 0.5, 1]), ("LeagueButton", "LAYOUT_MP_LEAGUES", BLUE)]
    width, height, gap = (W - 32 - 2 * 8) / 3, 58, 8
    for i, (name, key, colour) in enumerate(grid):
        left = 16 + (i % 3) * (width + gap)
        upper = 230 - (i // 3) * (height + gap)
        box = (round(left), upper - height, round(left + width), upper)
        nodes += button(f"{root}/{name}", *px(*box), colour, key, 20, text="LayoutText" if key else "Text")
        if name == "RingsButton":
            nodes.append(node(f"{root}/RingsButton/RingsBadge", [1, 1], [1, 1], size=[22, 22], pivot=[1, 1],
                              pos=[-4, -4], colour=RED, sprite=ROUND))
    return nodes


def screen_top(root, title_key, time="BannerTime", line=None):
    """A full screen's backdrop, its back button at the top left, its title, the time left at the
    top right and under them the builder's `line` (a rank or a league)."""
    top = H - TOP - 6
    nodes = [backdrop(root, DEEP)]
    nodes += button(f"{root}/BackButton", *px(10, top - 50, 120, top), GREY, "LAYOUT_BACK", 20, text="LayoutText")
    nodes += [at(f"{root}/LayoutTitle", (130, top - 50, W - 150, top), make=True, text=28, bold=True, wrap=False,
                 key=title_key),
              at(f"{root}/{time}", (W - 144, top - 50, W - 12, top), text=20, bold=True, wrap=False, ink=GOLD,
                 align="MiddleRight")]
    if line:
        nodes.append(at(f"{root}/{line}", (20, top - 92, W - 20, top - 58), text=22, bold=True, wrap=False, ink=GOLD))
    return nodes


@screen("MultiplayerRivalMenu")
def rival_menu():
    root = "MultiplayerRivalMenu"
    top = H - TOP - 6
    # The coach's bubble goes behind the builder's parts, the backdrop behind it.
    nodes = [at(f"{root}/LayoutBubble", (20, top - 168, W - 20, top - 98), make=True, behind=True,
                colour=[0.95, 0.95, 1, 0.92])]
    nodes += screen_top(root, "LAYOUT_MP_RIVALS", line="Rank")
    nodes += [# The coach's word: what to do, or that no tournament runs.
              at(f"{root}/SpeechBubble", (32, top - 164, W - 32, top - 102), text=19, least=12,
                 ink=[0.08, 0.1, 0.18, 1])]
    height, gap = 112, 10
    upper = top - 180
    for i in range(4):
        row = f"{root}/Rival{i + 1}"
        nodes += [at(row, (16, upper - height, W - 16, upper), colour=ROW),
                  node(f"{row}/Rank", [0.01, 0.1], [0.14, 0.9], text=20, least=11, bold=True, wrap=False, ink=GOLD),
                  node(f"{row}/CardHolder", [0.15, 0.05], [0.31, 0.95]),
                  node(f"{row}/TeamName", [0.33, 0.45], [0.73, 0.92], text=21, least=12, bold=True, wrap=False,
                       align="MiddleLeft"),
                  node(f"{row}/Rings", [0.33, 0.1], [0.33, 0.42], size=[34, 0], pivot=[0, 0.5]),
                  node(f"{row}/NoRival", [0.04, 0.1], [0.96, 0.9], text=19, least=12, wrap=True, ink=INK_SOFT)]
        nodes += [node(f"{row}/Rings/{ring}", [0, 0], [1, 1], colour=colour, sprite=ROUND)
                  for ring, colour in zip(RINGS, RING_COLOURS)]
        nodes += button(f"{row}/PlayButton", [0.75, 0.2], [0.98, 0.8], GREEN, "LAYOUT_MP_PLAY", 24, text="LayoutText")
        upper -= height + gap
    # A new set of rivals, for cash.
    nodes += button(f"{root}/RefreshButton", *px(16, BOTTOM + 10, W - 16, BOTTOM + 66), BLUE, None, text=None)
    nodes += [node(f"{root}/RefreshButton/LayoutText", [0.04, 0.05], [0.62, 0.95], make=True, text=22, bold=True,
                   wrap=False, align="MiddleRight", key="LAYOUT_MP_NEW_RIVALS"),
              node(f"{root}/RefreshButton/LayoutIcon", [0.64, 0.5], [0.64, 0.5], size=[30, 30], pivot=[0, 0.5],
                   make=True, sprite="Sprites/UI/icon_cash"),
              node(f"{root}/RefreshButton/Cost", [0.72, 0.05], [0.96, 0.95], text=22, bold=True, wrap=False,
                   align="MiddleLeft")]
    return nodes


# The prize banners' heights, as the prize list sizes its content.
BANNER, GRAND_BANNER = 390, 590


def prize_banner(path, colour, header_key, grand):
    """One tier: its name and rank bracket, the your-tier ribbon, the premium currency or friend
    points it pays and its prizes side by side (on a grand banner the first, a large card, beside
    its skills)."""
    height = GRAND_BANNER if grand else BANNER
    nodes = [node(path, [0, 1], [1, 1], size=[0, height], pivot=[0.5, 1]),
             # Behind the builder's parts: the band, and behind it the face.
             node(f"{path}/LayoutBand", [0.01, 0.98 - 44 / height], [0.99, 0.98], make=True, behind=True,
                  colour=colour),
             node(f"{path}/LayoutFace", [0.01, 0.02], [0.99, 0.98], make=True, behind=True, colour=ROW),
             node(f"{path}/RankHeader", [0.04, 0.98 - 44 / height], [0.5, 0.98], text=22, bold=True, wrap=False,
                  align="MiddleLeft", ink=[0.08, 0.1, 0.18, 1], key=header_key),
             node(f"{path}/PrizeBracket", [0.5, 0.98 - 44 / height], [0.96, 0.98], text=20, bold=True, wrap=False,
                  align="MiddleRight", ink=[0.08, 0.1, 0.18, 1]),
             node(f"{path}/YourTierRibbon", [0.01, 0.96 - 82 / height], [0.5, 0.96 - 48 / height], colour=ORANGE),
             node(f"{path}/YourTierText", [0.03, 0.96 - 82 / height], [0.48, 0.96 - 48 / height], text=18, bold=True,
                  wrap=False),
             node(f"{path}/YourTierFrame", [0.01, 0.02], [0.99, 0.03], colour=ORANGE),
             node(f"{path}/GoldIcon", [0.54, 0.96 - 82 / height], [0.54, 0.96 - 48 / height], size=[30, 0],
                  pivot=[0, 0.5], sprite="Sprites/UI/icon_gold"),
             node(f"{path}/FPIcon", [0.6, 0.96 - 82 / height], [0.6, 0.96 - 48 / height], size=[30, 0],
                  pivot=[0, 0.5], sprite="Sprites/UI/icon_friend"),
             node(f"{path}/Amount", [0.67, 0.96 - 82 / height], [0.96, 0.96 - 48 / height], text=24, bold=True,
                  wrap=False, align="MiddleLeft", ink=GOLD)]
    if grand:
        slots = [([0.03, 0.27], [0.45, 0.8])] + [([0.03 + i * 0.24, 0.04], [0.25 + i * 0.24, 0.25]) for i in range(4)]
        nodes += [node(f"{path}/{skills}", [0.48, 0.27], [0.97, 0.8]) for skills in ["Skills2", "Skills3"]]
    else:
        slots = [([0.02 + i * 0.196, 0.06], [0.196 + i * 0.196, 0.74]) for i in range(5)]
    for s, (lo, hi) in enumerate(slots):
        slot = f"{path}/Slot{s}"
        nodes += [node(slot, lo, hi), fill(f"{slot}/CardHolder")]
        nodes += [node(f"{slot}/Token{k}", [0.1, 0.25], [0.9, 0.75], colour=colour_, sprite="Sprites/UI/icon_fame")
                  for k, colour_ in enumerate(TOKEN_COLOURS)]
    return nodes


@screen("MultiplayerPrizes")
def prize_list():
    root = "MultiplayerPrizes"
    top = H - TOP - 6
    nodes = screen_top(root, "LAYOUT_MP_PRIZES", line="LeagueText")
    nodes += [at(f"{root}/NoPrizes", (40, 420, W - 40, 600), text=24, least=14, ink=INK_SOFT),
              at(f"{root}/Scroll", (14, BOTTOM + 8, W - 14, top - 98), clip=True, pivot=[0.5, 1]),
              node(f"{root}/Scroll/Content", [0, 1], [1, 1], pivot=[0.5, 0])]
    content = f"{root}/Scroll/Content"
    for i, (colour, key) in enumerate(zip(TIER_COLOURS, ["LAYOUT_MP_GOLD_TIER", "LAYOUT_MP_SILVER_TIER",
                                                          "LAYOUT_MP_BRONZE_TIER"])):
        nodes += prize_banner(f"{content}/GrandTier{i + 1}", colour, key, True)
        nodes += prize_banner(f"{content}/Tier{i + 1}", colour, key, False)
    return nodes


@screen("PrizeTierOther")
def prize_tier_other():
    """A banner made for each tier past the third: numbered, in the lower tiers' colour."""
    nodes = [node(".", [0, 1], [1, 1], size=[0, BANNER], pivot=[0.5, 1])]
    for entry in prize_banner("Banner", BLUE, "LAYOUT_MP_TIER", False):
        if entry["path"] == "Banner":
            entry = dict(entry, min=[0, 0], max=[1, 1], size=[0, 0])
        nodes.append(entry)
    band = [0.98 - 44 / BANNER, 0.98]
    for i, entry in enumerate(nodes):
        if entry["path"] == "Banner/RankHeader":
            nodes[i] = dict(entry, max=[0.16, band[1]])
    nodes.append(node("Banner/TierNumber", [0.16, band[0]], [0.3, band[1]], text=22, bold=True, wrap=False,
                      align="MiddleLeft", ink=[0.08, 0.1, 0.18, 1]))
    return nodes


@screen("MultiplayerPVPRecords")
def records():
    root = "MultiplayerPVPRecords"
    top = H - TOP - 6
    nodes = screen_top(root, "LAYOUT_MP_RECORDS", time="TimeRemaining", line="YourRank")
    nodes += [at(f"{root}/Info", (20, top - 150, W - 20, top - 98), colour=SHADE),
              node(f"{root}/Info/LayoutText", [0.03, 0.05], [0.97, 0.95], make=True, text=17, least=12,
                   ink=INK_SOFT, key="LAYOUT_MP_RECORDS_INFO")]
    # The screen fits as many rows of 109.7 as the list is tall: four.
    rows = 4
    height = 440
    bottom = top - 160 - height
    lst = f"{root}/Records"
    nodes.append(node(lst, [0.5, round(bottom / H, 4)], [0.5, round(bottom / H, 4)], size=[W - 28, height],
                      pivot=[0.5, 0]))
    for i in range(6):
        slot = i % rows
        row = f"{lst}/Record{i}"
        nodes += [node(row, [0, 1 - (slot + 1) / rows], [1, 1 - slot / rows]),
                  node(f"{row}/LayoutFace", [0, 0.04], [1, 0.96], make=True, behind=True, colour=ROW),
                  node(f"{row}/CardHolder", [0.01, 0.06], [0.17, 0.94]),
                  node(f"{row}/CardHolder/Card_Sml(Clone)", [0, 0], [1, 1]),
                  node(f"{row}/OpponentName", [0.19, 0.5], [0.64, 0.92], text=20, least=12, bold=True, wrap=False,
                       align="MiddleLeft"),
                  node(f"{row}/Rings", [0.19, 0.12], [0.19, 0.44], size=[30, 0], pivot=[0, 0.5]),
                  node(f"{row}/Won", [0.27, 0.08], [0.64, 0.48]),
                  node(f"{row}/Won/Score", [0, 0], [1, 1], text=18, least=12, bold=True, wrap=False,
                       align="MiddleLeft", ink=[0.5, 0.9, 0.55, 1]),
                  node(f"{row}/Lost", [0.27, 0.08], [0.64, 0.48]),
                  node(f"{row}/Lost/Score", [0, 0], [1, 1], text=18, least=12, bold=True, wrap=False,
                       align="MiddleLeft", ink=[1, 0.55, 0.5, 1]),
                  node(f"{row}/Reward", [0.66, 0.15], [0.86, 0.85], text=26, bold=True, wrap=False, ink=GOLD,
                       align="MiddleRight"),
                  node(f"{row}/LayoutIcon", [0.88, 0.5], [0.88, 0.5], make=True, size=[36, 36], pivot=[0, 0.5],
                       sprite="Sprites/UI/icon_friend")]
        nodes += [node(f"{row}/Rings/{ring}", [0, 0], [1, 1], colour=colour, sprite=ROUND)
                  for ring, colour in zip(RINGS, RING_COLOURS)]
    pages = (14, bottom - 58, W - 14, bottom - 8)
    for name, key, left in [("FirstPageButton", "LAYOUT_FIRST_PAGE", 14), ("PreviousPageButton", "LAYOUT_PREVIOUS_PAGE", 80),
                            ("NextPageButton", "LAYOUT_NEXT_PAGE", W - 140), ("LastPageButton", "LAYOUT_LAST_PAGE", W - 74)]:
        nodes += button(f"{root}/{name}", *px(left, pages[1], left + 60, pages[3]), GREY, key, 22, text="LayoutText",
                        make=False)
    nodes += [at(f"{root}/PageNumber", (150, pages[1], W - 150, pages[3]), text=20, bold=True, wrap=False),
              at(f"{root}/TotalFriendPoints", (20, BOTTOM + 12, 300, BOTTOM + 66), text=20, least=12, bold=True,
                 align="MiddleLeft")]
    nodes += button(f"{root}/ClaimAllButton", *px(310, BOTTOM + 12, W - 14, BOTTOM + 66), GREEN, "LAYOUT_MP_CLAIM_ALL",
                    22, text="LayoutText")
    return nodes


def popup_frame(root, box, title_key, under=()):
    """The dimmed screen, the panel `box` and a title along its top; `under` are made nodes that go
    between the panel and the builder's parts."""
    l, b, r, t = box
    nodes = [dict(entry, behind=True) for entry in under]
    nodes += [at(f"{root}/LayoutPanel", box, make=True, behind=True, colour=PANEL), dim(root),
              at(f"{root}/LayoutTitle", (l + 60, t - 60, r - 60, t - 8), make=True, text=28, bold=True, wrap=False,
                 key=title_key)]
    nodes += button(f"{root}/CloseButton", *px(r - 56, t - 56, r - 8, t - 8), RED, "LAYOUT_CLOSE", 24, text="LayoutText")
    return nodes


RING_BADGES = [("BronzeBadge", BRONZE), ("SilverBadge", SILVER), ("GoldBadge", GOLD), ("PlatinumBadge", PLATINUM),
               ("DiamondBadge", DIAMOND)]


@screen("RingsInfoPopup")
def rings_info():
    root = "RingsInfoPopup"
    box = (40, 250, W - 40, 760)
    badge = (200, 520, 340, 660)
    nodes = popup_frame(root, box, "LAYOUT_MP_RINGS_TITLE",
                        [at(f"{root}/LayoutNoRing", badge, make=True, colour=[1, 1, 1, 0.12], sprite=ROUND)])
    nodes += [at(f"{root}/{name}", badge, colour=colour, sprite=ROUND) for name, colour in RING_BADGES]
    nodes += [at(f"{root}/CurrentRings", (150, 455, W - 150, 510), text=36, bold=True, wrap=False, ink=GOLD),
              at(f"{root}/RingsAward", (70, 360, W - 70, 450), text=21, least=13),
              at(f"{root}/GoogleBadge", (60, 262, 200, 300), colour=GREY),
              at(f"{root}/IosBadge", (60, 262, 200, 300), colour=GREY)]
    nodes += button(f"{root}/ShareButton", *px(170, 275, W - 170, 335), BLUE, "LAYOUT_SHARE", 22, text="LayoutText")
    return nodes


LEAGUE_COLOURS = [BRONZE, SILVER, GOLD, PLATINUM, DIAMOND]


@screen("LeagueInfoPopup")
def league_info():
    root = "LeagueInfoPopup"
    box = (30, 170, W - 30, 850)
    nodes = popup_frame(root, box, "LAYOUT_MP_LEAGUES")
    height, gap = 104, 10
    upper = box[3] - 76
    for i, colour in enumerate(LEAGUE_COLOURS):
        league = f"{root}/League{i + 1}"
        nodes += [at(league, (50, upper - height, W - 50, upper), colour=ROW),
                  node(f"{league}/LayoutIcon", [0.03, 0.5], [0.03, 0.5], make=True, size=[64, 64], pivot=[0, 0.5],
                       colour=colour, sprite=ROUND),
                  node(f"{league}/LayoutName", [0.22, 0.5], [0.97, 0.92], make=True, text=24, bold=True, wrap=False,
                       align="MiddleLeft", key=f"LEAGUE{i + 1}"),
                  node(f"{league}/FameRange", [0.22, 0.08], [0.97, 0.5], text=19, least=12, wrap=False,
                       align="MiddleLeft", ink=INK_SOFT)]
        upper -= height + gap
    return nodes


@screen("TournamentNew")
def tournament_new():
    root = "TournamentNew"
    box = (30, 170, W - 30, 850)
    dial = (205, 330, 335, 460)
    nodes = [at(f"{root}/LayoutFameRing", dial, make=True, behind=True, colour=[0, 0, 0, 0.35], sprite=ROUND),
             at(f"{root}/LayoutPanel", box, make=True, behind=True, colour=PANEL), dim(root)]
    for name, key in [("PromotedHeader", "LAYOUT_MP_PROMOTED"), ("NewTournamentHeader", "LAYOUT_MP_NEW_TOURNAMENT")]:
        nodes += [at(f"{root}/{name}", (50, 770, W - 50, 836)),
                  node(f"{root}/{name}/LayoutText", [0, 0], [1, 1], make=True, text=30, bold=True, wrap=False,
                       key=key, ink=GOLD if name == "PromotedHeader" else [1, 1, 1, 1])]
    nodes += [at(f"{root}/LeagueIcon{i + 1}", (210, 630, 330, 750), colour=colour, sprite=ROUND)
              for i, colour in enumerate(LEAGUE_COLOURS)]
    nodes += [at(f"{root}/LeagueName", (60, 570, W - 60, 620), text=32, bold=True, wrap=False, ink=GOLD),
              at(f"{root}/FameRange", (60, 530, W - 60, 568), text=21, wrap=False, ink=INK_SOFT),
              at(f"{root}/LayoutNextFame", (60, 468, W - 60, 506), make=True, text=19, wrap=False,
                 key="LAYOUT_MP_NEXT_FAME"),
              at(f"{root}/RadialSilverFame", dial, colour=SILVER, sprite=ROUND),
              at(f"{root}/RadialCurrentFame", dial, colour=GOLD, sprite=ROUND),
              # The dials show as rings round the level.
              node(f"{root}/RadialCurrentFame/LayoutFameCentre", [0.15, 0.15], [0.85, 0.85], make=True, colour=PANEL,
                   sprite=ROUND),
              at(f"{root}/FameLevel", (230, 365, 310, 425), text=34, bold=True, wrap=False),
              fill(f"{root}/Confetti"),
              at(f"{root}/Hashtag", (60, 280, W - 60, 320)),
              at(f"{root}/GoogleBadge", (60, 280, 200, 320), colour=GREY),
              at(f"{root}/IosBadge", (W - 200, 280, W - 60, 320), colour=GREY),
              at(f"{root}/Buttons", (50, 190, W - 50, 260))]
    nodes += button(f"{root}/Buttons/ShareButton", [0, 0], [0.47, 1], BLUE, "LAYOUT_SHARE", 24, text="LayoutText")
    nodes += button(f"{root}/Buttons/ContinueButton", [0.53, 0], [1, 1], GREEN, "LAYOUT_CONTINUE", 24,
                    text="LayoutText")
    return nodes


@screen("TournamentResultsPopup")
def tournament_results():
    """The season's end: the league, the tier banner and final rank, the currency won, the focus
    prize beside the list of rewards, the other prize cards, share and close."""
    root = "TournamentResultsPopup"
    box = (24, 130, W - 24, 880)
    nodes = popup_frame(root, box, "LAYOUT_TOURNAMENT_END")
    nodes.append(at(f"{root}/LeagueText", (60, 760, W - 60, 806), text=24, bold=True, wrap=False, ink=GOLD))
    # The placing medal: a star on a disc in the tier's colour, the place or tier number on it,
    # over a ribbon that names the tier.
    ink = [0.08, 0.1, 0.18, 1]
    tier_keys = ["LAYOUT_MP_GOLD_TIER", "LAYOUT_MP_SILVER_TIER", "LAYOUT_MP_BRONZE_TIER", "LAYOUT_MP_TIER"]
    for i, (colour, key) in enumerate(zip(TIER_COLOURS, tier_keys)):
        banner, ribbon = f"{root}/Banner{i}", f"{root}/BannerRibbon{i}"
        nodes += [at(banner, (215, 650, 325, 760), colour=colour, sprite=ROUND),
                  node(f"{banner}/LayoutFace", [0.09, 0.09], [0.91, 0.91], make=True, colour=DEEP, sprite=ROUND),
                  node(f"{banner}/LayoutStar", [0.14, 0.12], [0.86, 0.84], make=True, colour=colour,
                       sprite="Sprites/UI/star_fill"),
                  at(ribbon, (150, 612, W - 150, 646), colour=colour),
                  node(f"{ribbon}/LayoutTierName", [0.04, 0], [0.96, 1], make=True, text=18, least=11, bold=True,
                       wrap=False, ink=ink, key=key)]
        if i < 3:
            nodes.append(node(f"{banner}/LayoutPlace", [0.3, 0.28], [0.7, 0.66], make=True, text=26, least=11,
                              bold=True, wrap=False, ink=ink, say=str(i + 1)))
    nodes += [node(f"{root}/Banner3/TierNumber", [0.3, 0.28], [0.7, 0.66], text=26, least=11, bold=True, wrap=False,
                   ink=ink),
              at(f"{root}/Rank", (60, 565, W - 60, 610), text=32, bold=True, wrap=False),
              at(f"{root}/RingIcon", (W - 120, 660, W - 60, 720), colour=GOLD, sprite=ROUND),
              at(f"{root}/PremiumIcon", (130, 520, 166, 556), sprite="Sprites/UI/icon_gold"),
              at(f"{root}/FriendPointsIcon", (170, 520, 206, 556), sprite="Sprites/UI/icon_friend"),
              at(f"{root}/CurrencyWon", (214, 512, W - 60, 562), text=30, bold=True, wrap=False, ink=GOLD,
                 align="MiddleLeft"),
              at(f"{root}/FocusCard", (44, 330, 194, 505)),
              node(f"{root}/FocusCard/Card_Med(Clone)", [0, 0], [1, 1]),
              at(f"{root}/FocusToken", (44, 360, 194, 480))]
    nodes += [fill(f"{root}/FocusToken/Token{k}", colour, sprite="Sprites/UI/icon_fame")
              for k, colour in enumerate(TOKEN_COLOURS)]
    nodes.append(at(f"{root}/RewardList", (206, 330, W - 40, 505)))
    nodes += [node(f"{root}/RewardList/Line{i}", [0, round(1 - (i + 1) / 6, 4)], [1, round(1 - i / 6, 4)], text=17,
                   least=11, wrap=False, align="MiddleLeft") for i in range(6)]
    nodes.append(at(f"{root}/RewardCards", (40, 210, W - 40, 322)))
    for s in range(5):
        slot = f"{root}/RewardCards/Slot{s}"
        nodes += [node(slot, [s / 5 + 0.01, 0], [(s + 1) / 5 - 0.01, 1]), fill(f"{slot}/CardHolder"),
                  fill(f"{slot}/CardHolder/Card_Med(Clone)")]
        nodes += [node(f"{slot}/Token{k}", [0.1, 0.2], [0.9, 0.8], colour=colour, sprite="Sprites/UI/icon_fame")
                  for k, colour in enumerate(TOKEN_COLOURS)]
    nodes += [at(f"{root}/GoogleBadge", (44, 145, 150, 200), colour=GREY),
              at(f"{root}/IosBadge", (W - 150, 145, W - 44, 200), colour=GREY)]
    nodes += button(f"{root}/ShareButton", *px(160, 142, W - 160, 200), BLUE, "LAYOUT_SHARE", 24, text="LayoutText")
    return nodes


def standings_row(path, leader):
    """A row of the standings: band, rank, captain's card, team name, rings and score; a leader's
    row names the team in full beside its score, a peer's carries its prize banner and the
    points a last match won."""
    nodes = [node(f"{path}/BackgroundOdd", [0, 0.05], [1, 0.95], colour=ROW, behind=True),
             node(f"{path}/BackgroundPlayer", [0, 0.05], [1, 0.95], colour=[0.3, 0.45, 0.8, 1], behind=True),
             node(f"{path}/CardHolderObject", [0.16, 0.06], [0.26, 0.94]),
             node(f"{path}/CardHolderObject/CardHolder", [0, 0], [1, 1])]
    rings = []
    if leader:
        nodes += [node(f"{path}/Rank", [0.01, 0.1], [0.15, 0.9], text=20, least=11, bold=True, wrap=False, say="-"),
                  node(f"{path}/Details", [0.28, 0.1], [0.7, 0.9]),
                  node(f"{path}/DetailsFull", [0.28, 0.1], [0.99, 0.9])]
        for name in ["Details/TeamNamePlayer", "Details/TeamNameNonPlayer"]:
            nodes.append(node(f"{path}/{name}", [0, 0], [1, 1], text=18, least=11, bold=True, wrap=False,
                              align="MiddleLeft"))
        for name in ["TeamNamePlayerFull", "TeamNameNonPlayerFull"]:
            nodes.append(node(f"{path}/DetailsFull/{name}", [0, 0], [0.6, 1], text=18, least=11, bold=True,
                              wrap=False, align="MiddleLeft"))
        nodes.append(node(f"{path}/DetailsFull/Score", [0.72, 0], [1, 1], text=19, least=11, bold=True, wrap=False,
                          align="MiddleRight", ink=GOLD))
        rings = [f"{path}/DetailsFull/RingsPlayer", f"{path}/DetailsFull/RingsNonPlayer"]
        box = ([0.62, 0.25], [0.7, 0.75])
    else:
        nodes += [node(f"{path}/BackgroundFirst", [0, 0.05], [1, 0.95], colour=[0.55, 0.45, 0.15, 1], behind=True),
                  node(f"{path}/Banner", [0.01, 0.15], [0.06, 0.85])]
        for name, colour in zip(["GoldBanner", "SilverBanner", "BronzeBanner", "PlacingBanner"], TIER_COLOURS):
            nodes.append(node(f"{path}/Banner/{name}", [0, 0], [1, 1], colour=colour, sprite=ROUND, active=False))
        nodes += [node(f"{path}/Banner/PlacingBanner/TierNum", [0, 0], [1, 1], text=12, least=9, bold=True,
                       wrap=False),
                  node(f"{path}/Details", [0, 0], [1, 1]),
                  node(f"{path}/Details/Rank", [0.065, 0.1], [0.155, 0.9], text=18, least=10, bold=True, wrap=False,
                       say="-"),
                  node(f"{path}/Details/TeamName", [0.28, 0.1], [0.7, 0.9], text=18, least=11, bold=True, wrap=False,
                       align="MiddleLeft", say="-"),
                  node(f"{path}/Details/Score", [0.8, 0.1], [0.99, 0.9], text=19, least=11, bold=True, wrap=False,
                       align="MiddleRight", ink=GOLD, say="-"),
                  node(f"{path}/Points", [0.28, 0.05], [0.99, 0.95], colour=[0.1, 0.5, 0.25, 0.95]),
                  node(f"{path}/Points/PointsWon", [0, 0.5], [1, 1], text=16, least=10, bold=True, wrap=False),
                  node(f"{path}/Points/PointsWonTeam", [0, 0], [1, 0.5], text=14, least=10, wrap=False)]
        rings = [f"{path}/Rings"]
        box = ([0.71, 0.25], [0.79, 0.75])
    # A team's rings and a tier's banner show once its standing says which.
    for group in rings:
        nodes.append(node(group, *box, active=False))
        if leader:
            nodes[-1].update(min=[(box[0][0] - 0.28) / 0.71, 0.2], max=[(box[1][0] - 0.28) / 0.71, 0.8])
        nodes += [node(f"{group}/{ring}", [0, 0], [1, 1], colour=colour, sprite=ROUND)
                  for ring, colour in zip(RINGS, RING_COLOURS)]
    return nodes


@screen("TournamentLeaderboardMenu")
def standings():
    root = "TournamentLeaderboardMenu"
    top = H - TOP - 6
    nodes = [node(f"{root}/Coach/LayoutBubble", [0, 0], [1, 1], make=True, behind=True,
                  colour=[0.95, 0.95, 1, 0.92])]
    nodes += screen_top(root, "LAYOUT_MP_STANDINGS")
    nodes += [at(f"{root}/LeagueText", (20, top - 88, W - 20, top - 56), text=20, bold=True, wrap=False, ink=GOLD),
              at(f"{root}/Tier", (20, top - 140, W - 20, top - 92))]
    for name, colour in zip(["GoldBanner", "SilverBanner", "BronzeBanner", "PlacingBanner"], TIER_COLOURS):
        nodes.append(node(f"{root}/Tier/{name}", [0.01, 0.04], [0.1, 0.96], colour=colour, sprite=ROUND,
                          active=False))
    nodes += [node(f"{root}/Tier/PlacingBanner/TierNum", [0.1, 0.1], [0.9, 0.9], text=18, bold=True, wrap=False),
              node(f"{root}/Tier/TierRange", [0.13, 0.05], [0.98, 0.95], text=18, least=11, bold=True,
                   align="MiddleLeft", wrap=False),
              # The coach speaks once there are standings to speak of.
              at(f"{root}/Coach", (20, top - 200, W - 20, top - 146), active=False),
              node(f"{root}/Coach/SpeechBubble", [0.03, 0.05], [0.97, 0.95], text=16, least=11,
                   ink=[0.08, 0.1, 0.18, 1])]
    row = 54
    lst_top = top - 208
    nodes.append(at(f"{root}/Leaders", (14, lst_top - 3 * row, W - 14, lst_top)))
    for i in range(3):
        path = f"{root}/Leaders/Leader{i}"
        nodes += [node(path, [0, round(1 - (i + 1) / 3, 4)], [1, round(1 - i / 3, 4)])] + standings_row(path, True)
    peers_top = lst_top - 3 * row - 6
    nodes.append(at(f"{root}/Peers", (14, peers_top - 5 * row, W - 14, peers_top)))
    for i in range(5):
        path = f"{root}/Peers/Peer{i}"
        nodes += [node(path, [0, round(1 - (i + 1) / 5, 4)], [1, round(1 - i / 5, 4)])] + standings_row(path, False)
    low = (BOTTOM + 8, BOTTOM + 60)
    nodes += button(f"{root}/RightShareButton", *px(W - 200, low[0], W - 14, low[1]), GREY, "LAYOUT_SHARE", 20,
                    text="LayoutText")
    # After a match's results the screen shows these instead of the back and right share buttons.
    nodes += button(f"{root}/MiddleShareButton", *px(100, low[0], 300, low[1]), GREY, "LAYOUT_SHARE", 20,
                    text="LayoutText", active=False)
    nodes += button(f"{root}/NextButton", *px(310, low[0], W - 14, low[1]), ORANGE, "LAYOUT_CONTINUE", 22,
                    text="LayoutText", active=False)
    nodes += [at(f"{root}/GoogleBadge", (14, low[0], 94, low[1]), colour=GREY),
              at(f"{root}/IosBadge", (14, low[0], 94, low[1]), colour=GREY)]
    return nodes
