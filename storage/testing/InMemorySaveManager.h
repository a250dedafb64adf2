#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SaveRecord;

namespace storage::testing {

/// The least of the save manager and its key-value store that a record's tests need: records
/// bound to keys, one stored text per key, and the load and save loops with their logging.
class InMemorySaveManager
{
public:
    /// Records are read and saved in binding order.
    void Bind(std::string key, std::shared_ptr<SaveRecord> record);

    void SetStoredText(const std::string& key, std::string text);
    /// Empty when nothing is stored under the key.
    std::string StoredText(const std::string& key) const;

    /// For each binding: an empty text resets the record; otherwise Read (ReadOld when
    /// `importOld`). A failure logs "fail to read <key> - <message> - Data: <text>" at info
    /// level; a failed ReadOld resets the record first.
    void LoadSaveRecords(bool importOld = false);
    /// Stores every record's Save text under its key, then counts a flush.
    void SaveDataTree();

    int FlushCount() const { return m_flushCount; }

private:
    std::vector<std::pair<std::string, std::shared_ptr<SaveRecord>>> m_bindings;
    std::map<std::string, std::string, std::less<>> m_store;
    int m_flushCount = 0;
};

}  // namespace storage::testing
