#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/MatchUp.h"
#include "store/SaveRecord.h"

/// The daily cup: its four server-supplied opponents, the premium currency each won match pays,
/// its flags, expiry and next match. The daily cup manager fills and uses it. It has no reset of
/// its own: a reset keeps what it holds.
///
/// Read and ReadOld empty both lists first, then read each member on its own: a member, a match
/// or a reward that is missing or unreadable is logged and left out (a flag or number keeps what
/// it had), and reading goes on. Matches are read without their decks.
class DailyCupManagerSave : public SaveRecord
{
public:
    std::string PrintState() override;
    /// "dc_m" (an array of match texts), "dc_r" (an array of decimal texts), "dc_i", "dc_c",
    /// "dc_e" (1 or 0), "dc_ex", "dc_n".
    std::string Save() override;
    void Read(std::string_view text) override;
    /// The earlier form: "dc_m" is an object of match objects, "dc_r" one comma-separated text.
    void ReadOld(std::string_view text) override;
    /// The daily cup manager reports every change it makes (DailyCupManager::ChangedSave).
    bool ReportsChanges() const override { return true; }

    std::string m_dailyCupMatchesKey = "dc_m";
    std::string m_dailyCupRewardKey = "dc_r";
    std::string m_dailyCupInitialisedKey = "dc_i";
    std::string m_dailyCupCompleteKey = "dc_c";
    std::string m_dailyCupExpiredKey = "dc_e";
    std::string m_dailyCupExpiryKey = "dc_ex";
    std::string m_dailyCupNextMatchKey = "dc_n";

    std::vector<MatchUp> CurrentDailyCupMatches;
    /// One amount per match.
    std::vector<std::int32_t> PremiumCurrencyRewards;
    bool CupInitialised = false;
    bool CupComplete = false;
    bool CupExpired = false;
    /// Server time in seconds when the cup ends.
    std::int64_t CupExpiry = 0;
    std::int32_t NextDailyCupMatchIndex = 0;

private:
    void ReadFlagsAndNumbers(MemberReader& reader);
};
