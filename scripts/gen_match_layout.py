#!/usr/bin/env python3
"""Writes the match windows' built-in layout, "MatchScene/layout" (text, JSON), into
content/Resources/, and names its texts for gen_content.py.

The layout is a list of nodes under the match HUD. Each has a "path" (parents first), its anchors
"min" and "max" (fractions of the parent), and optionally "size" (design pixels added to the
anchors' extent), "pos" (the anchored position), "pivot", "colour" (a flat image; a button's
image takes presses), "radial" (the image fills as a clock), "text" (a label of that size), "ink",
"align" and "key" (a label of that string key) and "behind" (drawn behind what the windows made):
the fields of every screen layout. Nodes the windows lack are made. The screen is 540 x 960 design pixels, portrait.

The card-game window shows the opponent's line-up at the top, the half court where the baskets
fly in the middle, the player's line-up at the bottom and the score, quarter and clock in a bar
across the top; the clutch offer's buttons sit over the court. Nothing is random; the output is
committed.
"""

import json
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "content" / "Resources"
LAYOUT = "MatchScene/layout"
LINE_UP = 5

STRINGS = {
    "MATCH_CLUTCH_PLAY": "Play", "MATCH_CLUTCH_AUTO": "Auto", "MATCH_CLUTCH_AUTO_LOCKED": "Auto (VIP)",
    "MATCH_PAUSE": "II", "MATCH_RESUME": "Resume", "MATCH_MUSIC": "Music", "MATCH_SFX": "Sound",
    "MATCH_PAUSED": "Paused", "MATCH_RETRY": "Retry",
    # What a card brings to the duel the player picks it for.
    "MATCH_DUEL_ATTACK": "ATK %s", "MATCH_DUEL_DEFENCE": "DEF %s",
    # The card game's banner: a title and a line for each moment of the match.
    "GAME_START_TITLE": "Tip-off!", "GAME_START_BODY": "The card game is on",
    "SELECT_ATTACKER_TITLE": "One on one!", "SELECT_ATTACKER_BODY": "Tap a card to attack",
    "SELECT_DEFENDER_TITLE": "One on one!", "SELECT_DEFENDER_BODY": "Tap a card to defend",
    "CLUTCH_START_TITLE": "Clutch moment!", "CLUTCH_START_BODY": "Play it on the court",
    "BUZZER_SHOT_TITLE": "Buzzer shot!", "BUZZER_SHOT_BODY": "One last shot on the court",
    "CLUTCH_FAIL_TITLE": "Clutch lost", "CLUTCH_FAIL_BODY": "The rivals take the momentum",
    "BUZZER_SHOT_FAILED_TITLE": "No good!", "BUZZER_SHOT_FAILED_BODY": "The buzzer shot missed",
    "FAST_FORWARD_POWER_PLAY_LOST_TITLE": "Auto play lost", "FAST_FORWARD_POWER_PLAY_LOST_BODY": "Retry before the clock runs out",
    "CLUTCH_SUCCESS_TITLE": "Clutch won!", "BUZZER_SHOT_SUCCESS_TITLE": "At the buzzer!",
    "FAST_FORWARD_POWER_PLAY_WON_TITLE": "Auto play won!", "FAST_FORWARD_WIN_CHANCE": "%s% to win",
    "MATCH_END_TITLE": "Full time", "MATCH_WON_BODY": "Your team wins!", "MATCH_LOST_BODY": "Your team loses",
}

BACKDROP = [0.09, 0.1, 0.16, 1]
BAR = [0.04, 0.05, 0.09, 0.92]
FLOOR = [0.78, 0.55, 0.32, 1]
PAINT = [0.62, 0.25, 0.2, 1]
LINE = [0.96, 0.95, 0.9, 1]
BOARD = [0.95, 0.96, 0.98, 1]
RIM = [0.95, 0.4, 0.08, 1]
NET = [1, 1, 1, 0.55]
PLAYER_PANEL = [0.12, 0.3, 0.62, 0.9]
OPPONENT_PANEL = [0.58, 0.14, 0.16, 0.9]
CARD = [0.93, 0.9, 0.82, 1]
# The player's line-up panel on the card-game window.
PLAYER_PANEL_MIN, PLAYER_PANEL_MAX = [0.02, 0.085], [0.98, 0.28]
CARD_TEXT = [0.1, 0.1, 0.14, 1]
GOLD = [0.95, 0.72, 0.16, 1]
GREEN = [0.2, 0.68, 0.3, 1]
GREY = [0.42, 0.44, 0.48, 1]
DIM = [0, 0, 0, 0.6]
LOCK = [0.05, 0.05, 0.1, 0.6]
WINDOW = [0.1, 0.12, 0.2, 0.97]


