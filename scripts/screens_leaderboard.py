"""The event's leaderboard: its title and time left, the player's prize tier and the coach's word,
then the leaders' two rows and the rows around the player, each rank, prize banner, captain's
card, team name, rings and score. Rows stand as laid out until standings arrive, each a plain band
with a dash in its rank, name and score."""

from gen_screens import (BLUE, BOTTOM, DEEP, GOLD, GREY, ORANGE, ROW, TOP, H, W, at, backdrop, button, node, px,
                         screen)

ROOT = "LeaderboardMenu"
LIST = f"{ROOT}/Entries"
INK_SOFT = [0.78, 0.84, 0.95, 1]
SILVER, BRONZE = [0.75, 0.77, 0.82, 1], [0.72, 0.45, 0.25, 1]
RING_COLOURS = [GREY, BRONZE, SILVER, GOLD, [0.6, 0.85, 0.9, 1]]
RINGS = ["NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"]
# What a row shows before any standings fill it.
UNFILLED = "-"

STRINGS = {"LAYOUT_LEADERBOARD": "Leaderboard", "LAYOUT_LEAGUE_INFO": "?"}


def banners(path, number_size):
    """Gold, silver and bronze prize banners and the numbered one of the lower tiers; the screen shows
    the one of the tier, so none shows before."""
    nodes = []
    for name, colour in [("GoldBanner", GOLD), ("SilverBanner", SILVER), ("BronzeBanner", BRONZE), ("PlacingBanner", BLUE)]:
        nodes.append(node(f"{path}/{name}", [0, 0], [1, 1], colour=colour, sprite="Sprites/UI/round", active=False))
    nodes.append(node(f"{path}/PlacingBanner/TierNum", [0.1, 0.1], [0.9, 0.9], text=number_size, least=10, bold=True,
                      wrap=False))
    return nodes


def row(path):
    # The row's band goes behind its texts.
    nodes = [node(f"{path}/BackgroundFirst", [0, 0.04], [1, 0.96], behind=True),
             node(f"{path}/BackgroundPlayer", [0, 0.04], [1, 0.96], behind=True),
             node(f"{path}/BackgroundOdd", [0, 0.04], [1, 0.96], colour=ROW, behind=True),
             node(f"{path}/Banner", [0.015, 0.2], [0.095, 0.8])]
    nodes += banners(f"{path}/Banner", 16)
    nodes += [node(f"{path}/Rank", [0.1, 0.1], [0.24, 0.9], text=20, least=11, bold=True, wrap=False, say=UNFILLED),
              node(f"{path}/CardHolderObject", [0.245, 0.08], [0.335, 0.92]),
              node(f"{path}/CardHolderObject/CardHolder", [0, 0], [1, 1])]
    for group in ["Details", "DetailsFull"]:
        nodes.append(node(f"{path}/{group}", [0.345, 0.1], [0.7, 0.9]))
    for name in ["Details/TeamName", "Details/TeamNameNonPlayer", "DetailsFull/TeamNamePlayerFull",
                 "DetailsFull/TeamNameNonPlayerFull"]:
        extra = {"say": UNFILLED} if name == "Details/TeamName" else {}
        nodes.append(node(f"{path}/{name}", [0, 0], [1, 1], text=19, least=11, bold=True, align="MiddleLeft",
                          wrap=False, **extra))
    # A team's rings show once its standing says how many it holds.
    for group in ["Rings", "RingsNonPlayer"]:
        nodes.append(node(f"{path}/{group}", [0.7, 0.3], [0.78, 0.7], active=False))
        nodes += [node(f"{path}/{group}/{ring}", [0, 0], [1, 1], colour=colour, sprite="Sprites/UI/round")
                  for ring, colour in zip(RINGS, RING_COLOURS)]
    nodes += [node(f"{path}/Score", [0.78, 0.1], [0.98, 0.9], text=20, least=11, bold=True, align="MiddleRight",
                   wrap=False, ink=GOLD, say=UNFILLED),
              # The points a last matchup won stand over the row's middle while they show.
              node(f"{path}/Points", [0.1, 0.04], [0.98, 0.96]),
              node(f"{path}/Points/PointsWon", [0, 0.5], [1, 1], text=17, least=11, bold=True, wrap=False),
              node(f"{path}/Points/PointsWonTeam", [0, 0], [1, 0.5], text=15, least=11, wrap=False, ink=INK_SOFT)]
    return nodes


