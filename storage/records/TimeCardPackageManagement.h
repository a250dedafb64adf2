#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

enum class CardPackState : std::int32_t
{
    None = 0,
    NewSequence = 1,
    AwaitingServerTime = 2,
    CountingDown = 3,
    ReadyToCollectNotValidated = 4,
    ReadyToCollectAwaitingValidation = 5,
    ReadyToCollectValidated = 6,
    Collected = 7,
};

enum class ServerTimeState : std::int32_t
{
    Invalid = 0,
    WaitingForTime = 1,
    Finished = 2,
};

const char* ToString(CardPackState state);
const char* ToString(ServerTimeState state);

/// The timed free pack's countdown, in server seconds, and how many packs were collected.
/// Read resets first; a member that is missing or unreadable keeps its default and is logged.
class TimeCardPackageManagement : public SaveRecord
{
public:
    std::string PrintState() override;
    /// "end", "start", "send", "sstart", "pstate", "tstate", "packs_got".
    std::string Save() override;
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override;
    /// The timed pack manager reports each change it makes.
    bool ReportsChanges() const override { return true; }

    ::ServerTimeState ServerTimeState = ::ServerTimeState::Invalid;
    CardPackState PackState = CardPackState::None;
    std::int64_t ServerStartTime = 0;
    std::int64_t ServerEndTime = 0;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    std::int32_t PacksGot = 0;
};
