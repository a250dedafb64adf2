"""The card reveal: each drawn card in its large form in the middle of the screen, the athlete's
skills and story under it, and the button that brings the next card or leaves."""

from gen_screens import DEEP, GAME_TITLE, GLOSS, GOLD, ORANGE, W, at, backdrop, button, fill, node, px, screen

ROOT = "RevealCanvas"
FATHER = f"{ROOT}/SkillsPanel/SkillsFather"
# The large card, five wide by seven high, between the HUD's trays.
CARD = (127, 455, 413, 855)
INK_SOFT = [0.78, 0.84, 0.95, 1]
STRINGS = {"LAYOUT_SWIPE_TO_OPEN": "Swipe across the pack to open it"}


@screen("CardRevealTest")
def card_reveal():
    nodes = [backdrop(ROOT, DEEP),
             fill(f"{ROOT}/Background", [1, 0.82, 0.45, 0.3], sprite="Sprites/UI/glow"),
             # The closed pack where the card will stand, its two halves either side of the cut, and
             # the hint under it; the builder tints the halves for the draft.
             at(f"{ROOT}/Pack", CARD),
             node(f"{ROOT}/Pack/PackTop", [0, 0.505], [1, 1], colour=ORANGE, sprite=GLOSS),
             node(f"{ROOT}/Pack/PackTop/LayoutBall", [0.3, 0.12], [0.7, 0.72], make=True, sprite="Sprites/UI/icon_ball"),
             node(f"{ROOT}/Pack/PackBot", [0, 0], [1, 0.495], colour=ORANGE, sprite=GLOSS),
             node(f"{ROOT}/Pack/PackBot/LayoutName", [0.1, 0.5], [0.9, 0.9], make=True, say=GAME_TITLE, text=56, bold=True,
                  wrap=False),
             node(f"{ROOT}/Pack/Hint", [-0.3, -0.19], [1.3, -0.04], key="LAYOUT_SWIPE_TO_OPEN", text=22, least=14,
                  bold=True, wrap=False, ink=GOLD),
             at(f"{ROOT}/CardCanvas", CARD),
             at(f"{ROOT}/SkillsPanel", (20, 185, W - 20, 445)),
             fill(FATHER)]
    # One panel behind the skills; the builder shows the one of the card's skill count.
    for layout in ["Skills2", "Skills3"]:
        nodes.append(fill(f"{FATHER}/{layout}", [0, 0, 0, 0.35]))
    for slot in range(3):
        top = 0.98 - slot * 0.26
        skill = f"{FATHER}/Skill{slot}"
        nodes += [node(skill, [0.02, round(top - 0.24, 3)], [0.98, round(top, 3)]),
                  node(f"{skill}/Title", [0.02, 0.55], [0.98, 0.98], text=17, least=12, bold=True, align="MiddleLeft",
                       wrap=False, ink=GOLD),
                  node(f"{skill}/Body", [0.02, 0.02], [0.98, 0.55], text=14, least=11, align="MiddleLeft", wrap=True)]
    nodes.append(node(f"{FATHER}/Bio", [0.03, 0.02], [0.97, 0.2], text=14, least=11, wrap=True, ink=INK_SOFT))
    nodes += button(f"{ROOT}/ExitDraftButton", *px(150, 108, 390, 172), ORANGE, "LAYOUT_CONTINUE", 24, text="LayoutText")
    nodes += button(f"{ROOT}/anglebtn_auto_record", *px(W - 130, 108, W - 20, 172), [0.4, 0.43, 0.5, 1], text=None)
    return nodes
