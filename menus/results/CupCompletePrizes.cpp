/*
 * Works out what the cup-complete popups show from a match record. The campaign gets a single
 * prize, while the elite view lists a prize for each newly reached star and derives its title from
 * the highest.
 */
#include "menus/results/CupCompletePrizes.h"

#include "engine/Console.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"

CupCompletePrizes::CampaignPrize CupCompletePrizes::ChooseCampaignPrize(const SinglePlayerMatch& lastMatch)
{
    // A reward of -1 means none. The order is the priority, and premium currency is the fallback,
    // returned without looking at its amount.
    if (lastMatch.CardReward != -1)
        return CampaignPrize::Card;
    if (lastMatch.InventoryReward != -1)
        return CampaignPrize::InventoryItem;
    if (lastMatch.DraftTokenReward != -1)
        return CampaignPrize::DraftToken;
    return CampaignPrize::PremiumCurrency;
}

CupCompletePrizes::EliteView CupCompletePrizes::ChooseElitePrizes(int selectedMatchIndex, bool bronze, bool silver,
                                                                  bool gold, const SinglePlayerMatch* firstMatch)
{
    EliteView view;
    // Match index 130 gives cup (130 - 125) / 4 = 1 and first match 4, counted without the offset.
    view.m_cup = EliteCupOf(selectedMatchIndex);
    view.m_firstMatchIndex = EliteFirstMatchOf(selectedMatchIndex);
    const auto add = [&](bool reached, int level, int item) {
        if (reached)
            view.m_prizes.push_back({level, item});
    };
    // Without a record the star is still listed, with item -1. Adding bronze first and gold last
    // keeps the highest level at the back.
    add(bronze, 1, firstMatch ? firstMatch->EliteBronzeInventoryReward : -1);
    add(silver, 2, firstMatch ? firstMatch->EliteSilverInventoryReward : -1);
    add(gold, 3, firstMatch ? firstMatch->EliteGoldInventoryReward : -1);
    if (view.m_prizes.empty()) {
        // Match setup opens the popup only for a new star; without one there is no star to show.
        engine::Console::Error("CupCompletePopupElite: elite cup " + std::to_string(view.m_cup + 1) +
                               " cleared without a new star level; no stars or prizes shown");
        view.m_clearedKey = ELITE_COMPLETE_STRINGS[0];
        return view;
    }
    // With bronze and gold new, the back is level 3, which picks the gold string.
    view.m_topStar = view.m_prizes.back().m_starLevel;
    view.m_clearedKey = ELITE_COMPLETE_STRINGS[static_cast<std::size_t>(*view.m_topStar)];
    return view;
}
