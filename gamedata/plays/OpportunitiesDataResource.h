#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game/StringIntDictionary.h"
#include "engine/Asset.h"
#include "gamedata/plays/OpportunityData.h"

/// "opportunities_data" of the core data bundle: one row per play type, in file order, with the
/// play id → row index map. Read on the main thread; records returned stay valid until the next
/// AllocateFromXml.
///
/// Every lookup by play id fails with KeyNotFoundException for an id the table lacks.
class OpportunitiesDataResource : public engine::Asset
{
public:
    static constexpr std::string_view TABLE_NAME = "opportunities_data";
    static constexpr std::string_view PATH = "opportunities/opportunity";
    static constexpr std::string_view NOT_YET_IMPLEMENTED = "Not yet implemented!!!";
    static constexpr std::string_view GENERIC_POPUP_STEM = "HUD_POPUP_GENERIC";

    explicit OpportunitiesDataResource(std::string name = "OpportunitiesData") : engine::Asset(std::move(name)) {}

    /// Reloads the table. A text without rows leaves it as it was. Otherwise the rows are read in
    /// order until the first row that has no attributes or an attribute that is missing or does
    /// not parse: that row and every later one are dropped, the earlier ones stay. A repeated play
    /// id is logged and its later row left out. True only when every row was read.
    bool AllocateFromXml();

    const OpportunityData& GetOpportunityData(std::string_view id) const;
    int GetOpportunityIndex(std::string_view id) const;
    const std::string& GetOpportunityID(std::string_view id) const;
    bool IsOpportunityOffensive(std::string_view id) const;
    bool IsOpportunityRetryAllowed(std::string_view id) const;
    bool ShouldShowOpportunityStealTimer(std::string_view id) const;
    bool IsOpportunityFreeThrow(std::string_view id) const;
    float GetOpportunityShotScalar(std::string_view id) const;
    float GetOpportunityInputWindowIntroLength(std::string_view id) const;
    /// The window's length when the play's window is timed ("enable_steal_timer"), else -1.
    float GetOpportunityInputWindowLength(std::string_view id) const;
    float GetOpportunityInputWindowPlaySpeedMin(std::string_view id) const;
    float GetOpportunityInputWindowPlaySpeedMax(std::string_view id) const;
    /// "[ID_<InstructionPopupText>]".
    std::string GetOpportunityInstructionPopupString(std::string_view id) const;
    /// "[ID_<stem>_SUCCESS_GREAT_<nn>]" (OK, POOR) with a variant drawn evenly from the quality's
    /// count (00 when the count is not positive); the generic stem with one variant when the play
    /// uses the generic popups; empty for SuccessNotSet.
    std::string GetOpportunitySuccessPopupString(std::string_view id, OpportunityDefines::EOpportunitySuccessQuality quality) const;
    /// "[ID_HUD_POPUP_GENERIC_FAILURE_00]" when the play uses the generic popup, else
    /// "[ID_<PopupPrefix>_FAILURE_<nn>]" with a variant drawn evenly from FailurePopups.
    std::string GetOpportunityFailurePopupString(std::string_view id) const;

    /// Declared for the tutorial and practice screens; each throws NotImplementedException.
    std::string GetOpportunityTutorialPopupString(std::string_view id) const;
    void GetSortedOpportunityList(std::vector<OpportunityData>& list) const;
    void GetSortedOpportunityListEditable(std::vector<OpportunityData>& list) const;

    int GetOpportunityCount() const { return static_cast<int>(m_opportunitiesData.size()); }
    /// Throws std::out_of_range outside 0..count-1.
    const OpportunityData& GetOpportunityData(int index) const;

    /// Rebuilds the id map from the rows when the two differ in size.
    void SyncDictionary() const;

    /// Rows set up by hand (as an editor would): the id map follows on the next lookup.
    std::vector<OpportunityData> m_opportunitiesData;

private:
    mutable StringIntDictionary m_opportunitiesIndices;
};
