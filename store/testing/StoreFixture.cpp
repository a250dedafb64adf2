/*
 * Gives each store test a private KeyValueStorage and ways to inspect or damage its files. SetUp
 * and TearDown swap process-wide state around the test: the sync switch, the storage settings and
 * the DebugJournal statics. The file helpers work on the fixture's folder or a given path, while
 * Keys and Reopen go through the live store. A typical test writes through the store, edits the
 * bytes on disk, calls Reopen and then checks the keys or the recorded reports.
 */
#include "store/testing/StoreFixture.h"

#include <algorithm>

#include "engine/io/Files.h"
#include "store/DebugJournal.h"
#include "store/Journal.h"

namespace Tarnby::Core::Storage::testing {

std::vector<ACustomExceptionLogging::CustomExceptionType> RecordingExceptionLogging::Types() const
{
    std::vector<CustomExceptionType> types;
    for (const Report& report : m_reports)
        types.push_back(report.m_type);
    return types;
}

// The pointer leads into m_reports, so a report logged later can invalidate it.
const RecordingExceptionLogging::Report* RecordingExceptionLogging::Find(CustomExceptionType type) const
{
    for (const Report& report : m_reports)
        if (report.m_type == type)
            return &report;
    return nullptr;
}

void StoreFixture::SetUp()
{
    m_syncWas = engine::io::SetSyncEnabled(false);
    // An instance left by earlier code is dropped before the settings change, so the next one is
    // built on this test's folder.
    KeyValueStorage::Dispose();
    KeyValueStorageSettings settings;
    settings.m_folder = m_folder.Path();
    KeyValueStorage::SetSettings(settings);
    DebugJournal::ResetStats();
    DebugJournal::BytesToReadFromBuffer = -1;
    DebugJournal::BytesThatWereReadFromBuffer = -1;
    DebugJournal::SetCustomExceptionLogging(m_sink);
}

void StoreFixture::TearDown()
{
    KeyValueStorage::Dispose();
    DebugJournal::SetCustomExceptionLogging(nullptr);
    KeyValueStorage::SetSettings(KeyValueStorageSettings());
    engine::io::SetSyncEnabled(m_syncWas);
}

std::filesystem::path StoreFixture::Sibling(std::string_view word) const
{
    std::filesystem::path path = MainPath();
    // Appends to the file name without a separator: ".bak" gives "Shared.storage.bak" beside the
    // main file, where operator/ would give a child path.
    path += std::string(word);
    return path;
}

void StoreFixture::Reopen()
{
    KeyValueStorage::Dispose();
    KeyValueStorage::Instance();
}

std::vector<JournalRecord> StoreFixture::ReadRecords(const std::filesystem::path& path) const
{
    Journal journal(path.empty() ? MainPath() : path, KeyValueStorage::Settings().m_journalKey);
    journal.SetReportsDiagnostics(false);
    std::vector<JournalRecord> records;
    std::uint64_t begin = 4;
    journal.ReadEveryRecord([&](const Command& command) {
        if (command.Name() != Command::Generic::COMMIT)
            records.push_back({begin, journal.ValidLength(), command});
        // Moves on for commit marks too. If a record ends at 40 and its commit mark at 45, the
        // next record begins at 45.
        begin = journal.ValidLength();
    });
    return records;
}

std::vector<std::uint8_t> StoreFixture::Bytes(const std::filesystem::path& path) const
{
    // A file that cannot be read gives an empty vector, the same as an empty file.
    return engine::io::ReadAllBytes(path).value_or(std::vector<std::uint8_t>{});
}

void StoreFixture::WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) const
{
    // A failed ASSERT_TRUE leaves only this function; the calling test goes on unless it checks
    // for the failure.
    ASSERT_TRUE(engine::io::WriteAllBytes(path, bytes)) << engine::io::LastError();
}

void StoreFixture::ClearFolder() const
{
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        std::filesystem::remove_all(entry.path());
}

std::vector<std::string> StoreFixture::Files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> StoreFixture::Keys() const
{
    return KeyValueStorage::GetKeySpace().Keys();
}

}  // namespace Tarnby::Core::Storage::testing
