/*
 * Turns the rows of the built-in achievements XML into a list of achievements with five tiers each
 * and answers lookups by id or position. Allocate empties the list and hands DataTableLoader a
 * callback that selects the row elements and passes them to ReadRow, which calls ReadTier once per
 * tier. Number and flag errors are raised by the reader, so a malformed row is dropped while the
 * others load. Lookups read the same list and find nothing until Allocate has run.
 */
#include "gamedata/tables/AchievementsDataResource.h"

#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"

namespace {

// A tier count that is missing or empty is 0; any other text must be an integer.
int TierInt(const DirectRowReader& read, const std::string& attributeName)
{
    // The text is looked at first because Int treats its attribute as required: an unparsable
    // value there costs the whole row.
    if (read.Text(attributeName).empty())
        return 0;
    return read.Int(attributeName);
}

// Attribute names are put together from the index: tier 2 reads "t2_target" and "t2_cc_0", but its
// id comes from "gp_id_2", with the number at the end.
void ReadTier(const DirectRowReader& read, int tierIndex, AchievementsDataResource::AchievementTierData& tier)
{
    const std::string prefix = "t" + std::to_string(tierIndex) + "_";
    tier.TargetValue = TierInt(read, prefix + "target");
    tier.RewardVirtualCurrency = TierInt(read, prefix + "vc");
    tier.RewardPremiumCurrency = TierInt(read, prefix + "pc");
    tier.RewardFriendPoints = TierInt(read, prefix + "fp");
    tier.RewardCashCardsBronze = TierInt(read, prefix + "cc_0");
    tier.RewardCashCardsSilver = TierInt(read, prefix + "cc_1");
    tier.RewardCashCardsGold = TierInt(read, prefix + "cc_2");
    tier.RewardCashCardsSuperGold = TierInt(read, prefix + "cc_3");
    tier.RrewardCashCardsUltraGold = TierInt(read, prefix + "cc_4");
    tier.RewardEvoCardsBronze = TierInt(read, prefix + "ec_0");
    tier.RewardEvoCardsSilver = TierInt(read, prefix + "ec_1");
    tier.RewardEvoCardsGold = TierInt(read, prefix + "ec_2");
    tier.RewardEvoCardsSuperGold = TierInt(read, prefix + "ec_3");
    tier.RewardEvoCardsUltraGold = TierInt(read, prefix + "ec_4");
    tier.GooglePlayId = read.Text("gp_id_" + std::to_string(tierIndex));
}

bool ReadRow(const pugi::xml_node& node, AchievementsDataResource::AchievementData& achievement)
{
    const DirectRowReader read(node);
    achievement.Id = read.Text("id");
    achievement.NameStringId = read.Text("name_string_id");
    achievement.DescriptionStringId = read.Text("description_string_id");
    achievement.DescriptionStringIdSingular = read.Text("description_string_id_singular");
    achievement.CustomProgression = read.Flag("custom_progression");
    for (int i = 0; i < AchievementsDataResource::NUM_ACHIEVEMENT_TIERS; ++i)
        ReadTier(read, i, achievement.tiers[static_cast<std::size_t>(i)]);
    // Returning true does not vouch for the values; a bad number or flag makes the row fail
    // through the reader.
    return true;
}

}  // namespace

bool AchievementsDataResource::Allocate()
{
    // Clearing first keeps a repeated load from appending and a failed one from showing old rows.
    m_achievements.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::ResourceOnly, m_achievements,
                                 [](const pugi::xml_document& document, std::vector<AchievementData>& rows) {
                                     return DataTableLoader::ReadListRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH), rows, ReadRow);
                                 });
}

const AchievementsDataResource::AchievementData* AchievementsDataResource::GetAchievementData(std::string_view id) const
{
    for (const AchievementData& achievement : m_achievements)
    {
        if (achievement.Id == id)
            return &achievement;
    }
    return nullptr;
}

std::optional<std::string> AchievementsDataResource::GetAchievementIdByIndex(int index) const
{
    // The range is checked before the cast below, since a negative index turned into size_t would
    // become a huge position.
    if (index < 0 || index >= GetNumAchievements())
    {
        engine::Console::Error(StringUtils::Format("No achievement at index {0} of {1}", index, GetNumAchievements()));
        return std::nullopt;
    }
    return m_achievements[static_cast<std::size_t>(index)].Id;
}

std::string AchievementsDataResource::GetAchievementGameCenterID(std::string_view id, int tier)
{
    // The tier is widened before 1 is added, so the largest int does not overflow. The invariant
    // culture keeps the id the same under each user locale.
    return StringUtils::Format(CultureInfo::InvariantCulture(), "{0}_{1}", id, static_cast<long long>(tier) + 1);
}
