#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/challenges/ChallengeInstance.h"
#include "store/SaveRecord.h"

/// The four issued challenges across app runs, stored under "DWK:CHA". Read and ReadOld read
/// into a temporary and take it over only when the whole text read, so a failed read (thrown,
/// and logged by the save manager) leaves the record as it was.
class ChallengeManagerSave : public SaveRecord
{
public:
    static constexpr std::string_view STORAGE_KEY = "DWK:CHA";
    static constexpr std::int64_t ONE_DAY = 86400;
    static constexpr std::int64_t CHALLENGE_TIMES[NUM_CHALLENGE_SLOTS] = {ONE_DAY, ONE_DAY, 7 * ONE_DAY, 28 * ONE_DAY};

    ChallengeManagerSave() { Reset(); }

    std::string PrintState() override;
    /// {"challenge_manager": the JSON text of an array of instance texts, in slot order}.
    std::string Save() override;
    /// An empty array gives four fresh instances in slots 0 to 3.
    void Read(std::string_view text) override;
    /// The earlier form: one object whose members (except "challenge_manager") are instance
    /// objects written inline.
    void ReadOld(std::string_view text) override;
    /// Four fresh instances with the constructor's defaults.
    void Reset() override;
    bool ReportsChanges() const override { return true; }
    /// The challenges, which are all a read sets.
    std::unique_ptr<KeptState> KeepState() override;
    bool RestoreState(const KeptState& kept) override;

    std::vector<ChallengeInstance> CurrentChallenges;
    /// Not saved.
    bool NewChallengesIssue = false;

private:
    // The last text saved and the challenges it was written from: every save writes every
    // record, and the challenges seldom change between two saves.
    std::vector<ChallengeInstance> m_savedChallenges;
    std::string m_savedText;
};
