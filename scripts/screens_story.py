"""The story popup: who speaks stands at the left, centre or right with a speech bubble above,
the continue button below. Its speakers' faces are drawn here, one picture per expression."""

from gen_screens import (BLUE, DIM, GREEN, INK_DARK, W, button, circle, icon, node, polygon, px, rounded_box,
                         screen)

ROOT = "StoryPopup"
POSITIONS = {"Left": (14, 236), "Center": (160, 380), "Right": (304, 526)}
CHARACTERS = ["Coach", "Owner", "Cheerleader", "Reporter"]
EXPRESSIONS = ["Good", "Neutral", "Bad"]
# Each speaker's skin, hair, top and what sets them apart.
LOOKS = {
    "Coach": ((224, 176, 140), (70, 50, 40), (30, 60, 130), "cap"),
    "Owner": ((236, 196, 164), (190, 190, 196), (40, 40, 52), "tie"),
    "Cheerleader": ((200, 146, 110), (120, 60, 30), (210, 40, 70), "ponytail"),
    "Reporter": ((150, 104, 76), (30, 24, 20), (40, 130, 90), "microphone"),
}
PORTRAIT_BOTTOM, PORTRAIT_TOP = 330, 570


def sprite(character, expression):
    return f"Sprites/Story/{character.lower()}_{expression.lower()}"


def mouth(expression):
    """A smile, a straight line or a frown under the nose, in 0..1 units from the top left."""
    if expression == "Neutral":
        return lambda x, y: 0.43 < x < 0.57 and 0.445 < y < 0.465
    lift = -1 if expression == "Good" else 1
    def curve(x, y):
        if not 0.41 < x < 0.59:
            return False
        middle = 0.455 - lift * 0.03 * (1 - ((x - 0.5) / 0.09) ** 2)
        return abs(y - middle) < 0.012
    return curve


def portrait(character, expression):
    skin, hair, top, mark = LOOKS[character]
    layers = []
    if mark == "ponytail":
        layers.append((circle(0.7, 0.36, 0.11), hair + (255,)))
    layers += [
        (polygon([(0.12, 1.0), (0.2, 0.66), (0.8, 0.66), (0.88, 1.0)]), top + (255,)),
        (lambda x, y: rounded_box(x, y, 0.43, 0.5, 0.57, 0.7, 0.03), skin + (255,)),
        (circle(0.5, 0.36, 0.19), skin + (255,)),
        (lambda x, y: (x - 0.5) ** 2 + (y - 0.3) ** 2 <= 0.2 ** 2 and y < 0.25, hair + (255,)),
        (circle(0.43, 0.35, 0.022), (30, 30, 40, 255)),
        (circle(0.57, 0.35, 0.022), (30, 30, 40, 255)),
        (mouth(expression), (120, 40, 40, 255)),
    ]
    if mark == "cap":
        layers += [(lambda x, y: (x - 0.5) ** 2 + (y - 0.27) ** 2 <= 0.2 ** 2 and y < 0.23, top + (255,)),
                   (lambda x, y: rounded_box(x, y, 0.3, 0.2, 0.78, 0.245, 0.02), top + (255,)),
                   (circle(0.5, 0.78, 0.025), (230, 230, 230, 255))]
    elif mark == "tie":
        layers += [(polygon([(0.44, 0.66), (0.5, 0.72), (0.56, 0.66)]), (240, 240, 245, 255)),
                   (polygon([(0.48, 0.7), (0.52, 0.7), (0.55, 0.92), (0.5, 0.97), (0.45, 0.92)]), (190, 30, 40, 255))]
    elif mark == "ponytail":
        layers += [(polygon([(0.2, 0.66), (0.35, 0.66), (0.5, 0.8), (0.65, 0.66), (0.8, 0.66), (0.5, 0.9)]),
                    (250, 250, 250, 255))]
    else:
        layers += [(lambda x, y: rounded_box(x, y, 0.7, 0.6, 0.75, 0.9, 0.02), (40, 40, 40, 255)),
                   (circle(0.725, 0.58, 0.05), (60, 60, 60, 255))]
    return icon(96, layers)


def art():
    return {sprite(c, e): portrait(c, e) for c in CHARACTERS for e in EXPRESSIONS}


@screen(ROOT)
def story_popup():
    """No close button: a story ends only through continue, which tells the scripts waiting on it."""
    nodes = [node(f"{ROOT}/Darkenator", [0, 0], [1, 1], colour=DIM)]
    for position, (left, right) in POSITIONS.items():
        path = f"{ROOT}/{position}Position"
        nodes.append(node(path, [0, 0], [1, 1]))
        b_lo, b_hi = px(20, 600, W - 20, 790)
        nodes += [node(f"{path}/SpeechBubble", b_lo, b_hi),
                  node(f"{path}/SpeechBubble/LayoutBubble", [0, 0], [1, 1], make=True, behind=True,
                       colour=[0.97, 0.97, 1, 0.97], sprite="Sprites/UI/gloss"),
                  node(f"{path}/SpeechBubble/SpeechText", [0.05, 0.08], [0.95, 0.92], text=24, ink=INK_DARK, wrap=True)]
        n_lo, n_hi = px(left, PORTRAIT_BOTTOM - 40, right, PORTRAIT_BOTTOM - 4)
        t_lo, t_hi = px(left, PORTRAIT_BOTTOM - 76, right, PORTRAIT_BOTTOM - 44)
        nodes += [node(f"{path}/CharacterName", n_lo, n_hi, text=22, bold=True, wrap=False),
                  node(f"{path}/TapToContinue", t_lo, t_hi),
                  node(f"{path}/TapToContinue/TapText", [0, 0], [1, 1], text=16, wrap=False)]
        p_lo, p_hi = px(left, PORTRAIT_BOTTOM, right, PORTRAIT_TOP)
        for character in CHARACTERS + ["Captain", "Opponent"]:
            nodes.append(node(f"{path}/{character}", p_lo, p_hi))
            for expression in EXPRESSIONS:
                face = f"{path}/{character}/{expression}"
                if character in CHARACTERS:
                    nodes.append(node(face, [0, 0], [1, 1], colour=[1, 1, 1, 1], sprite=sprite(character, expression)))
                else:
                    nodes.append(node(face, [0, 0], [1, 1]))
    c_lo, c_hi = px(130, 170, W - 130, 236)
    nodes += button(f"{ROOT}/ContinueButton", c_lo, c_hi, GREEN, "LAYOUT_CONTINUE", 26, text="LayoutText")
    return nodes
