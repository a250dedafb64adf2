"""The tours' content: the tours table, the tour screens' texts and clips (imported by gen_content.py)."""

# Team power bands (stats of five cards plus the chemistry bonus) and what a tour of each length pays.
# Five bronze starters have about 1,400, a grown gold line-up about 5,000, the strongest line-up about 40,000.
POWER_BANDS = [(0, 2000), (2001, 4000), (4001, 9000), (9001, 18000), (18001, 100000)]
LENGTHS = [2, 4, 8]


def tours_data(rows):
    items = []
    for length in LENGTHS:
        for band, (low, high) in enumerate(POWER_BANDS):
            xp = 50 * (band + 1) * length // 2
            items.append({
                "id": len(items) + 1, "team_power_min": low, "team_power_max": high,
                "reward_xp": ",".join(str(xp) for _ in range(1 + length // 4)),
                "silver_reward_amount": 250 * (band + 1) * length, "bonus_gold_reward_amount": 2 * length + band,
                "tour_length": length})
    return rows("tours", "tour", items)


def strings():
    return {
        "TOURS_TITLE": "Tours", "COACH_INSTRUCTIONS": "Send five athletes on tour to earn silver or XP cards!",
        "COACH_TOURS_ALL_IN_PROGRESS": "All your athletes are on tour. Check back when they return!",
        "TOUR_TIME_INVALID": "This tour is not finished yet. Please check your device's clock.",
        "TOUR_SLOT_2H": "2 hour tour", "TOUR_SLOT_4H": "4 hour tour", "TOUR_SLOT_8H": "8 hour tour",
        "TOUR_START_XP": "XP tour", "TOUR_START_SILVER": "Silver tour", "TOUR_COLLECT": "Collect",
        "TOUR_REWARD_TITLE": "Tour rewards", "TOUR_REWARD_BONUS_GOLD": "Bonus gold", "TOUR_REWARD_COLLECT": "Collect",
    }


# The slots screen (progression/tours/TourScenes.cpp names the files, TourLuaFunctions the clips).
UI_SCREENS = {
    "SelectTour": {"Window": ["select_tour_out"], "Complete": ["cycling_text"]},
    "TourReward": {"Window": ["tour_reward_cash", "tour_reward_xp"]},
}
