#pragma once

#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// Whether closing a sale screen asks the player to confirm. The sale confirmation popup sets it;
/// the flash sale reads it when it initialises.
class SaleConfirmPromptSave : public SaveRecord
{
public:
    std::string PrintState() override;
    /// {"confirm_sale_popup": 1 or 0}.
    std::string Save() override;
    /// A missing or unreadable member keeps the flag and is logged.
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override { Confirm = true; }
    bool ReportsChanges() const override { return true; }

    bool Confirm = true;
};