def node(path, lo, hi, **extra):
    entry = {"path": path, "min": lo, "max": hi}
    entry.update(extra)
    return entry


def label(path, lo, hi, size, **extra):
    return node(path, lo, hi, text=size, **extra)


def court(base):
    """A half court in the window's middle, the hoop at its far end where the baskets land."""
    nodes = [node(base, [0.03, 0.3], [0.97, 0.72], colour=FLOOR, behind=True)]
    nodes += [node(f"{base}/Paint", [0.33, 0.5], [0.67, 1.0], colour=PAINT),
              node(f"{base}/FreeThrowCircle", [0.39, 0.42], [0.61, 0.58], colour=LINE),
              node(f"{base}/FreeThrowCircle/Inner", [0.06, 0.06], [0.94, 0.94], colour=PAINT),
              node(f"{base}/BaseLine", [0, 0.985], [1, 1], colour=LINE),
              node(f"{base}/HalfLine", [0, 0], [1, 0.015], colour=LINE),
              node(f"{base}/LeftLine", [0, 0], [0.01, 1], colour=LINE),
              node(f"{base}/RightLine", [0.99, 0], [1, 1], colour=LINE),
              node(f"{base}/ThreeLeft", [0.08, 0.55], [0.09, 1], colour=LINE),
              node(f"{base}/ThreeRight", [0.91, 0.55], [0.92, 1], colour=LINE),
              node(f"{base}/ThreeTop", [0.08, 0.25], [0.92, 0.265], colour=LINE),
              node(f"{base}/ThreeTopLeft", [0.08, 0.25], [0.09, 0.55], colour=LINE),
              node(f"{base}/ThreeTopRight", [0.91, 0.25], [0.92, 0.55], colour=LINE),
              # The centre circle's half on this side; the other half would cover the player's panel.
              node(f"{base}/CentreCircle", [0.4, 0], [0.6, 0.09], colour=LINE),
              node(f"{base}/CentreCircle/Inner", [0.07, 0], [0.93, 0.86], colour=FLOOR),
              node(f"{base}/Backboard", [0.36, 0.86], [0.64, 0.99], colour=BOARD),
              node(f"{base}/Backboard/Square", [0.35, 0.05], [0.65, 0.55], colour=RIM),
              node(f"{base}/Backboard/Square/Inner", [0.12, 0.15], [0.88, 0.85], colour=BOARD),
              node(f"{base}/Net", [0.44, 0.72], [0.56, 0.84], colour=NET),
              node(f"{base}/Rim", [0.43, 0.83], [0.57, 0.855], colour=RIM)]
    return nodes


def cards(base, card_size, name_size, score_size, y0, y1):
    """Five card holders across a team's panel: the card (anchored at a point, as a duel moves it
    by its anchor), its lock timer over it, the athlete's points and name."""
    nodes = []
    width = 1.0 / LINE_UP
    for i in range(LINE_UP):
        holder = f"{base}/Holder{i}"
        lo, hi = round(i * width + 0.008, 3), round((i + 1) * width - 0.008, 3)
        nodes += [node(holder, [lo, y0], [hi, y1]),
                  node(f"{holder}/Card", [0.5, 0.62], [0.5, 0.62], size=card_size, colour=CARD),
                  node(f"{holder}/LockRadial", [0.5, 0.62], [0.5, 0.62], size=card_size, colour=LOCK, radial=True),
                  label(f"{holder}/AthleteScore", [0, 0.3], [1, 0.95], score_size, ink=CARD_TEXT),
                  label(f"{holder}/AthleteName", [0, 0], [1, 0.24], name_size)]
    return nodes


def line_up(base, panel, duel_stats=False):
    """One team: its panel, name, five cards and the spot its duel card flies to; the player's
    cards also show, while a duel's pick is offered, the stat each would duel with."""
    nodes = [node(base, panel[0], panel[1], colour=panel[2]),
             label(f"{base}/TeamName", [0.02, 0.82], [0.98, 0.99], 22, align="MiddleLeft")]
    nodes += cards(base, [88, 107], 14, 36, 0.03, 0.8)
    if duel_stats:
        nodes += [label(f"{base}/Holder{i}/DuelStat", [0.05, 0.3], [0.95, 0.46], 16, ink=CARD_TEXT, active=False)
                  for i in range(LINE_UP)]
    return nodes


