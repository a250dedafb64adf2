#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/SaveRecord.h"

/// The friends the player invited and those whose invitation completed. Nothing else changes it;
/// it keeps what it read and writes it back.
///
/// Read and ReadOld (the same) reset first, then read each list on its own: one that is missing
/// or unreadable stays empty and is logged.
class FriendInvitations : public SaveRecord
{
public:
    std::string PrintState() override;
    /// {"completed_friends": text, "invited_friends": text}, each the JSON array of the ids.
    std::string Save() override;
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    /// A null id read from the text stays none and is written back as null.
    std::vector<std::optional<std::string>> CompletedFriends;
    std::vector<std::optional<std::string>> InvitedFriends;
};