@screen(ROOT)
def leaderboard_menu():
    top = H - TOP - 6
    nodes = [backdrop(ROOT, DEEP), node(f"{ROOT}/Backdrop", [0, 0], [1, 1], colour=[0, 0, 0, 0])]
    nodes += button(f"{ROOT}/BackButton", *px(10, top - 50, 120, top), GREY, "LAYOUT_BACK", 20, text="LayoutText")
    nodes += [at(f"{ROOT}/LayoutTitle", (130, top - 50, W - 130, top), make=True, text=26, bold=True, wrap=False,
                 key="LAYOUT_LEADERBOARD"),
              at(f"{ROOT}/BannerTime", (W - 128, top - 50, W - 10, top), text=17, least=11, bold=True, wrap=False,
                 align="MiddleRight", ink=INK_SOFT),
              at(f"{ROOT}/LeagueText", (130, top - 84, W - 130, top - 54), text=17, least=11, wrap=False, ink=GOLD)]
    nodes += button(f"{ROOT}/LeagueInfoButton", *px(W - 60, top - 104, W - 12, top - 56), BLUE, "LAYOUT_LEAGUE_INFO",
                    22, text="LayoutText")
    # The player's prize tier: its banner and the ranks it spans.
    tier = f"{ROOT}/Tier"
    nodes.append(at(tier, (20, top - 164, W - 20, top - 108)))
    nodes += [dict(entry, min=[0.01, 0.06], max=[0.11, 0.94]) if entry["path"].count("/") == 2 else entry
              for entry in banners(tier, 20)]
    nodes.append(node(f"{tier}/TierRange", [0.14, 0.05], [0.98, 0.95], text=18, least=11, bold=True,
                      align="MiddleLeft", wrap=False))
    # The coach's word on the player's standing, when there are standings to speak of.
    coach = f"{ROOT}/Coach"
    nodes += [at(coach, (20, top - 226, W - 20, top - 170), colour=[0.95, 0.95, 1, 0.92]),
              node(f"{coach}/SpeechBubble", [0.03, 0.05], [0.97, 0.95], text=16, least=11, wrap=True,
                   ink=[0.08, 0.1, 0.18, 1])]
    # Two leaders' rows of 76 and peers' rows of 80 in 477 design pixels: the peers' block takes four rows.
    nodes += [at(LIST, (14, BOTTOM + 65, W - 14, top - 232)),
              node(f"{LIST}/Leaders", [0, 1], [1, 1], size=[0, 152], pivot=[0.5, 1]),
              node(f"{LIST}/Peers", [0, 1], [1, 1], size=[0, 320], pivot=[0.5, 1], pos=[0, -152])]
    for i in range(2):
        nodes.append(node(f"{LIST}/Leaders/Leader{i}", [0, 1 - (i + 1) / 2], [1, 1 - i / 2]))
        nodes += row(f"{LIST}/Leaders/Leader{i}")
    for i in range(5):
        nodes.append(node(f"{LIST}/Peers/Peer{i}", [0, 1 - (i + 1) / 5], [1, 1 - i / 5]))
        nodes += row(f"{LIST}/Peers/Peer{i}")
    # Sharing from the menu, or going on after a match's results; the badges show in the picture.
    # The screen shows the one of its mode; the one after a match's results waits unseen.
    for share in ["ShareBackButton", "ShareNextButton"]:
        nodes += button(f"{ROOT}/{share}", *px(W - 200, BOTTOM + 8, W - 14, BOTTOM + 58), ORANGE, "LAYOUT_SHARE", 20,
                        text="LayoutText", **({"active": False} if share == "ShareNextButton" else {}))
    nodes += [at(f"{ROOT}/GoogleBadge", (14, BOTTOM + 8, 170, BOTTOM + 58), colour=GREY),
              at(f"{ROOT}/IosBadge", (14, BOTTOM + 8, 170, BOTTOM + 58), colour=GREY)]
    return nodes
