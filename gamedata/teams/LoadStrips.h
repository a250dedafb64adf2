#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gamedata/teams/Strips.h"

/// The "strips_data" table of the core data bundle: the id and cost of each strip, by position,
/// into a strip list prepared with the scene. Main thread only.
class LoadStrips
{
public:
    static constexpr std::string_view PATH = "strips/strip";

    explicit LoadStrips(std::shared_ptr<Strips> stripsSO) : m_strips(std::move(stripsSO)) {}

    /// Row i sets the id and cost of entry i. A row beyond the prepared entries, a missing or
    /// non-numeric value, an unreadable document or a missing text ends the load with the error
    /// logged; the entries set before it stay. True when the table was read to its end.
    bool Allocate();

    /// None outside the list; valid while the list is not resized.
    const Strip* GetStripData(int index) const;
    int GetNumStrips() const;
    int GetNumFreeStrips() const;
    int GetNumPremiumStrips() const { return GetNumStrips() - GetNumFreeStrips(); }

    const std::shared_ptr<Strips>& GetStrips() const { return m_strips; }

    std::string m_fileName = "strips_data";

private:
    std::shared_ptr<Strips> m_strips;
};
