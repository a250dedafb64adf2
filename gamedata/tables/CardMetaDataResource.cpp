/*
 * Loads the card tuning rows and keeps them in the order in which the document lists them.
 * Allocate selects the row nodes, ReadRow fills one struct from each, and the place of a node
 * decides the level it answers for. GetfakeData stands apart from this path and builds its row
 * from constants.
 */
#include "gamedata/tables/CardMetaDataResource.h"

namespace {

using CardMetaData = CardMetaDataResource::CardMetaData;

// The type chosen for a field is a rule for the table's text: feed_xp is read as an integer, so
// "7.5" there costs the whole row, while sell values and multipliers each follow their own reader.
// evo_level is stored as read and plays no part in the lookup.
bool ReadRow(const pugi::xml_node& node, CardMetaData& row)
{
    const DirectRowReader read(node);
    row.evo_level = read.Int("evo_level");
    row.max_level = read.Int("max_level");
    row.base_team_value = read.Int("base_team_value");
    row.sell_value = read.Int("sell_value");
    row.sell_increase_per_lvl = read.Int("sell_increase_per_lvl");
    row.evo_cost_multiplier = read.Float("evo_cost_multiplier");
    row.feed_cost = read.Int("feed_cost");
    row.feed_cost_per_level = read.Int("feed_cost_per_level");
    row.feed_xp = read.Int("feed_xp");
    row.feed_xp_per_level = read.Int("feed_xp_per_level");
    row.xp_needed_to_max_base = read.Int("xp_needed_to_max_base");
    row.xp_needed_to_max_scale = read.Float("xp_needed_to_max_scale");
    row.feed_to_max_curve_value = read.Float("feed_to_max_curve_value");
    row.global_max_evo_level = read.Int("global_max_evo_level");
    row.global_max_card_stat_value = read.Int("global_max_card_stat_value");
    row.base_attack_value = read.Int("base_attack_value");
    row.base_defense_value = read.Int("base_defense_value");
    row.stat_lerp_curve = read.Float("stat_lerp_curve");
    row.attack_defense_curve_tweak = read.Float("attack_defense_curve_tweak");
    row.attack_defense_min_divider = read.Float("attack_defense_min_divider");
    row.attack_tweak_value = read.Float("attack_tweak_value");
    row.defense_tweak_value = read.Float("defense_tweak_value");
    row.center_attack_multiplier = read.Float("center_attack_multiplier");
    row.forward_attack_multiplier = read.Float("forward_attack_multiplier");
    row.guard_attack_multiplier = read.Float("guard_attack_multiplier");
    row.center_defense_multiplier = read.Float("center_defense_multiplier");
    row.forward_defense_multiplier = read.Float("forward_defense_multiplier");
    row.guard_defense_multiplier = read.Float("guard_defense_multiplier");
    // No attribute is read for these two, so loaded rows hold 0 here while GetfakeData gives 1.
    row.position_attack_multipliers = 0.0f;
    row.position_defense_multipliers = 0.0f;
    return true;
}

}  // namespace

bool CardMetaDataResource::Allocate()
{
    // Nothing is cleared first: a table of 21 rows loaded twice ends with 42, and the first load
    // keeps positions 0 to 20.
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::FileFirst, card_meta_data,
                                 [](const pugi::xml_document& document, PositionalRows<CardMetaData>& rows) {
                                     // Document order becomes level order, so a row inserted in
                                     // the middle of the table moves the later ones up by one
                                     // level.
                                     return DataTableLoader::ReadPositionalRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH),
                                                                                rows, ReadRow);
                                 });
}

// Built from TABLE_NAME; changing the fileName member has no effect here.
std::string CardMetaDataResource::GetPath() { return DataTableSource::GetPath(TABLE_NAME); }

// The six center, forward and guard multipliers are not assigned and keep the struct's default of
// 0, so a product with one of them is 0.
CardMetaDataResource::CardMetaData CardMetaDataResource::GetfakeData()
{
    CardMetaData row;
    row.evo_level = 0;
    row.max_level = 10;
    row.base_team_value = 1;
    row.sell_value = 900;
    row.sell_increase_per_lvl = 100;
    row.evo_cost_multiplier = 1.0f;
    row.feed_cost = 500;
    row.feed_cost_per_level = 100;
    row.feed_xp = 7;
    row.feed_xp_per_level = 3;
    row.xp_needed_to_max_base = 100;
    row.xp_needed_to_max_scale = 0.72f;
    row.feed_to_max_curve_value = 1.6f;
    row.global_max_evo_level = 10;
    row.attack_defense_curve_tweak = 1.0f;
    row.global_max_card_stat_value = 2900;
    row.attack_defense_min_divider = 4.0f;
    row.attack_tweak_value = 1.0f;
    row.defense_tweak_value = 1.0f;
    row.base_attack_value = 100;
    row.base_defense_value = 100;
    row.stat_lerp_curve = 1.0f;
    row.position_attack_multipliers = 1.0f;
    row.position_defense_multipliers = 1.0f;
    return row;
}
