/*
 * Loads a table of challenge templates into four lists and hands out one list per slot. Allocate
 * passes a callback to the table loader; for each section the callback gathers the row nodes, and
 * ReadRow turns each node into a template in local staging lists. Those lists then replace the
 * members. Lookups return references to the members, so a later Allocate or FreeAllocated changes
 * what earlier callers see.
 */
#include "rules/challenges/ChallengeDataResource.h"

#include <array>
#include <string>

#include "gamedata/tables/DataTableLoader.h"
#include "gamedata/tables/DirectRowReader.h"
#include "store/SaveRecord.h"

namespace {

using Sections = std::array<std::vector<ChallengeData>, NUM_CHALLENGE_SLOTS>;

/// Brackets and blanks ignored, pieces that do not read skipped.
std::vector<std::int32_t> IdList(const DirectRowReader& read, std::string_view attribute)
{
    // An exception while the list is read ends here as an empty list, so the row is kept with its
    // other values and pays nothing from that list.
    try {
        return SaveRecord::ParseCommaSeparatedInt(JsonValue(read.Text(attribute)));
    } catch (const std::exception&) {
        return {};
    }
}

bool ReadRow(const pugi::xml_node& node, ChallengeData& row)
{
    const DirectRowReader read(node);
    row.Group = read.Int("group");
    row.Type = static_cast<ChallengeType>(read.Int("type"));
    row.MinFame = read.Int("min");
    row.MaxFame = read.Int("max");
    row.XMin = read.Int("x_min");
    row.XMax = read.Int("x_max");
    row.XStep = read.Int("x_step");
    row.YMin = read.Int("y_min");
    row.YMax = read.Int("y_max");
    row.YStep = read.Int("y_step");
    row.ExactY = read.Int("exact_y");
    row.Reward.SilverReward = read.Int("silver");
    row.Reward.GoldReward = read.Int("gold");
    row.Reward.InvItemsReward = IdList(read, "inv_items");
    row.Reward.DraftTokensReward = IdList(read, "tokens");
    return true;
}

}  // namespace

bool ChallengeDataResource::Allocate()
{
    Sections sections;
    const bool clean = DataTableLoader::Load(
        TABLE_NAME, DataTableSourceKind::ResourceFirst, sections, [](const pugi::xml_document& document, Sections& staging) {
            // Each call starts from empty lists, so rows left by an earlier call cannot mix with
            // this document's.
            for (auto& list : staging)
                list.clear();
            // A root without children loads nothing.
            if (!document.document_element().first_child())
                return false;
            bool allRead = true;
            for (int i = 0; i < NUM_CHALLENGE_SLOTS; ++i) {
                const std::string path = "challenges/" + std::string(SECTIONS[i]) + "/challenge";
                std::vector<pugi::xml_node> rows;
                // data() works as a C string only because the SECTIONS entries view whole
                // literals. A missing section gives a null node, so the loop below gathers no
                // rows.
                const pugi::xml_node section = document.child("challenges").child(SECTIONS[i].data());
                for (pugi::xml_node row = section.child("challenge"); row; row = row.next_sibling("challenge"))
                    rows.push_back(row);
                // &= still evaluates the call when allRead is already false, so one bad section
                // does not stop the later ones from loading.
                allRead &= DataTableLoader::ReadListRows(path, rows, staging[static_cast<std::size_t>(i)], ReadRow);
            }
            return allRead;
        });
    // Runs whatever Load returned, so old lists never survive a reload. The indexes follow the
    // order of SECTIONS; reordering that array means changing these four lines too.
    DailyChallengesEasy = std::move(sections[0]);
    DailyChallengesHard = std::move(sections[1]);
    WeeklyChallenges = std::move(sections[2]);
    MonthlyChallenges = std::move(sections[3]);
    return clean;
}

void ChallengeDataResource::FreeAllocated()
{
    DailyChallengesEasy.clear();
    DailyChallengesHard.clear();
    WeeklyChallenges.clear();
    MonthlyChallenges.clear();
}

const std::vector<ChallengeData>& ChallengeDataResource::GetChallengesDataForSlot(ChallengeSlot slot) const
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<ChallengeData> s_none;
    switch (slot) {
    case ChallengeSlot::DayOne: return DailyChallengesEasy;
    case ChallengeSlot::DayTwo: return DailyChallengesHard;
    case ChallengeSlot::Weekly: return WeeklyChallenges;
    case ChallengeSlot::Monthly: return MonthlyChallenges;
    default: return s_none;
    }
}
