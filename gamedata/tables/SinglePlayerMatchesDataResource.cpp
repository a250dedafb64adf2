/*
 * Loads the single-player matches by position when the object is built, and looks them up by
 * index. ReadRow fills one match from its attributes and converts the card reward from blocks to
 * single cards, so the rest of the program sees the converted number. Rows that fail stay as gaps,
 * which keeps later matches at their index.
 */
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"

#include <cstdint>

#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

bool ReadRow(const pugi::xml_node& row, SinglePlayerMatch& match)
{
    using H = RapidXmlHelpers;
    // An element without attributes is refused quietly, before the first reader would log a
    // missing "id".
    if (!row.first_attribute())
        return false;
    // Read into a local because the stored value differs from the text: 3 becomes 24, while -1 is
    // kept as it is and not turned into -8. The unsigned product gives wrapping a defined result,
    // where a signed overflow would not have one.
    int cardReward = 0;
    // Evaluation ends at the first failure, so later fields keep their defaults and only that
    // attribute is logged.
    const bool read = H::GetIntValueFromAttributes("id", row, match.Id)
        && H::GetIntValueFromAttributes("map_block", row, match.MapBlock)
        && H::GetIntValueFromAttributes("locator_index", row, match.LocatorIndex)
        && H::GetIntValueFromAttributes("cup_id", row, match.CupId)
        && H::GetBoolValueFromAttributes("checkpoint_icon", row, match.CheckpointIcon)
        && H::GetIntValueFromAttributes("fame_required", row, match.FameRequired)
        && H::GetIntValueFromAttributes("card_reward", row, cardReward)
        && H::GetIntValueFromAttributes("inventory_reward", row, match.InventoryReward)
        && H::GetIntValueFromAttributes("draft_token_reward", row, match.DraftTokenReward)
        && H::GetIntValueFromAttributes("premium_currency_reward", row, match.PremiumCurrencyReward)
        && H::GetIntValueFromAttributes("opponent_id", row, match.OpponentId)
        && H::GetStringValueFromAttributes("clutch_rewards_draft_list", row, match.ClutchRewardsDraftList)
        && H::GetStringValueFromAttributes("victory_draft_list", row, match.VictoryDraftList)
        && H::GetIntValueFromAttributes("elite_opponent_id", row, match.EliteOpponentId)
        && H::GetIntValueFromAttributes("elite_bronze_inventory_reward", row, match.EliteBronzeInventoryReward)
        && H::GetIntValueFromAttributes("elite_silver_inventory_reward", row, match.EliteSilverInventoryReward)
        && H::GetIntValueFromAttributes("elite_gold_inventory_reward", row, match.EliteGoldInventoryReward);
    // An athlete's cards come in blocks of 8; the product wraps as the table's arithmetic always has.
    match.CardReward = cardReward == -1 ? -1 : static_cast<int>(static_cast<std::uint32_t>(cardReward) * 8u);
    // Returned only after the reward is converted; on a failed read that step still runs, with 0
    // if card_reward was not reached.
    return read;
}

}  // namespace

SinglePlayerMatchesDataResource::SinglePlayerMatchesDataResource()
{
    // The result is dropped here, so whoever needs to know whether every row was read has to call
    // Allocate again.
    Allocate();
}

bool SinglePlayerMatchesDataResource::Allocate()
{
    m_singlePlayerMatches.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_singlePlayerMatches,
                                 [](const pugi::xml_document& document, PositionalRows<SinglePlayerMatch>& rows) {
                                     const auto nodes = DataTableLoader::SelectRows(document, PATH);
                                     // An empty selection counts as a failed load and leaves the
                                     // table without rows.
                                     return !nodes.empty() && DataTableLoader::ReadPositionalRows(TABLE_NAME, nodes, rows, ReadRow);
                                 });
}

const SinglePlayerMatch* SinglePlayerMatchesDataResource::GetSinglePlayerMatchData(int itemId) const
{
    const long long count = static_cast<long long>(m_singlePlayerMatches.size());
    // The index one past the end gives the last row: with 40 matches, 40 answers like 39, while 41
    // goes to the plain lookup. In an empty table, 0 equals the count and becomes index -1, which
    // has no row.
    if (itemId == count)
        return RowAt(m_singlePlayerMatches, count - 1);
    return RowAt(m_singlePlayerMatches, itemId);
}
