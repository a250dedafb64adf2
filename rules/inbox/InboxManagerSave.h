#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/inbox/InboxItem.h"
#include "store/SaveRecord.h"

/// The inbox across app runs: its items, the guids of claimed app-wide messages and of received
/// brand campaign messages, and the guid of the last payload update. Stored under "DWK:inb".
/// The inbox manager keeps InboxItems in the same order as its live list.
///
/// Read and ReadOld read into a fresh record and take it over only when the whole text read, so
/// a text that fails (logged by the save manager) leaves the record as it was. An item that
/// cannot be read is logged and left out; the other items are kept.
class InboxManagerSave : public SaveRecord
{
public:
    static constexpr std::string_view STORAGE_KEY = "DWK:inb";

    std::string PrintState() override;
    /// {"inbox_items": the text of an array of item texts, "claimed_guids": [...],
    /// "ad_campaign_guids": [...], "last_uploaded_payload": text}.
    std::string Save() override;
    /// Throws SaveRecordValueError for a text that is no object or lacks one of the four keys.
    void Read(std::string_view text) override;
    /// The earlier form: {"Messages": {key: item object}, "Claimed": "g1,g2,",
    /// "ad_campaign_guids": "g3,", "update_payload_guid": text}.
    void ReadOld(std::string_view text) override;
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    /// The JSON text of one item object.
    static std::string saveInboxItems(const InboxItem& item);
    /// One item object. Throws SaveRecordValueError for a text that is no object or has no
    /// "guid"; a member that does not read is logged and keeps the all-zero item's value. With
    /// `readOld`, "body_param_1" loses its colour tags and an object "param_1"/"param_2" is
    /// kept as its JSON text.
    static InboxItem ReadInboxItem(std::string_view data, bool readOld);

    bool CheckIfReedemedExist(const std::string& guid) const;
    void CheckIfNeedFormatFix() {}

    std::vector<InboxItem> InboxItems;
    std::vector<std::string> RedeemedAppMessageGuids;
    std::vector<std::string> AdCampaignMessageGuids;
    std::string LastUpdatePayloadGuid;

private:
    /// Commits what a whole read produced.
    void TakeOver(InboxManagerSave&& read);
};
