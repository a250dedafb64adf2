#include "store/DebugJournal.h"

#include <utility>

namespace Tarnby::Core::Storage {
namespace {

std::shared_ptr<ACustomExceptionLogging>& Sink()
{
    static std::shared_ptr<ACustomExceptionLogging> s_exceptionLogging;
    return s_exceptionLogging;
}

bool ChunkCountersDiffer()
{
    return DebugJournal::BytesThatWereReadFromBuffer != DebugJournal::BytesToReadFromBuffer;
}

bool FileCountersDiffer()
{
    return DebugJournal::BytesThatWereReadFromFile != DebugJournal::BytesToReadFromFile;
}

std::string ReadCounts()
{
    return "Read " + std::to_string(DebugJournal::BytesThatWereReadFromFile) + "/" +
           std::to_string(DebugJournal::BytesToReadFromFile) + " from journal" + "Read " +
           std::to_string(DebugJournal::BytesThatWereReadFromBuffer) + "/" +
           std::to_string(DebugJournal::BytesToReadFromBuffer) + " from buffer";
}

}  // namespace

const char* ToString(ACustomExceptionLogging::CustomExceptionType type)
{
    using T = ACustomExceptionLogging::CustomExceptionType;
    switch (type) {
    case T::LoadCompactedFailed: return "LoadCompactedFailed";
    case T::WentPastJournalFailurePoint: return "WentPastJournalFailurePoint";
    case T::CompactionMovedBackupFailed: return "CompactionMovedBackupFailed";
    case T::CompactionFailed: return "CompactionFailed";
    case T::ReadCommandsFinishedEarly: return "ReadCommandsFinishedEarly";
    case T::RestoredFromPrevious: return "RestoredFromPrevious";
    case T::ReadCommandsEndStateFailure: return "ReadCommandsEndStateFailure";
    }
    return "Unknown";
}

std::string DebugJournal::TraceOf(std::source_location caller)
{
    return std::string("at ") + caller.function_name() + " in " + caller.file_name() + ":" + std::to_string(caller.line());
}

void DebugJournal::SetCustomExceptionLogging(std::shared_ptr<ACustomExceptionLogging> sink)
{
    Sink() = std::move(sink);
}

void DebugJournal::LogCustomException(CustomExceptionType type, const std::string& info, const std::string& trace)
{
    // Hold the sink for the call: it may replace itself.
    if (std::shared_ptr<ACustomExceptionLogging> sink = Sink())
        sink->LogCustomException(type, info, trace);
}

void DebugJournal::AddReadKey()
{
    if (AfterPotentialFailurePoint <= 0)
        ++PreFailReadCount;
    else
        ++PostFailReadCount;
}

void DebugJournal::FinishedLoadingJournal(std::source_location caller)
{
    if (!ChunkCountersDiffer() && !FileCountersDiffer())
        return;
    LogFailedToReadEntireFile("Only " + ReadCounts() +
                                  (SawTotalCompactedData ? " did see compaction markers" : " failed to see compaction markers"),
                              caller);
}

void DebugJournal::FinishedReadingCommands(JournalReadEndState endState, const std::optional<Error>& error,
                                           const std::string& lastReadKey, int commandCount, int handled, int noHandler,
                                           std::source_location caller)
{
    if (AfterPotentialFailurePoint > 0)
        LogJournalLossWouldHaveOccurred(caller);

    const bool unfinishedCompaction = ContainsFinishedCompacting && !SawTotalCompactedData;
    const bool abnormal = (endState != JournalReadEndState::Success && endState != JournalReadEndState::FileNotFound) ||
                          error.has_value() || ChunkCountersDiffer() || FileCountersDiffer();
    if (!unfinishedCompaction && !abnormal)
        return;

    std::string info = std::string("End state journal: ") + ToString(endState) + ReadCounts() +
                       "Last read key: " + lastReadKey + "ccount: " + std::to_string(commandCount) +
                       " Handled: " + std::to_string(handled) + " NoHandler: " + std::to_string(noHandler);
    if (error)
        info += " message: " + error->m_message + " info: " + error->m_trace;
    info += ContainsFinishedCompacting ? " Has finished compacting key" : " No finished compacting key";
    info += SawTotalCompactedData ? " did see both compaction markers" : " failed to see compaction markers.";
    LogCustomException(CustomExceptionType::ReadCommandsEndStateFailure, info, TraceOf(caller));
}

void DebugJournal::LogJournalLoadedFromPrevious(const std::string& info, std::source_location caller)
{
    LogCustomException(CustomExceptionType::RestoredFromPrevious, info, TraceOf(caller));
}

void DebugJournal::LogJournalLoadedCompactingFailed(const std::string& info, const std::string& trace)
{
    LogCustomException(CustomExceptionType::LoadCompactedFailed, info, trace);
}

void DebugJournal::LogJournalSavingCompactingFailed(const std::string& info, const std::string& trace)
{
    LogCustomException(CustomExceptionType::CompactionFailed, info, trace);
}

void DebugJournal::LogJournalSavingCompactingBackupMoveFailure(const std::string& info, const std::string& trace)
{
    LogCustomException(CustomExceptionType::CompactionMovedBackupFailed, info, trace);
}

void DebugJournal::LogJournalLossWouldHaveOccurred(std::source_location caller)
{
    LogCustomException(CustomExceptionType::WentPastJournalFailurePoint, GenerateInfo(), TraceOf(caller));
}

void DebugJournal::LogFailedToReadEntireFile(const std::string& info, std::source_location caller)
{
    LogCustomException(CustomExceptionType::ReadCommandsFinishedEarly, info, TraceOf(caller));
}

std::string DebugJournal::GenerateInfo()
{
    return "Fail count: " + std::to_string(AfterPotentialFailurePoint) +
           ". Number of commands read count pre/post first failure: " + std::to_string(PreFailReadCount) + "/" +
           std::to_string(PostFailReadCount);
}

void DebugJournal::ResetStats()
{
    AfterPotentialFailurePoint = 0;
    PreFailReadCount = 0;
    PostFailReadCount = 0;
    BytesToReadFromFile = -1;
    BytesThatWereReadFromFile = -1;
    SawTotalCompactedData = false;
    ContainsFinishedCompacting = false;
    CompactOnPause = true;
}

}  // namespace Tarnby::Core::Storage
