#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <cstdint>

#include "progression/tours/CurrentlySelectedTour.h"

class CardInstance;

// What the tour team selection asks of the tours, which land beside it. The tour manager
// implements this on its component; the screen finds it through the singleton registry when it
// needs it and goes on without it while none is live.

/// One row of the tours table for a tour length: its team power band.
struct TourPowerBand
{
    float m_teamPowerMin = 0.0f;
    float m_teamPowerMax = 0.0f;
};

class ITourTeamSelection
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    virtual ~ITourTeamSelection() = default;
    /// The card instance ids of the tour now in the slot; empty for none.
    virtual std::vector<int> GetTourCardIds(int slot) const = 0;
    /// Whether the card is on a tour that is not finished.
    virtual bool IsInstanceOnTour(int instanceId) const = 0;
    /// The power of a team of these cards.
    virtual float GetTeamPower(const CardList& cards) const = 0;
    /// The table's rows for the tour length, in file order.
    virtual std::vector<TourPowerBand> GetTourDataForTourLength(int length) const = 0;
    /// False (nothing changed) when the tour cannot start.
    virtual bool StartTour(std::int64_t serverStart, const CardList& cards, int slot, int length, bool isSilver) = 0;
};
