#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The game settings: named value texts from "zun_game_settings" of the core data bundle, an
/// event-container document of the earlier engine.
class GameSettingsData
{
public:
    static constexpr std::string_view TABLE_NAME = "zun_game_settings";

    // The settings that the game reads.
    static constexpr std::string_view PVP_RECORD_FP_VICTORY = "pvp_record_fp_victory";
    static constexpr std::string_view PVP_RECORD_FP_DEFEAT = "pvp_record_fp_defeat";
    static constexpr std::string_view FRIEND_DRAFT_COST = "friend_draft_cost";
    static constexpr std::string_view FRIEND_DRAFT_FIVE_COST = "friend_draft_five_cost";
    static constexpr std::string_view PREMIUM_DRAFT_COST = "premium_draft_cost";
    static constexpr std::string_view SUPER_DRAFT_COST = "super_draft_cost";
    static constexpr std::string_view MAX_DRAFTED_CARDS_WITHOUT_GOLD = "max_drafted_cards_without_gold";
    static constexpr std::string_view FREE_DRAFT_TOKEN_WITH_ACE_PACK = "free_draft_token_with_ace_pack";
    static constexpr std::string_view FP_FOR_SOCIAL_GIFTING = "fp_for_social_gifting";
    static constexpr std::string_view TOUR_BONUS_GOLD_CHANCE = "tour_bonus_gold_chance";

    /// Reloads the settings. An empty value is logged and kept; a repeated name is logged and the
    /// first value stays; an event that lacks the elements its form needs is logged and left out.
    /// False when the bundle has no such asset, the document has no events, or an event was left out.
    bool Allocate();

    /// The value text of the setting; none (logged) when the table lacks it.
    std::optional<std::string> GetGameSettingsEventValue(std::string_view name) const;
    /// The setting as an integer or float by the data tables' number rules; the given default
    /// (logged as a warning) when the setting is missing or its text does not parse, so a reader
    /// never fails for want of a setting.
    int GetIntValue(std::string_view name, int defaultValue) const;
    float GetFloatValue(std::string_view name, float defaultValue) const;
    /// The number of settings.
    int GetNumInventoryItems() const { return static_cast<int>(m_settingsEvents.size()); }

    std::string m_filePath = "PayloadData/zun_game_settings";

private:
    const std::string* Find(std::string_view name) const;
    template <class T, class Parse>
    T GetValue(std::string_view name, T defaultValue, std::string_view typeName, Parse parse) const;

    std::map<std::string, std::string, std::less<>> m_settingsEvents;
};
