#pragma once

#include <string>

namespace Tarnby::Core::Storage {

/// Where the journal's anomaly reports go (a crash reporter, analytics, a log). The game installs
/// none, so by default every report is dropped.
class ACustomExceptionLogging
{
public:
    enum class CustomExceptionType
    {
        LoadCompactedFailed = 0,
        WentPastJournalFailurePoint = 1,
        CompactionMovedBackupFailed = 2,
        CompactionFailed = 3,
        ReadCommandsFinishedEarly = 4,
        RestoredFromPrevious = 5,
        ReadCommandsEndStateFailure = 6,
    };

    virtual ~ACustomExceptionLogging() = default;
    /// `trace` names where the report was made.
    virtual void LogCustomException(CustomExceptionType exceptionType, const std::string& info, const std::string& trace) = 0;
};

const char* ToString(ACustomExceptionLogging::CustomExceptionType type);

}  // namespace Tarnby::Core::Storage
