#pragma once

#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// One flag about the rare-card prompt; nothing else in the game reads or changes it.
class RareCardProptSave : public SaveRecord
{
public:
    std::string PrintState() override;
    /// {"rare": 1 or 0}.
    std::string Save() override;
    /// Only a stored 1 (or a true word) is true. A missing member keeps the flag and is logged.
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override { Rare = false; }
    bool ReportsChanges() const override { return true; }

    bool Rare = false;
};
