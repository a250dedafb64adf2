#pragma once

#include <set>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// The transaction ids of every purchase granted on this device, so a purchase delivered again
/// is never granted twice. Stored under "DWK:IAPG" in the key-value store beside the save tree,
/// not in it: the ids belong to this device's purchasing service, not to the cloud copy.
class GrantedPurchasesSave : public SaveRecord
{
public:
    static constexpr std::string_view STORAGE_KEY = "DWK:IAPG";

    /// {"granted": [ids]}.
    std::string Save() override;
    /// Throws SaveRecordValueError for a text that is no object with a "granted" list; the
    /// record keeps what it had.
    void Read(std::string_view text) override;
    void Reset() override { m_granted.clear(); }
    std::string PrintState() override;

    bool Contains(const std::string& transactionId) const { return m_granted.contains(transactionId); }
    void Add(const std::string& transactionId) { m_granted.insert(transactionId); }

    /// The stored record; a text that does not read is logged and read as empty.
    void Load();
    /// Puts the record's text into the key-value store; the next flush writes it.
    void Store();

private:
    std::set<std::string> m_granted;
};
