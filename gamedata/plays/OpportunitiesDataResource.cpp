/*
 * Loads the play table into a list of rows with an id map beside it, and answers questions about a
 * play from its row. AllocateFromXml works on copies of both and stores them together, so the
 * positions in the map belong to the rows they are stored with. Lookups by play id pass through
 * GetOpportunityIndex, which first lets SyncDictionary rebuild the map if its size differs from
 * the row count. The popup methods build bracketed text ids from the row's settings and a variant
 * number that may be random, so two calls for one play can differ.
 */
#include "gamedata/plays/OpportunitiesDataResource.h"

#include <stdexcept>

#include "core/util/CollectionErrors.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "gamedata/tables/DataTableLoader.h"
#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using H = RapidXmlHelpers;

// Stops at the first attribute that cannot be read, so a bad row logs one line.
bool ReadRow(const pugi::xml_node& row, OpportunityData& data)
{
    if (!row.first_attribute())
        return false;
    std::string baseType;
    if (!H::GetStringValueFromAttributes("base_type", row, baseType))
        return false;
    // An unknown base type name does not reject the row: it becomes BaseTypeNotSet and reading
    // goes on. Only a missing or unreadable attribute gives false.
    data.BaseType = OpportunityDefines::BaseTypeFromName(baseType);
    // Fields ahead of the failing attribute are already written when this gives false, so the
    // caller must drop the whole record.
    return H::GetStringValueFromAttributes("id", row, data.Id) && H::GetStringValueFromAttributes("name_string", row, data.NameString)
        && H::GetIntValueFromAttributes("practice_sort_order", row, data.PracticeModeSortOrder)
        && H::GetBoolValueFromAttributes("offensive", row, data.Offensive)
        && H::GetBoolValueFromAttributes("opponent_will_score", row, data.OpponentWillScoreOnFailure)
        && H::GetBoolValueFromAttributes("enable_steal_timer", row, data.EnableStealTimer)
        && H::GetBoolValueFromAttributes("enable_match_timer", row, data.EnableMatchTimer)
        && H::GetBoolValueFromAttributes("show_steal_timer", row, data.ShowStealTimer)
        && H::GetBoolValueFromAttributes("allow_floating_layout", row, data.AllowFloatingLayout)
        && H::GetFloatValueFromAttributes("shot_power_scalar", row, data.ShotPowerScalar)
        && H::GetBoolValueFromAttributes("allow_retry", row, data.AllowRetry)
        && H::GetFloatValueFromAttributes("intro_length", row, data.IntroLength)
        && H::GetFloatValueFromAttributes("input_window_length", row, data.InputWindowLength)
        && H::GetFloatValueFromAttributes("input_window_play_speed_min", row, data.InputWindowPlaySpeedMin)
        && H::GetFloatValueFromAttributes("input_window_play_speed_max", row, data.InputWindowPlaySpeedMax)
        && H::GetBoolValueFromAttributes("vertical_swipe_required", row, data.VerticalSwipeRequired)
        && H::GetBoolValueFromAttributes("allow_shot", row, data.AllowShot)
        && H::GetBoolValueFromAttributes("allow_pass", row, data.AllowPass)
        && H::GetStringValueFromAttributes("popup_prefix", row, data.PopupPrefix)
        && H::GetBoolValueFromAttributes("tutorial_popup", row, data.TutorialPopup)
        && H::GetBoolValueFromAttributes("use_generic_success_popups", row, data.UseGenericSuccessPopups)
        && H::GetBoolValueFromAttributes("use_generic_failure_popups", row, data.UseGenericFailurePopups)
        && H::GetStringValueFromAttributes("instruction_popup_text", row, data.InstructionPopupText)
        && H::GetIntValueFromAttributes("success_ok_popups", row, data.SuccessOkPopups)
        && H::GetIntValueFromAttributes("success_great_popups", row, data.SuccessGreatPopups)
        && H::GetIntValueFromAttributes("success_poor_popups", row, data.SuccessPoorPopups)
        && H::GetIntValueFromAttributes("failure_popups", row, data.FailurePopups);
}

// Rows and map travel as one value because the loader fills a single target. The map's numbers are
// positions in m_rows, so neither may change without the other.
struct Table
{
    std::vector<OpportunityData> m_rows;
    StringIntDictionary m_indices;
};

