#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"
#include "store/ACustomExceptionLogging.h"
#include "store/JournalTypes.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Core::Storage {

inline void PrintTo(JournalReadEndState state, std::ostream* out) { *out << ToString(state); }
inline void PrintTo(ACustomExceptionLogging::CustomExceptionType type, std::ostream* out) { *out << ToString(type); }

}  // namespace Tarnby::Core::Storage

namespace Tarnby::Core::Storage::testing {

/// A sink that keeps every report.
class RecordingExceptionLogging : public ACustomExceptionLogging
{
public:
    struct Report
    {
        CustomExceptionType m_type;
        std::string m_info;
        std::string m_trace;
    };

    void LogCustomException(CustomExceptionType type, const std::string& info, const std::string& trace) override
    {
        m_reports.push_back({type, info, trace});
    }

    std::vector<CustomExceptionType> Types() const;
    /// The first report of that kind, or null.
    const Report* Find(CustomExceptionType type) const;
    std::vector<Report> m_reports;
};

/// One decoded record of a journal file, with where it starts and ends.
struct JournalRecord
{
    std::uint64_t m_begin = 0;
    std::uint64_t m_end = 0;
    Command m_command;
};

/// Each test gets its own folder for "Shared.storage", a fresh store and diagnostics, and a sink.
/// Files are not synced to the disk during the test.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path MainPath() const { return m_folder / std::string(KeyValueStorage::FILE_NAME); }
    std::filesystem::path Sibling(std::string_view word) const;
    /// Disposes the store and builds it again from the files.
    void Reopen();
    /// The valid records of a journal file (the main one by default), without applying them and
    /// without the commit marks, committed or not.
    std::vector<JournalRecord> ReadRecords(const std::filesystem::path& path = {}) const;
    std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) const;
    void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) const;
    /// Removes every file of the folder (the store must be disposed).
    void ClearFolder() const;
    /// The names of the files in the folder, sorted.
    std::vector<std::string> Files() const;
    /// The store's keys in order.
    std::vector<std::string> Keys() const;

    engine::testing::TempFolder m_folder;
    // Power loss is not what these tests simulate; skipping fsync keeps them fast.
    bool m_syncWas = true;
    /// Every console line of the test, kept off stderr.
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<RecordingExceptionLogging> m_sink = std::make_shared<RecordingExceptionLogging>();
};

}  // namespace Tarnby::Core::Storage::testing
