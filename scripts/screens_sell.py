"""The sell screen: twelve slots to drop cards into at the top, what they fetch, the collection's
pages below, the card count and the sell button at the bottom."""

from gen_screens import DEEP, GREEN, SCREENS, W, backdrop, button, node, pages, px, screen, team_card

ROOT = "SellMenu"


def sell_card():
    """The collection's card: the line-up editors' card, at 0.8 in the grid too, with the price it
    fetches in the band of its figures."""
    return team_card() + [
        node("cash", [0.03, 0.005], [0.97, 0.165], colour=[0.1, 0.3, 0.15, 0.95]),
        node("cash/coin", [0, 0.5], [0, 0.5], size=[18, 18], pivot=[0, 0.5], pos=[3, 0], sprite="Sprites/UI/icon_cash"),
        node("cash/value", [0.24, 0], [0.98, 1], text=17, least=9, bold=True, wrap=False)]


SCREENS["SellMenuCard"] = sell_card


@screen(ROOT)
def sell_menu():
    nodes = [backdrop(ROOT, DEEP)]
    s_lo, s_hi = px(12, 640, W - 12, 868)
    nodes.append(node(f"{ROOT}/SellSlots", s_lo, s_hi, colour=[0, 0, 0, 0.25]))
    for i in range(12):
        row, col = divmod(i, 6)
        bottom, top = (0.5, 1.0) if row == 0 else (0.0, 0.5)
        slot = f"{ROOT}/SellSlots/Slot{i}"
        nodes += [node(slot, [col / 6 + 0.005, bottom + 0.015], [(col + 1) / 6 - 0.005, top - 0.015]),
                  node(f"{slot}/Placeholder", [0.05, 0.03], [0.95, 0.97], colour=[1, 1, 1, 0.1])]
    # A dragged card is dropped on the slots to sell it, or back on the collection.
    nodes.append(node(f"{ROOT}/top_drag_target", s_lo, s_hi, colour=[1, 1, 1, 0.12]))
    h_lo, h_hi = px(30, 720, W - 30, 790)
    nodes += [node(f"{ROOT}/SelectCardsToSell", h_lo, h_hi),
              node(f"{ROOT}/SelectCardsToSell/Text", [0, 0], [1, 1], text=20, bold=True, wrap=True)]
    v_lo, v_hi = px(20, 598, W - 20, 634)
    nodes.append(node(f"{ROOT}/SellValue", v_lo, v_hi, text=22, bold=True, wrap=False))
    c_lo, c_hi = px(12, 224, W - 12, 590)
    nodes += [node(f"{ROOT}/Cards", c_lo, c_hi, colour=[0, 0, 0, 0.2]),
              node(f"{ROOT}/bottom_drag_target", c_lo, c_hi, colour=[1, 1, 1, 0.08])]
    p_lo, p_hi = px(20, 180, W - 20, 218)
    nodes.append(node(f"{ROOT}/Pages", p_lo, p_hi))
    nodes += pages(f"{ROOT}/Pages")
    l_lo, l_hi = px(14, 106, 190, 166)
    nodes += [node(f"{ROOT}/CardLimit", l_lo, l_hi, colour=[0, 0, 0, 0.3]),
              node(f"{ROOT}/CardLimit/Icon", [0.04, 0.15], [0.3, 0.85], sprite="Sprites/UI/icon_shirt"),
              node(f"{ROOT}/CardLimit/Count", [0.32, 0], [0.98, 1], text=20, bold=True, wrap=False)]
    nodes += button(f"{ROOT}/SellButton", *px(206, 106, W - 14, 166), GREEN, "LAYOUT_SELL", 26, text="LayoutText")
    return nodes