// A variant number from 0 to count - 1, at least two digits; 00 when there is no variant.
std::string VariantNumber(int count)
{
    // A count of 3 gives 00, 01 or 02, and a count of 1 can only give 00. The guard keeps an empty
    // or negative range away from the random draw.
    const int variant = count > 0 ? engine::Random::Range(0, count) : 0;
    return StringUtils::Format("{0:D2}", variant);
}

// Being noreturn, it can be the whole body of a method that should return a string, with no return
// statement after it.
[[noreturn]] void NotYetImplemented()
{
    throw Tarnby::Core::Collections::NotImplementedException(std::string(OpportunitiesDataResource::NOT_YET_IMPLEMENTED));
}

}  // namespace

bool OpportunitiesDataResource::AllocateFromXml()
{
    // Starting from the present contents means that a text without rows writes the same table back
    // below.
    Table table{m_opportunitiesData, m_opportunitiesIndices};
    const bool clean = DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, table, [](const pugi::xml_document& document, Table& staging) {
        const auto nodes = DataTableLoader::SelectRows(document, PATH);
        if (nodes.empty())
            return false;
        // Cleared only once rows are known to exist, and both together, since old map entries
        // would point into the new rows.
        staging.m_rows.clear();
        staging.m_indices.Clear();
        // A repeated id only turns this false and reading goes on, while an unreadable row returns
        // at once.
        bool allRead = true;
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            OpportunityData data;
            if (!ReadRow(nodes[i], data))
            {
                DataTableLoader::LogSkippedRow(TABLE_NAME, i, "a value is missing or unreadable; the rows after it are not read");
                return false;
            }
            int existing = 0;
            if (staging.m_indices.TryGetValue(data.Id, existing))
            {
                // The id map holds one row per id: the first row of an id stays its row.
                DataTableLoader::LogSkippedRow(TABLE_NAME, i,
                                               StringUtils::Format("the play id \"{0}\" repeats row {1}", data.Id, existing));
                allRead = false;
                continue;
            }
            // The size before the push is the position the row is about to take, and the id must
            // be copied before the record is moved away. Left-out rows take no position: for the
            // ids steal, steal, dunk the map holds steal 0 and dunk 1, though dunk is row 2 of the
            // file.
            staging.m_indices.Add(data.Id, static_cast<int>(staging.m_rows.size()));
            staging.m_rows.push_back(std::move(data));
        }
        return allRead;
    });
    // Stored whatever the result, so a false return can still come with a changed table.
    m_opportunitiesData = std::move(table.m_rows);
    m_opportunitiesIndices = std::move(table.m_indices);
    return clean;
}

void OpportunitiesDataResource::SyncDictionary() const
{
    // Equal sizes count as in step, so after a load a lookup costs one comparison. When they
    // differ, a const lookup rewrites the mutable map, so even reads must not run on two threads
    // at once.
    if (m_opportunitiesIndices.Count() == static_cast<int>(m_opportunitiesData.size()))
        return;
    m_opportunitiesIndices.Clear();
    for (std::size_t i = 0; i < m_opportunitiesData.size(); ++i)
        m_opportunitiesIndices.Add(m_opportunitiesData[i].Id, static_cast<int>(i));
}

int OpportunitiesDataResource::GetOpportunityIndex(std::string_view id) const
{
    SyncDictionary();
    // An id the table lacks fails here, in Item, so callers never receive a "not found" index.
    return m_opportunitiesIndices.Item(std::string(id));
}

const OpportunityData& OpportunitiesDataResource::GetOpportunityData(std::string_view id) const
{
    const int index = GetOpportunityIndex(id);
    // A list edited by hand after the last lookup can leave the map stale.
    if (index < 0 || index >= GetOpportunityCount())
        throw Tarnby::Core::Collections::KeyNotFoundException();
    return m_opportunitiesData[static_cast<std::size_t>(index)];
}

const OpportunityData& OpportunitiesDataResource::GetOpportunityData(int index) const
{
    // Takes a row position and leaves the id map alone, so no sync is needed. It throws a
    // different exception from the lookup by id, which matters to a caller that catches one of
    // them.
    if (index < 0 || index >= GetOpportunityCount())
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
    return m_opportunitiesData[static_cast<std::size_t>(index)];
}

