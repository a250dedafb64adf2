#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progression/tours/Tour.h"
#include "store/SaveRecord.h"

/// The tours of the three slots (index = slot) and the tour totals, under "DWK:trs". The tour
/// manager shares the list, so every change is in the record at once.
///
/// Read and ReadOld start from Reset and read each member on its own: a missing or unreadable
/// member is logged and keeps its default; a tour that cannot be read is logged and stays an
/// empty tour in its place, so the others keep their slots.
class TourManagement : public SaveRecord
{
public:
    /// "tours" (a text of an array of tour texts), "silver_earned", "xp_earned",
    /// "tours_completed", "off" (1 or 0).
    std::string Save() override;
    void Read(std::string_view content) override;
    /// The earlier form: "tours" is an array of tour objects with comma lists.
    void ReadOld(std::string_view content) override;
    /// No tours or lengths, no next tour, totals 0, the offer flag set.
    void Reset() override;
    /// The tour manager reports every change it makes.
    bool ReportsChanges() const override { return true; }
    std::string PrintState() override;
    std::string PrintTours() const;

    std::vector<Tour> Tours;
    /// Not saved; nothing fills it.
    std::vector<std::int32_t> TourTimeLengths;
    /// Not saved: the running tour that ends first, −1 for none.
    std::int32_t NextCompleting = -1;
    std::int64_t NumSilverEarnedFromTours = 0;
    std::int64_t XpEarnedFromTours = 0;
    std::int64_t NumToursCompleted = 0;
    bool ShouldShowOffer = false;

private:
    void ReadTotals(MemberReader& reader);
};
