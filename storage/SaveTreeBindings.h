#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "store/NamedSaveRecord.h"

/// The save manager's binding list as the game scene sets it up: which record class lives under
/// which save-tree key. A record built later joins by adding its line to the table in the source
/// file; the save manager's logic does not change.
class SaveTreeBindings
{
public:
    struct Entry
    {
        std::string_view m_key;
        SaveRecordType m_type;
        std::function<std::shared_ptr<SaveRecord>()> m_make;
    };

    /// Every bound key with its record class, in save-tree order.
    static const std::vector<Entry>& Entries();
    /// A fresh record for every entry, in the same order.
    static std::vector<NamedSaveRecord> MakeDefault();
    /// The save-tree keys no entry binds ("DWK:up" among them: the profile saves itself).
    static std::vector<std::string_view> UnboundKeys();
};
