#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

class JsonValue;

/// One record of the "card_data" file: every value is text, numbers too. Fields are named by
/// their JSON keys, in the file's order.
struct CardItem
{
    std::string base_card_id;
    std::string position;
    std::string sub_position;
    std::string first_name;
    std::string last_name;
    std::string bio;
    std::string starting_evo_level;
    std::string personality;
    std::string strip_number;
    std::string body;
    std::string head;
    std::string hair;
    std::string beard;
    std::string head_acc;
    std::string body_acc;
    std::string skin_colour;
    std::string hair_colour;
    std::string beard_colour;
    std::string head_acc_colour;
    std::string body_acc_colour;
    std::string height;
    std::string tattoo_sheet;
    std::string right_arm_tat;
    std::string left_arm_tat;
    std::string right_leg_tat;
    std::string left_leg_tat;
    std::string card_id;
    std::string evolution;
    std::string max_evolution;
    std::string next_evo_id;
    std::string anim_clip;
    std::string has_ball;
    std::string is_animated;
    std::string is_animated_large;
    std::string frame_scrub_time;
    std::string trans_x;
    std::string trans_y;
    std::string trans_z;
    std::string rot_y;
    std::string cam_x;
    std::string cam_y;
    std::string cam_z;
    std::string cam_look_x;
    std::string cam_look_y;
    std::string cam_look_z;
    std::string cam_fov;
    std::string index_light_x;
    std::string index_light_y;
    std::string index_light_z;
    std::string rim_light_x;
    std::string rim_light_y;
    std::string rim_light_z;
    std::string rim_light_r;
    std::string rim_light_g;
    std::string rim_light_b;
    std::string min_attack_stat;
    std::string max_attack_stat;
    std::string min_defense_stat;
    std::string max_defense_stat;
    std::string min_attack_multiplier;
    std::string max_attack_multiplier;
    std::string min_defense_multiplier;
    std::string max_defense_multiplier;
    std::string sell_value;
    std::string evo_item_00;
    std::string evo_item_01;
    std::string evo_item_02;
    std::string evo_item_03;
    std::string evo_item_04;
    std::string evo_item_05;
    std::string skill_00;
    std::string skill_00_rank;
    std::string skill_01;
    std::string skill_01_rank;
    std::string captain_skill_00;
    std::string captain_skill_00_rank;

    using Field = std::pair<std::string_view, std::string CardItem::*>;
    static const std::array<Field, 76>& Fields();

    /// The members that are JSON strings; a member that is missing or holds another kind leaves
    /// its field empty, and a value that is no object gives an empty record.
    static CardItem FromJsonObject(const JsonValue& value);
    /// Every field as a string member, in field order.
    JsonValue ToJsonObject() const;
};
