#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/pools/Pair.h"
#include "gamedata/GameDataUtils.h"
#include "storage/playerstate/ProgressionCurves.h"

class CardData;
class CardInstance;
struct CardSkillNode;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// Helpers that many screens and managers share. Stateless; main thread. The curves and the model
/// look-ups live below the app shell, where the models that need them can reach them. Every
/// helper finds its managers through the singleton registry and gives its neutral value (0, -1,
/// false) while one it needs is missing.
class DWKUtils : public ProgressionCurves, public GameDataUtils
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    /// Characters a team name keeps besides the accented capitals below.
    static constexpr std::string_view s_validCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    static constexpr std::string_view GET_CARD_SIZE_STRING_ERROR =
        "Should not use GetCardSizeString, instead try getting UICardHolder component which already contains this info";
    static constexpr std::int32_t VARIABLE_XP_CARD_INV_ID = 34;

    /// Accented capitals a team name keeps: U+00C0 to U+00D8, then U+00DA to U+00DD and U+00DF
    /// (U+00D9 and U+00DE are left out, as the game always had it).
    static constexpr std::array<char32_t, 30> s_validAccentCharacterValues = {
        0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9,
        0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
        0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DF};
    static constexpr std::array<char32_t, 14> s_validExtraCharacterValues = {
        0x0150, 0x0104, 0x0106, 0x0118, 0x0141, 0x0143, 0x015E, 0x0179, 0x017B, 0x0102, 0x0218, 0x021A, 0x0130, 0x011E};

    struct TimeComponents
    {
        std::int32_t m_days = 0;
        std::int32_t m_hours = 0;
        std::int32_t m_minutes = 0;
        std::int32_t m_seconds = 0;
    };

    // Time and text.

    /// "1d 1h" (in full "1d 1h 1m 1s"), "1h 2m" (in full with seconds), "0m 59s"; empty for a
    /// negative time. A unit is split off only when the time is strictly above it, so 86,400
    /// seconds give "24h 0m".
    static std::string GetExpiryTimeFormattedAlternate(std::int32_t timeRemaining, bool showFullTime);
    static TimeComponents SplitTimeIntoComponents(std::int32_t totalTime);
    /// Upper-cased and reduced to the characters a team name may hold; unchanged in a language
    /// written with its own font.
    static std::string FormatTeamName(std::string_view name);
    static bool IsTTFLanguage(std::string_view languagePrefix);
    static std::vector<std::uint8_t> GetUtf8Code(std::string_view value);
    /// False for an empty name and for one of spaces and tabs only.
    static bool IsTeamNameValid(std::string_view name);
    /// Always throws std::logic_error with GET_CARD_SIZE_STRING_ERROR: the card holder knows the size.
    [[noreturn]] static std::string GetCardSizeString(const CardInstance* card);

    // Fame and numbers.

    /// 1 at the top level; otherwise the fame gathered within the level over what the next level
    /// needs, at most 1; 0 without a user state.
    static float GetFameProgress();

    template <class T>
    static void Swap(T& a, T& b)
    {
        std::swap(a, b);
    }

    // Player and model.

    /// The user state's PvP event partition when set; otherwise the partition of the player's
    /// fame level, 0 while the partition table is not loaded. 0 without a user state.
    static std::int32_t GetPartition();
    static std::int32_t GetPreviousPartition();
    /// Whether the line-up's first card carries a skill that blocks the opponent's captain skills.
    static bool DoesTeamBlockCaptainSkills(const CardList& cardInstances);
    /// The energy cost of a match against the player's line-up of the team manager.
    static std::int32_t GetEnergyCostForTeam(std::int32_t metaDifficultyValue, bool captainSkillsBlocked,
                                             std::int32_t& energyCostBeforeSkillsOut);
    /// The same against the given line-up: the difficulty curve (difficulty capped at 50) plus the
    /// energy-cost skills of every card, the captain skills of the first card unless blocked.
    static std::int32_t GetEnergyCostForTeam(const CardList& team, std::int32_t metaDifficultyValue,
                                             bool captainSkillsBlocked, std::int32_t& energyCostBeforeSkillsOut);
    /// Whether the partition's tiers exist and the first pays premium currency. The tiers are the
    /// event reward tiers of the multiplayer folder, above the app shell, hence the template.
    template <class Tier>
    static bool IsGrandTournamentRunning(const std::vector<Tier>* partitionTiers)
    {
        return partitionTiers != nullptr && !partitionTiers->empty() && partitionTiers->front().PremiumCurrency > 0;
    }
    /// The best card of the first tier (see GetGrandTournamentCardPrizeFor); -1 without tiers.
    template <class Tier>
    static std::int32_t GetGrandTournamentCardPrize(const std::vector<Tier>* partitionTiers)
    {
        if (partitionTiers == nullptr || partitionTiers->empty())
            return -1;
        return GetGrandTournamentCardPrizeFor(partitionTiers->front().GetBestCardId());
    }
    /// The prize for the first tier's best card: an id the card database lacks is taken as an
    /// athlete number whose final evolution is the prize; -1 when none is known.
    static std::int32_t GetGrandTournamentCardPrizeFor(std::int32_t bestCardId);
    /// The backend client exists, the server manager's last login was authenticated and it is online.
    static bool AreSubscriptionRewardsClaimableRightNow();

    // Actions.

    /// The cloud-save push when the player's progress allows it.
    static void GACheckForCloudSync();
    /// Hands the increments and reversed copies of the two lists (none as empty) to the server
    /// manager's inventory change; false when it was refused.
    static bool ModifyInventoryItemCount(const std::vector<Pair<int, int>>& increments,
                                         const std::vector<int>* variableXpCardsRemoved,
                                         const std::vector<int>* variableXpCardsAddedValues);
    /// Adds one variable-XP card per value.
    static void AddVariableXPCards(const std::vector<int>& xpCardValues);
    /// Fills the skill panel for the card: the layout for its number of skills, each slot's
    /// widgets shown when the card or its final evolution has a skill there, and the slot's texts
    /// (the skill, "evolve to unlock" or "???"), then the biography. Slots without widgets are skipped.
    static void PopulateAthleteSkillsUI(CardSkillNode& skillNode, const CardData& cardData, bool isPause);
    /// The league label shows "LEAGUE<n>" for a partition above 0 and is hidden otherwise; the
    /// info button shows unless the partition is -1. Either may be none.
    static void GAPopulateMultiplayerFrame(engine::ui::Text* leagueText, engine::SceneObject* leagueInfoButton);
};
