/*
 * Runs records through load and save against a map of texts. Bind comes first, since both loops
 * walk the bindings; SetStoredText then plays the part of an earlier save, and StoredText shows
 * what SaveDataTree wrote.
 */
#include "storage/testing/InMemorySaveManager.h"

#include <exception>

#include "engine/Console.h"
#include "store/SaveRecord.h"

namespace storage::testing {

void InMemorySaveManager::Bind(std::string key, std::shared_ptr<SaveRecord> record)
{
    // Keys are not checked for duplicates: two records under one key both read the same text, and
    // the later one's Save is what stays stored.
    m_bindings.emplace_back(std::move(key), std::move(record));
}

void InMemorySaveManager::SetStoredText(const std::string& key, std::string text)
{
    m_store[key] = std::move(text);
}

std::string InMemorySaveManager::StoredText(const std::string& key) const
{
    const auto found = m_store.find(key);
    return found == m_store.end() ? std::string() : found->second;
}

void InMemorySaveManager::LoadSaveRecords(bool importOld)
{
    for (const auto& [key, record] : m_bindings)
    {
        const std::string text = StoredText(key);
        if (text.empty())
        {
            record->Reset();
            continue;
        }
        try
        {
            if (importOld)
                record->ReadOld(text);
            else
                record->Read(text);
        }
        catch (const std::exception& error)
        {
            // A failed Read leaves the record as the exception left it, possibly half read. Either
            // way the loop goes on to the next binding.
            if (importOld)
                record->Reset();
            engine::Console::Info("fail to read " + key + " - " + error.what() + " - Data: " + text);
        }
    }
}

void InMemorySaveManager::SaveDataTree()
{
    for (const auto& [key, record] : m_bindings)
        m_store[key] = record->Save();
    ++m_flushCount;
}

}  // namespace storage::testing