def score_bar(window):
    return [node(f"{window}/ScoreNode", [0, 0.935], [1, 1], colour=BAR),
            node(f"{window}/ScoreNode/PlayerScore", [0.02, 0.05], [0.3, 0.95], colour=PLAYER_PANEL),
            label(f"{window}/ScoreNode/PlayerScore/Score", [0, 0], [1, 1], 42),
            node(f"{window}/ScoreNode/PlayerScore/Outline", [0, 0], [0, 0]),
            node(f"{window}/ScoreNode/OpponentScore", [0.7, 0.05], [0.98, 0.95], colour=OPPONENT_PANEL),
            label(f"{window}/ScoreNode/OpponentScore/Score", [0, 0], [1, 1], 42),
            node(f"{window}/ScoreNode/OpponentScore/Outline", [0, 0], [0, 0]),
            node(f"{window}/TimerNode", [0.36, 0.938], [0.64, 0.997]),
            # Both roundels fill alike; the red one lies under the white, as in the pause window.
            node(f"{window}/TimerNode/TimeRoundelRed", [0.02, 0.04], [0.36, 0.96], colour=[0.85, 0.15, 0.1, 1], radial=True,
                 behind=True),
            node(f"{window}/TimerNode/TimeRoundel", [0.02, 0.04], [0.36, 0.96], colour=[0.95, 0.95, 0.95, 1], radial=True),
            label(f"{window}/TimerNode/QuarterNum", [0.38, 0], [1, 1], 32)]


def clutch(window):
    offer = f"{window}/ClutchOffer"
    return [node(offer, [0.08, 0.36], [0.92, 0.5]),
            label(f"{offer}/WinChance", [0, 0.8], [1, 1], 20),
            # Anchored at points: the card game centres the play button when there is no auto button.
            node(f"{offer}/PlayButton", [0.25, 0.4], [0.25, 0.4], size=[190, 75], colour=GREEN),
            label(f"{offer}/PlayButton/Text", [0, 0], [1, 1], 30, key="MATCH_CLUTCH_PLAY"),
            node(f"{offer}/AutoButton", [0.75, 0.4], [0.75, 0.4], size=[190, 75], colour=GOLD),
            label(f"{offer}/AutoButton/Label", [0, 0.4], [1, 1], 28, key="MATCH_CLUTCH_AUTO", ink=CARD_TEXT),
            label(f"{offer}/AutoButton/WinChance", [0, 0], [1, 0.45], 18, ink=CARD_TEXT),
            node(f"{offer}/AutoLock", [0.75, 0.4], [0.75, 0.4], size=[190, 75], colour=GREY),
            label(f"{offer}/AutoLock/Text", [0, 0], [1, 1], 22, key="MATCH_CLUTCH_AUTO_LOCKED"),
            node(f"{offer}/RetryButton", [0.5, -0.35], [0.5, -0.35], size=[210, 70], colour=GOLD),
            label(f"{offer}/RetryButton/Label", [0, 0.4], [1, 1], 26, key="MATCH_RETRY", ink=CARD_TEXT),
            label(f"{offer}/RetryButton/Text", [0, 0], [1, 0.45], 20, ink=CARD_TEXT)]