// Gives the row's own string, which outlives a temporary passed as the id.
const std::string& OpportunitiesDataResource::GetOpportunityID(std::string_view id) const { return GetOpportunityData(id).Id; }
bool OpportunitiesDataResource::IsOpportunityOffensive(std::string_view id) const { return GetOpportunityData(id).Offensive; }
bool OpportunitiesDataResource::IsOpportunityRetryAllowed(std::string_view id) const { return GetOpportunityData(id).AllowRetry; }
bool OpportunitiesDataResource::ShouldShowOpportunityStealTimer(std::string_view id) const { return GetOpportunityData(id).ShowStealTimer; }
bool OpportunitiesDataResource::IsOpportunityFreeThrow(std::string_view id) const { return GetOpportunityData(id).FreeThrowOnly; }
float OpportunitiesDataResource::GetOpportunityShotScalar(std::string_view id) const { return GetOpportunityData(id).ShotPowerScalar; }

float OpportunitiesDataResource::GetOpportunityInputWindowIntroLength(std::string_view id) const
{
    return GetOpportunityData(id).IntroLength;
}

float OpportunitiesDataResource::GetOpportunityInputWindowLength(std::string_view id) const
{
    const OpportunityData& data = GetOpportunityData(id);
    // EnableStealTimer decides, not ShowStealTimer: a play with a length of 2.5 and the timer
    // disabled gives -1, even if the timer is marked as shown.
    return data.EnableStealTimer ? data.InputWindowLength : -1.0f;
}

float OpportunitiesDataResource::GetOpportunityInputWindowPlaySpeedMin(std::string_view id) const
{
    return GetOpportunityData(id).InputWindowPlaySpeedMin;
}

float OpportunitiesDataResource::GetOpportunityInputWindowPlaySpeedMax(std::string_view id) const
{
    return GetOpportunityData(id).InputWindowPlaySpeedMax;
}

std::string OpportunitiesDataResource::GetOpportunityInstructionPopupString(std::string_view id) const
{
    return StringUtils::Format("[ID_{0}]", GetOpportunityData(id).InstructionPopupText);
}

std::string OpportunitiesDataResource::GetOpportunitySuccessPopupString(std::string_view id, Quality quality) const
{
    // The row is looked up before the quality is examined, so an unknown id throws even for
    // SuccessNotSet.
    const OpportunityData& data = GetOpportunityData(id);
    std::string_view format;
    int count = 0;
    // The quality picks the text pattern and the matching count together. With the prefix DUNK, a
    // great count of 3 and a draw of 2, the result is [ID_DUNK_SUCCESS_GREAT_02].
    switch (quality)
    {
    case Quality::SuccessGreat:
        format = "[ID_{0}_SUCCESS_GREAT_{1}]";
        count = data.SuccessGreatPopups;
        break;
    case Quality::SuccessOk:
        format = "[ID_{0}_SUCCESS_OK_{1}]";
        count = data.SuccessOkPopups;
        break;
    case Quality::SuccessPoor:
        format = "[ID_{0}_SUCCESS_POOR_{1}]";
        count = data.SuccessPoorPopups;
        break;
    default:
        // Leaves before the formatting below, which would otherwise run with an empty pattern.
        return {};
    }
    // The row's own prefix and count are ignored here. A count of 1 can only draw 0, so an OK
    // success gives [ID_HUD_POPUP_GENERIC_SUCCESS_OK_00].
    if (data.UseGenericSuccessPopups)
        return StringUtils::Format(format, GENERIC_POPUP_STEM, VariantNumber(1));
    return StringUtils::Format(format, data.PopupPrefix, VariantNumber(count));
}

std::string OpportunitiesDataResource::GetOpportunityFailurePopupString(std::string_view id) const
{
    const OpportunityData& data = GetOpportunityData(id);
    // The number is fixed text here, so unlike the generic success popup this branch makes no
    // random draw.
    if (data.UseGenericFailurePopups)
        return StringUtils::Format("[ID_HUD_POPUP_GENERIC_FAILURE_{0}]", "00");
    return StringUtils::Format("[ID_{0}_FAILURE_{1}]", data.PopupPrefix, VariantNumber(data.FailurePopups));
}

// The id is not looked up, so known and unknown plays fail alike. The two list methods below throw
// before touching the caller's list.
std::string OpportunitiesDataResource::GetOpportunityTutorialPopupString(std::string_view) const { NotYetImplemented(); }
void OpportunitiesDataResource::GetSortedOpportunityList(std::vector<OpportunityData>&) const { NotYetImplemented(); }
void OpportunitiesDataResource::GetSortedOpportunityListEditable(std::vector<OpportunityData>&) const { NotYetImplemented(); }
