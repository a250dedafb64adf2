#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "store/NamedSaveRecord.h"

/// The save manager's binding list: which record class lives under which save-tree key. Storage's
/// own records are bound from the start; the records of the folders above are bound by their
/// owners through Bind, which the composition root does at start-up (root/SaveTreeRegistration).
/// Whatever the order of the calls, the list keeps the order of SaveManager::SAVE_TREE_KEYS.
class SaveTreeBindings
{
public:
    struct Entry
    {
        std::string_view m_key;
        SaveRecordType m_type;
        std::function<std::shared_ptr<SaveRecord>()> m_make;
    };

    /// Binds the record class T under a save-tree key, in place of what the key had.
    template <class T>
    static void Bind(std::string_view key, SaveRecordType type)
    {
        Add({key, type, [] { return std::shared_ptr<SaveRecord>(std::make_shared<T>()); }});
    }
    /// Throws std::invalid_argument for a key outside the save tree.
    static void Add(Entry entry);

    /// Every bound key with its record class, in save-tree order.
    static const std::vector<Entry>& Entries();
    /// A fresh record for every entry, in the same order.
    static std::vector<NamedSaveRecord> MakeDefault();
    /// The save-tree keys no entry binds ("DWK:up" among them: the profile saves itself).
    static std::vector<std::string_view> UnboundKeys();
};