def card_game_window():
    window = "CardGameWindow"
    nodes = court(f"{window}/Court")
    nodes.append(node(f"{window}/Backdrop", [0, 0], [1, 1], colour=BACKDROP, behind=True))
    nodes += score_bar(window)
    nodes += line_up(f"{window}/OpponentContainer", ([0.02, 0.735], [0.98, 0.93], OPPONENT_PANEL))
    nodes += line_up(f"{window}/TeamContainer", (PLAYER_PANEL_MIN, PLAYER_PANEL_MAX, PLAYER_PANEL), duel_stats=True)
    # The duel's cards meet in the middle of the court.
    nodes += [node(f"{window}/TeamContainer/OneOnOneTarget", [0.3, 1.15], [0.3, 1.15], size=[90, 110]),
              node(f"{window}/OpponentContainer/OneOnOneTarget", [0.7, -0.6], [0.7, -0.6], size=[90, 110]),
              node(f"{window}/OneOnOneFeedback", [0.2, 0.42], [0.8, 0.6])]
    # The card game's own retry countdown beside the retry button, and the names and scores of
    # the end-of-match transition.
    nodes += [node(f"{window}/AutoRetry", [0.5, 0.31], [0.5, 0.31], size=[80, 80]),
              node(f"{window}/AutoRetry/TimeRoundelRed", [0, 0], [1, 1], colour=[0.85, 0.15, 0.1, 1], radial=True),
              node(f"{window}/AutoRetry/TimeRoundel", [0, 0], [1, 1], colour=[0.95, 0.95, 0.95, 1], radial=True),
              label(f"{window}/AutoRetry/Time", [0, 0], [1, 1], 36, ink=CARD_TEXT),
              node(f"{window}/LoadingOut", [0.1, 0.4], [0.9, 0.6], colour=BAR),
              label(f"{window}/LoadingOut/PlayerTeamName", [0.04, 0.55], [0.6, 0.95], 24, align="MiddleLeft"),
              label(f"{window}/LoadingOut/PlayerScore", [0.6, 0.55], [0.96, 0.95], 32, align="MiddleRight", ink=GOLD),
              label(f"{window}/LoadingOut/OpponentTeamName", [0.04, 0.05], [0.6, 0.45], 24, align="MiddleLeft"),
              label(f"{window}/LoadingOut/OpponentScore", [0.6, 0.05], [0.96, 0.45], 32, align="MiddleRight",
                    ink=GOLD)]
    # Where the baskets fly: the backboard and the rim of the court's hoop.
    nodes += [node(f"{window}/BackboardTarget", [0.5, 0.69], [0.5, 0.69]),
              node(f"{window}/HoopTarget", [0.5, 0.656], [0.5, 0.656])]
    nodes += [node(f"{window}/BallLerpPoint{i}", [0.15 + 0.175 * i, 0.45], [0.15 + 0.175 * i, 0.45]) for i in range(5)]
    nodes += [node(f"{window}/FeedbackNode", [0, 0], [1, 1]),
              label(f"{window}/FeedbackNode/Title0", [0.05, 0.56], [0.95, 0.62], 32, ink=GOLD),
              label(f"{window}/FeedbackNode/Body0", [0.05, 0.52], [0.95, 0.56], 20),
              # The second pair is the first's shadow.
              label(f"{window}/FeedbackNode/Title1", [0.052, 0.558], [0.952, 0.618], 32, ink=[0, 0, 0, 0.6], behind=True),
              label(f"{window}/FeedbackNode/Body1", [0.052, 0.518], [0.952, 0.558], 20, ink=[0, 0, 0, 0.6], behind=True),
              label(f"{window}/FeedbackNode/ClutchSuccessTitle", [0.05, 0.56], [0.95, 0.62], 32, ink=GOLD),
              label(f"{window}/ChemistryText", [0.02, 0.005], [0.5, 0.045], 18, align="MiddleLeft"),
              node(f"{window}/anglebtn_pause", [0.86, 0.005], [0.98, 0.075], colour=GREY),
              label(f"{window}/anglebtn_pause/Text", [0, 0], [1, 1], 24, key="MATCH_PAUSE"),
              label(f"{window}/SpeedText", [0.62, 0.005], [0.84, 0.075], 22)]
    nodes += clutch(window)
    return nodes


