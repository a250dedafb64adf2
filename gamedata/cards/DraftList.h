#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonDictionary;

/// One set of pack odds: the chance of each kind of card, of each evolution level, of each
/// cash, evolution and experience item, the athlete cards a pack never gives, and a favoured
/// short list with its chance.
class DraftList
{
public:
    enum class CardType : int
    {
        CardTypeAthlete = 0,
        CardTypeCash = 1,
        CardTypeEvo = 2,
        CardTypeExp = 3,
        NumCardTypes = 4,
    };

    enum class CardEvoLevel : int
    {
        EvoBronze0 = 0,
        EvoSilver0,
        EvoSilver1,
        EvoGold0,
        EvoGold1,
        EvoGold2,
        EvoPlatinum0,
        EvoPlatinum1,
        EvoPlatinum2,
        EvoPlatinum3,
        EvoDiamond0,
        EvoDiamond1,
        EvoDiamond2,
        EvoDiamond3,
        EvoDiamond4,
        EvoLegend0,
        EvoLegend1,
        EvoLegend2,
        EvoLegend3,
        EvoLegend4,
        EvoLegend5,
        NumEvoLevel,
    };

    static constexpr std::array<std::string_view, 4> TYPE_WEIGHT_KEYS = {"ath", "cash", "evo", "xp"};
    static constexpr std::array<std::string_view, 21> EVO_WEIGHT_KEYS = {
        "Bronze",     "Silver_0",   "Silver_1",   "Gold_0",     "Gold_1",    "Gold_2",    "Platinum_0",
        "Platinum_1", "Platinum_2", "Platinum_3", "Diamond_0",  "Diamond_1", "Diamond_2", "Diamond_3",
        "Diamond_4",  "Legend_0",   "Legend_1",   "Legend_2",   "Legend_3",  "Legend_4",  "Legend_5"};
    /// The variable experience card has no weight of its own.
    static constexpr int VARIABLE_XP_CARD_ID = 34;

    /// Reads one draft-list object step by step, with the item ids of the inventory items table
    /// of CardModelServices. False when a required key is missing, and also (logged) when a
    /// weight object lacks an item's member, is no object, or a number does not read; the
    /// list keeps what the steps before set.
    bool Load(const JsonDictionary& data);

    const std::string& Name() const { return m_name; }

    // Each draw is none (logged) when its weights are empty or none is positive.
    std::optional<CardType> GetWeightedType() const;
    std::optional<CardEvoLevel> GetWeightedEvoLevel() const;
    std::optional<int> GetWeightedCashCard() const;
    std::optional<int> GetWeightedEvoCard() const;
    std::optional<int> GetWeightedXPCard() const;

    /// The level's weight is above 0.
    bool CanDraftEvoLevel(CardEvoLevel level) const;
    /// Banned or undraftable.
    bool IsAtheleteCardBanned(int cardId) const;

    std::vector<float> GetTypeWeights() const { return m_cardTypeWeights; }
    std::vector<float> GetEvoWeights() const { return m_evoWeights; }
    /// Without the undraftable ids.
    const std::vector<int>& GetBannedAthleteIDs() const { return m_bannedAthleteCardIds; }
    const std::vector<int>& GetSelectFromAthleteIDs() const { return m_selectFromAthleteIds; }
    float GetSelectFromListChance() const { return m_selectFromListChance; }
    const std::vector<float>& GetCashWeights() const { return m_cashWeights; }
    const std::vector<float>& GetEvoCardWeights() const { return m_evoCardWeights; }
    const std::vector<float>& GetXPCardWeights() const { return m_xpCardWeights; }

private:
    bool LoadSteps(const JsonDictionary& data);
    std::optional<int> Pick(const std::vector<float>& weights, std::string_view what) const;
    std::optional<int> PickItem(const std::vector<float>& weights, const std::vector<int>& ids, std::string_view what) const;

    std::string m_name;
    std::vector<int> m_bannedAthleteCardIds;
    std::vector<int> m_undraftableAthleteCardIds;
    std::vector<float> m_cardTypeWeights;
    std::vector<float> m_cashWeights;
    std::vector<int> m_cashIds;
    std::vector<float> m_evoCardWeights;
    std::vector<int> m_evoCardIds;
    std::vector<float> m_evoWeights;
    std::vector<float> m_xpCardWeights;
    std::vector<int> m_xpCardIds;
    float m_selectFromListChance = 0.0f;
    std::vector<int> m_selectFromAthleteIds;
};
