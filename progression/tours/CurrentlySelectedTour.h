#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "store/SaveRecord.h"

/// The player's choice on the tour screens, shared by the slots screen, the team selection and
/// the reward popup. It saves and restores nothing, so it lives only while the app runs.
class CurrentlySelectedTour : public SaveRecord
{
public:
    static constexpr std::string_view ASSET_NAME = "CurrentlySelectedTour";

    /// The one asset of the running engine, created on first use.
    static std::shared_ptr<CurrentlySelectedTour> Shared();

    bool m_isSilver = false;
    /// The slot whose reward the popup shows and collects.
    std::int32_t m_prizeTourIndex = -1;
    std::int32_t m_selectedTourLength = -1;
    /// The XP shown on an XP tour's prize card; −1 for a silver tour.
    std::int32_t m_prizeVariableXpAmount = -1;
    std::int32_t m_selectedTourSlot = -1;
    /// The slot of a claim being processed; −1 when none.
    std::int32_t m_delayedTourSlotClaim = -1;
    /// The team selection fills in the cards last sent from the chosen slot.
    bool m_showPrevious = false;
};
