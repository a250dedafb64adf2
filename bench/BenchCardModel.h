/*
 * Generates card data and sets up the services around it, so a benchmark can start from one
 * object. The CardModel constructor points the engine at a temporary folder, writes and loads the
 * meta table, installs the services, creates the database component and then builds the
 * definitions text in m_text, which it does not feed to the database. The destructor uninstalls
 * the services and deletes the folder. The generated text depends on the card count alone, so runs
 * of the same size use the same data.
 */
#pragma once

// A card model for the benchmarks: a generated meta table and definitions file of `cards` cards,
// installed as the card model's services in a running engine of its own.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardItem.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/JsonHelper.h"
#include "gamedata/tables/CardMetaDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"

namespace bench {

// Writes 21 rows, for evo levels 0 to 20, that differ only in evo_level.
inline std::string MetaTable()
{
    std::string text = "<card_meta>\n";
    for (int level = 0; level < 21; ++level)
        text += "<card_meta_data evo_level=\"" + std::to_string(level) +
                "\" max_level=\"30\" base_team_value=\"10\" sell_value=\"900\" sell_increase_per_lvl=\"100\" evo_cost_multiplier=\"1.5\""
                " feed_cost=\"500\" feed_cost_per_level=\"100\" feed_xp=\"7\" feed_xp_per_level=\"3\" xp_needed_to_max_base=\"100\""
                " xp_needed_to_max_scale=\"0.72\" feed_to_max_curve_value=\"1.6\" global_max_evo_level=\"12\""
                " global_max_card_stat_value=\"1200\" base_attack_value=\"20\" base_defense_value=\"10\" stat_lerp_curve=\"1.0\""
                " attack_defense_curve_tweak=\"1.0\" attack_defense_min_divider=\"4.0\" attack_tweak_value=\"1.0\""
                " defense_tweak_value=\"0.5\" center_attack_multiplier=\"1.0\" forward_attack_multiplier=\"1.1\""
                " guard_attack_multiplier=\"1.2\" center_defense_multiplier=\"1.0\" forward_defense_multiplier=\"0.9\""
                " guard_defense_multiplier=\"0.8\"/>\n";
    return text + "</card_meta>\n";
}

inline std::string DefinitionsFile(int cards)
{
    static const char* positions[] = {"GUARD", "FORWARD", "CENTER"};
    std::vector<CardItem> items;
    items.reserve(static_cast<std::size_t>(cards));
    // Cards come in groups of eight that share a base card and a first name. Card 12 has base 8
    // (12 - 4), name "First1", position "GUARD" (12 % 3 = 0) and evolution 1 (4 % 3), so its next
    // card is 13. Card 13 has evolution 2, the maximum, so its next id is "-1".
    for (int id = 0; id < cards; ++id)
    {
        CardItem item;
        // Fills each listed field through its member pointer first, so that a field not set below
        // still holds a number as text.
        for (const auto& [key, field] : CardItem::Fields())
            item.*field = "0";
        const int evolution = id % 8 % 3;
        item.card_id = std::to_string(id);
        item.base_card_id = std::to_string(id - id % 8);
        item.position = positions[id % 3];
        item.sub_position = "POINT_GUARD";
        item.personality = "CHARISMATIC";
        item.skin_colour = "DARK";
        item.first_name = "First" + std::to_string(id / 8);
        item.last_name = "Last";
        item.bio = "Biography ABC";
        item.tattoo_sheet = "sheet";
        item.anim_clip = "pose";
        item.has_ball = "true";
        item.is_animated = "false";
        item.is_animated_large = "False";
        // Stays within 0 to 18, inside the levels that MetaTable writes.
        item.starting_evo_level = std::to_string(id % 19);
        item.evolution = std::to_string(evolution);
        item.max_evolution = "2";
        item.next_evo_id = evolution < 2 ? std::to_string(id + 1) : "-1";
        item.min_attack_stat = item.max_attack_stat = item.min_defense_stat = item.max_defense_stat = "-1";
        item.min_attack_multiplier = item.max_attack_multiplier = item.min_defense_multiplier = item.max_defense_multiplier = "1.0";
        item.sell_value = "-1";
        item.evo_item_00 = "3";
        item.evo_item_01 = "5";
        item.evo_item_02 = item.evo_item_03 = item.evo_item_04 = item.evo_item_05 = "-1";
        item.skill_00 = item.skill_01 = item.captain_skill_00 = "NONE";
        items.push_back(std::move(item));
    }
    return JsonHelper::ToJson(items, true);
}

class CardModel
{
public:
    explicit CardModel(int cards)
    {
        // The process id and clock ticks keep the folders of parallel runs, and of models made one
        // after another, apart.
        m_folder = std::filesystem::temp_directory_path() /
                   ("dwk_cards_bench_" + std::to_string(::getpid()) + "_" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        engine::App::SetPersistentDataPath(m_folder);
        const std::filesystem::path metaPath = CardMetaDataResource::GetPath();
        std::filesystem::create_directories(metaPath.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(metaPath) << MetaTable();
        if (!m_meta.Load())
            throw std::runtime_error("meta table did not load");
        CardModelServices services;
        services.m_cardMetaDataResource = &m_meta;
        services.m_skillDataResource = &m_skills;
        CardModelServices::Install(services);
        m_database = engine::SceneObject::Create("CardDatabase")->AddComponent<CardDatabase>();
        m_text = DefinitionsFile(cards);
    }
    ~CardModel()
    {
        // The installed services point at m_meta and m_skills, so they are reset here, before
        // those members are destroyed.
        CardModelServices::Reset();
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Declared first, so the engine exists before the constructor body creates a scene object and
    // is destroyed after the other members.
    engine::Engine m_engine;
    std::filesystem::path m_folder;
    CardMetaDataResource m_meta;
    SkillsDataResource m_skills;
    CardDatabase* m_database = nullptr;
    std::string m_text;
};

}  // namespace bench
