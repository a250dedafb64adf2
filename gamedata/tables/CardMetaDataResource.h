#pragma once

#include <string>
#include <string_view>

#include "gamedata/tables/DataTableLoader.h"

/// "card_meta_data": one row of card tuning numbers per evolution level, found by position (the
/// rows must stand in evolution order). A downloaded copy in the persistent-data folder comes
/// before the core data bundle. Rows returned by the getter stay valid until the next Load,
/// Allocate or destruction.
class CardMetaDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "card_meta_data";
    static constexpr std::string_view PATH = "card_meta/card_meta_data";

    /// One evolution level's numbers; definitions copy their row by value.
    struct CardMetaData
    {
        int evo_level = 0;
        int max_level = 0;
        int base_team_value = 0;
        int sell_value = 0;
        int sell_increase_per_lvl = 0;
        float evo_cost_multiplier = 0.0f;
        int feed_cost = 0;
        int feed_cost_per_level = 0;
        int feed_xp = 0;
        int feed_xp_per_level = 0;
        int xp_needed_to_max_base = 0;
        float xp_needed_to_max_scale = 0.0f;
        float feed_to_max_curve_value = 0.0f;
        int global_max_evo_level = 0;
        float attack_defense_curve_tweak = 0.0f;
        int global_max_card_stat_value = 0;
        float attack_defense_min_divider = 0.0f;
        float attack_tweak_value = 0.0f;
        float defense_tweak_value = 0.0f;
        int base_attack_value = 0;
        int base_defense_value = 0;
        float stat_lerp_curve = 0.0f;
        float guard_attack_multiplier = 0.0f;
        float guard_defense_multiplier = 0.0f;
        float center_attack_multiplier = 0.0f;
        float center_defense_multiplier = 0.0f;
        float forward_attack_multiplier = 0.0f;
        float forward_defense_multiplier = 0.0f;
        /// Not filled from the table and not read.
        float position_attack_multipliers = 0.0f;
        float position_defense_multipliers = 0.0f;
    };

    bool Load() { return Allocate(); }
    /// Appends the table's rows (a second call appends again). A row with a missing or
    /// malformed value is logged and leaves a gap, so later rows keep their levels. False
    /// without a table, or when a row was left out.
    bool Allocate();

    /// The persistent-data folder's path followed directly by "PayloadData/card_meta_data".
    static std::string GetPath();

    /// The row at that position; none outside the table and for a row that could not be read.
    const CardMetaData* GetCardMetaData(int evoLevel) const { return RowAt(card_meta_data, evoLevel); }
    int GetNumRows() const { return static_cast<int>(card_meta_data.size()); }

    /// A fixed row that does not read the table.
    static CardMetaData GetfakeData();

    std::string fileName = "PayloadData/card_meta_data";

private:
    PositionalRows<CardMetaData> card_meta_data;
};
