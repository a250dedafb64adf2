#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// The counter from which every new owned card takes its inventory id. Must be read (or reset)
/// before the card collection record, whose reading raises it.
class NextInventoryIdSave : public SaveRecord
{
public:
    /// The counter as plain decimal text, not a JSON object.
    std::string Save() override;
    /// Reset, then the whole text as a decimal integer; a text that is not one keeps 0 (logged).
    void Read(std::string_view text) override;
    /// Reset only: the earlier form's value is not taken over.
    void ReadOld(std::string_view text) override;
    void Reset() override { NextInventoryID = 0; }
    bool ReportsChanges() const override { return true; }
    std::string PrintState() override;

    std::int32_t NextInventoryID = 0;
};
