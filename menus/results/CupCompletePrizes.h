#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

struct SinglePlayerMatch;

/// What the cup-complete popups show of a cleared cup's prizes; the prizes themselves already
/// wait in the inbox.
struct CupCompletePrizes
{
    /// Elite campaign matches are numbered after the campaign's.
    static constexpr int ELITE_MATCH_OFFSET = 125;
    static constexpr int MATCHES_PER_CUP = 4;
    static constexpr std::array<std::string_view, 4> ELITE_COMPLETE_STRINGS{
        "", "ELITE_BRONZE_CUP_CLEARED", "ELITE_SILVER_CUP_CLEARED", "ELITE_GOLD_CUP_CLEARED"};

    /// The elite cup (from 0) of a selected elite match index.
    static int EliteCupOf(int selectedMatchIndex) { return (selectedMatchIndex - ELITE_MATCH_OFFSET) / MATCHES_PER_CUP; }
    static int EliteFirstMatchOf(int selectedMatchIndex) { return EliteCupOf(selectedMatchIndex) * MATCHES_PER_CUP; }

    /// The one prize the campaign popup shows, the first that applies.
    enum class CampaignPrize { Card, InventoryItem, DraftToken, PremiumCurrency };
    static CampaignPrize ChooseCampaignPrize(const SinglePlayerMatch& lastMatch);

    struct ElitePrize
    {
        int m_starLevel;
        int m_inventoryItem;
    };
    struct EliteView
    {
        /// The elite cup of the selected match (from 0) and the record of its first match.
        int m_cup = 0;
        int m_firstMatchIndex = 0;
        /// Bronze, silver then gold, the newly reached levels only.
        std::vector<ElitePrize> m_prizes;
        /// The highest new star level, 1 to 3; none when no level is new.
        std::optional<int> m_topStar;
        std::string_view m_clearedKey;
    };
    /// The elite popup's view of the selected match index and the newly reached levels.
    static EliteView ChooseElitePrizes(int selectedMatchIndex, bool bronze, bool silver, bool gold,
                                       const SinglePlayerMatch* firstMatch);
};
