/*
 * Converts card records between JSON objects and CardItem through one table that pairs each JSON
 * key with a pointer to the string member it fills. FromJsonObject and ToJsonObject both walk that
 * table, so reading and writing cover the same keys and neither names a field itself. No text is
 * parsed or checked here: a number stays the string it arrived as.
 */
#include "gamedata/cards/CardItem.h"

#include "core/json/JsonValue.h"

const std::array<CardItem::Field, 76>& CardItem::Fields()
{
    // A new field needs its member in the struct, a row here and a larger array size in the
    // header, the definition and this line. Too many rows fail to compile, but too few do compile:
    // the remaining entries get an empty key and a null member pointer, which the loops below
    // would then dereference. The table is built on the first call and shared afterwards; its keys
    // view string literals, so they stay valid for the whole run.
    static const std::array<Field, 76> s_fields = {{
    {"base_card_id", &CardItem::base_card_id},
    {"position", &CardItem::position},
    {"sub_position", &CardItem::sub_position},
    {"first_name", &CardItem::first_name},
    {"last_name", &CardItem::last_name},
    {"bio", &CardItem::bio},
    {"starting_evo_level", &CardItem::starting_evo_level},
    {"personality", &CardItem::personality},
    {"strip_number", &CardItem::strip_number},
    {"body", &CardItem::body},
    {"head", &CardItem::head},
    {"hair", &CardItem::hair},
    {"beard", &CardItem::beard},
    {"head_acc", &CardItem::head_acc},
    {"body_acc", &CardItem::body_acc},
    {"skin_colour", &CardItem::skin_colour},
    {"hair_colour", &CardItem::hair_colour},
    {"beard_colour", &CardItem::beard_colour},
    {"head_acc_colour", &CardItem::head_acc_colour},
    {"body_acc_colour", &CardItem::body_acc_colour},
    {"height", &CardItem::height},
    {"tattoo_sheet", &CardItem::tattoo_sheet},
    {"right_arm_tat", &CardItem::right_arm_tat},
    {"left_arm_tat", &CardItem::left_arm_tat},
    {"right_leg_tat", &CardItem::right_leg_tat},
    {"left_leg_tat", &CardItem::left_leg_tat},
    {"card_id", &CardItem::card_id},
    {"evolution", &CardItem::evolution},
    {"max_evolution", &CardItem::max_evolution},
    {"next_evo_id", &CardItem::next_evo_id},
    {"anim_clip", &CardItem::anim_clip},
    {"has_ball", &CardItem::has_ball},
    {"is_animated", &CardItem::is_animated},
    {"is_animated_large", &CardItem::is_animated_large},
    {"frame_scrub_time", &CardItem::frame_scrub_time},
    {"trans_x", &CardItem::trans_x},
    {"trans_y", &CardItem::trans_y},
    {"trans_z", &CardItem::trans_z},
    {"rot_y", &CardItem::rot_y},
    {"cam_x", &CardItem::cam_x},
    {"cam_y", &CardItem::cam_y},
    {"cam_z", &CardItem::cam_z},
    {"cam_look_x", &CardItem::cam_look_x},
    {"cam_look_y", &CardItem::cam_look_y},
    {"cam_look_z", &CardItem::cam_look_z},
    {"cam_fov", &CardItem::cam_fov},
    {"index_light_x", &CardItem::index_light_x},
    {"index_light_y", &CardItem::index_light_y},
    {"index_light_z", &CardItem::index_light_z},
    {"rim_light_x", &CardItem::rim_light_x},
    {"rim_light_y", &CardItem::rim_light_y},
    {"rim_light_z", &CardItem::rim_light_z},
    {"rim_light_r", &CardItem::rim_light_r},
    {"rim_light_g", &CardItem::rim_light_g},
    {"rim_light_b", &CardItem::rim_light_b},
    {"min_attack_stat", &CardItem::min_attack_stat},
    {"max_attack_stat", &CardItem::max_attack_stat},
    {"min_defense_stat", &CardItem::min_defense_stat},
    {"max_defense_stat", &CardItem::max_defense_stat},
    {"min_attack_multiplier", &CardItem::min_attack_multiplier},
    {"max_attack_multiplier", &CardItem::max_attack_multiplier},
    {"min_defense_multiplier", &CardItem::min_defense_multiplier},
    {"max_defense_multiplier", &CardItem::max_defense_multiplier},
    {"sell_value", &CardItem::sell_value},
    {"evo_item_00", &CardItem::evo_item_00},
    {"evo_item_01", &CardItem::evo_item_01},
    {"evo_item_02", &CardItem::evo_item_02},
    {"evo_item_03", &CardItem::evo_item_03},
    {"evo_item_04", &CardItem::evo_item_04},
    {"evo_item_05", &CardItem::evo_item_05},
    {"skill_00", &CardItem::skill_00},
    {"skill_00_rank", &CardItem::skill_00_rank},
    {"skill_01", &CardItem::skill_01},
    {"skill_01_rank", &CardItem::skill_01_rank},
    {"captain_skill_00", &CardItem::captain_skill_00},
    {"captain_skill_00_rank", &CardItem::captain_skill_00_rank},
    }};
    return s_fields;
}

CardItem CardItem::FromJsonObject(const JsonValue& value)
{
    // Every string starts empty, so this same object serves as the result for a value that is not
    // a dictionary and as the default for members that are skipped.
    CardItem item;
    if (!value.IsDictionary())
        return item;
    const JsonDictionary& members = value.AsDictionary();
    // The loop is driven by the table, not by the input, so JSON members with unknown keys are
    // ignored.
    for (const auto& [key, field] : Fields())
    {
        const JsonValue* member = members.Find(key);
        // No conversion is attempted: "sell_value": "50" is stored as 50, while the bare number 50
        // leaves sell_value empty, just as if the key were absent.
        if (member != nullptr && member->IsString())
            item.*field = member->AsString();
    }
    return item;
}

JsonValue CardItem::ToJsonObject() const
{
    JsonDictionary members;
    members.Reserve(Fields().size());
    // Empty fields are written too, so a key that was missing on reading comes back as an empty
    // string and the output does not show which keys the input lacked.
    for (const auto& [key, field] : Fields())
        members.Set(key, JsonValue(this->*field));
    return JsonValue(std::move(members));
}
