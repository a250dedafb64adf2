#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <string>

#include "store/ACustomExceptionLogging.h"
#include "store/JournalTypes.h"

namespace Tarnby::Core::Storage {

/// Process-wide statistics of journal loading and the anomaly reports of loading, compaction and
/// recovery. The store never resets them: a second store instance adds to the same counts.
class DebugJournal
{
public:
    using CustomExceptionType = ACustomExceptionLogging::CustomExceptionType;

    /// What ended a replay, for the report texts.
    struct Error
    {
        std::string m_message;
        std::string m_trace;
    };

    /// Replays that found the loaded chunk used up between two records with more file left.
    static inline std::int32_t AfterPotentialFailurePoint = 0;
    static inline std::int32_t PreFailReadCount = 0;
    static inline std::int32_t PostFailReadCount = 0;
    static inline std::int64_t BytesToReadFromFile = -1;
    static inline std::int64_t BytesThatWereReadFromFile = -1;
    static inline std::int64_t BytesToReadFromBuffer = -1;
    static inline std::int64_t BytesThatWereReadFromBuffer = -1;
    static inline bool SawTotalCompactedData = false;
    static inline bool ContainsFinishedCompacting = false;
    /// Not consulted: the store compacts on every pause.
    static inline bool CompactOnPause = true;

    static void SetCustomExceptionLogging(std::shared_ptr<ACustomExceptionLogging> sink);
    static void LogCustomException(CustomExceptionType type, const std::string& info, const std::string& trace);

    static void WentPastFailurePoint() { ++AfterPotentialFailurePoint; }
    static void AddReadKey();

    static void FinishedLoadingJournal(std::source_location caller = std::source_location::current());
    static void FinishedReadingCommands(JournalReadEndState endState, const std::optional<Error>& error,
                                        const std::string& lastReadKey, int commandCount, int handled, int noHandler,
                                        std::source_location caller = std::source_location::current());

    static void LogJournalLoadedFromPrevious(const std::string& info,
                                             std::source_location caller = std::source_location::current());
    static void LogJournalLoadedCompactingFailed(const std::string& info, const std::string& trace);
    static void LogJournalSavingCompactingFailed(const std::string& info, const std::string& trace);
    static void LogJournalSavingCompactingBackupMoveFailure(const std::string& info, const std::string& trace);
    static void LogJournalLossWouldHaveOccurred(std::source_location caller = std::source_location::current());
    static void LogFailedToReadEntireFile(const std::string& info, std::source_location caller = std::source_location::current());

    static std::string GenerateInfo();
    /// The chunk counters keep their values.
    static void ResetStats();
    static void PostCompacted() {}
    static void PostFileMoved() {}

    /// The text that stands for a caller's stack trace in a report.
    static std::string TraceOf(std::source_location caller);
};

}  // namespace Tarnby::Core::Storage