def pause_window():
    root = "CardGameWindowPause/card_game_window_pause"
    nodes = [node(root, [0.04, 0.08], [0.96, 0.92], colour=WINDOW),
             node("CardGameWindowPause/Dim", [0, 0], [1, 1], colour=DIM, behind=True),
             label(f"{root}/Title", [0, 0.92], [1, 0.99], 32, key="MATCH_PAUSED")]
    for side, lo, hi, colour in [("OpponentTeam", 0.62, 0.9, OPPONENT_PANEL), ("PlayerTeam", 0.3, 0.58, PLAYER_PANEL)]:
        base = f"{root}/{side}"
        nodes += [node(base, [0.03, lo], [0.97, hi], colour=colour),
                  label(f"{base}/TeamName", [0.02, 0.84], [0.7, 0.99], 22, align="MiddleLeft"),
                  label(f"{base}/Score", [0.7, 0.84], [0.98, 0.99], 28, align="MiddleRight")]
        nodes += cards(base, [85, 140], 13, 32, 0.03, 0.82)
    # The quarter clock as the card game shows it: the roundel with the quarter beside it. No clip
    # flashes this one red, so the red roundel stays under the white.
    nodes += [node(f"{root}/TimerNode", [0.35, 0.2], [0.65, 0.28]),
              node(f"{root}/TimerNode/TimeRoundelRed", [0.04, 0.04], [0.44, 0.96], colour=[0.85, 0.15, 0.1, 1], radial=True,
                   behind=True),
              node(f"{root}/TimerNode/TimeRoundel", [0.04, 0.04], [0.44, 0.96], colour=[0.95, 0.95, 0.95, 1], radial=True),
              label(f"{root}/TimerNode/QuarterNum", [0.46, 0], [1, 1], 28),
              node(f"{root}/ResumeButton", [0.25, 0.03], [0.75, 0.11], colour=GREEN),
              label(f"{root}/ResumeButton/Text", [0, 0], [1, 1], 30, key="MATCH_RESUME"),
              node(f"{root}/MusicButton", [0.06, 0.13], [0.46, 0.19], colour=GREY),
              label(f"{root}/MusicButton/Text", [0, 0], [1, 1], 22, key="MATCH_MUSIC"),
              node(f"{root}/SfxButton", [0.54, 0.13], [0.94, 0.19], colour=GREY),
              label(f"{root}/SfxButton/Text", [0, 0], [1, 1], 22, key="MATCH_SFX")]
    return nodes


def game_window():
    """The power play's banners and point pop-ups over the court."""
    feedback = "GameWindow/FeedbackNode"
    strip = "GameWindow/Scores"
    return [node(strip, [0, 0.94], [1, 1], colour=BAR),
            label(f"{strip}/PlayerName", [0.02, 0.5], [0.36, 1], 18, align="MiddleLeft"),
            label(f"{strip}/PlayerScore", [0.02, 0], [0.36, 0.55], 28, align="MiddleLeft", ink=GOLD),
            label(f"{strip}/Quarter", [0.4, 0], [0.6, 1], 26),
            label(f"{strip}/OpponentName", [0.64, 0.5], [0.98, 1], 18, align="MiddleRight"),
            label(f"{strip}/OpponentScore", [0.64, 0], [0.98, 0.55], 28, align="MiddleRight", ink=GOLD),
            label(f"{feedback}/BannerInstruction/Text", [0.05, 0.8], [0.95, 0.86], 28),
            label(f"{feedback}/BannerSuccess/Text", [0.05, 0.6], [0.95, 0.68], 36, ink=GOLD),
            label(f"{feedback}/BannerFail/Title", [0.05, 0.6], [0.95, 0.68], 36, ink=[0.95, 0.3, 0.25, 1]),
            label(f"{feedback}/Countdown", [0.3, 0.45], [0.7, 0.55], 60),
            label(f"{feedback}/Popup2Points/Num", [0.3, 0.68], [0.7, 0.74], 48, ink=GOLD),
            label(f"{feedback}/Popup3Points/Num", [0.3, 0.68], [0.7, 0.74], 48, ink=GOLD),
            label(f"{feedback}/PopupOpponentPoints/Num", [0.3, 0.68], [0.7, 0.74], 48)]


def overlay_replica():
    """The overlay copy lies where the card-game window does, so what the tutorial lifts onto it
    (the player's cards, the team's name) keeps its place on the screen."""
    window = "CardGameWindowOverlayReplica/CardGameWindow"
    nodes = [node(window, [0, 0], [1, 1])]
    nodes += [node(f"{window}/{part}", [0, 0], [1, 1]) for part in ["Screen", "FeedbackNode", "TeamContainer",
                                                                    "OpponentContainer"]]
    # The team's name stands in the player's panel.
    nodes.append(node(f"{window}/PlayersInfo", PLAYER_PANEL_MIN, PLAYER_PANEL_MAX))
    return nodes


def layout():
    # Every window fills the screen.
    roots = [node(name, [0, 0], [1, 1]) for name in
             ["CardGameWindow", "CardGameWindowOverlayReplica", "CardGameWindowPause", "GameWindow"]]
    return {"nodes": roots + card_game_window() + overlay_replica() + pause_window() + game_window()}


def asset_names():
    return [(LAYOUT, "MatchScene/layout.json")]


def strings():
    return dict(STRINGS)


def main():
    path = RESOURCES / "MatchScene" / "layout.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(layout(), indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
