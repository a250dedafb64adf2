"""The VIP level-up popup: the level reached, the thanks, and the new level's perks, one a row,
those it brought or raised in green; rows past its perks show locked."""

from gen_screens import PANEL, RED, ROW, W, at, button, dim, px, screen, node

ROOT = "VipNextLevelUnlockedPopup"
PANEL_BOX = (24, 150, W - 24, 870)
ROWS = 12


@screen(ROOT)
def vip_level_up():
    l, b, r, t = PANEL_BOX
    nodes = [at(f"{ROOT}/LayoutPanel", PANEL_BOX, make=True, behind=True, colour=PANEL), dim(ROOT),
             at(f"{ROOT}/Title", (l + 60, t - 62, r - 60, t - 8), text=30, least=14, bold=True, wrap=False),
             at(f"{ROOT}/Thanks", (l + 24, t - 116, r - 24, t - 68), text=21, least=12, wrap=True)]
    nodes += button(f"{ROOT}/CloseButton", *px(r - 54, t - 54, r - 6, t - 6), RED, "LAYOUT_CLOSE", 22, text="LayoutText")
    nodes.append(at(f"{ROOT}/Perks", (l + 16, b + 16, r - 16, t - 128)))
    for i in range(ROWS):
        row = f"{ROOT}/Perks/Row{i}"
        nodes += [node(row, [0, 1 - (i + 1) / ROWS], [1, 1 - i / ROWS]),
                  node(f"{row}/unlocked", [0, 0.06], [1, 0.94], colour=ROW),
                  node(f"{row}/unlocked/Text", [0.04, 0], [0.96, 1], text=17, least=11, align="MiddleLeft", wrap=False),
                  node(f"{row}/locked", [0, 0.06], [1, 0.94], colour=[0, 0, 0, 0.3])]
    return nodes
